// Fixed-point core: the radix macros, division macros and saturating arithmetic.
#include "qx_math.h"
#include "cases/core_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The macros are constant expressions: these are checked by the compiler.
static_assert(I2QX(42, 12) == 172032);
static_assert(QX2I(I2QX(-100, 12), 12) == -100);
static_assert(QX_NUM(3.14159, 12) == 12867);
static_assert(QX_NUM(3.14159, 16) == 205887);
static_assert(QX_NUM(-0.5, 12) == -2048);
static_assert(QX_CHRDX(-1, 24, 16) == -1);
static_assert(QX_CHRDX(-3, 17, 16) == -2);
static_assert(QX_CHRDX(3, 0, 16) == 196608);
static_assert(QX_CHRDX(0x7E00000, 24, 12) == 0x7E00);
static_assert(QX_ADD(640, 8, 5120, 12) == 960);
static_assert(QX_ADD(2560, 10, 1280, 10) == 3840);
static_assert(QX_DIV(7, 3, 16) == 152917);
static_assert(QX_DIV(22, 7, 16) == 205970);
static_assert(QX_DIV(1, 0, 16) == QX_POS_INF);
static_assert(QX_DIV32(7, 3, 8) == 597);
static_assert(QX_DIV32(-5, 0, 8) == QX_NEG_INF);

TEST(Sentinels, RawPatterns) {
    EXPECT_EQ((uint32_t)QX_POS_INF, 0x7FFFFFFFu);
    EXPECT_EQ((uint32_t)QX_NEG_INF, 0x80000001u);
    EXPECT_EQ((uint32_t)QX_DOMAIN_ERROR, 0x80000000u);
    EXPECT_EQ((uint32_t)QX_LOG2_MIN, 0x80010000u);
    EXPECT_EQ(QX_NEG_INF, -QX_POS_INF);
    EXPECT_EQ(QX_LOG2_MIN, -32767 * 65536);
    EXPECT_STREQ(QX_MATH_VERSION, "2.0.8");
}

TEST(RadixMacros, IntegerConversions) {
    const int32_t ints[] = {0, 1, -1, 42, -100, 32767};
    const int32_t at12[] = {0, 4096, -4096, 172032, -409600, 134213632};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(I2QX(ints[k], 12), at12[k]) << ints[k];
        EXPECT_EQ(QX2I(at12[k], 12), ints[k]) << ints[k];
    }
    // Round trip for every radix and integers that fit; QX2I floors.
    for (uint32_t r = 0; r < 32; ++r) {
        const int32_t lim = (int32_t)((INT64_C(1) << (31 - r)) - 1);
        for (int32_t i : {0, 1, -1, lim, -lim - 1, lim / 3, -lim / 7}) {
            if (i > lim || i < -lim - 1) continue; // does not fit at this radix
            EXPECT_EQ(QX2I(I2QX(i, r), r), i) << i << " r=" << r;
        }
    }
    EXPECT_EQ(QX2I(-1, 12), -1);           // floor, not truncation
    EXPECT_EQ(I2QX(32768, 16), INT32_MIN); // wraps
    EXPECT_EQ(I2QX(-1, 31), INT32_MIN);
}

TEST(RadixMacros, ChangeRadixIsShiftFloorAndWrap) {
    // Against the exact rule for a spread of values and every radix pair.
    const int32_t values[] = {0,         1,         -1,        3,         -3,
                              0x7E00000, INT32_MAX, INT32_MIN, 123456789, -987654321};
    for (uint32_t from = 0; from < 32; ++from) {
        for (uint32_t to = 0; to < 32; ++to) {
            for (int32_t v : values) {
                int64_t expect;
                if (to < from) {
                    int64_t d = INT64_C(1) << (from - to); // floor division by 2^(from - to)
                    expect = (v >= 0) ? v / d : -((-(int64_t)v + d - 1) / d);
                } else {
                    expect = (int32_t)(uint32_t)((uint64_t)(int64_t)v << (to - from));
                }
                ASSERT_EQ(QX_CHRDX(v, from, to), expect) << v << " " << from << "->" << to;
            }
        }
    }
}

TEST(RadixMacros, NumTruncatesAndSaturates) {
    EXPECT_EQ(QX_NUM(3.14159, 12), 12867);
    EXPECT_EQ(QX_NUM(-0.5, 12), -2048);
    EXPECT_EQ(QX_NUM(-3.14159, 12), -12867); // toward zero
    EXPECT_EQ(QX_NUM(1.0, 31), INT32_MAX);   // 2^31 does not fit
    EXPECT_EQ(QX_NUM(-1.0, 31), INT32_MIN);  // -2^31 does
    EXPECT_EQ(QX_NUM(40000.0, 16), INT32_MAX);
    EXPECT_EQ(QX_NUM(-40000.0, 16), INT32_MIN);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(QX_NUM(nan, 16), 0);
}

TEST(RadixMacros, AlignedAddAndSub) {
    EXPECT_EQ(QX_ADD(640, 8, 5120, 12), 960);
    EXPECT_EQ(640 + 5120, 5760); // what the unaligned sum would give
    EXPECT_EQ(QX_SUB(640, 8, 5120, 12), 320);
    EXPECT_EQ(QX_ADD(INT32_MAX, 0, 1, 0), INT32_MIN); // wraps, no UB
    EXPECT_EQ(QX_SUB(INT32_MIN, 0, 1, 0), INT32_MAX);
    EXPECT_EQ(QX_ADD(1, 16, 1, 0), 65537); // b brought up from radix 0
}

TEST(RadixMacros, MultiplyAtDoubledRadix) {
    const int32_t a = 14336, b = 9216; // 3.5 and 2.25 at radix 12
    EXPECT_EQ(a * b, 132120576);
    EXPECT_EQ(QX_CHRDX(a * b, 24, 12), 32256);
}

TEST(Division, Div64Cases) {
    for (const auto& c : kDivCases) {
        EXPECT_EQ(QX_DIV(c.a, c.b, c.r), c.expected) << c.a << "/" << c.b << " r=" << c.r;
    }
}

TEST(Division, Div32Cases) {
    for (const auto& c : kDiv32Cases) {
        EXPECT_EQ(QX_DIV32(c.a, c.b, c.r), c.expected) << c.a << "/" << c.b << " r=" << c.r;
    }
}

TEST(Division, Div64IsNearestAgainstExactQuotient) {
    // Rounded to nearest (ties away from zero) or saturated, over a grid of operands.
    const int32_t ops[] = {1,      -1,       2,         3,         -7, 100,    65536,
                           -65536, 12345678, INT32_MAX, INT32_MIN, -3, 1000003};
    for (uint32_t r : {0u, 1u, 8u, 16u, 24u, 31u}) {
        for (int32_t a : ops) {
            for (int32_t b : ops) {
                const int64_t n = (int64_t)a * (INT64_C(1) << r); // |n| <= 2^62
                const int64_t ad = n < 0 ? -n : n, bd = b < 0 ? -(int64_t)b : b;
                int64_t q = ad / bd + (2 * (ad % bd) >= bd ? 1 : 0); // ties away from zero
                if ((n < 0) != (b < 0)) q = -q;
                const int64_t sat = q > INT32_MAX   ? INT32_MAX
                                    : q < INT32_MIN ? INT32_MIN
                                                    : (int64_t)q;
                ASSERT_EQ(QX_DIV(a, b, r), sat) << a << "/" << b << " r=" << r;
            }
        }
    }
}

TEST(Saturation, FixMulsCases) {
    for (const auto& c : kFixMulsCases) {
        EXPECT_EQ(QX_FixMuls(c.a, c.b), c.expected) << c.a << "*" << c.b;
        EXPECT_EQ(QX_FixMuls(c.b, c.a), c.expected) << "symmetric";
    }
}

TEST(Saturation, FixMulSatCases) {
    for (const auto& c : kFixMulSatCases) {
        EXPECT_EQ(QX_FixMulSat(c.a, c.b), c.expected) << c.a << "*" << c.b;
        EXPECT_EQ(QX_FixMulSat(c.b, c.a), c.expected) << "symmetric";
    }
}

TEST(Saturation, FixAddSatCases) {
    for (const auto& c : kFixAddSatCases) {
        EXPECT_EQ(QX_FixAddSat(c.a, c.b), c.expected) << c.a << "+" << c.b;
        EXPECT_EQ(QX_FixAddSat(c.b, c.a), c.expected) << "symmetric";
    }
}

TEST(Saturation, AgreesWithWideArithmeticOnAGrid) {
    // Each saturating operation against its exact 64-bit result clamped, and the wrapping
    // product against its exact rounded value modulo 2^32.
    uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (int32_t)s;
    };
    for (int k = 0; k < 200000; ++k) {
        const int32_t x = next() >> (k % 24), y = next() >> ((k / 3) % 24);
        const int64_t sum = (int64_t)x + y;
        ASSERT_EQ(QX_FixAddSat(x, y), sum > INT32_MAX   ? INT32_MAX
                                      : sum < INT32_MIN ? INT32_MIN
                                                        : sum);
        const int64_t p = ((int64_t)x * y + 0x8000) >> 16; // exact: |x * y| <= 2^62
        ASSERT_EQ(QX_FixMulSat(x, y), p > INT32_MAX   ? INT32_MAX
                                      : p < INT32_MIN ? INT32_MIN
                                                      : (int64_t)p);
        ASSERT_EQ(QX_FixMuls(x, y), (int32_t)(uint32_t)(uint64_t)(int64_t)p);
    }
}

// ---- qx_mul, qx_div, qx_div32 against exact 64-bit arithmetic

// The exact value q = n / 2^r (n exact in 64 bits) rounded to nearest, ties away from zero,
// then clamped: the reference for qx_mul.
int64_t clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
}
int32_t ref_mul(int32_t a, int32_t b, uint32_t r) {
    const int64_t p = (int64_t)a * b; // |p| <= 2^62
    const int64_t m = p < 0 ? -p : p;
    const int64_t q = r == 0 ? m : (m + (INT64_C(1) << (r - 1))) >> r;
    return (int32_t)clamp32(p < 0 ? -q : q);
}
// a * 2^r / b rounded to nearest, ties away from zero (remainder at least half), clamped.
int32_t ref_div(int32_t a, int32_t b, uint32_t r) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const int64_t n = (int64_t)a * (INT64_C(1) << r);
    const int64_t an = n < 0 ? -n : n, bd = b < 0 ? -(int64_t)b : b;
    const int64_t q = an / bd + (2 * (an % bd) >= bd ? 1 : 0);
    return (int32_t)clamp32((n < 0) != (b < 0) ? -q : q);
}
// a * 2^r wrapped to 32 bits, divided by b, truncated toward zero.
int32_t ref_div32(int32_t a, int32_t b, uint32_t r) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const int32_t n = (int32_t)((uint32_t)a << r);
    return (int32_t)clamp32((int64_t)n / b);
}

// Operands at every saturation edge and rounding boundary, for every radix.
const int32_t kArithEdges[] = {0,
                               1,
                               -1,
                               2,
                               -2,
                               3,
                               -3,
                               32767,
                               32768,
                               -32768,
                               46340,
                               46341,
                               -46341,
                               65535,
                               65536,
                               -65536,
                               65537,
                               98304,
                               0x7FFF8000,
                               0x40000000,
                               -0x40000000,
                               0x55555555,
                               INT32_MAX,
                               INT32_MIN,
                               INT32_MIN + 1,
                               INT32_MAX - 1,
                               1000003,
                               -999983,
                               0x00012345,
                               0x7FFFFFFE};

// A pseudo-random operand whose magnitude is spread over all sizes (random right shift).
struct Spread {
    uint32_t s;
    int32_t next() {
        s = s * 1664525u + 1013904223u;
        const uint32_t hi = s;
        s = s * 1664525u + 1013904223u;
        return (int32_t)hi >> (s >> 27);
    }
};

TEST(Multiply, ListedCases) {
    for (const auto& c : kMulCases) {
        EXPECT_EQ(qx_mul(c.a, c.b, c.r), c.expected) << c.a << "*" << c.b << " r=" << c.r;
        EXPECT_EQ(qx_mul(c.b, c.a, c.r), c.expected) << "symmetric";
    }
}

TEST(Multiply, ExactlyRoundedOnEdgesAtEveryRadixAndOnRandomPairs) {
    for (uint32_t r = 0; r < 32; ++r)
        for (int32_t a : kArithEdges)
            for (int32_t b : kArithEdges)
                ASSERT_EQ(qx_mul(a, b, r), ref_mul(a, b, r)) << a << "*" << b << " r=" << r;
    Spread g{777};
    for (int k = 0; k < 400000; ++k) {
        const int32_t a = g.next(), b = g.next();
        const uint32_t r = (uint32_t)k % 32u;
        ASSERT_EQ(qx_mul(a, b, r), ref_mul(a, b, r)) << a << "*" << b << " r=" << r;
    }
    EXPECT_EQ(qx_mul(3, 5, 32 + 1), qx_mul(3, 5, 1)); // the radix is masked
}

TEST(Division, FunctionListedCases) {
    for (const auto& c : kQxDivCases)
        EXPECT_EQ(qx_div(c.a, c.b, c.r), c.expected) << c.a << "/" << c.b << " r=" << c.r;
    for (const auto& c : kDivCases)
        EXPECT_EQ(qx_div(c.a, c.b, c.r), c.expected) << c.a << "/" << c.b << " r=" << c.r;
    for (const auto& c : kDiv32Cases)
        EXPECT_EQ(qx_div32(c.a, c.b, c.r), c.expected) << c.a << "/" << c.b << " r=" << c.r;
}

TEST(Division, FunctionsExactOnEdgesAtEveryRadixAndOnRandomPairs) {
    for (uint32_t r = 0; r < 32; ++r) {
        for (int32_t a : kArithEdges) {
            for (int32_t b : kArithEdges) {
                ASSERT_EQ(qx_div(a, b, r), ref_div(a, b, r)) << a << "/" << b << " r=" << r;
                ASSERT_EQ(qx_div32(a, b, r), ref_div32(a, b, r)) << a << "/" << b << " r=" << r;
            }
        }
    }
    Spread g{4242};
    for (int k = 0; k < 400000; ++k) {
        const int32_t a = g.next(), b = g.next();
        const uint32_t r = (uint32_t)k % 32u;
        ASSERT_EQ(qx_div(a, b, r), ref_div(a, b, r)) << a << "/" << b << " r=" << r;
        ASSERT_EQ(qx_div32(a, b, r), ref_div32(a, b, r)) << a << "/" << b << " r=" << r;
    }
}

TEST(Division, MacrosAtRunTimeCallTheFunctionsOnceAndAgree) {
    // Operands the compiler cannot see: the macros take the function path. Each operand
    // expression is evaluated once there.
    int calls = 0;
    volatile int32_t sample = 458752; // 7.0
    auto next_sample = [&] {
        ++calls;
        return (int32_t)sample;
    };
    EXPECT_EQ(QX_DIV(next_sample(), 2 << 16, 16), 229376);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QX_DIV32(next_sample(), 3, 0), 152917);
    EXPECT_EQ(calls, 2);
    Spread g{99};
    for (int k = 0; k < 20000; ++k) {
        volatile int32_t a = g.next(), b = g.next();
        volatile uint32_t r = (uint32_t)k % 32u;
        ASSERT_EQ(QX_DIV(a, b, r), ref_div(a, b, r));
        ASSERT_EQ(QX_DIV32(a, b, r), ref_div32(a, b, r));
    }
}

static_assert(QX_DIV(-7, 3, 16) == -152917);
static_assert(QX_DIV32(-7, 3, 8) == -597);

} // namespace
