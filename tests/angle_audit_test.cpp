// Checks the captured output of angle_audit: its layout, the library and reference columns
// of selected rows to the character, and the library half of the summary. The libfixmath
// columns depend on the libfixmath build, so only their presence and numeric shape are
// checked: each '@' in a template below stands for one such field.
#include "qx_math.h"
#include "support/capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Matches line against a template in which every character stands for itself except '@',
// which stands for one right-aligned fixed-point number of any width: spaces, an optional
// minus sign, digits, a point and digits.
bool matches(const std::string& tmpl, const std::string& line) {
    std::size_t j = 0;
    auto digits = [&] {
        const std::size_t start = j;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9')
            ++j;
        return j > start;
    };
    for (char ch : tmpl) {
        if (ch != '@') {
            if (j >= line.size() || line[j] != ch) return false;
            ++j;
            continue;
        }
        while (j < line.size() && line[j] == ' ')
            ++j;
        if (j < line.size() && line[j] == '-') ++j;
        if (!digits() || j >= line.size() || line[j] != '.') return false;
        ++j;
        if (!digits()) return false;
    }
    return j == line.size();
}

class AngleAudit : public ::testing::Test {
  protected:
    void SetUp() override {
        lines = qx_test::split_lines(qx_test::read_capture("angle_audit"));
        ASSERT_EQ(lines.size(), 381u) << "4 head lines, 361 rows, 16 summary and closing lines";
    }
    // Output line of the row for degree d.
    const std::string& row(int d) const { return lines[4 + d]; }
    std::vector<std::string> lines;
};

TEST_F(AngleAudit, BannerHeaderAndRule) {
    EXPECT_EQ(lines[0],
              "QX_Math vs libfixmath \xE2\x80\x94 Angle Audit Comparison  (v" QX_MATH_VERSION ")");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2],
              "  deg | QX_sin    LFM_sin   ref_sin    QX_err%  LFM_err% | QX_cos    LFM_cos"
              "   ref_cos    QX_err%  LFM_err% | QX_tan      LFM_tan     ref_tan      "
              "QX_err%   LFM_err%");
    const std::string block = std::string(62, '-') + "+";
    EXPECT_EQ(lines[3], "  ----+" + block + block + block);
}

TEST_F(AngleAudit, EveryRowHasItsDegreeAndShape) {
    // "  %3d |", two five-field groups for sine and cosine, then the tangent group; only the
    // rows of 90 and 270 degrees take the pole form.
    const std::string groups = " @ @ @ @% @% | @ @ @ @% @% |";
    for (int d = 0; d <= 360; ++d) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "  %3d |", d);
        const bool is_pole = matches(prefix + groups + " @  @  @  (pole)    (pole)", row(d));
        EXPECT_TRUE(is_pole || matches(prefix + groups + " @ @ @ @% @%", row(d))) << row(d);
        EXPECT_EQ(is_pole, d == 90 || d == 270) << row(d);
    }
}

TEST_F(AngleAudit, LibraryAndReferenceColumnsOfListedRows) {
    struct Row {
        int deg;
        const char* text;
    };
    // Field by field: "  %3d |", then for sine and cosine " %8.5f" library, '@', " %8.5f"
    // reference, " %8.3f%%" library error, '@%'; for the tangent the same with %10.5f and
    // %9.3f, or in the pole rows " %10.1f" library, '@', "  %10.1f" reference, "(pole)".
    const Row rows[] = {
        {0, "    0 |  0.00000 @  0.00000    0.000% @% |  1.00000 @  1.00000    0.000% @% |"
            "    0.00000 @    0.00000     0.000% @%"},
        {1, "    1 |  0.01746 @  0.01745    0.021% @% |  0.99985 @  0.99985   -0.000% @% |"
            "    0.01746 @    0.01746     0.006% @%"},
        {30, "   30 |  0.49997 @  0.50000   -0.006% @% |  0.86603 @  0.86603    0.000% @% |"
             "    0.57733 @    0.57735    -0.003% @%"},
        {45, "   45 |  0.70709 @  0.70711   -0.002% @% |  0.70709 @  0.70711   -0.002% @% |"
             "    1.00000 @    1.00000     0.000% @%"},
        {89, "   89 |  0.99985 @  0.99985   -0.000% @% |  0.01746 @  0.01745    0.021% @% |"
             "   57.28671 @   57.28996    -0.006% @%"},
        {90, "   90 |  1.00000 @  1.00000    0.000% @% |  0.00000 @  0.00000    0.000% @% |"
             "    32768.0 @  16331239353195370.0  (pole)    (pole)"},
        {180, "  180 |  0.00000 @  0.00000    0.000% @% | -1.00000 @ -1.00000   -0.000% @% |"
              "    0.00000 @   -0.00000     0.000% @%"},
        {270, "  270 | -1.00000 @ -1.00000   -0.000% @% |  0.00000 @ -0.00000    0.000% @% |"
              "    32768.0 @  5443746451065123.0  (pole)    (pole)"},
    };
    for (const auto& r : rows)
        EXPECT_TRUE(matches(r.text, row(r.deg)))
            << "expected " << r.text << "\n  actual " << row(r.deg);
}

TEST_F(AngleAudit, SummaryAndClosingLines) {
    EXPECT_EQ(lines[365], "");
    EXPECT_EQ(lines[366], "  " + std::string(60, '='));
    EXPECT_EQ(lines[367], "  Summary");
    EXPECT_EQ(lines[368], "  " + std::string(60, '='));
    EXPECT_EQ(lines[369], "");
    EXPECT_EQ(lines[370], "  function   |      QX_max%      QX_avg% |     LFM_max%     LFM_avg%");
    EXPECT_EQ(lines[371], "  " + std::string(11, '-') + "+" + std::string(27, '-') + "+" +
                              std::string(26, '-'));
    // " %11.4f%%" fields: the library's maximum and mean, then libfixmath's.
    const char* summary[] = {
        "  sin        |      0.0513%      0.0061% | @% @%",
        "  cos        |      0.0513%      0.0061% | @% @%",
        "  tan        |    100.0000%      0.5656% | @% @%",
    };
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(matches(summary[k], lines[372 + k]))
            << "expected " << summary[k] << "\n  actual " << lines[372 + k];
    EXPECT_EQ(lines[375], "");
    EXPECT_EQ(lines[376],
              "  QX_math:    QX_SinI/QX_CosI/QX_TanI  (integer degrees, s15.16 output)");
    EXPECT_EQ(lines[377],
              "  libfixmath: fix16_sin/cos/tan         (fix16_t radians, Q16.16 output)");
    EXPECT_EQ(lines[378], "  Reference:  IEEE 754 double sin/cos/tan");
    EXPECT_EQ(lines[379], "");
    EXPECT_EQ(lines[380], "--- end ---");
    EXPECT_EQ(qx_test::read_capture("angle_audit").back(), '\n');
}

} // namespace
