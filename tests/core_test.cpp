// Fixed-point core: the radix macros, division macros and saturating arithmetic, against
// their listed results and against exact 64-bit arithmetic.
#include "check/check.h"
#include "cases/core_cases.h"
#include "qx_internal.h"
#include "qx_math.h"

using qx_check::opaque;

namespace {

// The macros are constant expressions: these are checked by the compiler.
static_assert(I2QX(42, 12) == 172032, "");
static_assert(QX2I(I2QX(-100, 12), 12) == -100, "");
static_assert(QX_NUM(3.14159, 12) == 12867, "");
static_assert(QX_NUM(3.14159, 16) == 205887, "");
static_assert(QX_NUM(-0.5, 12) == -2048, "");
static_assert(QX_CHRDX(-1, 24, 16) == -1, "");
static_assert(QX_CHRDX(-3, 17, 16) == -2, "");
static_assert(QX_CHRDX(3, 0, 16) == 196608, "");
static_assert(QX_CHRDX(0x7E00000, 24, 12) == 0x7E00, "");
static_assert(QX_ADD(640, 8, 5120, 12) == 960, "");
static_assert(QX_ADD(2560, 10, 1280, 10) == 3840, "");
static_assert(QX_DIV(7, 3, 16) == 152917, "");
static_assert(QX_DIV(22, 7, 16) == 205970, "");
// A zero divisor takes the sentinel branch; avr-g++ 5.4 still warns of the division in the
// other branch, which is never evaluated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdiv-by-zero"
static_assert(QX_DIV(1, 0, 16) == QX_POS_INF, "");
static_assert(QX_DIV32(7, 3, 8) == 597, "");
static_assert(QX_DIV32(-5, 0, 8) == QX_NEG_INF, "");
#pragma GCC diagnostic pop

void sentinels() {
    QX_EXPECT_EQ((uint32_t)QX_POS_INF, 0x7FFFFFFFu);
    QX_EXPECT_EQ((uint32_t)QX_NEG_INF, 0x80000001u);
    QX_EXPECT_EQ((uint32_t)QX_DOMAIN_ERROR, 0x80000000u);
    QX_EXPECT_EQ((uint32_t)QX_LOG2_MIN, 0x80010000u);
    QX_EXPECT_EQ(QX_NEG_INF, -QX_POS_INF);
    QX_EXPECT_EQ(QX_LOG2_MIN, (int32_t)-32767 * 65536);
}

// The radix macros expand here: opaque() makes the target's code evaluate them.
void integer_conversions() {
    const int32_t ints[] = {0, 1, -1, 42, -100, 32767};
    const int32_t at12[] = {0, 4096, -4096, 172032, -409600, 134213632};
    for (uint32_t k = 0; k < 6; ++k) {
        qx_check::check_eq(I2QX(opaque(ints[k]), 12), at12[k], "I2QX(ints[k], 12)", k);
        qx_check::check_eq(QX2I(opaque(at12[k]), 12), ints[k], "QX2I(at12[k], 12)", k);
    }
    // Round trip for every radix and integers that fit; QX2I floors.
    QX_SWEEP(trip, "QX2I(I2QX(i, r), r) == i (input: r << 32 | (uint32)i)");
    for (uint32_t r = 0; r < 32; ++r) {
        const int32_t lim = (int32_t)((INT64_C(1) << (31 - r)) - 1);
        const int32_t values[] = {0, 1, -1, lim, -lim - 1, lim / 3, -lim / 7};
        for (int32_t i : values) {
            if (i > lim || i < -lim - 1) continue; // does not fit at this radix
            trip.expect(QX2I(I2QX(opaque(i), r), r) == i,
                        (int64_t)((uint64_t)r << 32 | (uint32_t)i));
        }
    }
    QX_EXPECT_EQ(QX2I(opaque((int32_t)-1), 12), -1);           // floor, not truncation
    QX_EXPECT_EQ(I2QX(opaque((int32_t)32768), 16), INT32_MIN); // wraps
    QX_EXPECT_EQ(I2QX(opaque((int32_t)-1), 31), INT32_MIN);
}

// QX_CHRDX against the exact rule (floor division or a wrapping multiply by a power of two)
// for a spread of values and every radix pair.
void change_radix() {
    const int32_t values[] = {0,         1,         -1,        3,         -3,
                              0x7E00000, INT32_MAX, INT32_MIN, 123456789, -987654321};
    QX_SWEEP(sw, "QX_CHRDX shift, floor and wrap (input: from << 40 | to << 32 | (uint32)v)");
    for (uint32_t from = 0; from < 32; ++from) {
        for (uint32_t to = 0; to < 32; ++to) {
            for (int32_t v : values) {
                int64_t expect;
                if (to < from) {
                    const int64_t d = INT64_C(1) << (from - to); // floor division by 2^(from - to)
                    expect = (v >= 0) ? v / d : -((-(int64_t)v + d - 1) / d);
                } else {
                    expect = (int32_t)(uint32_t)((uint64_t)(int64_t)v << (to - from));
                }
                sw.expect(QX_CHRDX(opaque(v), from, to) == expect,
                          (int64_t)((uint64_t)from << 40 | (uint64_t)to << 32 | (uint32_t)v));
            }
        }
    }
}

void num_truncates_and_saturates() {
    QX_EXPECT_EQ(QX_NUM(3.14159, 12), 12867);
    QX_EXPECT_EQ(QX_NUM(-0.5, 12), -2048);
    QX_EXPECT_EQ(QX_NUM(-3.14159, 12), -12867); // toward zero
    QX_EXPECT_EQ(QX_NUM(1.0, 31), INT32_MAX);   // 2^31 does not fit
    QX_EXPECT_EQ(QX_NUM(-1.0, 31), INT32_MIN);  // -2^31 does
    QX_EXPECT_EQ(QX_NUM(40000.0, 16), INT32_MAX);
    QX_EXPECT_EQ(QX_NUM(-40000.0, 16), INT32_MIN);
    volatile double zero = 0.0;
    const double nan = zero / zero;
    QX_EXPECT_EQ(QX_NUM(nan, 16), 0);
}

void aligned_add_and_sub() {
    QX_EXPECT_EQ(QX_ADD(opaque((int32_t)640), 8, opaque((int32_t)5120), 12), 960);
    QX_EXPECT_EQ(QX_SUB(opaque((int32_t)640), 8, opaque((int32_t)5120), 12), 320);
    QX_EXPECT_EQ(QX_ADD(opaque((int32_t)INT32_MAX), 0, 1, 0), INT32_MIN); // wraps, no UB
    QX_EXPECT_EQ(QX_SUB(opaque((int32_t)INT32_MIN), 0, 1, 0), INT32_MAX);
    QX_EXPECT_EQ(QX_ADD(opaque((int32_t)1), 16, 1, 0), 65537); // b brought up from radix 0
    // A product of two radix-12 values is at radix 24: 3.5 * 2.25 = 7.875.
    QX_EXPECT_EQ(QX_CHRDX(opaque((int32_t)14336) * 9216, 24, 12), 32256);
}

// The division macros expand in this file: opaque() keeps them from being folded, so the
// 64-bit helper calls and the 32-bit divide run on the target.
void division_listed() {
    QX_TABLE(kDivCases,
             [](const QxDivCase& c) { return QX_DIV(opaque(c.a), opaque(c.b), opaque(c.r)); });
    QX_TABLE(kDiv32Cases,
             [](const QxDivCase& c) { return QX_DIV32(opaque(c.a), opaque(c.b), opaque(c.r)); });
}

// QX_DIV rounded to nearest (ties away from zero) or saturated, over a grid of operands,
// against the exact quotient.
void division_nearest() {
    const int32_t ops[] = {1,      -1,       2,         3,         -7, 100,    65536,
                           -65536, 12345678, INT32_MAX, INT32_MIN, -3, 1000003};
    const uint32_t radixes[] = {0, 1, 8, 16, 24, 31};
    QX_SWEEP(sw, "QX_DIV nearest or saturated (input: r << 40 | ia << 8 | ib, grid indices)");
    for (uint32_t r : radixes) {
        for (uint32_t ia = 0; ia < sizeof ops / sizeof ops[0]; ++ia) {
            for (uint32_t ib = 0; ib < sizeof ops / sizeof ops[0]; ++ib) {
                const int32_t a = ops[ia], b = ops[ib];
                const int64_t n = (int64_t)a * (INT64_C(1) << r); // |n| <= 2^62
                const int64_t ad = n < 0 ? -n : n, bd = b < 0 ? -(int64_t)b : b;
                int64_t q = ad / bd + (2 * (ad % bd) >= bd ? 1 : 0); // ties away from zero
                if ((n < 0) != (b < 0)) q = -q;
                const int64_t sat = q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : q;
                sw.expect(QX_DIV(opaque(a), opaque(b), opaque(r)) == sat,
                          (int64_t)((uint64_t)r << 40 | ia << 8 | ib));
            }
        }
    }
}

// Both operand orders: the operations are symmetric.
void saturation_listed() {
    QX_TABLE(kFixMulsCases, [](const QxCase2& c) { return QX_FixMuls(c.a, c.b); });
    QX_TABLE_AS("kFixMulsCases(b,a)", kFixMulsCases,
                [](const QxCase2& c) { return QX_FixMuls(c.b, c.a); });
    QX_TABLE(kFixMulSatCases, [](const QxCase2& c) { return QX_FixMulSat(c.a, c.b); });
    QX_TABLE_AS("kFixMulSatCases(b,a)", kFixMulSatCases,
                [](const QxCase2& c) { return QX_FixMulSat(c.b, c.a); });
    QX_TABLE(kFixAddSatCases, [](const QxCase2& c) { return QX_FixAddSat(c.a, c.b); });
    QX_TABLE_AS("kFixAddSatCases(b,a)", kFixAddSatCases,
                [](const QxCase2& c) { return QX_FixAddSat(c.b, c.a); });
}

int32_t clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// Each saturating operation against its exact 64-bit result clamped, and the wrapping product
// against its exact rounded value modulo 2^32: operands of every magnitude from a linear
// congruential sequence. Catches a target-specific shortcut (a 32x32 product built from
// 16-bit halves on a core without a long multiply) that the listed cases miss.
void saturation_against_wide() {
    QX_SWEEP(mul, "QX_FixMuls wraps the exact rounded product (input: k)");
    QX_SWEEP(sat, "QX_FixMulSat clamps the exact rounded product (input: k)");
    QX_SWEEP(add, "QX_FixAddSat clamps the exact sum (input: k)");
    uint32_t s = 12345u;
    for (uint32_t k = 0; k < qx_check::points(200000); ++k) {
        s = s * 1664525u + 1013904223u;
        const int32_t x = (int32_t)s >> (k % 24u);
        s = s * 1664525u + 1013904223u;
        const int32_t y = (int32_t)s >> ((k / 3u) % 24u);
        const int64_t p = ((int64_t)x * y + 0x8000) >> 16; // exact: |x * y| <= 2^62
        mul.expect(QX_FixMuls(x, y) == (int32_t)(uint32_t)(uint64_t)p, k);
        sat.expect(QX_FixMulSat(x, y) == clamp32(p), k);
        add.expect(QX_FixAddSat(x, y) == clamp32((int64_t)x + y), k);
    }
}

// check(x, y) for every y of ys and every int32 x within 300 of +-2^47 / |y|, where x * y / 2^16
// is close to 2^31 or -2^31.
template <unsigned N, typename Check> void near_product_edges(const int32_t (&ys)[N], Check check) {
    for (int32_t y : ys) {
        const int64_t edge = (INT64_C(1) << 47) / (y < 0 ? -(int64_t)y : y);
        for (int64_t d = -300; d <= 300; ++d) {
            const int64_t xs[] = {edge + d, -edge + d};
            for (int64_t x64 : xs)
                if (x64 <= INT32_MAX && x64 >= INT32_MIN) check((int32_t)x64, y);
        }
    }
}

// The saturation edge of QX_FixMulSat, where the rounded product crosses 2^31 - 1 or -2^31:
// x = 2^15 +- d in steps of 1/65536 times y = 2^16 (1.0), then a product of two near-edge
// factors, each against the clamped exact value.
void saturation_edges() {
    QX_SWEEP(sw, "QX_FixMulSat at the saturation edges (input: (uint32)x << 32 | (uint32)y)");
    const int32_t ys[] = {65536, 65535, 65537, -65536, -65535, 131072, 98304, -196608};
    near_product_edges(ys, [&sw](int32_t x, int32_t y) {
        sw.expect(QX_FixMulSat(x, y) == clamp32(((int64_t)x * y + 0x8000) >> 16),
                  (int64_t)((uint64_t)(uint32_t)x << 32 | (uint32_t)y));
    });
}

// ---- qx_mul, qx_div, qx_div32 against exact 64-bit arithmetic

// The exact value q = n / 2^r (n exact in 64 bits) rounded to nearest, ties away from zero,
// then clamped: the reference for qx_mul.
int32_t ref_mul(int32_t a, int32_t b, uint32_t r) {
    const int64_t p = (int64_t)a * b; // |p| <= 2^62
    const int64_t m = p < 0 ? -p : p;
    const int64_t q = r == 0 ? m : (m + (INT64_C(1) << (r - 1))) >> r;
    return clamp32(p < 0 ? -q : q);
}
// a * 2^r / b rounded to nearest, ties away from zero (remainder at least half), clamped.
int32_t ref_div(int32_t a, int32_t b, uint32_t r) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const int64_t n = (int64_t)a * (INT64_C(1) << r);
    const int64_t an = n < 0 ? -n : n, bd = b < 0 ? -(int64_t)b : b;
    const int64_t q = an / bd + (2 * (an % bd) >= bd ? 1 : 0);
    return clamp32((n < 0) != (b < 0) ? -q : q);
}
// a * 2^r wrapped to 32 bits, divided by b, truncated toward zero.
int32_t ref_div32(int32_t a, int32_t b, uint32_t r) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const int32_t n = (int32_t)((uint32_t)a << r);
    return clamp32((int64_t)n / b);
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

void multiply_listed() {
    QX_TABLE(kMulCases, [](const QxMulCase& c) { return qx_mul(c.a, c.b, c.r); });
    QX_TABLE_AS("kMulCases(b,a)", kMulCases,
                [](const QxMulCase& c) { return qx_mul(c.b, c.a, c.r); });
    QX_EXPECT_EQ(qx_mul(3, 5, 32 + 1), qx_mul(3, 5, 1)); // the radix is masked
}

void multiply_exact() {
    QX_SWEEP(edges, "qx_mul on edge operands at every radix (input: radix * 2^16 + pair)");
    for (uint32_t r = 0; r < 32; ++r)
        for (uint32_t i = 0; i < sizeof kArithEdges / sizeof kArithEdges[0]; ++i)
            for (uint32_t j = 0; j < sizeof kArithEdges / sizeof kArithEdges[0]; ++j)
                edges.expect(qx_mul(kArithEdges[i], kArithEdges[j], r) ==
                                 ref_mul(kArithEdges[i], kArithEdges[j], r),
                             (int64_t)r * 65536 + i * 256 + j);
    QX_SWEEP(rnd, "qx_mul on random pairs against the exact product (input: k)");
    Spread g{777};
    for (uint32_t k = 0; k < qx_check::points(400000); ++k) {
        const int32_t a = g.next(), b = g.next();
        const uint32_t r = k % 32u;
        rnd.expect(qx_mul(a, b, r) == ref_mul(a, b, r), k);
    }
}

// Around the saturation edges at radix 16, where the rounded quotient crosses 2^31 - 1 or
// -2^31, and on exact ties (products whose low 16 bits are 0x8000): radix 16 itself and 48
// (the same radix, masked), which take different paths on some targets, against the
// exact product.
void multiply_edges_radix16() {
    QX_SWEEP(sw, "qx_mul at radix 16 and 48 near saturation and on ties (input: x << 32 | y)");
    const int32_t ys[] = {65536, 65535, 65537, -65536, -65535, 131072, 98304, -196608, 983055};
    near_product_edges(ys, [&sw](int32_t x, int32_t y) {
        sw.expect(qx_mul(x, y, 16) == ref_mul(x, y, 16) && qx_mul(x, y, 48) == ref_mul(x, y, 16),
                  (int64_t)((uint64_t)(uint32_t)x << 32 | (uint32_t)y));
    });
    // Ties: x * 2^15 for odd x has low 16 bits 0x8000 (x * 32768 / 65536 = x / 2).
    Spread g{4242};
    for (uint32_t k = 0; k < qx_check::points(20000); ++k) {
        const int32_t x = g.next() | 1, y = (k & 1) ? 32768 : -32768;
        sw.expect(qx_mul(x, y, 16) == ref_mul(x, y, 16) && qx_mul(x, y, 48) == ref_mul(x, y, 16),
                  (int64_t)((uint64_t)(uint32_t)x << 32 | (uint32_t)y));
    }
}

void division_functions_listed() {
    QX_TABLE(kQxDivCases, [](const QxDivCase& c) { return qx_div(c.a, c.b, c.r); });
    QX_TABLE_AS("kDivCases(qx_div)", kDivCases,
                [](const QxDivCase& c) { return qx_div(c.a, c.b, c.r); });
    QX_TABLE_AS("kDiv32Cases(qx_div32)", kDiv32Cases,
                [](const QxDivCase& c) { return qx_div32(c.a, c.b, c.r); });
}

void division_functions_exact() {
    QX_SWEEP(edges,
             "qx_div, qx_div32 on edge operands at every radix (input: radix * 2^16 + pair)");
    for (uint32_t r = 0; r < 32; ++r)
        for (uint32_t i = 0; i < sizeof kArithEdges / sizeof kArithEdges[0]; ++i)
            for (uint32_t j = 0; j < sizeof kArithEdges / sizeof kArithEdges[0]; ++j) {
                const int32_t a = kArithEdges[i], b = kArithEdges[j];
                edges.expect(qx_div(a, b, r) == ref_div(a, b, r) &&
                                 qx_div32(a, b, r) == ref_div32(a, b, r),
                             (int64_t)r * 65536 + i * 256 + j);
            }
    QX_SWEEP(rnd, "qx_div, qx_div32 on random pairs against exact arithmetic (input: k)");
    Spread g{4242};
    for (uint32_t k = 0; k < qx_check::points(400000); ++k) {
        const int32_t a = g.next(), b = g.next();
        const uint32_t r = k % 32u;
        rnd.expect(qx_div(a, b, r) == ref_div(a, b, r) && qx_div32(a, b, r) == ref_div32(a, b, r),
                   k);
    }
}

#if QX_SMALL_CORE
// The small-core division's reciprocal, on every interval of 2^14 values of dn over which it is
// constant: at most 2^47 / dn at the interval's top (y * dn <= 2^47) and within 14 of it at
// the bottom (2^47 <= (y + 14) * dn), in exact 64-bit products.
void reciprocal_bounds() {
    QX_SWEEP(sw, "recip47 below 2^47 / dn by 0..14 on every interval (input: interval)");
    for (uint32_t k = 0; k < 65536u; k += qx_check::stride(1)) {
        const uint32_t lo = 0x40000000u + (k << 14), hi = lo + 0x3FFFu;
        const uint64_t y = qx_internal::recip47(lo);
        sw.expect(qx_internal::recip47(hi) == y && y * hi <= (UINT64_C(1) << 47) &&
                      (y + 14u) * lo >= (UINT64_C(1) << 47),
                  k);
    }
}
#endif

// Divisors at both ends of every interval of 2^14 values over which the reciprocal estimate of
// the small-core division is constant (2^30 + k * 2^14 .. + 2^14 - 1, k = 0..65535, and
// the same shifted right by 13, which the division normalises back), each with dividends
// that leave the largest remainders (the estimate then falls furthest below the digit) and
// quotients over the whole 32-bit range, against exact arithmetic.
void division_at_reciprocal_intervals() {
    QX_SWEEP(sw, "qx_div, qx_div32 at the ends of every reciprocal interval (input: k * 4 + end)");
    for (uint32_t k = 0; k < 65536u; k += qx_check::stride(1)) {
        for (uint32_t end = 0; end < 4; ++end) {
            uint32_t d = 0x40000000u + (k << 14) + ((end & 1u) != 0 ? 0x3FFFu : 0u);
            if (end >= 2) d >>= 13;
            const int32_t b = (int32_t)d, nb = (int32_t)(0u - d);
            // a = -1, a * 2^31 = b - 1 (one below a quotient step at radix 0), INT32_MAX:
            // remainders near b - 1 for the listed radixes.
            const int32_t as[] = {-1, b - 1, INT32_MAX, INT32_MIN + 1, (int32_t)(d / 3u * 2u + 1u)};
            const uint32_t rs[] = {0, 1, 15, 16, 30, 31};
            bool ok = true;
            for (int32_t a : as) {
                for (uint32_t r : rs) {
                    ok = ok && qx_div(a, b, r) == ref_div(a, b, r) &&
                         qx_div(a, nb, r) == ref_div(a, nb, r) &&
                         qx_div32(a, b, r) == ref_div32(a, b, r);
                }
            }
            sw.expect(ok, (int64_t)k * 4 + end);
        }
    }
}

// Operands the compiler cannot see: the macros take the function path, and each operand
// expression is evaluated once there.
int g_sample_calls = 0;
int32_t next_sample() {
    ++g_sample_calls;
    return qx_check::opaque((int32_t)458752); // 7.0
}

void division_macros_at_run_time() {
    g_sample_calls = 0;
    QX_EXPECT_EQ(QX_DIV(next_sample(), INT32_C(2) << 16, 16), 229376);
    QX_EXPECT_EQ(g_sample_calls, 1);
    QX_EXPECT_EQ(QX_DIV32(next_sample(), 3, 0), 152917);
    QX_EXPECT_EQ(g_sample_calls, 2);
    QX_SWEEP(sw, "QX_DIV, QX_DIV32 with run-time operands against exact arithmetic (input: k)");
    Spread g{99};
    for (uint32_t k = 0; k < qx_check::points(20000); ++k) {
        const int32_t a = qx_check::opaque(g.next()), b = qx_check::opaque(g.next());
        const uint32_t r = qx_check::opaque(k % 32u);
        sw.expect(QX_DIV(a, b, r) == ref_div(a, b, r) && QX_DIV32(a, b, r) == ref_div32(a, b, r),
                  k);
    }
}

static_assert(QX_DIV(-7, 3, 16) == -152917, "");
static_assert(QX_DIV32(-7, 3, 8) == -597, "");

} // namespace

QX_SUITE(core) {
    QX_RUN(sentinels);
    QX_RUN(integer_conversions);
    QX_RUN(change_radix);
    QX_RUN(num_truncates_and_saturates);
    QX_RUN(aligned_add_and_sub);
    QX_RUN(division_listed);
    QX_RUN(division_nearest);
    QX_RUN(saturation_listed);
    QX_RUN(saturation_against_wide);
    QX_RUN(saturation_edges);
    QX_RUN(multiply_listed);
    QX_RUN(multiply_exact);
    QX_RUN(multiply_edges_radix16);
    QX_RUN(division_functions_listed);
    QX_RUN(division_functions_exact);
    QX_RUN(division_at_reciprocal_intervals);
#if QX_SMALL_CORE
    QX_RUN(reciprocal_bounds);
#endif
    QX_RUN(division_macros_at_run_time);
}
