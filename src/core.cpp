// core.cpp - multiplication, division and saturating arithmetic.
//
// All wrapping arithmetic goes through uint32_t so that no operand pair can overflow a
// signed type; the 64-bit products below are exact (|x * y| <= 2^62).
#include "qx_internal.h"

// ARMv6-M (and ARMv8-M Baseline): QX_FixMulSat, QX_FixAddSat, qx_mul, qx_div and qx_div32
// are written in assembly there (8-bit AVR has its own assembly for these and QX_FixMuls).
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
#define QX_ARMV6M 1
#else
#define QX_ARMV6M 0
#endif

extern "C" {

int32_t QX_FixMuls(int32_t x, int32_t y) {
    // x * y is at radix 32 (exact, |p| <= 2^62); + 0x8000 rounds half up; >> 16 is a floor
    // back to radix 16. The low 32 bits are kept: out-of-range products wrap.
#if defined(__AVR__)
    // 8-bit AVR: bits 15..47 of the product, from the byte products x_i * y_j (unsigned, at
    // byte i + j) that reach bytes 1..5: fifteen of the sixteen (x3 * y3 lies wholly above).
    // They are added column by column, each carry taken one byte further; a column's bytes
    // above that hold only carries, so nothing is lost. The signed product differs from the
    // unsigned one by y * 2^32 when x < 0 and x * 2^32 when y < 0: modulo 2^48, the low 16
    // bits of y (of x) subtracted from bytes 4..5. Then bit 15 (the top bit of byte 1) added
    // at bit 16 rounds half up, and bytes 2..5 are the result.
    uint32_t r;
    uint8_t b1, z;
    __asm__("clr %2\n\t"
            "clr %A0\n\t"
            "clr %B0\n\t"
            "clr %C0\n\t"
            "clr %D0\n\t"
            "mul %A3, %A4\n\t" // byte 0
            "mov %1, r1\n\t"
            "mul %A3, %B4\n\t" // byte 1
            "add %1, r0\n\t"
            "adc %A0, r1\n\t"
            "adc %B0, %2\n\t"
            "mul %B3, %A4\n\t"
            "add %1, r0\n\t"
            "adc %A0, r1\n\t"
            "adc %B0, %2\n\t"
            "mul %A3, %C4\n\t" // byte 2
            "add %A0, r0\n\t"
            "adc %B0, r1\n\t"
            "adc %C0, %2\n\t"
            "mul %B3, %B4\n\t"
            "add %A0, r0\n\t"
            "adc %B0, r1\n\t"
            "adc %C0, %2\n\t"
            "mul %C3, %A4\n\t"
            "add %A0, r0\n\t"
            "adc %B0, r1\n\t"
            "adc %C0, %2\n\t"
            "mul %A3, %D4\n\t" // byte 3
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "adc %D0, %2\n\t"
            "mul %B3, %C4\n\t"
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "adc %D0, %2\n\t"
            "mul %C3, %B4\n\t"
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "adc %D0, %2\n\t"
            "mul %D3, %A4\n\t"
            "add %B0, r0\n\t"
            "adc %C0, r1\n\t"
            "adc %D0, %2\n\t"
            "mul %B3, %D4\n\t" // byte 4
            "add %C0, r0\n\t"
            "adc %D0, r1\n\t"
            "mul %C3, %C4\n\t"
            "add %C0, r0\n\t"
            "adc %D0, r1\n\t"
            "mul %D3, %B4\n\t"
            "add %C0, r0\n\t"
            "adc %D0, r1\n\t"
            "mul %C3, %D4\n\t" // byte 5
            "add %D0, r0\n\t"
            "mul %D3, %C4\n\t"
            "add %D0, r0\n\t"
            "sbrs %D3, 7\n\t" // x < 0: less y * 2^32
            "rjmp 1f\n\t"
            "sub %C0, %A4\n\t"
            "sbc %D0, %B4\n"
            "1:\n\t"
            "sbrs %D4, 7\n\t" // y < 0: less x * 2^32
            "rjmp 2f\n\t"
            "sub %C0, %A3\n\t"
            "sbc %D0, %B3\n"
            "2:\n\t"
            "lsl %1\n\t" // bit 15 into the carry
            "adc %A0, %2\n\t"
            "adc %B0, %2\n\t"
            "adc %C0, %2\n\t"
            "adc %D0, %2\n\t"
            "clr __zero_reg__"
            : "=&r"(r), "=&r"(b1), "=&r"(z)
            : "r"(x), "r"(y));
    return (int32_t)r;
#elif QX_SMALL_CORE
    return qx_internal::fixmuls_narrow(x, y); // three 32-bit products, same result
#else
    int64_t p = (int64_t)x * y + 0x8000;
    return (int32_t)(uint32_t)(uint64_t)(p >> 16);
#endif
}

#if defined(__AVR__)
// 8-bit AVR: the exact product from libgcc's signed 32 x 32 -> 64-bit multiply (__mulsidi3:
// x in r22..r25 and y in r18..r21, where the calling convention puts them; the product in
// r18..r25), + 0x8000 at byte 1 with the carry to the top; it fits iff the top 16 bits (r24,
// r25) repeat the sign of bits 16..47 (r20..r23), the result. Otherwise 2^31 - 1, plus one
// for a negative product (the sign shifted into the carry): 2^31.
__attribute__((naked)) int32_t QX_FixMulSat(int32_t, int32_t) {
    __asm__("%~call __mulsidi3\n\t"
            "ldi r26, 0x80\n\t"
            "add r19, r26\n\t"
            "adc r20, r1\n\t"
            "adc r21, r1\n\t"
            "adc r22, r1\n\t"
            "adc r23, r1\n\t"
            "adc r24, r1\n\t"
            "adc r25, r1\n\t"
            "mov r26, r23\n\t"
            "lsl r26\n\t"
            "sbc r26, r26\n\t" // 0 or 0xFF: the sign of the result
            "cp r24, r26\n\t"
            "cpc r25, r26\n\t"
            "brne 1f\n\t"
            "movw r24, r22\n\t"
            "movw r22, r20\n\t"
            "ret\n"
            "1:\n\t"
            "lsl r25\n\t"
            "ldi r22, 0xFF\n\t"
            "ldi r23, 0xFF\n\t"
            "ldi r24, 0xFF\n\t"
            "ldi r25, 0x7F\n\t"
            "adc r22, r1\n\t"
            "adc r23, r1\n\t"
            "adc r24, r1\n\t"
            "adc r25, r1\n\t"
            "ret" ::);
}
#elif QX_ARMV6M
// ARMv6-M: the signed product from four 16 x 16 -> 32-bit products as in qx_mul's radix-16
// path (no stack frame: r4 kept in r12), then floor(p / 2^16) plus bit 15 of p (the carry of
// the right shift), which is floor((p + 2^15) / 2^16); it fits iff the high word equals its
// low 16 bits sign-extended, and the one carry that can still overflow (2^31 - 1 + 1) sets
// V. Out of range: 2^31 - 1, or 2^31 for a negative high word.
__attribute__((naked)) int32_t QX_FixMulSat(int32_t, int32_t) {
    __asm__(".syntax unified\n\t"
            "mov r12, r4\n\t"
            "uxth r3, r0\n\t"      // xl
            "asrs r0, r0, #16\n\t" // xh
            "uxth r4, r1\n\t"      // yl
            "asrs r1, r1, #16\n\t" // yh
            "movs r2, r3\n\t"
            "muls r2, r4\n\t" // xl * yl
            "muls r3, r1\n\t" // xl * yh
            "muls r4, r0\n\t" // xh * yl
            "muls r1, r0\n\t" // xh * yh
            "lsls r0, r3, #16\n\t"
            "asrs r3, r3, #16\n\t"
            "adds r2, r0\n\t"
            "adcs r1, r3\n\t"
            "lsls r0, r4, #16\n\t"
            "asrs r4, r4, #16\n\t"
            "adds r2, r0\n\t"
            "adcs r1, r4\n\t" // r1:r2 = x * y
            "mov r4, r12\n\t"
            "lsls r0, r1, #16\n\t"
            "asrs r3, r0, #16\n\t"
            "cmp r3, r1\n\t"
            "bne 1f\n\t"
            "lsrs r2, r2, #16\n\t"
            "adcs r0, r2\n\t"
            "bvs 1f\n\t"
            "bx lr\n"
            "1:\n\t"
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t"
            "subs r0, #1\n\t"
            "asrs r1, r1, #31\n\t"
            "subs r0, r0, r1\n\t"
            "bx lr");
}
#else
int32_t QX_FixMulSat(int32_t x, int32_t y) {
    // x * y + 0x8000 is exact in 64 bits (|x * y| <= 2^62); the rounded s15.16 product is it
    // shifted right by 16. That fits 32 bits exactly when the high word h lies in
    // -2^15 .. 2^15 - 1; otherwise the product saturates with the sign of h.
    const uint64_t p = (uint64_t)((int64_t)x * y + 0x8000);
    const uint32_t h = (uint32_t)(p >> 32);
    if (h + 0x8000u > 0xFFFFu) return (int32_t)h < 0 ? INT32_MIN : QX_POS_INF;
    return (int32_t)((h << 16) | ((uint32_t)p >> 16));
}
#endif

#if QX_ARMV6M
// ARMv6-M: the adds instruction sets the overflow flag itself. On overflow the wrapped sum
// has the sign opposite to x's, so 2^31 plus its sign mask (0 or -1) is the saturated value.
__attribute__((naked)) int32_t QX_FixAddSat(int32_t, int32_t) {
    __asm__(".syntax unified\n\t"
            "adds r2, r0, r1\n\t"
            "bvs 1f\n\t"
            "movs r0, r2\n\t"
            "bx lr\n"
            "1:\n\t"
            "asrs r0, r2, #31\n\t"
            "movs r1, #1\n\t"
            "lsls r1, r1, #31\n\t"
            "adds r0, r1\n\t"
            "bx lr");
}
#elif defined(__AVR__)
// 8-bit AVR: the overflow flag of the last add with carry; on overflow the wrapped sum's sign
// (shifted into the carry) is subtracted from 2^31: 2^31 - 1 above, 2^31 below.
int32_t QX_FixAddSat(int32_t x, int32_t y) {
    __asm__("add %A0, %A1\n\t"
            "adc %B0, %B1\n\t"
            "adc %C0, %C1\n\t"
            "adc %D0, %D1\n\t"
            "brvc 1f\n\t"
            "lsl %D0\n\t"
            "ldi %A0, 0\n\t"
            "ldi %B0, 0\n\t"
            "ldi %C0, 0\n\t"
            "ldi %D0, 0x80\n\t"
            "sbci %A0, 0\n\t"
            "sbci %B0, 0\n\t"
            "sbci %C0, 0\n\t"
            "sbci %D0, 0\n"
            "1:"
            : "+d"(x)
            : "r"(y));
    return x;
}
#else
int32_t QX_FixAddSat(int32_t x, int32_t y) {
    const uint32_t s = (uint32_t)x + (uint32_t)y; // two's-complement sum, wraps
    // Overflow happened iff both operands share a sign and the sum has the other one: then
    // bit 31 of s differs from that of both operands. The saturated value takes x's sign.
    if ((int32_t)((s ^ (uint32_t)x) & (s ^ (uint32_t)y)) < 0) return x < 0 ? INT32_MIN : QX_POS_INF;
    return (int32_t)s;
}
#endif

} // extern "C"

namespace {

using qx_internal::magnitude;

// The exact signed 64-bit product a * b: the high word returned, the low word in lo.
// Small cores form it from four 16 x 16 -> 32-bit products: with signed high halves and
// unsigned low halves, a = ah * 2^16 + al and b = bh * 2^16 + bl, so
// a * b = ah*bh * 2^32 + (al*bh + ah*bl) * 2^16 + al*bl, where each middle product lies
// within +-2^31 and is added, sign-extended and shifted by 16, with carry into the high word.
// (On ARMv6-M qx_mul does the same in assembly.) Elsewhere the 64-bit product.
QX_HOT_INLINE int32_t mul_s32(int32_t a, int32_t b, uint32_t& lo) {
#if QX_SMALL_CORE
    const int32_t ah = a >> 16, bh = b >> 16;
    const uint32_t al = (uint32_t)a & 0xFFFFu, bl = (uint32_t)b & 0xFFFFu;
    const uint32_t m1 = (uint32_t)((int32_t)al * bh), m2 = (uint32_t)(ah * (int32_t)bl);
    uint32_t l = al * bl, h = (uint32_t)(ah * bh);
    const uint32_t l1 = l + (m1 << 16);
    h += (uint32_t)((int32_t)m1 >> 16) + (l1 < l ? 1u : 0u);
    l = l1 + (m2 << 16);
    h += (uint32_t)((int32_t)m2 >> 16) + (l < l1 ? 1u : 0u);
    lo = l;
    return (int32_t)h;
#else
    const int64_t p = (int64_t)a * b;
    lo = (uint32_t)p;
    return (int32_t)(p >> 32);
#endif
}

// floor((hi * 2^32 + lo) / d) for 1 <= d <= 2^31 and hi < d (so the quotient is below 2^32).
#if QX_SMALL_CORE
// Cores without a divide instruction or a 32 x 32 -> 64-bit multiply: three quotient digits
// (11, 11 and 10 bits) by reciprocal multiply, in 32-bit words only.
//  - The divisor is normalised to dn = d << t in [2^30, 2^31) (t = clz(d) - 1; d = 2^31 is a
//    shift), the dividend shifted with it: the running remainder r < dn then starts as the
//    high word, and the low word supplies the digits.
//  - y = 2 * (65536 / x interpolated in gQX_RECIP_TAB) - 12, x = dn / 2^30 in [1, 2), is an
//    underestimate of 2^47 / dn by at most 14 (the test checks every table interval).
//  - Each digit: r * 2^g + the next g bits is the partial dividend U < dn * 2^g; the estimate
//    e = ((r >> 16) * y) >> (31 - g) (below 2^31) is at most floor(U / dn) and at least one
//    less (the truncations cost under 1/8 + 14/32 of a unit), so U - e * dn lies in
//    [0, 2 dn), below 2^32: it is computed modulo 2^32, and one conditional subtraction
//    gives the exact digit and the next remainder.
QX_HOT_INLINE uint32_t recip_digit(uint32_t& r, uint32_t next, uint32_t g, uint32_t dn,
                                   uint32_t y) {
    uint32_t e = ((r >> 16) * y) >> (31u - g);
    r = ((r << g) | next) - e * dn;
    if (r >= dn) {
        r -= dn;
        ++e;
    }
    return e;
}

} // namespace

#if QX_ARMV6M
// ARMv6-M: the steps of the C form below in assembly: the shift t by a five-step binary
// search (16, 8, 4, 2, 1), recip47, and the three digits with their corrections in a loop.
// The loop takes 11 bits a turn: its third digit is that of twice the remaining dividend
// (the last 10 bits of lo and a 0), whose half is the 10-bit digit of the C form (floor(x) / 2
// floored is floor(x / 2)); its estimate and correction are those of an 11-bit digit.
__attribute__((naked, noinline)) uint32_t qx_internal::udiv64_32(uint32_t, uint32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "push {r4, r5, r6, lr}\n\t" // r0 = hi, r1 = lo, r2 = d
            "cmp r2, #0\n\t"
            "bmi 9f\n\t" // d = 2^31
            "movs r3, #0\n\t"
            ".irp k, 16, 8, 4, 2, 1\n\t" // t: d << t in [2^30, 2^31)
            "lsrs r4, r2, #(31 - \\k)\n\t"
            "bne 1f\n\t"
            "lsls r2, r2, #\\k\n\t"
            "adds r3, #\\k\n"
            "1:\n\t"
            ".endr\n\t"
            "lsls r0, r3\n\t" // (t = 0: lo >> 32 is 0)
            "movs r4, #32\n\t"
            "subs r4, r4, r3\n\t"
            "movs r5, r1\n\t"
            "lsrs r5, r4\n\t"
            "orrs r0, r5\n\t"
            "lsls r1, r3\n\t" // r = hi:lo << t (r0), lo << t (r1), dn (r2)
            "lsrs r3, r2, #24\n\t"
            "lsls r3, r3, #1\n\t"
            "ldr r4, 8f\n\t"
            "adds r4, r4, r3\n\t"
            "ldrh r3, [r4]\n\t" // y0
            "ldrh r4, [r4, #2]\n\t"
            "subs r4, r3, r4\n\t"
            "lsls r5, r2, #8\n\t"
            "lsrs r5, r5, #22\n\t"
            "muls r4, r5\n\t"
            "lsrs r4, r4, #10\n\t"
            "subs r3, r3, r4\n\t"
            "lsls r3, r3, #1\n\t"
            "subs r3, #12\n\t" // y = recip47(dn)
            // Three 11-bit digits in one loop: lo bits 31..21, 20..10, then bits 9..0 and a 0
            // (the third digit of twice the dividend, halved at the end: it is the 10-bit
            // digit). r6 collects the first two behind a marker bit that ends the loop.
            "movs r6, #1\n"
            "1:\n\t"
            "lsrs r4, r0, #16\n\t"
            "muls r4, r3\n\t"
            "lsrs r4, r4, #20\n\t" // e = ((r >> 16) * y) >> 20
            "lsls r0, r0, #11\n\t"
            "lsrs r5, r1, #21\n\t"
            "orrs r0, r5\n\t" // r << 11 | the next 11 bits of lo
            "lsls r1, r1, #11\n\t"
            "movs r5, r4\n\t"
            "muls r5, r2\n\t"
            "subs r0, r0, r5\n\t"
            "cmp r0, r2\n\t"
            "blo 2f\n\t"
            "subs r0, r0, r2\n\t"
            "adds r4, #1\n"
            "2:\n\t"
            "lsrs r5, r6, #22\n\t"
            "bne 3f\n\t" // the marker at bit 22: that was the third digit
            "lsls r6, r6, #11\n\t"
            "orrs r6, r4\n\t"
            "b 1b\n"
            "3:\n\t"
            "lsls r6, r6, #10\n\t" // d1 << 21 | d2 << 10, the marker shifted out
            "lsrs r4, r4, #1\n\t"
            "adds r0, r6, r4\n\t"
            "pop {r4, r5, r6, pc}\n"
            "9:\n\t" // d = 2^31: the quotient is hi:lo >> 31
            "lsls r0, r0, #1\n\t"
            "lsrs r1, r1, #31\n\t"
            "orrs r0, r1\n\t"
            "pop {r4, r5, r6, pc}\n\t"
            ".align 2\n"
            "8:\n\t"
            ".word gQX_RECIP_TAB - 128");
}
#else
uint32_t qx_internal::udiv64_32(uint32_t hi, uint32_t lo, uint32_t d) {
    const uint32_t s = qx_internal::clz32(d);
    if (s == 0) return (hi << 1) | (lo >> 31); // d = 2^31
    const uint32_t t = s - 1u;
    const uint32_t dn = d << t;
    uint32_t r = t != 0 ? (hi << t) | (lo >> (32u - t)) : hi;
    lo <<= t;
    const uint32_t y = qx_internal::recip47(dn);
    uint32_t q = recip_digit(r, lo >> 21, 11u, dn, y) << 21;
    q |= recip_digit(r, (lo >> 10) & 0x7FFu, 11u, dn, y) << 10;
    return q | recip_digit(r, lo & 0x3FFu, 10u, dn, y);
}
#endif

namespace {

using qx_internal::udiv64_32; // (also the envelope's and the triangle ramp's division)

#elif !defined(__AVR__) // (AVR: in qx_div's assembly)
uint32_t udiv64_32(uint32_t hi, uint32_t lo, uint32_t d) {
    if (hi == 0) return lo / d;
    return (uint32_t)((((uint64_t)hi << 32) | lo) / d);
}
#endif

// A magnitude with its sign, saturated: 2^31 - 1 when positive, 2^31 when negative; a
// non-zero hi means the magnitude is 2^32 or more.
QX_HOT_INLINE int32_t signed_sat(bool negative, uint32_t hi, uint32_t m) {
    if (negative) return (hi != 0 || m > 0x80000000u) ? INT32_MIN : (int32_t)(0u - m);
    return (hi != 0 || m > 0x7FFFFFFFu) ? INT32_MAX : (int32_t)m;
}

} // namespace

extern "C" {

#if QX_ARMV6M
// ARMv6-M: the steps of the C form below in assembly. The signed product as in mul_s32, in
// hi:lo (r1:r2 at radix 16, r1:r5 otherwise). Rounding to nearest with ties away from zero
// is a floor shift of the product less one for a negative product (p - 1 for p < 0: the
// high word's sign added with carry) with the last bit shifted out added back (the carry
// of the right shift, added with adcs): floor((p - n) / 2^r) + bit r - 1 of p - n, which is
// floor((p - n + 2^(r-1)) / 2^r). The floor quotient fits 32 bits iff hi equals its low
// 32 - r bits sign-extended; the one carry that can still overflow, 2^31 - 1 + 1, sets V.
//  - Radix 16 (a radix argument of exactly 16): no stack frame (r4 kept in r12), shifts by
//    constants: 36 cycles on Cortex-M0+ from the call to the return.
//  - Any other radix (taken modulo 32) with r4, r5 saved; radix 0 is the product itself
//    when it fits.
__attribute__((naked)) int32_t qx_mul(int32_t, int32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "cmp r2, #16\n\t"
            "bne 5f\n\t"
            "mov r12, r4\n\t"
            "uxth r3, r0\n\t"      // al
            "asrs r0, r0, #16\n\t" // ah
            "uxth r4, r1\n\t"      // bl
            "asrs r1, r1, #16\n\t" // bh
            "movs r2, r3\n\t"
            "muls r2, r4\n\t" // al * bl
            "muls r3, r1\n\t" // al * bh
            "muls r4, r0\n\t" // ah * bl
            "muls r1, r0\n\t" // ah * bh
            "lsls r0, r3, #16\n\t"
            "asrs r3, r3, #16\n\t"
            "adds r2, r0\n\t"
            "adcs r1, r3\n\t"
            "lsls r0, r4, #16\n\t"
            "asrs r4, r4, #16\n\t"
            "adds r2, r0\n\t"
            "adcs r1, r4\n\t" // r1:r2 = a * b
            "mov r4, r12\n\t"
            "asrs r3, r1, #31\n\t"
            "adds r2, r3\n\t"
            "adcs r1, r3\n\t" // less one for a negative product
            "lsls r0, r1, #16\n\t"
            "asrs r3, r0, #16\n\t"
            "cmp r3, r1\n\t"
            "bne 4f\n\t" // the floor quotient does not fit
            "lsrs r2, r2, #16\n\t"
            "adcs r0, r2\n\t" // hi << 16 | lo >> 16, plus the rounding bit
            "bvs 4f\n\t"
            "bx lr\n"
            "4:\n\t" // saturate with the sign of the high word
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t"
            "subs r0, #1\n\t" // 0x7FFFFFFF
            "asrs r1, r1, #31\n\t"
            "subs r0, r0, r1\n\t" // 0x80000000 for a negative product
            "bx lr\n"
            "5:\n\t"
            "push {r4, r5, lr}\n\t"
            "uxth r3, r0\n\t"      // al
            "asrs r0, r0, #16\n\t" // ah
            "uxth r4, r1\n\t"      // bl
            "asrs r1, r1, #16\n\t" // bh
            "movs r5, r3\n\t"
            "muls r5, r4\n\t" // al * bl
            "muls r3, r1\n\t" // al * bh
            "muls r4, r0\n\t" // ah * bl
            "muls r1, r0\n\t" // ah * bh
            "lsls r0, r3, #16\n\t"
            "asrs r3, r3, #16\n\t"
            "adds r5, r0\n\t"
            "adcs r1, r3\n\t"
            "lsls r0, r4, #16\n\t"
            "asrs r4, r4, #16\n\t"
            "adds r5, r0\n\t"
            "adcs r1, r4\n\t" // r1:r5 = a * b
            "lsls r2, r2, #27\n\t"
            "lsrs r2, r2, #27\n\t" // radix & 31
            "beq 3f\n\t"
            "asrs r3, r1, #31\n\t"
            "adds r5, r3\n\t"
            "adcs r1, r3\n\t" // less one for a negative product
            "movs r3, #32\n\t"
            "subs r3, r3, r2\n\t" // 32 - radix
            "movs r0, r1\n\t"
            "lsls r0, r3\n\t" // hi << (32 - radix)
            "movs r4, r0\n\t"
            "asrs r4, r3\n\t"
            "cmp r4, r1\n\t"
            "bne 6f\n\t" // the floor quotient does not fit
            "lsrs r5, r2\n\t"
            "adcs r0, r5\n\t" // plus the rounding bit
            "bvs 6f\n\t"
            "pop {r4, r5, pc}\n"
            "3:\n\t" // radix 0: the product itself when it fits
            "asrs r0, r5, #31\n\t"
            "cmp r0, r1\n\t"
            "bne 6f\n\t"
            "movs r0, r5\n\t"
            "pop {r4, r5, pc}\n"
            "6:\n\t" // saturate with the sign of the high word
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t"
            "subs r0, #1\n\t"
            "asrs r1, r1, #31\n\t"
            "subs r0, r0, r1\n\t"
            "pop {r4, r5, pc}");
}
#elif defined(__AVR__)
// 8-bit AVR: the exact product from libgcc's signed 32 x 32 -> 64-bit multiply (__mulsidi3:
// a in r22..r25 and b in r18..r21, where the calling convention puts them; p in r18..r25),
// then the rounding of the ARMv6-M form: p less one for a negative product, an arithmetic
// right shift by the radix (whole bytes while more than 8 bits remain, then single bits, so
// the last bit shifted out is in the carry) and that bit added back: floor((p - n) / 2^r) +
// bit r - 1 of p - n, the product rounded to nearest with ties away from zero, exact in 64
// bits. It fits iff its top four bytes repeat the sign of byte 3; otherwise 2^31 - 1, plus
// one for a negative product (the sign shifted into the carry): 2^31.
__attribute__((naked)) int32_t qx_mul(int32_t, int32_t, uint32_t) {
    __asm__("%~call __mulsidi3\n\t"
            "mov r26, r14\n\t"
            "andi r26, 31\n\t" // radix & 31
            "breq 4f\n\t"      // radix 0: the product itself
            "sbrs r25, 7\n\t"
            "rjmp 1f\n\t"
            "subi r18, 1\n\t" // less one for a negative product
            "sbc r19, r1\n\t"
            "sbc r20, r1\n\t"
            "sbc r21, r1\n\t"
            "sbc r22, r1\n\t"
            "sbc r23, r1\n\t"
            "sbc r24, r1\n\t"
            "sbc r25, r1\n"
            "1:\n\t"
            "cpi r26, 9\n\t"
            "brlo 2f\n\t"
            "mov r18, r19\n\t" // more than 8 bits to go: one byte
            "mov r19, r20\n\t"
            "mov r20, r21\n\t"
            "mov r21, r22\n\t"
            "mov r22, r23\n\t"
            "mov r23, r24\n\t"
            "mov r24, r25\n\t"
            "lsl r25\n\t"
            "sbc r25, r25\n\t" // the sign
            "subi r26, 8\n\t"
            "rjmp 1b\n"
            "2:\n\t" // 1..8 single bits
            "asr r25\n\t"
            "ror r24\n\t"
            "ror r23\n\t"
            "ror r22\n\t"
            "ror r21\n\t"
            "ror r20\n\t"
            "ror r19\n\t"
            "ror r18\n\t"
            "dec r26\n\t" // (keeps the carry)
            "brne 2b\n\t"
            "adc r18, r1\n\t" // plus the last bit shifted out
            "adc r19, r1\n\t"
            "adc r20, r1\n\t"
            "adc r21, r1\n\t"
            "adc r22, r1\n\t"
            "adc r23, r1\n\t"
            "adc r24, r1\n\t"
            "adc r25, r1\n"
            "4:\n\t"
            "mov r26, r21\n\t"
            "lsl r26\n\t"
            "sbc r26, r26\n\t" // 0 or 0xFF: the sign of the low word
            "cp r22, r26\n\t"
            "cpc r23, r26\n\t"
            "cpc r24, r26\n\t"
            "cpc r25, r26\n\t"
            "brne 5f\n\t"
            "movw r22, r18\n\t"
            "movw r24, r20\n\t"
            "ret\n"
            "5:\n\t"
            "lsl r25\n\t"
            "ldi r22, 0xFF\n\t"
            "ldi r23, 0xFF\n\t"
            "ldi r24, 0xFF\n\t"
            "ldi r25, 0x7F\n\t"
            "adc r22, r1\n\t"
            "adc r23, r1\n\t"
            "adc r24, r1\n\t"
            "adc r25, r1\n\t"
            "ret" ::);
}
#else
int32_t qx_mul(int32_t a, int32_t b, uint32_t radix) {
    radix &= 31u;
    uint32_t lo;
    const int32_t hi = mul_s32(a, b, lo); // a * b exactly (|.| <= 2^62), at radix 2 * radix
    if (radix == 0)
        return hi != ((int32_t)lo >> 31) ? (hi < 0 ? INT32_MIN : INT32_MAX) : (int32_t)lo;
    // Half a step, less one for a negative product, then the floor shift: nearest, ties away
    // from zero. The shifted word fits 32 bits iff its bits from radix + 31 up are all
    // equal, that is iff h >> (radix - 1) is 0 or -1.
    const uint32_t half = ((uint32_t)1 << (radix - 1u)) - (hi < 0 ? 1u : 0u);
    const uint32_t l = lo + half;
    const int32_t h = (int32_t)((uint32_t)hi + (l < half ? 1u : 0u));
    if ((uint32_t)(h >> (radix - 1u)) + 1u > 1u) return h < 0 ? INT32_MIN : INT32_MAX;
    return (int32_t)((l >> radix) | ((uint32_t)h << (32u - radix)));
}
#endif

#if QX_ARMV6M
// ARMv6-M: the steps of the C form below in assembly around udiv64_32 (which keeps r4):
// the sign of the quotient in bit 31 of r4, |a| << radix as hi:lo (a shift by 32 gives 0, so
// radix 0 needs no branch), plus floor(d / 2), the early saturation test, and the signed
// saturation of the quotient. qx_div32, at the end, shares the division and the saturation.
__attribute__((naked)) int32_t qx_div(int32_t, int32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "push {r4, lr}\n\t"
            "cmp r1, #0\n\t"
            "beq 8f\n\t"
            "movs r4, r0\n\t"
            "eors r4, r1\n\t" // bit 31: the quotient is negative
            "asrs r3, r0, #31\n\t"
            "eors r0, r3\n\t"
            "subs r0, r0, r3\n\t" // m = |a|
            "lsls r3, r2, #27\n\t"
            "lsrs r3, r3, #27\n\t" // radix & 31
            "asrs r2, r1, #31\n\t"
            "eors r1, r2\n\t"
            "subs r2, r1, r2\n\t" // d = |b|
            "movs r1, r0\n\t"
            "lsls r1, r3\n\t" // lo = m << radix
            "negs r3, r3\n\t"
            "adds r3, #32\n\t"
            "lsrs r0, r3\n\t" // hi = m >> (32 - radix)
            "lsrs r3, r2, #1\n\t"
            "adds r1, r1, r3\n\t" // + floor(d / 2): rounds to nearest, ties away
            "movs r3, #0\n\t"
            "adcs r0, r3\n\t"
            "cmp r0, r2\n\t"
            "bhs 7f\n" // quotient of 2^32 or more
            "5:\n\t"
            "bl %c0\n\t"
            "cmp r4, #0\n\t"
            "blt 6f\n\t"
            "cmp r0, #0\n\t"
            "blt 7f\n\t" // 2^31 or more
            "pop {r4, pc}\n"
            "6:\n\t"
            "movs r1, #1\n\t"
            "lsls r1, r1, #31\n\t"
            "cmp r0, r1\n\t"
            "bhi 7f\n\t" // above 2^31
            "negs r0, r0\n\t"
            "pop {r4, pc}\n"
            "7:\n\t" // saturate: -2^31 when negative, 2^31 - 1 otherwise
            "movs r0, #1\n\t"
            "lsls r0, r0, #31\n\t"
            "subs r0, #1\n\t"
            "asrs r4, r4, #31\n\t"
            "subs r0, r0, r4\n\t"
            "pop {r4, pc}\n"
            "8:\n\t" // b == 0: QX_NEG_INF for a < 0, QX_POS_INF otherwise
            "movs r1, #1\n\t"
            "lsls r1, r1, #31\n\t"
            "subs r1, #1\n\t"
            "asrs r0, r0, #31\n\t"
            "eors r1, r0\n\t"
            "subs r0, r1, r0\n\t"
            "pop {r4, pc}\n\t"
            // qx_div32: the magnitudes' quotient of n = a << (radix & 31) (modulo 2^32) by
            // |b| through the same tail, with the high word 0 and no rounding. Only 2^31 with a
            // positive sign (-2^31 / -1) does not fit, and becomes 2^31 - 1 there.
            ".global qx_div32\n\t"
            ".type qx_div32, %%function\n\t"
            ".thumb_func\n"
            "qx_div32:\n\t"
            "push {r4, lr}\n\t"
            "cmp r1, #0\n\t"
            "beq 8b\n\t"
            "lsls r2, r2, #27\n\t"
            "lsrs r2, r2, #27\n\t"
            "lsls r0, r2\n\t" // n
            "movs r4, r0\n\t"
            "eors r4, r1\n\t" // bit 31: the quotient is negative
            "asrs r3, r1, #31\n\t"
            "eors r1, r3\n\t"
            "subs r2, r1, r3\n\t" // d = |b|
            "asrs r3, r0, #31\n\t"
            "eors r0, r3\n\t"
            "subs r1, r0, r3\n\t" // lo = |n|
            "movs r0, #0\n\t"     // hi = 0
            "b 5b\n\t"
            ".size qx_div32, . - qx_div32" ::"i"(udiv64_32));
}
#elif defined(__AVR__)
// 8-bit AVR: the steps of the C form below in assembly, in the registers of the calling
// convention (a in r22..r25, b in r18..r21, the radix's low byte in r14; r16 and r17 saved
// for the counter and d's low bit), the quotient's sign in the T flag: |a| << radix one bit
// a turn into hi:lo (hi in r26, r27, r30, r31), floor(d / 2) added, the early saturation
// test, 32 steps of binary long division (the shifted-out bit of hi in the carry), and the
// signed saturation. qx_div32 shares the code: it shifts a itself (modulo 2^32) and enters
// with bit 5 of the count set, which skips the radix shift, the rounding and the early test
// (hi is 0 there); its only quotient out of range, 2^31 with a positive sign, saturates to
// 2^31 - 1 as the C form's does.
__attribute__((naked)) int32_t qx_div(int32_t, int32_t, uint32_t) {
    __asm__("cp r18, r1\n\t"
            "cpc r19, r1\n\t"
            "cpc r20, r1\n\t"
            "cpc r21, r1\n\t"
            "brne 1f\n"
            "0:\n\t"
            "sbrs r25, 7\n\t" // b == 0: QX_NEG_INF for a < 0, QX_POS_INF otherwise
            "rjmp 11f\n\t"
            "ldi r22, 1\n\t"
            "rjmp 13f\n"
            "1:\n\t"
            "mov r26, r14\n\t"
            "andi r26, 31\n" // the count: radix & 31
            "16:\n\t"
            "mov r0, r25\n\t"
            "eor r0, r21\n\t"
            "bst r0, 7\n\t" // T: the quotient is negative
            "sbrs r25, 7\n\t"
            "rjmp 2f\n\t"
            "com r25\n\t"
            "com r24\n\t"
            "com r23\n\t"
            "neg r22\n\t"
            "sbci r23, 0xFF\n\t"
            "sbci r24, 0xFF\n\t"
            "sbci r25, 0xFF\n" // lo = |a|
            "2:\n\t"
            "sbrs r21, 7\n\t"
            "rjmp 3f\n\t"
            "com r21\n\t"
            "com r20\n\t"
            "com r19\n\t"
            "neg r18\n\t"
            "sbci r19, 0xFF\n\t"
            "sbci r20, 0xFF\n\t"
            "sbci r21, 0xFF\n" // d = |b|
            "3:\n\t"
            "push r16\n\t"
            "mov r16, r26\n\t"
            "clr r26\n\t"
            "clr r27\n\t"
            "clr r30\n\t"
            "clr r31\n\t"
            "sbrc r16, 5\n\t"
            "rjmp 17f\n\t" // qx_div32
            "tst r16\n\t"
            "breq 5f\n"
            "4:\n\t" // hi:lo = |a| << radix
            "lsl r22\n\t"
            "rol r23\n\t"
            "rol r24\n\t"
            "rol r25\n\t"
            "rol r26\n\t"
            "rol r27\n\t"
            "rol r30\n\t"
            "rol r31\n\t"
            "dec r16\n\t"
            "brne 4b\n"
            "5:\n\t"
            "push r17\n\t"
            "mov r17, r18\n\t" // d's low bit
            "lsr r21\n\t"
            "ror r20\n\t"
            "ror r19\n\t"
            "ror r18\n\t"
            "add r22, r18\n\t" // + floor(d / 2): rounds to nearest, ties away
            "adc r23, r19\n\t"
            "adc r24, r20\n\t"
            "adc r25, r21\n\t"
            "adc r26, r1\n\t"
            "adc r27, r1\n\t"
            "adc r30, r1\n\t"
            "adc r31, r1\n\t"
            "lsl r18\n\t"
            "rol r19\n\t"
            "rol r20\n\t"
            "rol r21\n\t"
            "sbrc r17, 0\n\t"
            "inc r18\n\t" // d again
            "pop r17\n\t"
            "cp r26, r18\n\t"
            "cpc r27, r19\n\t"
            "cpc r30, r20\n\t"
            "cpc r31, r21\n\t"
            "brsh 9f\n" // quotient of 2^32 or more
            "17:\n\t"
            "ldi r16, 32\n"
            "6:\n\t"
            "lsl r22\n\t"
            "rol r23\n\t"
            "rol r24\n\t"
            "rol r25\n\t"
            "rol r26\n\t"
            "rol r27\n\t"
            "rol r30\n\t"
            "rol r31\n\t"
            "brcs 7f\n\t"
            "cp r26, r18\n\t"
            "cpc r27, r19\n\t"
            "cpc r30, r20\n\t"
            "cpc r31, r21\n\t"
            "brcs 8f\n"
            "7:\n\t"
            "sub r26, r18\n\t"
            "sbc r27, r19\n\t"
            "sbc r30, r20\n\t"
            "sbc r31, r21\n\t"
            "inc r22\n"
            "8:\n\t"
            "dec r16\n\t"
            "brne 6b\n\t"
            "pop r16\n\t"
            "brts 10f\n\t"
            "sbrc r25, 7\n\t"
            "rjmp 11f\n\t" // 2^31 or more
            "ret\n"
            "10:\n\t"
            "cpi r22, 1\n\t"
            "cpc r23, r1\n\t"
            "cpc r24, r1\n\t"
            "ldi r26, 0x80\n\t"
            "cpc r25, r26\n\t"
            "brsh 12f\n\t" // above 2^31
            "com r25\n\t"
            "com r24\n\t"
            "com r23\n\t"
            "neg r22\n\t"
            "sbci r23, 0xFF\n\t"
            "sbci r24, 0xFF\n\t"
            "sbci r25, 0xFF\n\t"
            "ret\n"
            "9:\n\t"
            "pop r16\n\t"
            "brts 12f\n"
            "11:\n\t" // 2^31 - 1
            "ldi r22, 0xFF\n\t"
            "ldi r23, 0xFF\n\t"
            "ldi r24, 0xFF\n\t"
            "ldi r25, 0x7F\n\t"
            "ret\n"
            "12:\n\t" // -2^31 (from 13: -2^31 + 1)
            "ldi r22, 0\n"
            "13:\n\t"
            "ldi r23, 0\n\t"
            "ldi r24, 0\n\t"
            "ldi r25, 0x80\n\t"
            "ret\n"
            ".global qx_div32\n\t"
            ".type qx_div32, @function\n"
            "qx_div32:\n\t"
            "cp r18, r1\n\t"
            "cpc r19, r1\n\t"
            "cpc r20, r1\n\t"
            "cpc r21, r1\n\t"
            "brne 18f\n\t"
            "rjmp 0b\n" // b == 0
            "18:\n\t"
            "mov r26, r14\n\t"
            "andi r26, 31\n\t"
            "breq 15f\n"
            "14:\n\t" // a << (radix & 31), modulo 2^32
            "lsl r22\n\t"
            "rol r23\n\t"
            "rol r24\n\t"
            "rol r25\n\t"
            "dec r26\n\t"
            "brne 14b\n"
            "15:\n\t"
            "ldi r26, 32\n\t" // count 0, no rounding
            "rjmp 16b\n\t"
            ".size qx_div32, . - qx_div32");
}
#else
int32_t qx_div(int32_t a, int32_t b, uint32_t radix) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    radix &= 31u;
    const bool negative = (a < 0) != (b < 0);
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
    if (hi >= d) return negative ? INT32_MIN : INT32_MAX;
    return signed_sat(negative, 0u, udiv64_32(hi, lo, d));
}
#endif

#if !QX_ARMV6M && !defined(__AVR__) // (ARMv6-M and AVR: in qx_div's assembly)
int32_t qx_div32(int32_t a, int32_t b, uint32_t radix) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    // a * 2^radix wraps modulo 2^32; C's division truncates toward zero. Only -2^31 / -1
    // overflows: it saturates to 2^31 - 1.
    const int32_t n = (int32_t)((uint32_t)a << (radix & 31u));
    if (b == -1) return n == INT32_MIN ? INT32_MAX : -n;
#if QX_SMALL_CORE
    // The magnitudes' quotient by reciprocal multiply (the high word 0 is below any divisor),
    // with the sign of the exact quotient; |n / b| <= 2^30 here, as |b| >= 2.
    const uint32_t q = udiv64_32(0u, magnitude(n), magnitude(b));
    return (n < 0) != (b < 0) ? (int32_t)(0u - q) : (int32_t)q;
#else
    return n / b;
#endif
}
#endif

} // extern "C"
