// trig_angle.cpp - sine, cosine and tangent of angles in radians and degrees at any radix,
// and their conversion to BAM.
#include "qx_internal.h"

using qx_internal::magnitude;

// ==== Conversion of radians and degrees to BAM ============================================
//
// Arguments come at a caller-given radix and are first brought to radix 16 (s15.16) by the
// library's radix-change rule: an arithmetic (flooring) right shift from a higher radix, a
// wrapping left shift from a lower one. Radian and degree angles are then reduced to one
// turn, folded into the half turn around 0 and scaled to BAM with a shift-and-add multiplier.
// The scaled sums are formed in uint32_t: the two's-complement bits are the same as those of
// the signed sum, so bits 16..31 are floor(s / 65536) modulo 65536 for any input, and no
// input can overflow a signed type.

namespace {

// Radix-16 constants. Radians: pi/2, pi, 3pi/2, 2pi rounded (2pi is 0.17 of a step long).
constexpr int32_t kRadQuarter = 102944;
constexpr int32_t kRadHalf = 205887;
constexpr int32_t kRadThreeQuarter = 308831;
constexpr int32_t kRadTurn = 411775;
// Degrees, exact: 90, 180, 270, 360 degrees at radix 16.
constexpr int32_t kDeg90 = 5898240;
constexpr int32_t kDeg180 = 11796480;
constexpr int32_t kDeg270 = 17694720;
constexpr int32_t kDeg360 = 23592960;

// The argument x at radix r (0..31) brought to radix 16 by the radix-change rule.
QX_HOT_INLINE int32_t arg_to_r16_inline(int32_t x, uint32_t r) {
#if QX_NO_MULTIPLY // the shift counts as 8-bit words (r <= 31)
    const uint8_t s = (uint8_t)r;
    if (s <= 16u) return (int32_t)((uint32_t)x << (uint8_t)(16u - s));
    return x >> (uint8_t)(s - 16u);
#else
    return qx_internal::radix_change(x, r, 16u);
#endif
}

// The same, out of line on 8-bit AVR (the degree conversion's; the radian functions change
// the radix in their assembly reduction there) and where QX_NO_MULTIPLY on the host (code
// size).
#if defined(__AVR__) || (QX_NO_MULTIPLY && !defined(__riscv) && !defined(__arm__))
__attribute__((noinline))
#else
QX_HOT_INLINE
#endif
int32_t
arg_to_r16(int32_t x, uint32_t r) {
    return arg_to_r16_inline(x, r);
}

// Where a 32-bit multiply is a library call (QX_NO_MULTIPLY: 8-bit AVR, where every 32-bit
// operation is several instructions, and RISC-V without the multiplier; the host's narrow
// build runs the same code) the radian reduction and scaling take 16 x 16-bit products, and
// code size is the constraint: the bodies shared by several functions are out of line there
// (one copy, the differences passed as arguments), inlined with constant arguments elsewhere
// (speed).
#if QX_NO_MULTIPLY
#define QX_ANGLE_SHARED __attribute__((noinline))
#else
#define QX_ANGLE_SHARED QX_HOT_INLINE
#endif

// Reduction of a radix-16 radian magnitude by whole turns of 411775 (2pi at radix 16),
// without a division: q = ((mag >> 13) * 10430) >> 19 never exceeds floor(mag / 411775) and
// falls short of it by at most one (10430 / 2^32 is 2^-13 / 411775 low by 3.6e-5 relative,
// 0.19 of a turn at the largest magnitude 2^31, and the shift drops under 0.02 of a turn);
// (mag >> 13) * 10430 <= 2^18 * 10430 stays below 2^32. The remainder mag - q * 411775 is
// then below two turns and one conditional subtraction leaves g in 0..411775: a whole number
// of turns may give 0 or 411775 (2pi), which every caller treats alike.
constexpr uint32_t kTurnRecip = 10430; // floor(2^32 / 411775)

QX_HOT_INLINE uint32_t reduce_rad(uint32_t mag) {
#if QX_NO_MULTIPLY // 16 x 16-bit products
    return qx_internal::reduce_rad_narrow(mag);
#else
    const uint32_t q = ((mag >> 13) * kTurnRecip) >> 19;
    uint32_t g = mag - q * (uint32_t)kRadTurn; // 0 .. 2 * 411775 - 1
    if (g > (uint32_t)kRadTurn) g -= (uint32_t)kRadTurn;
    return g;
#endif
}

// A radian angle at radix r (0..31) brought to radix 16 (v) and reduced: g = reduce_rad(|v|)
// in 0..411775 and the sign of v.
struct RadReduced {
    int32_t g;
    bool negative;
};

#if defined(__AVR__)
// The ATmega328P forms of the radian reduction and scaling, in assembly: one copy of each,
// shared by every radian function (the sine included), with the same results as the C forms
// beside them (the host's narrow build runs those; the shared case tables compare both).
// avr-gcc ABI: a 32-bit argument in r25:r22, an 8-bit second argument in r20, a 32-bit result
// in r25:r22, a 16-bit one in r25:r24; r18..r27, r30, r31 and r0 are free; r1 (zero) is
// cleared again after every MUL.
//
// qx_rad_reduce_avr(angle, radix): the packed word of rad_reduce_packed, g | (sign of v) << 31,
// with v the angle at radix 16 and g = |v| mod 411775 exactly (0..411774).
//  - v: a wrapping left shift by 16 - r (r <= 16) or an arithmetic right shift by r - 16,
//    whole words and bytes by register moves, then single bits.
//  - |v| (2^31 for INT32_MIN) by the two's-complement negation of the four bytes.
//  - The remainder as reduce_rad_narrow forms it: below 12 * 2^16 at most one turn comes
//    off; otherwise q = floor(H * 41721 / 2^18) from H = |v| / 2^16 (four MULs) is at most
//    floor(|v| / 411775) and short of it by at most one, q * 411775 (six MULs, below 2^31)
//    comes off and one conditional subtraction of 411775 leaves the remainder.
//
// qx_rad_scale_bam_avr(m): bits 16..31 of rad_scale(m) = m * 10430 + m/256 + m/2 - m/16384 -
// m/8 - m/2048 + 0x8000 modulo 2^32 (flooring shifts) for any m: the product's low word from
// seven MULs, m/8 as (m/2)/4 and m/2048, m/16384 as (m/256)/8 and (m/256)/64 (floors compose),
// the rounding constant added as 0xFFFF8000 subtracted.
//
// qx_rad_r16_to_bam_avr(a): rad_folded_to_bam(a) for any a, the fold by comparisons on the
// 32-bit word and then the scaling.
extern "C" uint32_t qx_rad_reduce_avr(int32_t angle, uint8_t radix);
extern "C" uint16_t qx_rad_scale_bam_avr(int32_t m);
extern "C" uint16_t qx_rad_r16_to_bam_avr(int32_t a);
__asm__(R"(
    .pushsection .text.qx_rad_reduce_avr,"ax",@progbits
    .global qx_rad_reduce_avr
    .type qx_rad_reduce_avr, @function
qx_rad_reduce_avr:
    andi r20, 31
    cpi r20, 17
    brsh 3f
    ; r <= 16: v = angle << (16 - r), wrapping.
    ldi r21, 16
    sub r21, r20
    sbrs r21, 4
    rjmp 1f
    movw r24, r22
    clr r22
    clr r23
    rjmp 5f
1:  sbrs r21, 3
    rjmp 2f
    mov r25, r24
    mov r24, r23
    mov r23, r22
    clr r22
2:  andi r21, 7
    breq 5f
21: lsl r22
    rol r23
    rol r24
    rol r25
    dec r21
    brne 21b
    rjmp 5f
    ; r >= 17: v = angle >> (r - 16), arithmetic (1..15 steps).
3:  subi r20, 16
    sbrs r20, 3
    rjmp 4f
    mov r22, r23
    mov r23, r24
    mov r24, r25
    lsl r25
    sbc r25, r25
4:  andi r20, 7
    breq 5f
41: asr r25
    ror r24
    ror r23
    ror r22
    dec r20
    brne 41b
    ; The sign of v in r31 (0x80 or 0), its magnitude in r25:r22.
5:  clr r31
    tst r25
    brpl 6f
    ldi r31, 0x80
    com r25
    com r24
    com r23
    neg r22
    sbci r23, 0xFF
    sbci r24, 0xFF
    sbci r25, 0xFF
    ; H = r25:r24 below 12: one turn at most.
6:  cpi r24, 12
    cpc r25, r1
    brlo 8f
    ; q = floor(H * 41721 / 2^18) in r21:r20 (0..5215).
    ldi r26, 0xF9
    ldi r27, 0xA2
    mul r24, r26
    movw r18, r0
    mul r25, r27
    movw r20, r0
    mul r24, r27
    add r19, r0
    adc r20, r1
    clr r1
    adc r21, r1
    mul r25, r26
    add r19, r0
    adc r20, r1
    clr r1
    adc r21, r1
    lsr r21
    ror r20
    lsr r21
    ror r20
    ; q * 411775 (0x06487F) in r19:r18:r27:r26, taken off the magnitude.
    ldi r30, 0x7F
    mul r20, r30
    movw r26, r0
    ldi r30, 0x06
    mul r20, r30
    movw r18, r0
    ldi r30, 0x48
    mul r20, r30
    add r27, r0
    adc r18, r1
    clr r1
    adc r19, r1
    ldi r30, 0x7F
    mul r21, r30
    add r27, r0
    adc r18, r1
    clr r1
    adc r19, r1
    ldi r30, 0x48
    mul r21, r30
    add r18, r0
    adc r19, r1
    ldi r30, 0x06
    mul r21, r30
    add r19, r0
    clr r1
    sub r22, r26
    sbc r23, r27
    sbc r24, r18
    sbc r25, r19
    ; At most one more turn of 411775 (0x06487F); then the sign into bit 31.
8:  cpi r22, 0x7F
    ldi r30, 0x48
    cpc r23, r30
    ldi r30, 0x06
    cpc r24, r30
    cpc r25, r1
    brlo 9f
    subi r22, 0x7F
    sbci r23, 0x48
    sbci r24, 0x06
    sbci r25, 0
9:  or r25, r31
    ret
    .size qx_rad_reduce_avr, .-qx_rad_reduce_avr
    .popsection

    .pushsection .text.qx_rad_scale_bam_avr,"ax",@progbits
    .global qx_rad_scale_bam_avr
    .type qx_rad_scale_bam_avr, @function
qx_rad_scale_bam_avr:
    ; r21:r18 = m * 10430 (0x28BE) modulo 2^32.
    ldi r26, 0xBE
    ldi r27, 0x28
    mul r22, r26
    movw r18, r0
    mul r23, r27
    movw r20, r0
    mul r22, r27
    add r19, r0
    adc r20, r1
    clr r1
    adc r21, r1
    mul r23, r26
    add r19, r0
    adc r20, r1
    clr r1
    adc r21, r1
    mul r24, r26
    add r20, r0
    adc r21, r1
    mul r24, r27
    add r21, r0
    mul r25, r26
    add r21, r0
    clr r1
    ; + m/2 - m/8, with r31:r30:r27:r26 = m >> 1, then m >> 3.
    movw r26, r22
    movw r30, r24
    asr r31
    ror r30
    ror r27
    ror r26
    add r18, r26
    adc r19, r27
    adc r20, r30
    adc r21, r31
    asr r31
    ror r30
    ror r27
    ror r26
    asr r31
    ror r30
    ror r27
    ror r26
    sub r18, r26
    sbc r19, r27
    sbc r20, r30
    sbc r21, r31
    ; + m/256 - m/2048 - m/16384, with r31:r30:r27:r26 = m >> 8, then >> 11 and >> 14.
    mov r26, r23
    mov r27, r24
    mov r30, r25
    mov r31, r25
    lsl r31
    sbc r31, r31
    add r18, r26
    adc r19, r27
    adc r20, r30
    adc r21, r31
    rcall 1f
    rcall 1f
    ; + 0x8000, as 0xFFFF8000 taken off; the BAM angle is the high half.
    subi r19, 0x80
    sbci r20, 0xFF
    sbci r21, 0xFF
    movw r24, r20
    ret
    ; r31:r30:r27:r26 shifted right by 3 (arithmetic) and taken off r21:r18.
1:  ldi r22, 3
2:  asr r31
    ror r30
    ror r27
    ror r26
    dec r22
    brne 2b
    sub r18, r26
    sbc r19, r27
    sbc r20, r30
    sbc r21, r31
    ret
    .size qx_rad_scale_bam_avr, .-qx_rad_scale_bam_avr
    .popsection

    .pushsection .text.qx_rad_r16_to_bam_avr,"ax",@progbits
    .global qx_rad_r16_to_bam_avr
    .type qx_rad_r16_to_bam_avr, @function
qx_rad_r16_to_bam_avr:
    ; 102944 <= a <= 308830, (a - 102944) below 205887 as an unsigned word: relative to pi.
    movw r18, r22
    movw r20, r24
    subi r18, 0x20
    sbci r19, 0x92
    sbci r20, 0x01
    sbci r21, 0x00
    cpi r18, 0x3F
    ldi r26, 0x24
    cpc r19, r26
    ldi r26, 0x03
    cpc r20, r26
    cpc r21, r1
    brlo 2f
    ; a >= 308831 (signed): relative to 2pi, a - 411775.
    cpi r22, 0x5F
    ldi r26, 0xB6
    cpc r23, r26
    ldi r26, 0x04
    cpc r24, r26
    cpc r25, r1
    brlt 1f
    subi r22, 0x7F
    sbci r23, 0x48
    sbci r24, 0x06
    sbci r25, 0
1:  )" QX_AVR_JMP R"(qx_rad_scale_bam_avr
    ; a - 205887, and a half turn added to the BAM angle.
2:  subi r22, 0x3F
    sbci r23, 0x24
    sbci r24, 0x03
    sbci r25, 0
    )" QX_AVR_CALL R"(qx_rad_scale_bam_avr
    subi r25, 0x80
    ret
    .size qx_rad_r16_to_bam_avr, .-qx_rad_r16_to_bam_avr
    .popsection
)");
#endif

QX_HOT_INLINE RadReduced rad_reduce_inline(int32_t angle, uint32_t radix) {
#if defined(__AVR__)
    const uint32_t p = qx_rad_reduce_avr(angle, (uint8_t)radix);
    return {(int32_t)(p & UINT32_C(0x7FFFF)), (p >> 31) != 0};
#else
    const int32_t v = arg_to_r16_inline(angle, radix & 31u);
    return {(int32_t)reduce_rad(magnitude(v)), v < 0};
#endif
}

#if QX_NO_MULTIPLY && !defined(__AVR__)
// The same as one shared copy where QX_NO_MULTIPLY but on AVR (every radian function but the
// sine; AVR has its assembly form above), its result packed in one word (returned in
// registers): g in bits 0..18, the sign of v in bit 31.
// The remainder by 13 steps of restoring division (code size, no speed target): the
// magnitude (at most 2^31, below 2 * 411775 * 2^12) is taken below 411775 * 2^k for k = 12
// down to 0, the same exact remainder as reduce_rad_narrow.
__attribute__((noinline)) uint32_t rad_reduce_packed(int32_t angle, uint32_t radix) {
    const int32_t v = arg_to_r16(angle, radix & 31u);
    uint32_t g = magnitude(v);
    uint32_t turns = UINT32_C(411775) << 12;
    for (uint8_t k = 0; k <= 12u; ++k) {
        if (g >= turns) g -= turns;
        turns >>= 1;
    }
    return g | (v < 0 ? UINT32_C(0x80000000) : 0u);
}

QX_HOT_INLINE RadReduced rad_reduce(int32_t angle, uint32_t radix) {
    const uint32_t p = rad_reduce_packed(angle, radix);
    return {(int32_t)(p & 0x7FFFFu), (p >> 31) != 0};
}
#else
QX_HOT_INLINE RadReduced rad_reduce(int32_t angle, uint32_t radix) {
    return rad_reduce_inline(angle, radix);
}
#endif

// Radians at radix 16 times 65536/(2pi), plus 0x8000 for rounding, as a 32-bit word:
//   m * 10430 + m/256 + m/2 - m/16384 - m/8 - m/2048  (each term a flooring shift)
// The multiplier is 10430.378356933594 against 65536/(2pi) = 10430.378350470453, a relative
// excess of 6.2e-10. For the largest |m| that reaches it, 205631, the signed sum stays below
// 2^31 in magnitude; the unsigned word keeps any other m defined.
QX_HOT_INLINE uint32_t rad_scale(int32_t m) {
    return (uint32_t)m * 10430u + (uint32_t)(m >> 8) + (uint32_t)(m >> 1) - (uint32_t)(m >> 14) -
           (uint32_t)(m >> 3) - (uint32_t)(m >> 11) + 0x8000u;
}

// Bits 16..31 of rad_scale(m) for |m| <= 205887: the BAM angle of m.
QX_HOT_INLINE uint16_t rad_scale_bam_inline(int32_t m) {
#if defined(__AVR__)
    return qx_rad_scale_bam_avr(m);
#elif QX_NO_MULTIPLY // 16-bit pieces
    return qx_internal::rad_scale_bam_narrow(m);
#else
    return (uint16_t)(rad_scale(m) >> 16);
#endif
}

// The same for every radian function but the sine: on AVR the assembly form; elsewhere where
// QX_NO_MULTIPLY from the 32-bit sum (the library's 32 x 32-bit multiply; code size, no speed
// target), inline in the one copy of the fold there (rad_r16_to_bam).
QX_HOT_INLINE uint16_t rad_scale_bam(int32_t m) {
#if defined(__AVR__)
    return qx_rad_scale_bam_avr(m);
#elif QX_NO_MULTIPLY
    return (uint16_t)(rad_scale(m) >> 16);
#else
    return rad_scale_bam_inline(m);
#endif
}

// Degrees at radix 16 times 65536/360, plus 0x8000, as a 32-bit word:
//   m * 182 + m/32 + m/64 - m/512  (each term a flooring shift)
// The multiplier is 182.044921875 against 65536/360 = 182.0444444, a relative excess of
// 2.6e-6 (0.016 of a BAM step at 90 degrees). For |m| <= 5898240 the sum stays below 1.1e9.
QX_HOT_INLINE uint32_t deg_scale(int32_t m) {
    return (uint32_t)m * 182u + (uint32_t)(m >> 5) + (uint32_t)(m >> 6) - (uint32_t)(m >> 9) +
           0x8000u;
}

// m mod 360 degrees at radix 16 (23592960 = 360 * 2^16) for any word m: the whole degrees
// m >> 16 modulo 360 with the fraction bits kept.
inline uint32_t deg_r16_mod_turn(uint32_t m) {
    return (qx_internal::mod360(m >> 16) << 16) | (m & 0xFFFFu);
}

// w mod 360 on the degree functions' paths: inline, or where a multiply is a library call the
// one out-of-line copy (code size).
QX_HOT_INLINE uint32_t mod360_hot(uint32_t w) {
#if QX_NO_MULTIPLY
    return qx_internal::mod360(w);
#else
    return qx_internal::mod360_inline(w);
#endif
}

// The magnitude a of a degree angle at radix r (1..31), reduced modulo 360 degrees and given
// at radix 16, in the low 25 bits: W * 65536 + the fraction bits of a at radix 16 (shifted
// right, flooring, from a radix above 16), where W = (a >> r) mod 360 is the whole-degree
// count and the fraction bits F are those of a below radix r. With `negate`, the reduced angle
// is that of -a instead, 360 degrees minus a reduced (0 when a is a whole turn), formed on
// W and F before the radix change so that the flooring applies to the result: (360 - W, 0)
// when F = 0, else (359 - W, 2^r - F). Bit 31 is set when F = 0 (a whole number of degrees);
// then bits 16..24 are the whole degrees 0..359 and bits 0..15 are zero. The tangent's
// reduction (the sine and cosine form the same words inline, without the negation); where
// QX_NO_MULTIPLY, one shared copy for the tangent, the sine and cosine and the conversion.
#if QX_NO_MULTIPLY
// Where QX_NO_MULTIPLY, the same word from one shift loop: r steps move the fraction bits of
// a into the top of f (the fraction at radix 32, F * 2^(32 - r)), leaving the whole degrees;
// the negated fraction 2^r - F is then 2^32 - f at radix 32, and the radix-16 fraction is
// the top half of f either way (floored). Degrees have no speed target on these cores.
__attribute__((noinline)) uint32_t deg_reduce(uint32_t a, uint8_t r, bool negate) {
    uint32_t f = 0;
    for (uint8_t i = r; i != 0; --i) {
        f = (f >> 1) | (a << 31);
        a >>= 1;
    }
    uint16_t w = (uint16_t)qx_internal::mod360(a);
    if (negate && (w != 0 || f != 0)) {
        if (f == 0) {
            w = (uint16_t)(360u - w);
        } else {
            w = (uint16_t)(359u - w);
            f = 0u - f;
        }
    }
    return ((uint32_t)w << 16) + (uint16_t)(f >> 16) + (f == 0 ? UINT32_C(0x80000000) : 0u);
}
#else
QX_ANGLE_SHARED uint32_t deg_reduce(uint32_t a, uint32_t r, bool negate) {
    uint32_t w = a >> r; // 0..2^30
#if QX_SMALL_CORE // the one out-of-line copy (code size)
    if (w >= 360u) w = qx_internal::mod360(w);
#else
    if (w >= 360u) w = mod360_hot(w);
#endif
    const uint32_t one = (uint32_t)1 << r;
    uint32_t f = a & (one - 1u);
    if (negate && (w | f) != 0) {
        if (f == 0) {
            w = 360u - w;
        } else {
            w = 359u - w;
            f = one - f;
        }
    }
    const uint32_t frac = r > 16u ? f >> (r - 16u) : f << (16u - r); // below 65536
    return w * 65536u + frac + (f == 0 ? 0x80000000u : 0u);
}
#endif

// Degrees at radix 16 in 0 .. 360 (one step less) to BAM, given its quadrant q = 0..3
// (floor of the whole degrees / 90). Quadrant 0 is taken as it is, quadrants 1 and 2
// relative to 180 degrees with a half-turn offset, quadrant 3 relative to 360 degrees:
// m = v - k * 180 degrees (k = (q + 1) / 2) lies in -90 .. 90 degrees, where deg_scale stays
// far inside 32 bits. Where QX_NO_MULTIPLY, deg_turn_to_bam folds in 16-bit words instead.
#if !QX_NO_MULTIPLY
QX_HOT_INLINE uint16_t deg_reduced_to_bam(uint32_t v, uint32_t q) {
    const uint32_t k = (q + 1u) >> 1;
    const int32_t m = (int32_t)(v - k * (uint32_t)kDeg180);
    return (uint16_t)((((q + 1u) & 2u) << 14) + (deg_scale(m) >> 16));
}
#endif

// Degrees at radix 16 in 0 .. 360 (one step less) to BAM, its quadrant found here. One
// out-of-line copy on small cores and where QX_NO_MULTIPLY, shared by the conversion, the
// sine and cosine and the tangent (code size), inline elsewhere. Where QX_NO_MULTIPLY the
// fold of deg_reduced_to_bam is taken on the whole degrees w = v >> 16 (0..359) by
// comparisons: w - 180 with a half-turn offset for w = 90..269, w - 360 from 270 up.
#if QX_SMALL_CORE || QX_NO_MULTIPLY
__attribute__((noinline))
#else
QX_HOT_INLINE
#endif
uint16_t
deg_turn_to_bam(uint32_t v) {
#if QX_NO_MULTIPLY // 16-bit words
    const uint16_t w = (uint16_t)(v >> 16);
    uint16_t m = w, half = 0;
    if (w >= 270u) {
        m = (uint16_t)(w - 360u);
    } else if (w >= 90u) {
        m = (uint16_t)(w - 180u);
        half = 0x8000u;
    }
    const int32_t md = (int32_t)((uint32_t)(int32_t)(int16_t)m << 16 | (v & 0xFFFFu));
    return (uint16_t)(half + (uint16_t)(deg_scale(md) >> 16));
#else
    return deg_reduced_to_bam(v, ((v >> 16) * 729u) >> 16);
#endif
}

// Degrees at radix 16 (any int32_t) to BAM: outside -360..360 first reduced modulo 360
// degrees (truncating: the sign of v is kept), then a negative angle taken a turn up into
// 0..360 degrees and converted by deg_reduced_to_bam.
uint16_t deg_r16_to_bam(int32_t v) {
#if QX_NO_MULTIPLY // through the shared reduction: 360 degrees less the magnitude's residue
    return deg_turn_to_bam(deg_reduce(magnitude(v), 16u, v < 0) & 0x1FFFFFFu);
#else
    if (v < -kDeg360 || v > kDeg360 - 1) {
        const int32_t m = (int32_t)deg_r16_mod_turn(magnitude(v)); // below 360 degrees
        v = v < 0 ? -m : m;
    }
    const uint32_t u = v < 0 ? (uint32_t)(v + kDeg360) : (uint32_t)v; // 0 .. 360 degrees
    return deg_turn_to_bam(u);
#endif
}

} // namespace

namespace {

// Radians at radix 16 in 0..411775 (0 to 2pi) to BAM. Angles from pi/2 up to just below
// 3pi/2 are taken relative to pi with a half-turn offset, angles above that relative to 2pi,
// so the scaled value m lies in -102944..102943 (-pi/2..pi/2) and rad_scale stays far inside
// 32 bits. Any other int32_t still gives a defined angle. Inline in the radian cosine and
// tangent, out of line (qx_internal::rad_r16_to_bam) for the conversion, for the tangent on
// small cores and for all three where QX_NO_MULTIPLY (code size).
QX_HOT_INLINE uint16_t rad_folded_to_bam(int32_t a) {
    uint32_t half = 0;
    int32_t m = a;
    if ((uint32_t)a - (uint32_t)kRadQuarter < (uint32_t)kRadHalf) { // 102944 <= a <= 308830
        m = (int32_t)((uint32_t)a - (uint32_t)kRadHalf);
        half = 0x8000u;
    } else if (a > kRadThreeQuarter - 1) {
        m = (int32_t)((uint32_t)a - (uint32_t)kRadTurn);
    }
    return (uint16_t)(half + rad_scale_bam(m));
}

} // namespace

namespace qx_internal {

#if QX_NO_MULTIPLY
// w mod 360 by 24 steps of restoring division (code size; the degree functions have no speed
// target where a multiply is a library call): every word is below 2 * 360 * 2^23, and w is
// taken below 360 * 2^k for k = 23 down to 0.
uint32_t mod360(uint32_t w) {
    uint32_t turns = UINT32_C(360) << 23;
    for (uint8_t k = 0; k <= 23u; ++k) {
        if (w >= turns) w -= turns;
        turns >>= 1;
    }
    return w;
}
#else
uint32_t mod360(uint32_t w) {
    return mod360_inline(w);
}
#endif

uint16_t rad_r16_to_bam(int32_t a) {
#if defined(__AVR__)
    return qx_rad_r16_to_bam_avr(a);
#else
    return rad_folded_to_bam(a);
#endif
}

#if QX_NO_MULTIPLY
uint16_t deg_abs_whole_to_bam16(uint32_t a) {
    return deg_whole_to_bam16((uint16_t)mod360(a));
}
#endif

#if QX_NO_MULTIPLY
// floor(2^40 / d) for 2^8 < d < 2^25, one quotient bit per step: the remainder starts as
// 2^40 >> 32 = 256 (below d, so the quotient has no bit from 2^32 up) and each of the 32 steps
// doubles it (below 2d < 2^26) and subtracts d where it can.
uint32_t div_2p40_restoring(uint32_t d) {
    uint32_t rem = 256u, q = 0;
    for (uint8_t i = 0; i < 32u; ++i) {
        rem <<= 1;
        q <<= 1;
        if (rem >= d) {
            rem -= d;
            q |= 1u;
        }
    }
    return q;
}
#endif

} // namespace qx_internal

extern "C" {

// Radians at any radix to BAM. The magnitude of the radix-16 angle v is reduced to g in
// 0..411775 (2pi); a negative v gives the angle 2pi - g in 0..411775, which equals v plus
// whole turns (g = 0 gives 2pi, and g = 2pi gives 0: both map to BAM 0).
#if defined(__AVR__)
// On the ATmega328P in assembly; its second entry, qx_rad_signed_to_bam_avr, takes the packed
// word of qx_rad_reduce_avr (the radian cosine enters there too).
__asm__(R"(
    .pushsection .text.qx_rad_to_bam,"ax",@progbits
    .global qx_rad_to_bam
    .type qx_rad_to_bam, @function
qx_rad_to_bam:
    mov r20, r18
    )" QX_AVR_CALL R"(qx_rad_reduce_avr
    .global qx_rad_signed_to_bam_avr
qx_rad_signed_to_bam_avr:
    sbrs r25, 7
    )" QX_AVR_JMP R"(qx_rad_r16_to_bam_avr
    ; A negative angle: 411775 - g (0x06487F less the 19-bit g).
    ldi r18, 0x7F
    ldi r19, 0x48
    ldi r20, 0x06
    clr r21
    sub r18, r22
    sbc r19, r23
    sbc r20, r24
    sbc r21, r1
    movw r22, r18
    movw r24, r20
    )" QX_AVR_JMP R"(qx_rad_r16_to_bam_avr
    .size qx_rad_to_bam, .-qx_rad_to_bam
    .popsection
)");
#else
uint16_t qx_rad_to_bam(int32_t angle, uint32_t radix) {
    const RadReduced a = rad_reduce(angle, radix);
    return qx_internal::rad_r16_to_bam(a.negative ? kRadTurn - a.g : a.g);
}
#endif

// Degrees at any radix to BAM, through the radix-16 angle.
uint16_t qx_deg_to_bam(int32_t angle, uint32_t radix) {
    return deg_r16_to_bam(arg_to_r16(angle, radix & 31u));
}

} // extern "C"

// ==== Radians at any radix ================================================================
//
// The radix-16 angle v keeps its sign apart; its magnitude (an unsigned word, so INT32_MIN
// gives 2^31) is reduced to g in 0..411775. Sine and tangent are odd, so the result for g is
// negated for a negative v. Near the zeros of each function, within 255 or 256 radix-16
// steps of 0, pi and 2pi (and pi/2, 3pi/2 for the cosine), the result is the linear term:
// sin(k pi + d) = +-d with |d| <= 2^-8 rad, whose neglected cubic term d^3/6 is below 1e-7
// (0.007 of a step). The constants pi and 2pi at radix 16 are 0.42 and 0.17 of a step off,
// which bounds the window error. The reduction by 411775 drifts by 0.17 of a step per turn
// removed, so accuracy falls off slowly for angles of many turns (see the header).

namespace {

inline int32_t apply_sign(int32_t r, bool negative) {
    return negative ? -r : r; // |r| <= 2^31 - 1 on every caller's path
}

// Window half-widths in radix-16 steps around the zeros of each function (2^-8 rad).
constexpr int32_t kZeroWindow = 256;

// Whether the reduced magnitude g (0..411775) lies in the linear windows shared by the sine
// and the tangent at 0, pi and 2pi, where both are +-d; if so the sine's linear term goes to
// *lin, sin(pi + d) = -d next to pi (the tangent negates it back there: tan(pi + d) = d).
inline bool odd_zero_window(int32_t g, int32_t* lin) {
    if (g <= kZeroWindow - 1) {
        *lin = g; // sin d = tan d = d
    } else if (g >= kRadHalf - kZeroWindow && g <= kRadHalf + kZeroWindow) {
        *lin = kRadHalf - g; // sin(pi + d) = -d
    } else if (g >= kRadTurn - (kZeroWindow - 1)) {
        *lin = g - kRadTurn; // sin(2pi - d) = tan(2pi - d) = -d
    } else {
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// Sine of radians. Outside the windows the reduced angle is taken between -pi and pi
// (m = g - 2pi above pi) and scaled to BAM without a half-turn fold: |m| <= 205631 there, so
// the scaled sum stays below 2^31 in magnitude, and the BAM angle carries the sign of m.
#if defined(__AVR__)
// On the ATmega328P the same steps in assembly around the shared reduction and scaling: the
// windows compare the 24-bit g (0..411774) with 205631 = pi - 256 (0x03233F), 411520 =
// 2pi - 255 (0x064780) and 205888 = pi + 1 (0x032440); the sign of the angle waits on the
// stack through the calls.
__asm__(R"(
    .pushsection .text.qx_sin,"ax",@progbits
    .global qx_sin
    .type qx_sin, @function
qx_sin:
    mov r20, r18
    )" QX_AVR_CALL R"(qx_rad_reduce_avr
    push r25
    clr r25
    ; g <= 255: sin d = d.
    mov r0, r23
    or r0, r24
    breq 5f
    ; t = g - 205631 in 0..512, within 256 of pi: sin(pi + d) = -d, 256 - t.
    movw r18, r22
    mov r20, r24
    subi r18, 0x3F
    sbci r19, 0x23
    sbci r20, 0x03
    cpi r18, 0x01
    ldi r21, 0x02
    cpc r19, r21
    cpc r20, r1
    brsh 1f
    ldi r22, 0
    ldi r23, 1
    clr r24
    sub r22, r18
    sbc r23, r19
    sbc r24, r1
    sbc r25, r1
    rjmp 5f
    ; g >= 411520, within 255 below 2pi: sin(2pi - d) = -d, g - 411775.
1:  cpi r22, 0x80
    ldi r21, 0x47
    cpc r23, r21
    ldi r21, 0x06
    cpc r24, r21
    brsh 3f
    ; Otherwise the sine of the BAM angle of m = g, or g - 2pi from 205888 up.
    cpi r22, 0x40
    ldi r21, 0x24
    cpc r23, r21
    ldi r21, 0x03
    cpc r24, r21
    brlo 2f
    subi r22, 0x7F
    sbci r23, 0x48
    sbci r24, 0x06
    sbci r25, 0
2:  )" QX_AVR_CALL R"(qx_rad_scale_bam_avr
    )" QX_AVR_CALL R"(qx_sin_bam
    rjmp 5f
3:  subi r22, 0x7F
    sbci r23, 0x48
    sbci r24, 0x06
    sbci r25, 0
    ; Negated for a negative angle.
5:  pop r0
    sbrs r0, 7
    ret
    com r25
    com r24
    com r23
    neg r22
    sbci r23, 0xFF
    sbci r24, 0xFF
    sbci r25, 0xFF
    ret
    .size qx_sin, .-qx_sin
    .popsection
)");
#else
int32_t qx_sin(int32_t angle, uint32_t radix) {
    const RadReduced red = rad_reduce_inline(angle, radix);
    const int32_t g = red.g; // 0 for a zero angle: result 0
    int32_t r;
    if (!odd_zero_window(g, &r)) {
        const int32_t m = g > kRadHalf ? g - kRadTurn : g;
        r = qx_sin_bam(rad_scale_bam_inline(m));
    }
    return apply_sign(r, red.negative);
}
#endif

// Cosine of radians: the linear term within 256 steps of pi/2 and 3pi/2, otherwise the sine
// of the BAM angle of the argument itself (with its sign) plus a quarter turn; the cosine has
// no windows at 0 and pi, where it is flat. That BAM angle, qx_rad_to_bam(angle, radix), is
// taken from g instead of a second reduction: for v >= 0 the conversion reduces v to g
// itself; for v < 0 it adds whole turns up to 0..411774, which is 2pi - g (where g is 0 it
// gives 0 and 2pi - g is 2pi, which rad_r16_to_bam maps like 0), by the shared conversion.
#if defined(__AVR__)
// On the ATmega328P in assembly: t = g - 102688 (pi/2 - 256, 0x019120) within 0..512 gives
// 256 - t, t = g - 308575 (3pi/2 - 256, 0x04B55F) within 0..512 gives t - 256, and otherwise
// the BAM angle of qx_rad_to_bam plus a quarter turn goes to qx_sin_bam.
__asm__(R"(
    .pushsection .text.qx_cos,"ax",@progbits
    .global qx_cos
    .type qx_cos, @function
qx_cos:
    mov r20, r18
    )" QX_AVR_CALL R"(qx_rad_reduce_avr
    movw r18, r22
    mov r20, r24
    subi r18, 0x20
    sbci r19, 0x91
    sbci r20, 0x01
    cpi r18, 0x01
    ldi r21, 0x02
    cpc r19, r21
    cpc r20, r1
    brlo 1f
    movw r18, r22
    mov r20, r24
    subi r18, 0x5F
    sbci r19, 0xB5
    sbci r20, 0x04
    cpi r18, 0x01
    ldi r21, 0x02
    cpc r19, r21
    cpc r20, r1
    brlo 2f
    )" QX_AVR_CALL R"(qx_rad_signed_to_bam_avr
    subi r25, 0xC0
    )" QX_AVR_JMP R"(qx_sin_bam
    ; 256 - t, sign-extended.
1:  ldi r22, 0
    ldi r23, 1
    clr r24
    clr r25
    sub r22, r18
    sbc r23, r19
    sbc r24, r1
    sbc r25, r1
    ret
    ; t - 256.
2:  movw r22, r18
    clr r24
    clr r25
    subi r23, 1
    sbci r24, 0
    sbci r25, 0
    ret
    .size qx_cos, .-qx_cos
    .popsection
)");
#else
int32_t qx_cos(int32_t angle, uint32_t radix) {
    const RadReduced red = rad_reduce(angle, radix);
    const int32_t g = red.g; // a zero angle gives BAM 0x4000: 1.0
#if QX_SMALL_CORE && !QX_NO_MULTIPLY
    // Small cores take the conversion's copy of the fold (code size), and test the windows
    // only where the BAM angle lies within 64 steps of 90 or 270 degrees: every window angle
    // (within 256 steps of pi/2 or 3pi/2, 41 BAM steps) does, whatever the sign.
    const uint16_t bam = qx_internal::rad_r16_to_bam(red.negative ? kRadTurn - g : g);
    if (((bam - 0x4000u + 64u) & 0x7FFFu) <= 128u) {
        if (g >= kRadQuarter - kZeroWindow && g <= kRadQuarter + kZeroWindow)
            return kRadQuarter - g;
        if (g >= kRadThreeQuarter - kZeroWindow && g <= kRadThreeQuarter + kZeroWindow) {
            return g - kRadThreeQuarter;
        }
    }
#else
    if (g >= kRadQuarter - kZeroWindow && g <= kRadQuarter + kZeroWindow) return kRadQuarter - g;
    if (g >= kRadThreeQuarter - kZeroWindow && g <= kRadThreeQuarter + kZeroWindow) {
        return g - kRadThreeQuarter;
    }
#if QX_NO_MULTIPLY // the conversion's copy of the fold (code size)
    const uint16_t bam = qx_internal::rad_r16_to_bam(red.negative ? kRadTurn - g : g);
#else
    const uint16_t bam = rad_folded_to_bam(red.negative ? kRadTurn - g : g);
#endif
#endif
    return qx_sin_bam((uint16_t)(bam + 0x4000u));
}
#endif

} // extern "C"

namespace {

// The tangent's pole windows: reduced magnitudes within 2048 steps (0.031 rad) of pi/2 and
// 3pi/2, and those poles at radix 24 (pi/2 * 2^24 and 3pi/2 * 2^24, rounded).
constexpr int32_t kPoleWindow = 2048;
constexpr int32_t kPoleQuarterR24 = 26353590;
constexpr int32_t kPoleThreeQuarterR24 = 79060769;
// Distances to the pole below 512 radix-24 steps (2^-15 rad) saturate.
constexpr uint32_t kPoleSaturate = 512;
constexpr int16_t kPoleWindow16 = 2048;
constexpr int16_t kZeroWindow16 = 256;

} // namespace

extern "C" {

// Tangent of radians.
//  - Within 2048 steps of pi/2 and 3pi/2: tan(pole - d) = cot d ~ 1/d, from the distance D to
//    the pole at radix 24: 2^40 / D (truncated) is 1/d in s15.16. The neglected -d/3 term of
//    cot d is below 0.0105 (688 steps) at the window edge, a relative error below 1.1e-4
//    there. D < 512 saturates to QX_POS_INF; the smallest D above that is 545, so the
//    largest finite result, 2017452528, stays below 2^31 and never equals a sentinel. Past
//    the pole (g >= the split point) the result is negated.
//  - Otherwise qx_tan_bam of the folded BAM conversion; no such g maps onto a pole.
int32_t qx_tan(int32_t angle, uint32_t radix) {
    const RadReduced red = rad_reduce(angle, radix);
    const int32_t g = red.g; // 0 for a zero angle: result 0
    // The BAM angle of g; every window angle (within 2048 steps of a multiple of pi/2,
    // 326 BAM steps) lies within 330 BAM steps of a multiple of a quarter turn, so an angle
    // farther from every axis (the common case) skips the windows.
#if QX_NO_MULTIPLY || QX_SMALL_CORE // the conversion's copy of the fold (code size)
    const uint16_t b = qx_internal::rad_r16_to_bam(g);
#else
    const uint16_t b = rad_folded_to_bam(g);
#endif
    int32_t r;
#if QX_TRIG_8BIT
    // Within 330 BAM steps of the axis k (the quarter turn (b + 330) >> 14), g lies within
    // 2100 radix-16 steps of that axis, k * 102944 less k / 2 (0, pi/2, pi, 3pi/2 at radix
    // 16) or 2pi (411775, for g from 2^18 up at k = 0): the offset o is the low half of the
    // difference as a signed word. Zeros (k even): the windows o = 0..255 at 0, -256..256 at
    // pi, -255..0 at 2pi give tan = o. Poles (k odd): |o| <= 2048, the distance at radix 24
    // e = 256 o + 74 at pi/2 (102944 * 256 - 26353590) and 256 o - 33 at 3pi/2.
    const uint16_t ax = (uint16_t)(b + 330u);
    r = 0;
    bool done = false;
    if ((ax & 0x3FFFu) <= 660u) {
        const uint8_t k = (uint8_t)(ax >> 14);
        const bool top = k == 0 && (uint32_t)g >= UINT32_C(0x40000);
        const uint16_t axis16 =
            top ? (uint16_t)18559u : (uint16_t)((uint16_t)(k * 37408u) - (uint16_t)(k >> 1));
        const int16_t o = (int16_t)(uint16_t)((uint16_t)g - axis16);
        if ((k & 1u) == 0) {
            // o >= 0 at 0 and o <= 0 at 2pi, whatever g: one bound either side.
            const int16_t w = k == 0 ? kZeroWindow16 - 1 : kZeroWindow16;
            if (o >= -w && o <= w) {
                r = o;
                done = true;
            }
        } else if (o >= -kPoleWindow16 && o <= kPoleWindow16) {
            const int32_t e = (int32_t)o * 256 + (k == 1 ? 74 : -33);
            const uint32_t d = magnitude(e); // 33..524321
            const uint32_t q =
                d >= kPoleSaturate ? qx_internal::div_2p40_restoring(d) : (uint32_t)QX_POS_INF;
            r = e > 0 ? -(int32_t)q : (int32_t)q;
            done = true;
        }
    }
    if (!done) r = qx_tan_bam(b);
#else
    if (((b + 330u) & 0x3FFFu) > 660u) {
        r = qx_tan_bam(b);
    } else if (odd_zero_window(g, &r)) {
        if (g > kZeroWindow - 1 && g < kRadTurn - (kZeroWindow - 1)) r = -r; // at pi
    } else if ((g >= kRadQuarter - kPoleWindow && g <= kRadQuarter + kPoleWindow) ||
               (g >= kRadThreeQuarter - kPoleWindow && g <= kRadThreeQuarter + kPoleWindow)) {
        const int32_t k = g <= kRadQuarter + kPoleWindow ? kPoleQuarterR24 : kPoleThreeQuarterR24;
        // Signed distance to the pole at radix 24 (g * 256 <= 79585024); never 0, since no
        // pole is a multiple of 256. It is positive exactly from the split point (102944 or
        // 308832) on.
        const int32_t e = g * 256 - k;
        const uint32_t d = magnitude(e); // 33..524321
#if QX_NO_MULTIPLY // restoring division, 32-bit words (code size)
        const uint32_t q =
            d >= kPoleSaturate ? qx_internal::div_2p40_restoring(d) : (uint32_t)QX_POS_INF;
#else
        const uint32_t q = d >= kPoleSaturate ? qx_internal::div_2p40(d) : (uint32_t)QX_POS_INF;
#endif
        const uint32_t m = 0u - (uint32_t)(e > 0); // all ones past the pole: negate
        r = (int32_t)((q ^ m) - m);
    } else {
        r = qx_tan_bam(b);
    }
#endif
    return apply_sign(r, red.negative);
}

} // extern "C"

// ==== Degrees at any radix ================================================================
//
// Radix 0 takes whole degrees through the exact nearest-step conversion qx_deg_int_to_bam,
// so it equals QX_SinI, QX_CosI and QX_TanI. At other radixes whole multiples of 90 degrees
// are answered exactly, the cosine and tangent answer angles within 14000 radix-16 steps
// (0.2136 degrees, 0.00373 rad) of a zero with the linear term, whose neglected cubic term
// is below 1e-8, and every other angle goes through qx_deg_to_bam and the BAM functions.

namespace {

// A degree offset o in radix-16 steps (|o| <= 14000) in radians as s15.16, rounded: with
// l = 256 o the offset at radix 24,
// S(l) = l/512 + l/64 - l/2^19 - l/8192 - l/2^20 (flooring shifts) multiplies by
// 0.01745319366 against pi/180 = 0.01745329252 (relative error 5.7e-6), giving radians at
// radix 24; + 128 >> 8 rounds to radix 16. Each term is a flooring shift of o itself
// (l / 2^k = o / 2^(k - 8) exactly), on a 16-bit word.
inline int32_t deg_offset24_to_rad16(int16_t o) {
    const int16_t h = o;
    // The terms but 4o, and the 128 that rounds: within -6900 .. 7200. floor((4o + rest) /
    // 256) is floor((o + floor(rest / 4)) / 64): the two low bits of rest cannot carry into
    // a multiple of 4 (so the sum stays in 16 bits).
    const int16_t rest = (int16_t)((h >> 1) - (h >> 5) - (h >> 11) - (h >> 12) + 128);
    return (int16_t)(h + (rest >> 2)) >> 6;
}

// Half-width of the linear windows around the zeros of the degree cosine and tangent, in
// radix-16 steps: 14000 steps are 0.2136 degrees (0.00373 rad), where the neglected cubic
// term of the sine is below 1e-8.
constexpr int32_t kLinearWindow = 14000;
constexpr int16_t kLinearWindow16 = 14000;

// An offset of |off| <= 14000 radix-16 degree steps in radians as s15.16: off * 1144 / 65536,
// rounded half up (1144 is pi/180 at radix 16, 1143.83 rounded: relative error 1.5e-4, 0.04
// of a step at the window edge); off * 1144 + 32768 stays below 2^25 in magnitude, floored.
inline int32_t deg_offset_to_rad(int32_t off) {
    return (off * 1144 + 32768) >> 16;
}

// Sine (quarter = 0) or cosine (quarter = 0x4000) of degrees; one source for both, since the
// cosine is the sine of the BAM angle plus a quarter turn, and its values at whole multiples
// of 90 degrees are the sine's 90 degrees on. Inlined into each with its constant quarter,
// so that the sine carries none of the cosine's windows (one shared copy where
// QX_NO_MULTIPLY).
//  - Radix 0: the nearest BAM step of the whole degrees a mod 360, the angle that
//    qx_deg_int_to_bam gives for a; qx_sin_bam is exactly odd and its quarter-turn shift
//    exactly even (both depend only on the folded angle and the half turn), so the result
//    equals QX_SinI and QX_CosI of the signed angle.
//  - The sine is odd: the sine of the magnitude a, negated for a negative angle. The cosine
//    is even: only a matters. a is an unsigned word, so the most negative angle gives 2^31,
//    reduced below 360 degrees before any signed conversion: -32768.0 degrees (raw INT32_MIN
//    at radix 16, or -(32768 << radix) below radix 16) has the radix-16 magnitude 2^31,
//    which a signed conversion would read as -32768 degrees, flipping the sign of the sine.
//  - Magnitudes beyond 32768.0 degrees (possible below radix 16) go through the wrapping
//    signed radix change of qx_deg_to_bam, as any angle outside the s15.16 range; the cosine
//    takes its BAM angle from qx_deg_to_bam of a at every radix.
//  - Cosine windows, 90 +- 14000 steps: cos(90 + d) = -d, d in radians = offset * 1144 /
//    65536 (1144 is pi/180 at radix 16, 1143.83 rounded: relative error 1.5e-4, 0.04 of a
//    step at the window edge), rounded half up; 270 +- 14000 steps: cos(270 + d) = d. The
//    radix-16 value of a tested there is formed as an unsigned word (logical shift, wrapping
//    below radix 16) and reduced below 360 degrees only while it reads as non-negative; with
//    its top bit set (2^31, or a wrapped angle) it matches no window.
#if QX_NO_MULTIPLY
// Where QX_NO_MULTIPLY, the same results through the shared reduction deg_reduce and fold
// deg_turn_to_bam (code size). A whole multiple of 90 degrees outside s15.16 is converted
// from its reduced angle, which deg_turn_to_bam puts exactly onto its axis, as it does every
// reduced angle that lies on an axis; the cosine windows take offsets of at most 14000 steps
// in 16-bit words.
QX_ANGLE_SHARED int32_t deg_sin_cos(int32_t angle, uint8_t r, uint16_t quarter) {
    const bool neg = quarter == 0 && angle < 0;
    const uint32_t a = magnitude(angle);
    uint16_t b;
    if (r == 0) {
        b = qx_internal::deg_abs_whole_to_bam16(a);
    } else {
        const uint32_t p = deg_reduce(a, r, false);
        // The radix-16 fraction of the angle tested by the windows (the low half of p).
        uint16_t frac = (uint16_t)p;
        bool windows = true;
        const uint16_t w = (uint16_t)(p >> 16) & 511u;
        if (r < 16u && a > ((uint32_t)1 << (15u + r)) &&
            ((p >> 31) == 0 || (w != 0u && w != 90u && w != 180u && w != 270u))) {
            // Outside s15.16 (a whole multiple of 90 degrees keeps its exact axis): the
            // wrapped radix-16 value v16 = a << (16 - r), converted as qx_deg_to_bam does;
            // with its top bit set it matches no window, otherwise its reduction modulo 360
            // degrees keeps its low half.
            const uint32_t v16 = a << (16u - r);
            windows = (int32_t)v16 >= 0;
            frac = (uint16_t)v16;
            b = qx_deg_to_bam((int32_t)a, r);
        } else {
            b = deg_turn_to_bam(p & 0x1FFFFFFu);
        }
        // Cosine windows: within 64 BAM steps of 90 or 270 degrees the reduced angle lies
        // within 23100 radix-16 steps of the axis, so its offset is the low half of the word
        // as a signed word; bit 15 of b tells 270 from 90.
        if (quarter != 0 && windows &&
            (uint16_t)((uint16_t)(b - 0x4000u + 64u) & 0x7FFFu) <= 128u) {
            const int16_t off = (int16_t)frac;
            if (off >= -kLinearWindow16 && off <= kLinearWindow16) {
                const int16_t lin = (int16_t)((qx_internal::mul_s16_u16(off, 1144u) + 32768) >> 16);
                return (b & 0x8000u) ? lin : -lin;
            }
        }
    }
    return apply_sign(qx_sin_bam((uint16_t)(b + quarter)), neg);
}
#else
QX_ANGLE_SHARED int32_t deg_sin_cos(int32_t angle, uint32_t radix, uint32_t quarter) {
    const uint32_t r = radix & 31u;
    const bool neg = quarter == 0 && angle < 0;
    const uint32_t a = magnitude(angle);
    // Whole degrees w = (a >> r) mod 360 and the fraction bits f of a below radix r.
    uint32_t w = a >> r; // 0..2^31
    // On small cores the sine reduces through the one out-of-line copy (code size).
#if QX_SMALL_CORE
    if (w >= 360u) w = quarter == 0 ? qx_internal::mod360(w) : mod360_hot(w);
#else
    if (w >= 360u) w = mod360_hot(w);
#endif
    const uint32_t f = a & (((uint32_t)1 << r) - 1u);
    // The quadrant q = floor(w / 90) for w = 0..359 (729 / 65536 is 1/89.9).
    const uint32_t q = (w * 729u) >> 16;
    uint32_t b;
    if (r == 0) {
        // Whole degrees: the nearest step of w (exact on the axes), as qx_deg_int_to_bam
        // gives for |angle|.
        b = qx_internal::deg_whole_to_bam(w);
    } else if (f == 0 && q * 90u == w) {
        b = q << 14; // a whole multiple of 90 degrees: exactly onto its axis
    } else {
        // The reduced angle at radix 16, 0 .. 360 degrees (fraction bits floored above radix
        // 16). It is the angle itself while the radix-16 magnitude is at most 2^31 (32768.0
        // degrees), i.e. up to `top` raw (from radix 16 up always); 2^31 is taken as positive
        // (the cosine of -32768 degrees through BAM is the same).
        const uint32_t p16 = w * 65536u + (r > 16u ? f >> (r - 16u) : f << (16u - r));
        const uint32_t top = (uint32_t)1 << (r < 16u ? 15u + r : 31u);
        const bool fits = r > 16u || a <= top;
        if (fits) {
            b = deg_reduced_to_bam(p16, q);
        } else {
            b = qx_deg_to_bam((int32_t)a, r);
        }
        // Cosine windows, tested only where the BAM angle lies within 64 steps of 90 or 270
        // degrees (a window angle, within 14000 radix-16 steps of either, is within 40).
        if (quarter != 0 && ((b - 0x4000u + 64u) & 0x7FFFu) <= 128u) {
            // The radix-16 value tested is p16, or outside s15.16 the wrapped radix-16
            // value while it reads as non-negative (with its top bit set it lies far below 90
            // degrees and matches no window). Within 64 BAM steps of the axis the angle lies
            // within 23100 radix-16 steps of it, so its offset from the axis is the low half
            // of the word as a signed word (whole turns leave the low half alone); bit 15 of b
            // tells 270 from 90 degrees.
            const uint32_t v = fits ? p16 : a << (16u - r); // r < 16 when it does not fit
            if (fits || (int32_t)v >= 0) {
                const int32_t off = (int16_t)(uint16_t)v;
                if ((uint32_t)off + (uint32_t)kLinearWindow <= 2u * (uint32_t)kLinearWindow) {
                    const int32_t lin = deg_offset_to_rad(off);
                    return (b & 0x8000u) ? lin : -lin;
                }
            }
        }
    }
    return apply_sign(qx_sin_bam((uint16_t)(b + quarter)), neg);
}
#endif

} // namespace

extern "C" {

int32_t qx_sin_deg(int32_t angle, uint32_t radix) {
    return deg_sin_cos(angle, (uint8_t)(radix & 31u), 0);
}

int32_t qx_cos_deg(int32_t angle, uint32_t radix) {
    return deg_sin_cos(angle, (uint8_t)(radix & 31u), 0x4000u);
}

// Tangent of degrees at any radix 0..31. The angle is reduced to g in 0 .. 360 degrees (one
// step less) at its own radix: the magnitude modulo 360 degrees, and for a negative angle
// 360 degrees minus that (deg_reduce). g keeps exactly the angle's fraction bits, and its
// radix-16 value v is below 360 degrees (23592960) at every radix.
//  - Whole multiples of 90 degrees: 0 at 0 and 180; at 90 and 270 the sign of the argument
//    picks the sentinel (QX_POS_INF for a positive argument, QX_NEG_INF for a negative one).
//  - Within 13999 steps above 0, 14000 either side of 180 and 13999 below 360: the linear
//    term, from the offset in radix-16 steps by deg_offset24_to_rad16.
//  - Otherwise qx_tan_bam of the BAM angle of v; a BAM angle that rounds onto a pole gives
//    QX_POS_INF below the pole and QX_NEG_INF at or above it.
int32_t qx_tan_deg(int32_t angle, uint32_t radix) {
    const uint8_t r = (uint8_t)(radix & 31u);
    if (r == 0) return QX_TanI(angle);
    const uint32_t p = deg_reduce(magnitude(angle), r, angle < 0);
#if !QX_TRIG_8BIT
    if (p >> 31) {
        const uint32_t d = (p >> 16) & 511u; // 0..359
        if (d == 0 || d == 180) return 0;
        if (d == 90 || d == 270) return angle > 0 ? QX_POS_INF : QX_NEG_INF;
    }
#endif
    const uint32_t v = p & 0x1FFFFFFu; // 0..23592959
    const uint16_t b = deg_turn_to_bam(v);
    // The linear windows and the poles, tested only where the BAM angle lies within 41 steps
    // of an axis (a window angle, within 14000 radix-16 steps of 0 or 180 degrees, is
    // within 40); bit 14 of b + 41 then tells the poles' axes from the zeros'.
#if QX_SMALL_CORE || QX_NO_MULTIPLY
    // Small cores and QX_NO_MULTIPLY (code size): within 41 BAM steps of an axis v lies within
    // 14976 radix-16 steps of it, so its offset from the axis is the low half of v as a
    // signed word, negative below the axis; bit 15 of b + 41 tells 180 degrees from 0 and
    // 360 (0 and 360 by the sign of the offset).
    const uint16_t ax = (uint16_t)(b + 41u);
    if ((ax & 0x3FFFu) <= 82u) {
        const int16_t off = (int16_t)(uint16_t)v;
        if ((ax & 0x4000u) == 0) {
#if QX_TRIG_8BIT
            // One call for the three windows: next to 360 degrees (a negative offset off the
            // 180-degree axis) the linear term of -off, negated.
            const bool flip = (ax & 0x8000u) == 0 && off < 0;
            const int16_t o = flip ? (int16_t)-off : off;
            const int16_t lim = (ax & 0x8000u) ? kLinearWindow16 : kLinearWindow16 - 1;
            if (o >= -lim && o <= lim) {
                const int32_t t = deg_offset24_to_rad16(o);
                return flip ? -t : t;
            }
#else
            if (ax & 0x8000u) {
                if (off >= -kLinearWindow16 && off <= kLinearWindow16)
                    return deg_offset24_to_rad16(off);
            } else if (off >= 0) {
                if (off <= kLinearWindow16 - 1) return deg_offset24_to_rad16(off);
            } else if (off >= -(kLinearWindow16 - 1)) {
                return -deg_offset24_to_rad16((int16_t)-off);
            }
#endif
        } else if ((b & 0x3FFFu) == 0) { // a pole: BAM 0x4000 or 0xC000
#if QX_TRIG_8BIT
            // A whole multiple of 90 degrees (bit 31 of p) has the sign of the argument;
            // whole multiples of 180 degrees have fallen in the windows above (offset 0).
            const bool below = (p >> 31) ? angle > 0 : off < 0;
            return below ? QX_POS_INF : QX_NEG_INF;
#else
            return off < 0 ? QX_POS_INF : QX_NEG_INF;
#endif
        }
    }
#else
    const uint32_t ax = b + 41u;
    if ((ax & 0x3FFFu) <= 82u) {
        const int32_t s = (int32_t)v;
        if ((ax & 0x4000u) == 0) {
            if (s <= kLinearWindow - 1) return deg_offset24_to_rad16((int16_t)s);
            if (s >= kDeg180 - kLinearWindow && s <= kDeg180 + kLinearWindow) {
                return deg_offset24_to_rad16((int16_t)(s - kDeg180));
            }
            if (s >= kDeg360 - (kLinearWindow - 1)) {
                return -deg_offset24_to_rad16((int16_t)(kDeg360 - s));
            }
        } else if ((b & 0x3FFFu) == 0) { // a pole: BAM 0x4000 or 0xC000
            return s < (b == 0x4000u ? kDeg90 : kDeg270) ? QX_POS_INF : QX_NEG_INF;
        }
    }
#endif
    return qx_tan_bam(b);
}

} // extern "C"
