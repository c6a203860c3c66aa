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
    int64_t p = ((int64_t)x * y + 0x8000) >> 16; // |p| <= 2^46: rounded s15.16 product
    if (p <= INT32_MIN) return INT32_MIN;
    if (p >= INT32_MAX) return QX_POS_INF;
    return (int32_t)p;
}

int32_t QX_FixAddSat(int32_t x, int32_t y) {
    uint32_t s = (uint32_t)x + (uint32_t)y; // two's-complement sum, wraps
    int32_t sum = (int32_t)s;
    // Overflow happened iff both operands share a sign and the sum has the other one.
    if (x >= 0 && y >= 0 && sum < 0) return QX_POS_INF;
    if (x < 0 && y < 0 && sum >= 0) return INT32_MIN;
    return sum;
}

} // extern "C"
