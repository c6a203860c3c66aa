// text_checks.cpp - the printers and the decimal parser on the target: the listed cases of
// tests/cases/text_cases.h through a sink that collects into a buffer, and exact properties
// over spreads of values: digits against independent integer references (including the
// exact decimal expansion of every fraction at every radix), and text parsed back.
#include "runner.h"

#include "cases/text_cases.h"
#include "support/text_reference.h"
#include "qx_math.h"

#include <string.h>

namespace qx_embedded {

namespace {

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

constexpr unsigned kMaxSamples = qx_ref::kFixedSampleCount + 400;

// ---- Listed cases ----------------------------------------------------------------------------

void listed_checks() {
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

void print_d_sweep(const int32_t* values, unsigned n) {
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

void print_h_sweep(const int32_t* values, unsigned n) {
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
void print_f_sweep(const int32_t* values, unsigned n) {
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
void print_f_parse_back(const int32_t* values, unsigned n) {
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

void numstr_checks() {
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

} // namespace

void text_checks() {
    listed_checks();
    static int32_t values[kMaxSamples];
    const unsigned many = sample_values(values, 400);
    print_d_sweep(values, many);
    print_h_sweep(values, many);
    const unsigned some = sample_values(values, 100);
    print_f_sweep(values, some);
    print_f_parse_back(values, some);
    numstr_checks();
}

} // namespace qx_embedded
