// tone_sketch: the CSV table, the ASCII plots, and which arguments select CSV.
#include "qx_math.h"
#include "support/capture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qx_test::read_capture;
using qx_test::split_lines;

// The order of these nine names fixes the column indexes used below: f[0] is the sample number,
// f[1] to f[6] the wave columns, f[7] the envelope and f[8] the combined value.
const char kHeader[] = "sample,sqr,tri,saw,pwm,sin,noise,envelope,combined";
// The version is joined in at compile time as an adjacent string literal, so QX_MATH_VERSION has
// to be a quoted string and the expected banner follows the header.
const char kBanner[] = "QX_Math \xE2\x80\x94 Tone Sketch Demo  (v" QX_MATH_VERSION ")";

// Splits one CSV line at its commas. std::stol throws on an empty or non-numeric cell, so such a
// line fails the test rather than counting as 0.
std::vector<long> fields(const std::string& line) {
    std::vector<long> out;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, ','))
        out.push_back(std::stol(f));
    return out;
}

TEST(ToneSketchCsv, HeaderListedLinesAndEnd) {
    const auto lines = split_lines(read_capture("tone_sketch_csv"));
    // This has to be an ASSERT, because the fixed indexes up to 514 below would otherwise read
    // past a shorter vector.
    ASSERT_EQ(lines.size(), 515u); // header + 512 samples, empty line, end marker
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[513], "");
    EXPECT_EQ(lines[514], "--- end ---");

    // Line of sample i is lines[i + 1].
    EXPECT_EQ(lines[1], "0,32767,0,-32767,32767,0,16214,512,0");
    EXPECT_EQ(lines[65], "64,32767,32767,-16384,32767,32767,5350,32256,32256");
    EXPECT_EQ(lines[193], "192,-32767,-32767,16384,-32767,-32768,-17173,16384,-16384");
    EXPECT_EQ(lines[257], "256,0,0,0,0,0,0,15872,0");
    EXPECT_EQ(lines[512], "511,0,0,0,0,0,0,0,0");

    // The sampled lines above pin exact values; this loop checks the shape of all 512 lines.
    for (int i = 0; i < 512; ++i) {
        const auto f = fields(lines[(size_t)i + 1]);
        ASSERT_EQ(f.size(), 9u) << lines[(size_t)i + 1];
        EXPECT_EQ(f[0], i);
        if (i >= 256) { // one-cycle buffers are past their end
            for (int c = 1; c <= 6; ++c)
                EXPECT_EQ(f[(size_t)c], 0) << "sample " << i;
        }
        // Envelope: 512 * (i + 1) in the attack, full at 63, decay to 16384 at 95, sustain,
        // release from 15872 at 256 down to 512 at 286, silence from 287.
        long env = i < 63    ? 512L * (i + 1)
                   : i == 63 ? 32767
                   : i < 95  ? 32256 - 512L * (i - 64)
                   : i < 256 ? 16384
                   : i < 287 ? 15872 - 512L * (i - 256)
                             : 0;
        // Sample 0 gives 512 and sample 62 gives 32256. Sample 63 needs its own case because 512 *
        // 64 = 32768 is one above the full value 32767. The decay reaches 16896 at sample 94, one
        // step above the sustain level.
        EXPECT_EQ(f[7], env) << "sample " << i;
        if (i >= 287) {
            EXPECT_EQ(f[8], 0) << "sample " << i;
        }
        EXPECT_GE(f[8], -32767) << "sample " << i;
    }
}

// Plot mode: the title lines in order, and each plot's 21 rows of 64 columns.
struct Plot {
    // Parallel vectors: labels[r] belongs to rows[r], with row 0 at the top of the plot.
    std::vector<std::string> labels, rows;
};

// Finds plots by the ending of their title line and keys them by the whole title. The map sorts
// its keys, so the printed order is kept separately by appending to titles; a repeated title would
// overwrite its map entry but still appear twice there.
std::map<std::string, Plot> parse_plots(const std::vector<std::string>& lines,
                                        std::vector<std::string>& titles) {
    std::map<std::string, Plot> plots;
    const std::string suffix = " columns)";
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The length test must come first: the sizes are unsigned, so on a shorter line the
        // subtraction would wrap and compare would throw.
        if (l.size() < suffix.size() || l.compare(l.size() - suffix.size(), suffix.size(), suffix))
            continue;
        titles.push_back(l);
        Plot p;
        for (size_t r = 1; r <= 21 && i + r < lines.size(); ++r) {
            const std::string& row = lines[i + r];
            // "  %5s |" then 64 characters and "|"
            if (row.size() != 2 + 5 + 2 + 64 + 1) break;
            // Of the 74 characters, 2 to 6 hold the label, 7 and 8 the left border, 9 to 72 the
            // plot and 73 the right border. A line of another width ends the plot early, which the
            // caller notices by its row count.
            p.labels.push_back(row.substr(2, 5));
            EXPECT_EQ(row.substr(7, 2), " |") << row;
            EXPECT_EQ(row.back(), '|') << row;
            p.rows.push_back(row.substr(9, 64));
        }
        plots[l] = p;
    }
    return plots;
}

// Row of the single star in column k (-1 if none or several).
int star_row(const Plot& p, int k) {
    int found = -1;
    for (int r = 0; r < (int)p.rows.size(); ++r) {
        if (p.rows[(size_t)r][(size_t)k] == '*') {
            // A second star makes the column ambiguous, so it is reported like an empty one.
            if (found >= 0) return -1;
            found = r;
        }
    }
    return found;
}

TEST(ToneSketchPlot, TextAndStarPositions) {
    const auto lines = split_lines(read_capture("tone_sketch_plot"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], kBanner);
    EXPECT_EQ(lines[1], "  256 samples/cycle, BAM increment = 256");
    // Checked before counting back from the end, since size() - 4 would wrap on fewer than four
    // lines.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "");
    EXPECT_EQ(lines[lines.size() - 3], "  Tip: run with --csv to get machine-readable output");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines[lines.size() - 1], "--- end ---");
    // Searched as one string so that the blank lines and the adjacency of the paragraphs are
    // checked too.
    const std::string text = read_capture("tone_sketch_plot");
    EXPECT_NE(text.find("\n\n  ADSR params: attack=64, decay=32, sustain=50%, release=64\n"
                        "  Trigger at sample 0, release at sample 256, total 512 samples\n"
                        "\n  ADSR Envelope (qx_adsr) (512 samples, showing 64 columns)\n"),
              std::string::npos);

    std::vector<std::string> titles;
    const auto plots = parse_plots(lines, titles);
    const std::vector<std::string> want_titles = {
        "  Square (qx_wave_sqr) (256 samples, showing 64 columns)",
        "  Triangle (qx_wave_tri) (256 samples, showing 64 columns)",
        "  Sawtooth (qx_wave_saw) (256 samples, showing 64 columns)",
        "  PWM 75% (qx_wave_pwm) (256 samples, showing 64 columns)",
        "  Sine (qx_sin_bam) (256 samples, showing 64 columns)",
        "  Noise (qx_wave_noise) (256 samples, showing 64 columns)",
        "  ADSR Envelope (qx_adsr) (512 samples, showing 64 columns)",
        "  Sin * ADSR (amplitude modulation) (512 samples, showing 64 columns)",
    };
    // Stops here on a mismatch, because plots.at() below throws for a title that was not found.
    ASSERT_EQ(titles, want_titles);
    for (const auto& t : want_titles) {
        const Plot& p = plots.at(t);
        ASSERT_EQ(p.rows.size(), 21u) << t;
        const bool env = t.find("ADSR Envelope") != std::string::npos;
        for (int r = 0; r < 21; ++r) {
            const char* label = r == 0    ? (env ? " 1.0" : "+max")
                                : r == 10 ? (env ? " 0.5" : "   0")
                                : r == 20 ? (env ? " 0.0" : "-max")
                                          : "";
            // Labels are right-aligned to five characters: "+max" gets one leading space, and an
            // unlabelled row must be five spaces.
            EXPECT_EQ(p.labels[(size_t)r], std::string(5 - std::string(label).size(), ' ') + label)
                << t << " row " << r;
        }
        for (int k = 0; k < 64; ++k)
            EXPECT_GE(star_row(p, k), 0) << t << " column " << k;
    }

    auto rows_of = [&](int n) { return plots.at(want_titles[(size_t)n]); };
    const Plot sqr = rows_of(0), tri = rows_of(1), pwm = rows_of(3), sine = rows_of(4);
    const Plot env = rows_of(6), combined = rows_of(7);
    for (int k = 0; k < 64; ++k) {
        // With 256 samples in 64 columns, a column stands for 4 samples. The square drops at
        // column 32, sample 128, and the 75% pulse at column 48, sample 192.
        EXPECT_EQ(star_row(sqr, k), k < 32 ? 0 : 20) << "square column " << k;
        EXPECT_EQ(star_row(pwm, k), k < 48 ? 0 : 20) << "pulse column " << k;
        const int c = star_row(combined, k);
        EXPECT_TRUE(c > 0 && c < 20) << "combined column " << k << " row " << c;
        // Row 10 is the one labelled 0.5, matching the 50% sustain.
        if (k >= 23) {
            EXPECT_EQ(star_row(env, k), 10) << "envelope column " << k;
        }
    }
    // Columns 16 and 48 are samples 64 and 192, the positive and negative peaks in the CSV table;
    // columns 0 and 32 are the zero crossings, on the middle row.
    for (const Plot* p : {&tri, &sine}) {
        EXPECT_EQ(star_row(*p, 16), 0);
        EXPECT_EQ(star_row(*p, 48), 20);
        EXPECT_EQ(star_row(*p, 0), 10);
        EXPECT_EQ(star_row(*p, 32), 10);
    }
    EXPECT_EQ(star_row(env, 0), 20);
    EXPECT_EQ(star_row(env, 15), 1);
    EXPECT_EQ(star_row(env, 16), 1);
}

// Only an argument exactly equal to "--csv", in any position, selects CSV.
TEST(ToneSketchArgs, ExactCsvArgumentSelectsCsv) {
    const std::string csv = read_capture("tone_sketch_csv");
    const std::string plot = read_capture("tone_sketch_plot");
    // rfind with position 0 is a prefix test. It proves that the two reference captures come from
    // different modes, without which the comparisons below could pass on identical output.
    ASSERT_EQ(csv.rfind(kHeader, 0), 0u);
    ASSERT_EQ(plot.rfind(kBanner, 0), 0u);
    for (const char* name : {"tone_sketch_csv_among", "tone_sketch_csv_last"})
        EXPECT_EQ(read_capture(name), csv) << name;
    for (const char* name :
         {"tone_sketch_upper_csv", "tone_sketch_bare_csv", "tone_sketch_near_csv"})
        EXPECT_EQ(read_capture(name), plot) << name;
}

} // namespace
