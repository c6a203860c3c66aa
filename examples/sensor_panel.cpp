// sensor_panel - a sensor display configured from text, written with the C++ interface
// (qx_math.hpp): a small "key = value" configuration is read with qx::from_chars (bad and
// out-of-range values are reported with their line and skipped), each raw sample is
// calibrated as reading * gain + offset in fixed<16>, and the panel is printed with
// qx::to_chars. The configuration is built in; a file given as the only argument replaces it.
#include "qx_math.hpp"

#include "output.h"

#include <cstdio>
#include <cstring>

namespace {

using q16 = qx::fixed<16>;
using namespace qx::literals;

const char kDefaultConfig[] = "# probe 7, bench calibration\n"
                              "gain = 1.25\n"
                              "offset = -0.3\n"
                              "alarm = 85.5\n"
                              "alarm = 40000\n"
                              "tilt = 12.5\n"
                              "samples = 12.5 40.2 68.1 71.75 -3.3 0.004 1,5 90.1\n";

struct Config {
    q16 gain = 1_q16;
    q16 offset = 0_q16;
    q16 alarm = 100_q16;
    q16 tilt = 0_q16; // degrees
    q16 samples[16];
    int count = 0;
};

// Prints v with prec fraction digits (rounded to nearest) into a padded column.
void print_value(q16 v, int prec, int width) {
    char text[24];
    const auto r = qx::to_chars(text, text + sizeof text, v, prec);
    std::printf("%*.*s", width, (int)(r.ptr - text), text);
}

const char* skip_blanks(const char* p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Reads one value at p; reports a bad one with its line number. Returns where it stopped.
const char* read_value(const char* p, const char* end, int line, q16& out, bool& ok) {
    const char* stop = p;
    while (stop != end && *stop != ' ' && *stop != '\t')
        ++stop;
    const auto r = qx::from_chars(p, stop, out);
    ok = r.ec == qx::errc() && r.ptr == stop;
    if (!ok) {
        const char* why = r.ec == qx::errc::result_out_of_range ? "out of range" : "not a number";
        std::printf("line %d: '%.*s' is %s, ignored\n", line, (int)(stop - p), p, why);
    }
    return stop;
}

void parse(const char* text, size_t size, Config& c) {
    const char* const end = text + size;
    int line = 0;
    for (const char* p = text; p < end;) {
        const char* eol = (const char*)std::memchr(p, '\n', (size_t)(end - p));
        if (eol == nullptr) eol = end;
        ++line;
        const char* eq = (const char*)std::memchr(p, '=', (size_t)(eol - p));
        if (*p != '#' && eq != nullptr) {
            const char* key_end = eq;
            while (key_end != p && key_end[-1] == ' ')
                --key_end;
            const size_t key_len = (size_t)(key_end - p);
            auto is = [&](const char* k) {
                return std::strlen(k) == key_len && std::memcmp(p, k, key_len) == 0;
            };
            q16* target = is("gain")     ? &c.gain
                          : is("offset") ? &c.offset
                          : is("alarm")  ? &c.alarm
                          : is("tilt")   ? &c.tilt
                                         : nullptr;
            bool ok = false;
            if (target != nullptr) {
                read_value(skip_blanks(eq + 1, eol), eol, line, *target, ok);
            } else if (is("samples")) {
                for (const char* v = skip_blanks(eq + 1, eol); v != eol && c.count < 16;
                     v = skip_blanks(v, eol)) {
                    v = read_value(v, eol, line, c.samples[c.count], ok);
                    if (ok) ++c.count;
                }
            } else {
                std::printf("line %d: unknown key '%.*s', ignored\n", line, (int)key_len, p);
            }
        }
        p = eol + 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    static char file_text[4096];
    const char* text = kDefaultConfig;
    size_t size = sizeof kDefaultConfig - 1;
    if (argc == 2) {
        std::FILE* f = std::fopen(argv[1], "rb");
        if (f == nullptr) {
            std::printf("cannot open %s\n", argv[1]);
            return 1;
        }
        size = std::fread(file_text, 1, sizeof file_text, f);
        std::fclose(f);
        text = file_text;
    }

    Config c;
    parse(text, size, c);

    std::printf("gain ");
    print_value(c.gain, 4, 0);
    std::printf("  offset ");
    print_value(c.offset, 4, 0);
    std::printf("  alarm ");
    print_value(c.alarm, 2, 0);
    std::printf("\n");

    // The probe is tilted: the vertical share of its reading is cos(tilt).
    const q16 vertical = qx::cos(qx::angle::degrees(c.tilt));
    std::printf("tilt ");
    print_value(c.tilt, 1, 0);
    std::printf(" deg, vertical share ");
    print_value(vertical, 5, 0);
    std::printf("\n\n   raw   calibrated  vertical  alarm\n");

    q16 sum = 0_q16;
    for (int i = 0; i < c.count; ++i) {
        const q16 value = c.samples[i] * c.gain + c.offset;
        sum += value;
        print_value(c.samples[i], 3, 7);
        print_value(value, 2, 12);
        print_value(value * vertical, 2, 10);
        std::printf("  %s\n", value > c.alarm ? "HIGH" : "-");
    }
    if (c.count > 0) {
        std::printf("\nmean ");
        print_value(sum / q16(c.count), 3, 0);
        std::printf(" over %d samples\n", c.count);
    }
    return finish_output("sensor_panel");
}
