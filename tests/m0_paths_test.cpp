// The arithmetic helpers and tables of small cores (no 64-bit multiply, no divide), checked on
// the host against exact 64-bit arithmetic and their definitions, and the shortcuts of the
// faster paths checked against the computation they replace. (This executable also runs the
// core, roots, inverse trigonometry and logarithm suites against the library built with the
// small-core paths: see tests/CMakeLists.txt.)
#include "qx_math.h"
#include "qx_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace qx_internal;

struct Lcg {
    uint64_t s;
    uint32_t next() {
        s = s * UINT64_C(6364136223846793005) + UINT64_C(1442695040888963407);
        return (uint32_t)(s >> 32);
    }
    // A value of random bit length: the magnitudes a caller meets, not only huge ones.
    int32_t any() {
        const uint32_t v = next();
        return (int32_t)v >> (next() % 32);
    }
};

// Operands worth meeting in every pairing: zero, units, the 16-bit boundaries of the split
// into halves, and the ends of the range.
const int32_t kEdges[] = {0,          1,          -1,       2,          -2,        0x7FFF,
                          -0x7FFF,    0x8000,     -0x8000,  0xFFFF,     -0xFFFF,   0x10000,
                          -0x10000,   0x10001,    -0x10001, 0x7FFFFFFF, INT32_MIN, INT32_MIN + 1,
                          0x12345678, -0x12345678};

TEST(NarrowPaths, CountLeadingZeros) {
    // Every bit length, with the leading bit alone, with all bits below it set, and random.
    Lcg g{1};
    for (uint32_t b = 0; b < 32; ++b) {
        const uint32_t top = UINT32_C(1) << b;
        for (uint32_t x : {top, top | (top - 1u), top | (g.next() & (top - 1u))}) {
            const uint32_t expected = (uint32_t)__builtin_clz(x);
            ASSERT_EQ(clz_narrow(x), expected) << x;
            ASSERT_EQ(clz_even(x), expected & ~1u) << x;
        }
    }
}

TEST(NarrowPaths, FixMulsMatchesTheRoundedProduct) {
    auto exact = [](int32_t x, int32_t y) {
        return (int32_t)(uint32_t)(uint64_t)(((int64_t)x * y + 0x8000) >> 16);
    };
    for (int32_t x : kEdges)
        for (int32_t y : kEdges)
            ASSERT_EQ(fixmuls_narrow(x, y), exact(x, y)) << x << " * " << y;
    Lcg g{2};
    for (int k = 0; k < 1000000; ++k) {
        const int32_t x = g.any(), y = g.any();
        ASSERT_EQ(fixmuls_narrow(x, y), exact(x, y)) << x << " * " << y;
    }
}

TEST(NarrowPaths, ConstantMultiplyMatchesTheMacro) {
    // The four scale constants, then random non-negative constants below 2^31.
    const int32_t ks[] = {QX_I_LN2_Q28, QX_I_LOG10_2_Q28, QX_I_LOG2E_Q28, QX_I_LOG2_10_Q28, 0,
                          1,           0x7FFFFFFF};
    for (int32_t k : ks)
        for (int32_t v : kEdges)
            ASSERT_EQ(mulq28_narrow(v, k), QX_I_MULQ28(v, k)) << v << " k=" << k;
    Lcg g{3};
    for (int n = 0; n < 1000000; ++n) {
        const int32_t v = g.any();
        const int32_t k = n % 8 < 4 ? ks[n % 4] : (int32_t)(g.next() >> 1);
        ASSERT_EQ(mulq28_narrow(v, k), QX_I_MULQ28(v, k)) << v << " k=" << k;
    }
}

TEST(NarrowPaths, InterpolationStepMatches64BitProduct) {
    // Every step d below 2^15 with the weights at the ends and at the 8-bit split, plus random.
    Lcg g{4};
    for (uint32_t d = 0; d < 0x8000u; ++d) {
        for (uint32_t w : {0u, 1u, 0xFFu, 0x100u, 0xFFFFu, 0x10000u, 0xFFFFFFu, g.next() >> 8})
            ASSERT_EQ(mul_shr24_narrow(d, w), (uint32_t)(((uint64_t)d * w) >> 24)) << d << " " << w;
    }
}

// r is the rounded root of x exactly when r^2 - r < x <= r^2 + r (r = 0 only for x = 0).
bool is_rounded_root(uint64_t x, uint64_t r) {
    if (r == 0) return x == 0;
    return r * r - r < x && x <= r * r + r;
}

uint32_t narrow_root(uint64_t a) {
    return qx_isqrt56_narrow((uint32_t)(a >> 32), (uint32_t)a);
}

TEST(NarrowPaths, RootIsRoundedBelow2To56) {
    // Every argument below 2^20; the neighbours of each square s^2 and half-point s^2 + s for
    // roots spread over the whole range (s < 2^28); random arguments of every bit length.
    for (uint64_t a = 0; a < (UINT64_C(1) << 20); ++a)
        ASSERT_TRUE(is_rounded_root(a, narrow_root(a))) << a;
    Lcg g{5};
    auto near_square = [](uint64_t s) {
        const uint64_t sq = s * s;
        for (uint64_t x : {sq - 1, sq, sq + 1, sq + s - 1, sq + s, sq + s + 1}) {
            if (x >> 56 || (s == 0 && x != 0 && x != 1)) continue;
            ASSERT_TRUE(is_rounded_root(x, narrow_root(x))) << x;
        }
    };
    for (uint64_t s = 1; s < (UINT64_C(1) << 28); s += 1 + s / 4096)
        near_square(s);
    for (int k = 0; k < 300000; ++k)
        near_square(g.next() >> 4);
    for (int k = 0; k < 1000000; ++k) {
        const uint64_t a = (((uint64_t)g.next() << 32) | g.next()) >> (8 + k % 56);
        ASSERT_TRUE(is_rounded_root(a, narrow_root(a))) << a;
    }
}

TEST(NarrowPaths, SquareRootEveryRadix) {
    // QX_sqrt's arguments v * 2^r below 2^56 (every radix from 0 to 25, where QX_sqrt uses this
    // root for every value): a stride over all positive values.
    for (uint32_t r = 0; r < 26; ++r) {
        for (uint32_t v = 0; v < 0x7FFFFFFFu - 40009u; v += 40009u) {
            const uint64_t a = (uint64_t)v << r;
            ASSERT_TRUE(is_rounded_root(a, narrow_root(a))) << v << " r=" << r;
        }
        const uint64_t top = (uint64_t)0x7FFFFFFF << r;
        ASSERT_TRUE(is_rounded_root(top, narrow_root(top))) << r;
    }
}

TEST(NarrowPaths, DivisionIsTheFloor) {
    // The two callers' ranges: the arc tangent's ratio (numerators below 0xFFFF * 32768,
    // divisors from 0x3FF0 to 0x16A0A) and the arc cosine's interpolation (numerators below
    // 2^16 and divisors 37..402, both times 256); then random divisors from 2^13 to 2^17
    // with random quotients below 2^16.
    Lcg g{6};
    auto check = [](uint32_t n, uint32_t h) {
        ASSERT_EQ(qx_udiv_narrow(n, h), n / h) << n << " / " << h;
    };
    for (uint32_t h = 0x3FF0; h <= 0x16A0A; ++h) {
        for (uint32_t n : {0u, h - 1u, h, 0x7FFF8000u - 1u, g.next() % 0x7FFF8000u}) {
            if (n / h < 0x10000u) check(n, h);
        }
    }
    for (uint32_t h = 37; h <= 402; ++h)
        for (uint32_t n = 0; n < 0x10000u; n += 1 + n % 7)
            check(n << 8, h << 8);
    for (int k = 0; k < 1000000; ++k) {
        const uint32_t h = 0x2000u + g.next() % 0x1E000u;
        const uint32_t qmax = (0x7FFFFFFFu / h < 0xFFFFu ? 0x7FFFFFFFu / h : 0xFFFFu);
        const uint32_t n = (g.next() % (qmax + 1u)) * h + g.next() % h;
        check(n, h);
    }
}

} // namespace
