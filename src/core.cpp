// core.cpp - multiplication, division and saturating arithmetic.
//
// All wrapping arithmetic goes through uint32_t so that no operand pair can overflow a
// signed type; the 64-bit products below are exact (|x * y| <= 2^62).
#include "qx_internal.h"

extern "C" {

int32_t QX_FixMuls(int32_t x, int32_t y) {
    // x * y is at radix 32 (exact, |p| <= 2^62); + 0x8000 rounds half up; >> 16 is a floor
    // back to radix 16. The low 32 bits are kept: out-of-range products wrap.
#if QX_SMALL_CORE
    return qx_internal::fixmuls_narrow(x, y); // three 32-bit products, same result
#else
    int64_t p = (int64_t)x * y + 0x8000;
    return (int32_t)(uint32_t)(uint64_t)(p >> 16);
#endif
}

int32_t QX_FixMulSat(int32_t x, int32_t y) {
    // x * y + 0x8000 is exact in 64 bits (|x * y| <= 2^62); the rounded s15.16 product is it
    // shifted right by 16. That fits 32 bits exactly when the high word h lies in
    // -2^15 .. 2^15 - 1; otherwise the product saturates with the sign of h.
    const uint64_t p = (uint64_t)((int64_t)x * y + 0x8000);
    const uint32_t h = (uint32_t)(p >> 32);
    if (h + 0x8000u > 0xFFFFu) return (int32_t)h < 0 ? INT32_MIN : QX_POS_INF;
    return (int32_t)((h << 16) | ((uint32_t)p >> 16));
}

int32_t QX_FixAddSat(int32_t x, int32_t y) {
    const uint32_t s = (uint32_t)x + (uint32_t)y; // two's-complement sum, wraps
    // Overflow happened iff both operands share a sign and the sum has the other one: then
    // bit 31 of s differs from that of both operands. The saturated value takes x's sign.
    if ((int32_t)((s ^ (uint32_t)x) & (s ^ (uint32_t)y)) < 0) return x < 0 ? INT32_MIN : QX_POS_INF;
    return (int32_t)s;
}

} // extern "C"

namespace {

using qx_internal::magnitude;

// The exact 64-bit product x * y of two magnitudes (each at most 2^31) as hi:lo words.
// Small cores form it from four 16 x 16 -> 32-bit products: with x = xh * 2^16 + xl and
// y = yh * 2^16 + yl, x * y = xh*yh * 2^32 + (xl*yh + xh*yl) * 2^16 + xl*yl. The middle sum
// may carry out of 32 bits (each term is below 2^32 - 2^17 + 2); that carry is worth 2^48,
// 0x10000 in the high word.
QX_HOT_INLINE void mul_u32(uint32_t x, uint32_t y, uint32_t& hi, uint32_t& lo) {
#if QX_SMALL_CORE
    const uint32_t xl = x & 0xFFFFu, xh = x >> 16, yl = y & 0xFFFFu, yh = y >> 16;
    const uint32_t ll = xl * yl;
    const uint32_t m2 = xh * yl;
    const uint32_t mid = xl * yh + m2;
    lo = ll + (mid << 16);
    hi = xh * yh + (mid >> 16) + (mid < m2 ? 0x10000u : 0u) + (lo < ll ? 1u : 0u);
#else
    const uint64_t p = (uint64_t)x * y;
    hi = (uint32_t)(p >> 32);
    lo = (uint32_t)p;
#endif
}

// floor((hi * 2^32 + lo) / d) for d != 0 and hi < d (so the quotient is below 2^32).
// A dividend below 2^32 takes the 32-bit division. Small cores have no divide instruction:
// for a wider dividend, binary long division, one quotient bit per step, in 32-bit words.
// The leading quotient bits known to be zero are skipped: shifted left by
// z = clz(hi) - clz(d) - 1 (or 0), the high word still has fewer bits than d, so the first z
// quotient bits are 0 and only 32 - z steps remain (17 for operands of similar size at
// radix 16). Each step doubles the remainder (the bit it may push past 2^32 is kept in
// `top`, and then d always fits) and subtracts d when it fits; the quotient bits enter lo
// from the right as the dividend bits leave it on the left.
uint32_t udiv64_32(uint32_t hi, uint32_t lo, uint32_t d) {
    if (hi == 0) return lo / d;
#if QX_SMALL_CORE
    using qx_internal::clz32;
    const uint32_t zh = clz32(hi), zd = clz32(d);   // zh >= zd since hi < d
    const uint32_t z = zh > zd ? zh - zd - 1u : 0u; // 0..30
    if (z != 0) {
        hi = (hi << z) | (lo >> (32u - z));
        lo <<= z;
    }
    for (uint32_t n = 32u - z; n != 0; --n) {
        const uint32_t top = hi >> 31;
        hi = (hi << 1) | (lo >> 31);
        lo <<= 1;
        if (top != 0 || hi >= d) {
            hi -= d;
            lo |= 1u;
        }
    }
    return lo;
#else
    return (uint32_t)((((uint64_t)hi << 32) | lo) / d);
#endif
}

// A magnitude with its sign, saturated: 2^31 - 1 when positive, 2^31 when negative; a
// non-zero hi means the magnitude is 2^32 or more.
QX_HOT_INLINE int32_t signed_sat(bool negative, uint32_t hi, uint32_t m) {
    if (negative) return (hi != 0 || m > 0x80000000u) ? INT32_MIN : (int32_t)(0u - m);
    return (hi != 0 || m > 0x7FFFFFFFu) ? INT32_MAX : (int32_t)m;
}

} // namespace

extern "C" {

int32_t qx_mul(int32_t a, int32_t b, uint32_t radix) {
    radix &= 31u;
    uint32_t hi, lo;
    mul_u32(magnitude(a), magnitude(b), hi, lo); // |a * b| <= 2^62, at radix 2 * radix
    if (radix != 0) {
        // Half a step, 2^(radix - 1), added to the magnitude rounds ties away from zero;
        // then the 64-bit word is shifted right by radix (32 - radix is 1..31).
        const uint32_t half = (uint32_t)1 << (radix - 1u);
        lo += half;
        hi += lo < half ? 1u : 0u;
        lo = (lo >> radix) | (hi << (32u - radix));
        hi >>= radix;
    }
    return signed_sat((a < 0) != (b < 0), hi, lo);
}

int32_t qx_div(int32_t a, int32_t b, uint32_t radix) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    radix &= 31u;
    const uint32_t d = magnitude(b);
    // |a| * 2^radix as hi:lo (below 2^62), plus floor(d / 2): the floor of the sum divided
    // by d is the quotient rounded to nearest, ties away from zero.
    const uint32_t m = magnitude(a);
    uint32_t hi = radix != 0 ? m >> (32u - radix) : 0u;
    uint32_t lo = m << radix;
    const uint32_t half = d >> 1;
    lo += half;
    hi += lo < half ? 1u : 0u;
    // A quotient of 2^32 or more saturates whatever its sign.
    if (hi >= d) return (a < 0) != (b < 0) ? INT32_MIN : INT32_MAX;
    return signed_sat((a < 0) != (b < 0), 0u, udiv64_32(hi, lo, d));
}

int32_t qx_div32(int32_t a, int32_t b, uint32_t radix) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    // a * 2^radix wraps modulo 2^32; the quotient of the magnitudes is truncated, which is
    // truncation toward zero of the signed quotient. Only -2^31 / -1 gives 2^31: saturated.
    const int32_t n = (int32_t)((uint32_t)a << (radix & 31u));
    return signed_sat((n < 0) != (b < 0), 0u, udiv64_32(0u, magnitude(n), magnitude(b)));
}

} // extern "C"
