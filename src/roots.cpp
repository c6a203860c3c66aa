// roots.cpp - square root and exact hypotenuse (rounded integer roots), and the root step
// shared with the inverse trigonometry.
//
// Everything here is integer code without division or tables: one digit-by-digit square root
// of an unsigned 64-bit integer, rounded to nearest, and thin front ends that scale their
// arguments so that the integer root is the root at the wanted radix.
#include "qx_internal.h"

extern "C" {

// Reciprocal square root, for the root on cores without a 64-bit multiply:
// gQX_RSQRT_TAB[j] = round(65536 / sqrt(1 + j/32)), j = 0..96 (x from 1.0 to 4.0 in steps of
// 1/32), except entry 0 (65536), which is stored as 65535. Falling; neighbours differ by at
// most 1000. Linear interpolation over 16 fraction bits is within 7.5 units (1.2e-4 relative).
const uint16_t gQX_RSQRT_TAB[97] = {
    65535, 64535, 63579, 62664, 61788, 60947, 60140, 59364, 58617, 57898, 57205, 56535, 55889,
    55265, 54661, 54076, 53510, 52961, 52429, 51912, 51411, 50923, 50450, 49989, 49541, 49104,
    48679, 48265, 47861, 47467, 47082, 46707, 46341, 45983, 45633, 45292, 44957, 44630, 44310,
    43997, 43691, 43390, 43096, 42808, 42525, 42248, 41977, 41710, 41449, 41192, 40940, 40693,
    40450, 40211, 39977, 39746, 39520, 39297, 39078, 38863, 38651, 38443, 38238, 38036, 37837,
    37642, 37449, 37260, 37073, 36889, 36708, 36529, 36353, 36179, 36008, 35840, 35673, 35509,
    35347, 35188, 35030, 34875, 34722, 34571, 34421, 34274, 34128, 33985, 33843, 33703, 33564,
    33427, 33292, 33159, 33027, 32897, 32768,
};

} // extern "C"

namespace qx_internal {

uint32_t qx_isqrt62_narrow(uint32_t hi, uint32_t lo) {
    if ((hi | lo) == 0) return 0;
    // Normalise by an even shift 2d: A = a * 4^d has its leading bit pair at the top, so its
    // high word m lies in [2^30, 2^32); l is its low word. sqrt(a) = sqrt(A) / 2^d, d = 1..31
    // (a < 2^62 leaves at least two leading zeros).
    uint32_t m, l, d;
    if (hi == 0) {
        const uint32_t s = clz_even(lo);
        m = lo << s;
        l = 0;
        d = 16u + (s >> 1);
    } else {
        const uint32_t s = clz_even(hi); // 2..30
        m = (hi << s) | (lo >> (32u - s));
        l = lo << s;
        d = s >> 1;
    }
    // y ~ 2^31 / sqrt(m) (32768 .. 65535): the table interpolated over bits 24..9 of m.
    const uint32_t i = (m >> 25) - 32u; // 0..95
    const uint32_t f = (m >> 9) & 0xFFFFu;
    const uint32_t y0 = gQX_RSQRT_TAB[i];
    const uint32_t y = y0 - (((y0 - gQX_RSQRT_TAB[i + 1]) * f) >> 16);
    // r ~ sqrt(m) (2^15 .. 2^16) within 8 units, then one Newton step r += (m - r^2) / (2r)
    // with 1 / (2r) ~ y / 2^32 leaves it within 1. Each m - r^2 is a few times 2^20 at most,
    // so it is exact modulo 2^32; (e * (y >> 7)) stays below 2^30 in magnitude.
    uint32_t r = ((m >> 16) * y) >> 15;
    int32_t e = (int32_t)(m - r * r);
    r += (uint32_t)((int32_t)((uint32_t)e * (y >> 7)) >> 25);
    e = (int32_t)(m - r * r); // |e| <= 2^18
    // sqrt(A) = r * 2^16 + q with q ~ (e * 2^32 + l) / (2r * 2^16) = n * y / 2^28, where
    // n = e * 2^12 + l / 2^20 (|n| < 2^30); n * y from two 16-bit halves of n. q is within
    // about 10 units of the true offset (|q| < 2^17).
    const int32_t n = (int32_t)(((uint32_t)e << 12) + (l >> 20));
    const int32_t nh = n >> 16;
    const uint32_t nl = (uint32_t)n & 0xFFFFu;
    const int32_t q = (nh * (int32_t)y + (int32_t)((nl * y) >> 16)) >> 12;
    // Estimate of the rounded root: (r * 2^16 + q + 2^(d-1)) >> d, taken in two steps so that
    // no intermediate exceeds 32 bits (r * 2^15 + q / 2 < 2^31 + 2^16).
    const uint32_t half = UINT32_C(1) << (d - 1u);
    uint32_t root = ((r << 15) + (uint32_t)((q + (int32_t)half) >> 1)) >> (d - 1u);
    // Exact correction to root^2 - root < a <= root^2 + root with the remainder
    // a - root^2, one step per unit of error. For d >= 4 the root is below 2^28 + 2^12 and the
    // remainder below 2^30 in magnitude, so the low words give it exactly; otherwise it is
    // formed in 64 bits from 16-bit halves of the root (root < 2^31 + 2^16).
    if (d >= 4u) {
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
    const uint32_t rh = root >> 16, rl = root & 0xFFFFu;
    const uint64_t sq =
        ((uint64_t)(rh * rh) << 32) + ((uint64_t)(rh * rl) << 17) + (uint64_t)(rl * rl);
    int64_t rem = (int64_t)((((uint64_t)hi << 32) | lo) - sq);
    while (rem > (int64_t)root) {
        rem -= 2 * (int64_t)root + 1;
        ++root;
    }
    while (rem <= -(int64_t)root) {
        --root;
        rem += 2 * (int64_t)root + 1;
    }
    return root;
}

uint32_t qx_isqrt64(uint64_t a) {
#if QX_NARROW_MUL
    if ((a >> 62) == 0) return qx_isqrt62_narrow((uint32_t)(a >> 32), (uint32_t)a);
#endif
    if (a == 0) return 0;
    uint64_t n = a;
    // Starting bit: the greatest power of 4 not above n (an even bit position 0..62).
    const unsigned top = 63u - (unsigned)__builtin_clzll(n); // highest set bit, 0..63
    uint64_t bit = UINT64_C(1) << (top & ~1u);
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

int32_t QX_sqrt(int32_t value, uint32_t radix) {
    if (value < 0) return QX_DOMAIN_ERROR;
        // sqrt(v * 2^-r) * 2^r == sqrt(v * 2^r): the integer root of the value shifted left by r
        // is the root at radix r. v * 2^r < 2^62, so the root is below 2^31 and fits.
#if QX_NARROW_MUL
    // The words of v * 2^r without a 64-bit shift.
    const uint32_t r = radix & 31u, v = (uint32_t)value;
    return (int32_t)qx_internal::qx_isqrt62_narrow(r ? v >> (32u - r) : 0u, v << r);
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

// ---- Inverse trigonometry ----------------------------------------------------------------
