// Logarithms and exponentials: the two tables against their formulas and their listed
// entries, listed results, the exact properties of the method (octave and radix shifts of
// log2, the output radix rule, monotone and never-wrapping powers, the power's scaling of its
// mantissa) and the raw-unit error bounds over dense sweeps against double precision.
#include "check/check.h"
#include "cases/bounds.h"
#include "cases/logexp_cases.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <math.h>
#include <stdint.h>

namespace {

using qx_check::check_eq;
using qx_check::opaque;
using qx_check::run_table;
using qx_check::Sweep;
using qx_internal::rom; // the tables are in program memory on AVR

// The tables hold their s15.16 entries modulo 2^16 (the power's less 1.0): entry i as a
// number is the stored word plus base, plus 65536 for the last entry (1.0 above the first).
int32_t entry(const uint16_t* table, int i, int32_t base) {
    return base + rom(&table[i]) + (i == 64 ? 65536 : 0);
}
int32_t pow2_entry(int i) {
    return entry(gQX_POW2_FRAC_TAB, i, 65536);
}
int32_t log2_entry(int i) {
    return entry(gQX_LOG2_MANT_TAB, i, 0);
}

template <unsigned N>
void check_entries(const char* name, const QxTableEntry (&rows)[N], int32_t (*table)(int)) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(table(rows[i].index), rows[i].expected, name, i);
}

void table_rows() {
    check_entries("kPow2TabEntries", kPow2TabEntries, pow2_entry);
    check_entries("kLog2TabEntries", kLog2TabEntries, log2_entry);
    int32_t pow_step = 0, log_step = 0;
    for (int i = 0; i < 64; ++i) {
        const int32_t dp = pow2_entry(i + 1) - pow2_entry(i);
        const int32_t dl = log2_entry(i + 1) - log2_entry(i);
        if (dp > pow_step) pow_step = dp;
        if (dl > log_step) log_step = dl;
    }
    check_eq(pow_step, 1412, "power table largest step", 0);
    check_eq(log_step, 1466, "logarithm table largest step", 0);
}

void listed() {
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
            scaled.expect(QX_ln(value, r, o) == QX_I_MULQ28(opaque(lo), QX_I_LN2_Q28) &&
                              QX_log10(value, r, o) == QX_I_MULQ28(opaque(lo), QX_I_LOG10_2_Q28),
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

void argument_evaluated_once() {
    int32_t v = 65536;
    QX_EXPECT_EQ(QX_EXP(v++, 16), 178146);
    QX_EXPECT_EQ(QX_POW10(v++, 16), QX_POW10(65537, 16));
    QX_EXPECT_EQ(v, 65538);
}

// QX_pow2's scaling by 2^p, checked against its own mantissa: for every radix, a value with
// integer part p and fraction f gives the radix-16 mantissa m = QX_pow2(f16, 16) (integer
// part 0, no scaling; f16 the fraction at radix 16, truncated) times 2^p, floored at radix
// 16, brought to the radix (floor) and QX_POS_INF from 2^31 raw units up. Integer parts
// -32 .. 32 with fractions at the ends and between, a stride over all int32 values, and
// radix 16 exhaustively from -17.0 to 16.0.
int32_t scaled_mantissa(int32_t value, uint32_t r) {
    const int64_t p = (int64_t)value >> r; // floor of the real value
    const uint64_t f = (uint64_t)(uint32_t)value & (((uint64_t)1 << r) - 1u);
    const int32_t f16 = (int32_t)(r <= 16 ? f << (16u - r) : f >> (r - 16u));
    const int64_t m = QX_pow2(f16, 16); // 65536 .. 131071
    if (p > 29) return QX_POS_INF;
    if (p < -29) return 0;
    const int64_t at16 = p >= 0 ? m << p : m >> -p; // floor(m * 2^p)
    const int64_t out = r <= 16 ? at16 >> (16u - r) : at16 << (r - 16u);
    return out > INT32_MAX ? QX_POS_INF : (int32_t)out;
}

void pow2_scaling() {
    QX_SWEEP(sw, "QX_pow2 is its mantissa scaled by 2^p (input: radix << 32 | (uint32)value)");
    // The 8-bit cores' form (40-bit windows, 16-bit mantissa) over the same points: it is
    // QX_pow2 on AVR, and here it runs beside the 32-bit form.
    QX_SWEEP(bytes, "pow2_bytes == QX_pow2 (input: radix << 32 | (uint32)value)");
    auto check = [&sw, &bytes](int64_t v, uint32_t r) {
        if (v < INT32_MIN || v > INT32_MAX) return;
        const int32_t got = QX_pow2((int32_t)v, r);
        const int64_t at = (int64_t)((uint64_t)r << 32 | (uint32_t)v);
        sw.expect(got == scaled_mantissa((int32_t)v, r), at);
        bytes.expect(qx_internal::pow2_bytes((int32_t)v, r) == got, at);
    };
    const int64_t fractions[] = {0, 1, 0x5555, 0xFFFF};
    for (uint32_t r = 0; r < 32; ++r) {
        const int64_t one = INT64_C(1) << r;
        for (int64_t ip = -32; ip <= 32; ++ip)
            for (int64_t fr : fractions)
                check(ip * one + (fr * one >> 16), r);
        for (int64_t v = INT32_MIN; v <= INT32_MAX; v += qx_check::stride(UINT32_C(7919) * 13u))
            check(v, r);
    }
    for (int32_t v = -(INT32_C(17) << 16); v <= (INT32_C(16) << 16);
         v += (int32_t)qx_check::stride(1))
        check(v, 16);
}

#if QX_CHECK_HAS_DOUBLE
// gQX_POW2_FRAC_TAB[i] = round(2^16 * 2^(i/64)) - 2^16, gQX_LOG2_MANT_TAB[i] = round(2^16 *
// log2(1 + i/64)), i = 0..64, each modulo 2^16.
void table_formulas() {
    // No entry lies within 0.001 of a rounding tie, so double precision rounds them exactly.
    for (int i = 0; i <= 64; ++i) {
        QX_EXPECT_EQ(rom(&gQX_POW2_FRAC_TAB[i]),
                     (llround(65536.0 * exp2(i / 64.0)) - 65536) & 0xFFFF)
            << i;
        QX_EXPECT_EQ(rom(&gQX_LOG2_MANT_TAB[i]), llround(65536.0 * log2(1.0 + i / 64.0)) & 0xFFFF)
            << i;
    }
}

// Every positive value whose mantissa matters: all values below 2^20, then a stride over the
// rest of the range. log2 at radix 16 in and out lies within -4.0 .. +0.5 raw units of the
// true value, ln within -3.3 .. +0.9, log10 within -1.7 .. +0.7.
void log_accuracy_radix16() {
    double lo2 = 0, loe = 0, hie = 0, lo10 = 0, hi10 = 0;
    for (int64_t v = 1; v <= INT32_MAX;
         v += (v < (INT64_C(1) << 20) ? (int64_t)qx_check::stride(1)
                                      : (int64_t)qx_check::stride(4099))) {
        const double x = (double)v / 65536.0;
        const int32_t l2 = QX_log2((int32_t)v, 16, 16);
        const double e2 = l2 - 65536.0 * log2(x);
        QX_ASSERT_TRUE(e2 >= kBoundLog2.lo && e2 <= kBoundLog2.hi) << v << ": " << e2;
        lo2 = fmin(lo2, e2);
        const double ee = QX_ln((int32_t)v, 16, 16) - 65536.0 * log(x);
        const double e10 = QX_log10((int32_t)v, 16, 16) - 65536.0 * log10(x);
        QX_ASSERT_TRUE(ee >= kBoundLn.lo && ee <= kBoundLn.hi) << v << ": " << ee;
        QX_ASSERT_TRUE(e10 >= kBoundLog10.lo && e10 <= kBoundLog10.hi) << v << ": " << e10;
        loe = fmin(loe, ee), hie = fmax(hie, ee);
        lo10 = fmin(lo10, e10), hi10 = fmax(hi10, e10);
    }
    // The bounds are not loose: the sweep gets close to them.
    QX_EXPECT_LT(lo2, -3.5);
    QX_EXPECT_LT(loe, -2.5);
    QX_EXPECT_LT(lo10, -1.0);
}

void log2_accuracy_every_radix() {
    // At other radixes the s15.16 result is exact in k - radix and carries the same mantissa
    // error; the output radix floors below 16 and shifts left above (where it fits).
    for (uint32_t rin = 0; rin < 32; ++rin) {
        for (uint32_t rout = 0; rout < 32; ++rout) {
            for (int64_t v = 1; v <= INT32_MAX; v = v * 3 + 1) {
                const double truth = log2((double)v) - rin; // log2(v * 2^-rin)
                if (rout > 16 && fabs(truth) >= ldexp(1.0, 31 - (int)rout) - 1e-3)
                    continue; // does not fit at that output radix (wraps by the rule)
                const double got = ldexp((double)QX_log2((int32_t)v, rin, rout), -(int)rout);
                const double lo =
                    truth + kBoundLog2.lo / 65536.0 - (rout < 16 ? ldexp(1.0, -(int)rout) : 0);
                const double hi = truth + kBoundLog2.hi / 65536.0;
                QX_ASSERT_TRUE(got >= lo && got <= hi) << v << " r=" << rin << "->" << rout;
            }
        }
    }
}

void pow2_accuracy_radix16() {
    // Every s15.16 argument from -18.0 to 15.0: the mantissa is within -1.5 .. +2.1 raw units
    // of 65536 * 2^f, and scaling by 2^p (floored below radix 16) keeps that error times 2^p.
    for (int32_t v = -18 * 65536; v < 15 * 65536; v += (int32_t)qx_check::stride(1)) {
        const double x = v / 65536.0;
        const double t = 65536.0 * exp2(x);
        const double scale = exp2(floor(x));
        const int32_t r = QX_pow2(v, 16);
        const double e = r - t;
        QX_ASSERT_TRUE(e >= kBoundPow2Mant.lo * scale - (scale < 1 ? 1 : 0) &&
                       e <= kBoundPow2Mant.hi * scale)
            << v << ": " << e;
    }
    // From 15.0 up nothing fits: QX_POS_INF, never a wrapped value.
    for (int64_t v = 15 * 65536; v <= INT32_MAX; v += 997)
        QX_ASSERT_EQ(QX_pow2((int32_t)v, 16), QX_POS_INF) << v;
    QX_ASSERT_EQ(QX_pow2(INT32_MAX, 16), QX_POS_INF);
    // Below -16.0 the result is under one step.
    for (int64_t v = -17 * 65536; v >= INT32_MIN; v -= 997)
        QX_ASSERT_EQ(QX_pow2((int32_t)v, 16), 0);
}

void pow2_accuracy_every_radix() {
    // At every radix, over the whole argument range: the result is non-negative and
    // non-decreasing in the argument (so saturation is a clean top, never a wrap), QX_POS_INF
    // exactly when 2^x does not fit, and otherwise within the mantissa error times 2^p (the
    // fraction truncated to 16 bits adds up to 1.4 raw units above radix 16) plus the floors.
    for (uint32_t radix = 0; radix < 32; ++radix) {
        const double step = ldexp(1.0, -(int)radix);
        const double top = ldexp(1.0, 31 - (int)radix); // first real value that does not fit
        int32_t prev = 0;
        auto check = [&](int32_t v) {
            const int32_t r = QX_pow2(v, radix);
            QX_ASSERT_GE(r, prev) << v << " r=" << radix;
            prev = r;
            const double x = ldexp((double)v, -(int)radix);
            const double p = floor(x);
            const double t = exp2(x);
            const double tol = ((radix > 16 ? 2.9 : 2.1) * exp2(p) + 1.0) / 65536.0 + step;
            if (p > 29 || t >= top + tol) {
                QX_ASSERT_EQ(r, QX_POS_INF) << v << " r=" << radix;
            } else if (t < top - tol) {
                QX_ASSERT_NE(r, QX_POS_INF) << v << " r=" << radix;
                QX_ASSERT_NEAR(r * step, t, tol) << v << " r=" << radix;
            }
        };
        for (int64_t v = INT32_MIN; v <= INT32_MAX; v += qx_check::stride(65537))
            check((int32_t)v);
        prev = 0;
        // Dense through the interesting part: integer parts -31 .. 31 at this radix.
        const int64_t lo =
            -(INT64_C(31) << radix) < INT32_MIN ? INT32_MIN : -(INT64_C(31) << radix);
        const int64_t hi = (INT64_C(31) << radix) > INT32_MAX ? INT32_MAX : INT64_C(31) << radix;
        const int64_t stride = (hi - lo) / (int64_t)qx_check::points(200000) > 1
                                   ? (hi - lo) / (int64_t)qx_check::points(200000)
                                   : 1;
        for (int64_t v = lo; v <= hi; v += stride)
            check((int32_t)v);
        check(INT32_MAX);
    }
}

void exp_accuracy_radix16() {
    // Every result within 0.004% of the true value plus one raw unit (the final floor); both
    // macros saturate to QX_POS_INF past the top of s15.16 and never wrap.
    int32_t prev_e = 0, prev_t = 0;
    for (int64_t v = -20 * 65536; v <= INT32_MAX;
         v += (v < 12 * 65536 ? (int64_t)qx_check::stride(3) : (int64_t)qx_check::stride(9973))) {
        const double x = v / 65536.0;
        const int32_t e = QX_EXP((int32_t)v, 16), t = QX_POW10((int32_t)v, 16);
        QX_ASSERT_GE(e, prev_e) << v;
        QX_ASSERT_GE(t, prev_t) << v;
        prev_e = e, prev_t = t;
        const int32_t gots[] = {e, t};
        const double truths[] = {65536.0 * exp(x), 65536.0 * pow(10.0, x)};
        for (int k = 0; k < 2; ++k) {
            if (truths[k] >= 2147483648.0 * (1 + kBoundExpRel)) {
                QX_ASSERT_EQ(gots[k], QX_POS_INF) << v;
            } else if (truths[k] < 2147483648.0 * (1 - kBoundExpRel)) {
                QX_ASSERT_LE(fabs(gots[k] - truths[k]), kBoundExpRel * truths[k] + 1.0) << v;
            }
        }
    }
}
#endif

} // namespace

namespace {

// The saturating constant multiply of QX_EXP and QX_POW10 in 16-bit halves, against the
// exact 64-bit product clamped to the 32-bit range: every constant below 2^30 is allowed.
// Swept densely either side of both saturation edges (|v * k / 2^28| = 2^31, where the
// wrapped word and the sign test decide) and over random words.
int32_t mulq28_sat_exact(int32_t v, int32_t k) {
    const int64_t q = ((int64_t)v * k + ((int64_t)1 << 27)) >> 28;
    return q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : (int32_t)q;
}

void narrow_saturating_multiply() {
    uint32_t s = 7;
    const auto next = [&s] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    };
    int32_t ks[14] = {QX_I_LOG2E_Q28, QX_I_LOG2_10_Q28, QX_I_LN2_Q28, 1, 0, ((int32_t)1 << 30) - 1};
    for (int n = 6; n < 14; ++n)
        ks[n] = (int32_t)(next() >> 2);
    QX_SWEEP(sw, "qx_i_mulq28_sat_narrow against the clamped exact product (input: v)");
    for (const int32_t k : ks) {
        const int64_t edges[2] = {INT64_C(1) << 59, -(INT64_C(1) << 59)};
        for (const int64_t edge : edges) {
            const int64_t c = k == 0 ? 0 : edge / k;
            const int64_t span = (int64_t)qx_check::points(300000);
            for (int64_t v = c - span; v <= c + span; ++v) {
                if (v < INT32_MIN || v > INT32_MAX) continue;
                sw.expect(qx_i_mulq28_sat_narrow((int32_t)v, k) == mulq28_sat_exact((int32_t)v, k),
                          v);
            }
        }
        for (uint32_t n = 0; n < qx_check::points(300000); ++n) {
            const int32_t v = (int32_t)next() >> (next() & 31);
            sw.expect(qx_i_mulq28_sat_narrow(v, k) == mulq28_sat_exact(v, k), v);
        }
        const int32_t words[8] = {INT32_MIN, INT32_MIN + 1, -65536, -1, 0, 1, 65535, INT32_MAX};
        for (const int32_t v : words)
            sw.expect(qx_i_mulq28_sat_narrow(v, k) == mulq28_sat_exact(v, k), v);
    }
}

// The 8-bit cores' whole-byte product (on AVR the exponentials' scaled argument and the
// logarithms' constant multiply; here it runs beside the exact 64-bit product): the
// logarithms' factors and random ones below 2^28 with QX_I_MULQ28, the exponentials' and
// random ones below 2^30 with the clamped product and its out-of-range sign. Dense across
// both clamping edges, random words and the extreme words.
void byte_products() {
    uint32_t s = 11;
    const auto next = [&s] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    };
    // The logarithms' factors stay below 2^28, where the clamped product never clamps.
    QX_SWEEP(lg, "mulq28_sat_bytes == QX_I_MULQ28 for k < 2^28 (input: v)");
    const auto check_log = [&lg](int32_t v, int32_t k) {
        int32_t y = 0;
        const int32_t out = qx_internal::mulq28_sat_bytes(v, k, &y);
        lg.expect(out == 0 && y == QX_I_MULQ28(v, k), v);
    };
    // log_scale is the logarithms' multiply on each target (the clamped product's assembly
    // in the library on AVR).
    QX_SWEEP(ls, "log_scale == QX_I_MULQ28 (input: v)");
    QX_SWEEP(ex, "mulq28_sat_bytes == the clamped exact product (input: v)");
    const auto check_exp = [&ex](int32_t v, int32_t k) {
        int32_t y = 0;
        const int32_t out = qx_internal::mulq28_sat_bytes(v, k, &y);
        const int64_t q = ((int64_t)v * k + ((int64_t)1 << 27)) >> 28;
        const int32_t want_out = q > INT32_MAX ? 1 : q < INT32_MIN ? -1 : 0;
        ex.expect(out == want_out && (out != 0 || y == (int32_t)q), v);
        // exp_scale is the exponentials' product on each target (assembly on AVR).
        int32_t ys = 0;
        const int32_t outs = qx_internal::exp_scale(v, k, &ys);
        ex.expect(outs == want_out && (outs != 0 || ys == (int32_t)q), v);
    };
    const int32_t words[8] = {INT32_MIN, INT32_MIN + 1, -65536, -1, 0, 1, 65535, INT32_MAX};
    int32_t kl[8] = {QX_I_LN2_Q28, QX_I_LOG10_2_Q28, 0, ((int32_t)1 << 28) - 1};
    int32_t ke[8] = {QX_I_LOG2E_Q28, QX_I_LOG2_10_Q28, 0, ((int32_t)1 << 30) - 1};
    for (int n = 4; n < 8; ++n) {
        kl[n] = (int32_t)(next() >> 4);
        ke[n] = (int32_t)(next() >> 2);
    }
    for (int n = 0; n < 8; ++n) {
        for (uint32_t i = 0; i < qx_check::points(200000); ++i) {
            const int32_t v = (int32_t)next() >> (next() & 31);
            check_log(v, kl[n]);
            ls.expect(qx_internal::log_scale(v, kl[n]) == QX_I_MULQ28(v, kl[n]), v);
            check_exp(v, ke[n]);
        }
        for (const int32_t v : words) {
            check_log(v, kl[n]);
            ls.expect(qx_internal::log_scale(v, kl[n]) == QX_I_MULQ28(v, kl[n]), v);
            check_exp(v, ke[n]);
        }
        if (ke[n] == 0) continue;
        const int64_t edges[2] = {INT64_C(1) << 59, -(INT64_C(1) << 59)};
        for (const int64_t edge : edges) {
            const int64_t c = edge / ke[n], span = (int64_t)qx_check::points(20000);
            for (int64_t v = c - span; v <= c + span; ++v)
                if (v >= INT32_MIN && v <= INT32_MAX) check_exp((int32_t)v, ke[n]);
        }
    }
}

// The 8-bit power's shift (assembly on AVR): bit i of the window at n is bit n + i of the
// 40-bit word h * 2^32 + x, read bit by bit (bits 40 and up copy h's sign), at every n for
// the extreme and random words and every h.
void window_bits() {
    QX_SWEEP(sw, "window40 == bits n.. of h * 2^32 + x (input: n << 40 | (uint8)h << 32 | x)");
    const auto bit = [](int8_t h, uint32_t x, uint32_t j) -> uint32_t {
        if (j < 32u) return (x >> j) & 1u;
        return ((uint32_t)(uint8_t)h >> (j < 40u ? j - 32u : 7u)) & 1u;
    };
    const auto check = [&](int8_t h, uint32_t x) {
        for (uint8_t n = 0; n < 40u; ++n) {
            uint32_t want = 0;
            for (uint32_t i = 0; i < 32u; ++i)
                want |= bit(h, x, n + i) << i;
            const int64_t at = (int64_t)((uint64_t)n << 40 | (uint64_t)(uint8_t)h << 32 | x);
            sw.expect(qx_internal::window40(h, x, n) == want, at);
        }
    };
    const uint32_t words[6] = {0, 1, 0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x12345678u};
    uint32_t s = 5;
    for (int h = -128; h < 128; ++h) {
        for (const uint32_t x : words)
            check((int8_t)h, x);
        for (uint32_t i = 0; i < qx_check::points(16); ++i) {
            s ^= s << 13, s ^= s >> 17, s ^= s << 5;
            check((int8_t)h, s);
        }
    }
}

// The 8-bit cores' logarithm (byte-step normalising shift, 16-bit interpolation and result
// halves; it is QX_log2 on AVR) beside the 32-bit form: every value below 2^17 at radix 16 in
// and out, each side of every power of two and the non-positive extremes at every radix
// pair, and random values of every bit length at random radix pairs.
void log2_bytes_matches() {
    QX_SWEEP(sw, "log2_bytes == QX_log2 (input: (radix * 32 + out) << 32 | (uint32)value)");
    const auto check = [&sw](int32_t v, uint32_t r, uint32_t o) {
        const int64_t at = (int64_t)((uint64_t)(r * 32u + o) << 32 | (uint32_t)v);
        sw.expect(qx_internal::log2_bytes(v, r, o) == QX_log2(v, r, o), at);
    };
    for (int32_t v = 1; v < ((int32_t)1 << 17); v += (int32_t)qx_check::stride(1))
        check(v, 16, 16);
    const int32_t ends[4] = {0, -1, INT32_MIN, INT32_MAX};
    for (uint32_t r = 0; r < 32; ++r)
        for (uint32_t o = 0; o < 32; ++o) {
            for (const int32_t v : ends)
                check(v, r, o);
            for (uint32_t j = 1; j < 31; ++j) {
                check((int32_t)((uint32_t)1 << j), r, o);
                check((int32_t)(((uint32_t)1 << j) - 1u), r, o);
            }
        }
    uint32_t s = 7;
    for (uint32_t i = 0; i < qx_check::points(400000); ++i) {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        const uint32_t shape = s;
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        check((int32_t)((s >> 1) >> (shape & 31u)), (shape >> 5) & 31u, (shape >> 10) & 31u);
    }
}

// QX_EXP and QX_POW10 are QX_pow2 of the clamped exact product at every radix, including
// the scaled exponents that leave the 32-bit range (a clamped exponent is answered without
// the power): each side of both clamping edges, the extreme arguments, and a stride.
void exp_is_pow2_of_clamped_product() {
    QX_SWEEP(sw, "QX_EXP, QX_POW10 == QX_pow2(clamped product) (input: radix << 32 | (uint32)v)");
    const int32_t ks[2] = {QX_I_LOG2E_Q28, QX_I_LOG2_10_Q28};
    for (uint32_t r = 0; r < 32; ++r) {
        auto check = [&](int64_t v) {
            if (v < INT32_MIN || v > INT32_MAX) return;
            const int32_t x = opaque((int32_t)v);
            const int64_t at = (int64_t)((uint64_t)r << 32 | (uint32_t)x);
            sw.expect(QX_EXP(x, opaque(r)) == QX_pow2(mulq28_sat_exact(x, ks[0]), r) &&
                          QX_POW10(x, opaque(r)) == QX_pow2(mulq28_sat_exact(x, ks[1]), r),
                      at);
        };
        for (const int32_t k : ks) {
            const int64_t edges[2] = {INT64_C(1) << 59, -(INT64_C(1) << 59)};
            for (const int64_t edge : edges)
                for (int64_t v = edge / k - 64; v <= edge / k + 64; ++v)
                    check(v);
        }
        for (int64_t v = INT32_MIN; v <= INT32_MAX; v += qx_check::stride(UINT32_C(65521) * 7u))
            check(v);
        check(INT32_MIN);
        check(INT32_MAX);
    }
}

} // namespace

QX_SUITE(logexp) {
    QX_RUN(table_rows);
    QX_RUN(listed);
    QX_RUN(log2_sweeps);
    QX_RUN(pow2_sweeps);
    QX_RUN(exp_sweeps);
    QX_RUN(argument_evaluated_once);
    QX_RUN(pow2_scaling);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(table_formulas);
    QX_RUN(log_accuracy_radix16);
    QX_RUN(log2_accuracy_every_radix);
    QX_RUN(pow2_accuracy_radix16);
    QX_RUN(pow2_accuracy_every_radix);
    QX_RUN(exp_accuracy_radix16);
#endif
    QX_RUN(narrow_saturating_multiply);
    QX_RUN(exp_is_pow2_of_clamped_product);
    QX_RUN(byte_products);
    QX_RUN(log2_bytes_matches);
    QX_RUN(window_bits);
}
