// BAM sine, cosine and tangent, their tables, and the whole-degree forms: the tables against
// their formulas, the listed values, the exact properties over all 65536 angles and the
// whole-degree range, and accuracy against double precision.
#include "check/check.h"
#include "cases/bounds.h"
#include "cases/trig_bam_cases.h"
#include "support/trig_reference.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <math.h>
#include <stdint.h>

namespace {

#if QX_CHECK_HAS_DOUBLE
constexpr double kPi = 3.141592653589793;

double bam_radians(uint32_t angle) {
    return angle * (2.0 * kPi / 65536.0);
}

// The folded first-quadrant angle (0..0x3FFF) of a BAM angle.
uint32_t folded(uint32_t angle) {
    const uint32_t off = angle & 0x3FFFu;
    return (angle & 0x4000u) ? (0x4000u - off) & 0x3FFFu : off;
}
#endif

using qx_check::check_eq;
using qx_check::opaque;
using qx_check::run_table;
using qx_check::Sweep;
using qx_internal::rom; // the tables are in program memory on AVR
using qx_ref::nearest_bam;

// ---- Tables ------------------------------------------------------------------------------

#if QX_CHECK_HAS_DOUBLE
// gQX_SIN_TAB_Q[i] = round(32768 sin(i pi/256)), i = 0..128; gQX_TAN_TAB_O[i] =
// round(32768 tan(i pi/256)), i = 0..64.
void table_formulas() {
    for (int i = 0; i <= 128; ++i) {
        const double exact = 32768.0 * sin(kPi / 2.0 * i / 128.0);
        QX_ASSERT_EQ(rom(&gQX_SIN_TAB_Q[i]), (uint16_t)floor(exact + 0.5)) << "sine entry " << i;
    }
    for (int i = 0; i <= 64; ++i) {
        const double exact = 32768.0 * tan(kPi / 4.0 * i / 64.0);
        QX_ASSERT_EQ(rom(&gQX_TAN_TAB_O[i]), (uint16_t)floor(exact + 0.5)) << "tangent entry " << i;
    }
}
#endif

template <typename Row, unsigned N>
void check_tab_rows(const char* name, const Row (&rows)[N], const uint16_t* table) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(rom(&table[rows[i].index]), rows[i].entry, name, i);
}

void table_rows() {
    check_tab_rows("kSinTabRows", kSinTabRows, gQX_SIN_TAB_Q);
    check_tab_rows("kTanTabRows", kTanTabRows, gQX_TAN_TAB_O);
    // Both tables rise strictly; their largest steps bound the interpolation error.
    int32_t max_sin = 0, max_tan = 0;
    Sweep rise("trig tables rise strictly (sine i, tangent 1000 + i)");
    for (int i = 0; i < 128; ++i) {
        const int32_t d = (int32_t)rom(&gQX_SIN_TAB_Q[i + 1]) - rom(&gQX_SIN_TAB_Q[i]);
        rise.expect(d > 0, i);
        if (d > max_sin) max_sin = d;
    }
    for (int i = 0; i < 64; ++i) {
        const int32_t d = (int32_t)rom(&gQX_TAN_TAB_O[i + 1]) - rom(&gQX_TAN_TAB_O[i]);
        rise.expect(d > 0, 1000 + i);
        if (d > max_tan) max_tan = d;
    }
    check_eq(max_sin, 402, "sine table largest step", 0);
    check_eq(max_tan, 795, "tangent table largest step", 0);
}

void listed() {
    run_table("kSinBamCases", kSinBamCases, [](const QxBamCase& c) { return qx_sin_bam(c.angle); });
    run_table("kCosBamCases", kCosBamCases, [](const QxBamCase& c) { return qx_cos_bam(c.angle); });
    run_table("kTanBamCases", kTanBamCases, [](const QxBamCase& c) { return qx_tan_bam(c.angle); });

    // qx_deg_int_to_bam and the whole-degree macros are inline: opaque() makes the target
    // compute them rather than the compiler.
    for (unsigned i = 0; i < sizeof kDegToBamCases / sizeof kDegToBamCases[0]; ++i) {
        const QxDegBamCase& c = kDegToBamCases[i];
        check_eq(qx_deg_int_to_bam(opaque(c.deg)), c.bam, "kDegToBamCases", i);
    }
    for (unsigned i = 0; i < sizeof kDegRows / sizeof kDegRows[0]; ++i) {
        const QxDegRow& c = kDegRows[i];
        check_eq(QX_SinI(opaque(c.deg)), c.sin, "kDegRows.sin", i);
        check_eq(QX_CosI(opaque(c.deg)), c.cos, "kDegRows.cos", i);
        check_eq(QX_TanI(c.deg), c.tan, "kDegRows.tan", i);
    }
    for (unsigned i = 0; i < sizeof kTanIEnds / sizeof kTanIEnds[0]; ++i)
        check_eq(QX_TanI(kTanIEnds[i].deg), kTanIEnds[i].tan, "kTanIEnds", i);
    // The whole-degree pole takes its sign from the argument, unlike the BAM quadrant.
    check_eq(qx_tan_bam(0xC000), QX_NEG_INF, "pole sign: qx_tan_bam(0xC000)", 0);
    check_eq(QX_TanI(270), QX_POS_INF, "pole sign: QX_TanI(270)", 0);
    check_eq(QX_TanI(450), QX_POS_INF, "pole sign: QX_TanI(450)", 0);

    for (unsigned i = 0; i < sizeof kDegOutOfRange / sizeof kDegOutOfRange[0]; ++i) {
        const QxDegEquiv& c = kDegOutOfRange[i];
        const int32_t d = opaque(c.deg), e = opaque(c.equiv);
        check_eq(qx_deg_int_to_bam(d), qx_deg_int_to_bam(e), "kDegOutOfRange.bam", i);
        check_eq(QX_SinI(d), QX_SinI(e), "kDegOutOfRange.sin", i);
        check_eq(QX_CosI(d), QX_CosI(e), "kDegOutOfRange.cos", i);
        check_eq(QX_TanI(d), QX_TanI(e), "kDegOutOfRange.tan", i);
    }
    check_eq(QX_TanI(32850), QX_POS_INF, "pole beyond the range: QX_TanI(32850)", 0);
    check_eq(QX_TanI(-32850), QX_NEG_INF, "pole beyond the range: QX_TanI(-32850)", 0);
}

// ---- Exact properties over every angle and degree ----------------------------------------

// Every angle: the symmetries of sine and cosine hold exactly, both stay within +-1.0, and
// the sine does not fall over the first quadrant.
void sine_sweeps() {
    Sweep odd("qx_sin_bam(-a) == -sin(a)"), mirror("qx_sin_bam(0x8000 - a) == sin(a)"),
        half("qx_sin_bam(a + 0x8000) == -sin(a)"), shift("qx_cos_bam(a) == sin(a + 0x4000)"),
        co("qx_cos_bam(a) == sin(0x4000 - a)"), even("qx_cos_bam(-a) == cos(a)"),
        range("qx_sin_bam within -65536..65536"), rise("qx_sin_bam non-decreasing to 0x4000");
    for (uint32_t a = 0; a < 65536; ++a) {
        const auto u = (uint16_t)a;
        const int32_t s = qx_sin_bam(u), c = qx_cos_bam(u);
        odd.expect(qx_sin_bam((uint16_t)(0u - a)) == -s, a);
        mirror.expect(qx_sin_bam((uint16_t)(0x8000u - a)) == s, a);
        half.expect(qx_sin_bam((uint16_t)(a + 0x8000u)) == -s, a);
        shift.expect(c == qx_sin_bam((uint16_t)(a + 0x4000u)), a);
        co.expect(c == qx_sin_bam((uint16_t)(0x4000u - a)), a);
        even.expect(qx_cos_bam((uint16_t)(0u - a)) == c, a);
        range.expect(s >= -65536 && s <= 65536, a);
        if (a < 0x4000) rise.expect(s <= qx_sin_bam((uint16_t)(a + 1)), a);
    }
}

// Every angle: the tangent's sentinels only at the poles, finite results within the
// documented magnitude with the sign of the quadrant, odd symmetry, period of half a turn
// (poles excepted: their signs differ), and a strict rise between the poles.
void tangent_sweeps() {
    Sweep finite("qx_tan_bam finite, |t| <= 687194752, off the poles"),
        sign("qx_tan_bam sign of the quadrant"), odd("qx_tan_bam(-a) == -tan(a)"),
        period("qx_tan_bam(a + 0x8000) == tan(a)"), rise("qx_tan_bam rises from 0xC001 to 0x3FFF");
    for (uint32_t a = 0; a < 65536; ++a) {
        const int32_t t = qx_tan_bam((uint16_t)a);
        if ((a & 0x3FFFu) != 0) {
            finite.expect(t != QX_POS_INF && t != QX_NEG_INF && t <= 687194752 && t >= -687194752,
                          a);
            // Negative in the second and fourth quadrants, positive in the first and third.
            sign.expect((t < 0) == ((a & 0x4000u) != 0), a);
        }
        if ((a & 0x7FFFu) != 0x4000u) period.expect(qx_tan_bam((uint16_t)(a + 0x8000u)) == t, a);
        odd.expect(qx_tan_bam((uint16_t)(0u - a)) == -t, a);
    }
    for (uint32_t a = 0xC001; a != 0x3FFF; a = (a + 1) & 0xFFFFu)
        rise.expect(qx_tan_bam((uint16_t)a) < qx_tan_bam((uint16_t)(a + 1)), a);
}

// Every angle against the interpolation that defines the results, written out long-hand on
// the folded angle a = 0..0x4000 (the offset, or 0x4000 - offset in quadrants 1 and 3) in
// the upward form, i = a >> 7 and f = a & 127, which the library's forms (16-bit words on
// AVR, downward from the upper entry on small cores, branch-free on the others) must all
// reproduce to the bit. Exact in 32-bit words (every term below 2^31), so that AVR, whose
// 64-bit arithmetic is not trusted, checks its own results too.
//  - Sine: (a * 102944 + 8192) / 16384 for a < 128, else twice the Q15 interpolation
//    T[i] + round((T[i+1] - T[i]) f / 128), ties up, T[128] at a = 0x4000; negated in
//    quadrants 2 and 3.
//  - Tangent, off the axes: with x the folded angle below 45 degrees or its complement from
//    45 degrees up, t its Q15 interpolation and u the same at radix 19 (16 times finer):
//    2t, or (u + 4) / 8 when t <= 63, below 45 degrees; 2^31 / t, or (2^31 / u) * 16 when
//    t <= 63, from 45 degrees up; negated in quadrants 1 and 3.
uint32_t interp(const uint16_t* tab, uint32_t x, uint32_t scale) {
    const uint32_t i = x >> 7, f = x & 127u;
    const uint32_t lo = rom(&tab[i]);
    if (f == 0) return lo * scale;
    const uint32_t d = rom(&tab[i + 1]) - lo;
    return (lo * 128u * scale + d * f * scale + 64u) / 128u;
}

void reference_sweeps() {
    Sweep sine("qx_sin_bam == the table interpolation, every angle"),
        tangent("qx_tan_bam == the table interpolation, every angle off the axes");
    for (uint32_t angle = 0; angle < 65536; ++angle) {
        const uint32_t off = angle & 0x3FFFu;
        const uint32_t a = (angle & 0x4000u) ? 0x4000u - off : off;
        const uint32_t s =
            a < 128 ? (a * 102944u + 8192u) / 16384u : 2u * interp(gQX_SIN_TAB_Q, a, 1);
        sine.expect(qx_sin_bam((uint16_t)angle) == ((angle & 0x8000u) ? -(int32_t)s : (int32_t)s),
                    angle);
        if (off == 0) continue;
        const bool above = a > 0x2000u;
        const uint32_t x = above ? 0x4000u - a : a;
        const uint32_t t = interp(gQX_TAN_TAB_O, x, 1), u = interp(gQX_TAN_TAB_O, x, 16);
        uint32_t r;
        if (!above) {
            r = t <= 63 ? (u + 4u) / 8u : 2u * t;
        } else {
            r = t <= 63 ? (UINT32_C(0x80000000) / u) * 16u : UINT32_C(0x80000000) / t;
        }
        tangent.expect(
            qx_tan_bam((uint16_t)angle) == ((angle & 0x4000u) ? -(int32_t)r : (int32_t)r), angle);
    }
}

// The whole-degree sine and cosine as functions (QX_SinI and QX_CosI expand to them on
// 64-bit hosts, where they read gQX_SIN_DEG_TAB): every count within +-2^20 and a stride
// over all of int32_t with its ends, against the BAM functions at the exact nearest step.
// On 64-bit hosts each table entry is also recomputed from the quarter-wave interpolation.
void whole_degree_functions() {
#if QX_WHOLE_DEG_TABLE
    Sweep tab("gQX_SIN_DEG_TAB[d] == the sine table's interpolation at the nearest step of d");
    for (int32_t d = 0; d <= 90; ++d) {
        const uint32_t a = nearest_bam(d); // 0..16384, above 128 from d = 1 on
        tab.expect(gQX_SIN_DEG_TAB[d] == (d == 0 ? 0u : interp(gQX_SIN_TAB_Q, a, 1)), d);
    }
#endif
    Sweep sine("qx_sin_whole_deg == qx_sin_bam(nearest step)"),
        cosine("qx_cos_whole_deg == qx_cos_bam(nearest step)");
    const auto check = [&](int32_t d) {
        const uint16_t b = nearest_bam(d);
        const int32_t od = opaque(d);
        sine.expect(qx_sin_whole_deg(od) == qx_sin_bam(b), d);
        cosine.expect(qx_cos_whole_deg(od) == qx_cos_bam(b), d);
    };
    const int32_t span = (int32_t)qx_check::points(UINT32_C(1) << 20);
    for (int32_t d = -span; d <= span; ++d)
        check(d);
    for (int64_t d = INT32_MIN; d <= INT32_MAX; d += qx_check::stride(65521))
        check((int32_t)d);
    const int32_t ends[8] = {INT32_MIN,      INT32_MIN + 1,  INT32_MAX, INT32_MAX - 1,
                             INT32_MAX - 89, INT32_MAX - 90, -65536,    65536};
    for (const int32_t d : ends)
        check(d);
}

// Whole degrees across the folds of large magnitudes (from 65536 up the count is folded by
// 2^16 = 182 * 360 + 16, up to three times) and the in-range edge at 2^15: every multiple of
// 2^15 and its neighbours, both signs, against the exact nearest step.
void degree_fold_sweep() {
    Sweep fold("qx_deg_int_to_bam == nearest step at k * 2^15 - 1 .. + 1 (input: degrees)");
    for (int64_t k = -65536; k <= 65536; k += qx_check::stride(1)) {
        for (int64_t e = -1; e <= 1; ++e) {
            const int64_t d = k * 32768 + e;
            if (d < INT32_MIN || d > INT32_MAX) continue;
            const auto deg = opaque((int32_t)d);
            fold.expect(qx_deg_int_to_bam(deg) == nearest_bam(deg), d);
        }
    }
}

// Every in-range whole degree, and a stride over all of int32_t, against the exact nearest
// step: the division by 360 and its rounding run on the target (a library call on M0).
void degree_sweeps() {
    Sweep bam("qx_deg_int_to_bam == nearest step, -32767..32767"),
        sine("QX_SinI == qx_sin_bam(nearest step)"), cosine("QX_CosI == qx_cos_bam(nearest step)"),
        tangent("QX_TanI == qx_tan_bam(nearest step), signed poles");
    for (int32_t d = -32767; d <= 32767; ++d) {
        const uint16_t b = nearest_bam(d);
        const int32_t od = opaque(d);
        bam.expect(qx_deg_int_to_bam(od) == b, d);
        sine.expect(QX_SinI(od) == qx_sin_bam(b), d);
        cosine.expect(QX_CosI(od) == qx_cos_bam(b), d);
        const int32_t rem = d % 180;
        const int32_t want =
            (rem == 90 || rem == -90) ? (d > 0 ? QX_POS_INF : QX_NEG_INF) : qx_tan_bam(b);
        tangent.expect(QX_TanI(od) == want, d);
    }
    Sweep wide_bam("qx_deg_int_to_bam == nearest step, all of int32_t"),
        wide_sin("QX_SinI, all of int32_t"), wide_cos("QX_CosI, all of int32_t"),
        wide_tan("QX_TanI(d) == QX_TanI(d % 360)");
    for (int64_t d = INT32_MIN;; d += 65521) {
        if (d > INT32_MAX) d = INT32_MAX;
        const auto deg = opaque((int32_t)d);
        const uint16_t b = nearest_bam(deg);
        wide_bam.expect(qx_deg_int_to_bam(deg) == b, d);
        wide_sin.expect(QX_SinI(deg) == qx_sin_bam(b), d);
        wide_cos.expect(QX_CosI(deg) == qx_cos_bam(b), d);
        wide_tan.expect(QX_TanI(deg) == QX_TanI(deg % 360), d);
        if (d == INT32_MAX) break;
    }
}

// ---- Accuracy against double precision -------------------------------------------------

#if QX_CHECK_HAS_DOUBLE
void sine_cosine_accuracy() {
    double worst = 0.0;
    for (uint32_t a = 0; a < 65536; ++a) {
        const double x = bam_radians(a);
        const double es = fabs(qx_sin_bam((uint16_t)a) - 65536.0 * sin(x));
        const double ec = fabs(qx_cos_bam((uint16_t)a) - 65536.0 * cos(x));
        QX_ASSERT_LE(es, kBoundSinBam) << "sin " << a;
        QX_ASSERT_LE(ec, kBoundSinBam) << "cos " << a;
        worst = fmax(worst, fmax(es, ec));
    }
    // The analytic bound (chord 0.62 + two roundings, Q15) is 3.24 steps; keep the measured
    // figure honest so a regression that still fits 3 steps shows up here.
    QX_EXPECT_LT(worst, 2.9);
}

// Error bounds of qx_tan_bam, as documented in qx_math.h. Every Q15 tangent or cotangent
// that the function interpolates is off by at most chord (pi/256)^2/8 * max|tan''| = 2.47
// Q15 steps plus two roundings of 0.5: 3.47 Q15 steps, 6.9 s15.16 steps.
//  - Below 45 degrees that is an absolute error: bound 6 s15.16 steps (5.65 measured).
//  - Above 45 degrees the result is 1/cot with cot off by e: the relative error is about
//    e * |T|, bound 1e-4 * |T| (e = 3.28 Q15 steps; 3.11 measured, truncation included).
//  - In the last 20 steps before a pole cot is interpolated at radix 19 within 0.52 steps
//    of 2^-19: relative error bound 1e-6 * |T| (9.8e-7 measured).
void tangent_accuracy() {
    for (uint32_t a = 0; a < 65536; ++a) {
        const int32_t r = qx_tan_bam((uint16_t)a);
        if ((a & 0x3FFFu) == 0) continue; // axes and poles: listed values
        const double t = tan(bam_radians(a));
        const double v = r / 65536.0;
        const uint32_t f = folded(a);
        QX_ASSERT_NE(r, QX_POS_INF) << a;
        QX_ASSERT_NE(r, QX_NEG_INF) << a;
        QX_ASSERT_LE(r, 687194752) << a;
        QX_ASSERT_GE(r, -687194752) << a;
        QX_ASSERT_EQ(r < 0, t < 0) << a;
        if (f < 0x2000u) {
            QX_ASSERT_LE(fabs(v - t) * 65536.0, kBoundTanBamAbs) << a;
            if (f >= 182) {
                QX_ASSERT_LE(fabs(v / t - 1.0), kBoundTanBamRel1Deg) << a; // from 1 degree on
            }
        } else if (0x4000u - f > 20u) {
            QX_ASSERT_LE(fabs(v / t - 1.0), kBoundTanBamRelPerT * fabs(t)) << a;
            if (0x4000u - f >= 182) {
                QX_ASSERT_LE(fabs(v / t - 1.0), 0.0012) << a; // to 89 deg
            }
        } else {
            QX_ASSERT_LE(fabs(v / t - 1.0), 1e-6 * fabs(t)) << a;
        }
        if (fabs(t) >= 1.0) {
            QX_ASSERT_LE(fabs(v / t - 1.0), 0.006) << a;
        }
    }
}

// Whole degrees: half a BAM step of angle error (pi/65536 rad) on top of the 3-step sine
// bound.
void degree_accuracy() {
    for (int32_t d = -360; d <= 360; ++d) {
        const double x = d * kPi / 180.0;
        QX_ASSERT_LE(fabs(QX_SinI(d) - 65536.0 * sin(x)), kBoundSinI) << d;
        QX_ASSERT_LE(fabs(QX_CosI(d) - 65536.0 * cos(x)), kBoundSinI) << d;
    }
}
#endif

} // namespace

namespace {

// The power-of-two divisions of the tangents (the cotangent 2^31 / n of qx_tan_bam and the
// pole term 2^40 / D of qx_tan): every divisor of their ranges against the 64-bit quotient.
// On small cores they are reciprocal estimates corrected by remainders, whose worst cases
// sit where the table interpolation is least exact and where the quotient is largest.
void power_of_two_division() {
    QX_SWEEP(d31, "qx_internal::div_2p31 against 2^31 / n (input: n)");
    for (uint32_t n = 1; n < 0x10000u; n += qx_check::stride(1))
        d31.expect(qx_internal::div_2p31(n) == (uint32_t)(UINT64_C(0x80000000) / n), n);
    QX_SWEEP(d40, "qx_internal::div_2p40 against 2^40 / d (input: d)");
    for (uint32_t d = 513; d < (UINT32_C(1) << 25); d += qx_check::stride(1))
        d40.expect(qx_internal::div_2p40(d) == (uint32_t)((UINT64_C(1) << 40) / d), d);
#if QX_NO_MULTIPLY
    // The radian tangent's restoring form, from just above 2^8 (where the quotient first fits
    // 32 bits) to 2^25, densest at the small divisors (the largest quotients).
    QX_SWEEP(rd40, "qx_internal::div_2p40_restoring against 2^40 / d (input: d)");
    for (uint32_t d = 257; d < (UINT32_C(1) << 25); d += d < 65536u ? 1u : qx_check::stride(61))
        rd40.expect(qx_internal::div_2p40_restoring(d) == (uint32_t)((UINT64_C(1) << 40) / d), d);
#endif
}

} // namespace

QX_SUITE(trig_bam) {
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(table_formulas);
#endif
    QX_RUN(table_rows);
    QX_RUN(listed);
    QX_RUN(sine_sweeps);
    QX_RUN(tangent_sweeps);
    QX_RUN(degree_sweeps);
    QX_RUN(reference_sweeps);
    QX_RUN(degree_fold_sweep);
    QX_RUN(whole_degree_functions);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(sine_cosine_accuracy);
    QX_RUN(tangent_accuracy);
    QX_RUN(degree_accuracy);
#endif
    QX_RUN(power_of_two_division);
}
