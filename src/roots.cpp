// roots.cpp - square root and exact hypotenuse (rounded integer roots), and the root step
// shared with the inverse trigonometry.
//
// Everything here is integer code without division or tables: one digit-by-digit square root
// of an unsigned 64-bit integer, rounded to nearest, and thin front ends that scale their
// arguments so that the integer root is the root at the wanted radix.
#include "qx_internal.h"

namespace qx_internal {

uint32_t qx_isqrt64(uint64_t a) {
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
    const uint64_t scaled = (uint64_t)(uint32_t)value << (radix & 31u);
    return (int32_t)qx_internal::qx_isqrt64(scaled);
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
