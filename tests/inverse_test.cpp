// Hypotenuse estimate and inverse trigonometry: listed results, and accuracy against double
// precision over dense sweeps (every argument in -1..1 at radix 16, every input radix, a
// grid of vectors in all four quadrants, dense ratios for the estimate).
#include "qx_math.h"
#include "cases/inverse_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

double at_radix(int32_t raw, uint32_t r) {
    return std::ldexp((double)raw, -(int)r);
}

// Distance between two angles on the circle (an error of 2pi - e near +-pi counts as e).
double angle_error(double a, double b) {
    double e = std::fabs(a - b);
    return e > kPi ? 2 * kPi - e : e;
}

// ---- Hypotenuse estimate ------------------------------------------------------------------

TEST(HypotFast8, ListedValues) {
    for (const auto& c : kHypotFast8Cases)
        EXPECT_EQ(QX_hypot_fast8(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// The estimate of (mx, mn), checked for symmetry in the operands and their signs, as a
// ratio to the true length.
double fast8_ratio(int32_t mx, int32_t mn) {
    const int32_t h = QX_hypot_fast8(mx, mn);
    EXPECT_EQ(QX_hypot_fast8(mn, mx), h);
    EXPECT_EQ(QX_hypot_fast8(-mx, mn), h);
    EXPECT_EQ(QX_hypot_fast8(mn, -mx), h);
    EXPECT_EQ(QX_hypot_fast8(-mx, -mn), h);
    return h / std::hypot((double)mx, (double)mn);
}

TEST(HypotFast8, WithinBandForEveryRatioFromTwoToTheFourteen) {
    // For each larger magnitude: the smaller one densely from 0 to max (every value for the
    // smallest maxima), plus both sides of each of the seven region boundaries.
    const int64_t maxima[] = {16384,   16385,    16387,    19683,      65535,      65536,
                              1000003, 16777215, 16777216, 1073741825, 1518500000, 2147483647};
    double lo = 1, hi = 1;
    for (int64_t mx : maxima) {
        // Keep the estimate (up to 1.0014 times the true length) below 2^31.
        const double limit = 2147483647.0 / 1.0015;
        const int64_t step = mx < 20000 ? 1 : mx / 20000;
        std::vector<int64_t> mins;
        for (int64_t mn = 0; mn <= mx; mn += step)
            mins.push_back(mn);
        const int64_t b[] = {mx >> 3,
                             mx >> 2,
                             (mx >> 1) - (mx >> 3),
                             mx >> 1,
                             (mx - (mx >> 1)) + (mx >> 3),
                             mx - (mx >> 2),
                             mx - (mx >> 3),
                             mx};
        for (int64_t v : b)
            for (int64_t d = -1; d <= 1; ++d)
                if (v + d >= 0 && v + d <= mx) mins.push_back(v + d);
        for (int64_t mn : mins) {
            if (std::hypot((double)mx, (double)mn) > limit) continue;
            const double q = fast8_ratio((int32_t)mx, (int32_t)mn);
            ASSERT_GE(q, 1 - 0.0012) << mx << ", " << mn;
            ASSERT_LE(q, 1 + 0.0014) << mx << ", " << mn;
            lo = std::fmin(lo, q);
            hi = std::fmax(hi, q);
        }
    }
    // The band is nearly used up on both sides: the fit is no looser than it needs to be.
    EXPECT_LT(lo, 1 - 0.0010);
    EXPECT_GT(hi, 1 + 0.0013);
}

TEST(HypotFast8, SmallMagnitudesWithinBandWidenedByTruncation) {
    // Below 2^14 each truncated term adds under one raw unit: the band widens by at most
    // 3.1 units below and 5.1 above. Every pair below 2^9, then a stride up to 2^14.
    auto check = [](int32_t mx, int32_t mn) {
        const double t = std::hypot((double)mx, (double)mn);
        const int32_t h = QX_hypot_fast8(mx, mn);
        ASSERT_GE(h, t * (1 - 0.0012) - 3.1) << mx << ", " << mn;
        ASSERT_LE(h, t * (1 + 0.0014) + 5.1) << mx << ", " << mn;
    };
    for (int32_t mx = 1; mx < 512; ++mx)
        for (int32_t mn = 0; mn <= mx; ++mn)
            check(mx, mn);
    for (int32_t mx = 512; mx < 16384; mx += 37)
        for (int32_t mn = 0; mn <= mx; mn += 1 + mn / 64)
            check(mx, mn);
}

TEST(HypotFast8, EstimateOfTwoToTheThirtyOneOrMoreIsPositiveInfinity) {
    // Vectors around the circle of radius 2^31 in the first quadrant (components clamped to
    // the int32 range): the result is never negative, it is QX_POS_INF whenever the estimate
    // must reach 2^31, and otherwise a finite value within the band.
    for (double radius : {2.13e9, 2.143e9, 2.145e9, 2147483647.0, 2.149e9, 2.152e9, 2.5e9, 3.1e9}) {
        for (int k = 0; k <= 4096; ++k) {
            const double a = kPi / 2 * k / 4096;
            const int32_t x = (int32_t)std::fmin(std::llround(radius * std::cos(a)), INT32_MAX);
            const int32_t y = (int32_t)std::fmin(std::llround(radius * std::sin(a)), INT32_MAX);
            const double t = std::hypot((double)x, (double)y);
            const int32_t h = QX_hypot_fast8(x, y);
            ASSERT_GE(h, 0) << x << ", " << y;
            if (t * (1 - 0.0012) >= 2147483648.0) {
                ASSERT_EQ(h, QX_POS_INF) << x << ", " << y;
            } else if (t * (1 + 0.0014) < 2147483647.0) {
                ASSERT_NE(h, QX_POS_INF) << x << ", " << y;
            }
            if (h != QX_POS_INF) {
                ASSERT_GE(h, t * (1 - 0.0012)) << x << ", " << y;
                ASSERT_LE(h, t * (1 + 0.0014)) << x << ", " << y;
            }
        }
    }
}

TEST(HypotFast8, MostNegativeOperandActsAsLargestMagnitude) {
    for (int32_t other :
         {0, 1, -1, 65536, 0x10000000, -0x10000000, 0x6FFFFFFF, INT32_MAX, INT32_MIN})
        EXPECT_EQ(QX_hypot_fast8(INT32_MIN, other), QX_hypot_fast8(INT32_MAX, other)) << other;
}

// ---- Arc cosine and arc sine -------------------------------------------------------------

TEST(Acos, ListedValues) {
    for (const auto& c : kAcosCases)
        EXPECT_EQ(QX_acos(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << " out=" << c.out_radix;
}

TEST(Asin, ListedValues) {
    for (const auto& c : kAsinCases)
        EXPECT_EQ(QX_asin(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << " out=" << c.out_radix;
}

TEST(AcosAsin, EveryValueAtRadix16WithinHalfAMilliradian) {
    int32_t prev_acos = INT32_MAX, prev_asin = INT32_MIN;
    for (int32_t v = -65536; v <= 65536; ++v) {
        const double x = v / 65536.0;
        const int32_t c = QX_acos(v, 16, 16), s = QX_asin(v, 16, 16);
        ASSERT_NEAR(c / 65536.0, std::acos(x), 0.0005) << v;
        ASSERT_NEAR(s / 65536.0, std::asin(x), 0.0005) << v;
        ASSERT_LE(c, prev_acos) << v; // non-increasing
        ASSERT_GE(s, prev_asin) << v; // non-decreasing
        prev_acos = c;
        prev_asin = s;
    }
}

TEST(Acos, EveryInputRadixWithinHalfAMilliradian) {
    for (uint32_t radix = 0; radix < 32; ++radix) {
        const int64_t one = INT64_C(1) << radix;
        // About 20000 values across -1..1 plus every value within 300 raw units of the
        // square-root threshold 32648/32768 on both sides, scaled to the radix.
        std::vector<int64_t> vs;
        const int64_t step = one / 10000 + 1;
        for (int64_t v = -one; v <= one; v += step)
            vs.push_back(v);
        vs.push_back(one);
        const int64_t th = radix >= 15 ? INT64_C(32648) << (radix - 15) : 0;
        for (int64_t d = -300; d <= 300 && radix >= 15; ++d) {
            vs.push_back(th + d);
            vs.push_back(-(th + d));
        }
        for (int64_t v : vs) {
            if (v > INT32_MAX) v = INT32_MAX; // 1.0 at radix 31 does not fit
            // Beyond +-1.0 the result is that of the nearer end.
            const double x = std::fmax(-1.0, std::fmin((double)v / (double)one, 1.0));
            const int32_t c = QX_acos((int32_t)v, radix, 16);
            ASSERT_NEAR(c / 65536.0, std::acos(x), 0.0005) << v << " r=" << radix;
        }
        // Beyond the domain: the nearer end.
        if (radix < 31) {
            EXPECT_EQ(QX_acos((int32_t)one, radix, 16), 0) << radix;
            EXPECT_EQ(QX_acos(INT32_MAX, radix, 16), 0) << radix;
            EXPECT_EQ(QX_acos((int32_t)-one, radix, 16), 205887) << radix;
        }
        EXPECT_EQ(QX_acos(INT32_MIN, radix, 16), 205887) << radix;
    }
}

TEST(Acos, NonIncreasingAcrossTheSquareRootThreshold) {
    // The two branches meet without a step backwards at every input radix from 15 up.
    for (uint32_t radix = 15; radix < 32; ++radix) {
        const int64_t th = INT64_C(32648) << (radix - 15);
        const int64_t span = INT64_C(4) << (radix - 15);
        const int64_t step = span / 4096 + 1;
        int32_t prev = INT32_MAX, prev_neg = INT32_MIN;
        for (int64_t v = th - span; v <= th + span; v += step) {
            const int32_t c = QX_acos((int32_t)v, radix, 16);
            const int32_t cn = QX_acos((int32_t)-v, radix, 16);
            ASSERT_LE(c, prev) << v << " r=" << radix;
            ASSERT_GE(cn, prev_neg) << -v << " r=" << radix;
            prev = c;
            prev_neg = cn;
        }
    }
}

// ---- Output radix ------------------------------------------------------------------------

// Reference angles for a set of arguments at radix 16, shared by the output-radix sweeps.
struct OutRadixSample {
    int32_t v;
    double acos, asin, atan;
};

std::vector<OutRadixSample> out_radix_samples() {
    std::vector<OutRadixSample> s;
    for (int32_t v = -65536; v <= 65536; v += 61)
        s.push_back({v, std::acos(v / 65536.0), std::asin(v / 65536.0), std::atan(v / 65536.0)});
    for (int32_t v : {-65536, -65535, -65300, 65300, 65535, 65536})
        s.push_back({v, std::acos(v / 65536.0), std::asin(v / 65536.0), std::atan(v / 65536.0)});
    return s;
}

TEST(OutputRadix, EveryRadixUpTo29WithinAccuracyPlusTheFloors) {
    // Below radix 16 the floors of the shifts add up to under one step 2^-r for the arc
    // cosine and under two for the results combined from two floored terms.
    const auto samples = out_radix_samples();
    for (uint32_t r = 0; r < 30; ++r) {
        const double step = r < 16 ? std::ldexp(1.0, -(int)r) : 0.0;
        for (const auto& s : samples) {
            const double c = at_radix(QX_acos(s.v, 16, r), r);
            const double a = at_radix(QX_asin(s.v, 16, r), r);
            const double t = at_radix(QX_atan(s.v, 16, r), r);
            const double t2 = at_radix(QX_atan2(-s.v, -65536, r), r);
            ASSERT_NEAR(c, s.acos, 0.0005 + step) << s.v << " out=" << r;
            ASSERT_NEAR(a, s.asin, 0.0005 + 2 * step) << s.v << " out=" << r;
            ASSERT_NEAR(t, s.atan, 0.001 + 2 * step) << s.v << " out=" << r;
            ASSERT_LE(angle_error(t2, std::atan2(-s.v, -65536.0)), 0.001 + 2 * step)
                << s.v << " out=" << r;
        }
    }
}

TEST(OutputRadix, At30And31ResultsThatFitAreRightAndTheRestWrap) {
    // Results are formed modulo 2^32: whatever fits the signed range at the radix is as
    // accurate as below, and what does not is the radix-29 result shifted left, wrapped.
    const auto samples = out_radix_samples();
    for (uint32_t r : {30u, 31u}) {
        const double range = std::ldexp(1.0, 31 - (int)r); // 2.0 at radix 30, 1.0 at 31
        auto check = [&](int32_t got, int32_t at29, double expected, double tol, int32_t v) {
            if (std::fabs(expected) < range - tol) {
                ASSERT_NEAR(at_radix(got, r), expected, tol) << v << " out=" << r;
            }
            ASSERT_EQ((uint32_t)got, (uint32_t)at29 << (r - 29)) << v << " out=" << r;
        };
        for (const auto& s : samples) {
            check(QX_acos(s.v, 16, r), QX_acos(s.v, 16, 29), s.acos, 0.0005, s.v);
            check(QX_asin(s.v, 16, r), QX_asin(s.v, 16, 29), s.asin, 0.0005, s.v);
            check(QX_atan(s.v, 16, r), QX_atan(s.v, 16, 29), s.atan, 0.001, s.v);
            const double a2 = std::atan2(-s.v, -65536.0);
            check(QX_atan2(-s.v, -65536, r), QX_atan2(-s.v, -65536, 29), a2, 0.001, s.v);
        }
    }
    // At radix 30 the arc sine and the arc tangent always fit.
    for (int32_t v = -65536; v <= 65536; v += 7) {
        ASSERT_NEAR(at_radix(QX_asin(v, 16, 30), 30), std::asin(v / 65536.0), 0.0005) << v;
        ASSERT_NEAR(at_radix(QX_atan(v * 64, 16, 30), 30), std::atan(v / 1024.0), 0.001) << v;
    }
}

// ---- Arc tangents ------------------------------------------------------------------------

TEST(Atan2, ListedValues) {
    for (const auto& c : kAtan2Cases)
        EXPECT_EQ(QX_atan2(c.y, c.x, c.out_radix), c.expected)
            << c.y << ", " << c.x << " out=" << c.out_radix;
}

TEST(Atan, ListedValues) {
    for (const auto& c : kAtanCases)
        EXPECT_EQ(QX_atan(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << " out=" << c.out_radix;
}

TEST(Atan2, GridOfVectorsInAllQuadrantsWithinOneMilliradian) {
    // Every pair of components from 0 and +-m, m running geometrically (ratio 1.07) from 1
    // to 2^31 - 1, plus -2^31: all four quadrants, the axes and every ratio of magnitudes.
    std::vector<int32_t> comps{0, INT32_MIN};
    int64_t last = 0;
    for (double m = 1; m < 2147483647.0; m *= 1.07) {
        const int64_t k = (int64_t)m;
        if (k == last) continue;
        comps.push_back((int32_t)k);
        comps.push_back((int32_t)-k);
        last = k;
    }
    comps.push_back(INT32_MAX);
    comps.push_back(-INT32_MAX);
    for (int32_t y : comps) {
        for (int32_t x : comps) {
            const int32_t a = QX_atan2(y, x, 16);
            ASSERT_GE(a, -205887) << y << ", " << x;
            ASSERT_LE(a, 205887) << y << ", " << x;
            const double expected = (x == 0 && y == 0) ? 0.0 : std::atan2((double)y, (double)x);
            ASSERT_LE(angle_error(a / 65536.0, expected), 0.001) << y << ", " << x;
            if (y == 0) { // the axes are exact
                ASSERT_EQ(a, x < 0 ? 205887 : 0) << x;
            }
            if (x == 0 && y != 0) {
                ASSERT_EQ(a, y < 0 ? -102944 : 102944) << y;
            }
        }
    }
}

TEST(Atan2, EveryBamAngleAtSeveralMagnitudesWithinOneMilliradian) {
    // All 65536 directions, rounded to integer components, at the smallest magnitude where
    // normalisation shifts nothing and at magnitudes where it drops 5 and 15 bits.
    for (double radius : {16384.0, 1048583.0, 2147483000.0}) {
        for (uint32_t k = 0; k < 65536; ++k) {
            const double a = 2 * kPi * k / 65536;
            const int32_t x = (int32_t)std::llround(radius * std::cos(a));
            const int32_t y = (int32_t)std::llround(radius * std::sin(a));
            const double got = QX_atan2(y, x, 16) / 65536.0;
            ASSERT_LE(angle_error(got, std::atan2((double)y, (double)x)), 0.001) << y << ", " << x;
        }
    }
}

TEST(Atan, InputRadix31MatchesRadix16) {
    // At radix 31 the unit x component is exactly 1.0 (2^31 as a magnitude): the same real
    // argument gives the same angle as at radix 16, over the whole radix-31 range.
    for (int32_t v = -65536; v < 65536; ++v)
        ASSERT_EQ(QX_atan((int32_t)((uint32_t)v << 15), 31, 16), QX_atan(v, 16, 16)) << v;
}

TEST(Atan, EveryInputRadixWithinOneMilliradian) {
    // Arguments spread geometrically over the whole int32 range at each radix, both signs.
    for (uint32_t radix = 0; radix < 32; ++radix) {
        for (double m = 1; m < 2147483647.0; m *= 1.01) {
            for (int32_t v : {(int32_t)m, -(int32_t)m}) {
                const double x = std::ldexp((double)v, -(int)radix);
                ASSERT_NEAR(QX_atan(v, radix, 16) / 65536.0, std::atan(x), 0.001)
                    << v << " r=" << radix;
            }
        }
        EXPECT_NEAR(QX_atan(INT32_MIN, radix, 16) / 65536.0,
                    std::atan(std::ldexp(-1.0, 31 - (int)radix)), 0.001)
            << radix;
    }
}

} // namespace

// ---- Region boundaries of the estimate, the arc sine's tables, the angle as a BAM turn ----

#include "qx_internal.h"
#include "support/roots_reference.h"

namespace {

TEST(HypotFast8, EachRegionBoundaryFromBothSides) {
    // Both region forms (the branch tree and the branch-free region table) must give these.
    for (const auto& c : kHypotFast8BoundaryCases)
        EXPECT_EQ(QX_hypot_fast8(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(InverseTables, ArcSineStartAndReciprocalFollowTheirFormulas) {
    for (uint32_t k = 0; k < 64; ++k) {
        uint32_t i = 0;
        while (gQX_SIN_TAB_Q[i] < 512u * k)
            ++i;
        EXPECT_EQ(gQX_ASIN_IDX_TAB[k], i) << k;
    }
    for (uint32_t i = 0; i <= 120; ++i) {
        const uint32_t d = (uint32_t)gQX_SIN_TAB_Q[i + 1] - gQX_SIN_TAB_Q[i];
        EXPECT_EQ(gQX_ASIN_RECIP_TAB[i], ((UINT32_C(1) << 21) + d - 1) / d) << i;
    }
}

TEST(Asin, EveryRadix15ArgumentIsTheRoundedTableInterpolation) {
    // Independent long-hand reference of the table inversion: the interval by linear search
    // and the interpolation by exact division, for every argument below the root window.
    for (int32_t v = 0; v <= 32647; ++v) {
        uint32_t i = 0;
        while (gQX_SIN_TAB_Q[i] < (uint32_t)v)
            ++i;
        uint32_t A = 0;
        if (i != 0) {
            const uint32_t lo = gQX_SIN_TAB_Q[i - 1], d = gQX_SIN_TAB_Q[i] - lo;
            A = (i - 1) * 128 + ((v - lo) * 128 + d / 2) / d;
        }
        // acos in BAM to radians at radix 14 (the contract's 1.5708008 scale), then radix 16.
        const uint32_t B = 0x4000u - A;
        const uint32_t R = B + (B >> 1) + (B >> 4) + (B >> 7) + (B >> 11);
        ASSERT_EQ(QX_acos(v, 15, 14), (int32_t)R) << v;
        ASSERT_EQ(QX_acos(-v, 15, 14),
                  (int32_t)(0x4000u + A + ((0x4000u + A) >> 1) + ((0x4000u + A) >> 4) +
                            ((0x4000u + A) >> 7) + ((0x4000u + A) >> 11)))
            << -v;
    }
}

TEST(Atan2Bam, ListedValues) {
    for (const auto& c : kAtan2BamCases)
        EXPECT_EQ(qx_atan2_bam(c.y, c.x), c.expected) << c.y << ", " << c.x;
}

// Distance in BAM steps between a turn and the exact angle of (x, y) (modulo a turn).
double bam_error(uint16_t got, int32_t y, int32_t x) {
    const double exact = std::atan2((double)y, (double)x) / (2 * kPi) * 65536.0;
    return std::fabs(std::remainder((double)got - exact, 65536.0));
}

TEST(Atan2Bam, EveryDirectionAtSeveralMagnitudesWithinElevenSteps) {
    // A quarter of a step apart all round the circle, at magnitudes where normalisation
    // shifts left, shifts nothing, and drops 5 and 15 bits.
    for (double radius : {100.0, 16384.0, 1048583.0, 2147483000.0}) {
        for (uint32_t k = 0; k < 4 * 65536; ++k) {
            const double a = 2 * kPi * k / (4 * 65536.0);
            const int32_t x = (int32_t)std::llround(radius * std::cos(a));
            const int32_t y = (int32_t)std::llround(radius * std::sin(a));
            if (x == 0 && y == 0) continue;
            ASSERT_LE(bam_error(qx_atan2_bam(y, x), y, x), 11.0) << y << ", " << x;
        }
    }
    // Every vector of a grid round the origin (small components, left shifts).
    for (int32_t y = -300; y <= 300; ++y)
        for (int32_t x = -300; x <= 300; ++x)
            if (x != 0 || y != 0) {
                ASSERT_LE(bam_error(qx_atan2_bam(y, x), y, x), 11.0) << y << ", " << x;
            }
}

TEST(Atan2Bam, SignsMirrorExactlyAndAgreeWithTheRadianAngle) {
    // Flipping a sign mirrors the turn exactly (the signs fold the first-quadrant angle);
    // swapping unequal components below 2^16 reflects it in the diagonal; and the turn
    // stays within three steps of QX_atan2's angle (both carry the estimate's error).
    qx_ref::Lcg g{17};
    for (int k = 0; k < 200000; ++k) {
        const int32_t y = (int32_t)(g.next() >> 32) >> (k % 31);
        const int32_t x = (int32_t)(g.next() >> 32) >> ((k / 31) % 31);
        if (y == INT32_MIN || x == INT32_MIN || (x == 0 && y == 0)) continue;
        const uint16_t a = qx_atan2_bam(y, x);
        ASSERT_EQ(qx_atan2_bam(-y, x), (uint16_t)(0u - a)) << y << ", " << x;
        ASSERT_EQ(qx_atan2_bam(y, -x), (uint16_t)(0x8000u - a)) << y << ", " << x;
        ASSERT_EQ(qx_atan2_bam(-y, -x), (uint16_t)(a + 0x8000u)) << y << ", " << x;
        const double rad_steps = QX_atan2(y, x, 16) / 65536.0 / (2 * kPi) * 65536.0;
        ASSERT_LE(std::fabs(std::remainder(a - rad_steps, 65536.0)), 3.0) << y << ", " << x;
        const int32_t sy = y >> 16, sx = x >> 16; // below 2^15 in magnitude
        if (sx > 0 && sy > 0 && sx != sy) {
            ASSERT_EQ(qx_atan2_bam(sx, sy), (uint16_t)(0x4000u - qx_atan2_bam(sy, sx)))
                << sy << ", " << sx;
        }
    }
}

} // namespace
