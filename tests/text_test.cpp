// The printers and the decimal parser: the listed cases of cases/text_cases.h through a
// sink that collects into a buffer, the power-of-ten table, and exact properties over
// spreads of values: digits against independent integer references (including the exact
// decimal expansion of every fraction at every radix), and text parsed back.
#include "check/check.h"
#include "cases/text_cases.h"
#include "support/text_reference.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <string.h>

#if QX_CHECK_HOST
#include <string>
#include <vector>
#endif

namespace {

using qx_check::check_eq;
using qx_check::check_str;
using qx_check::run_table;
using qx_check::Sweep;

// gQX_POW10_TAB[n] = 10^n, by repeated multiplication.
void power_of_ten_table() {
    uint32_t p = 1;
    for (uint32_t n = 0; n < 10; ++n, p *= 10u)
        check_eq(qx_internal::rom(&gQX_POW10_TAB[n]), p, "gQX_POW10_TAB", n);
}

// ---- A sink that collects into a buffer ---------------------------------------------------

// Large enough for any printed number with the widest pad used here; a longer output is cut
// and marked as overflowed (then nothing compares equal).
char g_out[128];
unsigned g_len = 0;
bool g_overflow = false;

int collect(char c) {
    if (g_len < sizeof g_out - 1) {
        g_out[g_len++] = c;
    } else {
        g_overflow = true;
    }
    return (unsigned char)c;
}

struct Printed {
    int32_t count;
    const char* text; // g_out: valid until the next print
};

template <typename F> Printed capture(F print) {
    g_len = 0;
    g_overflow = false;
    const int32_t n = print();
    g_out[g_len] = '\0';
    return {n, g_overflow ? "(sink overflow)" : g_out};
}

Printed printD(int32_t v, int32_t pad) {
    return capture([=] { return QX_printNumD(collect, v, pad); });
}
Printed printF(int32_t v, uint32_t r, int32_t pad, int32_t prec) {
    return capture([=] { return QX_printNumF(collect, v, r, pad, prec); });
}
Printed printH(int32_t v, int32_t prefix) {
    return capture([=] { return QX_printNumH(collect, v, prefix); });
}

// ---- Independent references ----------------------------------------------------------------

// A small text builder over a fixed buffer (no heap on the target).
struct Text {
    char s[128];
    unsigned n = 0;
    Text() { s[0] = '\0'; }
    void push(char c) {
        if (n < sizeof s - 1) s[n++] = c;
        s[n] = '\0';
    }
    void append(const char* t) {
        while (*t != '\0')
            push(*t++);
    }
    // Right-aligns the text in a field of pad characters.
    void pad_left(int32_t pad) {
        if (pad <= (int32_t)n || pad >= (int32_t)sizeof s) return;
        const unsigned k = (unsigned)pad - n;
        memmove(s + k, s, n + 1);
        memset(s, ' ', k);
        n += k;
    }
};

// Decimal digits of an unsigned magnitude.
void append_decimal(Text& t, uint64_t m) {
    char d[24];
    unsigned k = 0;
    do {
        d[k++] = (char)('0' + (int)(m % 10u));
        m /= 10u;
    } while (m != 0u);
    while (k != 0)
        t.push(d[--k]);
}

void append_signed(Text& t, int64_t v) {
    if (v < 0) t.push('-');
    append_decimal(t, v < 0 ? 0u - (uint64_t)v : (uint64_t)v);
}

uint32_t magnitude(int32_t v) {
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

using qx_ref::exact_fraction_digits;
using qx_ref::sample_values;

// Samples: the fixed spread of qx_ref::sample_values plus pseudo-random values, as many as
// the host runs (fewer on a thinned target).
constexpr unsigned kMaxRandom = qx_check::points(3000);
int32_t g_values[qx_ref::kFixedSampleCount + kMaxRandom];

unsigned samples(unsigned host_random) {
    const unsigned n = qx_check::points(host_random);
    return sample_values(g_values, n < kMaxRandom ? n : kMaxRandom);
}

// ---- Listed cases ----------------------------------------------------------------------------

void listed() {
    for (unsigned i = 0; i < sizeof kPrintNumDCases / sizeof kPrintNumDCases[0]; ++i) {
        const QxPrintDCase& c = kPrintNumDCases[i];
        const Printed p = printD(c.value, c.pad);
        check_str(p.text, c.text, "kPrintNumDCases.text", i);
        check_eq(p.count, c.count, "kPrintNumDCases.count", i);
    }
    for (unsigned i = 0; i < sizeof kPrintNumFCases / sizeof kPrintNumFCases[0]; ++i) {
        const QxPrintFCase& c = kPrintNumFCases[i];
        const Printed p = printF(c.value, c.radix, c.pad, c.prec);
        check_str(p.text, c.text, "kPrintNumFCases.text", i);
        check_eq(p.count, c.count, "kPrintNumFCases.count", i);
    }
    for (unsigned i = 0; i < sizeof kPrintNumHCases / sizeof kPrintNumHCases[0]; ++i) {
        const QxPrintHCase& c = kPrintNumHCases[i];
        const Printed p = printH(c.value, c.prefix);
        check_str(p.text, c.text, "kPrintNumHCases.text", i);
        check_eq(p.count, c.count, "kPrintNumHCases.count", i);
    }
    run_table("kNumstrCases", kNumstrCases,
              [](const QxNumstrCase& c) { return QX_numstr(c.text, c.radix); });

    // No sink: -1, nothing printed.
    check_eq(QX_printNumD(nullptr, 123, 10), -1, "QX_printNumD without a sink", 0);
    check_eq(QX_printNumD(nullptr, INT32_MIN, -5), -1, "QX_printNumD without a sink", 1);
    check_eq(QX_printNumF(nullptr, 65536, 16, 8, 3), -1, "QX_printNumF without a sink", 0);
    check_eq(QX_printNumF(nullptr, -1, 31, 0, 0), -1, "QX_printNumF without a sink", 1);
    check_eq(QX_printNumH(nullptr, 0x1234ABCD, 1), -1, "QX_printNumH without a sink", 0);
    check_eq(QX_printNumH(nullptr, 0, 0), -1, "QX_printNumH without a sink", 1);
}

// ---- Printers over spreads of values ----------------------------------------------------------

void print_d_sweep() {
    const int32_t* const values = g_values;
    const unsigned n = samples(3000);
    Sweep text("QX_printNumD digits, sign and padding (input: value)"),
        back("QX_printNumD text parses back to the value (input: value)");
    const int32_t pads[] = {-1, 0, 1, 5, 11, 14};
    for (unsigned i = 0; i < n; ++i) {
        const int32_t v = values[i];
        for (int32_t pad : pads) {
            Text want;
            append_signed(want, v);
            want.pad_left(pad);
            const Printed p = printD(v, pad);
            text.expect(strcmp(p.text, want.s) == 0 && p.count == (int32_t)want.n, v);
            back.expect(QX_numstr(p.text, 0) == v, v);
        }
    }
}

void print_h_sweep() {
    const int32_t* const values = g_values;
    const unsigned n = samples(2000);
    Sweep sw("QX_printNumH eight nibbles, with and without prefix (input: value)");
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned i = 0; i < n; ++i) {
        const int32_t v = values[i];
        Text want;
        want.append("0x");
        for (int shift = 28; shift >= 0; shift -= 4)
            want.push(kHex[((uint32_t)v >> shift) & 15u]);
        const Printed with = printH(v, 1);
        bool ok = strcmp(with.text, want.s) == 0 && with.count == 10;
        const Printed without = printH(v, 0);
        ok = ok && strcmp(without.text, want.s + 2) == 0 && without.count == 8;
        sw.expect(ok, v);
    }
}

// Every radix 0..31 (29..31 need 35 bits for ten times the fraction): the integer part, then
// the first prec digits of the exact expansion (truncated, zero-filled beyond radix digits).
// Failing inputs are reported as radix * 2^32 + (uint32) value.
void print_f_sweep() {
    const int32_t* const values = g_values;
    const unsigned n = samples(300);
    Sweep sw("QX_printNumF exact truncated digits at every radix (radix << 32 | (uint32)v)");
    const int32_t precs[] = {0, 1, 5, 9, 16, 31, 35};
    const int32_t pads[] = {0, 12, 40};
    for (uint32_t r = 0; r < 32; ++r) {
        for (unsigned i = 0; i < n; ++i) {
            const int32_t v = values[i];
            const uint32_t m = magnitude(v);
            const uint32_t frac = r == 0 ? 0u : m & (((uint32_t)1 << r) - 1u);
            char digits[40];
            exact_fraction_digits(frac, r, digits);
            bool ok = true;
            for (int32_t prec : precs) {
                Text want;
                if (v < 0) want.push('-');
                append_decimal(want, m >> r);
                if (prec > 0) {
                    want.push('.');
                    for (int32_t k = 0; k < prec; ++k)
                        want.push((uint32_t)k < r ? digits[k] : '0');
                }
                for (int32_t pad : pads) {
                    Text padded = want;
                    padded.pad_left(pad);
                    const Printed p = printF(v, r, pad, prec);
                    ok = ok && strcmp(p.text, padded.s) == 0 && p.count == (int32_t)padded.n;
                }
            }
            sw.expect(ok, (int64_t)r * 4294967296 + (uint32_t)v);
        }
    }
}

// With at least nine fraction digits the text is within 1e-9 of the value (truncated), and
// the parser truncates again: the result is at most one step toward zero of the value, for
// every radix whose step exceeds 1e-9 (up to 29).
void print_f_parse_back() {
    const int32_t* const values = g_values;
    const unsigned n = samples(2000);
    Sweep sw("QX_printNumF text parses back within one step (radix << 32 | (uint32)v)");
    const int32_t precs[] = {9, 10, 14};
    for (uint32_t r = 0; r <= 29; ++r) {
        for (unsigned i = 0; i < n; ++i) {
            const int32_t v = values[i];
            bool ok = true;
            for (int32_t prec : precs) {
                const Printed p = printF(v, r, 15, prec);
                const int64_t diff = (int64_t)v - QX_numstr(p.text, r);
                ok = ok && (v >= 0 ? (diff >= 0 && diff <= 1) : (diff <= 0 && diff >= -1));
            }
            sw.expect(ok, (int64_t)r * 4294967296 + (uint32_t)v);
        }
    }
}

// ---- Parser ------------------------------------------------------------------------------------

void numstr() {
    Sweep empty("QX_numstr of no number is 0 at every radix 0..63 (input: radix)");
    for (uint32_t r = 0; r < 64; ++r) {
        empty.expect(QX_numstr(nullptr, r) == 0 && QX_numstr("", r) == 0 &&
                         QX_numstr(" \t ", r) == 0 && QX_numstr("-", r) == 0,
                     r);
    }

    // Integers on both sides of the limits 2^(31-r) - 1 and -2^(31-r) at every radix: the
    // exact value times 2^r, clamped to the 32-bit range.
    Sweep sat("QX_numstr saturates at the range of every radix (radix << 32 | (uint32)i)");
    for (uint32_t r = 0; r < 32; ++r) {
        const int64_t top = (INT64_C(1) << (31 - r)) - 1;
        const int64_t ints[] = {top - 1, top, top + 1, top + 2, -top - 2, -top - 1, -top, 0};
        for (int64_t i : ints) {
            const int64_t exact = i * (INT64_C(1) << r);
            const int64_t want = exact > INT32_MAX   ? INT32_MAX
                                 : exact < INT32_MIN ? INT32_MIN
                                                     : exact;
            Text t;
            append_signed(t, i);
            sat.expect(QX_numstr(t.s, r) == want, (int64_t)r * 4294967296 + (uint32_t)i);
        }
    }

    // Any number of digits is read safely: 5000 digits saturate, 5000 leading zeros are no
    // value, only nine fraction digits count.
    static char text[5010];
    auto make = [](const char* head, char fill, unsigned count, const char* tail) {
        unsigned n = 0;
        while (*head != '\0')
            text[n++] = *head++;
        for (unsigned k = 0; k < count; ++k)
            text[n++] = fill;
        while (*tail != '\0')
            text[n++] = *tail++;
        text[n] = '\0';
        return text;
    };
    check_eq(QX_numstr(make("", '1', 5000, ""), 0), INT32_MAX, "5000 digits", 0);
    check_eq(QX_numstr(make("-", '1', 5000, ""), 16), INT32_MIN, "5000 digits", 1);
    check_eq(QX_numstr(make("", '0', 5000, "7"), 16), 7 * 65536, "5000 digits", 2);
    check_eq(QX_numstr(make("0.", '9', 5000, ""), 16), 65535, "5000 digits", 3);
    check_eq(QX_numstr(make("1.", '0', 5000, "1"), 31), INT32_MAX, "5000 digits", 4);
    check_eq(QX_numstr(make("-0.5", '0', 5000, "9x"), 30), -0x20000000, "5000 digits", 5);

    // The result is the decimal value times 2^r truncated toward zero, so one radix fewer
    // gives the previous result halved toward zero, unless that one saturated.
    static const char* const kTexts[] = {
        "0.1",          "-0.1",        "3.14159",  "-2.718281828", "12345.6789",
        "-0.000000001", "1.999999999", "-65535.5", "0.333333333",  "7",
        "-1",           "1023.75"};
    for (unsigned i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i) {
        Sweep half("QX_numstr one radix fewer halves the value (input: radix)");
        for (uint32_t r = 31; r >= 1; --r) {
            const int32_t hi = QX_numstr(kTexts[i], r);
            if (hi == INT32_MAX || hi == INT32_MIN) continue;
            half.expect(QX_numstr(kTexts[i], r - 1) == hi / 2, r);
        }
    }
}

// Every fraction of one to five digits (all 111110 of them, leading zeros included), and
// every 19th of six digits, as "0.<digits>", at a radix 0..16 that changes with the digits:
// QX_numstr gives v = floor(a 2^r / 10^k) and qx_parse w = round(a 2^r / 10^k) (ties up),
// for the value a of the k digits. Checked by the defining inequalities in 32 bits, with
// the common power of two g = min(r, k) cancelled: v den <= x < (v + 1) den and
// (2 w - 1) den <= 2 x < (2 w + 1) den, where x = a 2^(r-g) and den = 10^k / 2^g, so every
// term stays below 2^32 (x < 10^6 2^10, (v + 1) den <= 10^k or 5^k 2^16).
void short_fractions_every_digit_string() {
    Sweep trunc("QX_numstr of 0.<k digits> is floor(a 2^r / 10^k) (input: k * 10^7 + a)");
    Sweep round("qx_parse of 0.<k digits> is round(a 2^r / 10^k) (input: k * 10^7 + a)");
    uint32_t limit = 1;
    for (uint32_t k = 1; k <= 6; ++k) {
        limit *= 10u;
        const uint32_t step = k <= 5 ? 1u : 19u;
        char text[10] = {'0', '.', '0', '0', '0', '0', '0', '0', '\0', '\0'};
        text[2 + k] = '\0';
        uint32_t r = k; // (a + k) mod 17
        for (uint32_t a = 0; a < limit; a += step) {
            const uint32_t g = r < k ? r : k;
            const uint32_t x = a << (r - g);
            const uint32_t den = (limit >> g);
            const uint32_t v = (uint32_t)QX_numstr(text, r);
            trunc.expect(v * den <= x && x < (v + 1u) * den, (int64_t)k * 10000000 + a);
            const uint32_t w = (uint32_t)qx_parse(text, nullptr, r, nullptr);
            round.expect((w == 0 || (2u * w - 1u) * den <= 2u * x) && 2u * x < (2u * w + 1u) * den,
                         (int64_t)k * 10000000 + a);
            // The next digit string, a + step, by decimal increments with carry.
            for (uint32_t n = 0; n < step; ++n) {
                if (++r == 17u) r = 0;
                for (uint32_t i = 1 + k; i >= 2 && ++text[i] > '9'; --i)
                    text[i] = '0';
            }
        }
    }
}

// The short fractions' multiply (assembly on AVR, where the parsers use it): the portable
// form at every A < 10^6 (no pad, no shift: floor(A * 2^18 / 10^6)), and the form each
// target runs at every pad and shift on a spread of values, both against exact 64-bit
// division.
void short_fraction_multiply() {
    Sweep every("short_fraction_narrow(A, 0, 0) == floor(A 2^18 / 10^6) (input: A)");
    for (uint32_t A = 0; A < 1000000u; A += qx_check::stride(1))
        every.expect(qx_internal::short_fraction_narrow(A, 0, 0) ==
                         (uint32_t)(((uint64_t)A << 18) / 1000000u),
                     A);
    Sweep sw("short_fraction(a, 6 - k, 18 - b) == floor(a 2^b / 10^k) (input: (k b) << 32 | a)");
    uint32_t s = 3;
    uint32_t limit = 1;
    for (uint32_t k = 0; k <= 6; ++k, limit *= 10u)
        for (uint32_t b = 0; b <= 18; ++b)
            for (uint32_t i = 0; i < qx_check::points(4096) + 2u; ++i) {
                s ^= s << 13, s ^= s >> 17, s ^= s << 5;
                const uint32_t a = i == 0 ? 0 : i == 1 ? limit - 1u : s % limit;
                const uint32_t got =
                    qx_internal::short_fraction(a, (uint8_t)(6u - k), (uint8_t)(18u - b));
                uint64_t p10 = 1;
                for (uint32_t j = 0; j < k; ++j)
                    p10 *= 10u;
                sw.expect(got == (uint32_t)(((uint64_t)a << b) / p10),
                          (int64_t)((uint64_t)(k * 32u + b) << 32 | a));
            }
}

// ---- qx_parse, qx_parse_range, qx_format

void parse_listed() {
    for (uint32_t i = 0; i < sizeof kParseCases / sizeof kParseCases[0]; ++i) {
        const QxParseCase& c = kParseCases[i];
        const char* end = nullptr;
        int status = -1;
        QX_EXPECT_EQ(qx_parse(c.text, &end, c.radix, &status), c.expected) << c.text;
        QX_EXPECT_EQ(status, c.status) << c.text;
        QX_EXPECT_EQ(end - c.text, c.used) << c.text;
        // The same through a bounded range holding exactly the text (no NUL after it).
        char copy[128];
        const size_t n = strlen(c.text);
        QX_ASSERT_LT(n, sizeof copy);
        memcpy(copy, c.text, n);
        copy[n] = '7'; // a digit just past the range must not be read
        QX_EXPECT_EQ(qx_parse_range(copy, copy + n, &end, c.radix, &status), c.expected) << c.text;
        QX_EXPECT_EQ(status, c.status) << c.text;
        QX_EXPECT_EQ(end - copy, c.used) << c.text;
    }
}

void parse_no_number_and_null_arguments() {
    const char* end = "x";
    int status = -1;
    QX_EXPECT_EQ(qx_parse(nullptr, &end, 16, &status), 0);
    QX_EXPECT_TRUE(end == nullptr);
    QX_EXPECT_EQ(status, QX_PARSE_NONE);
    QX_EXPECT_EQ(qx_parse("12.5", nullptr, 16, nullptr), 819200); // end and status optional
    QX_EXPECT_EQ(qx_parse_range(nullptr, nullptr, &end, 16, &status), 0);
    QX_EXPECT_EQ(status, QX_PARSE_NONE);
    const char text[] = "12.5";
    QX_EXPECT_EQ(qx_parse_range(text, text, &end, 16, &status), 0); // empty range
    QX_EXPECT_TRUE(end == text);
    QX_EXPECT_EQ(status, QX_PARSE_NONE);
    QX_EXPECT_EQ(qx_parse_range(text + 3, text, &end, 16, &status), 0); // reversed
    QX_EXPECT_TRUE(end == text + 3);
    QX_EXPECT_EQ(qx_parse_range(text, nullptr, &end, 16, &status), 0);
    // A range that ends inside the number stops there: "12." of "12.5".
    QX_EXPECT_EQ(qx_parse_range(text, text + 3, &end, 16, &status), INT32_C(12) << 16);
    QX_EXPECT_TRUE(end == text + 3);
    QX_EXPECT_EQ(status, QX_PARSE_OK);
}

void format_listed() {
    for (uint32_t i = 0; i < sizeof kFormatCases / sizeof kFormatCases[0]; ++i) {
        const QxFormatCase& c = kFormatCases[i];
        char buf[64];
        const int n = qx_format(buf, sizeof buf, c.value, c.radix, c.prec);
        QX_EXPECT_STR(buf, c.text);
        QX_EXPECT_EQ(n, (int)strlen(buf));
    }
}

void format_snprintf_contract() {
    char buf[8];
    // Cut short: the length of the whole text, size - 1 characters and a NUL.
    memset(buf, '#', sizeof buf);
    QX_EXPECT_EQ(qx_format(buf, 5, -1011351, 13, 3), 8); // "-123.456"
    QX_EXPECT_STR(buf, "-123");
    QX_EXPECT_EQ(buf[5], '#'); // nothing past size
    QX_EXPECT_EQ(qx_format(buf, 1, 65536, 16, 2), 4);
    QX_EXPECT_STR(buf, "");
    QX_EXPECT_EQ(qx_format(nullptr, 0, INT32_MIN, 0, 0), 11); // only the length
    QX_EXPECT_EQ(qx_format(nullptr, 100, 65536, 16, 2), 4);   // a null buffer is size 0
    memset(buf, '#', sizeof buf);
    QX_EXPECT_EQ(qx_format(buf, 0, 65536, 16, 2), 4);
    QX_EXPECT_EQ(buf[0], '#');
    QX_EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, 2), 4);
    QX_EXPECT_STR(buf, "1.00");
    // prec outside 0 .. QX_FORMAT_PREC_MAX: -1 and an empty text.
    QX_EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, -1), -1);
    QX_EXPECT_STR(buf, "");
    QX_EXPECT_EQ(qx_format(buf, sizeof buf, 65536, 16, QX_FORMAT_PREC_MAX + 1), -1);
    char big[64];
    QX_EXPECT_EQ(qx_format(big, sizeof big, INT32_MIN, 0, QX_FORMAT_PREC_MAX), 52); // the longest
}

void format_exact_prec_formula() {
    // QX_FORMAT_EXACT_PREC(r) is the fewest digits p with 10^p > 2^r (0 at radix 0).
    for (uint32_t r = 0; r < 32; ++r) {
        int p = 0;
        for (uint64_t t = 1; r != 0 && t <= (UINT64_C(1) << r); t *= 10)
            ++p;
        QX_EXPECT_EQ(QX_FORMAT_EXACT_PREC(r), p) << r;
    }
    static_assert(QX_FORMAT_EXACT_PREC(16) == 5 && QX_FORMAT_EXACT_PREC(31) == 10, "");
}

void format_parse_round_trip_radix16() {
    // Every raw value of the 16-bit range at radix 16, printed with 5 digits, parses back.
    QX_SWEEP(sw, "qx_parse(qx_format(v, 16, 5)) == v (input: v)");
    for (int32_t v = -65536; v <= 65536; v += (int32_t)qx_check::stride(1)) {
        char buf[32];
        qx_format(buf, sizeof buf, v, 16, 5);
        sw.expect(qx_parse(buf, nullptr, 16, nullptr) == v, v);
    }
}

#if QX_CHECK_HOST
// The exact references below build decimal text with std::string: host only.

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
    EXPECT_EQ(n, (int)strlen(buf));
    return buf;
}

// A random decimal text for the sweeps below: an optional minus sign, up to max_int integer
// digits and up to max_frac fraction digits (the point only before fraction digits; "0" when
// both are empty), then a "z" that the parser must stop at. The parts are kept for the
// reference. `next(n)` draws from 0..n-1.
struct RandomText {
    bool negative;
    std::string idigits, fdigits, text;
};

template <class Next> RandomText random_text(Next& next, uint32_t max_int, uint32_t max_frac) {
    RandomText t;
    t.negative = next(2) != 0;
    for (uint32_t n = next(max_int + 1); n > 0; --n)
        t.idigits += (char)('0' + next(10));
    for (uint32_t n = next(max_frac + 1); n > 0; --n)
        t.fdigits += (char)('0' + next(10));
    if (t.idigits.empty() && t.fdigits.empty()) t.idigits = "0";
    t.text = (t.negative ? "-" : "") + t.idigits + (t.fdigits.empty() ? "" : ".") + t.fdigits + "z";
    return t;
}

void parse_rounds_exactly() {
    // Random texts (up to ten integer digits, up to eighteen fraction digits, optional sign
    // and point) at every radix, against the exact rational value.
    uint32_t s = 2024;
    auto next = [&s](uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    };
    for (int k = 0; k < 100000; ++k) {
        const uint32_t r = (uint32_t)k % 32u;
        const RandomText t = random_text(next, 10, 18);
        const bool negative = t.negative;
        const std::string &idigits = t.idigits, &fdigits = t.fdigits, &text = t.text;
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

void numstr_truncates_exactly() {
    // Random texts (up to eleven integer digits, up to thirteen fraction digits, optional sign
    // and point) at every radix, against the exact value of the integer part and the first
    // nine fraction digits times 2^r, truncated toward zero and clamped (64-bit arithmetic).
    uint32_t s = 7;
    auto next = [&s](uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    };
    for (int k = 0; k < 100000; ++k) {
        const uint32_t r = (uint32_t)k % 32u;
        const RandomText t = random_text(next, 11, 13);
        const bool negative = t.negative;
        const std::string &idigits = t.idigits, &fdigits = t.fdigits, &text = t.text;
        const uint64_t ipart = idigits.empty() ? 0 : std::stoull(idigits); // below 10^11
        uint64_t f9 = 0, den = 1;
        for (size_t i = 0; i < fdigits.size() && i < 9; ++i) {
            f9 = f9 * 10 + (unsigned)(fdigits[i] - '0');
            den *= 10;
        }
        // ipart above 2^31 saturates at every radix; otherwise each term is below 2^62.
        const uint64_t bound = negative ? UINT64_C(1) << 31 : (uint64_t)INT32_MAX;
        uint64_t mag = ipart > bound ? bound : (ipart << r) + (f9 << r) / den;
        if (mag > bound) mag = bound;
        const int64_t m = (int64_t)mag;
        ASSERT_EQ(QX_numstr(text.c_str(), r), (int32_t)(negative ? -m : m)) << text << " r=" << r;
    }
}

void parse_digits_far_behind_the_tie() {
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

void format_rounds_exactly() {
    std::vector<int32_t> values(qx_ref::kFixedSampleCount + 3000);
    values.resize(qx_ref::sample_values(values.data(), 3000));
    for (uint32_t r = 0; r < 32; ++r)
        for (int32_t v : values)
            for (int prec : {0, 1, 2, 3, 5, 9, 12, 31, QX_FORMAT_PREC_MAX})
                ASSERT_EQ(format(v, r, prec), ref_format(v, r, prec))
                    << v << " r=" << r << " prec=" << prec;
}

void format_parse_every_radix() {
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
}
#endif

} // namespace

QX_SUITE(text) {
    QX_RUN(parse_listed);
    QX_RUN(parse_no_number_and_null_arguments);
    QX_RUN(format_listed);
    QX_RUN(format_snprintf_contract);
    QX_RUN(format_exact_prec_formula);
    QX_RUN(format_parse_round_trip_radix16);
#if QX_CHECK_HOST
    QX_RUN(parse_rounds_exactly);
    QX_RUN(numstr_truncates_exactly);
    QX_RUN(parse_digits_far_behind_the_tie);
    QX_RUN(format_rounds_exactly);
    QX_RUN(format_parse_every_radix);
#endif
    QX_RUN(power_of_ten_table);
    QX_RUN(listed);
    QX_RUN(print_d_sweep);
    QX_RUN(print_h_sweep);
    QX_RUN(print_f_sweep);
    QX_RUN(print_f_parse_back);
    QX_RUN(numstr);
    QX_RUN(short_fractions_every_digit_string);
    QX_RUN(short_fraction_multiply);
}
