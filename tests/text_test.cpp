// Text conversion: the printers through a character sink and the decimal parser.
#include "qx_math.h"
#include "cases/text_cases.h"
#include "support/text_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// ---- qx_parse, qx_parse_range, qx_format

// The exact decimal text of raw / 2^r rounded to prec fraction digits, ties away from zero,
// with no minus sign on a printed zero: built from the exact expansion (raw * 5^r written
// out by schoolbook arithmetic) and decimal rounding on the digit string.
std::string ref_format(int32_t raw, uint32_t r, int prec) {
    const uint32_t m = raw < 0 ? 0u - (uint32_t)raw : (uint32_t)raw;
    char frac[40];
    qx_ref::exact_fraction_digits(r == 0 ? 0u : m & (uint32_t)((UINT64_C(1) << r) - 1u), r, frac);
    std::string digits = std::to_string((uint64_t)(m >> r)) + std::string(frac);
    const size_t int_len = digits.size() - r;
    std::string kept = digits.substr(
        0, int_len + (size_t)prec < digits.size() ? int_len + (size_t)prec : digits.size());
    kept.append(int_len + (size_t)prec - kept.size(), '0');
    const bool up = int_len + (size_t)prec < digits.size() && digits[int_len + prec] >= '5';
    if (up) { // decimal increment with carry
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const size_t ilen = kept.size() - (size_t)prec;
    std::string text = kept.substr(0, ilen);
    if (prec > 0) text += "." + kept.substr(ilen);
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return raw < 0 && !zero ? "-" + text : text;
}

// The decimal text "[-]I.F" at radix r: (I + F) * 2^r rounded to nearest, ties away from
// zero, in exact multi-word arithmetic (I below 2^32, at most 18 fraction digits, so the
// scaled numerator stays below 2^128), clamped; sets *range when it was clamped. The
// numerator is four 32-bit words; the quotient comes from binary long division by 2 * 10^k.
int32_t ref_parse(bool negative, uint64_t ipart, const std::string& fdigits, uint32_t r,
                  bool* range) {
    uint32_t w[4] = {(uint32_t)ipart, (uint32_t)(ipart >> 32), 0, 0}; // little-endian
    uint64_t den = 1;
    auto mul_add = [&w](uint32_t m, uint32_t add) {
        uint64_t carry = add;
        for (uint32_t& x : w) {
            const uint64_t t = (uint64_t)x * m + carry;
            x = (uint32_t)t;
            carry = t >> 32;
        }
    };
    for (char c : fdigits) {
        mul_add(10, (uint32_t)(c - '0'));
        den *= 10;
    }
    // num * 2^(r + 1) + den, divided by 2 * den: round half up in magnitude.
    for (uint32_t k = 0; k <= r; ++k)
        mul_add(2, 0);
    uint64_t carry = den; // add den (below 2^60) across the words
    for (uint32_t& x : w) {
        const uint64_t t = (uint64_t)x + (carry & 0xFFFFFFFFu);
        x = (uint32_t)t;
        carry = (carry >> 32) + (t >> 32);
    }
    const uint64_t d2 = 2 * den;
    uint64_t rem = 0, q = 0;
    bool big = false;
    for (int bit = 127; bit >= 0; --bit) {
        rem = (rem << 1) | ((w[bit / 32] >> (bit % 32)) & 1u); // rem < 2^62: no overflow
        if (q >> 62) big = true;
        q <<= 1;
        if (rem >= d2) {
            rem -= d2;
            q |= 1;
        }
    }
    const uint64_t limit = negative ? UINT64_C(1) << 31 : (uint64_t)INT32_MAX;
    *range = big || q > limit;
    const uint32_t m = (uint32_t)(*range ? limit : q);
    return negative ? (int32_t)(0u - m) : (int32_t)m;
}

std::string format(int32_t v, uint32_t r, int prec) {
    char buf[64];
    const int n = qx_format(buf, sizeof buf, v, r, prec);
    EXPECT_EQ(n, (int)std::strlen(buf));
    return buf;
}

TEST(Parse, ListedCases) {
    for (const auto& c : kParseCases) {
        const char* end = nullptr;
        int status = -1;
        EXPECT_EQ(qx_parse(c.text, &end, c.radix, &status), c.expected)
            << c.text << " r=" << c.radix;
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(end - c.text, c.used) << c.text;
        // The same through a bounded range holding exactly the text (no NUL needed).
        const std::vector<char> copy(c.text, c.text + std::strlen(c.text));
        const char* first = copy.data();
        EXPECT_EQ(qx_parse_range(first, first + copy.size(), &end, c.radix, &status), c.expected)
            << c.text;
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(end - first, c.used) << c.text;
    }
}

TEST(Parse, NoNumberAndNullArguments) {
    const char* end = "x";
    int status = -1;
    EXPECT_EQ(qx_parse(nullptr, &end, 16, &status), 0);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(status, QX_PARSE_NONE);
    EXPECT_EQ(qx_parse("12.5", nullptr, 16, nullptr), 819200); // end and status optional
    EXPECT_EQ(qx_parse_range(nullptr, nullptr, &end, 16, &status), 0);
    EXPECT_EQ(status, QX_PARSE_NONE);
    const char text[] = "12.5";
    EXPECT_EQ(qx_parse_range(text, text, &end, 16, &status), 0); // empty range
    EXPECT_EQ(end, text);
    EXPECT_EQ(status, QX_PARSE_NONE);
    EXPECT_EQ(qx_parse_range(text + 3, text, &end, 16, &status), 0); // reversed
    EXPECT_EQ(end, text + 3);
    EXPECT_EQ(qx_parse_range(text, nullptr, &end, 16, &status), 0);
    // A range that ends inside the number stops there: "12." of "12.5".
    EXPECT_EQ(qx_parse_range(text, text + 3, &end, 16, &status), 12 << 16);
    EXPECT_EQ(end, text + 3);
    EXPECT_EQ(status, QX_PARSE_OK);
}

TEST(Parse, RoundsExactlyAgainstWideArithmetic) {
    // Random texts (up to ten integer digits, up to eighteen fraction digits, optional sign
    // and point) at every radix, against the exact rational value.
    uint32_t s = 2024;
    auto next = [&s](uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    };
    for (int k = 0; k < 100000; ++k) {
        const uint32_t r = (uint32_t)k % 32u;
        const bool negative = next(2) != 0;
        std::string idigits, fdigits;
        for (uint32_t n = next(11); n > 0; --n)
            idigits += (char)('0' + next(10));
        for (uint32_t n = next(19); n > 0; --n)
            fdigits += (char)('0' + next(10));
        if (idigits.empty() && fdigits.empty()) idigits = "0";
        const std::string text =
            (negative ? "-" : "") + idigits + (fdigits.empty() ? "" : ".") + fdigits + "z";
        bool range = false;
        const int32_t want =
            ref_parse(negative, idigits.empty() ? 0 : std::stoull(idigits), fdigits, r, &range);
        const char* end;
        int status;
        ASSERT_EQ(qx_parse(text.c_str(), &end, r, &status), want) << text << " r=" << r;
        ASSERT_EQ(status, range ? QX_PARSE_RANGE : QX_PARSE_OK) << text;
        ASSERT_EQ(*end, 'z') << text;
    }
}

TEST(Parse, DigitsFarBehindTheTieDecideIt) {
    // Every half step k + 1/2 at radix r written out exactly (r + 1 fraction digits), then
    // nudged by a digit far behind it: the tie goes away from zero, the nudged texts to the
    // nearer side, however many zeros come between.
    const std::string zeros(200, '0');
    for (uint32_t r = 0; r < 31; ++r) {
        for (uint32_t k : {0u, 1u, 2u, 12345u, (uint32_t)((UINT64_C(1) << r) - 1)}) {
            if (k >= (UINT64_C(1) << r)) continue;
            // (2k + 1) / 2^(r+1): the exact digits of the fraction.
            char digits[40];
            qx_ref::exact_fraction_digits(2 * k + 1, r + 1, digits);
            const uint32_t ip = r <= 28 ? 3u : 0u; // an integer part that fits
            const std::string tie = std::to_string(ip) + "." + digits;
            std::string below = tie;
            below.back() = (char)(below.back() - 1); // ...5 -> ...4999...
            below += std::string(200, '9');
            const int32_t lo = (int32_t)((ip << r) + k);
            for (const char* sign : {"", "-"}) {
                const bool neg = sign[0] == '-';
                const auto at = [&](const std::string& t) {
                    return qx_parse((sign + t).c_str(), nullptr, r, nullptr);
                };
                const int32_t up = neg ? -(lo + 1) : lo + 1, down = neg ? -lo : lo;
                EXPECT_EQ(at(tie), up) << sign << tie << " r=" << r;
                EXPECT_EQ(at(tie + zeros + "1"), up) << r;
                EXPECT_EQ(at(below), down) << sign << below << " r=" << r;
            }
        }
    }
}

TEST(Format, ListedCases) {
    for (const auto& c : kFormatCases)
        EXPECT_EQ(format(c.value, c.radix, c.prec), c.text)
            << c.value << " r=" << c.radix << " prec=" << c.prec;
}

TEST(Format, RoundsExactlyAtEveryRadixAndPrecision) {
    std::vector<int32_t> values(qx_ref::kFixedSampleCount + 3000);
    values.resize(qx_ref::sample_values(values.data(), 3000));
    for (uint32_t r = 0; r < 32; ++r)
        for (int32_t v : values)
            for (int prec : {0, 1, 2, 3, 5, 9, 12, 31, QX_FORMAT_PREC_MAX})
                ASSERT_EQ(format(v, r, prec), ref_format(v, r, prec))
                    << v << " r=" << r << " prec=" << prec;
}

TEST(Format, SnprintfContract) {
    char buf[8];
    // Cut short: the length of the whole text, size - 1 characters and a NUL.
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(qx_format(buf, 5, -1011351, 13, 3), 8); // "-123.456"
    EXPECT_STREQ(buf, "-123");
    EXPECT_EQ(buf[5], '#'); // nothing past size
    EXPECT_EQ(qx_format(buf, 1, 65536, 16, 2), 4);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(qx_format(nullptr, 0, INT32_MIN, 0, 0), 11); // only the length
    EXPECT_EQ(qx_format(nullptr, 100, 65536, 16, 2), 4);   // a null buffer is size 0
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(qx_format(buf, 0, 65536, 16, 2), 4);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, 2), 4);
    EXPECT_STREQ(buf, "1.00");
    // prec outside 0 .. QX_FORMAT_PREC_MAX: -1 and an empty text.
    EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, -1), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, QX_FORMAT_PREC_MAX + 1), -1);
    char big[64];
    EXPECT_EQ(qx_format(big, sizeof big, INT32_MIN, 0, QX_FORMAT_PREC_MAX), 52); // the longest
}

TEST(Format, ExactPrecFormula) {
    // QX_FORMAT_EXACT_PREC(r) is the fewest digits p with 10^p > 2^r (0 at radix 0).
    for (uint32_t r = 0; r < 32; ++r) {
        int p = 0;
        for (uint64_t t = 1; r != 0 && t <= (UINT64_C(1) << r); t *= 10)
            ++p;
        EXPECT_EQ(QX_FORMAT_EXACT_PREC(r), p) << r;
    }
    static_assert(QX_FORMAT_EXACT_PREC(16) == 5 && QX_FORMAT_EXACT_PREC(31) == 10);
}

TEST(Format, ParseGivesBackEveryValueAtEveryRadix) {
    // With QX_FORMAT_EXACT_PREC digits, and one fewer failing somewhere for each radix
    // from 1 on, so that the formula is the least that works.
    std::vector<int32_t> values(qx_ref::kFixedSampleCount + 20000);
    values.resize(qx_ref::sample_values(values.data(), 20000));
    for (uint32_t r = 0; r < 32; ++r) {
        const int p = QX_FORMAT_EXACT_PREC(r);
        bool fewer_fails = false;
        for (int32_t v : values) {
            char buf[64];
            const int n = qx_format(buf, sizeof buf, v, r, p);
            const char* end;
            int status;
            ASSERT_EQ(qx_parse(buf, &end, r, &status), v) << buf << " r=" << r;
            ASSERT_EQ(status, QX_PARSE_OK);
            ASSERT_EQ(end, buf + n);
            if (p > 0) {
                qx_format(buf, sizeof buf, v, r, p - 1);
                if (qx_parse(buf, nullptr, r, nullptr) != v) fewer_fails = true;
            }
        }
        if (r > 0) {
            EXPECT_TRUE(fewer_fails) << "r=" << r;
        }
    }
    // Every raw value of the 16-bit range at radix 16.
    for (int32_t v = -65536; v <= 65536; ++v) {
        char buf[32];
        qx_format(buf, sizeof buf, v, 16, 5);
        ASSERT_EQ(qx_parse(buf, nullptr, 16, nullptr), v) << buf;
    }
}

} // namespace
