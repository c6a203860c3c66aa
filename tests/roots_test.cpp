// Square root and exact hypotenuse: listed results, and correct rounding checked in exact
// integer arithmetic over dense sweeps.
#include "qx_math.h"
#include "qx_internal.h"
#include "cases/roots_cases.h"
#include "support/roots_reference.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using qx_internal::qx_isqrt64;

using qx_ref::is_rounded_root;
using qx_ref::Lcg;

TEST(Isqrt64, ListedValues) {
    for (const auto& c : kIsqrt64Cases)
        EXPECT_EQ(qx_isqrt64(c.a), c.expected) << c.a;
}

TEST(Isqrt64, RoundedAroundEverySquareAndHalfPoint) {
    // For roots s spread over the whole 32-bit range: s^2 - 1, s^2, s^2 + 1 (neighbours of a
    // perfect square) and s^2 + s, s^2 + s + 1 (the two sides of s + 1/2).
    Lcg g{1};
    auto check = [](uint64_t s) {
        const uint64_t sq = s * s;
        const uint64_t xs[] = {sq - 1, sq, sq + 1, sq + s, sq + s + 1};
        for (uint64_t x : xs) {
            if (s == 0 && x == sq - 1) continue;       // would wrap to 2^64 - 1
            if (x > UINT64_MAX - UINT32_MAX) continue; // saturation, tested below
            ASSERT_TRUE(is_rounded_root(x, qx_isqrt64(x))) << x;
        }
        EXPECT_EQ(qx_isqrt64(sq), s);
        if (s < UINT32_MAX) {
            EXPECT_EQ(qx_isqrt64(sq + s), s);
            EXPECT_EQ(qx_isqrt64(sq + s + 1), s + 1);
        }
    };
    for (uint64_t s = 0; s < 70000; ++s)
        check(s);
    for (int k = 0; k < 100000; ++k)
        check(g.next() >> 32);
    check(UINT32_MAX);
    // Random 64-bit arguments, every magnitude.
    for (int k = 0; k < 100000; ++k) {
        const uint64_t x = g.next() >> (k % 64);
        if (x > UINT64_MAX - UINT32_MAX) continue;
        ASSERT_TRUE(is_rounded_root(x, qx_isqrt64(x))) << x;
    }
}

TEST(Sqrt, ListedValues) {
    for (const auto& c : kSqrtCases)
        EXPECT_EQ(QX_sqrt(c.value, c.radix), c.expected) << c.value << " r=" << c.radix;
}

TEST(Sqrt, CorrectlyRoundedAtEveryRadix) {
    // Dense sweep: every value below 4096, then a prime stride over the whole positive range,
    // then random values; each checked against x = value * 2^radix exactly.
    Lcg g{7};
    for (uint32_t radix = 0; radix < 32; ++radix) {
        auto check = [radix](int32_t v) {
            const uint64_t x = (uint64_t)v << radix;
            const int32_t r = QX_sqrt(v, radix);
            ASSERT_GE(r, 0) << v << " r=" << radix;
            ASSERT_TRUE(is_rounded_root(x, (uint64_t)r)) << v << " r=" << radix << " -> " << r;
        };
        for (int32_t v = 0; v < 4096; ++v)
            check(v);
        for (int64_t v = 4096; v <= INT32_MAX; v += 104729)
            check((int32_t)v);
        for (int k = 0; k < 4000; ++k)
            check((int32_t)(g.next() >> 33));
        check(INT32_MAX);
        // Every negative value, at every radix, is a domain error.
        for (int32_t v : {-1, -2, -65536, INT32_MIN, INT32_MIN + 1, (int32_t) - (g.next() >> 34)})
            ASSERT_EQ(QX_sqrt(v, radix), QX_DOMAIN_ERROR) << v << " r=" << radix;
    }
}

TEST(Sqrt, PerfectSquaresAndNeighbours) {
    // Radix 0: every perfect square s^2 below 2^31 gives s exactly, its neighbours round to
    // s, and the two sides of s + 1/2 (s^2 + s, s^2 + s + 1) go down and up.
    // (s^2 - 1 rounds to s for s >= 2; for s = 1 it is 0.)
    for (int64_t s = 2; s * s <= INT32_MAX; ++s) {
        const int64_t sq = s * s;
        ASSERT_EQ(QX_sqrt((int32_t)sq, 0), s);
        ASSERT_EQ(QX_sqrt((int32_t)(sq - 1), 0), s);
        if (sq + s + 1 <= INT32_MAX) {
            ASSERT_EQ(QX_sqrt((int32_t)(sq + s), 0), s);
            ASSERT_EQ(QX_sqrt((int32_t)(sq + s + 1), 0), s + 1);
        }
    }
    // Other radixes: value s^2 (even radix) or 2 s^2 (odd radix) makes x a perfect square,
    // so the root is exact; the neighbouring values must still round correctly.
    for (uint32_t radix = 1; radix < 32; ++radix) {
        const int64_t mul = (radix & 1) ? 2 : 1;
        const int64_t scale = INT64_C(1) << ((radix + (radix & 1)) / 2);
        for (int64_t s = 1; mul * s * s <= INT32_MAX; s += (s < 2000 ? 1 : 97)) {
            const int64_t v = mul * s * s;
            ASSERT_EQ(QX_sqrt((int32_t)v, radix), s * scale) << v << " r=" << radix;
            for (int64_t n : {v - 1, v + 1}) {
                if (n > INT32_MAX) continue;
                const uint64_t x = (uint64_t)n << radix;
                ASSERT_TRUE(is_rounded_root(x, (uint64_t)QX_sqrt((int32_t)n, radix)))
                    << n << " r=" << radix;
            }
        }
    }
}

TEST(Hypot, ListedValues) {
    for (const auto& c : kHypotCases)
        EXPECT_EQ(QX_hypot(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// The exact sum of squares (at most 2^63) and the property every result must meet: the
// correctly rounded root, or QX_POS_INF exactly when that root is 2^31 or more, i.e. when
// the sum exceeds (2^31 - 1)^2 + (2^31 - 1) = 2^62 - 2^31.
void check_hypot(int32_t x, int32_t y) {
    const uint64_t s = qx_ref::sum_of_squares(x, y);
    const int32_t h = QX_hypot(x, y);
    if (qx_ref::hypot_overflows(s)) {
        ASSERT_EQ(h, QX_POS_INF) << x << ", " << y;
    } else {
        ASSERT_GE(h, 0) << x << ", " << y;
        ASSERT_TRUE(is_rounded_root(s, (uint64_t)h)) << x << ", " << y << " -> " << h;
    }
    ASSERT_EQ(QX_hypot(y, x), h); // symmetric and even in each operand
    if (x != INT32_MIN) {
        ASSERT_EQ(QX_hypot(-x, y), h);
    }
}

TEST(Hypot, CorrectlyRoundedOrPositiveInfinity) {
    Lcg g{3};
    // Random pairs over every magnitude: each operand scaled independently.
    for (int k = 0; k < 200000; ++k) {
        const int32_t x = (int32_t)(uint32_t)g.next() >> (k % 31);
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        check_hypot(x, y);
    }
    // Small operands exhaustively, where the rounding of tiny roots shows.
    for (int32_t x = -64; x <= 64; ++x)
        for (int32_t y = -64; y <= 64; ++y)
            check_hypot(x, y);
    // Around the overflow edge: equal magnitudes near 2^31 / sqrt(2), one axis near 2^31.
    for (int32_t d = -2000; d <= 2000; ++d) {
        check_hypot(1518500249 + d, 1518500249);
        check_hypot(1518500249 + d, 1518500249 + d);
        check_hypot(INT32_MAX, d * 40);
        check_hypot(INT32_MIN, d);
    }
}

} // namespace

namespace {

TEST(Isqrt64, SecondDigitAtItsLimits) {
    // Above 2^56 the root's low 16 bits come from dividing the high word's remainder: the
    // quotient reaches 2^16 exactly when that remainder is largest, for high words
    // (s + 1)^2 - 1 (the square of the next digit, less one); low words at the ends and
    // across bit 16. Shifted by 0, 2, 4 and 6 bits they cover every normalising shift.
    for (uint64_t s = 1u << 15; s < (1u << 16); s += 1 + s % 7) {
        const uint64_t hi = (s + 1) * (s + 1) - 1;
        for (uint64_t lo :
             {UINT64_C(0), UINT64_C(0xFFFF), UINT64_C(0x10000), UINT64_C(0xFFFFFFFF)}) {
            for (int shift = 0; shift <= 6; shift += 2) {
                const uint64_t x = ((hi << 32) | lo) >> shift;
                if (x > UINT64_MAX - UINT32_MAX) continue; // saturation, tested above
                ASSERT_TRUE(qx_ref::is_rounded_root(x, qx_internal::qx_isqrt64(x))) << x;
            }
        }
    }
}

} // namespace
