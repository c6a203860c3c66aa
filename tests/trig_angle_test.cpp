// Radian and degree angles at any radix: conversion to BAM, sine, cosine and tangent.
#include "qx_math.h"
#include "qx_internal.h"
#include "cases/trig_angle_cases.h"
#include "support/trig_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.141592653589793;

using qx_ref::AngleFn;
using qx_ref::deg_to_bam_fn;
using qx_ref::is_pole;
using qx_ref::kDegTurn16;
using qx_ref::kRadTurn16;
using qx_ref::rad_to_bam_fn;

// Every function of the section that takes an angle and its radix.
constexpr const auto& kAllFns = qx_ref::kAllAngleFns;

// Distance of a BAM angle from an exact (real) step count, on the circle of 65536 steps.
double bam_deviation(uint16_t bam, double exact) {
    double d = std::fmod(bam - exact, 65536.0);
    if (d > 32768.0) d -= 65536.0;
    if (d < -32768.0) d += 65536.0;
    return std::fabs(d);
}

void check_table(const char* name, AngleFn fn, const QxAngleCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(fn(cases[i].angle, cases[i].radix), cases[i].expected)
            << name << "(" << cases[i].angle << ", " << cases[i].radix << ")";
}

template <size_t N> void check_table(const char* name, AngleFn fn, const QxAngleCase (&cases)[N]) {
    check_table(name, fn, cases, N);
}

template <size_t N> void check_rows(const QxAngleRow (&rows)[N], AngleFn s, AngleFn c, AngleFn t) {
    for (const auto& row : rows) {
        EXPECT_EQ(s(row.angle, row.radix), row.sin) << "sin " << row.angle << " r" << row.radix;
        EXPECT_EQ(c(row.angle, row.radix), row.cos) << "cos " << row.angle << " r" << row.radix;
        EXPECT_EQ(t(row.angle, row.radix), row.tan) << "tan " << row.angle << " r" << row.radix;
    }
}

// ---- Error bounds at radix 16 ------------------------------------------------------------
//
// Angle error: the conversion to BAM lands within 0.57 of a step of the exactly scaled
// angle, 0.57 * 2pi/65536 rad = 3.58 s15.16 steps of angle. The radian reduction subtracts
// 411775 per turn, 0.17 steps more than 2pi, so each turn removed adds 0.17 steps.
// Evaluation: qx_sin_bam is within 3.24 steps (analytic; 2.88 measured); qx_tan_bam within
// 6 steps below 45 degrees and 1e-4 * |T| relative above (its own header figures).
//  - sine, cosine: |error| <= 3.58 + 3.24 + 0.17 * turns.
//  - tangent: an angle error e moves the tangent by (1 + T^2) e, so
//      |T| <= 1: |error| <= 2 * (3.58 + 0.17 * turns) + 6 steps;
//      |T| >= 1: relative error <= (1 + T^2)/|T| * e + 1e-4 |T| <= |T| * (2e + 1e-4), with e
//                in radians: 2 * 5.46e-5 + 1e-4 = 2.1e-4, plus 2 * 2.6e-6 per turn.
//    The pole windows (1/d from a radix-24 distance) fall well inside the same bound: the
//    neglected d/3 of cot d is a relative 3.3e-4 at the window edge where |T| = 32.
//  - Away from zeros and poles (0.1 <= |T| <= 10) both give a relative error below 0.1%.
constexpr int kSweepTurns = 4;
constexpr double kSinBound = 3.58 + 3.24;
constexpr double kTanAbsBound = 2 * 3.58 + 6.0;
constexpr double kTanRelPerT = 2.1e-4;
constexpr double kTurnAngleSteps = 0.17;
constexpr double kTurnAngleRad = 2.6e-6;
constexpr double kTanMidRelBound = 1e-3; // 0.1 <= |T| <= 10

struct ErrorStats {
    double sin = 0, cos = 0, tan_abs = 0, tan_rel_per_t = 0, tan_mid_rel = 0;
};

// Checks one angle (x radians, the real argument) of a radix-16 sweep against double
// precision, `turns` the number of whole turns the library may have removed.
void check_against_double(double x, int32_t s, int32_t c, int32_t t, double turns, ErrorStats& st,
                          const char* what, int32_t v) {
    const double es = std::fabs(s - 65536.0 * std::sin(x));
    const double ec = std::fabs(c - 65536.0 * std::cos(x));
    ASSERT_LE(es, kSinBound + kTurnAngleSteps * turns) << what << " sin " << v;
    ASSERT_LE(ec, kSinBound + kTurnAngleSteps * turns) << what << " cos " << v;
    ASSERT_LE(std::abs(s), 65536) << what << " " << v;
    ASSERT_LE(std::abs(c), 65536) << what << " " << v;
    st.sin = std::fmax(st.sin, es);
    st.cos = std::fmax(st.cos, ec);
    const double T = std::tan(x);
    if (is_pole(t)) { // saturation only within about 2^-15 rad of a pole
        ASSERT_GT(std::fabs(T), 16000.0) << what << " tan " << v;
        return;
    }
    const double r = t / 65536.0;
    if (std::fabs(T) <= 1.0) {
        const double e = std::fabs(r - T) * 65536.0;
        ASSERT_LE(e, kTanAbsBound + 2 * kTurnAngleSteps * turns) << what << " tan " << v;
        st.tan_abs = std::fmax(st.tan_abs, e);
    } else {
        const double rel = std::fabs(r / T - 1.0);
        ASSERT_LE(rel, (kTanRelPerT + 2 * kTurnAngleRad * turns) * std::fabs(T))
            << what << " tan " << v;
        st.tan_rel_per_t = std::fmax(st.tan_rel_per_t, rel / std::fabs(T));
    }
    if (std::fabs(T) >= 0.1 && std::fabs(T) <= 10.0) {
        const double rel = std::fabs(r / T - 1.0);
        ASSERT_LE(rel, kTanMidRelBound) << what << " tan " << v;
        st.tan_mid_rel = std::fmax(st.tan_mid_rel, rel);
    }
}

// ---- Conversion to BAM -------------------------------------------------------------------

TEST(AngleToBam, ListedValues) {
    check_table("qx_rad_to_bam", rad_to_bam_fn, kRadToBamCases);
    check_table("qx_deg_to_bam", deg_to_bam_fn, kDegRadixToBamCases);
    for (const auto& c : kRadR16ToBamCases)
        EXPECT_EQ(qx_internal::rad_r16_to_bam(c.angle), c.expected) << c.angle;
}

TEST(AngleToBam, DegreeConversionsDifferExactlyAtTheListedCounts) {
    size_t next = 0;
    for (int32_t d = -360; d <= 360; ++d) {
        const int mult = qx_deg_to_bam(d, 0);
        const int exact = qx_deg_int_to_bam(d);
        const bool listed =
            next < std::size(kDegConversionsDiffer) && kDegConversionsDiffer[next] == d;
        if (listed) {
            ++next;
            const int diff = (mult - exact + 65536) % 65536;
            EXPECT_TRUE(diff == 1 || diff == 65535) << d << ": " << mult << " vs " << exact;
        } else {
            EXPECT_EQ(mult, exact) << d;
        }
    }
    EXPECT_EQ(next, std::size(kDegConversionsDiffer));
}

// Within one turn either way both conversions land within 0.57 of a step of the exactly
// scaled angle that they convert (the nearest step, or its neighbour when the exact value is
// close to a half). For radians that angle is reduced by whole turns of 411775, 0.17 radix-16
// steps (0.027 BAM steps) longer than 2pi, so a negative angle is off the true angle by up to
// 0.57 + 0.027 steps.
TEST(AngleToBam, WithinOneTurnLandsNextToTheExactStep) {
    double worst_rad = 0.0, worst_true = 0.0, worst_deg = 0.0;
    for (int32_t v = -kRadTurn16; v <= kRadTurn16; ++v) {
        const uint16_t b = qx_rad_to_bam(v, 16);
        const int32_t reduced = v < 0 ? v + kRadTurn16 : v;
        const double dev = bam_deviation(b, reduced / (2.0 * kPi));
        const double dev_true = bam_deviation(b, v / (2.0 * kPi));
        ASSERT_LT(dev, 0.57) << v;
        ASSERT_LT(dev_true, 0.57 + 0.17 * 65536.0 / 411775.0) << v;
        worst_rad = std::fmax(worst_rad, dev);
        worst_true = std::fmax(worst_true, dev_true);
        if (v >= 0) {
            ASSERT_EQ(qx_internal::rad_r16_to_bam(v), b) << v;
        }
    }
    for (int32_t v = -kDegTurn16; v < kDegTurn16; v += 61) {
        const double dev = bam_deviation(qx_deg_to_bam(v, 16), v / 360.0);
        ASSERT_LT(dev, 0.57) << v;
        worst_deg = std::fmax(worst_deg, dev);
    }
    // The bounds are not loose: some angles do reach the neighbour of the nearest step.
    EXPECT_GT(worst_rad, 0.5);
    EXPECT_GT(worst_true, 0.57);
    EXPECT_GT(worst_deg, 0.5);
}

// ---- Radians -----------------------------------------------------------------------------

TEST(RadianTrig, ListedValues) {
    check_table("qx_sin", qx_sin, kSinRadCases);
    check_table("qx_cos", qx_cos, kCosRadCases);
    check_table("qx_tan", qx_tan, kTanRadCases);
    check_rows(kRadRows, qx_sin, qx_cos, qx_tan);
}

// Every third radix-16 angle across four turns each way, against double precision; sine
// and tangent are exactly odd.
TEST(RadianTrig, DenseSweepStaysWithinTheBound) {
    ErrorStats st;
    const int32_t lim = kSweepTurns * kRadTurn16;
    for (int32_t v = -lim; v <= lim; v += 3) {
        const double x = v / 65536.0;
        // Turns of 411775 removed: up to one more than whole turns for a negative angle.
        const double turns = std::floor(std::fabs(x) / (2.0 * kPi)) + 1.0;
        const int32_t s = qx_sin(v, 16), t = qx_tan(v, 16);
        check_against_double(x, s, qx_cos(v, 16), t, turns, st, "rad", v);
        if (HasFatalFailure()) return;
        ASSERT_EQ(qx_sin(-v, 16), -s) << v; // odd: the sign is applied after the reduction
        ASSERT_EQ(qx_tan(-v, 16), -t) << v;
    }
    // Measured: sin 5.5, cos 5.9, tan 12.6 steps, 2.0e-4 * |T|, 0.074% in the middle band.
    EXPECT_LT(st.sin, 6.0);
    EXPECT_LT(st.cos, 6.2);
    EXPECT_LT(st.tan_abs, 13.0);
    EXPECT_LT(st.tan_mid_rel, 8e-4);
}

// Across both pole windows the radian tangent saturates at exactly the four angles whose
// radix-24 distance to the pole is below 512 (2^-15 rad), and stays odd throughout.
TEST(RadianTrig, SaturationOnlyNextToThePoles) {
    for (int32_t g = 100896; g <= 104992; ++g) {
        const int32_t t = qx_tan(g, 16);
        const bool sat = g == 102942 || g == 102943 || g == 102944 || g == 102945;
        ASSERT_EQ(is_pole(t), sat) << g;
        ASSERT_EQ(qx_tan(-g, 16), -t) << g; // odd, saturation included
    }
    for (int32_t g = 306783; g <= 310879; ++g) {
        const int32_t t = qx_tan(g, 16);
        const bool sat = g >= 308830 && g <= 308833;
        ASSERT_EQ(is_pole(t), sat) << g;
        ASSERT_EQ(qx_tan(-g, 16), -t) << g;
    }
}

// ---- Degrees -----------------------------------------------------------------------------

TEST(DegreeTrig, ListedValues) {
    for (const uint32_t r : kWholeDegRadixes) {
        for (const auto& row : kWholeDegRows) {
            const auto a = (int32_t)((uint32_t)row.deg << r);
            EXPECT_EQ(qx_sin_deg(a, r), row.sin) << row.deg << " r" << r;
            EXPECT_EQ(qx_cos_deg(a, r), row.cos) << row.deg << " r" << r;
            EXPECT_EQ(qx_tan_deg(a, r), row.tan) << row.deg << " r" << r;
        }
    }
    check_table("qx_cos_deg", qx_cos_deg, kCosDegCases);
    check_table("qx_tan_deg", qx_tan_deg, kTanDegCases);
    check_table("qx_tan_deg", qx_tan_deg, kTanDegHighRadixCases);
    check_rows(kDegRadixRows, qx_sin_deg, qx_cos_deg, qx_tan_deg);
}

// Radix-16 angles across four turns each way, against double precision. The reduction by
// 360 degrees is exact, so no per-turn term applies.
TEST(DegreeTrig, DenseSweepStaysWithinTheBound) {
    ErrorStats st;
    const int32_t lim = kSweepTurns * kDegTurn16;
    for (int32_t v = -lim; v <= lim; v += 89) {
        const double x = v / 65536.0 * kPi / 180.0;
        check_against_double(x, qx_sin_deg(v, 16), qx_cos_deg(v, 16), qx_tan_deg(v, 16), 0.0, st,
                             "deg", v);
        if (HasFatalFailure()) return;
    }
    // Measured: sin 5.0, cos 5.3, tan 11.8 steps, 1.8e-4 * |T|, 0.072% in the middle band.
    EXPECT_LT(st.sin, 5.5);
    EXPECT_LT(st.cos, 5.8);
    EXPECT_LT(st.tan_abs, 12.5);
    EXPECT_LT(st.tan_mid_rel, 8e-4);
}

TEST(DegreeTrig, RadixZeroEqualsTheWholeDegreeForms) {
    for (int32_t d = -32767; d <= 32767; ++d) {
        ASSERT_EQ(qx_sin_deg(d, 0), QX_SinI(d)) << d;
        ASSERT_EQ(qx_cos_deg(d, 0), QX_CosI(d)) << d;
        ASSERT_EQ(qx_tan_deg(d, 0), QX_TanI(d)) << d;
    }
}

// A whole degree count d at radix r is d << r. From radix 1 up to the largest radix at which
// d is representable (in the s15.16 range too below radix 16, and in 32 bits above it) all
// three functions give the radix-1 result. This covers -32768.0 degrees at every radix
// (INT32_MIN from radix 16 up) and qx_tan_deg above radix 22.
TEST(DegreeTrig, WholeDegreesGiveTheSameResultAtEveryRadix) {
    for (int32_t d = -32768; d <= 32767; ++d) {
        if (d < -1440 || d > 1440) {
            if (d % 7 != 0 && d != -32768 && d != 32767) continue;
        }
        const int32_t s1 = qx_sin_deg(d * 2, 1);
        const int32_t c1 = qx_cos_deg(d * 2, 1);
        const int32_t t1 = qx_tan_deg(d * 2, 1);
        for (uint32_t r = 2; r <= 31; ++r) {
            const int64_t a = (int64_t)d * ((int64_t)1 << r);
            if (a < INT32_MIN || a > INT32_MAX) break;
            ASSERT_EQ(qx_sin_deg((int32_t)a, r), s1) << d << " r" << r;
            ASSERT_EQ(qx_cos_deg((int32_t)a, r), c1) << d << " r" << r;
            ASSERT_EQ(qx_tan_deg((int32_t)a, r), t1) << d << " r" << r;
        }
    }
}

// -32768.0 degrees has a radix-16 magnitude of 2^31, which no positive int32_t holds. Its
// sine is that of the negative angle: -sin(32768 mod 360 = 8 degrees), as for -8 degrees;
// from radix 17 up INT32_MIN is -2^(47 - r) degrees at radix 16. Cosine and tangent agree
// with the same angles.
TEST(DegreeTrig, MostNegativeAngleKeepsItsSign) {
    const int32_t minus8 = -8 * 65536;
    for (uint32_t r = 1; r <= 16; ++r) {
        const auto a = (int32_t)((uint32_t)-32768 << r); // -32768.0 degrees at radix r
        EXPECT_EQ(qx_sin_deg(a, r), qx_sin_deg(minus8, 16)) << r;
        EXPECT_EQ(qx_cos_deg(a, r), qx_cos_deg(minus8, 16)) << r;
        EXPECT_EQ(qx_tan_deg(a, r), qx_tan_deg(minus8, 16)) << r;
    }
    EXPECT_LT(qx_sin_deg(INT32_MIN, 16), -9000); // -sin 8 degrees = -0.1392 = -9121
    EXPECT_NEAR(qx_sin_deg(INT32_MIN, 16), -65536.0 * std::sin(8.0 * kPi / 180.0), kSinBound);
    for (uint32_t r = 17; r <= 31; ++r) {
        const int32_t v = -(int32_t)(1u << (47u - r)); // the same angle at radix 16
        EXPECT_EQ(qx_sin_deg(INT32_MIN, r), qx_sin_deg(v, 16)) << r;
        EXPECT_EQ(qx_cos_deg(INT32_MIN, r), qx_cos_deg(v, 16)) << r;
        EXPECT_EQ(qx_tan_deg(INT32_MIN, r), qx_tan_deg(v, 16)) << r;
        const double x = std::ldexp(-1.0, 31 - (int)r) * kPi / 180.0;
        EXPECT_NEAR(qx_sin_deg(INT32_MIN, r), 65536.0 * std::sin(x), kSinBound) << r;
    }
}

// ---- Any radix ---------------------------------------------------------------------------

// Moving the binary point leaves the angle, and so every result, unchanged: f(x << k, 16 + k)
// equals f(x, 16), and f(y, 16 - k) equals f(y << k, 16), wherever the shifted value fits.
// Above radix 22 this exercises the 64-bit turn of qx_tan_deg on fractional angles.
TEST(AnyRadix, MovingTheBinaryPointChangesNothing) {
    for (const auto& f : kAllFns) {
        for (int64_t x = -3 * (int64_t)kDegTurn16; x <= 3 * (int64_t)kDegTurn16; x += 4999) {
            const auto x16 = (int32_t)x;
            const int32_t ref = f.fn(x16, 16);
            for (uint32_t k = 1; k <= 15; ++k) {
                const int64_t hi = x * ((int64_t)1 << k);
                if (hi < INT32_MIN || hi > INT32_MAX) break;
                ASSERT_EQ(f.fn((int32_t)hi, 16 + k), ref) << f.name << " " << x << " r" << 16 + k;
            }
        }
        for (int32_t y = -32768; y <= 32767; y += 13) {
            // Radix 0 of the degree functions is the exact whole-degree conversion instead.
            const uint32_t kmax =
                f.fn == qx_sin_deg || f.fn == qx_cos_deg || f.fn == qx_tan_deg ? 15u : 16u;
            for (uint32_t k = 1; k <= kmax; ++k) {
                const int64_t y16 = (int64_t)y * ((int64_t)1 << k);
                if (y16 < INT32_MIN || y16 > INT32_MAX) break;
                ASSERT_EQ(f.fn(y, 16 - k), f.fn((int32_t)y16, 16))
                    << f.name << " " << y << " r" << 16 - k;
            }
        }
    }
}

// Extreme raw values at every radix, and radixes above 31 (taken modulo 32). Run under the
// sanitizers this shows that no argument triggers undefined behaviour.
TEST(AnyRadix, EveryArgumentIsDefined) {
    const int32_t edges[] = {INT32_MIN, INT32_MIN + 1, -65536,        -1,
                             1,         65536,         INT32_MAX - 1, INT32_MAX};
    for (const auto& f : kAllFns) {
        for (uint32_t r = 0; r < 32; ++r) {
            for (int64_t x = INT32_MIN; x <= INT32_MAX; x += 1048573) {
                const auto a = (int32_t)x;
                const int32_t v = f.fn(a, r);
                ASSERT_EQ(f.fn(a, r + 32), v) << f.name << " " << a << " r" << r;
            }
            for (const int32_t a : edges) {
                const int32_t v = f.fn(a, r);
                ASSERT_EQ(f.fn(a, r | 0xFFFFFFE0u), v) << f.name << " " << a << " r" << r;
            }
        }
    }
    for (uint32_t r = 0; r < 32; ++r) {
        for (const int32_t a : edges) {
            for (const AngleFn fn : {qx_sin, qx_cos, qx_sin_deg, qx_cos_deg}) {
                const int32_t v = fn(a, r);
                ASSERT_TRUE(v >= -65536 && v <= 65536) << a << " r" << r;
            }
        }
    }
}

} // namespace

namespace {

// Whole degrees without a division: the residue modulo 360 of every word below 2^22 and of a
// stride through the rest (each fold step and the reciprocal quotient are exercised at their
// edges: multiples of 2^15, 360 k - 1, 360 k), and the nearest BAM step of every whole degree
// count against the header's division form.
TEST(WholeDegrees, ResidueAndNearestStepWithoutDivision) {
    for (uint32_t w = 0; w < (UINT32_C(1) << 22); ++w)
        ASSERT_EQ(qx_internal::mod360(w), w % 360u) << w;
    for (uint64_t w = UINT64_C(1) << 22; w <= UINT32_MAX; w += 4093)
        ASSERT_EQ(qx_internal::mod360((uint32_t)w), (uint32_t)w % 360u) << w;
    for (uint32_t k = 0; k < 32; ++k) {
        for (const uint32_t w :
             {(UINT32_C(1) << 15) * ((UINT32_C(1) << 17) - 1 - k), UINT32_MAX - k,
              360u * (11930464u - k), 360u * (11930464u - k) - 1})
            ASSERT_EQ(qx_internal::mod360(w), w % 360u) << w;
    }
    for (int32_t d = -800000; d <= 800000; ++d)
        ASSERT_EQ(qx_internal::deg_int_to_bam(d), qx_deg_int_to_bam(d)) << d;
    for (int64_t d = INT32_MIN; d <= INT32_MAX; d += 65521)
        ASSERT_EQ(qx_internal::deg_int_to_bam((int32_t)d), qx_deg_int_to_bam((int32_t)d)) << d;
    for (const int32_t d : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, -32768, 32768})
        ASSERT_EQ(qx_internal::deg_int_to_bam(d), qx_deg_int_to_bam(d)) << d;
}

} // namespace

namespace {

// Whole turns come off large radian angles without a division: every radix-16 angle must
// give what its exact remainder modulo 411775 gives (the functions depend only on that
// remainder and the sign). Checked at both ends of every turn up to 32768 rad, where an
// estimate of the turn count one too large or too small shows, and on a stride through the
// whole range.
TEST(RadianReduction, LargeAnglesActLikeTheirExactRemainder) {
    const auto check = [](int64_t m) {
        if (m > INT32_MAX) return;
        const int32_t v = (int32_t)m;
        const int32_t g = (int32_t)(m % 411775); // exact, 0..411774
        ASSERT_EQ(qx_rad_to_bam(v, 16), qx_rad_to_bam(g, 16)) << v;
        ASSERT_EQ(qx_rad_to_bam(-v, 16), qx_rad_to_bam(-g, 16)) << v;
        ASSERT_EQ(qx_sin(v, 16), qx_sin(g, 16)) << v;
        ASSERT_EQ(qx_sin(-v, 16), -qx_sin(g, 16)) << v;
        ASSERT_EQ(qx_cos(v, 16), qx_cos(g, 16)) << v;
        ASSERT_EQ(qx_tan(v, 16), qx_tan(g, 16)) << v;
    };
    for (int64_t k = 0; k * 411775 <= INT32_MAX; ++k) {
        for (int64_t d = -40; d <= 40; ++d)
            check(k * 411775 + d < 0 ? 0 : k * 411775 + d);
        for (int64_t d = 102944 - 40; d <= 102944 + 40; d += 8) // near pi/2 of each turn
            check(k * 411775 + d);
    }
    for (int64_t m = 0; m <= INT32_MAX; m += 4099)
        check(m);
    // INT32_MIN: magnitude 2^31.
    const int32_t g = (int32_t)((INT64_C(1) << 31) % 411775);
    EXPECT_EQ(qx_sin(INT32_MIN, 16), -qx_sin(g, 16));
    EXPECT_EQ(qx_cos(INT32_MIN, 16), qx_cos(-g, 16));
    EXPECT_EQ(qx_tan(INT32_MIN, 16), -qx_tan(g, 16));
}

} // namespace
