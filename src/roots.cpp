// roots.cpp - square root and exact hypotenuse (rounded integer roots) and the shift-and-add
// hypotenuse estimate.
//
// The roots are integer code without division: one square root of an unsigned 64-bit
// integer given as two words, rounded to nearest (a reciprocal-root table with one Newton
// step and an exact correction; above 2^56, and for every argument on small cores, a second
// root digit by a reciprocal division), in 32-bit products; on AVR the same two-digit root
// from 16 x 16-bit products, in assembly; and thin front ends that scale their arguments so
// that the integer root is the root at the wanted radix. The hypotenuse estimate is a branch
// tree of shifted terms; on AVR (in assembly) and in the host's narrow build it reads each
// region's terms from a table of (flags, multiplier) byte pairs instead.
#include "qx_internal.h"

using qx_internal::magnitude;

extern "C" {

// Reciprocal square root, for the 64-bit root: gQX_RSQRT_TAB[j] =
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

#if defined(__AVR__)
// qx_isqrt64_words16 for the ATmega328P in assembly: the same steps, formats and corrections
// (so the same bounds), with every product from four 8 x 8 MULs, every shift by registers or
// single bits, and the values in registers throughout. avr-gcc ABI: hi in r25:r22, lo in
// r21:r18, the result in r25:r22; r2..r17 are saved; r1 is zero again after every MUL.
// Registers: m r25:r22 (then u), l r21:r18, d r2, q r3:r5:r4 (24-bit, signed until fixed),
// e / n2 / S r9:r6, products r13:r10, r r15:r14, y r17:r16; r27:r26 and r31:r30 are the
// product's operands.
extern "C" uint32_t qx_isqrt64_avr(uint32_t hi, uint32_t lo);
// qx_isqrt64_avr of a^2 + b^2, a and b at most 2^31.
extern "C" uint32_t qx_hypot_avr(uint32_t a, uint32_t b);
__asm__(R"(
    .pushsection .text.qx_isqrt64_avr,"ax",@progbits
; QX_MUL16 a0, a1, b0, b1: r13:r10 = a1:a0 * b1:b0 (by default r27:r26 * r31:r30), four
; MULs (r1 cleared after each use).
.macro QX_MUL16 a0=r26, a1=r27, b0=r30, b1=r31
    mul \a0, \b0
    movw r10, r0
    mul \a1, \b1
    movw r12, r0
    mul \a1, \b0
    add r11, r0
    adc r12, r1
    clr r1
    adc r13, r1
    mul \a0, \b1
    add r11, r0
    adc r12, r1
    clr r1
    adc r13, r1
.endm
; QX_SAVE_R2_R17: the callee-saved registers the root uses, pushed by each entry point (the
; exit at 90 pops them).
.macro QX_SAVE_R2_R17
    .irp reg, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17
    push r\reg
    .endr
.endm
; The same as a subroutine, where code size counts more than the call.
qx_isqrt_mul16:
    QX_MUL16
    ret
; r13:r10 = floor(v / 2^(k+1)) + bit k of v, for v in r13:r10 and k = r27 (0..30); the T flag
; is bit k of v, and r26 is non-zero when any bit below k is set.
qx_isqrt_round:
    clr r26
    sbrs r27, 4
    rjmp 1f
    or r26, r10
    or r26, r11
    movw r10, r12
    clr r12
    clr r13
1:  sbrs r27, 3
    rjmp 2f
    or r26, r10
    mov r10, r11
    mov r11, r12
    mov r12, r13
    clr r13
2:  andi r27, 7
    breq 4f
3:  lsr r13
    ror r12
    ror r11
    ror r10
    brcc 5f
    ori r26, 1
5:  dec r27
    brne 3b
4:  bst r10, 0
    lsr r13
    ror r12
    ror r11
    ror r10
    adc r10, r1
    adc r11, r1
    adc r12, r1
    adc r13, r1
    ret
; The remainder A - S^2 = P - q^2: P (r24 = bit 32, r23:r22:r19:r18) less q^2 (r3 = bit 32;
; q = 2^16 has zero low half, whose square is 0), in place; r24 becomes the signed high part.
qx_isqrt_rem:
    movw r26, r4
    movw r30, r4
    rcall qx_isqrt_mul16
    sub r18, r10
    sbc r19, r11
    sbc r22, r12
    sbc r23, r13
    sbc r24, r3
    ret

; qx_hypot_avr(a, b) for magnitudes a, b <= 2^31: a^2 + b^2 (at most 2^63) into the root's
; argument registers, each square from the 16-bit halves, x^2 = xh^2 * 2^32 + 2 xh xl * 2^16
; + xl^2, then on into qx_isqrt64_avr after its register saves.
    .global qx_hypot_avr
    .type qx_hypot_avr, @function
qx_hypot_avr:
    QX_SAVE_R2_R17
    movw r6, r22
    movw r8, r24
    movw r14, r18
    movw r16, r20
    ; a^2: al^2 in the low word, ah^2 in the high word, then 2 ah al at 2^16.
    movw r26, r6
    movw r30, r6
    rcall qx_isqrt_mul16
    movw r18, r10
    movw r20, r12
    movw r26, r8
    movw r30, r8
    rcall qx_isqrt_mul16
    movw r22, r10
    movw r24, r12
    movw r26, r6
    movw r30, r8
    rcall qx_isqrt_mul16
    rcall 1f
    ; b^2 added: bl^2, bh^2, 2 bh bl.
    movw r26, r14
    movw r30, r14
    rcall qx_isqrt_mul16
    add r18, r10
    adc r19, r11
    adc r20, r12
    adc r21, r13
    adc r22, r1
    adc r23, r1
    adc r24, r1
    adc r25, r1
    movw r26, r16
    movw r30, r16
    rcall qx_isqrt_mul16
    add r22, r10
    adc r23, r11
    adc r24, r12
    adc r25, r13
    movw r26, r14
    movw r30, r16
    rcall qx_isqrt_mul16
    rcall 1f
    rjmp qx_isqrt_saved
    ; The product r13:r10 added twice at 2^16.
1:  lsl r10
    rol r11
    rol r12
    rol r13
    adc r24, r1
    adc r25, r1
    add r20, r10
    adc r21, r11
    adc r22, r12
    adc r23, r13
    adc r24, r1
    adc r25, r1
    ret
    .size qx_hypot_avr, .-qx_hypot_avr

; qx_isqrt_shl_avr(v, s): the rounded root of v * 2^s (s in r20, 0..31), normalised from v
; itself: v * 2^s * 4^d = m * 2^32 + l with m = v * 2^c in [2^30, 2^32) and c - s even, so
; that d = (32 + c - s) / 2 (0..31) and l is zero, or holds the bit of v shifted out when
; c = -1 (v >= 2^31 with s odd). Whole bytes first, then the leading bit pairs in one step of
; four MULs by 2^k (k = 2, 4 or 6), then the parity; then on into qx_isqrt64_avr after its
; normalisation. Registers: c r27, s r20 (then r0), 2^k r26, the MULs' carries r18.
    .global qx_isqrt_shl_avr
    .type qx_isqrt_shl_avr, @function
qx_isqrt_shl_avr:
    QX_SAVE_R2_R17
    cp r22, r1
    cpc r23, r1
    cpc r24, r1
    cpc r25, r1
    brne 1f
    rjmp 90f
1:  clr r27
2:  tst r25
    brne 3f
    mov r25, r24
    mov r24, r23
    mov r23, r22
    clr r22
    subi r27, -8
    rjmp 2b
    ; The leading pairs of r25 (1..0xFF): k = 6 below 4, 4 below 16, 2 below 64.
3:  cpi r25, 0x40
    brsh 5f
    ldi r26, 4
    subi r27, -2
    cpi r25, 0x10
    brsh 4f
    ldi r26, 16
    subi r27, -2
    cpi r25, 0x04
    brsh 4f
    ldi r26, 64
    subi r27, -2
4:  mul r22, r26
    mov r22, r0
    mov r18, r1
    mul r23, r26
    mov r23, r0
    or r23, r18
    mov r18, r1
    mul r24, r26
    mov r24, r0
    or r24, r18
    mov r18, r1
    mul r25, r26
    mov r25, r0
    or r25, r18
    clr r1
    ; l = 0; c - s odd: one more bit left below 2^31, one right (into l) from there.
5:  mov r0, r20
    clr r18
    clr r19
    clr r20
    clr r21
    mov r26, r27
    sub r26, r0
    sbrs r26, 0
    rjmp 7f
    sbrc r25, 7
    rjmp 6f
    lsl r22
    rol r23
    rol r24
    rol r25
    inc r27
    rjmp 7f
6:  lsr r25
    ror r24
    ror r23
    ror r22
    ror r21
    dec r27
    ; d = (32 + c - s) / 2
7:  subi r27, -32
    sub r27, r0
    lsr r27
    mov r2, r27
    rjmp qx_isqrt_normalised
    .size qx_isqrt_shl_avr, .-qx_isqrt_shl_avr
    .global qx_isqrt64_avr
    .type qx_isqrt64_avr, @function
qx_isqrt64_avr:
    QX_SAVE_R2_R17
    ; Normalise: whole words, bytes, then bit pairs; d counts the pairs.
qx_isqrt_saved:
    clr r2
    cp r22, r1
    cpc r23, r1
    cpc r24, r1
    cpc r25, r1
    brne 1f
    movw r22, r18
    movw r24, r20
    clr r18
    clr r19
    movw r20, r18
    ldi r26, 16
    mov r2, r26
    cp r22, r1
    cpc r23, r1
    cpc r24, r1
    cpc r25, r1
    brne 1f
    rjmp 90f
1:  cp r24, r1
    cpc r25, r1
    brne 2f
    movw r24, r22
    movw r22, r20
    movw r20, r18
    clr r18
    clr r19
    ldi r26, 8
    add r2, r26
2:  tst r25
    brne 3f
    mov r25, r24
    mov r24, r23
    mov r23, r22
    mov r22, r21
    mov r21, r20
    mov r20, r19
    mov r19, r18
    clr r18
    ldi r26, 4
    add r2, r26
3:  cpi r25, 0x40
    brsh 4f
    cp r18, r1
    cpc r19, r1
    cpc r20, r1
    cpc r21, r1
    breq 33f
32: lsl r18
    rol r19
    rol r20
    rol r21
    rol r22
    rol r23
    rol r24
    rol r25
    lsl r18
    rol r19
    rol r20
    rol r21
    rol r22
    rol r23
    rol r24
    rol r25
    inc r2
    cpi r25, 0x40
    brlo 32b
    rjmp 4f
    ; A zero low word stays zero: only the high word moves.
33: lsl r22
    rol r23
    rol r24
    rol r25
    lsl r22
    rol r23
    rol r24
    rol r25
    inc r2
    cpi r25, 0x40
    brlo 33b
    ; y = y0 - (y0 - y1) * f / 2^16, f = bits 25..10 of m, y0 and y1 at index m / 2^26 - 16.
qx_isqrt_normalised:
4:  mov r30, r25
    mov r27, r24
    mov r26, r23
    lsr r30
    ror r27
    ror r26
    lsr r30
    ror r27
    ror r26
    clr r31
    lsl r30
    rol r31
    subi r30, lo8(-(gQX_RSQRT_TAB - 32))
    sbci r31, hi8(-(gQX_RSQRT_TAB - 32))
    lpm r16, Z+
    lpm r17, Z+
    lpm r14, Z+
    lpm r15, Z
    movw r30, r16
    sub r30, r14
    sbc r31, r15
    QX_MUL16
    sub r16, r12
    sbc r17, r13
    ; r = (m / 2^16) * y / 2^15, clamped to 0xFFFF from 2^16 up.
    QX_MUL16 r24, r25, r16, r17
    movw r14, r12
    lsl r11
    rol r14
    rol r15
    sbrs r13, 7
    rjmp 5f
    ldi r26, 0xFF
    mov r14, r26
    mov r15, r26
    ; e = m - r^2; Newton's step |e| / 2^8 * y / 2^24, added or subtracted (clamped).
5:  QX_MUL16 r14, r15, r14, r15
    movw r6, r22
    movw r8, r24
    sub r6, r10
    sbc r7, r11
    sbc r8, r12
    sbc r9, r13
    mov r26, r7
    mov r27, r8
    sbrs r9, 7
    rjmp 6f
    clr r0
    clr r26
    clr r27
    clr r31
    sub r0, r6
    sbc r26, r7
    sbc r27, r8
    sbc r31, r9
6:  QX_MUL16 r26, r27, r16, r17
    sbrs r9, 7
    rjmp 7f
    sub r14, r13
    sbc r15, r1
    rjmp 8f
7:  add r14, r13
    adc r15, r1
    brcc 8f
    ldi r26, 0xFF
    mov r14, r26
    mov r15, r26
    ; r one lower (Newton's step lands mostly just above), e = m - r^2, then r to
    ; floor(sqrt(m)) with 0 <= e <= 2r.
8:  sec
    sbc r14, r1
    sbc r15, r1
    QX_MUL16 r14, r15, r14, r15
    movw r6, r22
    movw r8, r24
    sub r6, r10
    sbc r7, r11
    sbc r8, r12
    sbc r9, r13
9:  sbrs r9, 7
    rjmp 10f
    sec
    sbc r14, r1
    sbc r15, r1
    movw r26, r14
    clr r31
    sec
    rol r26
    rol r27
    rol r31
    add r6, r26
    adc r7, r27
    adc r8, r31
    adc r9, r1
    rjmp 9b
10: cp r8, r1
    cpc r9, r1
    breq 11f
    movw r26, r14
    clr r31
    lsl r26
    rol r27
    rol r31
    cp r26, r6
    cpc r27, r7
    cpc r31, r8
    cpc r1, r9
    brsh 11f
    sec
    sbc r6, r26
    sbc r7, r27
    sbc r8, r31
    sbc r9, r1
    sec
    adc r14, r1
    adc r15, r1
    rjmp 10b
    ; n2 = (e * 2^16 + l / 2^16) / 2 in r9:r6.
11: mov r9, r7
    mov r0, r8
    mov r8, r6
    mov r7, r21
    mov r6, r20
    lsr r0
    ror r9
    ror r8
    ror r7
    ror r6
    ; q = (n2 / 2^16) * y / 2^15; u = n2 - q * r.
    QX_MUL16 r8, r9, r16, r17
    movw r4, r12
    clr r3
    lsl r11
    rol r4
    rol r5
    rol r3
    ; d >= 8: the estimate's rounding is S's when its low d bits lie at least 32 from
    ; 2^(d-1) (bits 6..15 and below d of q + 32 + 2^(d-1) not all zero, 2^(d-1) counted
    ; for d <= 16 only; the digit is within 22 of q).
    mov r26, r2
    subi r26, 8
    brcc 34f
    rjmp 30f
34: ldi r30, lo8(qx_isqrt_halves)
    ldi r31, hi8(qx_isqrt_halves)
    lsl r26
    add r30, r26
    adc r31, r1
    lpm r26, Z+
    lpm r27, Z
    movw r30, r26
    lsl r30
    rol r31
    subi r30, 1
    sbci r31, 0
    andi r30, 0xC0
    add r26, r4
    adc r27, r5
    subi r26, 0xE0
    sbci r27, 0xFF
    and r26, r30
    and r27, r31
    or r26, r27
    brne 35f
    rjmp 30f
35: movw r10, r4
    movw r12, r14
    add r12, r3
    adc r13, r1
    brcc 36f
    rjmp 30f
36:
    ; floor(S0 / 2^(d-1)) rounded by its last bit, d - 1 >= 7: by a word, a byte and bits.
    mov r27, r2
    dec r27
    sbrs r27, 4
    rjmp 41f
    movw r10, r12
    clr r12
    clr r13
41: sbrs r27, 3
    rjmp 42f
    mov r10, r11
    mov r11, r12
    mov r12, r13
    clr r13
    ; The remaining s = (d - 1) mod 8 bits: up to 3 single-bit steps right; 4 to 7 as 8 - s
    ; steps left into a fifth byte (r0) and the top four bytes. Then the last bit rounds.
42: andi r27, 7
    cpi r27, 4
    brsh 44f
    tst r27
    breq 45f
43: lsr r13
    ror r12
    ror r11
    ror r10
    dec r27
    brne 43b
    rjmp 45f
44: clr r0
    subi r27, 8
    neg r27
46: lsl r10
    rol r11
    rol r12
    rol r13
    rol r0
    dec r27
    brne 46b
    mov r10, r11
    mov r11, r12
    mov r12, r13
    mov r13, r0
45: lsr r13
    ror r12
    ror r11
    ror r10
    adc r10, r1
    adc r11, r1
    adc r12, r1
    adc r13, r1
    movw r22, r10
    movw r24, r12
    rjmp 90f
30: movw r26, r4
    movw r30, r14
    rcall qx_isqrt_mul16
    sbrs r3, 0
    rjmp 12f
    add r12, r14
    adc r13, r15
12: movw r22, r6
    movw r24, r8
    sub r22, r10
    sbc r23, r11
    sbc r24, r12
    sbc r25, r13
    ; The step |u| / 2^8 * y / 2^23 on q, and step * r on u.
    mov r26, r23
    mov r27, r24
    sbrs r25, 7
    rjmp 13f
    clr r0
    clr r26
    clr r27
    clr r31
    sub r0, r22
    sbc r26, r23
    sbc r27, r24
    sbc r31, r25
13: movw r30, r16
    rcall qx_isqrt_mul16
    mov r26, r13
    lsl r12
    rol r26
    mul r26, r14
    movw r10, r0
    mul r26, r15
    add r11, r0
    clr r12
    adc r12, r1
    clr r1
    sbrs r25, 7
    rjmp 14f
    sub r4, r26
    sbc r5, r1
    sbc r3, r1
    add r22, r10
    adc r23, r11
    adc r24, r12
    adc r25, r1
    rjmp 15f
14: add r4, r26
    adc r5, r1
    adc r3, r1
    sub r22, r10
    sbc r23, r11
    sbc r24, r12
    sbc r25, r1
    ; q to floor(n2 / r), 0 <= u < r.
15: sbrs r25, 7
    rjmp 16f
    sec
    sbc r4, r1
    sbc r5, r1
    sbc r3, r1
    add r22, r14
    adc r23, r15
    adc r24, r1
    adc r25, r1
    rjmp 15b
16: cp r22, r14
    cpc r23, r15
    cpc r24, r1
    cpc r25, r1
    brlo 17f
    sec
    adc r4, r1
    adc r5, r1
    adc r3, r1
    sub r22, r14
    sbc r23, r15
    sbc r24, r1
    sbc r25, r1
    rjmp 16b
    ; S = r * 2^16 + q in r9:r6; t = 2u + bit 16 of l in r24:r23:r22.
17: movw r6, r4
    movw r8, r14
    add r8, r3
    adc r9, r1
    mov r0, r20
    lsr r0
    rol r22
    rol r23
    rol r24
    tst r2
    breq 20f
    ; d >= 1: S rounded at bit d - 1; S - 1 rounds one lower only when the low d bits of S
    ; are 2^(d-1) exactly, and then the remainder's sign decides.
    movw r10, r6
    movw r12, r8
    mov r27, r2
    dec r27
    cp r6, r1
    cpc r7, r1
    cpc r8, r1
    cpc r9, r1
    brne 19f
    ; S = 2^32 (wrapped to 0) is one above the floor 2^32 - 1, which rounds as it is.
    com r10
    com r11
    com r12
    com r13
    rcall qx_isqrt_round
    rjmp 18f
19: rcall qx_isqrt_round
    brtc 18f
    tst r26
    brne 18f
    movw r14, r10
    movw r16, r12
    rcall qx_isqrt_rem
    mov r0, r24
    movw r22, r14
    movw r24, r16
    sbrs r0, 7
    rjmp 90f
    subi r22, 1
    sbci r23, 0
    sbci r24, 0
    sbci r25, 0
    rjmp 90f
18: movw r22, r10
    movw r24, r12
    rjmp 90f
    ; d = 0: S - 1 if the remainder is negative (the remainder plus 2S + 1), then S + 1
    ; when the remainder exceeds S (saturated).
20: rcall qx_isqrt_rem
    sbrs r24, 7
    rjmp 21f
    sec
    sbc r6, r1
    sbc r7, r1
    sbc r8, r1
    sbc r9, r1
    movw r10, r6
    movw r12, r8
    sec
    rol r10
    rol r11
    rol r12
    rol r13
    clr r0
    rol r0
    add r18, r10
    adc r19, r11
    adc r22, r12
    adc r23, r13
    adc r24, r0
21: tst r24
    brne 22f
    cp r6, r18
    cpc r7, r19
    cpc r8, r22
    cpc r9, r23
    brsh 23f
22: sec
    adc r6, r1
    adc r7, r1
    adc r8, r1
    adc r9, r1
    brcc 23f
    sec
    sbc r6, r1
    sbc r7, r1
    sbc r8, r1
    sbc r9, r1
23: movw r22, r6
    movw r24, r8
90: pop r17
    pop r16
    pop r15
    pop r14
    pop r13
    pop r12
    pop r11
    pop r10
    pop r9
    pop r8
    pop r7
    pop r6
    pop r5
    pop r4
    pop r3
    pop r2
    ret
    .size qx_isqrt64_avr, .-qx_isqrt64_avr
; 2^(d-1) for d = 8..16, 0 for d = 17..31 (its low 16 bits).
    .balign 2
qx_isqrt_halves:
    .word 0x0080, 0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000
    .word 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    .popsection
)");
#endif

namespace qx_internal {

namespace {

// a * b, a 16 x 16 -> 32-bit product: one multiply instruction on 32-bit cores, four 8 x 8
// multiplies on AVR.
QX_HOT_INLINE uint32_t mul16(uint16_t a, uint16_t b) {
#if defined(__AVR__)
    // The four byte products summed in place: (ah * bh) * 2^16 + (al * bl) + (ah * bl +
    // al * bh) * 2^8. MUL leaves its product in r1:r0; r1 is the zero register, cleared after
    // each use (CLR keeps the carry). Without this the compiler widens the operands and calls
    // the 32 x 32 product.
    uint32_t p;
    __asm__("mul %A1, %A2\n\t"
            "movw %A0, r0\n\t"
            "mul %B1, %B2\n\t"
            "movw %C0, r0\n\t"
            "mul %B1, %A2\n\t"
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "clr r1\n\t"
            "adc %D0, r1\n\t"
            "mul %A1, %B2\n\t"
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "clr r1\n\t"
            "adc %D0, r1"
            : "=&r"(p)
            : "r"(a), "r"(b)
            : "r0");
    return p;
#else
    return (uint32_t)a * b;
#endif
}

// The high half of a 32-bit word (a register pair on AVR).
QX_HOT_INLINE uint16_t hi16(uint32_t x) {
    return (uint16_t)(x >> 16);
}

// The top byte of a 32-bit word (a register on AVR).
QX_HOT_INLINE uint8_t top8(uint32_t x) {
    return (uint8_t)(x >> 24);
}

// floor(x / 2^15) for x < 2^31: the high half doubled, plus bit 15.
QX_HOT_INLINE uint16_t shr15_16(uint32_t x) {
    return (uint16_t)((hi16(x) << 1) | ((uint8_t)(x >> 8) >> 7));
}

// q * r modulo 2^32 for q < 2^17: the low 16 bits of q times r, plus r * 2^16 for bit 16.
QX_HOT_INLINE uint32_t mul17(uint32_t q, uint16_t r) {
    const uint32_t p = mul16((uint16_t)q, r);
    return (q >> 16) != 0 ? p + ((uint32_t)r << 16) : p;
}

// x >> n for n = 0..31 as a 16-bit and an 8-bit step (register moves on AVR) and at most
// seven one-bit steps.
QX_HOT_INLINE uint32_t shr32(uint32_t x, uint8_t n) {
    if ((n & 16u) != 0) x >>= 16;
    if ((n & 8u) != 0) x >>= 8;
    return x >> (n & 7u);
}

// The rounded root for a >= 2^56 (for any a on small cores), as a two-digit step in base
// 2^16, from the normalised words m (high) and l (low), the shift d (0..31), y ~ 2^31 / sqrt(m), r
// within 1 of sqrt(m) and e = m - r^2:
//  - r is made floor(sqrt(m)) (2^15 .. 2^16 - 1), e = m - r^2 (0 .. 2r): the high digit.
//  - The low digit q = floor((e * 2^16 + l / 2^16) / (2r)) = floor(n2 / r) with
//    n2 = floor((e * 2^16 + l / 2^16) / 2) < 2^32; q <= 2^16. The first estimate
//    n2 / 2^16 * y / 2^15 (y ~ 2^31 / r within 3.6e-4) is within 22 of q; the remainder
//    u = n2 - q * r (|u| < 2^21, exact modulo 2^32) gives the step u * y / 2^31 within 1,
//    and a last exact fix the floor.
//  - S = r * 2^16 + q is floor(sqrt(A)) or one more; the remainder A - S^2 =
//    (2u + bit 16 of l) * 2^16 + (l mod 2^16) - q^2 (below 2^33 in magnitude, in 64 bits by
//    additions only) fixes it, S^2 <= A < (S + 1)^2.
//  - The rounded root of a is floor((S + 2^(d-1)) / 2^d) for d >= 1, and S plus one when the
//    remainder exceeds S for d = 0 (saturated at 0xFFFFFFFF: a rounded root of 2^32).
QX_HOT_INLINE uint32_t top_digit(uint32_t l, uint32_t d, uint32_t r, int32_t e, uint32_t y) {
    while (e < 0) {
        --r;
        e += (int32_t)(2u * r + 1u);
    }
    while (e > (int32_t)(2u * r)) {
        e -= (int32_t)(2u * r + 1u);
        ++r;
    }
    // The low digit.
    const uint32_t n2 = ((uint32_t)e << 15) + (l >> 17);
    uint32_t q = ((n2 >> 16) * y) >> 15;
    int32_t u = (int32_t)(n2 - q * r);
    q += (uint32_t)(((u >> 6) * (int32_t)y) >> 25); // |u >> 6| < 2^15: below 2^31
    u = (int32_t)(n2 - q * r);
    while (u < 0) {
        --q;
        u += (int32_t)r;
    }
    while (u >= (int32_t)r) {
        ++q;
        u -= (int32_t)r;
    }
    // q^2 in 64 bits: q * q wraps only for q = 2^16, whose square is 2^32.
    const uint64_t q2 = ((uint64_t)(q >> 16) << 32) | (uint32_t)(q * q);
    const uint32_t low = ((2u * (uint32_t)u + ((l >> 16) & 1u)) << 16) | (l & 0xFFFFu);
    const uint32_t high = (uint32_t)u >> 15; // the bits of (2u + bit) * 2^16 above 2^32
    int64_t rem = (int64_t)(((uint64_t)high << 32) | low) - (int64_t)q2;
    uint32_t root = (r << 16) + q; // modulo 2^32: 2^32 only when the fix below follows
    if (rem < 0) {
        --root;
        rem += ((int64_t)root << 1) + 1;
    }
    if (d == 0) return rem > (int64_t)root && root != UINT32_MAX ? root + 1u : root;
    return (root >> d) + ((root >> (d - 1u)) & 1u);
}

} // namespace

// The rounded root of a = hi * 2^32 + lo.
//  - Normalise by an even shift 2d: A = a * 4^d has its leading bit pair at the top, so its
//    high word m lies in [2^30, 2^32); l is its low word. sqrt(a) = sqrt(A) / 2^d, d = 0..31.
//  - y ~ 2^31 / sqrt(m) from the table, r ~ sqrt(m) (2^15 .. 2^16) within 1 after one
//    Newton step, e = m - r^2.
//  - a >= 2^56 (d = 0..3), and every a on small cores (one path, less code): a second root
//    digit by one division (top_digit).
//  - Otherwise, 2^32 <= a < 2^56 (d = 4..15): the root's offset below r * 2^16 by a second
//    Newton step in one product; a < 2^32: r shifted down. Then an exact remainder
//    correction.
uint32_t qx_isqrt64_words(uint32_t hi, uint32_t lo) {
#if defined(__AVR__)
    // 8-bit AVR: the 16-bit-product form in assembly (no 32 x 32 product, no 64-bit
    // arithmetic).
    return qx_isqrt64_avr(hi, lo);
#else
    if ((hi | lo) == 0) return 0;
    // Below 2^32 the low word moves up first: d counts from 16.
    uint32_t d = 0, w = hi, l = lo;
    if (hi == 0) {
        w = lo;
        l = 0;
        d = 16;
    }
    const uint32_t s = clz_even(w); // 0..30
    const uint32_t m = (w << s) | qx_internal::shr_32_minus(l, s);
    l <<= s;
    d += s >> 1;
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
    // Small cores take the two-digit step at every d: one path, the smaller code.
    if (QX_SMALL_CORE || d < 4u) return top_digit(l, d, r, e, y);
    uint32_t root;
    if (d >= 16u) {
        // a < 2^32 (l = 0): the root is r / 2^(d - 16) within 1, rounded by the shift.
        const uint32_t k = d - 16u;
        root = (r + ((UINT32_C(1) << k) >> 1)) >> k;
    } else {
        // sqrt(A) = r * 2^16 + q with q ~ (e * 2^32 + l) / (2r * 2^16) = n * y / 2^28, where
        // n = e * 2^12 + l / 2^20 (|n| < 2^30); n * y from two 16-bit halves of n. q is within
        // about 45 units of the true offset (|q| < 2^17), under 3 units of the root for d >= 4
        // and under 0.2 for d >= 8.
        const int32_t n = (int32_t)(((uint32_t)e << 12) + (l >> 20));
        const int32_t nh = n >> 16;
        const uint32_t nl = (uint32_t)n & 0xFFFFu;
        const int32_t q = (nh * (int32_t)y + (int32_t)((nl * y) >> 16)) >> 12;
        // Estimate of the rounded root: (r * 2^16 + q + 2^(d-1)) >> d, taken in two steps so
        // that no intermediate exceeds 32 bits (r * 2^15 + q / 2 < 2^31 + 2^16).
        const uint32_t half = UINT32_C(1) << (d - 1u);
        root = ((r << 15) + (uint32_t)((q + (int32_t)half) >> 1)) >> (d - 1u);
    }
    // Exact correction to root^2 - root < a <= root^2 + root with the remainder a - root^2,
    // one step per unit of error. The root is below 2^28 + 2^12 (d >= 4), so the remainder
    // is below 2^30 in magnitude and the low words give it exactly (modulo 2^32: the root
    // 65536 of a just below 2^32 squares to 2^32).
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
#endif
}

// The rounded root of a = hi * 2^32 + lo as two root digits in base 2^16, in 16 x 16 -> 32-bit
// products only (the form for 8-bit AVR, where a 32 x 32 product is a library call, a 64-bit
// operation is long and slow, and a shift moves one bit per instruction: every shift here is
// by whole bytes or by one or two bits):
//  - Normalise by an even shift 2d in whole words, bytes and bit pairs: A = a * 4^d, high
//    word m in [2^30, 2^32), low word l, d = 0..31.
//  - y ~ 2^31 / sqrt(m) (32768 .. 65535), the table interpolated over bits 25..10 of m as in
//    qx_isqrt64_words; r ~ sqrt(m) within 27, one Newton step r += e * y / 2^32 (e = m - r^2,
//    |e| < 2^22, the product from |e| / 2^8) leaves it within 2, then steps of one unit make
//    it the high digit floor(sqrt(m)) (2^15 .. 2^16 - 1) with remainder e in 0 .. 2r.
//  - The low digit q = floor(n2 / r) with n2 = floor((e * 2^16 + l / 2^16) / 2) < 2^32,
//    q <= 2^16: the estimate (n2 / 2^16) * y / 2^15 is within 22; the remainder
//    u = n2 - q * r (|u| < 2^21, exact modulo 2^32) gives the step u * y / 2^31 (from
//    |u| / 2^8) within 2, and one-unit steps the floor, 0 <= u < r.
//  - S = r * 2^16 + q is floor(sqrt(A)) or one more; the remainder A - S^2 =
//    (2u + bit 16 of l) * 2^16 + (l mod 2^16) - q^2 (-2^32 .. 2^33), kept as a 32-bit low
//    word and a small high part, fixes S to the floor.
//  - The rounded root is floor((S + 2^(d-1)) / 2^d) for d >= 1, and for d = 0 S plus one when
//    the remainder exceeds S (saturated at 0xFFFFFFFF: a rounded root of 2^32).
//  - Shortcuts, same results: from d >= 8 the estimated low digit rounds the root at once
//    unless it lies within 32 of the point where the rounding changes; for d >= 1 the
//    remainder is formed only when the low d bits of S are exactly 2^(d-1).
uint32_t qx_isqrt64_words16(uint32_t hi, uint32_t lo) {
    uint8_t d = 0;
    if (hi == 0) {
        if (lo == 0) return 0;
        hi = lo;
        lo = 0;
        d = 16;
    }
    if (hi16(hi) == 0) {
        hi = (hi << 16) | hi16(lo);
        lo <<= 16;
        d = (uint8_t)(d + 8u);
    }
    if (top8(hi) == 0) {
        hi = (hi << 8) | top8(lo);
        lo <<= 8;
        d = (uint8_t)(d + 4u);
    }
    while (top8(hi) < 0x40u) {
        hi = (hi << 2) | (top8(lo) >> 6);
        lo <<= 2;
        ++d;
    }
    // hi is m, in [2^30, 2^32); mh = m / 2^16 in [2^14, 2^16).
    const uint16_t mh = (uint16_t)(hi >> 16);
    const uint8_t i = (uint8_t)(((uint8_t)(mh >> 8) >> 2) - 16u);         // 0..47
    const uint16_t f = (uint16_t)((mh << 6) | ((uint8_t)(hi >> 8) >> 2)); // bits 25..10
    const uint16_t y0 = rom(&gQX_RSQRT_TAB[i]);
    const uint16_t dy = (uint16_t)(y0 - rom(&gQX_RSQRT_TAB[i + 1])); // 0..1956
    const uint16_t y = (uint16_t)(y0 - hi16(mul16(dy, f)));
    // r ~ sqrt(m) = (mh * y) / 2^15 within 27; from 2^16 up it is clamped (the floor is at
    // most 2^16 - 1).
    uint32_t p = mul16(mh, y);
    uint16_t r = top8(p) >= 0x80u ? (uint16_t)0xFFFFu : shr15_16(p);
    int32_t e = (int32_t)(hi - mul16(r, r));
    // Newton's step, |e| * y / 2^32 from |e| / 2^8 (< 2^14), under 28.
    const uint16_t step = (uint16_t)(mul16((uint16_t)((uint32_t)(e < 0 ? -e : e) >> 8), y) >> 24);
    if (e < 0) {
        r = (uint16_t)(r - step);
    } else {
        r = (uint16_t)(0xFFFFu - r < step ? 0xFFFFu : r + step);
    }
    // Newton's step lands within 2 of sqrt(m), mostly just above: one lower saves most
    // steps below.
    --r;
    e = (int32_t)(hi - mul16(r, r));
    while (e < 0) {
        --r;
        e += (int32_t)(((uint32_t)r << 1) + 1u);
    }
    while (e > (int32_t)((uint32_t)r << 1)) {
        e -= (int32_t)(((uint32_t)r << 1) + 1u);
        ++r;
    }
    // The low digit, from n2 = (e * 2^16 + l / 2^16) / 2, e <= 2r < 2^17: below 2^32.
    const uint32_t n2 = (((((uint32_t)(uint16_t)e) << 16) | hi16(lo)) >> 1) |
                        ((uint32_t)(uint8_t)((uint32_t)e >> 16) << 31);
    // q ~ (n2 / 2^16) * y / 2^15 (0 .. 2^17 - 1), within 22 of the digit.
    p = mul16(hi16(n2), y);
    int32_t q = (int32_t)(((uint32_t)hi16(p) << 1) | ((uint8_t)(p >> 8) >> 7));
    if (d >= 8) {
        // When the low d bits of the estimate S0 = r * 2^16 + q lie at least 32 from 2^(d-1),
        // where the rounding changes, S and S - 1 round as S0 does (the digit is within 22 of
        // the estimate q): so when bits 6..d-1 of S0 + 32 + 2^(d-1) are not all zero. Bits
        // 6..15 are those of q + 32 + 2^(d-1) (2^(d-1) counted only for d <= 16); for d > 16
        // only they are tested, a sufficient condition.
        const uint16_t half = d <= 16 ? (uint16_t)(1u << (d - 1u)) : (uint16_t)0;
        const uint16_t mask = (uint16_t)(((uint16_t)(half << 1) - 1u) & 0xFFC0u);
        const uint16_t t = (uint16_t)((uint16_t)q + 32u + half);
        const uint32_t s0 = ((uint32_t)r << 16) + (uint32_t)q;
        if ((t & mask) != 0 && s0 >= ((uint32_t)r << 16)) { // and no wrap past 2^32
            const uint32_t x = shr32(s0, (uint8_t)(d - 1u));
            return (x >> 1) + (x & 1u);
        }
    }
    int32_t u = (int32_t)(n2 - mul17((uint32_t)q, r));
    // The step |u| * y / 2^31 from |u| / 2^8 (< 2^13), under 32; u moves by step * r.
    p = mul16((uint16_t)((uint32_t)(u < 0 ? -u : u) >> 8), y);
    const uint8_t qstep = (uint8_t)(((uint8_t)(p >> 24) << 1) | ((uint8_t)(p >> 16) >> 7));
    const int32_t back = (int32_t)mul16(qstep, r);
    if (u < 0) {
        q -= qstep;
        u += back;
    } else {
        q += qstep;
        u -= back;
    }
    while (u < 0) {
        --q;
        u += (int32_t)r;
    }
    while (u >= (int32_t)r) {
        ++q;
        u -= (int32_t)r;
    }
    // S = r * 2^16 + q (q in 0 .. 2^16) modulo 2^32 (2^32 only when the fix below follows).
    uint32_t root = ((uint32_t)r << 16) + (uint32_t)q;
    uint32_t up = 0;
    if (d != 0) {
        // floor((S + 2^(d-1)) / 2^d). S - 1 rounds one lower only when the low d bits of S
        // are exactly 2^(d-1); only then does the remainder decide.
        // S = 2^32 (wrapped to 0) is one above the floor 2^32 - 1, which rounds as it is.
        const bool top = root == 0;
        if (top) root = UINT32_MAX;
        const uint8_t k = (uint8_t)(d - 1u);
        const uint32_t x = shr32(root, k);
        up = (x >> 1) + (x & 1u);
        if (top || (x & 1u) == 0 || (root & (((uint32_t)1 << k) - 1u)) != 0) return up;
    }
    // The remainder A - S^2 = P - q^2, P = t * 2^16 + (l mod 2^16) with t = 2u + bit 16 of l
    // (< 2^17): P as its bit 32 (ph) and low word (pl); q^2 likewise (q = 2^16 gives 2^32).
    const uint32_t t = ((uint32_t)u << 1) + ((lo >> 16) & 1u);
    const uint32_t pl = (t << 16) | (lo & 0xFFFFu);
    const uint8_t ph = (uint8_t)(t >> 16);
    const uint8_t qh = (uint8_t)((uint32_t)q >> 16);
    const uint32_t ql = qh != 0 ? 0u : mul16((uint16_t)q, (uint16_t)q);
    uint32_t rl = pl - ql;
    int8_t rh = (int8_t)((int8_t)ph - (int8_t)qh - (pl < ql ? 1 : 0)); // -2..1
    if (d != 0) return rh < 0 ? up - 1u : up;
    if (rh < 0) {
        // S one too large: S - 1, and the remainder plus 2S + 1 (S the new root), 0 .. 2S.
        --root;
        const uint32_t add = (root << 1) | 1u;
        rl += add;
        rh = (int8_t)(rh + (int8_t)(root >> 31) + (rl < add ? 1 : 0));
    }
    return (rh > 0 || rl > root) && root != UINT32_MAX ? root + 1u : root;
}

uint32_t qx_isqrt64(uint64_t a) {
    return qx_isqrt64_words((uint32_t)(a >> 32), (uint32_t)a);
}

} // namespace qx_internal

extern "C" {

// ---- Square root and exact hypotenuse ----------------------------------------------------

// sqrt(v * 2^-r) * 2^r == sqrt(v * 2^r): the integer root of the value shifted left by r is
// the root at radix r. v * 2^r < 2^62, so the root is below 2^31 and fits.
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
// ARMv6-M: the C form below in assembly, where a register shift by 32 gives 0, so that the
// high word v >> (32 - r) needs no test for r = 0.
__attribute__((naked)) int32_t QX_sqrt(int32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "cmp r0, #0\n\t"
            "blt 1f\n\t"
            "lsls r2, r1, #27\n\t"
            "lsrs r2, r2, #27\n\t" // r = radix & 31
            "movs r1, r0\n\t"
            "lsls r1, r2\n\t" // lo = v << r
            "movs r3, #32\n\t"
            "subs r3, r3, r2\n\t"
            "lsrs r0, r3\n\t" // hi = v >> (32 - r), 0 for r = 0
            "push {r4, lr}\n\t"
            "bl %c0\n\t"
            "pop {r4, pc}\n"
            "1:\n\t"
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t" // QX_DOMAIN_ERROR
            "bx lr" ::"i"(qx_internal::qx_isqrt64_words));
}
#else
int32_t QX_sqrt(int32_t value, uint32_t radix) {
    if (value < 0) return QX_DOMAIN_ERROR;
#if defined(__AVR__)
    // AVR: the shift is made in the root's own registers.
    return (int32_t)qx_internal::qx_isqrt_shl_avr((uint32_t)value, (uint8_t)(radix & 31u));
#else
    // The words of v * 2^r, formed without a 64-bit shift.
    const uint32_t r = radix & 31u, v = (uint32_t)value;
    const uint32_t hi = r != 0 ? v >> (32u - r) : 0u, lo = v << r;
    return (int32_t)qx_internal::qx_isqrt64_words(hi, lo);
#endif
}
#endif

#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
// ARMv6-M: the steps of the C form below in assembly: each square from the 16-bit halves h
// and l of the magnitude as h^2 * 2^32 + 2 h l * 2^16 + l^2 (h <= 2^15, so 2 h l < 2^32),
// the words summed through the carry, then qx_isqrt64_words(hi, lo) and the range test.
__attribute__((naked)) int32_t QX_hypot(int32_t, int32_t) {
    __asm__(".syntax unified\n\t"
            "push {r4, r5, lr}\n\t"
            "asrs r3, r0, #31\n\t"
            "adds r0, r0, r3\n\t"
            "eors r0, r3\n\t" // |x|
            "asrs r3, r1, #31\n\t"
            "adds r1, r1, r3\n\t"
            "eors r1, r3\n\t" // |y|
            "uxth r2, r0\n\t"
            "lsrs r3, r0, #16\n\t"
            "movs r4, r2\n\t"
            "muls r4, r3\n\t" // h l of x
            "muls r2, r2\n\t" // l^2
            "muls r3, r3\n\t" // h^2
            "lsls r5, r4, #17\n\t"
            "lsrs r4, r4, #15\n\t"
            "adds r2, r2, r5\n\t"
            "adcs r3, r4\n\t" // r3:r2 = x^2
            "uxth r0, r1\n\t"
            "lsrs r1, r1, #16\n\t"
            "movs r4, r0\n\t"
            "muls r4, r1\n\t" // h l of y
            "muls r0, r0\n\t"
            "muls r1, r1\n\t"
            "lsls r5, r4, #17\n\t"
            "lsrs r4, r4, #15\n\t"
            "adds r0, r0, r5\n\t"
            "adcs r1, r4\n\t" // r1:r0 = y^2
            "adds r2, r2, r0\n\t"
            "adcs r1, r3\n\t" // r1:r2 = x^2 + y^2, at most 2^63
            "movs r0, r1\n\t"
            "movs r1, r2\n\t"
            "bl %c0\n\t"
            "cmp r0, #0\n\t"
            "bge 1f\n\t"
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t"
            "subs r0, #1\n" // QX_POS_INF: a root of 2^31 does not fit
            "1:\n\t"
            "pop {r4, r5, pc}" ::"i"(qx_internal::qx_isqrt64_words));
}
#else
int32_t QX_hypot(int32_t x, int32_t y) {
    // Each square is exact in 64 bits (at most 2^62); their sum (at most 2^63) only fits
    // unsigned. The root of the squares (at twice the radix) is back at the operands' radix.
#if defined(__AVR__)
    // AVR: the squares summed in the root's own registers, no 64-bit arithmetic.
    const uint32_t root = qx_hypot_avr(magnitude(x), magnitude(y));
#else
    const uint64_t sum = qx_internal::sum_squares(magnitude(x), magnitude(y));
    const uint32_t root = qx_internal::qx_isqrt64_words((uint32_t)(sum >> 32), (uint32_t)sum);
#endif
    // A rounded root of 2^31 or more does not fit the signed result.
    if (root > (uint32_t)INT32_MAX) return QX_POS_INF;
    return (int32_t)root;
}
#endif

} // extern "C"

// ---- Fast hypotenuse ---------------------------------------------------------------------

#if QX_HYPOT8_BRANCH_FREE
namespace qx_internal {
// The eight regions of the QX_hypot_fast8 estimate, term for term the branch tree of
// hypot8_sorted in qx_internal.h (the listed boundary cases hold both to the same results).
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

// The terms of each region of the QX_hypot_fast8 estimate beside the leading max, term for
// term the branch tree of hypot8_sorted in qx_internal.h (those of max, then those of min,
// each by rising shift), two bytes each: a flags byte (bit 0 a term of
// min, bit 1 subtracted, bit 2 the region's last term, bit 3 a shift s of 9..12, bit 4 the
// shift 0) and a multiplier m with v >> s = floor(v * m / 2^8) for s = 1..8 (m = 2^(8 - s))
// and floor(floor(v / 2^8) * m / 2^8) for s = 9..12 (m = 2^(16 - s)); 0 for s = 0 and for the
// unused bytes of the shorter regions.
#define QX_H8(flags, s)                                                                            \
    (uint8_t)((flags) | ((s) >= 9 ? 8 : 0) | ((s) == 0 ? 16 : 0)),                                 \
        (uint8_t)((s) == 0   ? 0                                                                   \
                  : (s) <= 8 ? 1 << (8 - (s))                                                      \
                             : 1 << (16 - (s)))
#define MX   0
#define MN   1
#define NEG  2
#define LAST 4
extern "C" const uint8_t gQX_HYPOT8_TERM_TAB[8][14] QX_ROM = {
    // 1: q in [0, 1/8]: - max/2^10 + min/2^4 - min/2^11
    {QX_H8(NEG | MX, 10), QX_H8(MN, 4), QX_H8(LAST | NEG | MN, 11)},
    // 2: q in (1/8, 1/4]
    {QX_H8(NEG | MX, 6), QX_H8(NEG | MX, 11), QX_H8(MN, 2), QX_H8(NEG | MN, 4), QX_H8(NEG | MN, 8),
     QX_H8(LAST | MN, 12)},
    // 3: q in (1/4, 3/8]
    {QX_H8(NEG | MX, 4), QX_H8(MX, 6), QX_H8(MX, 9), QX_H8(MN, 2), QX_H8(MN, 4), QX_H8(NEG | MN, 6),
     QX_H8(LAST | MN, 9)},
    // 4: q in (3/8, 1/2]
    {QX_H8(NEG | MX, 4), QX_H8(NEG | MX, 6), QX_H8(NEG | MX, 8), QX_H8(MN, 1), QX_H8(NEG | MN, 3),
     QX_H8(MN, 5), QX_H8(LAST | NEG | MN, 7)},
    // 5: q in (1/2, 5/8]
    {QX_H8(NEG | MX, 3), QX_H8(NEG | MX, 9), QX_H8(NEG | MX, 12), QX_H8(MN, 1), QX_H8(NEG | MN, 6),
     QX_H8(MN, 8), QX_H8(LAST | MN, 10)},
    // 6: q in (5/8, 3/4]
    {QX_H8(NEG | MX, 2), QX_H8(MX, 4), QX_H8(MX, 6), QX_H8(MN, 1), QX_H8(MN, 4),
     QX_H8(LAST | MN, 11)},
    // 7: q in (3/4, 7/8]
    {QX_H8(NEG | MX, 2), QX_H8(MX, 5), QX_H8(NEG | MX, 10), QX_H8(MN, 1), QX_H8(MN, 3),
     QX_H8(MN, 10), QX_H8(LAST | MN, 12)},
    // 8: q in (7/8, 1]
    {QX_H8(NEG | MX, 2), QX_H8(NEG | MX, 6), QX_H8(NEG | MX, 8), QX_H8(MN, 0), QX_H8(NEG | MN, 2),
     QX_H8(NEG | MN, 4), QX_H8(LAST | NEG | MN, 8)},
};
#undef QX_H8
#undef MX
#undef MN
#undef NEG
#undef LAST

#if defined(__AVR__)
// qx_hypot8_avr(mx, mn) = hypot8_sorted(mx, mn) for 0 <= mn <= mx <= 0x7FFFFFFF in assembly:
// the region by the branch tree's comparisons against max / 2, max / 4 and max / 8, then h =
// max plus the region's terms from gQX_HYPOT8_TERM_TAB, each shifted operand from four MULs
// (and a byte move for the shifts 9..12), modulo 2^32. avr-gcc ABI: mx in r25:r22, mn in
// r21:r18, h in r25:r22; r10..r17 are saved, r1 is zero again after every MUL. Registers:
// max / 2 in r17:r14, max / 4 (then max / 8) in r13:r10, the boundary in r31:r30:r27:r26,
// the region in r17; then h r17:r14, the term r13:r10, flags r26, multiplier r27, the table
// pointer Z.
__asm__(R"(
    .pushsection .text.qx_hypot8_avr,"ax",@progbits
    .global qx_hypot8_avr
    .type qx_hypot8_avr, @function
qx_hypot8_avr:
    push r10
    push r11
    push r12
    push r13
    push r14
    push r15
    push r16
    push r17
    movw r14, r22
    movw r16, r24
    lsr r17
    ror r16
    ror r15
    ror r14
    movw r10, r14
    movw r12, r16
    lsr r13
    ror r12
    ror r11
    ror r10
    cp r14, r18
    cpc r15, r19
    cpc r16, r20
    cpc r17, r21
    brlo 3f
    ; min <= max / 2
    cp r10, r18
    cpc r11, r19
    cpc r12, r20
    cpc r13, r21
    brlo 2f
    ; min <= max / 4: regions 1, 2 at max / 8
    rcall 7f
    movw r26, r10
    movw r30, r12
    ldi r17, 0
    rjmp 8f
    ; regions 3, 4 at max / 2 - max / 8
2:  rcall 7f
    movw r26, r14
    movw r30, r16
    sub r26, r10
    sbc r27, r11
    sbc r30, r12
    sbc r31, r13
    ldi r17, 2
    rjmp 8f
    ; min > max / 2: regions 5, 6 up to max - max / 4
3:  movw r26, r22
    movw r30, r24
    sub r26, r10
    sbc r27, r11
    sbc r30, r12
    sbc r31, r13
    rcall 7f
    cp r26, r18
    cpc r27, r19
    cpc r30, r20
    cpc r31, r21
    brlo 4f
    ; regions 5, 6 at (max - max / 2) + max / 8
    movw r26, r22
    movw r30, r24
    sub r26, r14
    sbc r27, r15
    sbc r30, r16
    sbc r31, r17
    add r26, r10
    adc r27, r11
    adc r30, r12
    adc r31, r13
    ldi r17, 4
    rjmp 8f
    ; regions 7, 8 at max - max / 8
4:  movw r26, r22
    movw r30, r24
    sub r26, r10
    sbc r27, r11
    sbc r30, r12
    sbc r31, r13
    ldi r17, 6
    ; the upper region of the pair when min is above the boundary
8:  cp r26, r18
    cpc r27, r19
    cpc r30, r20
    cpc r31, r21
    brsh 9f
    inc r17
9:  ldi r16, 14
    mul r17, r16
    movw r30, r0
    clr r1
    subi r30, lo8(-(gQX_HYPOT8_TERM_TAB))
    sbci r31, hi8(-(gQX_HYPOT8_TERM_TAB))
    movw r14, r22
    movw r16, r24
    ; one term: v = max or min, shifted by the multiplier, added to or subtracted from h
10: lpm r26, Z+
    lpm r27, Z+
    movw r10, r22
    movw r12, r24
    sbrs r26, 0
    rjmp 11f
    movw r10, r18
    movw r12, r20
11: sbrc r26, 4
    rjmp 13f
    sbrs r26, 3
    rjmp 12f
    ; s = 9..12: v / 2^8 first
    mov r10, r11
    mov r11, r12
    mov r12, r13
    clr r13
    ; floor(v * m / 2^8), byte by byte (each partial high byte is below 2^7, so adding a
    ; carry to it does not carry on)
12: mul r10, r27
    mov r10, r1
    mul r11, r27
    add r10, r0
    mov r11, r1
    clr r1
    adc r11, r1
    mul r12, r27
    add r11, r0
    mov r12, r1
    clr r1
    adc r12, r1
    mul r13, r27
    add r12, r0
    mov r13, r1
    clr r1
    adc r13, r1
13: sbrc r26, 1
    rjmp 14f
    add r14, r10
    adc r15, r11
    adc r16, r12
    adc r17, r13
    rjmp 15f
14: sub r14, r10
    sbc r15, r11
    sbc r16, r12
    sbc r17, r13
15: sbrs r26, 2
    rjmp 10b
    movw r22, r14
    movw r24, r16
    pop r17
    pop r16
    pop r15
    pop r14
    pop r13
    pop r12
    pop r11
    pop r10
    ret
    ; max / 8 from max / 4 in r13:r10 (the flags change: called before a comparison)
7:  lsr r13
    ror r12
    ror r11
    ror r10
    ret
    .size qx_hypot8_avr, .-qx_hypot8_avr

; qx_hypot_fast8_avr(x, y) = QX_hypot_fast8(x, y): the magnitudes (2^31 clamped one below),
; the larger as max, qx_hypot8_avr, and QX_POS_INF for an estimate of 2^31 or more. avr-gcc
; ABI: x in r25:r22, y in r21:r18, the result in r25:r22; |x| waits in r31:r30:r27:r26.
    .global qx_hypot_fast8_avr
    .type qx_hypot_fast8_avr, @function
qx_hypot_fast8_avr:
    rcall 1f
    movw r26, r22
    movw r30, r24
    movw r22, r18
    movw r24, r20
    rcall 1f
    cp r22, r26
    cpc r23, r27
    cpc r24, r30
    cpc r25, r31
    brsh 2f
    movw r18, r22
    movw r20, r24
    movw r22, r26
    movw r24, r30
    rjmp 3f
2:  movw r18, r26
    movw r20, r30
3:  rcall qx_hypot8_avr
    sbrc r25, 7
    rjmp 4f
    ret
    ; |v| of r25:r22 in place, 2^31 clamped to 0x7FFFFFFF
1:  sbrs r25, 7
    ret
    com r25
    com r24
    com r23
    neg r22
    sbci r23, 0xFF
    sbci r24, 0xFF
    sbci r25, 0xFF
    sbrs r25, 7
    ret
4:  ldi r22, 0xFF
    ldi r23, 0xFF
    ldi r24, 0xFF
    ldi r25, 0x7F
    ret
    .size qx_hypot_fast8_avr, .-qx_hypot_fast8_avr
    .popsection
)");
extern "C" int32_t qx_hypot_fast8_avr(int32_t x, int32_t y);
#elif QX_HYPOT8_TERMS
namespace qx_internal {
namespace {
// hypot8_sorted(mx, mn) from the term table, the portable form of the AVR assembly: the region
// by the same comparisons, then each term floor(v * m / 2^8) (of floor(v / 2^8) for the
// shifts 9..12), that is v >> s, added or subtracted modulo 2^32.
uint32_t hypot8_terms(uint32_t mx, uint32_t mn) {
    uint8_t k;
    if (mn <= (mx >> 1)) {
        if (mn <= (mx >> 2)) {
            k = mn <= (mx >> 3) ? 0 : 1;
        } else {
            k = mn <= (mx >> 1) - (mx >> 3) ? 2 : 3;
        }
    } else if (mn <= mx - (mx >> 2)) {
        k = mn <= (mx - (mx >> 1)) + (mx >> 3) ? 4 : 5;
    } else {
        k = mn <= mx - (mx >> 3) ? 6 : 7;
    }
    const uint8_t* term = gQX_HYPOT8_TERM_TAB[k];
    uint32_t h = mx;
    for (;;) {
        const uint8_t flags = rom(term), m = rom(term + 1);
        term += 2;
        uint32_t v = (flags & 1u) != 0 ? mn : mx;
        if ((flags & 16u) == 0) {
            if ((flags & 8u) != 0) v >>= 8;
            v = (v >> 8) * m + (((v & 0xFFu) * m) >> 8); // floor(v * m / 2^8), m <= 128
        }
        h = (flags & 2u) != 0 ? h - v : h + v;
        if ((flags & 4u) != 0) break;
    }
    return h;
}
} // namespace
} // namespace qx_internal
#endif

extern "C" {

// An estimate of 2^31 or more does not fit the signed result and gives QX_POS_INF.
int32_t QX_hypot_fast8(int32_t x, int32_t y) {
#if defined(__AVR__)
    return qx_hypot_fast8_avr(x, y); // the steps below, in assembly
#else
    // Magnitudes 0..0x7FFFFFFF: the magnitude 2^31 of INT32_MIN is clamped one below.
    // Only 2^31 has bit 31 set, so subtracting that bit clamps it and leaves the rest.
    uint32_t ax = magnitude(x), ay = magnitude(y);
    ax -= ax >> 31;
    ay -= ay >> 31;
#if QX_HYPOT8_TERMS
    const uint32_t h = qx_internal::hypot8_terms(ax > ay ? ax : ay, ax > ay ? ay : ax);
#else
    const uint32_t h = qx_internal::hypot8_sorted(ax > ay ? ax : ay, ax > ay ? ay : ax);
#endif
    if (h > 0x7FFFFFFFu) return QX_POS_INF;
    return (int32_t)h;
#endif
}

} // extern "C"
