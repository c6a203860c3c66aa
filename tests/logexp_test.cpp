// Logarithms and exponentials: the two tables against their formulas, listed results, and
// the raw-unit error bounds over dense sweeps against double precision.
#include "qx_math.h"
#include "qx_internal.h"
#include "cases/logexp_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

TEST(LogExpTables, EveryEntryEqualsItsFormula) {
    // No entry lies within 0.001 of a rounding tie, so double precision rounds them exactly.
    for (int i = 0; i <= 64; ++i) {
        EXPECT_EQ(gQX_POW2_FRAC_TAB[i], std::llround(65536.0 * std::exp2(i / 64.0))) << i;
        EXPECT_EQ(gQX_LOG2_MANT_TAB[i], std::llround(65536.0 * std::log2(1.0 + i / 64.0))) << i;
    }
    int32_t pow_step = 0, log_step = 0;
    for (int i = 0; i < 64; ++i) {
        pow_step = std::max(pow_step, gQX_POW2_FRAC_TAB[i + 1] - gQX_POW2_FRAC_TAB[i]);
        log_step = std::max(log_step, gQX_LOG2_MANT_TAB[i + 1] - gQX_LOG2_MANT_TAB[i]);
    }
    EXPECT_EQ(pow_step, 1412);
    EXPECT_EQ(log_step, 1466);
    for (const auto& e : kPow2TabEntries)
        EXPECT_EQ(gQX_POW2_FRAC_TAB[e.index], e.expected);
    for (const auto& e : kLog2TabEntries)
        EXPECT_EQ(gQX_LOG2_MANT_TAB[e.index], e.expected);
}

TEST(Log2, ListedValues) {
    for (const auto& c : kLog2Cases)
        EXPECT_EQ(QX_log2(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << "->" << c.out_radix;
}

TEST(LnLog10, ListedValues) {
    for (const auto& c : kLnCases)
        EXPECT_EQ(QX_ln(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << "->" << c.out_radix;
    for (const auto& c : kLog10Cases)
        EXPECT_EQ(QX_log10(c.value, c.radix, c.out_radix), c.expected)
            << c.value << " r=" << c.radix << "->" << c.out_radix;
}

TEST(Pow2, ListedValues) {
    for (const auto& c : kPow2Cases)
        EXPECT_EQ(QX_pow2(c.value, c.radix), c.expected) << c.value << " r=" << c.radix;
}

TEST(ExpPow10, ListedValues) {
    for (const auto& c : kExpCases)
        EXPECT_EQ(QX_EXP(c.value, c.radix), c.expected) << c.value << " r=" << c.radix;
    for (const auto& c : kPow10Cases)
        EXPECT_EQ(QX_POW10(c.value, c.radix), c.expected) << c.value << " r=" << c.radix;
}

TEST(ExpPow10, ArgumentEvaluatedOnce) {
    int32_t v = 65536;
    EXPECT_EQ(QX_EXP(v++, 16), 178146);
    EXPECT_EQ(QX_POW10(v++, 16), QX_POW10(65537, 16));
    EXPECT_EQ(v, 65538);
}

// Every positive value whose mantissa matters: all values below 2^20, then a stride over the
// rest of the range. log2 at radix 16 in and out lies within -4.0 .. +0.5 raw units of the
// true value, ln within -3.3 .. +0.9, log10 within -1.7 .. +0.7.
TEST(Log2, WithinBoundsAtRadix16) {
    double lo2 = 0, hi2 = 0, loe = 0, hie = 0, lo10 = 0, hi10 = 0;
    for (int64_t v = 1; v <= INT32_MAX; v += (v < (1 << 20) ? 1 : 4099)) {
        const double x = (double)v / 65536.0;
        const int32_t l2 = QX_log2((int32_t)v, 16, 16);
        const double e2 = l2 - 65536.0 * std::log2(x);
        ASSERT_TRUE(e2 >= -4.0 && e2 <= 0.5) << v << ": " << e2;
        lo2 = std::min(lo2, e2), hi2 = std::max(hi2, e2);
        const double ee = QX_ln((int32_t)v, 16, 16) - 65536.0 * std::log(x);
        const double e10 = QX_log10((int32_t)v, 16, 16) - 65536.0 * std::log10(x);
        ASSERT_TRUE(ee >= -3.3 && ee <= 0.9) << v << ": " << ee;
        ASSERT_TRUE(e10 >= -1.7 && e10 <= 0.7) << v << ": " << e10;
        loe = std::min(loe, ee), hie = std::max(hie, ee);
        lo10 = std::min(lo10, e10), hi10 = std::max(hi10, e10);
    }
    // The bounds are not loose: the sweep gets close to them.
    EXPECT_LT(lo2, -3.5);
    EXPECT_LT(loe, -2.5);
    EXPECT_LT(lo10, -1.0);
    RecordProperty("log2_err_range", std::to_string(lo2) + " .. " + std::to_string(hi2));
}

TEST(Log2, EveryRadixPairFollowsTheRadixChangeRule) {
    // At other radixes the s15.16 result is exact in k - radix and carries the same mantissa
    // error; the output radix floors below 16 and shifts left above (where it fits).
    for (uint32_t rin = 0; rin < 32; ++rin) {
        for (uint32_t rout = 0; rout < 32; ++rout) {
            for (int64_t v = 1; v <= INT32_MAX; v = v * 3 + 1) {
                const double truth = std::log2((double)v) - rin; // log2(v * 2^-rin)
                if (rout > 16 && std::fabs(truth) >= std::ldexp(1.0, 31 - (int)rout) - 1e-3)
                    continue; // does not fit at that output radix (wraps by the rule)
                const double got = std::ldexp((double)QX_log2((int32_t)v, rin, rout), -(int)rout);
                const double lo =
                    truth - 4.0 / 65536.0 - (rout < 16 ? std::ldexp(1.0, -(int)rout) : 0);
                const double hi = truth + 0.5 / 65536.0;
                ASSERT_TRUE(got >= lo && got <= hi) << v << " r=" << rin << "->" << rout;
            }
        }
    }
}

TEST(Pow2, MantissaAndScalingWithinBoundsAtRadix16) {
    // Every s15.16 argument from -18.0 to 15.0: the mantissa is within -1.5 .. +2.1 raw units
    // of 65536 * 2^f, and scaling by 2^p (floored below radix 16) keeps that error times 2^p.
    for (int32_t v = -18 * 65536; v < 15 * 65536; ++v) {
        const double x = v / 65536.0;
        const double t = 65536.0 * std::exp2(x);
        const double scale = std::exp2(std::floor(x));
        const int32_t r = QX_pow2(v, 16);
        const double e = r - t;
        ASSERT_TRUE(e >= -1.5 * scale - (scale < 1 ? 1 : 0) && e <= 2.1 * scale) << v << ": " << e;
    }
    // From 15.0 up nothing fits: QX_POS_INF, never a wrapped value.
    for (int64_t v = 15 * 65536; v <= INT32_MAX; v += 997)
        ASSERT_EQ(QX_pow2((int32_t)v, 16), QX_POS_INF) << v;
    ASSERT_EQ(QX_pow2(INT32_MAX, 16), QX_POS_INF);
    // Below -16.0 the result is under one step.
    for (int64_t v = -17 * 65536; v >= INT32_MIN; v -= 997)
        ASSERT_EQ(QX_pow2((int32_t)v, 16), 0);
}

TEST(Pow2, EveryRadixNeverWrapsAndStaysWithinBounds) {
    // At every radix, over the whole argument range: the result is non-negative and
    // non-decreasing in the argument (so saturation is a clean top, never a wrap), QX_POS_INF
    // exactly when 2^x does not fit, and otherwise within the mantissa error times 2^p (the
    // fraction truncated to 16 bits adds up to 1.4 raw units above radix 16) plus the floors.
    for (uint32_t radix = 0; radix < 32; ++radix) {
        const double step = std::ldexp(1.0, -(int)radix);
        const double top = std::ldexp(1.0, 31 - (int)radix); // first real value that does not fit
        int32_t prev = 0;
        auto check = [&](int32_t v) {
            const int32_t r = QX_pow2(v, radix);
            ASSERT_GE(r, prev) << v << " r=" << radix;
            prev = r;
            const double x = std::ldexp((double)v, -(int)radix);
            const double p = std::floor(x);
            const double t = std::exp2(x);
            const double tol = ((radix > 16 ? 2.9 : 2.1) * std::exp2(p) + 1.0) / 65536.0 + step;
            if (p > 29 || t >= top + tol) {
                ASSERT_EQ(r, QX_POS_INF) << v << " r=" << radix;
            } else if (t < top - tol) {
                ASSERT_NE(r, QX_POS_INF) << v << " r=" << radix;
                ASSERT_NEAR(r * step, t, tol) << v << " r=" << radix;
            }
        };
        for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 65537)
            check((int32_t)v);
        prev = 0;
        // Dense through the interesting part: integer parts -31 .. 31 at this radix.
        const int64_t lo = std::max<int64_t>(INT32_MIN, -(INT64_C(31) << radix));
        const int64_t hi = std::min<int64_t>(INT32_MAX, INT64_C(31) << radix);
        const int64_t stride = std::max<int64_t>(1, (hi - lo) / 200000);
        for (int64_t v = lo; v <= hi; v += stride)
            check((int32_t)v);
        check(INT32_MAX);
    }
}

TEST(ExpPow10, WithinBoundsAtRadix16) {
    // Every result within 0.004% of the true value plus one raw unit (the final floor); both
    // macros saturate to QX_POS_INF past the top of s15.16 and never wrap.
    int32_t prev_e = 0, prev_t = 0;
    for (int64_t v = -20 * 65536; v <= INT32_MAX; v += (v < 12 * 65536 ? 3 : 9973)) {
        const double x = v / 65536.0;
        const int32_t e = QX_EXP((int32_t)v, 16), t = QX_POW10((int32_t)v, 16);
        ASSERT_GE(e, prev_e) << v;
        ASSERT_GE(t, prev_t) << v;
        prev_e = e, prev_t = t;
        for (auto [got, truth] :
             {std::pair{e, 65536.0 * std::exp(x)}, std::pair{t, 65536.0 * std::pow(10.0, x)}}) {
            if (truth >= 2147483648.0 * (1 + 4e-5)) {
                ASSERT_EQ(got, QX_POS_INF) << v;
            } else if (truth < 2147483648.0 * (1 - 4e-5)) {
                ASSERT_LE(std::fabs(got - truth), 4e-5 * truth + 1.0) << v;
            }
        }
    }
}

} // namespace

namespace {

// The saturating constant multiply of QX_EXP and QX_POW10 in 16-bit halves, against the
// exact 64-bit product clamped to the 32-bit range: every constant below 2^30 is allowed.
// Swept densely either side of both saturation edges (|v * k / 2^28| = 2^31, where the
// wrapped word and the sign test decide) and over random words.
TEST(ExpPow10, NarrowSaturatingMultiplyMatchesWideProduct) {
    const auto exact = [](int32_t v, int32_t k) {
        const int64_t q = ((int64_t)v * k + ((int64_t)1 << 27)) >> 28;
        return (int32_t)std::clamp<int64_t>(q, INT32_MIN, INT32_MAX);
    };
    uint32_t s = 7;
    const auto next = [&s] {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    };
    int32_t ks[14] = {QX__LOG2E_Q28, QX__LOG2_10_Q28, QX__LN2_Q28, 1, 0, (1 << 30) - 1};
    for (int n = 6; n < 14; ++n)
        ks[n] = (int32_t)(next() >> 2);
    for (const int32_t k : ks) {
        for (const int64_t edge : {INT64_C(1) << 59, -(INT64_C(1) << 59)}) {
            const int64_t c = k == 0 ? 0 : edge / k;
            for (int64_t v = c - 300000; v <= c + 300000; ++v) {
                if (v < INT32_MIN || v > INT32_MAX) continue;
                ASSERT_EQ(QX__MulQ28SatNarrow((int32_t)v, k), exact((int32_t)v, k))
                    << v << " " << k;
            }
        }
        for (int n = 0; n < 300000; ++n) {
            const int32_t v = (int32_t)next() >> (next() & 31);
            ASSERT_EQ(QX__MulQ28SatNarrow(v, k), exact(v, k)) << v << " " << k;
        }
        for (const int32_t v : {INT32_MIN, INT32_MIN + 1, -65536, -1, 0, 1, 65535, INT32_MAX})
            ASSERT_EQ(QX__MulQ28SatNarrow(v, k), exact(v, k)) << v << " " << k;
    }
}

} // namespace
