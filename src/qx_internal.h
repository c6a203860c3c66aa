// qx_internal.h - declarations shared between the library's sources; not installed.
//
// Everything here has C++ linkage inside namespace qx_internal (or is a constant table
// with extern "C" linkage where noted) and is not part of the public interface.
#ifndef QX_INTERNAL_H
#define QX_INTERNAL_H

#include "qx_math.h"

#include <limits.h>

// ---- Target selection and shared helpers ---------------------------------------------------
//
// ARMv6-M (Cortex-M0, M0+, M1) and ARMv8-M Baseline (Cortex-M23) multiply only 32 x 32 -> 32
// bits and have no count-leading-zeros instruction (ARMv6-M no divide either): there a 64-bit
// product is a library call of some 40 instructions, a division one of some 60 and
// __builtin_clz another call. QX_SMALL_CORE selects, at compile time, code built from
// 16 x 16 -> 32-bit products, reciprocal tables and table-guided searches instead. It gives
// bit-identical results on every target. The host tests build the library a second time with
// QX_SMALL_CORE=1 given on the command line, run the subsystem suites against it and compare
// each helper with its 64-bit form.
#ifndef QX_SMALL_CORE
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
#define QX_SMALL_CORE 1
#else
#define QX_SMALL_CORE 0
#endif
#endif

// QX_NO_DIVIDE: the core has no divide instruction, so that a 32-bit division is a library
// call of several hundred cycles: the small cores, and 8-bit AVR, which otherwise takes the
// general paths (on the ATmega328P those are the smaller and mostly the faster ones). The
// text functions then form digits and fraction bits by subtraction, with the same results.
#ifndef QX_NO_DIVIDE
#if QX_SMALL_CORE || defined(__AVR__)
#define QX_NO_DIVIDE 1
#else
#define QX_NO_DIVIDE 0
#endif
#endif

// The helpers below are a few instructions each: forced inline, since -Os would otherwise
// keep some of them as calls that cost more than their bodies.
#define QX_HOT_INLINE inline __attribute__((always_inline))

namespace qx_internal {

// Leading zeros of a non-zero word rounded down to an even count (0..30): the shift that
// brings the leading bit pair of x to the top. Four test-and-shift steps (each test is a
// right shift: no constant to load).
QX_HOT_INLINE uint32_t clz_even(uint32_t x) {
    uint32_t n = 0;
    if ((x >> 16) == 0) {
        n = 16;
        x <<= 16;
    }
    if ((x >> 24) == 0) {
        n += 8;
        x <<= 8;
    }
    if ((x >> 28) == 0) {
        n += 4;
        x <<= 4;
    }
    if ((x >> 30) == 0) n += 2;
    return n;
}

// Leading zeros of a non-zero word, 0..31.
QX_HOT_INLINE uint32_t clz_narrow(uint32_t x) {
    const uint32_t n = clz_even(x);
    return n + (((x << n) >> 31) ^ 1u);
}

// Leading zeros of a non-zero word, 0..31: the instruction where the core has one, the
// four-step search where it has not (small cores), on every target through a 32-bit type.
QX_HOT_INLINE uint32_t clz32(uint32_t x) {
#if QX_SMALL_CORE
    return clz_narrow(x);
#elif UINT_MAX >= 0xFFFFFFFFu
    return (uint32_t)__builtin_clz(x);
#else
    return (uint32_t)__builtin_clzl(x); // 16-bit int: unsigned long is the 32-bit type
#endif
}

// floor((x * y + 2^15) / 2^16) modulo 2^32, the rounded s15.16 product of QX_FixMuls, from
// three 32-bit products: with x = xh * 2^16 + xl (xh = x >> 16 signed, xl = the low 16 bits,
// unsigned) and y = yh * 2^16 + yl likewise, x * y = (xh * y + xl * yh) * 2^16 + xl * yl, and
// only the last term has bits below 2^16. xl * yl + 2^15 <= 0xFFFE8001 does not carry out of
// 32 bits; the other terms are taken modulo 2^32 through uint32_t, as the result is.
QX_HOT_INLINE int32_t fixmuls_narrow(int32_t x, int32_t y) {
    const uint32_t xl = (uint32_t)x & 0xFFFFu, yl = (uint32_t)y & 0xFFFFu;
    const uint32_t high = (uint32_t)(x >> 16) * (uint32_t)y + xl * (uint32_t)(y >> 16);
    return (int32_t)(high + ((xl * yl + 0x8000u) >> 16));
}

// floor(d * w / 2^24) for 0 <= d < 2^15 and 0 <= w < 2^24 (the logarithm's interpolation
// step), exact: with w = wh * 2^8 + wl, floor(d * w / 2^24) = (d * wh + (d * wl >> 8)) >> 16,
// and d * wh < 2^31.
QX_HOT_INLINE uint32_t mul_shr24_narrow(uint32_t d, uint32_t w) {
    return (d * (w >> 8) + ((d * (w & 0xFFu)) >> 8)) >> 16;
}

// floor((v * k + 2^27) / 2^28) modulo 2^32 for 0 <= k < 2^31: the constant multiply of the
// logarithms (QX__MULQ28) without a 64-bit product. With v = vh * 2^16 + vl (vh signed) and
// k = kh * 2^16 + kl, v * k = vh*kh * 2^32 + (vh*kl + vl*kh) * 2^16 + vl*kl. The bits of vl*kl
// below 2^16 cannot carry into the result, leaving vh*kh * 16 + floor((a + b) / 2^12) with
// a = vh*kl (signed, |a| < 2^31) and b = vl*kh + (vl*kl >> 16) + 2^11 (unsigned, < 2^31 + 2^17);
// floor((a + b) / 2^12) = (a >> 12) + ((b + (a & 0xFFF)) >> 12) keeps every term in 32 bits.
QX_HOT_INLINE int32_t mulq28_narrow(int32_t v, int32_t k) {
    const int32_t vh = v >> 16;
    const uint32_t vl = (uint32_t)v & 0xFFFFu;
    const uint32_t kh = (uint32_t)k >> 16, kl = (uint32_t)k & 0xFFFFu;
    const int32_t a = vh * (int32_t)kl;
    const uint32_t b = vl * kh + ((vl * kl) >> 16) + 0x800u;
    return (int32_t)((uint32_t)vh * kh * 16u + (uint32_t)(a >> 12) +
                     ((b + ((uint32_t)a & 0xFFFu)) >> 12));
}

} // namespace qx_internal

// ---- Constant tables in read-only memory --------------------------------------------------
//
// Every constant table of the library is defined with QX_ROM and read only through
// qx_internal::rom(p), the element at p. On AVR, where constant data would otherwise be
// copied into RAM at start-up, QX_ROM places a table in program memory and rom() reads it
// with the program-memory load; on every other target QX_ROM is empty and rom(p) is *p.
#if defined(__AVR__)
#include <avr/pgmspace.h>
#define QX_ROM PROGMEM
#else
#define QX_ROM
#endif

namespace qx_internal {

#if defined(__AVR__)
QX_HOT_INLINE uint8_t rom(const uint8_t* p) {
    return pgm_read_byte(p);
}
QX_HOT_INLINE char rom(const char* p) {
    return (char)pgm_read_byte(p);
}
QX_HOT_INLINE uint16_t rom(const uint16_t* p) {
    return pgm_read_word(p);
}
QX_HOT_INLINE int32_t rom(const int32_t* p) {
    return (int32_t)pgm_read_dword(p);
}
QX_HOT_INLINE uint32_t rom(const uint32_t* p) {
    return pgm_read_dword(p);
}
#else
template <typename T> QX_HOT_INLINE T rom(const T* p) {
    return *p;
}
#endif

// |v| as an exact unsigned magnitude: INT32_MIN gives 2^31.
QX_HOT_INLINE uint32_t magnitude(int32_t v) {
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

} // namespace qx_internal

// ---- BAM trigonometry (trig_bam.cpp) -----------------------------------------------------

extern "C" {
// Quarter-wave sine, Q15: entry i = round(32768 * sin(pi/2 * i/128)), i = 0..128.
extern const uint16_t gQX_SIN_TAB_Q[129] QX_ROM;
// First-octant tangent, Q15: entry i = round(32768 * tan(pi/4 * i/64)), i = 0..64.
extern const uint16_t gQX_TAN_TAB_O[65] QX_ROM;
}

// ---- Angles in radians and degrees (trig_angle.cpp) ---------------------------------------

namespace qx_internal {
// Radians at radix 16 in 0..411775 (0 to 2pi) to BAM: folded by a half turn into -pi/2..pi/2
// and scaled by a shift-and-add 65536/(2pi), rounded; lands within 0.57 of a step of the
// exactly scaled angle. Defined for every int32_t (outside the range the angle wraps).
// Used by the radian functions; declared here so that the tests can reach it.
uint16_t rad_r16_to_bam(int32_t a);
} // namespace qx_internal

// ---- Roots (roots.cpp) -------------------------------------------------------------------

extern "C" {
// round(65536 / sqrt(1 + j/16)), j = 0..48, entry 0 stored as 65535: the start of the
// reciprocal-root iteration of the square root below 2^56.
extern const uint16_t gQX_RSQRT_TAB[49] QX_ROM;
}

namespace qx_internal {

// sqrt(a) rounded to the nearest integer (an exact half cannot occur).
// a below 2^64 - 2^32 + 1 gives the exact rounded root (at most 0xFFFFFFFF); a larger a,
// whose rounded root 2^32 does not fit, saturates to 0xFFFFFFFF.
uint32_t qx_isqrt64(uint64_t a);

// qx_isqrt64 for a below 2^56, given as hi:lo words, by table and 32-bit multiplies.
// Same result as qx_isqrt64 for every such a; qx_isqrt64 and QX_sqrt take this path on
// every target.
uint32_t qx_isqrt56_narrow(uint32_t hi, uint32_t lo);

} // namespace qx_internal

// ---- Inverse trigonometry (inverse.cpp) ------------------------------------------------------

extern "C" {
// Small cores only. round(65536 / (1 + j/64)), j = 0..64, entry 0 stored as 65535.
extern const uint16_t gQX_RECIP_TAB[65] QX_ROM;
// Small cores only. Smallest i with gQX_SIN_TAB_Q[i] >= 512 * k, k = 0..63.
extern const uint8_t gQX_ASIN_IDX_TAB[64] QX_ROM;
}

namespace qx_internal {
// Small cores only. floor(n / h) for n < 2^31, 2^13 <= h < 2^17 and a quotient below 2^16,
// without a divide instruction.
uint32_t qx_udiv_narrow(uint32_t n, uint32_t h);
} // namespace qx_internal

// ---- Logarithms (logexp.cpp) ---------------------------------------------------------------

extern "C" {
// round(65536 * 2^(i / 64)), i = 0..64 (s15.16).
extern const int32_t gQX_POW2_FRAC_TAB[65] QX_ROM;
// round(65536 * log2(1 + i / 64)), i = 0..64 (s15.16).
extern const int32_t gQX_LOG2_MANT_TAB[65] QX_ROM;
}

#endif // QX_INTERNAL_H
