// core.cpp - s15.16 multiplication and saturating arithmetic.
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
