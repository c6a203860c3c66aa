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
// decimal printers then form digits by subtraction, with the same results.
#ifndef QX_NO_DIVIDE
#if QX_SMALL_CORE || defined(__AVR__)
#define QX_NO_DIVIDE 1
#else
#define QX_NO_DIVIDE 0
#endif
#endif

// QX_NO_MULTIPLY: a 32-bit multiply is a library call (8-bit AVR, RISC-V without the M
// extension). The angle functions, the arc tangent and the high-precision biquad then take
// forms built from 16-bit words and products, with the same results. The host tests'
// small-core build sets it too, so that the host runs those paths.
#ifndef QX_NO_MULTIPLY
#if defined(__AVR__) || (defined(__riscv) && !defined(__riscv_mul))
#define QX_NO_MULTIPLY 1
#else
#define QX_NO_MULTIPLY 0
#endif
#endif

// The helpers below are a few instructions each: forced inline, since -Os would otherwise
// keep some of them as calls that cost more than their bodies.
#define QX_HOT_INLINE inline __attribute__((always_inline))

namespace qx_internal {

// x >> (32 - n) and x << (32 - n) for n = 0..31, 0 for n = 0 (the bits that a shift by n
// moves out of, or into, the other word of a pair). On ARMv6-M a register shift by 32 gives
// 0, so that n = 0 needs no test there.
QX_HOT_INLINE uint32_t shr_32_minus(uint32_t x, uint32_t n) {
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
    __asm__(".syntax unified\n\tlsrs %0, %1" : "+l"(x) : "l"(32u - n) : "cc");
    return x;
#else
    return n != 0 ? x >> (32u - n) : 0u;
#endif
}
QX_HOT_INLINE uint32_t shl_32_minus(uint32_t x, uint32_t n) {
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
    __asm__(".syntax unified\n\tlsls %0, %1" : "+l"(x) : "l"(32u - n) : "cc");
    return x;
#else
    return n != 0 ? x << (32u - n) : 0u;
#endif
}

// The library's radix change of x from radix `from` to radix `to` (each 0..31): an
// arithmetic (flooring) right shift to a lower radix, a left shift modulo 2^32 (through
// uint32_t, so a value that does not fit wraps without undefined behaviour) to a higher one.
QX_HOT_INLINE int32_t radix_change(int32_t x, uint32_t from, uint32_t to) {
    if (from <= to) return (int32_t)((uint32_t)x << (to - from));
    return x >> (from - to);
}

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

// 16 x 16 -> 32-bit products. On AVR the operands pass through an empty asm statement, which
// keeps them 16-bit values for avr-gcc, so that it uses its widening multiply (the hardware
// MUL; libgcc's __umulhisi3, __usmulhisi3) and not a 32 x 32-bit product.
QX_HOT_INLINE uint32_t mul_u16(uint16_t a, uint16_t b) {
#if defined(__AVR__)
    __asm__("" : "+r"(a));
    __asm__("" : "+r"(b));
#endif
    return (uint32_t)a * b;
}
QX_HOT_INLINE int32_t mul_s16_u16(int16_t a, uint16_t b) {
#if defined(__AVR__)
    __asm__("" : "+r"(a));
    __asm__("" : "+r"(b));
#endif
    return (int32_t)a * (int32_t)b;
}

// floor(d * w / 2^24) for 0 <= d < 2^15 and 0 <= w < 2^24 (the logarithm's interpolation
// step), exact: with w = wh * 2^8 + wl, floor(d * w / 2^24) = (d * wh + (d * wl >> 8)) >> 16,
// and d * wh < 2^31.
QX_HOT_INLINE uint32_t mul_shr24_narrow(uint32_t d, uint32_t w) {
    // 16 x 16 -> 32-bit products (the hardware multiply on AVR).
    const uint16_t d16 = (uint16_t)d;
    return (mul_u16(d16, (uint16_t)(w >> 8)) + (mul_u16(d16, (uint8_t)w) >> 8)) >> 16;
}

// floor((v * k + 2^27) / 2^28) modulo 2^32 for 0 <= k < 2^31: the constant multiply of the
// logarithms (QX_I_MULQ28) without a 64-bit product. With v = vh * 2^16 + vl (vh signed) and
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

// floor((v * k + 2^27) / 2^28) modulo 2^32 for 0 <= k < 2^31 (QX_I_MULQ28): the 64-bit
// product where the core has a 32 x 32 -> 64-bit multiply, mulq28_narrow on small cores.
QX_HOT_INLINE int32_t mulq28(int32_t v, int32_t k) {
#if QX_SMALL_CORE
    return mulq28_narrow(v, k);
#else
    return QX_I_MULQ28(v, k);
#endif
}

// floor(d * w / 2^24) for 0 <= d < 2^15 and 0 <= w < 2^24: one 64-bit product, or
// mul_shr24_narrow on small cores and AVR (where a 64-bit product is a long library routine).
QX_HOT_INLINE uint32_t mul_shr24(uint32_t d, uint32_t w) {
#if QX_SMALL_CORE || defined(__AVR__)
    return mul_shr24_narrow(d, w);
#else
    return (uint32_t)(((uint64_t)d * w) >> 24);
#endif
}

#if QX_SMALL_CORE
// floor(2^40 / d) for 2^9 <= d < 2^25 without a divide instruction (defined in
// trig_bam.cpp, from the reciprocal table gQX_RECIP_TAB).
uint32_t div_2p40_narrow(uint32_t d);
#endif

#if QX_SMALL_CORE
// floor(2^31 / n) for 1 <= n < 2^16 without a divide instruction: a table estimate and one
// exact correction (defined in trig_bam.cpp).
uint32_t div_2p31_narrow(uint32_t n);
#endif

// floor(2^31 / n) for 1 <= n < 2^16: the divide instruction or library division where the
// core has one, div_2p31_narrow on small cores.
QX_HOT_INLINE uint32_t div_2p31(uint32_t n) {
#if QX_SMALL_CORE
    return div_2p31_narrow(n);
#else
    return UINT32_C(0x80000000) / n;
#endif
}

// floor(2^40 / d) for 2^9 < d < 2^25 (below 2^31): one 64-bit division, or div_2p40_narrow
// on small cores.
QX_HOT_INLINE uint32_t div_2p40(uint32_t d) {
#if QX_SMALL_CORE
    return div_2p40_narrow(d);
#else
    return (uint32_t)(((uint64_t)1 << 40) / d);
#endif
}

} // namespace qx_internal

// ---- AVR assembly ---------------------------------------------------------------------------
//
// In the library's AVR assembly, a call or jump to a routine of another section: CALL and JMP
// where the part has them, RCALL and RJMP on the smallest parts (each a string to paste in
// front of the routine's name).
#if defined(__AVR__)
#if defined(__AVR_HAVE_JMP_CALL__)
#define QX_AVR_CALL "call "
#define QX_AVR_JMP  "jmp "
#else
#define QX_AVR_CALL "rcall "
#define QX_AVR_JMP  "rjmp "
#endif
#endif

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

// QX_WHOLE_DEG_TABLE: whole-degree sine and cosine from a 91-entry table of the BAM sine's
// values (64-bit hosts, where QX_SinI and QX_CosI call qx_sin_whole_deg and qx_cos_whole_deg;
// see qx_math.h). Elsewhere those two functions go through qx_sin_bam and qx_cos_bam.
#ifndef QX_WHOLE_DEG_TABLE
#if defined(__x86_64__) || defined(__aarch64__)
#define QX_WHOLE_DEG_TABLE 1
#else
#define QX_WHOLE_DEG_TABLE 0
#endif
#endif

extern "C" {
// Quarter-wave sine, Q15: entry i = round(32768 * sin(pi/2 * i/128)), i = 0..128.
extern const uint16_t gQX_SIN_TAB_Q[129] QX_ROM;
#if QX_WHOLE_DEG_TABLE
// Sine of whole degrees 0..90, Q15: half of qx_sin_bam at the nearest BAM step of d degrees.
extern const uint16_t gQX_SIN_DEG_TAB[91];
#endif
// First-octant tangent, Q15: entry i = round(32768 * tan(pi/4 * i/64)), i = 0..64.
extern const uint16_t gQX_TAN_TAB_O[65] QX_ROM;
}

namespace qx_internal {

// Sine of the BAM angle in the low 16 bits of `ang` (higher bits are ignored), s15.16: the
// body of qx_sin_bam, here so that other sources (the radian and degree sines) can inline
// it where a call costs more than it saves. With the folded angle a (0..0x4000, see
// trig_bam.cpp) = 128 i + f (i = a >> 7, f = a & 127):
//  - a <= 127 (within 0.70 degrees of 0 or 180): sin x ~ x, the angle in radians at radix
//    16: (a * 102944 + 8192) >> 14, where 102944 = round(pi/2 * 65536) and
//    2pi/65536 * 65536 = 102944/16384. a * 102944 < 2^24. The neglected x^3/6 is below
//    2^-20 here, so the result is within 1/65536 of sin x. The axis at 0 and 180 (a = 0)
//    gives 0.
//  - Otherwise y = T[i] + round((T[i+1] - T[i]) * f / 128) in gQX_SIN_TAB_Q, ties up (Q15,
//    product <= 402 * 127), doubled to s15.16, so the result is even. At a = 0x4000 (the
//    axis at 90 and 270) that is T[128] = 32768, giving 65536.
//  - Negated in quadrants 2 and 3 (bit 15).
// Error: chord error h^2/8 * max|sin''| with h = pi/256 is 0.62 Q15 steps, table rounding
// 0.5 and interpolation rounding 0.5 more: at most 1.62 Q15 = 3.24 s15.16 steps. Measured
// over all 65536 angles: |result - 65536 sin x| <= 2.88.
// Three instruction sequences, one result: the forms below are equal at every angle (the
// sweeps against the interpolation written out in the tests check it on every target).
QX_HOT_INLINE int32_t sin_bam_core(uint32_t ang) {
#if QX_SMALL_CORE
    // Small cores: the folded angle a, then the downward form from the upper entry, with
    // j = (a - 1) >> 7 and k = (-a) & 127: y = T[j+1] - ((T[j+1] - T[j]) * k + 63) >> 7,
    // equal to the upward form at every a (for f != 0, j = i and k = 128 - f; for f = 0,
    // k = 0 and y = T[i]), so no index passes the last entry. j = 0 means a <= 128: the
    // small-angle form, which at a = 128 gives 804, the table value 2 * T[1].
    const int32_t m = (int32_t)(int16_t)(uint16_t)ang >> 31; // -1 in quadrants 2 and 3
    const uint32_t offset = ang & 0x3FFFu;
    const uint32_t a = (ang & 0x4000u) ? 0x4000u - offset : offset;
    if (a <= 128u) {
        const int32_t r = (int32_t)((a * 102944u + 8192u) >> 14);
        return (r ^ m) - m;
    }
    const uintptr_t j = (a - 1u) >> 7; // 1..127
    const uint32_t k = (0u - a) & 127u;
    const uint32_t hi = rom(&gQX_SIN_TAB_Q[j + 1]);
    const uint32_t y = hi + (uint32_t)((int32_t)((rom(&gQX_SIN_TAB_Q[j]) - hi) * k + 64u) >> 7);
    // Doubled to s15.16 and signed in one product: y * 2 or y * -2 (as unsigned words).
    return (int32_t)(y * ((uint32_t)m * 4u + 2u));
#elif defined(__AVR__)
    // 8-bit AVR: the small cores' downward form in 16-bit words (a 32-bit word takes four
    // registers there). The small-angle form splits 102944 = 6 * 16384 + 16 * 290:
    // (a * 102944 + 8192) >> 14 = 6a + ((290 a + 512) >> 10), 290 a + 512 <= 37632 for
    // a <= 128. The interpolation subtracts floor((d k + 63) / 128) from the upper entry,
    // d = T[j+1] - T[j] <= 402 and k <= 127, so d k + 63 <= 51117: one 16 x 8-bit product.
    const uint16_t offset = (uint16_t)ang & 0x3FFFu;
    const uint16_t a = (ang & 0x4000u) ? (uint16_t)(0x4000u - offset) : offset;
    uint32_t r; // the magnitude, s15.16, 0..65536
    if (a <= 128u) {
        r = (uint16_t)(6u * a + ((uint16_t)(290u * a + 512u) >> 10)); // 0..804
    } else {
        const uint8_t j = (uint8_t)((uint16_t)(a - 1u) >> 7); // 1..127
        const uint8_t k = (uint8_t)(0u - (uint8_t)a) & 127u;
        const uint16_t* const t = &gQX_SIN_TAB_Q[j];
        const uint16_t hi = rom(t + 1);
        const uint16_t d = (uint16_t)(hi - rom(t));
        r = (uint32_t)(uint16_t)(hi - (uint16_t)((uint16_t)(d * k + 63u) >> 7)) << 1;
    }
    return (ang & 0x8000u) ? -(int32_t)r : (int32_t)r;
#else
    // Other targets: i and f straight from the angle's bits in quadrants 0 and 2 (a = offset:
    // i = bits 13..7, f = bits 6..0; i = 0 is exactly the small-angle case); in quadrants 1
    // and 3 the downward form from the upper entry with j = (~angle >> 7) & 127 and
    // k = bits 6..0 (j = 0 is the small-angle case at a = 128 - k). Table indices in the
    // address width (no zero extension): only bits 7..13 are read.
    const int32_t m = (int32_t)(int16_t)(uint16_t)ang >> 31; // -1 in quadrants 2 and 3
    const uint32_t k = ang & 127u;
    const uintptr_t w = (uintptr_t)ang;
    uint32_t y;
    if ((ang & 0x4000u) == 0) {
        const uintptr_t i = (w >> 7) & 127u;
        if (i == 0) {
            const int32_t r = (int32_t)((k * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t lo = rom(&gQX_SIN_TAB_Q[i]);
        y = lo + (((rom(&gQX_SIN_TAB_Q[i + 1]) - lo) * k + 64u) >> 7);
    } else {
        const uintptr_t j = (~w >> 7) & 127u;
        if (j == 0) {
            const int32_t r = (int32_t)(((128u - k) * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t hi = rom(&gQX_SIN_TAB_Q[j + 1]);
        // (T[j] - T[j+1]) * k + 64 <= 0: floored as a signed word, -(((d * k + 63) >> 7)).
        y = hi + (uint32_t)((int32_t)((rom(&gQX_SIN_TAB_Q[j]) - hi) * k + 64u) >> 7);
    }
    // Doubled to s15.16 and signed in one product: y * 2 or y * -2 (as unsigned words).
    return (int32_t)(y * ((uint32_t)m * 4u + 2u));
#endif
}

} // namespace qx_internal

// ---- Angles in radians and degrees (trig_angle.cpp) ---------------------------------------

namespace qx_internal {

// w mod 360 for every 32-bit w, without a division. Below 73000, floor(w / 360) =
// (w * 11651) >> 22 exactly: 11651 / 2^22 exceeds 1/360 by 3.8e-8 relative, which stays
// below one part in 360 of a quotient step there, and w * 11651 < 2^30. A word from 2^16 up
// is first folded twice: 2^15 = 91 * 360 + 8, so replacing the bits from 2^15 up by
// 8 * (w >> 15) keeps w mod 360, and two such folds bring any word below 33032 (the first
// leaves at most 2^20 + 2^15, the second 8 * 32 + 2^15 - 1).
QX_HOT_INLINE uint32_t mod360_inline(uint32_t w) {
    if ((w >> 16) != 0) {
        w = 8u * (w >> 15) + (w & 0x7FFFu);
        w = 8u * (w >> 15) + (w & 0x7FFFu);
    }
    return w - ((w * 11651u) >> 22) * 360u;
}

// The same residue as one out-of-line copy (trig_angle.cpp), for the callers off the degree
// sine's and cosine's path, and on small cores for the degree sine and tangent (code size).
uint32_t mod360(uint32_t w);

// round(d * 65536 / 360) for whole degrees d = 0..359 (never a tie), without a division:
// 65536 = 182 * 360 + 16, so it is 182 d + floor((16 d + 180) / 360), the last quotient
// exact by the multiply of mod360 (16 d + 180 < 5925).
QX_HOT_INLINE uint32_t deg_whole_to_bam(uint32_t d) {
    return 182u * d + (((16u * d + 180u) * 11651u) >> 22);
}

// deg_whole_to_bam(d) for d = 0..359 in 16-bit words: 180 degrees is exactly 0x8000 steps,
// and below it floor((16 d + 180) / 360) = (91 d + 1009) >> 11 (d = 0..179; at most 17298).
QX_HOT_INLINE uint16_t deg_whole_to_bam16(uint16_t d) {
    uint16_t half = 0;
    if (d >= 180u) {
        d = (uint16_t)(d - 180u);
        half = 0x8000u;
    }
    return (uint16_t)(half + 182u * d + ((uint16_t)(91u * d + 1009u) >> 11));
}

// 8-bit AVR (and the host's narrow build, which runs the same code), trigonometry: the
// smallest forms of the angle functions (code size; 32-bit comparisons, shifts and products
// are long there).
#if defined(__AVR__) || (QX_NO_MULTIPLY && !defined(__riscv) && !defined(__arm__))
#define QX_TRIG_8BIT 1
#else
#define QX_TRIG_8BIT 0
#endif

#if QX_NO_MULTIPLY
// deg_whole_to_bam16(a mod 360) for any whole-degree magnitude a: one out-of-line copy
// (trig_angle.cpp) for the degree sine and cosine at radix 0 and, on 8-bit cores, QX_TanI.
uint16_t deg_abs_whole_to_bam16(uint32_t a);
#endif

// qx_deg_int_to_bam(deg) for every int32_t: the nearest step of |deg| mod 360, negated for a
// negative count (round(deg * 65536 / 360) rounds halves away from zero and none occur).
QX_HOT_INLINE uint16_t deg_int_to_bam(int32_t deg) {
    const uint32_t b = deg_whole_to_bam(mod360(magnitude(deg)));
    return (uint16_t)(deg < 0 ? 0u - b : b);
}

// Radians at radix 16 in 0..411775 (0 to 2pi) to BAM: folded by a half turn into -pi/2..pi/2
// and scaled by a shift-and-add 65536/(2pi), rounded; lands within 0.57 of a step of the
// exactly scaled angle. Any other int32_t gives a defined angle.
// Used by the radian functions; declared here so that the tests can reach it.
uint16_t rad_r16_to_bam(int32_t a);

#if QX_NO_MULTIPLY
// floor(2^40 / d) for 2^8 < d < 2^25 (below 2^32) by restoring division, 32 steps of a 32-bit
// remainder: the radian tangent's pole quotient where a multiply is a library call (code size;
// on 8-bit AVR the 64-bit division is a long routine).
uint32_t div_2p40_restoring(uint32_t d);
#endif

// The 32-bit product of two 16-bit words: one 16 x 16 -> 32-bit multiply (on 8-bit AVR the
// short library routine, not the 32 x 32 one).
QX_HOT_INLINE uint32_t mul16x16(uint16_t a, uint16_t b) {
    return (uint32_t)a * b;
}

// The radix-16 radian magnitude mag (0..2^31) modulo 411775 (2pi at radix 16), from 16 x 16
// -> 32-bit products only (the library's form where a multiply is a library call, as on 8-bit
// AVR, where a 32 x 32 product is a long routine and a 32-bit shift a loop): the quotient estimate
// q = floor(H * 41721 / 2^18) from H = floor(mag / 2^16) never exceeds mag / 411775 (41721 / 2^18
// is below 2^16 / 411775) and falls short of it by under 1.23 (0.16 from the dropped low half,
// under 0.07 from the multiplier at H <= 2^15, 1 from the floor), so the remainder mag - q * 411775
// (q * 411775 = 6q * 2^16 + 18559q, q <= 5215) lies in 0 .. 2 * 411775 - 1 and one
// conditional subtraction leaves 0..411774.
QX_HOT_INLINE uint32_t reduce_rad_narrow(uint32_t mag) {
    const uint16_t h = (uint16_t)(mag >> 16); // 0..32768
    if (h < 12u) { // below 786432 (1.91 turns): at most one turn to take off, no product
        return mag >= UINT32_C(411775) ? mag - UINT32_C(411775) : mag;
    }
    const uint16_t q = (uint16_t)((uint16_t)(mul16x16(h, 41721u) >> 16) >> 2); // 0..5215
    const uint32_t t = ((uint32_t)(uint16_t)(q * 6u) << 16) + mul16x16(q, 18559u);
    uint32_t g = mag - t;
    if (g >= UINT32_C(411775)) g -= UINT32_C(411775);
    return g;
}

// The BAM angle of the radix-16 radians m (|m| <= 205887, -pi..pi), bits 16..31 of
//   S(m) = m * 10430 + m/256 + m/2 - m/16384 - m/8 - m/2048 + 0x8000 (each term a flooring
// shift; the shift-and-add 65536/(2pi)), from 16-bit pieces: with m = 256 P + L
// (P = floor(m / 256), |P| <= 805, and L = m mod 256), m/2 = 128 P + L/2, m/8 = 32 P + L/8,
// m/2048 = P/8 and m/16384 = P/64 (all floored), so
//   S(m) = 2670177 P - P/8 - P/64 + 10430 L + L/2 - L/8 + 0x8000
// with 2670177 = 40 * 65536 + 48737: bits 16..31 of S are 40 P plus bits 16..31 of the rest.
// The rest is formed modulo 2^32 with P + 1024 (0..1829) in place of P, the 1024 * 48737
// it adds taken off with the rounding constant: bits 16..31 of the word are those of the
// signed rest. Any other m gives a defined angle.
QX_HOT_INLINE uint16_t rad_scale_bam_narrow(int32_t m) {
    const int16_t p = (int16_t)(m >> 8);
    const uint16_t l = (uint16_t)((uint32_t)m & 0xFFu);
    const uint16_t pb = (uint16_t)((uint16_t)p + 1024u);
    const uint16_t pl = (uint16_t)((uint16_t)(p >> 3) + (uint16_t)(p >> 6)); // P/8 + P/64
    const uint32_t rest = mul16x16(pb, 48737u) + mul16x16(l, 10430u) + (uint32_t)(l >> 1) -
                          (uint32_t)(l >> 3) - (uint32_t)(int32_t)(int16_t)pl +
                          (UINT32_C(0x8000) - UINT32_C(1024) * 48737u);
    return (uint16_t)(40u * (uint16_t)p + (uint16_t)(rest >> 16));
}

// Bits 16..31 of the degree scaling D(m) = m * 182 + m/32 + m/64 - m/512 + 0x8000 (each term
// a flooring shift; the shift-and-add 65536/360) of the radix-16 degrees m = W * 65536 + F,
// from the whole degrees W (-180..180) and the fraction bits F, in 16-bit pieces:
// m/32 = 2048 W + F/32, m/64 = 1024 W + F/64, m/512 = 128 W + F/512 (floored), so
//   D(m) = 182 W * 65536 + 2944 W + 182 F + F/32 + F/64 - F/512 + 0x8000,
// bits 16..31 of which are 182 W plus bits 16..31 of the rest (formed modulo 2^32 with W + 180
// in place of W, the 180 * 2944 it adds taken off with the constant; the rest lies within
// +-2^25, so bits 16..31 of the word are those of the signed rest).
QX_HOT_INLINE uint16_t deg_scale_bam_narrow(int16_t w, uint16_t f) {
    const uint16_t f5 = f >> 5, f6 = f5 >> 1, f9 = f6 >> 3;
    const uint32_t rest = mul16x16((uint16_t)((uint16_t)w + 180u), 2944u) + mul16x16(f, 182u) + f5 +
                          f6 - f9 + (UINT32_C(0x8000) - UINT32_C(180) * 2944u);
    return (uint16_t)(182u * (uint16_t)w + (uint16_t)(rest >> 16));
}

} // namespace qx_internal

// ---- Roots (roots.cpp) -------------------------------------------------------------------

extern "C" {
// round(65536 / sqrt(1 + j/16)), j = 0..48, entry 0 stored as 65535: the start of the
// reciprocal-root iteration of the 64-bit root.
extern const uint16_t gQX_RSQRT_TAB[49] QX_ROM;
}

namespace qx_internal {

// sqrt(a) rounded to the nearest integer (an exact half cannot occur).
// a below 2^64 - 2^32 + 1 gives the exact rounded root (at most 0xFFFFFFFF); a larger a,
// whose rounded root 2^32 does not fit, saturates to 0xFFFFFFFF.
uint32_t qx_isqrt64(uint64_t a);

// qx_isqrt64 of a = hi * 2^32 + lo, by table and 32-bit multiplies: a reciprocal-root step
// on the high word, then below 2^56 a Newton offset, above it (and for every a on small
// cores) a second root digit by reciprocal division, each with an exact correction. On AVR
// the form of qx_isqrt64_words16, in assembly.
uint32_t qx_isqrt64_words(uint32_t hi, uint32_t lo);

// qx_isqrt64_words of the same a, as two root digits from 16 x 16 -> 32-bit products only,
// each with an exact correction: the form on 8-bit AVR, built on every target so that the
// host checks it too.
uint32_t qx_isqrt64_words16(uint32_t hi, uint32_t lo);

#if defined(__AVR__)
// qx_isqrt64_words of v * 2^s, s = 0..31 (below 2^63), in assembly (roots.cpp): the shifted
// words are formed in the root's own registers. QX_sqrt's root, and the arc cosine's near +-1.
extern "C" uint32_t qx_isqrt_shl_avr(uint32_t v, uint8_t s);
#endif

// qx_isqrt64_words for a below 2^56 (the range of its Newton offset).
QX_HOT_INLINE uint32_t qx_isqrt56_narrow(uint32_t hi, uint32_t lo) {
    return qx_isqrt64_words(hi, lo);
}

// a^2 + b^2 for a, b <= 2^31, exact (at most 2^63): 64-bit products where the core
// multiplies 32 x 32 -> 64 bits, else from the 16-bit halves, a^2 = ah^2 * 2^32 +
// ah * al * 2^17 + al^2 (ah <= 2^15, al < 2^16: each product fits 32 bits), summed in two
// words with explicit carries.
QX_HOT_INLINE uint64_t sum_squares(uint32_t a, uint32_t b) {
#if QX_SMALL_CORE
    const uint32_t ah = a >> 16, al = a & 0xFFFFu, bh = b >> 16, bl = b & 0xFFFFu;
    const uint32_t am = ah * al, bm = bh * bl;
    uint32_t hi = ah * ah + bh * bh + (am >> 15) + (bm >> 15);
    uint32_t lo = al * al, t = lo + (am << 17);
    hi += t < lo ? 1u : 0u;
    lo = t + (bm << 17);
    hi += lo < t ? 1u : 0u;
    t = lo + bl * bl;
    hi += t < lo ? 1u : 0u;
    return ((uint64_t)hi << 32) | t;
#else
    return (uint64_t)a * a + (uint64_t)b * b;
#endif
}

// QX_hypot_fast8's region choice: a tree of branches where a branch is cheap and never
// mispredicted (cores without branch prediction, and the small-core build), a branch-free
// region count and a table of its terms on out-of-order 64-bit cores, where an input-
// dependent branch is mispredicted about half the time and a 64-bit multiply is one
// instruction.
#if !QX_SMALL_CORE && (defined(__x86_64__) || defined(__aarch64__))
#define QX_HYPOT8_BRANCH_FREE 1
#else
#define QX_HYPOT8_BRANCH_FREE 0
#endif

// QX_hypot_fast8 itself on 8-bit AVR, where the branch tree's 32-bit terms written out per
// region take 1.4 KB: the same terms read from gQX_HYPOT8_TERM_TAB (roots.cpp; on AVR in
// assembly, the shifts by multiplies). Elsewhere the branch tree (on Cortex-M0 the table loop
// would take two to three times its cycles). The host tests' narrow build, which stands for
// AVR's multiply-less paths, takes the table's C++ form, so that the host runs that form.
#if defined(__AVR__) || (QX_NO_MULTIPLY && !defined(__riscv) && !defined(__arm__))
#define QX_HYPOT8_TERMS 1
#else
#define QX_HYPOT8_TERMS 0
#endif

} // namespace qx_internal

extern "C" {
// The terms of the eight regions of the QX_hypot_fast8 estimate beside the leading max as
// (flags, multiplier) byte pairs (roots.cpp states the encoding): the table of the AVR
// assembly estimates and of the narrow build's table form.
extern const uint8_t gQX_HYPOT8_TERM_TAB[8][14] QX_ROM;
}

namespace qx_internal {

// The QX_hypot_fast8 estimate of sqrt(mx^2 + mn^2) for 0 <= mn <= mx <= 0x7FFFFFFF, below
// 2^32: QX_hypot_fast8 without its magnitudes, ordering and overflow sentinel, inline as the
// arc tangent's inner step. A piecewise linear estimate a * max + b * min: the ratio
// min/max is split into eighths by comparisons against shifts of max; in each eighth a
// linear fit of sqrt(1 + q^2) is applied with coefficients that are sums of powers of two.
// Every boundary belongs to the region below it, and each shifted term is truncated on its
// own. Both magnitudes are at most 0x7FFFFFFF and the largest coefficient sum is
// 0.730469 + 0.683594 < 1.415, so every partial and final sum lies below 2^32 and the
// unsigned arithmetic never wraps. (0, 0) gives 0 (region 1, every term 0).
#if QX_HYPOT8_BRANCH_FREE
// The eight regions' terms beside the leading max, three of max and four of min: term j is
// floor(v * mul[j] / 2^32) with mul[j] = 2^(32 - shift), that is v >> shift (exact: v < 2^31),
// or 0 for an unused term. A subtracted term has mask[j] = all ones: -x = (x ^ ~0) + 1, and
// bias counts those + 1s. Only on 64-bit hosts, where constant data is read in place.
struct Hypot8Region {
    uint64_t mul[7];
    uint32_t mask[7];
    uint32_t bias;
};
extern const Hypot8Region kHypot8Regions[8];

// floor(v * mul / 2^32) ^ mask: the term, or its negation less one.
QX_HOT_INLINE uint32_t masked_term(uint32_t v, uint64_t mul, uint32_t mask) {
    return (uint32_t)((v * mul) >> 32) ^ mask;
}

QX_HOT_INLINE uint32_t hypot8_sorted(uint32_t mx, uint32_t mn) {
    // The region boundaries rise with the region number, so the region is the count of
    // boundaries below min (each boundary belongs to the region below it).
    const uint32_t half = mx >> 1, eighth = mx >> 3;
    const uint32_t k = (uint32_t)(mn > eighth) + (uint32_t)(mn > (mx >> 2)) +
                       (uint32_t)(mn > half - eighth) + (uint32_t)(mn > half) +
                       (uint32_t)(mn > (mx - half) + eighth) + (uint32_t)(mn > mx - (mx >> 2)) +
                       (uint32_t)(mn > mx - eighth);
    const Hypot8Region& g = kHypot8Regions[k];
    uint32_t h = mx + g.bias;
    h += masked_term(mx, g.mul[0], g.mask[0]);
    h += masked_term(mx, g.mul[1], g.mask[1]);
    h += masked_term(mx, g.mul[2], g.mask[2]);
    h += masked_term(mn, g.mul[3], g.mask[3]);
    h += masked_term(mn, g.mul[4], g.mask[4]);
    h += masked_term(mn, g.mul[5], g.mask[5]);
    h += masked_term(mn, g.mul[6], g.mask[6]);
    return h;
}
#else
QX_HOT_INLINE uint32_t hypot8_sorted(uint32_t mx, uint32_t mn) {
    uint32_t h;
    if (mn <= (mx >> 1)) {
        if (mn <= (mx >> 2)) {
            if (mn <= (mx >> 3)) {
                // Region 1, q in [0, 1/8]: 0.999023 max + 0.062012 min.
                h = mx - (mx >> 10) + (mn >> 4) - (mn >> 11);
            } else {
                // Region 2, q in (1/8, 1/4]: 0.983887 max + 0.183838 min.
                h = mx - (mx >> 6) - (mx >> 11) + (mn >> 2) - (mn >> 4) - (mn >> 8) + (mn >> 12);
            }
        } else if (mn <= (mx >> 1) - (mx >> 3)) {
            // Region 3, q in (1/4, 3/8]: 0.955078 max + 0.298828 min.
            h = mx - (mx >> 4) + (mx >> 6) + (mx >> 9) + (mn >> 2) + (mn >> 4) - (mn >> 6) +
                (mn >> 9);
        } else {
            // Region 4, q in (3/8, 1/2]: 0.917969 max + 0.398438 min.
            h = mx - (mx >> 4) - (mx >> 6) - (mx >> 8) + (mn >> 1) - (mn >> 3) + (mn >> 5) -
                (mn >> 7);
        }
    } else if (mn <= mx - (mx >> 2)) {
        // The 5/6 boundary starts from ceil(max/2), so for odd max it is one above 5/8 * max.
        if (mn <= (mx - (mx >> 1)) + (mx >> 3)) {
            // Region 5, q in (1/2, 5/8]: 0.872803 max + 0.489258 min.
            h = mx - (mx >> 3) - (mx >> 9) - (mx >> 12) + (mn >> 1) - (mn >> 6) + (mn >> 8) +
                (mn >> 10);
        } else {
            // Region 6, q in (5/8, 3/4]: 0.828125 max + 0.562988 min.
            h = mx - (mx >> 2) + (mx >> 4) + (mx >> 6) + (mn >> 1) + (mn >> 4) + (mn >> 11);
        }
    } else if (mn <= mx - (mx >> 3)) {
        // Region 7, q in (3/4, 7/8]: 0.780273 max + 0.626221 min.
        h = mx - (mx >> 2) + (mx >> 5) - (mx >> 10) + (mn >> 1) + (mn >> 3) + (mn >> 10) +
            (mn >> 12);
    } else {
        // Region 8, q in (7/8, 1]: 0.730469 max + 0.683594 min.
        h = mx - (mx >> 2) - (mx >> 6) - (mx >> 8) + mn - (mn >> 2) - (mn >> 4) - (mn >> 8);
    }
    return h;
}
#endif

} // namespace qx_internal

// ---- Inverse trigonometry (inverse.cpp) ------------------------------------------------------

extern "C" {
// Smallest i with gQX_SIN_TAB_Q[i] >= 512 * k, k = 0..63: the start of the arc sine's scan.
extern const uint8_t gQX_ASIN_IDX_TAB[64] QX_ROM;
// ceil(2^21 / (gQX_SIN_TAB_Q[i + 1] - gQX_SIN_TAB_Q[i])), i = 0..120: the arc sine's
// interpolation divisor as a multiplier.
extern const uint16_t gQX_ASIN_RECIP_TAB[121] QX_ROM;
// Small cores only. round(65536 / (1 + j/64)), j = 0..64, entry 0 stored as 65535.
extern const uint16_t gQX_RECIP_TAB[65] QX_ROM;
}

namespace qx_internal {

#if QX_HYPOT8_BRANCH_FREE
// 64-bit hosts only: the arc tangent's arc sine of v = 2560..23551 (radix 15) in BAM steps as
// one product, from the bucket of 256 that holds v (inverse.cpp states the entries).
struct AtanAsinBucket {
    uint64_t b[2];  // offsets of the intervals below and above split
    uint32_t a[2];  // their multipliers
    uint32_t split; // the sine-table entry within the bucket, 0xFFFF where there is none
};
extern const AtanAsinBucket kAtanAsinBuckets[82];
// The hypot8_sorted estimate's regions for the arc tangent: term j is v >> shift[j] (v < 2^16;
// shift 63 gives 0), XOR mask[j]; bias counts the + 1s of the subtracted terms.
struct AtanHypotRegion {
    uint8_t shift[7];
    uint8_t bias;
    uint32_t mask[7];
};
extern const AtanHypotRegion kAtanHypotRegions[8];
#endif

// A word for quantities below 2^16: unsigned int where it is 16 bits wide (8-bit AVR, where
// every wider operation costs at least twice), uint32_t elsewhere (a narrower type would only
// add zero-extensions on 32- and 64-bit cores). Never promoted to a signed type.
#if UINT_MAX == 0xFFFFu
typedef unsigned int word16;
#else
typedef uint32_t word16;
#endif

// hypot8_sorted(mx, mn) for 0 <= mn <= mx < 2^16, from 16-bit words: the region tree of
// hypot8_sorted, with each region's terms beside the leading max summed modulo 2^16 into e.
// Their true sum h - mx lies in -64..27200 (region 1 subtracts at most mx >> 10, region 8 adds
// at most 0.4141 mx), so e below 2^15 is the excess itself and e from 2^15 up is the excess
// plus 2^16.
#if defined(__AVR__)
// hypot8_sorted in assembly (roots.cpp): the same region tree, the terms of each region read
// from gQX_HYPOT8_TERM_TAB and shifted by multiplies.
extern "C" uint32_t qx_hypot8_avr(uint32_t mx, uint32_t mn);
#endif

QX_HOT_INLINE uint32_t hypot8_w16(word16 mx, word16 mn) {
#if defined(__AVR__)
    return qx_hypot8_avr(mx, mn); // the 32-bit estimate serves both
#else
    word16 e;
    if (mn <= (mx >> 1)) {
        if (mn <= (mx >> 2)) {
            if (mn <= (mx >> 3)) {
                e = (mn >> 4) - (mn >> 11) - (mx >> 10); // region 1
            } else {
                e = (mn >> 2) - (mn >> 4) - (mn >> 8) + (mn >> 12) - (mx >> 6) - (mx >> 11);
            }
        } else if (mn <= (mx >> 1) - (mx >> 3)) {
            e = (mn >> 2) + (mn >> 4) - (mn >> 6) + (mn >> 9) - (mx >> 4) + (mx >> 6) + (mx >> 9);
        } else {
            e = (mn >> 1) - (mn >> 3) + (mn >> 5) - (mn >> 7) - (mx >> 4) - (mx >> 6) - (mx >> 8);
        }
    } else if (mn <= mx - (mx >> 2)) {
        if (mn <= (mx - (mx >> 1)) + (mx >> 3)) {
            e = (mn >> 1) - (mn >> 6) + (mn >> 8) + (mn >> 10) - (mx >> 3) - (mx >> 9) - (mx >> 12);
        } else {
            e = (mn >> 1) + (mn >> 4) + (mn >> 11) - (mx >> 2) + (mx >> 4) + (mx >> 6);
        }
    } else if (mn <= mx - (mx >> 3)) {
        e = (mn >> 1) + (mn >> 3) + (mn >> 10) + (mn >> 12) - (mx >> 2) + (mx >> 5) - (mx >> 10);
    } else {
        e = mn - (mn >> 2) - (mn >> 4) - (mn >> 8) - (mx >> 2) - (mx >> 6) - (mx >> 8); // region 8
    }
    e &= 0xFFFFu;
    return (uint32_t)mx + e - ((uint32_t)(e & 0x8000u) << 1);
#endif
}

// floor(mn * 2^15 / h) for mn < h < 2^18, by 15 restoring steps: the remainder r stays below
// h (below 2^19 after its doubling), each step doubles it and subtracts h where it fits,
// giving one quotient bit. No multiply or divide.
#if defined(__AVR__)
// div_q15_restoring in assembly (inverse.cpp): the same steps on a 24-bit remainder.
extern "C" uint16_t qx_div_q15_avr(uint16_t mn, uint32_t h);
#endif

QX_HOT_INLINE word16 div_q15_restoring(word16 mn, uint32_t h) {
#if defined(__AVR__)
    return qx_div_q15_avr((uint16_t)mn, h);
#else
    uint32_t r = mn;
    word16 q = 0;
    for (uint8_t k = 0; k < 15; ++k) {
        r <<= 1;
        q <<= 1;
        if (r >= h) {
            r -= h;
            q |= 1u;
        }
    }
    return q;
#endif
}

// floor(n / h) for n < 2^31, 2^13 <= h < 2^17 and a quotient below 2^16, without a divide
// instruction. hn = h << s lies in [2^16, 2^17) (two test-and-shift steps from [2^13, 2^17));
// y ~ 2^32 / hn from gQX_RECIP_TAB, interpolated over 10 bits (within 1.4e-4 relative); the
// estimate (n / 2^15) * y / 2^(17 - s), one product below 2^32, is within 1.4e-4 of the
// quotient plus 3 units (the dropped low bits of n, none for the arc tangent's n = min *
// 2^15, and the floor), and the remainder n - t * h, exact in 32 bits, corrects it to the floor one
// unit per step.
QX_HOT_INLINE uint32_t qx_udiv_narrow(uint32_t n, uint32_t h) {
    uint32_t s = 0, hn = h;
    if ((hn >> 15) == 0) {
        hn <<= 2;
        s = 2;
    }
    if ((hn >> 16) == 0) {
        hn <<= 1;
        ++s;
    }
    const uint32_t j = (hn >> 10) - 64u; // 0..63
    const uint32_t y0 = rom(&gQX_RECIP_TAB[j]);
    const uint32_t y = y0 - (((y0 - rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);
    uint32_t t = ((n >> 15) * y) >> (17u - s);
    int32_t rem = (int32_t)(n - t * h);
    while (rem < 0) {
        --t;
        rem += (int32_t)h;
    }
    while (rem >= (int32_t)h) {
        ++t;
        rem -= (int32_t)h;
    }
    return t;
}

// floor(n / h) for n < 2^31, 2^13 <= h < 2^17 and a quotient below 2^16: the divide
// instruction where the core has one, qx_udiv_narrow where it has not (small cores).
QX_HOT_INLINE uint32_t udiv_q16(uint32_t n, uint32_t h) {
#if QX_SMALL_CORE
    return qx_udiv_narrow(n, h);
#else
    return n / h;
#endif
}

} // namespace qx_internal

// ---- Logarithms (logexp.cpp) ---------------------------------------------------------------

extern "C" {
// (round(65536 * 2^(i / 64)) - 65536) modulo 2^16, i = 0..64: 2^(i / 64) in s15.16 less 1.0;
// entry 64 (1.0, 65536) is stored as 0, so a step between neighbours is read modulo 2^16.
extern const uint16_t gQX_POW2_FRAC_TAB[65] QX_ROM;
// round(65536 * log2(1 + i / 64)) modulo 2^16, i = 0..64 (s15.16); entry 64 (1.0, 65536) is
// stored as 0, so a step between neighbours is read modulo 2^16.
extern const uint16_t gQX_LOG2_MANT_TAB[65] QX_ROM;
}

namespace qx_internal {

// QX_LOGEXP_SHARED: the 40-bit window below is one out-of-line copy on AVR, where it is
// some 100 bytes and called from several places; forced inline elsewhere.
#if defined(__AVR__)
#define QX_LOGEXP_SHARED inline __attribute__((noinline))
#else
#define QX_LOGEXP_SHARED QX_HOT_INLINE
#endif

// Bits n .. n + 31 of the 40-bit two's-complement word W = h * 2^32 + x (h signed), for
// 0 <= n <= 39: floor(W / 2^n) modulo 2^32, the sign of h filling from above. One routine for
// every variable shift of the 8-bit power: an arithmetic right shift (h the sign, 0 or -1),
// a logical one (h = 0), and a left shift of a word with room above it, placed higher in W
// first (x << s = bits 16 - s .. of x * 2^16). On AVR in assembly: whole bytes move for bits
// 5, 4 and 3 of n, then the remaining n & 7 takes at most four single-bit steps of the five
// bytes: 1..4 steps to the right, or for 5..7 steps 8 - (n & 7) to the left followed by one
// more byte move. Elsewhere one 64-bit shift (the host tests run both forms).
QX_LOGEXP_SHARED uint32_t window40(int8_t h, uint32_t x, uint8_t n) {
#if defined(__AVR__)
    uint8_t e;
    __asm__("mov  %[e], %[h]      \n\t" // e = 0 or 0xFF: the sign of h
            "lsl  %[e]            \n\t"
            "sbc  %[e], %[e]      \n\t"
            "sbrs %[n], 5         \n\t" // 32 .. 39: four bytes
            "rjmp 1f              \n\t"
            "mov  %A[x], %[h]     \n\t"
            "mov  %B[x], %[e]     \n\t"
            "mov  %C[x], %[e]     \n\t"
            "mov  %D[x], %[e]     \n\t"
            "mov  %[h], %[e]      \n"
            "1:                   \n\t"
            "sbrs %[n], 4         \n\t" // two bytes
            "rjmp 2f              \n\t"
            "movw %A[x], %C[x]    \n\t"
            "mov  %C[x], %[h]     \n\t"
            "mov  %D[x], %[e]     \n\t"
            "mov  %[h], %[e]      \n"
            "2:                   \n\t"
            "sbrs %[n], 3         \n\t" // one byte
            "rjmp 3f              \n\t"
            "mov  %A[x], %B[x]    \n\t"
            "mov  %B[x], %C[x]    \n\t"
            "mov  %C[x], %D[x]    \n\t"
            "mov  %D[x], %[h]     \n\t"
            "mov  %[h], %[e]      \n"
            "3:                   \n\t"
            "andi %[n], 7         \n\t"
            "breq 6f              \n\t"
            "cpi  %[n], 5         \n\t"
            "brlo 5f              \n\t"
            "subi %[n], 8         \n" // -3 .. -1: left steps, counted up to 0
            "4:                   \n\t"
            "lsl  %A[x]           \n\t"
            "rol  %B[x]           \n\t"
            "rol  %C[x]           \n\t"
            "rol  %D[x]           \n\t"
            "rol  %[h]            \n\t"
            "inc  %[n]            \n\t"
            "brne 4b              \n\t"
            "mov  %A[x], %B[x]    \n\t" // then one byte to the right
            "mov  %B[x], %C[x]    \n\t"
            "mov  %C[x], %D[x]    \n\t"
            "mov  %D[x], %[h]     \n\t"
            "rjmp 6f              \n"
            "5:                   \n\t" // 1 .. 4 steps to the right
            "asr  %[h]            \n\t"
            "ror  %D[x]           \n\t"
            "ror  %C[x]           \n\t"
            "ror  %B[x]           \n\t"
            "ror  %A[x]           \n\t"
            "dec  %[n]            \n\t"
            "brne 5b              \n"
            "6:"
            : [x] "+r"(x), [h] "+r"(h), [n] "+d"(n), [e] "=&r"(e)
            :
            : "cc");
    return x;
#else
    return (uint32_t)(((int64_t)h * INT64_C(4294967296) + (int64_t)x) >> n);
#endif
}

// QX_pow2 (logexp.cpp) for 8-bit cores: the same steps and results, every variable shift a
// window of a 40-bit word (window40) and the mantissa in 16-bit arithmetic (AVR's int).
// The value at radix 16, floor(value * 2^(16 - r)), holds the integer part p in its high
// half and the fraction f16 in its low half: one window of the value for r >= 16, one of
// value * 2^16 below radix 16. The mantissa m = 2^16 + m16 enters as the 40-bit word 2^32 + m16 *
// 2^16 (m * 2^16), so that its scaling by 2^k, k = p + r - 16 (at most 14), is the window at 16 -
// k, floored once (floor(m * 2^p) then floor by 2^(16 - r) is one floor); above radix 16 with p < 0
// the radix-16 result floor(m * 2^p) < 2^16 is formed first and then shifted up by r - 16. The
// interpolated step d * w < 2^21 is floored by 2^10 as a shift by one byte and two bits of a 16-bit
// word; 1.0 + entry + step < 2^17.
QX_HOT_INLINE int32_t pow2_bytes(int32_t value, uint32_t radix) {
    const uint8_t r = (uint8_t)(radix & 31u);
    const int8_t sign = value < 0 ? (int8_t)-1 : (int8_t)0;
    int16_t p;
    uint16_t f16;
    if (r >= 16u) {
        const uint32_t v16 = window40(sign, (uint32_t)value, (uint8_t)(r - 16u));
        p = (int16_t)(uint16_t)(v16 >> 16);
        f16 = (uint16_t)v16;
    } else {
        // |value| >= 2^20 gives |p| >= 32: saturated. Below it value * 2^16 is the 40-bit
        // word hi * 2^32 + (value << 16), and value * 2^(16 - r) < 2^31 (below radix 5 once
        // |value| < 2^9) is its window at r.
        const int16_t hi = (int16_t)(value >> 16);
        if ((uint16_t)(hi + 16) >= 32u) return hi > 0 ? QX_POS_INF : 0;
        // Below radix 5, |value| >= 2^9 gives |p| >= 32 too.
        if (r < 5u && (uint32_t)value + 512u >= 1024u) return value > 0 ? QX_POS_INF : 0;
        const uint32_t v16 = window40((int8_t)hi, (uint32_t)value << 16, r);
        p = (int16_t)(uint16_t)(v16 >> 16);
        f16 = (uint16_t)v16;
    }
    if ((uint16_t)(p + 29) > 58u) return p > 0 ? QX_POS_INF : 0;
    const uint16_t* const e = &gQX_POW2_FRAC_TAB[f16 >> 10];
    const uint16_t w = (uint16_t)(f16 & 0x3FFu);
    const uint16_t u0 = rom(e);
    const uint16_t d = (uint16_t)(rom(e + 1) - u0);
    const uint16_t step = (uint16_t)((uint16_t)(mul_u16(d, w) >> 8) >> 2);
    const uint32_t m = (uint32_t)(uint16_t)(u0 + step) << 16; // with h = 1: m * 2^16
    const int8_t k = (int8_t)(p + (int8_t)r - 16);            // -45 .. 44
    if (k > 14) return QX_POS_INF;
    if (p < 0 && r > 16u) {
        if (p < -16) return 0;                                    // floor(m * 2^p) = 0
        const uint32_t q = window40(1, m, (uint8_t)(16 - p));     // floor(m * 2^p) < 2^16
        return (int32_t)window40(0, q << 16, (uint8_t)(32u - r)); // q * 2^(r - 16)
    }
    if (k < -16) return 0; // m * 2^k < 1
    return (int32_t)window40(1, m, (uint8_t)(16 - k));
}

// QX_log2 (logexp.cpp) for 8-bit cores: the same steps and results. The normalising shift
// moves whole bytes while the value is below 2^23, then 4, 2 and 1 bits where the top byte
// shows them missing until bit 30 is set (at most three byte moves and three shifts of
// seven bits in all, with no count of leading zeros); the table index
// is the top byte less 64; the interpolation floor(d * w / 2^24), w = n & 0xFFFFFF = wh * 2^8
// + wl, is floor((d * wh + floor(d * wl / 2^8)) / 2^16) (exact) from two 16 x 16 -> 32-bit
// products; the s15.16 result is assembled from its 16-bit halves, then brought to the
// output radix by one window (floored below radix 16, wrapping above it).
QX_HOT_INLINE int32_t log2_bytes(int32_t value, uint32_t radix, uint32_t out_radix) {
    if (value <= 0) return QX_LOG2_MIN;
    uint32_t n = (uint32_t)value;
    int8_t k = 30; // floor(log2 value) once n is normalised: 2^30 <= n < 2^31
    while (n < UINT32_C(0x800000)) {
        n <<= 8;
        k = (int8_t)(k - 8);
    }
    // 2^23 <= n < 2^31: bit 30 is the leading one after 4, 2 and 1 more where needed
    if ((uint8_t)(n >> 24) < 0x08u) {
        n <<= 4;
        k = (int8_t)(k - 4);
    }
    if ((uint8_t)(n >> 24) < 0x20u) {
        n <<= 2;
        k = (int8_t)(k - 2);
    }
    if ((uint8_t)(n >> 24) < 0x40u) {
        n <<= 1;
        k = (int8_t)(k - 1);
    }
    const uint16_t* const e = &gQX_LOG2_MANT_TAB[(uint8_t)(n >> 24) - 64u];
    const uint16_t t0 = rom(e);
    const uint16_t d = (uint16_t)(rom(e + 1) - t0); // 742..1466, modulo 2^16
    const uint32_t sum = mul_u16(d, (uint16_t)(n >> 8)) + (mul_u16(d, (uint8_t)n) >> 8);
    const uint16_t mant = (uint16_t)(t0 + (uint16_t)(sum >> 16)); // below 65536
    // (k - radix) * 65536 + mant, |k - radix| <= 31, as its two halves.
    const uint16_t hi = (uint16_t)(int16_t)(k - (int8_t)(radix & 31u));
    const uint32_t L = ((uint32_t)hi << 16) | mant;
    const uint8_t to = (uint8_t)(out_radix & 31u);
    if (to == 16u) return (int32_t)L;
    // L * 2^(to - 16), floored, modulo 2^32: the window at 32 - to of the 40-bit word
    // L * 2^16 = hi * 2^32 + mant * 2^16 (|L| < 2^21).
    return (int32_t)window40((int8_t)hi, (uint32_t)mant << 16, (uint8_t)(32u - to));
}

// floor((v * k + 2^27) / 2^28) for 0 <= k < 2^30 (the scaled exponent of QX_EXP, QX_POW10) by
// whole-byte shifts (the portable C++ form of the AVR assembly mulq28_sat_avr, which the host
// tests run): *y gets the product and the result is 0, or the result
// is +1 or -1 (the sign of the product) when it lies outside the int32_t range. With K = 4 k
// < 2^32, P = v * K + 2^29 and y = floor(P / 2^30); in 16-bit halves (vh signed),
// floor(P / 2^16) = t * 2^16 + a + b, t = vh*kh, a = vh*kl (|a| < 2^31), b = vl*kh +
// (vl*kl >> 16) + 2^13 (< 2^32). H = floor(P / 2^32) = t + (a >> 16) + (b >> 16) +
// (((a & 0xFFFF) + (b & 0xFFFF)) >> 16) and y = 4 H + (((a + b) & 0xFFFF) >> 14). y fits
// exactly when -2^29 <= H < 2^29; |t| >= 2^30 puts |H| above 2^30 - 2^17 (out of range), and
// |t| < 2^30 keeps H within the int32_t range.
QX_HOT_INLINE int32_t mulq28_sat_bytes(int32_t v, int32_t k, int32_t* y) {
    const uint32_t K = (uint32_t)k << 2;
    const int16_t vh = (int16_t)(v >> 16);
    const uint16_t vl = (uint16_t)v, kh = (uint16_t)(K >> 16), kl = (uint16_t)K;
    const int32_t t = mul_s16_u16(vh, kh);
    if ((uint32_t)t + UINT32_C(0x40000000) >= UINT32_C(0x80000000)) return t < 0 ? -1 : 1;
    const int32_t a = mul_s16_u16(vh, kl);
    const uint32_t b = mul_u16(vl, kh) + (mul_u16(vl, kl) >> 16) + UINT32_C(0x2000);
    const int32_t H = t + (a >> 16) + (int32_t)(b >> 16) +
                      (int32_t)((((uint32_t)a & 0xFFFFu) + (b & 0xFFFFu)) >> 16);
    if ((uint32_t)H + UINT32_C(0x20000000) >= UINT32_C(0x40000000)) return H < 0 ? -1 : 1;
    const uint16_t low = (uint16_t)((uint32_t)a + b);
    *y = (int32_t)(((uint32_t)H << 2) | (uint32_t)(low >> 14));
    return 0;
}

#if defined(__AVR__)
// mulq28_sat_bytes in AVR assembly, with K = 4 * k: P = v * K + 2^29 from the sixteen
// 8 x 8-bit products of the unsigned words, summed column by column (byte position i + j of
// v's byte i times K's byte j) into a rolling three-byte accumulator x0..x2 (no column sum
// reaches 2^24); columns 0..2 only carry. 2^29 is bit 5 of column 3, preset in its
// accumulator. H = floor(P / 2^32) (exact: |v * K| < 2^63) from columns 4..7; for v < 0 (its
// sign kept in T) the unsigned product exceeds the signed one by 2^32 * K, so K is taken
// from H. Only call-used registers; r1 (the zero register) is cleared after the products.
// Column 3 is kept over v's byte 0 and
// columns 4..6 over bytes 1..3 (v's byte i is last used in column i + 3), column 7 stays in
// x1. y = floor(P / 2^30) = 4 H + the top two bits of column 3 (the five bytes shifted left
// by two, the top four kept) fits exactly when -2^29 <= H < 2^29, i.e. when the top three
// bits of H agree; otherwise the result is H's sign.
QX_HOT_INLINE int32_t mulq28_sat_avr(int32_t v, int32_t k, int32_t* y) {
#define QX_MQ_P(i, j, a, b, c)                                                                     \
    "mul %" #i "[v], %" #j "[K]\n\t"                                                               \
    "add %[" #a "], r0\n\t"                                                                        \
    "adc %[" #b "], r1\n\t"                                                                        \
    "adc %[" #c "], %[z]\n\t"
    uint32_t K = (uint32_t)k;
    uint8_t x0, x1, x2, z;
    __asm__(
        "lsl %A[K]\n\t" // K = 4 * k
        "rol %B[K]\n\t"
        "rol %C[K]\n\t"
        "rol %D[K]\n\t"
        "lsl %A[K]\n\t"
        "rol %B[K]\n\t"
        "rol %C[K]\n\t"
        "rol %D[K]\n\t"
        "bst %D[v], 7\n\t"
        "clr %[z]\n\t"
        "clr %[x0]\n\t"
        "clr %[x1]\n\t"
        "clr %[x2]\n\t"
        // column 0, then column 3's accumulator x0 preset to 2^29
        QX_MQ_P(A, A, x0, x1, x2) "ldi %[x0], 0x20\n\t"
        // column 1
        QX_MQ_P(A, B, x1, x2, x0) QX_MQ_P(B, A, x1, x2, x0) "clr %[x1]\n\t"
        // column 2
        QX_MQ_P(A, C, x2, x0, x1) QX_MQ_P(B, B, x2, x0, x1)
            QX_MQ_P(C, A, x2, x0, x1) "clr %[x2]\n\t"
        // column 3 -> v byte 0
        QX_MQ_P(A, D, x0, x1, x2) QX_MQ_P(B, C, x0, x1, x2) QX_MQ_P(C, B, x0, x1, x2)
            QX_MQ_P(D, A, x0, x1, x2) "mov %A[v], %[x0]\n\t"
                                      "clr %[x0]\n\t"
        // column 4 -> v byte 1
        QX_MQ_P(B, D, x1, x2, x0) QX_MQ_P(C, C, x1, x2, x0)
            QX_MQ_P(D, B, x1, x2, x0) "mov %B[v], %[x1]\n\t"
                                      "clr %[x1]\n\t"
        // column 5 -> v byte 2
        QX_MQ_P(C, D, x2, x0, x1) QX_MQ_P(
            D, C, x2, x0,
            x1) "mov %C[v], %[x2]\n\t"
                // column 6 -> v byte 3, column 7 in x1
                "mul %D[v], %D[K]\n\t"
                "add %[x0], r0\n\t"
                "adc %[x1], r1\n\t"
                "mov %D[v], %[x0]\n\t"
                "clr r1\n\t"
                "brtc 1f\n\t"
                "sub %B[v], %A[K]\n\t"
                "sbc %C[v], %B[K]\n\t"
                "sbc %D[v], %C[K]\n\t"
                "sbc %[x1], %D[K]\n"
                "1:\n\t"
                // H's top byte to x2; y = bits 30..61 of P: (x1:v) shifted left by 2, top 4 bytes
                "mov %[x2], %[x1]\n\t"
                "lsl %A[v]\n\t"
                "rol %B[v]\n\t"
                "rol %C[v]\n\t"
                "rol %D[v]\n\t"
                "rol %[x1]\n\t"
                "lsl %A[v]\n\t"
                "rol %B[v]\n\t"
                "rol %C[v]\n\t"
                "rol %D[v]\n\t"
                "rol %[x1]\n\t"
                "mov %A[v], %B[v]\n\t"
                "mov %B[v], %C[v]\n\t"
                "mov %C[v], %D[v]\n\t"
                "mov %D[v], %[x1]"
        : [v] "+r"(v), [K] "+r"(K), [x0] "=&d"(x0), [x1] "=&r"(x1), [x2] "=&r"(x2), [z] "=&r"(z)
        :
        : "r0", "cc");
    if ((uint8_t)(x2 + 0x20u) >= 0x40u) return (x2 & 0x80u) ? -1 : 1;
    *y = v;
    return 0;
}
#undef QX_MQ_P
#endif

// The exponentials' clamped scaled argument (see mulq28_sat_bytes): mulq28_sat_avr on AVR
// (assembly), mulq28_sat_bytes elsewhere.
QX_HOT_INLINE int32_t exp_scale(int32_t v, int32_t k, int32_t* y) {
#if defined(__AVR__)
    return mulq28_sat_avr(v, k, y);
#else
    return mulq28_sat_bytes(v, k, y);
#endif
}

// The logarithms' constant multiply by k < 2^28 (QX_I_MULQ28). On AVR the exponentials'
// clamped product in the library (qx_i_mulq28_sat_lib, one copy of the assembly): for
// k < 2^28 the product is below 2^31 in magnitude, so it never clamps and equals
// QX_I_MULQ28. mulq28 elsewhere.
QX_HOT_INLINE int32_t log_scale(int32_t v, int32_t k) {
#if defined(__AVR__)
    return qx_i_mulq28_sat_lib(v, k);
#else
    return mulq28(v, k);
#endif
}

} // namespace qx_internal

// ---- Text (text.cpp) ----------------------------------------------------------------------

extern "C" {
// 10^n for n = 0..9, exact: the divisors of the integer digits and of a parsed fraction.
extern const uint32_t gQX_POW10_TAB[10] QX_ROM;
}

namespace qx_internal {

// floor(a * 2^b / 10^k) for a < 10^k, k <= 6 and b <= 18 (a short fraction's first bits, the
// parser's on AVR, in place of b steps of a division), given pad = 6 - k and s = 18 - b:
// a padded with pad zero digits is A = a * 10^pad < 10^6, and the result is
// floor(A * 2^18 / 10^6) shifted right by s. floor(A * 2^18 / 10^6) is floor(A * M / 2^32)
// with M = ceil(2^50 / 10^6) = 1125899907 (0x431BDE83): A * M / 2^32 exceeds A * 2^18 / 10^6
// by less than 10^6 * 0.16 / 2^32 < 4 * 10^-5, while A * 2^18 / 10^6 = A * 4096 / 15625 lies
// at least 1/15625 below the next integer, so the floor is exact (a test checks every A);
// it is below 2^18. Portable form: with A = ah * 2^16 + al (ah < 16) and M = mh * 2^16 + ml,
// floor(A * M / 2^16) = ah * mh * 2^16 + mid, mid = ah * ml + al * mh + (al * ml >> 16) <
// 2^31, so floor(A * M / 2^32) = ah * mh + (mid >> 16), from four 16 x 16 -> 32-bit products.
QX_HOT_INLINE uint32_t short_fraction_narrow(uint32_t a, uint8_t pad, uint8_t s) {
    for (; pad != 0; --pad)
        a *= 10u;
    const uint16_t al = (uint16_t)a, ah = (uint16_t)(a >> 16);
    const uint16_t mh = 0x431Bu, ml = 0xDE83u;
    const uint32_t mid = mul_u16(ah, ml) + mul_u16(al, mh) + (mul_u16(al, ml) >> 16);
    return (mul_u16(ah, mh) + (uint16_t)(mid >> 16)) >> s;
}

#if defined(__AVR__)
// short_fraction_narrow in AVR assembly, out of line (its twelve registers are all
// call-used). The padding takes 10 A = 8 A + 2 A in three bytes (A < 10^6 < 2^24; byte 3 of
// A stays 0 and is the zero of the carries). The product A * M from the twelve 8 x 8-bit
// products of A's three low bytes and M's four, summed column by column (byte position
// i + j) into a rolling three-byte accumulator x0..x2 (no column sum reaches 2^24; columns
// 0..3 only carry); columns 4..6 are floor(A * M / 2^32), shifted right by s in whole bytes,
// then bits. r1 (the zero register) is cleared after the products.
inline __attribute__((noinline)) uint32_t short_fraction_avr(uint32_t a, uint8_t pad, uint8_t s) {
    const uint32_t M = UINT32_C(0x431BDE83);
    uint8_t x1, x2;
#define QX_SF_P(i, j, x, y, z)                                                                     \
    "mul %" #i "[a], %" #j "[M]\n\t"                                                               \
    "add %[" #x "], r0\n\t"                                                                        \
    "adc %[" #y "], r1\n\t"                                                                        \
    "adc %[" #z "], %D[a]\n\t"
    __asm__("tst  %[x0]          \n\t" // x0 = pad: A = 10 A, pad times
            "breq 2f             \n"
            "1:                  \n\t"
            "lsl  %A[a]          \n\t" // 2 A, kept in x1, x2, byte 3
            "rol  %B[a]          \n\t"
            "rol  %C[a]          \n\t"
            "mov  %[x1], %A[a]   \n\t"
            "mov  %[x2], %B[a]   \n\t"
            "mov  %D[a], %C[a]   \n\t"
            "lsl  %A[a]          \n\t" // 8 A
            "rol  %B[a]          \n\t"
            "rol  %C[a]          \n\t"
            "lsl  %A[a]          \n\t"
            "rol  %B[a]          \n\t"
            "rol  %C[a]          \n\t"
            "add  %A[a], %[x1]   \n\t" // 8 A + 2 A
            "adc  %B[a], %[x2]   \n\t"
            "adc  %C[a], %D[a]   \n\t"
            "dec  %[x0]          \n\t"
            "brne 1b             \n\t"
            "clr  %D[a]          \n"
            "2:                  \n\t"
            "clr  %[x1]          \n\t" // x0 is 0
            "clr  %[x2]          \n\t"
            // column 0; column c sums into x(c mod 3), x(c+1 mod 3), x(c+2 mod 3)
            QX_SF_P(A, A, x0, x1, x2) "clr %[x0]\n\t"
            // column 1
            QX_SF_P(A, B, x1, x2, x0) QX_SF_P(B, A, x1, x2, x0) "clr %[x1]\n\t"
            // column 2
            QX_SF_P(A, C, x2, x0, x1) QX_SF_P(B, B, x2, x0, x1)
                QX_SF_P(C, A, x2, x0, x1) "clr %[x2]\n\t"
            // column 3
            QX_SF_P(A, D, x0, x1, x2) QX_SF_P(B, C, x0, x1, x2)
                QX_SF_P(C, B, x0, x1, x2) "clr %[x0]\n\t"
            // column 4 in x1, column 5 in x2, column 6 in x0
            QX_SF_P(B, D, x1, x2, x0) QX_SF_P(C, C, x1, x2, x0)
                QX_SF_P(C, D, x2, x0, x1) "clr  r1             \n\t"
                                          "mov  %A[a], %[x1]   \n\t"
                                          "mov  %B[a], %[x2]   \n\t"
                                          "mov  %C[a], %[x0]   \n\t"
                                          "cpi  %[s], 8        \n\t" // then >> s: whole bytes
                                          "brlo 4f             \n"
                                          "3:                  \n\t"
                                          "mov  %A[a], %B[a]   \n\t"
                                          "mov  %B[a], %C[a]   \n\t"
                                          "clr  %C[a]          \n\t"
                                          "subi %[s], 8        \n\t"
                                          "cpi  %[s], 8        \n\t"
                                          "brsh 3b             \n"
                                          "4:                  \n\t"
                                          "tst  %[s]           \n\t" // and bits
                                          "breq 6f             \n"
                                          "5:                  \n\t"
                                          "lsr  %C[a]          \n\t"
                                          "ror  %B[a]          \n\t"
                                          "ror  %A[a]          \n\t"
                                          "dec  %[s]           \n\t"
                                          "brne 5b             \n"
                                          "6:"
            : [a] "+r"(a), [x0] "+r"(pad), [s] "+d"(s), [x1] "=&r"(x1), [x2] "=&r"(x2)
            : [M] "r"(M)
            : "r0", "cc");
#undef QX_SF_P
    return a;
}
#endif

// floor(a * 2^(18 - s) / 10^(6 - pad)) for a < 10^(6 - pad), pad <= 6, s <= 18: the
// assembly on AVR, the portable form elsewhere.
QX_HOT_INLINE uint32_t short_fraction(uint32_t a, uint8_t pad, uint8_t s) {
#if defined(__AVR__)
    return short_fraction_avr(a, pad, s);
#else
    return short_fraction_narrow(a, pad, s);
#endif
}

} // namespace qx_internal

// ---- Division (core.cpp) ------------------------------------------------------------------

#if QX_SMALL_CORE
namespace qx_internal {

// An underestimate of 2^47 / dn for 2^30 <= dn < 2^31, by at most 14 (2^16 < 2^47 / dn <=
// 2^17): with x = dn / 2^30 in [1, 2), 65536 / x linearly interpolated in gQX_RECIP_TAB over
// the 6 bits of dn below its leading bit and the 10 after them, doubled, less 12. The
// interpolation lies within -1.0 .. +4.9 of 65536 / x at the start of every interval of
// 2^14 values of dn, across which 2^47 / dn falls by under 2: the offset 12 makes every
// value an underestimate.
QX_HOT_INLINE uint32_t recip47(uint32_t dn) {
    const uint32_t j = (dn >> 24) - 64u, f = (dn >> 14) & 0x3FFu;
    const uint32_t y0 = rom(&gQX_RECIP_TAB[j]);
    return 2u * (y0 - (((y0 - rom(&gQX_RECIP_TAB[j + 1])) * f) >> 10)) - 12u;
}

// floor((hi * 2^32 + lo) / d) for 1 <= d <= 2^31 and hi < d (so the quotient is below 2^32),
// without a divide instruction: three quotient digits by reciprocal multiply (core.cpp).
uint32_t udiv64_32(uint32_t hi, uint32_t lo, uint32_t d);

} // namespace qx_internal
#endif

namespace qx_internal {

// floor(n / d) for n < 2^31 and any d >= 1: the plain division where the core divides (and on
// 8-bit AVR, whose library routine other callers link anyway), udiv64_32 with a zero high
// word on small cores, so that the library's own division serves every quotient there (a
// d of 2^31 or more takes its d = 2^31 branch, lo >> 31, which is 0 as the quotient is).
QX_HOT_INLINE uint32_t udiv32(uint32_t n, uint32_t d) {
#if QX_SMALL_CORE
    return udiv64_32(0u, n, d);
#else
    return n / d;
#endif
}

} // namespace qx_internal

#endif // QX_INTERNAL_H
