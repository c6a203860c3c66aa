// BAM sine, cosine and tangent, their tables, and the whole-degree forms.
#include "qx_math.h"
#include "qx_internal.h"
#include "cases/trig_bam_cases.h"
#include "support/trig_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.141592653589793;

double bam_radians(uint32_t angle) {
    return angle * (2.0 * kPi / 65536.0);
}

// The folded first-quadrant angle (0..0x3FFF) of a BAM angle.
uint32_t folded(uint32_t angle) {
    const uint32_t off = angle & 0x3FFFu;
    return (angle & 0x4000u) ? (0x4000u - off) & 0x3FFFu : off;
}

using qx_ref::nearest_bam;

// ---- Tables ------------------------------------------------------------------------------

TEST(TrigTables, EveryEntryEqualsItsFormula) {
    for (int i = 0; i <= 128; ++i) {
        const double exact = 32768.0 * std::sin(kPi / 2.0 * i / 128.0);
        ASSERT_EQ(gQX_SIN_TAB_Q[i], (uint16_t)std::floor(exact + 0.5)) << "sine entry " << i;
    }
    for (int i = 0; i <= 64; ++i) {
        const double exact = 32768.0 * std::tan(kPi / 4.0 * i / 64.0);
        ASSERT_EQ(gQX_TAN_TAB_O[i], (uint16_t)std::floor(exact + 0.5)) << "tangent entry " << i;
    }
    EXPECT_EQ(sizeof gQX_SIN_TAB_Q, 258u);
    EXPECT_EQ(sizeof gQX_TAN_TAB_O, 130u);
}

TEST(TrigTables, TellingRowsAndStrictRise) {
    for (const auto& c : kSinTabRows)
        EXPECT_EQ(gQX_SIN_TAB_Q[c.index], c.entry) << c.index;
    for (const auto& c : kTanTabRows)
        EXPECT_EQ(gQX_TAN_TAB_O[c.index], c.entry) << c.index;
    int max_sin_step = 0, max_tan_step = 0;
    for (int i = 0; i < 128; ++i) {
        const int d = gQX_SIN_TAB_Q[i + 1] - gQX_SIN_TAB_Q[i];
        ASSERT_GT(d, 0) << i;
        if (d > max_sin_step) max_sin_step = d;
    }
    for (int i = 0; i < 64; ++i) {
        const int d = gQX_TAN_TAB_O[i + 1] - gQX_TAN_TAB_O[i];
        ASSERT_GT(d, 0) << i;
        if (d > max_tan_step) max_tan_step = d;
    }
    EXPECT_EQ(max_sin_step, 402);
    EXPECT_EQ(max_tan_step, 795);
}

// ---- Listed values -----------------------------------------------------------------------

TEST(TrigBam, ListedValues) {
    for (const auto& c : kSinBamCases)
        EXPECT_EQ(qx_sin_bam(c.angle), c.expected) << c.angle;
    for (const auto& c : kCosBamCases)
        EXPECT_EQ(qx_cos_bam(c.angle), c.expected) << c.angle;
    for (const auto& c : kTanBamCases)
        EXPECT_EQ(qx_tan_bam(c.angle), c.expected) << c.angle;
}

// ---- Sine and cosine over every angle ----------------------------------------------------

TEST(TrigBam, SineAndCosineWithinThreeStepsEverywhere) {
    double worst = 0.0;
    for (uint32_t a = 0; a < 65536; ++a) {
        const double x = bam_radians(a);
        const double es = std::fabs(qx_sin_bam((uint16_t)a) - 65536.0 * std::sin(x));
        const double ec = std::fabs(qx_cos_bam((uint16_t)a) - 65536.0 * std::cos(x));
        ASSERT_LE(es, 3.0) << "sin " << a;
        ASSERT_LE(ec, 3.0) << "cos " << a;
        worst = std::fmax(worst, std::fmax(es, ec));
    }
    // The analytic bound (chord 0.62 + two roundings, Q15) is 3.24 steps; keep the measured
    // figure honest so a regression that still fits 3 steps shows up here.
    EXPECT_LT(worst, 2.9);
}

TEST(TrigBam, SineAndCosineSymmetriesAreExact) {
    for (uint32_t a = 0; a < 65536; ++a) {
        const auto u = (uint16_t)a;
        const int32_t s = qx_sin_bam(u);
        ASSERT_EQ(qx_sin_bam((uint16_t)(0u - a)), -s) << a;      // odd
        ASSERT_EQ(qx_sin_bam((uint16_t)(0x8000u - a)), s) << a;  // sin(pi - x)
        ASSERT_EQ(qx_sin_bam((uint16_t)(a + 0x8000u)), -s) << a; // half-turn shift
        ASSERT_EQ(qx_cos_bam(u), qx_sin_bam((uint16_t)(a + 0x4000u))) << a;
        ASSERT_EQ(qx_cos_bam(u), qx_sin_bam((uint16_t)(0x4000u - a))) << a;
        ASSERT_EQ(qx_cos_bam((uint16_t)(0u - a)), qx_cos_bam(u)) << a; // even
        ASSERT_LE(s, 65536);
        ASSERT_GE(s, -65536);
    }
    for (uint32_t a = 0; a < 0x4000; ++a) // non-decreasing over the first quadrant
        ASSERT_LE(qx_sin_bam((uint16_t)a), qx_sin_bam((uint16_t)(a + 1))) << a;
}

// ---- Tangent over every angle ------------------------------------------------------------

// Error bounds of qx_tan_bam, as documented in qx_math.h. Every Q15 tangent or cotangent
// that the function interpolates is off by at most chord (pi/256)^2/8 * max|tan''| = 2.47
// Q15 steps plus two roundings of 0.5: 3.47 Q15 steps, 6.9 s15.16 steps.
//  - Below 45 degrees that is an absolute error: bound 6 s15.16 steps (5.65 measured).
//  - Above 45 degrees the result is 1/cot with cot off by e: the relative error is about
//    e * |T|, bound 1e-4 * |T| (e = 3.28 Q15 steps; 3.11 measured, truncation included).
//  - In the last 20 steps before a pole cot is interpolated at radix 19 within 0.52 steps
//    of 2^-19: relative error bound 1e-6 * |T| (9.8e-7 measured).
TEST(TrigBam, TangentWithinItsMeasuredBound) {
    for (uint32_t a = 0; a < 65536; ++a) {
        const int32_t r = qx_tan_bam((uint16_t)a);
        if ((a & 0x3FFFu) == 0) continue; // axes and poles: listed values
        const double t = std::tan(bam_radians(a));
        const double v = r / 65536.0;
        const uint32_t f = folded(a);
        ASSERT_NE(r, QX_POS_INF) << a;
        ASSERT_NE(r, QX_NEG_INF) << a;
        ASSERT_LE(r, 687194752) << a;
        ASSERT_GE(r, -687194752) << a;
        ASSERT_EQ(r < 0, t < 0) << a;
        if (f < 0x2000u) {
            ASSERT_LE(std::fabs(v - t) * 65536.0, 6.0) << a;
            if (f >= 182) {
                ASSERT_LE(std::fabs(v / t - 1.0), 0.0012) << a; // from 1 degree on
            }
        } else if (0x4000u - f > 20u) {
            ASSERT_LE(std::fabs(v / t - 1.0), 1e-4 * std::fabs(t)) << a;
            if (0x4000u - f >= 182) {
                ASSERT_LE(std::fabs(v / t - 1.0), 0.0012) << a; // to 89 deg
            }
        } else {
            ASSERT_LE(std::fabs(v / t - 1.0), 1e-6 * std::fabs(t)) << a;
        }
        if (std::fabs(t) >= 1.0) {
            ASSERT_LE(std::fabs(v / t - 1.0), 0.006) << a;
        }
    }
}

TEST(TrigBam, TangentSymmetriesAndMonotonicity) {
    for (uint32_t a = 0; a < 65536; ++a) {
        const int32_t t = qx_tan_bam((uint16_t)a);
        if ((a & 0x7FFFu) != 0x4000u) { // period of half a turn, except the signed poles
            ASSERT_EQ(qx_tan_bam((uint16_t)(a + 0x8000u)), t) << a;
        }
        ASSERT_EQ(qx_tan_bam((uint16_t)(0u - a)), -t) << a; // odd, poles included
    }
    // Strictly rising from one step after -90 degrees to one step before +90 degrees.
    for (uint32_t a = 0xC001; a != 0x3FFF; a = (a + 1) & 0xFFFFu)
        ASSERT_LT(qx_tan_bam((uint16_t)a), qx_tan_bam((uint16_t)(a + 1))) << a;
}

// ---- Whole degrees -----------------------------------------------------------------------

TEST(TrigDegrees, ListedValues) {
    for (const auto& c : kDegToBamCases)
        EXPECT_EQ(qx_deg_int_to_bam(c.deg), c.bam) << c.deg;
    for (const auto& c : kDegRows) {
        EXPECT_EQ(QX_SinI(c.deg), c.sin) << c.deg;
        EXPECT_EQ(QX_CosI(c.deg), c.cos) << c.deg;
        EXPECT_EQ(QX_TanI(c.deg), c.tan) << c.deg;
    }
    for (const auto& c : kTanIEnds)
        EXPECT_EQ(QX_TanI(c.deg), c.tan) << c.deg;
    // The whole-degree pole takes its sign from the argument, unlike the BAM quadrant.
    EXPECT_EQ(qx_tan_bam(0xC000), QX_NEG_INF);
    EXPECT_EQ(QX_TanI(270), QX_POS_INF);
    EXPECT_EQ(QX_TanI(450), QX_POS_INF);
}

TEST(TrigDegrees, EveryInRangeDegreeMatchesTheNearestAngle) {
    for (int32_t d = -32767; d <= 32767; ++d) {
        const uint16_t b = nearest_bam(d);
        ASSERT_EQ(qx_deg_int_to_bam(d), b) << d;
        ASSERT_EQ(QX_SinI(d), qx_sin_bam(b)) << d;
        ASSERT_EQ(QX_CosI(d), qx_cos_bam(b)) << d;
        const int32_t rem = d % 180;
        const int32_t tan_expect =
            (rem == 90 || rem == -90) ? (d > 0 ? QX_POS_INF : QX_NEG_INF) : qx_tan_bam(b);
        ASSERT_EQ(QX_TanI(d), tan_expect) << d;
    }
    // Half a BAM step of angle error (pi/65536 rad) on top of the 3-step sine bound.
    for (int32_t d = -360; d <= 360; ++d) {
        const double x = d * kPi / 180.0;
        ASSERT_LE(std::fabs(QX_SinI(d) - 65536.0 * std::sin(x)), 6.2) << d;
        ASSERT_LE(std::fabs(QX_CosI(d) - 65536.0 * std::cos(x)), 6.2) << d;
    }
}

TEST(TrigDegrees, OutOfRangeCountsEqualTheirInRangeAngle) {
    for (const auto& c : kDegOutOfRange) {
        EXPECT_EQ(qx_deg_int_to_bam(c.deg), qx_deg_int_to_bam(c.equiv)) << c.deg;
        EXPECT_EQ(QX_SinI(c.deg), QX_SinI(c.equiv)) << c.deg;
        EXPECT_EQ(QX_CosI(c.deg), QX_CosI(c.equiv)) << c.deg;
        EXPECT_EQ(QX_TanI(c.deg), QX_TanI(c.equiv)) << c.deg;
    }
    EXPECT_EQ(QX_TanI(32850), QX_POS_INF);
    EXPECT_EQ(QX_TanI(-32850), QX_NEG_INF);
    // A sweep across the whole int32_t range (stride 65521, both ends included) against the
    // exact 64-bit nearest step.
    for (int64_t d = INT32_MIN;; d += 65521) {
        if (d > INT32_MAX) d = INT32_MAX;
        const auto deg = (int32_t)d;
        const uint16_t b = nearest_bam(deg);
        ASSERT_EQ(qx_deg_int_to_bam(deg), b) << deg;
        ASSERT_EQ(QX_SinI(deg), qx_sin_bam(b)) << deg;
        ASSERT_EQ(QX_TanI(deg), QX_TanI(deg % 360)) << deg;
        if (d == INT32_MAX) break;
    }
}

} // namespace

namespace {

// The power-of-two divisions of the tangents (the cotangent 2^31 / n of qx_tan_bam and the
// pole term 2^40 / D of qx_tan): every divisor of their ranges against the 64-bit quotient.
// On small cores they are reciprocal estimates corrected by remainders, whose worst cases
// sit where the table interpolation is least exact and where the quotient is largest.
TEST(PowerOfTwoDivision, EveryDivisorGivesTheFloor) {
    for (uint32_t n = 1; n < 0x10000u; ++n)
        ASSERT_EQ(qx_internal::div_2p31(n), (uint32_t)(UINT64_C(0x80000000) / n)) << n;
    for (uint32_t d = 513; d < (UINT32_C(1) << 25); ++d)
        ASSERT_EQ(qx_internal::div_2p40(d), (uint32_t)((UINT64_C(1) << 40) / d)) << d;
}

} // namespace
