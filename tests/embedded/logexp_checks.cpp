// logexp_checks.cpp - logarithms and exponentials on the target: the listed table entries and
// results of tests/cases/logexp_cases.h, and the exact properties of the method (octave and
// radix shifts of log2, the output radix rule, monotone and never-wrapping powers) over
// sweeps. None needs a floating-point reference; every 64-bit product runs on the target.
#include "runner.h"

#include "cases/logexp_cases.h"
#include "qx_internal.h"
#include "qx_math.h"

namespace qx_embedded {

namespace {

using qx_internal::rom; // the tables are in program memory on AVR

template <unsigned N>
void check_entries(const char* name, const QxTableEntry (&rows)[N], const int32_t* table) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(rom(&table[rows[i].index]), rows[i].expected, name, i);
}

void table_checks() {
    check_entries("kPow2TabEntries", kPow2TabEntries, gQX_POW2_FRAC_TAB);
    check_entries("kLog2TabEntries", kLog2TabEntries, gQX_LOG2_MANT_TAB);
    int32_t pow_step = 0, log_step = 0;
    for (int i = 0; i < 64; ++i) {
        const int32_t dp = rom(&gQX_POW2_FRAC_TAB[i + 1]) - rom(&gQX_POW2_FRAC_TAB[i]);
        const int32_t dl = rom(&gQX_LOG2_MANT_TAB[i + 1]) - rom(&gQX_LOG2_MANT_TAB[i]);
        if (dp > pow_step) pow_step = dp;
        if (dl > log_step) log_step = dl;
    }
    check_eq(pow_step, 1412, "power table largest step", 0);
    check_eq(log_step, 1466, "logarithm table largest step", 0);
}

void listed_checks() {
    run_table("kLog2Cases", kLog2Cases,
              [](const QxLogCase& c) { return QX_log2(c.value, c.radix, c.out_radix); });
    run_table("kLnCases", kLnCases,
              [](const QxLogCase& c) { return QX_ln(c.value, c.radix, c.out_radix); });
    run_table("kLog10Cases", kLog10Cases,
              [](const QxLogCase& c) { return QX_log10(c.value, c.radix, c.out_radix); });
    run_table("kPow2Cases", kPow2Cases,
              [](const QxPowCase& c) { return QX_pow2(c.value, c.radix); });
    // The macros scale the argument by an inline 64-bit multiply: opaque() keeps it on the
    // target.
    run_table("kExpCases", kExpCases,
              [](const QxPowCase& c) { return QX_EXP(opaque(c.value), opaque(c.radix)); });
    run_table("kPow10Cases", kPow10Cases,
              [](const QxPowCase& c) { return QX_POW10(opaque(c.value), opaque(c.radix)); });
}

// log2 is (k - radix) * 65536 + log2(mantissa) in s15.16, k the leading-bit position, then
// moved to the output radix (floor below 16, a wrapping left shift above). So doubling the
// value adds exactly 1.0, one radix more subtracts exactly 1.0, and every output radix is the
// s15.16 result shifted. Values v -> 3v/2 + 1 reach every bit length and many mantissas.
// Failing inputs are reported as radix * 2^32 + value.
void log2_sweeps() {
    Sweep octave("QX_log2(2v) == QX_log2(v) + 1.0 (radix << 32 | v)"),
        radix_step("QX_log2(v, r + 1) == QX_log2(v, r) - 1.0 (radix << 32 | v)"),
        out_rule("QX_log2 at every output radix is the s15.16 result shifted (radix << 32 | v)"),
        scaled("QX_ln, QX_log10 are QX_log2 times ln 2, log10 2 (radix << 32 | v)");
    for (int64_t v = 1; v <= INT32_MAX; v = v * 3 / 2 + 1) {
        for (uint32_t r = 0; r < 32; ++r) {
            const auto value = (int32_t)v;
            const int64_t at = (int64_t)r * 4294967296 + v;
            const int32_t l = QX_log2(value, r, 16);
            if (v < (INT64_C(1) << 30)) octave.expect(QX_log2(2 * value, r, 16) == l + 65536, at);
            if (r < 31) radix_step.expect(QX_log2(value, r + 1, 16) == l - 65536, at);
            bool ok = true;
            for (uint32_t o = 0; o < 32; ++o) {
                const int32_t want = o < 16 ? l >> (16 - o) : (int32_t)((uint32_t)l << (o - 16));
                ok = ok && QX_log2(value, r, o) == want;
            }
            out_rule.expect(ok, at);
            const uint32_t o = r; // any output radix; vary it with the input radix
            const int32_t lo = QX_log2(value, r, o);
            scaled.expect(QX_ln(value, r, o) == QX__MULQ28(opaque(lo), QX__LN2_Q28) &&
                              QX_log10(value, r, o) == QX__MULQ28(opaque(lo), QX__LOG10_2_Q28),
                          at);
        }
    }
}

// QX_pow2 at every radix over the whole argument range: non-negative and non-decreasing (so
// saturation is a clean top, never a wrap), and QX_POS_INF whenever the integer part exceeds
// 29. Failing inputs are reported as radix * 2^32 + (uint32) value.
void pow2_sweeps() {
    Sweep rise("QX_pow2 non-negative, non-decreasing (radix << 32 | (uint32)v)"),
        top("QX_pow2 QX_POS_INF above 2^29 (radix << 32 | (uint32)v)");
    for (uint32_t radix = 0; radix < 32; ++radix) {
        int32_t prev = 0;
        auto check = [&](int32_t v) {
            const int32_t r = QX_pow2(v, radix);
            const int64_t at = (int64_t)radix * 4294967296 + (uint32_t)v;
            rise.expect(r >= prev, at);
            prev = r;
            if ((v >> radix) > 29) top.expect(r == QX_POS_INF, at);
        };
        for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 1048573)
            check((int32_t)v);
        check(INT32_MAX);
        // Dense through integer parts -31 .. 31 at this radix.
        prev = 0;
        const int64_t reach = INT64_C(31) << radix;
        const int64_t lo = -reach < INT32_MIN ? INT32_MIN : -reach;
        const int64_t hi = reach > INT32_MAX ? INT32_MAX : reach;
        const int64_t stride = (hi - lo) / 4000 > 1 ? (hi - lo) / 4000 : 1;
        for (int64_t v = lo; v <= hi; v += stride)
            check((int32_t)v);
        check(INT32_MAX);
    }
    // s15.16: from 15.0 on nothing fits; below -17.0 everything is under one step.
    Sweep inf("QX_pow2(x >= 15.0, 16) == QX_POS_INF"), zero("QX_pow2(x <= -17.0, 16) == 0");
    for (int64_t v = 15 * 65536; v <= INT32_MAX; v += 9973)
        inf.expect(QX_pow2((int32_t)v, 16) == QX_POS_INF, v);
    inf.expect(QX_pow2(INT32_MAX, 16) == QX_POS_INF, INT32_MAX);
    for (int64_t v = -17 * 65536; v >= INT32_MIN; v -= 9973)
        zero.expect(QX_pow2((int32_t)v, 16) == 0, v);
}

// e^x and 10^x at radix 16: non-decreasing from -20.0 to the top of the range, so the
// saturating scale of the argument never lets a result wrap.
void exp_sweeps() {
    Sweep rise("QX_EXP and QX_POW10 non-decreasing at radix 16");
    int32_t prev_e = 0, prev_t = 0;
    for (int64_t v = -20 * 65536; v <= INT32_MAX; v += (v < 12 * 65536 ? 61 : 99991)) {
        const auto x = opaque((int32_t)v);
        const int32_t e = QX_EXP(x, 16), t = QX_POW10(x, 16);
        rise.expect(e >= prev_e && t >= prev_t, v);
        prev_e = e;
        prev_t = t;
    }
    check_eq(QX_EXP(opaque(INT32_MAX), 16), QX_POS_INF, "QX_EXP(INT32_MAX, 16)", 0);
    check_eq(QX_POW10(opaque(INT32_MAX), 16), QX_POS_INF, "QX_POW10(INT32_MAX, 16)", 0);
}

} // namespace

void logexp_checks() {
    table_checks();
    listed_checks();
    log2_sweeps();
    pow2_sweeps();
    exp_sweeps();
}

} // namespace qx_embedded
