// roots.cpp - square root and exact hypotenuse (rounded integer roots) and the shift-and-add
// hypotenuse estimate.
//
// The roots are integer code without division: one square root of an unsigned 64-bit
// integer, rounded to nearest (a reciprocal-root table with one Newton step and an exact
// correction below 2^56, digit-by-digit bit pairs above), and thin front ends that scale
// their arguments so that the integer root is the root at the wanted radix. On small cores
// (QX_SMALL_CORE: no 64-bit multiply) the root above 2^56 uses 32-bit words only.
#include "qx_internal.h"

using qx_internal::magnitude;

// The root below 2^56 on every target: a reciprocal-root table, one Newton step and an
// exact remainder correction, 32-bit products only (several times faster than the
// bit-pair steps on any core).
extern "C" {

// Reciprocal square root, for the root below 2^56: gQX_RSQRT_TAB[j] =
// round(65536 / sqrt(1 + j/16)), j = 0..48 (x from 1.0 to 4.0 in steps of 1/16), except entry 0
// (65536), stored as 65535. Falling; neighbours differ by at most 1956. Linear interpolation
// over 16 fraction bits is within 22 units (3.3e-4 relative).
const uint16_t gQX_RSQRT_TAB[49] QX_ROM = {
    65535, 63579, 61788, 60140, 58617, 57205, 55889, 54661, 53510, 52429, 51411, 50450, 49541,
    48679, 47861, 47082, 46341, 45633, 44957, 44310, 43691, 43096, 42525, 41977, 41449, 40940,
    40450, 39977, 39520, 39078, 38651, 38238, 37837, 37449, 37073, 36708, 36353, 36008, 35673,
    35347, 35030, 34722, 34421, 34128, 33843, 33564, 33292, 33027, 32768,
};

} // extern "C"

namespace qx_internal {

uint32_t qx_isqrt56_narrow(uint32_t hi, uint32_t lo) {
    if ((hi | lo) == 0) return 0;
    // Normalise by an even shift 2d: A = a * 4^d has its leading bit pair at the top, so its
    // high word m lies in [2^30, 2^32); l is its low word. sqrt(a) = sqrt(A) / 2^d, d = 4..31
    // (a < 2^56 leaves at least eight leading zeros).
    uint32_t m, l, d;
    if (hi == 0) {
        const uint32_t s = clz_even(lo);
        m = lo << s;
        l = 0;
        d = 16u + (s >> 1);
    } else {
        const uint32_t s = clz_even(hi); // 8..30
        m = (hi << s) | (lo >> (32u - s));
        l = lo << s;
        d = s >> 1;
    }
    // y ~ 2^31 / sqrt(m) (32768 .. 65535): the table interpolated over bits 25..10 of m.
    const uint32_t i = (m >> 26) - 16u; // 0..47
    const uint32_t f = (m >> 10) & 0xFFFFu;
    const uint32_t y0 = qx_internal::rom(&gQX_RSQRT_TAB[i]);
    const uint32_t y = y0 - (((y0 - qx_internal::rom(&gQX_RSQRT_TAB[i + 1])) * f) >> 16);
    // r ~ sqrt(m) (2^15 .. 2^16) within 26 units, then one Newton step r += (m - r^2) / (2r)
    // with 1 / (2r) ~ y / 2^32 leaves it within 1. Each m - r^2 is below 2^22 in magnitude, so
    // it is exact modulo 2^32, and e * (y >> 8) stays below 2^30.
    uint32_t r = ((m >> 16) * y) >> 15;
    int32_t e = (int32_t)(m - r * r);
    r += (uint32_t)((int32_t)((uint32_t)e * (y >> 8)) >> 24);
    e = (int32_t)(m - r * r); // |e| <= 2^18
    // sqrt(A) = r * 2^16 + q with q ~ (e * 2^32 + l) / (2r * 2^16) = n * y / 2^28, where
    // n = e * 2^12 + l / 2^20 (|n| < 2^30); n * y from two 16-bit halves of n. q is within
    // about 45 units of the true offset (|q| < 2^17), under 3 units of the root for d >= 4 and
    // under 0.2 for d >= 8 (every radix-16 argument).
    const int32_t n = (int32_t)(((uint32_t)e << 12) + (l >> 20));
    const int32_t nh = n >> 16;
    const uint32_t nl = (uint32_t)n & 0xFFFFu;
    const int32_t q = (nh * (int32_t)y + (int32_t)((nl * y) >> 16)) >> 12;
    // Estimate of the rounded root: (r * 2^16 + q + 2^(d-1)) >> d, taken in two steps so that
    // no intermediate exceeds 32 bits (r * 2^15 + q / 2 < 2^31 + 2^16).
    const uint32_t half = UINT32_C(1) << (d - 1u);
    uint32_t root = ((r << 15) + (uint32_t)((q + (int32_t)half) >> 1)) >> (d - 1u);
    // Exact correction to root^2 - root < a <= root^2 + root with the remainder a - root^2,
    // one step per unit of error. The root is below 2^28 + 2^12 (d >= 4), so the remainder
    // is below 2^30 in magnitude and the low words give it exactly.
    int32_t rem = (int32_t)(lo - root * root);
    while (rem > (int32_t)root) {
        rem -= (int32_t)(2u * root + 1u);
        ++root;
    }
    while (rem <= -(int32_t)root) {
        --root;
        rem += (int32_t)(2u * root + 1u);
    }
    return root;
}

uint32_t qx_isqrt64(uint64_t a) {
    if ((a >> 56) == 0) return qx_isqrt56_narrow((uint32_t)(a >> 32), (uint32_t)a);
    uint64_t n = a;
#if QX_SMALL_CORE
    // Here a >= 2^56: start from the top bit pair (a leading-zero count is a library call on
    // these cores). Steps above the leading pair leave res at 0, so the result is the same.
    uint64_t bit = UINT64_C(1) << 62;
#else
    // Starting bit: the greatest power of 4 not above n (here a >= 2^56: an even bit
    // position 56..62).
    const unsigned top = 63u - (unsigned)__builtin_clzll(n); // highest set bit, 0..63
    uint64_t bit = UINT64_C(1) << (top & ~1u);
#endif
    uint64_t res = 0; // partial root, always below 2^32
    // Bit-pair method: one result bit per step, at most 32 steps. Afterwards res is
    // floor(sqrt(a)) and n the remainder a - res^2 (0 <= n <= 2 * res).
    while (bit != 0) {
        if (n >= res + bit) {
            n -= res + bit;
            res = (res >> 1) + bit;
        } else {
            res >>= 1;
        }
        bit >>= 2;
    }
    // Round to nearest: sqrt(a) > res + 1/2 exactly when a >= res^2 + res + 1, that is when
    // the remainder exceeds res. An exact half cannot occur for an integer a.
    if (n > res) ++res;
    // Only a >= 2^64 - 2^32 + 1 rounds up to 2^32, which does not fit: saturate there.
    if (res > UINT32_MAX) return UINT32_MAX;
    return (uint32_t)res;
}

} // namespace qx_internal

extern "C" {

// ---- Square root and exact hypotenuse ----------------------------------------------------

// sqrt(v * 2^-r) * 2^r == sqrt(v * 2^r): the integer root of the value shifted left by r is
// the root at radix r. v * 2^r < 2^62, so the root is below 2^31 and fits.
int32_t QX_sqrt(int32_t value, uint32_t radix) {
    if (value < 0) return QX_DOMAIN_ERROR;
#if QX_SMALL_CORE
    // The words of v * 2^r without a 64-bit shift; below 2^56 (every value at radixes up to
    // 25) the table-and-multiply root, above it the bit-pair steps. Where a 64-bit shift is
    // one instruction, qx_isqrt64 makes the same choice on the shifted value.
    const uint32_t r = radix & 31u, v = (uint32_t)value;
    const uint32_t hi = r ? v >> (32u - r) : 0u, lo = v << r;
    if (hi < (UINT32_C(1) << 24)) return (int32_t)qx_internal::qx_isqrt56_narrow(hi, lo);
    return (int32_t)qx_internal::qx_isqrt64(((uint64_t)hi << 32) | lo);
#else
    const uint64_t scaled = (uint64_t)(uint32_t)value << (radix & 31u);
    return (int32_t)qx_internal::qx_isqrt64(scaled);
#endif
}

int32_t QX_hypot(int32_t x, int32_t y) {
    // Each square is exact in 64 bits (at most 2^62); their sum (at most 2^63) only fits
    // unsigned. The root of the squares (at twice the radix) is back at the operands' radix.
    const uint64_t xx = (uint64_t)((int64_t)x * x);
    const uint64_t yy = (uint64_t)((int64_t)y * y);
    const uint32_t root = qx_internal::qx_isqrt64(xx + yy);
    // A rounded root of 2^31 or more does not fit the signed result.
    if (root > (uint32_t)INT32_MAX) return QX_POS_INF;
    return (int32_t)root;
}

} // extern "C"

// ---- Fast hypotenuse ---------------------------------------------------------------------

#if QX_HYPOT8_BRANCH_FREE
namespace qx_internal {
// The eight regions of the QX_hypot_fast8 estimate (see hypot8_sorted in qx_internal.h).
#define P(shift) (UINT64_C(1) << (32 - (shift)))
#define N        UINT32_C(0xFFFFFFFF)
const Hypot8Region kHypot8Regions[8] = {
    // 1: q in [0, 1/8]
    {{P(10), 0, 0, P(4), P(11), 0, 0}, {N, 0, 0, 0, N, 0, 0}, 2},
    // 2: q in (1/8, 1/4]
    {{P(6), P(11), 0, P(2), P(4), P(8), P(12)}, {N, N, 0, 0, N, N, 0}, 4},
    // 3: q in (1/4, 3/8]
    {{P(4), P(6), P(9), P(2), P(4), P(6), P(9)}, {N, 0, 0, 0, 0, N, 0}, 2},
    // 4: q in (3/8, 1/2]
    {{P(4), P(6), P(8), P(1), P(3), P(5), P(7)}, {N, N, N, 0, N, 0, N}, 5},
    // 5: q in (1/2, 5/8]
    {{P(3), P(9), P(12), P(1), P(6), P(8), P(10)}, {N, N, N, 0, N, 0, 0}, 4},
    // 6: q in (5/8, 3/4]
    {{P(2), P(4), P(6), P(1), P(4), P(11), 0}, {N, 0, 0, 0, 0, 0, 0}, 1},
    // 7: q in (3/4, 7/8]
    {{P(2), P(5), P(10), P(1), P(3), P(10), P(12)}, {N, 0, N, 0, 0, 0, 0}, 2},
    // 8: q in (7/8, 1]
    {{P(2), P(6), P(8), P(0), P(2), P(4), P(8)}, {N, N, N, 0, N, N, N}, 6},
};
#undef P
#undef N
} // namespace qx_internal
#endif

extern "C" {

// An estimate of 2^31 or more does not fit the signed result and gives QX_POS_INF.
int32_t QX_hypot_fast8(int32_t x, int32_t y) {
    // Magnitudes 0..0x7FFFFFFF: the magnitude 2^31 of INT32_MIN is clamped one below.
    // Only 2^31 has bit 31 set, so subtracting that bit clamps it and leaves the rest.
    uint32_t ax = magnitude(x), ay = magnitude(y);
    ax -= ax >> 31;
    ay -= ay >> 31;
    const uint32_t h = qx_internal::hypot8_sorted(ax > ay ? ax : ay, ax > ay ? ay : ax);
    if (h > 0x7FFFFFFFu) return QX_POS_INF;
    return (int32_t)h;
}

} // extern "C"
