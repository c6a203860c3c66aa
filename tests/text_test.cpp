// Text conversion: the printers through a character sink and the decimal parser.
#include "qx_math.h"
#include "cases/text_cases.h"
#include "support/text_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A sink has no context pointer, so the fixture collects into one buffer that each test
// clears through Capture.
std::string g_out;
int collect(char c) {
    g_out.push_back(c);
    return (unsigned char)c;
}

struct Printed {
    int32_t count;
    std::string text;
};

template <typename F> Printed capture(F&& print) {
    g_out.clear();
    const int32_t n = print();
    return {n, g_out};
}

Printed printD(int32_t v, int32_t pad) {
    return capture([&] { return QX_printNumD(collect, v, pad); });
}
Printed printF(int32_t v, uint32_t r, int32_t pad, int32_t prec) {
    return capture([&] { return QX_printNumF(collect, v, r, pad, prec); });
}
Printed printH(int32_t v, int32_t prefix) {
    return capture([&] { return QX_printNumH(collect, v, prefix); });
}

// The shared spread of sample values (every sign, magnitude and bit-pattern class, then
// random_count pseudo-random ones) as a vector.
std::vector<int32_t> sample_values(unsigned random_count) {
    std::vector<int32_t> v(qx_ref::kFixedSampleCount + random_count);
    v.resize(qx_ref::sample_values(v.data(), random_count));
    return v;
}

TEST(PrintNumD, ListedCases) {
    for (const auto& c : kPrintNumDCases) {
        const Printed p = printD(c.value, c.pad);
        EXPECT_EQ(p.text, c.text) << c.value << " pad " << c.pad;
        EXPECT_EQ(p.count, c.count) << c.value << " pad " << c.pad;
    }
}

TEST(PrintNumD, MatchesFormattedOutputAndParsesBack) {
    for (int32_t v : sample_values(3000)) {
        for (int32_t pad : {-1, 0, 1, 5, 11, 14}) {
            char want[32];
            std::snprintf(want, sizeof want, "%*d", pad < 0 ? 0 : (int)pad, (int)v);
            const Printed p = printD(v, pad);
            ASSERT_EQ(p.text, want) << v << " pad " << pad;
            ASSERT_EQ(p.count, (int32_t)p.text.size());
            ASSERT_EQ(QX_numstr(p.text.c_str(), 0), v) << p.text;
        }
    }
}

TEST(PrintNumH, ListedCasesAndEveryNibble) {
    for (const auto& c : kPrintNumHCases) {
        const Printed p = printH(c.value, c.prefix);
        EXPECT_EQ(p.text, c.text) << c.value;
        EXPECT_EQ(p.count, c.count) << c.value;
    }
    for (int32_t v : sample_values(2000)) {
        char want[16];
        std::snprintf(want, sizeof want, "%08x", (unsigned)v);
        ASSERT_EQ(printH(v, 0).text, want);
        ASSERT_EQ(printH(v, 1).text, std::string("0x") + want);
    }
}

TEST(PrintNumF, ListedCases) {
    for (const auto& c : kPrintNumFCases) {
        const Printed p = printF(c.value, c.radix, c.pad, c.prec);
        EXPECT_EQ(p.text, c.text) << c.value << " r=" << c.radix << " pad " << c.pad << " prec "
                                  << c.prec;
        EXPECT_EQ(p.count, c.count) << c.value << " r=" << c.radix;
    }
}

// The exact decimal expansion of frac / 2^r (frac < 2^r) as r digits.
std::string exact_fraction_digits(uint32_t frac, uint32_t r) {
    char digits[33];
    qx_ref::exact_fraction_digits(frac, r, digits);
    return digits;
}

TEST(PrintNumF, DigitsAreExactAndTruncatedAtEveryRadix) {
    // Every radix 0..31, including 29..31 where ten times the fraction needs 35 bits.
    const std::vector<int32_t> values = sample_values(300);
    for (uint32_t r = 0; r < 32; ++r) {
        for (int32_t v : values) {
            const uint32_t m = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
            const uint32_t frac = r == 0 ? 0u : m & ((1u << r) - 1u);
            const std::string digits = exact_fraction_digits(frac, r);
            for (int32_t prec : {0, 1, 5, 9, 16, 31, 35}) {
                std::string want = v < 0 ? "-" : "";
                want.append(std::to_string(m >> r));
                if (prec > 0) {
                    std::string f = digits.substr(0, (size_t)prec);
                    f.resize((size_t)prec, '0');
                    want.push_back('.');
                    want.append(f);
                }
                for (int32_t pad : {0, 12, 40}) {
                    const Printed p = printF(v, r, pad, prec);
                    std::string padded = want;
                    if ((int32_t)padded.size() < pad)
                        padded.insert(0, (size_t)pad - padded.size(), ' ');
                    ASSERT_EQ(p.text, padded) << v << " r=" << r << " prec " << prec;
                    ASSERT_EQ(p.count, (int32_t)p.text.size());
                }
            }
        }
    }
}

TEST(PrintNumF, PrintedTextParsesBackWithinOneStep) {
    // With at least nine fraction digits the text is the value truncated to less than 1e-9,
    // and the parser truncates again: the result lies at most one step toward zero of the
    // value for every radix whose step 2^-r exceeds 1e-9, that is up to radix 29.
    const std::vector<int32_t> values = sample_values(2000);
    for (uint32_t r = 0; r <= 29; ++r) {
        for (int32_t v : values) {
            for (int32_t prec : {9, 10, 14}) {
                const Printed p = printF(v, r, 15, prec);
                const int64_t back = QX_numstr(p.text.c_str(), r);
                const int64_t diff = (int64_t)v - back;
                ASSERT_TRUE(v >= 0 ? (diff >= 0 && diff <= 1) : (diff <= 0 && diff >= -1))
                    << p.text << " r=" << r << " raw " << v << " read " << back;
            }
        }
    }
}

TEST(Printers, NullSinkReturnsMinusOne) {
    EXPECT_EQ(QX_printNumD(nullptr, 123, 10), -1);
    EXPECT_EQ(QX_printNumD(nullptr, INT32_MIN, -5), -1);
    EXPECT_EQ(QX_printNumF(nullptr, 65536, 16, 8, 3), -1);
    EXPECT_EQ(QX_printNumF(nullptr, -1, 31, 0, 0), -1);
    EXPECT_EQ(QX_printNumH(nullptr, 0x1234ABCD, 1), -1);
    EXPECT_EQ(QX_printNumH(nullptr, 0, 0), -1);
}

TEST(Numstr, ListedCases) {
    for (const auto& c : kNumstrCases) {
        EXPECT_EQ(QX_numstr(c.text, c.radix), c.expected)
            << (c.text ? c.text : "(null)") << " r=" << c.radix;
    }
}

TEST(Numstr, NullAndEmptyTextGiveZeroAtEveryRadix) {
    for (uint32_t r = 0; r < 64; ++r) {
        EXPECT_EQ(QX_numstr(nullptr, r), 0);
        EXPECT_EQ(QX_numstr("", r), 0);
        EXPECT_EQ(QX_numstr(" \t ", r), 0);
        EXPECT_EQ(QX_numstr("-", r), 0);
    }
}

TEST(Numstr, SaturatesAtTheRangeOfEveryRadix) {
    // Integers on both sides of the limits 2^(31-r) - 1 and -2^(31-r) at each radix.
    for (uint32_t r = 0; r < 32; ++r) {
        const int64_t top = (INT64_C(1) << (31 - r)) - 1; // largest integer that fits
        for (int64_t i : {top - 1, top, top + 1, top + 2, -top - 2, -top - 1, -top, INT64_C(0)}) {
            const int64_t exact = i * (INT64_C(1) << r);
            const int64_t want = exact > INT32_MAX   ? INT32_MAX
                                 : exact < INT32_MIN ? INT32_MIN
                                                     : exact;
            const std::string text = std::to_string(i);
            EXPECT_EQ(QX_numstr(text.c_str(), r), want) << text << " r=" << r;
        }
    }
}

TEST(Numstr, AnyNumberOfDigitsIsSafe) {
    const std::string ones(5000, '1');
    EXPECT_EQ(QX_numstr(ones.c_str(), 0), INT32_MAX);
    EXPECT_EQ(QX_numstr(("-" + ones).c_str(), 16), INT32_MIN);
    const std::string zeros(5000, '0');
    EXPECT_EQ(QX_numstr((zeros + "7").c_str(), 16), 7 * 65536);
    // Only nine fraction digits count, however many follow.
    EXPECT_EQ(QX_numstr(("0." + std::string(5000, '9')).c_str(), 16), 65535);
    EXPECT_EQ(QX_numstr(("1." + zeros + "1").c_str(), 31), INT32_MAX);
    EXPECT_EQ(QX_numstr(("-0.5" + zeros + "9x").c_str(), 30), -(1 << 29));
}

TEST(Numstr, HalvingTheRadixHalvesTheValue) {
    // The result is the decimal value times 2^r truncated toward zero, so one radix fewer
    // gives the previous result divided by two, truncated toward zero, unless it saturated.
    const char* const texts[] = {
        "0.1",          "-0.1",        "3.14159",  "-2.718281828", "12345.6789",
        "-0.000000001", "1.999999999", "-65535.5", "0.333333333",  "7",
        "-1",           "1023.75"};
    for (const char* t : texts) {
        for (uint32_t r = 31; r >= 1; --r) {
            const int32_t hi = QX_numstr(t, r);
            if (hi == INT32_MAX || hi == INT32_MIN) continue;
            EXPECT_EQ(QX_numstr(t, r - 1), hi / 2) << t << " r=" << r;
        }
    }
}

} // namespace
