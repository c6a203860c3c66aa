/*
 * qx_math.h - QX_Math, fixed-point mathematics for processors without floating point.
 *
 * Every number is a signed 32-bit two's-complement integer (the raw value) with an implied
 * binary point. The radix, the count of fraction bits (0..31), travels beside the value as
 * an ordinary argument: raw 1234 is 1234.0 at radix 0, 77.125 at radix 4. Radix 16 (s15.16,
 * 1.0 = 65536, range -32768.0 .. 32767.99998) is the working format of most functions and
 * the format of every sine, cosine and tangent result.
 *
 * Conventions that hold for every declaration below:
 *  - Radix change: to a lower radix an arithmetic right shift (floor, never rounded), to a
 *    higher radix a left shift that wraps without an overflow check (QX_CHRDX).
 *  - Rounded operations add half a step before shifting, so ties go toward +infinity,
 *    unless a declaration says otherwise.
 *  - A radix argument above 31 is taken modulo 32 (only its low five bits are used): the
 *    cheapest defined result. A shift count derived from radixes is likewise taken modulo 32.
 *    No argument of any function or macro triggers undefined behaviour.
 *  - Out-of-range results are reported by saturation or by one of the four sentinels, which
 *    come back as these exact raw bit patterns whatever output radix was asked for.
 *  - Pure integer arithmetic, no allocation, no global mutable state: every function is
 *    reentrant. The header compiles as C99 and as C++; the library needs no C++ runtime.
 */
#ifndef QX_MATH_H
#define QX_MATH_H

#include <stddef.h> /* size_t: buffer lengths of the audio blocks */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Version of this header and library, also comparable in the preprocessor:
 *   #if QX_MATH_VERSION_NUMBER >= 20008   (2.0.8 or later)
 * QX_MATH_VERSION_NUMBER is MAJOR * 10000 + MINOR * 100 + PATCH.                          */
#define QX_MATH_VERSION_MAJOR  2
#define QX_MATH_VERSION_MINOR  0
#define QX_MATH_VERSION_PATCH  8
#define QX_MATH_VERSION_NUMBER 20008L
#define QX_MATH_VERSION        "2.0.8"

/* ======================================================================================== */
/* Fixed-point core: sentinels, radix macros, saturating arithmetic                          */
/* ======================================================================================== */

/* Internal helpers of the macros below; not part of the interface. The conversions are C
 * casts in C and C++ casts in C++ (through function templates, which also keep a conversion
 * to the operand's own type silent), so that the macros expanded in a caller's C++ code
 * raise no -Wold-style-cast or -Wuseless-cast warning. All are constant expressions for
 * constant operands.                                                                       */
#ifdef __cplusplus
extern "C++" {
template <class T> constexpr int32_t qx_i_i32(T v) {
    return static_cast<int32_t>(v);
}
template <class T> constexpr uint32_t qx_i_u32(T v) {
    return static_cast<uint32_t>(v);
}
template <class T> constexpr uint16_t qx_i_u16(T v) {
    return static_cast<uint16_t>(v);
}
template <class T> constexpr int64_t qx_i_i64(T v) {
    return static_cast<int64_t>(v);
}
template <class T> constexpr uint64_t qx_i_u64(T v) {
    return static_cast<uint64_t>(v);
}
template <class T> constexpr double qx_i_f64(T v) {
    return static_cast<double>(v);
}
}
#define QX_I_I32(v) qx_i_i32(v)
#define QX_I_U32(v) qx_i_u32(v)
#define QX_I_U16(v) qx_i_u16(v)
#define QX_I_I64(v) qx_i_i64(v)
#define QX_I_U64(v) qx_i_u64(v)
#define QX_I_F64(v) qx_i_f64(v)
#else
#define QX_I_I32(v) ((int32_t)(v))
#define QX_I_U32(v) ((uint32_t)(v))
#define QX_I_U16(v) ((uint16_t)(v))
#define QX_I_I64(v) ((int64_t)(v))
#define QX_I_U64(v) ((uint64_t)(v))
#define QX_I_F64(v) ((double)(v))
#endif

/* Sentinels (raw values). Each is also an ordinary number; test for one by comparing.      */
/* Positive infinity: positive overflow, or a tangent pole. 32767.99998 as s15.16.          */
#define QX_POS_INF      QX_I_I32(0x7FFFFFFF)
/* Negative infinity (the negation of QX_POS_INF): a tangent pole. -32767.99998 as s15.16.  */
#define QX_NEG_INF      QX_I_I32(-0x7FFFFFFF)
/* Argument outside the domain (square root of a negative value). The most negative int32,
 * -32768.0 as s15.16; it is also the lower bound of the saturating operations.             */
#define QX_DOMAIN_ERROR QX_I_I32(-0x7FFFFFFF - 1)
/* Logarithm of an argument of 0 or less: 0x80010000, -32767.0 as s15.16.                   */
#define QX_LOG2_MIN     QX_I_I32(-0x7FFF0000)
/* What QX_ln and QX_log10 return for an argument of 0 or less, at every output radix:
 * QX_LOG2_MIN times ln 2 and times log10 2 by their radix-28 constant multiply
 * (-1488476806, about -22712.4 as s15.16; -646437264, about -9863.8 as s15.16).            */
#define QX_LN_MIN       QX_I_I32(-1488476806)
#define QX_LOG10_MIN    QX_I_I32(-646437264)

/* Radix and shift counts use their low five bits: a radix above 31 is taken modulo 32.     */
#define QX_I_SH(r)     (QX_I_U32(r) & 31u)
#define QX_I_SHL(x, n) QX_I_I32(QX_I_U32(QX_I_I32(x)) << QX_I_SH(n))
#define QX_I_SHR(x, n) (QX_I_I32(x) >> QX_I_SH(n))
#define QX_I_ABS64(v)  ((v) < 0 ? -(v) : (v))
#ifdef __cplusplus
extern "C++" {
constexpr int32_t qx_i_sat32(int64_t v) {
    return v > INT64_C(0x7FFFFFFF)    ? INT32_MAX
           : v < -INT64_C(0x80000000) ? INT32_MIN
                                      : static_cast<int32_t>(v);
}
}
#define QX_I_SAT32(v) qx_i_sat32(v)
#else
#define QX_I_SAT32(v)                                                                              \
    ((v) > QX_I_I64(0x7FFFFFFF)    ? QX_POS_INF                                                    \
     : (v) < -QX_I_I64(0x80000000) ? QX_DOMAIN_ERROR                                               \
                                   : QX_I_I32(v))
#endif
#define QX_I_DIV0(a) (QX_I_I32(a) < 0 ? QX_NEG_INF : QX_POS_INF)

/* I2QX(i, r): the integer i as a value at radix r (i shifted left by r). An integer that
 * does not fit at radix r wraps modulo 2^32. Constant expression for constant operands.    */
#define I2QX(i, r) QX_I_SHL((i), (r))

/* QX2I(x, r): the integer part of x at radix r: arithmetic right shift, so the floor
 * (QX2I of -0.5 is -1). QX2I(I2QX(i, r), r) == i for every i that fits.                    */
#define QX2I(x, r) QX_I_SHR((x), (r))

/* QX_NUM(c, r): the real constant c at radix r, c * 2^r with the fraction beyond the radix
 * discarded (truncated toward zero: QX_NUM(3.14159, 12) is 12867, QX_NUM(-0.5, 12) is
 * -2048). Meant for constants evaluated by the compiler; a constant outside the 32-bit range
 * at radix r saturates to 2147483647 or -2147483648, and a NaN gives 0. Evaluates c several
 * times; the only floating-point arithmetic is on the caller's constant.                   */
#define QX_I_NUMS(c, r) ((c)*QX_I_F64(1ull << QX_I_SH(r)))
#define QX_NUM(c, r)                                                                               \
    (QX_I_NUMS(c, r) >= 2147483647.0    ? QX_POS_INF                                               \
     : QX_I_NUMS(c, r) <= -2147483648.0 ? QX_DOMAIN_ERROR                                          \
     : QX_I_NUMS(c, r) > -2147483648.0  ? QX_I_I32(QX_I_NUMS(c, r))                                \
                                        : QX_I_I32(0)) /* NaN: every comparison is false */

/* QX_CHRDX(x, from, to): x at radix `from` brought to radix `to`, both radixes taken modulo
 * 32 first. Lower radix: arithmetic right shift (floor: -1 at radix 24 becomes -1 at radix
 * 16, -3 at 17 becomes -2 at 16). Higher radix: left shift, bits shifted out are lost
 * (wraps, no saturation). QX_CHRDX(1, 40, 16) is 256 (radix 40 is radix 8).               */
#define QX_CHRDX(x, from, to)                                                                      \
    (QX_I_SH(to) < QX_I_SH(from) ? QX_I_SHR((x), QX_I_SH(from) - QX_I_SH(to))                      \
                                 : QX_I_SHL((x), QX_I_SH(to) - QX_I_SH(from)))

/* QX_ADD(a, ra, b, rb): a + b at a's radix ra; b is first brought from radix rb to ra by
 * QX_CHRDX. The sum wraps modulo 2^32. 2.5 at radix 8 (640) plus 1.25 at radix 12 (5120)
 * is 960 (3.75 at radix 8).                                                                */
#define QX_ADD(a, ra, b, rb) QX_I_I32(QX_I_U32(QX_I_I32(a)) + QX_I_U32(QX_CHRDX((b), (rb), (ra))))

/* QX_SUB(a, ra, b, rb): a - b at a's radix ra, aligned like QX_ADD; wraps modulo 2^32.     */
#define QX_SUB(a, ra, b, rb) QX_I_I32(QX_I_U32(QX_I_I32(a)) - QX_I_U32(QX_CHRDX((b), (rb), (ra))))

/* QX_DIV(a, b, r): a / b, both at radix r, quotient at radix r. The dividend is scaled by
 * 2^r in 64 bits and the quotient rounded to nearest, ties away from zero (7/3 at radix 16
 * is 152917, 22/7 is 205970). Never traps: b == 0 gives QX_POS_INF for a >= 0 and
 * QX_NEG_INF for a < 0; a quotient outside the 32-bit range saturates to 2147483647 or
 * -2147483648. Constant expression for constant operands. Other operands go to qx_div
 * (same results), each evaluated once; with a compiler that lacks __builtin_constant_p
 * every use is the 64-bit expression, which evaluates its operands more than once.      */
#define QX_I_DIVN(a, r) (QX_I_I64(QX_I_I32(a)) * (QX_I_I64(1) << QX_I_SH(r)))
#define QX_I_DIVD(b)    QX_I_ABS64(QX_I_I64(QX_I_I32(b)))
#define QX_I_DIVQ(a, b, r)                                                                         \
    ((QX_I_I32(a) < 0) != (QX_I_I32(b) < 0)                                                        \
         ? -((QX_I_ABS64(QX_I_DIVN(a, r)) + QX_I_DIVD(b) / 2) / QX_I_DIVD(b))                      \
         : ((QX_I_ABS64(QX_I_DIVN(a, r)) + QX_I_DIVD(b) / 2) / QX_I_DIVD(b)))
#define QX_I_DIVC(a, b, r) (QX_I_I32(b) == 0 ? QX_I_DIV0(a) : QX_I_SAT32(QX_I_DIVQ((a), (b), (r))))
/* Constant operands take the constant-expression form (folded by the compiler, usable in
 * static initialisers and static_assert); other operands call qx_div / qx_div32, which
 * give the same results. Without __builtin_constant_p every use takes the expression.   */
#if defined(__GNUC__) || defined(__clang__)
#define QX_I_CONST3(a, b, r)                                                                       \
    (__builtin_constant_p(a) && __builtin_constant_p(b) && __builtin_constant_p(r))
#define QX_DIV(a, b, r)   (QX_I_CONST3(a, b, r) ? QX_I_DIVC(a, b, r) : qx_div((a), (b), (r)))
#define QX_DIV32(a, b, r) (QX_I_CONST3(a, b, r) ? QX_I_DIV32C(a, b, r) : qx_div32((a), (b), (r)))
#else
#define QX_DIV(a, b, r)   QX_I_DIVC(a, b, r)
#define QX_DIV32(a, b, r) QX_I_DIV32C(a, b, r)
#endif

/* QX_DIV32(a, b, r): a / b at radix r in 32-bit arithmetic only (no 64-bit helper on small
 * cores). The dividend is scaled by 2^r in 32 bits, so a * 2^r must fit in 32 bits (it
 * wraps otherwise); the quotient is truncated toward zero (7/3 at radix 8 is 597). b == 0
 * gives QX_POS_INF for a >= 0 and QX_NEG_INF for a < 0; the one overflowing quotient
 * (-2147483648 / -1) saturates to 2147483647. Constant expression for constant operands;
 * other operands go to qx_div32 (same results), each evaluated once.                      */
#define QX_I_DIV32C(a, b, r)                                                                       \
    (QX_I_I32(b) == 0 ? QX_I_DIV0(a)                                                               \
     : (QX_I_I32(b) == -1 && QX_I_SHL((a), (r)) == QX_DOMAIN_ERROR)                                \
         ? QX_POS_INF                                                                              \
         : QX_I_I32(QX_I_SHL((a), (r)) / QX_I_I32(b)))

/* qx_div: QX_DIV as a function: a / b, both raw values at radix `radix` (0..31, a larger
 * radix uses its low five bits), the quotient at that radix: a * 2^radix / b rounded to
 * nearest, ties away from zero, saturated to 2147483647 above and -2147483648 below.
 * b == 0 gives QX_POS_INF for a >= 0 and QX_NEG_INF for a < 0. Every argument pair gives
 * exactly the result of QX_DIV, and each argument is evaluated once. Exact for all inputs.
 * Examples at radix 16: 7.0 / 3.0 is 152917 (2.333328); -1 raw / 2.0 is -1 (-0.5 step,
 * away from zero); 1000.0 / 0.01 saturates to 2147483647.
 * Small cores: three quotient digits by reciprocal multiply (a table-interpolated
 * reciprocal, 16 x 16 -> 32-bit products, one correction per digit), no divide or 64-bit
 * helper; 8-bit AVR: 32 steps of binary long division in 32-bit words.                  */
int32_t qx_div(int32_t a, int32_t b, uint32_t radix);

/* qx_div32: QX_DIV32 as a function, same results for every argument: a * 2^radix taken
 * modulo 2^32 (it wraps), divided by b, truncated toward zero; b == 0 gives QX_POS_INF for
 * a >= 0 and QX_NEG_INF for a < 0; -2147483648 / -1 gives 2147483647.                     */
int32_t qx_div32(int32_t a, int32_t b, uint32_t radix);

/* qx_mul: a * b, both raw values at radix `radix` (0..31, a larger radix uses its low five
 * bits), the product at that radix: the exact 64-bit product divided by 2^radix, rounded to
 * nearest with ties away from zero, saturated to 2147483647 above and -2147483648 below
 * (never wraps). At radix 24, 1.5 * 2.25 is 3.375 (56623104); at radix 16, 3 raw * 0.5 is
 * 2 (1.5 steps, away from zero) and -3 raw * 0.5 is -2; 200.0 * 200.0 saturates to
 * 2147483647. Small cores: four 16 x 16 -> 32-bit products, no 64-bit helper.            */
int32_t qx_mul(int32_t a, int32_t b, uint32_t radix);

/* QX_FixMuls: s15.16 product, rounded to nearest (ties toward +infinity: 1.5 steps give 2,
 * -1.5 give -1), NOT saturated: a product outside the s15.16 range wraps
 * (200.0 * 200.0 gives -1673527296). For operands at radixes ra and rb the result is at
 * radix ra + rb - 16. One 64-bit product and a shift; on cores without a 64-bit multiply
 * (Cortex-M0/M0+, ARMv8-M Baseline) three 32-bit products give the same result, on 8-bit
 * AVR the fifteen 8 x 8-bit products that reach bits 15..47 of the product.                */
int32_t QX_FixMuls(int32_t x, int32_t y);

/* QX_FixMulSat: s15.16 product rounded like QX_FixMuls, saturated to the 32-bit range:
 * 2147483647 (QX_POS_INF) above, -2147483648 (the bit pattern of QX_DOMAIN_ERROR, not
 * QX_NEG_INF) below. 200.0 * 200.0 gives 0x7FFFFFFF; -200.0 * 200.0 gives 0x80000000.       */
int32_t QX_FixMulSat(int32_t x, int32_t y);

/* QX_FixAddSat: x + y, both at the same (any) radix, exact. A true sum above 2147483647
 * gives QX_POS_INF; a true sum below -2147483648 gives -2147483648 (0x80000000).           */
int32_t QX_FixAddSat(int32_t x, int32_t y);

/* ======================================================================================== */
/* Angles: BAM sine, cosine, tangent and whole degrees                                       */
/* ======================================================================================== */

/* BAM angle: a uint16_t, 65536 steps to the full turn (one step = 360/65536 degrees, about
 * 0.0055 degrees, or 2pi/65536 radians). 0x4000 is 90 degrees, 0x8000 180, 0xC000 270.
 * Every bit pattern is a valid angle and angle arithmetic wraps modulo 65536 (65535 is one
 * step below 0). The top two bits are the quadrant. Also the phase of the signal generators.
 * Every result below is s15.16; no function of this section fails or has a restricted
 * argument range. */

/* qx_sin_bam: sine of a BAM angle, s15.16 in -65536..65536 (-1.0 .. 1.0, both reached).
 * Multiples of 90 degrees are exact. Within 3/65536 of the exact sine for every angle.
 * Exactly odd and symmetric: sin(-a) == -sin(a), sin(0x8000 - a) == sin(a),
 * sin(a + 0x8000) == -sin(a). Table lookup, one multiply, shifts; no division. */
int32_t qx_sin_bam(uint16_t angle);

/* qx_cos_bam: cosine of a BAM angle, s15.16; exactly qx_sin_bam(angle + 0x4000), so the
 * same 3/65536 bound holds and cos(-a) == cos(a). */
int32_t qx_cos_bam(uint16_t angle);

/* qx_tan_bam: tangent of a BAM angle, s15.16.
 * Poles: 0x4000 gives QX_POS_INF, 0xC000 gives QX_NEG_INF. Every other result is finite and
 * at most 687194752 (10485.76, one step from a pole) in magnitude, so a pole is detected by
 * comparing with the two sentinels. tan(-a) == -tan(a) for every angle, and
 * tan(a + 0x8000) == tan(a) for every angle but the poles. Strictly rising from one step
 * after 0xC000 to one step before 0x4000.
 * Error against the exact tangent T, measured over all 65536 angles:
 *  - |T| <= 1 (within 45 degrees of 0 or 180): |result - T| <= 6/65536 (5.65 measured);
 *    relative error <= 0.12% from 1 degree on; below 1 degree the absolute error stays
 *    under 1.4/65536 (one step gives 6 for 6.28), so the relative error there is larger.
 *  - |T| >= 1: the result is the reciprocal of an interpolated cotangent that is within
 *    3.2 Q15 steps, so the relative error is at most 1e-4 * |T|: 0.01% at 45 degrees,
 *    0.12% at 89 degrees. Closer to a pole the bound loosens; the largest relative error
 *    of any finite result with |T| >= 1 is 0.58%, 25 steps (0.14 degree) before a pole.
 *    The last 20 steps before each pole use a radix-19 cotangent: relative error
 *    <= 1e-6 * |T| (0.53% at most).
 * At most one 32-bit unsigned division (2^31 / n); on cores without a divide instruction
 * an interpolated reciprocal with remainder corrections gives the same quotient. */
int32_t qx_tan_bam(uint16_t angle);

/* qx_deg_int_to_bam: whole degrees to the nearest BAM angle, round(deg * 65536 / 360)
 * modulo 65536 (no whole degree falls halfway between two steps, so there is no tie).
 * 1 -> 182, 30 -> 5461, 90 -> 16384, 360 -> 0, -1 -> 65354, -30 -> 60075.
 * Every int32_t gives its correct angle, without a division: the magnitude m, from 2^16 up
 * first folded by 2^16 = 182 * 360 + 16 (the bits from 2^16 up replaced by 16 times their
 * value, which keeps m modulo 360; at most three passes), is reduced modulo 360 by a
 * multiply, r = m - 360 * (((m >> 3) * 2913) >> 17) (2913 / 2^17 exceeds 1/45 by 2.2e-6
 * relative, exact for m >> 3 < 10082); then round(r * 65536 / 360) = 182 r +
 * ((91 r + 1009) >> 11) (65536 = 182 * 360 + 16, and that quotient, floor((16 r + 180) /
 * 360), is exact for r = 0..359), negated for a negative count. */
static inline uint16_t qx_deg_int_to_bam(int32_t deg) {
    /* |deg| as an exact unsigned word (INT32_MIN gives 2^31). */
    uint32_t m = deg < 0 ? 0u - QX_I_U32(deg) : QX_I_U32(deg);
    uint16_t q, r, b;
    /* Below 1114096 after one pass, 65792 after two, 272 after a third. */
    while (m > 0xFFFFu)
        m = 16u * (m >> 16) + (m & 0xFFFFu);
    /* floor(m / 360), 0..182: the high half of a 16 x 16 -> 32-bit product, halved. */
    q = QX_I_U16(QX_I_U16((QX_I_U32(QX_I_U16(m) >> 3) * 2913u) >> 16) >> 1);
    r = QX_I_U16(QX_I_U16(m) - 360u * q);               /* 0..359 */
    b = QX_I_U16(182u * r + ((91u * r + 1009u) >> 11)); /* 0..65354 */
    return QX_I_U16(deg < 0 ? 0u - b : b);
}

/* QX_SinI(deg), QX_CosI(deg): sine and cosine of whole degrees (any int32_t), s15.16:
 * qx_sin_bam / qx_cos_bam of qx_deg_int_to_bam(deg). Multiples of 90 are exact; the angle
 * is off by at most half a BAM step (0.0027 degrees), so the results are within
 * 3/65536 + 4.8e-5 (about 6.2/65536) of the exact value. 30 -> 32766, 45 -> 46340. */
#if defined(__x86_64__) || defined(__aarch64__)
#define QX_SinI(deg) qx_sin_whole_deg(deg)
#define QX_CosI(deg) qx_cos_whole_deg(deg)
#else
#define QX_SinI(deg) qx_sin_bam(qx_deg_int_to_bam(deg))
#define QX_CosI(deg) qx_cos_bam(qx_deg_int_to_bam(deg))
#endif

/* qx_sin_whole_deg, qx_cos_whole_deg: QX_SinI and QX_CosI as functions. Input: any int32_t
 * count of whole degrees (INT32_MIN included; no input is out of range). Output: s15.16,
 * -65536..65536, bit-identical to qx_sin_bam(qx_deg_int_to_bam(deg)) and
 * qx_cos_bam(qx_deg_int_to_bam(deg)) on every target, so exact at multiples of 90 and within
 * 3/65536 + 4.8e-5 (about 6.2/65536) of the exact value, as QX_SinI. On 64-bit hosts they
 * read a 91-entry table of those values (one multiply for the residue modulo 360, no call)
 * and QX_SinI and QX_CosI expand to them there; elsewhere they call the BAM functions.
 * 30 -> 32766, -90 -> -65536 (sine); 60 -> 32766, 180 -> -65536 (cosine). */
int32_t qx_sin_whole_deg(int32_t deg);
int32_t qx_cos_whole_deg(int32_t deg);

/* QX_TanI: tangent of whole degrees (any int32_t), s15.16: qx_tan_bam of
 * qx_deg_int_to_bam(degrees), with the same error bound plus that of the half-step angle
 * rounding. At the poles (degrees = 90 modulo 180) the sign follows the argument, not the
 * quadrant: 90, 270, 450 give QX_POS_INF; -90, -270 give QX_NEG_INF. 45 -> 65536,
 * 89 -> 3754342 (57.287). */
int32_t QX_TanI(int32_t degrees);

/* ======================================================================================== */
/* Angles: radians and degrees at any radix                                                  */
/* ======================================================================================== */

/* Angles in radians or degrees as fixed-point values: raw angle and its radix (0..31; a
 * radix above 31 is taken modulo 32). Every result is s15.16 (sine and cosine in
 * -65536..65536) or a BAM angle.
 * Argument range: the angle is first brought to radix 16 by the radix-change rule (floor
 * shift from a higher radix, wrapping left shift from a lower one), so it must lie within
 * -32768.0 .. 32767.99998 (radians or degrees): raw -(32768 << r) .. (32768 << r) - 1 for a
 * radix r below 16, any raw value from radix 16 up. Outside that range the radix change
 * wraps and the result is that of the wrapped angle (qx_tan_deg excepted: it has no
 * limit). Fraction bits beyond radix 16 are floored away before the evaluation: a radix
 * above 16 carries the argument but does not make the result more accurate.
 * The accuracy figures below are for any radix from 16 up (below 16 the angle simply has
 * fewer steps), in s15.16 steps (1/65536), against the exact function of the argument
 * brought to radix 16 (floored). Against the exact argument at a radix above 16 the floored
 * fraction, under 2^-16 rad or degree, adds up to the derivative times it: under one step
 * for sine and cosine, under (1 + T*T) steps for a tangent T (times pi/180 in degrees):
 * qx_tan(-2105933863, 29) is 14.03 steps from the tangent of its exact argument, beyond the
 * bound of 13.54, and 12.05 from that of the floored one. "Analytic" bounds are tested over
 * dense sweeps of four turns either way. */

/* qx_rad_to_bam: radians to the BAM angle (65536 steps per turn): reduced to one turn with
 * 2pi taken as 411775 at radix 16, folded into -pi/2..pi/2 and scaled by 65536/(2pi) with a
 * shift-and-add multiplier, rounded. Lands within 0.57 of a BAM step of the exactly scaled
 * reduced angle. 2pi = 411775 is 0.17 radix-16 steps long, so each whole turn removed moves
 * the angle by -0.17/65536 rad (0.027 BAM steps): 0.6 steps for an angle within one turn
 * either way, about 140 BAM steps (0.0136 rad) at 32767 rad. No division: the turn count
 * comes from a reciprocal multiply with one correction. 1 (radix 0) -> 10430, 102944 (pi/2, radix
 * 16)
 * -> 16384, -1 (radix 0) -> 55106. Every input gives an angle. */
uint16_t qx_rad_to_bam(int32_t angle, uint32_t radix);

/* qx_deg_to_bam: degrees to the BAM angle: reduced to -180..180 degrees (exactly, without a
 * division), folded into -90..90 and scaled by 65536/360 with a shift-and-add
 * multiplier (182.0449), rounded: within 0.57 of a BAM step of the exact angle, which is the
 * nearest step or, close to a half, its neighbour. For whole degrees in -360..360 it differs
 * from the exact nearest step of qx_deg_int_to_bam by one at +-56, 78, 102, 124, 236, 258,
 * 282 and 304 only (56 -> 10195, exact 10194). 45 at radix 0 -> 8192; 90 << 20 at radix 20
 * -> 16384; -2147483648 at radix 16 (-32768.0 degrees) -> 64080. */
uint16_t qx_deg_to_bam(int32_t angle, uint32_t radix);

/* qx_sin, qx_cos, qx_tan: sine, cosine and tangent of radians, s15.16.
 * The magnitude is reduced to 0..2pi (by 411775 per turn, see qx_rad_to_bam); within 256
 * radix-16 steps (2^-8 rad) of a zero of the function the linear term is returned (sin x =
 * x near 0, -(x - pi) near pi, ...; exact to 0.42 steps), otherwise the BAM functions.
 * Sine and tangent are odd in the radix-16 angle v: -v gives the negated result.
 * Accuracy at radix 16, n = whole turns in |angle| (n = 0 within 2pi), e = 5.46e-5 +
 * 2.6e-6 * (n + 1) rad of angle error:
 *  - qx_sin, qx_cos: |error| <= 6.82 + 0.17 * (n + 1) steps (5.9 measured for n <= 3).
 *  - qx_tan, true value T: |error| <= 13.2 + 0.34 * (n + 1) steps where |T| <= 1 (12.6
 *    measured); relative error <= (1e-4 + 2e) * |T| where |T| >= 1 and the angle is more
 *    than 2e from a pole (2.3e-4 * |T| for n <= 3; 2.0e-4 * |T| measured). Within 2e of a
 *    pole no bound holds once e exceeds the saturation window (beyond a few turns): the
 *    reduced angle may lie on the other side of the pole. Within 4 turns either way and
 *    away from zeros and poles (0.1 <= |T| <= 10, more than 5.7 degrees from either) the
 *    relative error is below 0.1% (0.074% measured); the reduction drift raises it with
 *    the turn count (15.5% at 32652 rad). Reduce large angles before taking a tangent.
 * Tangent poles: within 0.031 rad of pi/2 and 3pi/2 the tangent is 2^40 / D, D the
 * distance to the pole at radix 24; below 2^-15 rad (the radix-16 angles 102942..102945 and
 * 308830..308833 of the reduced magnitude) it saturates: QX_POS_INF before the pole,
 * QX_NEG_INF from it on, both negated for a negative angle (qx_tan(102943, 16) and
 * qx_tan(-102944, 16) are QX_POS_INF). Every finite result is at most 2017452528 in
 * magnitude, so a pole is detected by comparing with the two sentinels.
 * 65536 (1 rad): sin 55144, cos 35410, tan 102052. 0 returns at once (0, 65536, 0). */
int32_t qx_sin(int32_t angle, uint32_t radix);
int32_t qx_cos(int32_t angle, uint32_t radix);
int32_t qx_tan(int32_t angle, uint32_t radix);

/* qx_sin_deg, qx_cos_deg, qx_tan_deg: sine, cosine and tangent of degrees, s15.16.
 *  - Radix 0: whole degrees (any int32_t), through the exact nearest BAM step; identical to
 *    QX_SinI, QX_CosI, QX_TanI.
 *  - Other radixes: whole multiples of 90 degrees are exact (a whole-degree angle gives the
 *    same result at every radix from 1 up; it may differ by one BAM step from radix 0, see
 *    qx_deg_to_bam). Within 14000 radix-16 steps (0.2136 degrees) of a zero the cosine (at
 *    90, 270) and the tangent (at 0, 180, 360) return the linear term; otherwise the angle
 *    goes through qx_deg_to_bam and the BAM functions. The reduction by 360 degrees is
 *    exact, so accuracy does not depend on the number of turns.
 *  - Accuracy at radix 16: sine and cosine |error| <= 6.82 steps (5.3 measured). Tangent:
 *    |error| <= 13.2 steps where |T| <= 1 (11.8 measured); relative error <= 2.1e-4 * |T|
 *    where |T| >= 1 (1.8e-4 * |T| measured); below 0.1% for 0.1 <= |T| <= 10 (0.072%
 *    measured).
 *  - qx_sin_deg is odd; -32768.0 degrees (INT32_MIN at radix 16) gives the sine of that
 *    negative angle, -sin 8 degrees (-9118). qx_cos_deg is even.
 *  - qx_tan_deg accepts every radix 0..31 and every raw value: the angle is reduced modulo
 *    the full turn 360 << radix (exactly) before the radix change, so it never wraps.
 *    Poles: a whole-degree 90 or 270 gives QX_POS_INF for a positive argument and
 *    QX_NEG_INF for a negative one (as QX_TanI); an angle that rounds onto a pole in BAM
 *    (within 0.00298 degrees of the pole: from radix 16 up every angle closer than 0.00297
 *    degrees does, none farther than 0.00300 degrees) gives QX_POS_INF below the pole and
 * QX_NEG_INF at or above it, taken in the reduced turn 0..360 (so -89.999 degrees, reduced to
 * 270.001, gives QX_NEG_INF). Finite results are at most 687194752 (10485.76) in magnitude. 30.5
 * degrees (1998848 at radix 16): 33260 / 56468 / 38602. 3.5 at radix 8 (896): 4000 / 65414 / 4008.
 */
int32_t qx_sin_deg(int32_t angle, uint32_t radix);
int32_t qx_cos_deg(int32_t angle, uint32_t radix);
int32_t qx_tan_deg(int32_t angle, uint32_t radix);

/* ======================================================================================== */
/* Roots and distances                                                                       */
/* ======================================================================================== */

/* QX_sqrt: square root of value at radix `radix` (0..31), at the same radix, correctly
 * rounded to the nearest step (exact: with r the result and x = value * 2^radix,
 * r*r - r < x <= r*r + r; no tie is possible). Any value from 0 to 0x7FFFFFFF is allowed
 * at any radix; the result is at most 2147483647 (at radix 31) and never overflows.
 * Examples at radix 16: 2.0 (131072) gives 92682, 0.25 (16384) gives 32768, 1 raw unit gives
 * 256; at radix 0, 3 gives 2 and 0x7FFFFFFF gives 46341.
 * A negative value gives QX_DOMAIN_ERROR (raw 0x80000000) at every radix.                  */
int32_t QX_sqrt(int32_t value, uint32_t radix);

/* QX_hypot: sqrt(x*x + y*y) for two values sharing one (any) radix, at that radix, correctly
 * rounded to the nearest step like QX_sqrt (the squares are exact in 64 bits). Any operands
 * are allowed. A rounded hypotenuse of 2^31 raw units or more (it does not fit) gives
 * QX_POS_INF. The largest equal magnitudes that fit are 1518500249: their hypotenuse is the
 * true result 2147483647 (the same bit pattern); 1518500250, or both operands -2^31, give
 * QX_POS_INF. Examples: 3 and 4 give 5; 1.0 and 1.0 at radix 16 give 92682.                */
int32_t QX_hypot(int32_t x, int32_t y);

/* QX_hypot_fast8: estimate of sqrt(x*x + y*y) for two values sharing one (any) radix, at
 * that radix, with no multiplication, division or root: the ratio of the smaller magnitude
 * to the larger (min/max) picks one of eight eighths, each with a linear form a*max + b*min
 * whose coefficients are sums of powers of two; every shifted term is truncated on its own.
 * Symmetric in the operands and in their signs.
 * Accuracy: for a larger magnitude of 2^14 raw units or more, within -0.12% .. +0.14% of
 * the true length. Below that the truncations widen the band by up to 3.1 raw units
 * downwards and 5.1 upwards. On an axis the result is max - max/1024: 1.0 at radix 16
 * (65536) gives 65472, not 65536.
 * Range: any operands; INT32_MIN is taken as the magnitude 0x7FFFFFFF. An estimate of 2^31
 * raw units or more gives QX_POS_INF instead of a wrapped value; that can happen once the
 * true length exceeds 2^31 / 1.0014 (about 2144481000) and always does above 2^31 / 0.9988
 * (about 2150064000): (0x7FFFFFFF, 0x7FFFFFFF) gives QX_POS_INF. A finite result is never
 * negative.
 * Examples: 3.0 and 4.0 at radix 16 give 327776 (5.0015), (5, 12) gives 13, (1, 0) gives 1,
 * (0x80000000, 0) gives 2145386496, (0, 0) gives 0.                                       */
int32_t QX_hypot_fast8(int32_t x, int32_t y);

/* ======================================================================================== */
/* Inverse trigonometry                                                                      */
/* ======================================================================================== */

/* Every function here returns radians at an output radix out_radix chosen by the caller.
 *  - pi and pi/2 are the s15.16 constants 205887 and 102944, rounded separately (so pi is
 *    not twice pi/2), brought to out_radix by the radix-change rule: floored below 16 (pi is
 *    3 at radix 0, 804 at radix 8), shifted left above. Below radix 16 the angles are
 *    floored to the step 2^-out_radix too, so the floors add under one step to the error
 *    of QX_acos and under two steps to that of the others (which combine two terms).
 *  - out_radix 0..29 holds every result (|result| <= pi < 4). At 30 and 31 the results are
 *    formed modulo 2^32: one that fits the signed range (below 2.0 at radix 30, below 1.0
 *    at radix 31) is exact, a larger one wraps to its low 32 bits like any left-shifting
 *    radix change. So at radix 30 QX_asin and QX_atan are always right, while QX_acos of
 *    values below cos 2.0 = -0.416 and QX_atan2 angles beyond +-2.0 rad wrap.
 *  - The input radix of QX_acos, QX_asin and QX_atan is 0..31. At radix 31 (1.0 itself is
 *    not representable) the arguments span -1.0 (INT32_MIN) .. 1 - 2^-31 and are handled
 *    like those at any other radix.
 *  - Radixes above 31 use their low five bits. No input gives a sentinel.
 * Magnitudes are exact: INT32_MIN counts as 2^31.                                          */

/* QX_acos: arc cosine of value at radix `radix` (0..31), radians at out_radix, 0 .. pi.
 * Method: |value| is taken to radix 15 (truncated) and located in the quarter-wave sine
 * table (a start table and a short upward scan), then interpolated to the nearest 1/128 of
 * the table interval (a multiply by the interval's tabulated reciprocal with an exact
 * one-step fix); the BAM angle becomes radians at radix 14 by shifts and adds (1.5708008
 * for pi/2). For |value| >= 32648/32768 (0.99634), where the
 * table is too flat to invert, the result is sqrt(2 * (1 - |value|)) by QX_sqrt at the input
 * radix (pi minus that for a negative value).
 * Accuracy: within 0.00049 rad of the true arc cosine at every input radix (0.00044 at
 * radix 16); the worst cases lie just below the square-root threshold. Non-increasing in
 * value.
 * |value| >= 1.0 gives 0 for a positive value and pi for a negative one (INT32_MIN
 * included): 70000 at radix 16 gives 0, -70000 gives 205887.
 * Examples at radix 16 in and out: 0 gives 102944, 0.5 (32768) gives 68624 (1.047119),
 * -0.5 gives 137248, 65535 gives 362, -65535 gives 205525.                                */
int32_t QX_acos(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_asin: arc sine of value at radix `radix` (0..31), radians at out_radix: pi/2 minus
 * QX_acos of the same arguments, -pi/2 .. pi/2 (from the two constants: asin(-1.0) at
 * radix 16 is 102944 - 205887 = -102943, one step short of -pi/2). Accuracy as QX_acos:
 * within 0.00049 rad (0.00044 at radix 16). Non-decreasing in value.
 * |value| >= 1.0 gives pi/2 for a positive value and pi/2 - pi for a negative one
 * (102944 and -102943 at radix 16). QX_asin(0, 16, 16) is 0.                               */
int32_t QX_asin(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_atan2: angle of the vector (x, y) in radians at out_radix, -pi .. pi; both components
 * share one (any) radix, which does not matter since only their ratio does. Any operands.
 *  - Axes are exact: the positive x axis gives 0, the negative x axis pi (never -pi), the
 *    y axis +-pi/2. The zero vector gives 0.
 *  - Method: the larger magnitude is scaled by a power of two to 0x4000..0xFFFF, the
 *    smaller one is divided by the QX_hypot_fast8 estimate of the pair (one 32-bit
 *    division; a reciprocal table with an exact fix on cores without a divider; 15
 *    restoring steps where a multiply is a library call, as on AVR) to give
 *    the sine of the angle from the nearer axis at radix 15, which the arc sine's table
 *    inverts as in QX_acos; within 0.084 rad of an axis the angle is taken equal to its
 *    sine.
 *  - Accuracy: within 0.001 rad of the true angle for every vector (0.00097 measured).
 *    Scaling down drops low bits, so a component below about 2^-15 of the other is lost
 *    and the result is the axis angle: (y, x) = (1, 65536) gives 0.
 * Examples at out_radix 16: (1.0, 1.0) gives 51492 (0.78571), (-1.0, -1.0) gives -154395,
 * (1.0, -1.0) gives 154395, (0x80000000, 1) gives -102944, (1, 0x80000000) gives 205887.  */
int32_t QX_atan2(int32_t y, int32_t x, uint32_t out_radix);

/* QX_atan: arc tangent of value at radix `radix` (0..31), radians at out_radix,
 * -pi/2 .. pi/2: QX_atan2(value, 1.0 at that radix). At radix 31, where 1.0 does not fit
 * an int32_t, the unit x component is still taken as exactly 1.0. Accuracy as QX_atan2:
 * within 0.001 rad. Any value is allowed; large ones approach +-pi/2.
 * Examples at radix 16 in and out: 1.0 gives 51492, -1.0 gives -51492, 0 gives 0,
 * 1000.0 (65536000) gives 102880; QX_atan(1, 0, 16) is 51492.                             */
int32_t QX_atan(int32_t value, uint32_t radix, uint32_t out_radix);

/* qx_atan2_bam: angle of the vector (x, y) as a BAM turn: 65536 steps to the turn, 0 on the
 * positive x axis, counter-clockwise (0x4000 on the positive y axis, 0x8000 on the negative
 * x axis, 0xC000 on the negative y axis), for phase detectors and headings. Both components
 * share one (any) radix. Any operands; INT32_MIN components are exact magnitudes 2^31.
 *  - Axes are exact (the four values above); the zero vector gives 0.
 *  - Method: that of QX_atan2 up to the sine t of the angle from the nearer axis; then
 *    asin(t) read from the sine table is already in whole BAM steps (interpolated to the
 *    nearest step of its interval), and within 0.084 rad of an axis the angle t itself is
 *    rounded to the nearest step; folded out to the quadrant modulo 65536.
 *  - Accuracy: within 11 steps (0.0011 rad; 10.6 measured) of the true angle for every
 *    vector, and within 3 steps of QX_atan2's angle: both carry the estimate's error.
 *    Components below about 2^-15 of the other are lost, as in QX_atan2: (y, x) =
 *    (1, 65536) gives 0.
 * Examples: (1, 1) gives 8193 (one step above 0x2000), (-1, -1) gives 40961, (1, -1)
 * gives 24575, (INT32_MIN, 0) gives 0xC000, (0, INT32_MIN) gives 0x8000, (0, 0) gives 0. */
uint16_t qx_atan2_bam(int32_t y, int32_t x);

/* ======================================================================================== */
/* Logarithms and exponentials                                                               */
/* ======================================================================================== */

/* Scale factors at radix 28, round(factor * 2^28), and the constant multiply that applies
 * them: (v * k + 2^27) >> 28 with the exact 64-bit product and an arithmetic shift, i.e. v
 * times the factor at v's radix, rounded to nearest with halves upward. QX_I_MULQ28 keeps the
 * low 32 bits (exact for factors below 1); qx_i_mulq28_sat clamps the product to the 32-bit
 * range instead, so a scaled exponent too large for the radix cannot wrap to the other sign.
 * Internal helpers of the functions and macros below; not part of the interface.          */
#define QX_I_LN2_Q28     186065279 /* ln 2    = 0.693147180 */
#define QX_I_LOG10_2_Q28 80807124  /* log10 2 = 0.301029996 */
#define QX_I_LOG2E_Q28   387270501 /* log2 e  = 1.442695041 */
#define QX_I_LOG2_10_Q28 891723283 /* log2 10 = 3.321928095 */
#define QX_I_MULQ28(v, k)                                                                          \
    QX_I_I32(QX_I_U32(QX_I_U64((QX_I_I64(QX_I_I32(v)) * QX_I_I64(k) + (QX_I_I64(1) << 27)) >> 28)))
/* qx_i_mulq28_sat_narrow: the same saturated product for 0 <= k < 2^30 from 16 x 16 -> 32-bit
 * products, for cores without a 64-bit multiply (ARMv6-M, ARMv8-M Baseline; or wherever
 * QX_SMALL_CORE is defined non-zero). With v = vh * 2^16 + vl (vh signed) and
 * k = kh * 2^16 + kl, (v * k + 2^27) >> 28 = 16 * t + u with t = vh * kh (|t| < 2^29) and
 * u = (a >> 12) + ((x + 2^11) >> 12), a = vh * kl, x = vl * kh + (vl * kl >> 16) + (a & 0xFFF)
 * (the bits of vl * kl below 2^16 cannot carry into the result), |u| < 2^20. w = 16 * t + u modulo
 * 2^32 is the product whenever |t| < 2^26; for 2^26 <= |t| <= 2^27 + 2^16 the product lies within
 * 2^32 of 0 with the sign of t, so it is out of range exactly when w has the other sign; a larger
 * |t| is out of range. */
static inline uint32_t qx_i_mulq28_wrap_narrow(int32_t v, int32_t k, int32_t* t) {
    const int32_t vh = v >> 16;
    const uint32_t vl = QX_I_U32(v) & UINT32_C(0xFFFF), kh = QX_I_U32(k) >> 16,
                   kl = QX_I_U32(k) & UINT32_C(0xFFFF);
    const int32_t a = vh * QX_I_I32(kl);
    /* floor((x + 2^11) / 2^12) as ((x >> 11) + 1) >> 1, x < 2^31 + 2^18 */
    const uint32_t x = vl * kh + ((vl * kl) >> 16) + (QX_I_U32(a) & UINT32_C(0xFFF));
    *t = vh * QX_I_I32(kh);
    return QX_I_U32(*t) * UINT32_C(16) + QX_I_U32(a >> 12) + (((x >> 11) + 1u) >> 1);
}
/* Non-zero when the product 16 * t + u, wrapped to w, is outside the int32_t range.        */
static inline int qx_i_mulq28_out_narrow(int32_t t, uint32_t w) {
    return QX_I_U32((t >> 26) + 1) > 1u &&                               /* |t| >= 2^26 */
           (QX_I_U32(t) + UINT32_C(0x08010000) > UINT32_C(0x10020000) || /* |t| > 2^27 + 2^16 */
            ((QX_I_U32(t) ^ w) >> 31) != 0);
}
static inline int32_t qx_i_mulq28_sat_narrow(int32_t v, int32_t k) {
    int32_t t;
    const uint32_t w = qx_i_mulq28_wrap_narrow(v, k, &t);
    if (qx_i_mulq28_out_narrow(t, w)) return INT32_MAX ^ (t >> 31); /* by the sign of t */
    return QX_I_I32(w);
}
#if (defined(QX_SMALL_CORE) && QX_SMALL_CORE) ||                                                   \
    (!defined(QX_SMALL_CORE) && (defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)))
#define qx_i_mulq28_sat qx_i_mulq28_sat_narrow
#else
static inline int32_t qx_i_mulq28_sat(int32_t v, int32_t k) {
    int64_t q = (QX_I_I64(v) * k + (QX_I_I64(1) << 27)) >> 28;
    return q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : QX_I_I32(q);
}
#endif

/* QX_pow2: 2^x for x = value at radix `radix` (0..31), result at the same radix.
 * Method: x = p + f with p = floor(x); 2^f from a 65-entry table interpolated over the ten
 * fraction bits below the index (the fraction is first truncated to 16 bits), then scaled by
 * 2^p at radix 16 (floor) and brought to the caller's radix (floor).
 * Error: the radix-16 mantissa 2^f * 65536 is within -1.5 .. +2.1 raw units of the true
 * value (-2.9 .. +2.1 for radix > 16, from the truncated fraction); the radix-16 result is
 * that mantissa times 2^p, floored (under one radix-16 step more), and then brought to the
 * caller's radix: floored below radix 16 (under one step more), shifted left above it. So
 * at radixes 17..31 the result is a multiple of 2^(radix - 16) steps, within
 * -(2.9 * 2^p + 1) .. +2.1 * 2^p radix-16 steps of the true value: its floor is one
 * radix-16 step, 2^(radix - 16) steps at the radix, not one step.
 * Range: 0 when p < -29, when the result is below one step at the radix, and at every radix
 * from 16 up when x < -16.0 (the radix-16 result is below one step there, although at radixes
 * 17..31 the true result may be many steps: x = -16.000977 at radix 26 gives 0, the true
 * result is 1023.3 raw units); QX_POS_INF (raw 0x7FFFFFFF at every radix) when p > 29 or when the
 * result does not fit at the radix (at radix 16 for x >= 15.0). Never wraps; non-decreasing in x.
 * Examples at radix 16: 0.5 (32768) gives 92682, -2.75 gives 9742, 14.0 gives 0x40000000;
 * QX_pow2(14, 0) is 16384 and QX_pow2(-1, 0) is 0 (0.5 floored to an integer).            */
int32_t QX_pow2(int32_t value, uint32_t radix);

/* QX_log2: log2 of value at radix `radix` (0..31), result at `out_radix` (0..31).
 * Computed in s15.16 as (k - radix) * 65536 + log2(mantissa), where k is the leading-bit
 * position and the mantissa term comes from a 65-entry table interpolated over 24 bits
 * (rounded down): the s15.16 result lies within -4.0 .. +0.5 raw units of the true value
 * and spans -31.0 .. 30.99998. It is brought to out_radix by the radix-change rule: floor
 * below radix 16, a left shift above it that wraps unless |log2| < 2^(31 - out_radix).
 * A value of 0 or less gives QX_LOG2_MIN (raw 0x80010000) at every output radix.
 * Examples: 3.0 (196608, radix 16 in and out) gives 103872 (1.584961); 0x7FFFFFFF at radix
 * 16 gives 983039; QX_log2(8, 0, 16) is 196608; QX_log2(3, 0, 8) is 405.                  */
int32_t QX_log2(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_ln: natural logarithm: QX_log2 of the same arguments (already at out_radix) times ln 2
 * by the constant multiply above. At radix 16 in and out within -3.3 .. +0.9 raw units.
 * A value of 0 or less gives QX_LN_MIN (QX_LOG2_MIN scaled the same way: raw -1488476806,
 * about -22712.4 as s15.16) at every output radix. QX_ln(131072, 16, 16) (ln 2) is 45426.        */
int32_t QX_ln(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_log10: base-10 logarithm: QX_log2 of the same arguments times log10 2 by the constant
 * multiply above. At radix 16 in and out within -1.7 .. +0.7 raw units. A value of 0 or
 * less gives QX_LOG10_MIN (raw -646437264, about -9863.8 as s15.16) at every output radix.
 * QX_log10(655360, 16, 16) (10.0) is 65536, QX_log10(6553600, 16, 16) is 131072.          */
int32_t QX_log10(int32_t value, uint32_t radix, uint32_t out_radix);

/* qx_i_pow2_mulq28: QX_pow2(qx_i_mulq28_sat(value, k), radix) for 0 <= k < 2^30, the body of
 * QX_EXP and QX_POW10. A clamped exponent needs no power: INT32_MAX gives QX_POS_INF at every
 * radix (2^x > x), INT32_MIN gives 2^(-2^(31 - r)) at radix r = radix & 31, exactly
 * 2^(r - 2^(31 - r)) raw units for r >= 27 (2048, 2^20, 2^25, 2^28, 2^30) and 0 below.
 * Internal helper of the macros below; not part of the interface.                          */
static inline int32_t qx_i_pow2_min(uint32_t radix) {
    const uint32_t r = radix & 31u;
    return r < 27u ? 0 : QX_I_I32(UINT32_C(1) << (r - (UINT32_C(1) << (31u - r))));
}
#if defined(__AVR__)
/* On AVR the clamped product is assembly in the library (also in a QX_SMALL_CORE build of
 * it, so that a program built without that setting links against it).                     */
int32_t qx_i_mulq28_sat_lib(int32_t v, int32_t k);
#endif
#if (defined(QX_SMALL_CORE) && QX_SMALL_CORE) ||                                                   \
    (!defined(QX_SMALL_CORE) && (defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)))
/* The product of qx_i_mulq28_sat_narrow, returning at once when it is out of range.       */
static inline int32_t qx_i_pow2_mulq28(int32_t v, int32_t k, uint32_t radix) {
    int32_t t;
    const uint32_t w = qx_i_mulq28_wrap_narrow(v, k, &t);
    if (qx_i_mulq28_out_narrow(t, w)) return t > 0 ? QX_POS_INF : qx_i_pow2_min(radix);
    return QX_pow2(QX_I_I32(w), radix);
}
#elif defined(__AVR__)
/* On AVR the clamped product (assembly, in the library) and the power are two calls that
 * pass every argument in call-used registers; the power of a clamped exponent is the same
 * as qx_i_pow2_min gives.                                                                   */
static inline int32_t qx_i_pow2_mulq28(int32_t v, int32_t k, uint32_t radix) {
    return QX_pow2(qx_i_mulq28_sat_lib(v, k), radix);
}
#else
static inline int32_t qx_i_pow2_mulq28(int32_t v, int32_t k, uint32_t radix) {
    const int64_t q = (QX_I_I64(v) * k + (QX_I_I64(1) << 27)) >> 28;
    if (q > INT32_MAX) return QX_POS_INF;
    if (q < INT32_MIN) return qx_i_pow2_min(radix);
    return QX_pow2(QX_I_I32(q), radix);
}
#endif

/* QX_EXP(value, radix): e^x at the value's radix: QX_pow2 of value * log2 e, the product
 * rounded at the value's radix (its half-step error shows: QX_EXP(65536, 16) is 178146,
 * 2.718292). At radix 16 within 0.004% of e^x plus one raw unit; QX_POS_INF from x of
 * about 10.3972 on (the result does not fit), 0 below one step.
 * A scaled exponent x * log2 e outside the radix's range saturates rather than wraps: too
 * large gives QX_POS_INF at every radix; too negative gives 0 at radixes 0..26, and at
 * radixes 27..31 (range at most +-16.0) 2 to the most negative value there, e.g. 0.5 at
 * radix 31: larger than the true result. Evaluates its argument once.                     */
#define QX_EXP(value, radix) qx_i_pow2_mulq28((value), QX_I_LOG2E_Q28, (radix))

/* QX_POW10(value, radix): 10^x at the value's radix: QX_pow2 of value * log2 10, rounded
 * at the value's radix like QX_EXP (QX_POW10(65536, 16) is 655368, 10.000122). At radix 16
 * within 0.004% of 10^x plus one raw unit; QX_POS_INF from x of about 4.5154 on, 0 below
 * one step. Saturates like QX_EXP. Evaluates its argument once.                           */
#define QX_POW10(value, radix) qx_i_pow2_mulq28((value), QX_I_LOG2_10_Q28, (radix))

/* ======================================================================================== */
/* Text: printing through a character sink, parsing decimal text                             */
/* ======================================================================================== */

/* QX_CharSink: the caller's output for one character. The printers call it once per
 * character, in output order, synchronously on the calling thread, and never read its
 * result (so a sink that fails just loses that character; the count still includes it).
 * No context pointer is passed: a sink that needs state keeps it itself. The characters
 * sent are ' ', '-', '.', '0'..'9', 'x' and 'a'..'f'. putchar-like: return what you like.   */
typedef int (*QX_CharSink)(char c);

/* QX_printNumD: value in decimal, right-aligned in a field of at least pad characters.
 * Emits pad - width spaces when pad exceeds the width (digits, plus 1 for the minus sign),
 * none when pad <= width or pad <= 0; then '-' for a negative value, then the digits with
 * no leading zeros (1 to 10 digits; -2147483648 prints in full).
 * Returns the number of characters emitted (spaces, sign, digits), or -1 with nothing
 * emitted when sink is null. Example: -5 with pad 4 gives "  -5" and 4.                    */
int32_t QX_printNumD(QX_CharSink sink, int32_t value, int32_t pad);

/* QX_printNumF: the fixed-point value (raw value at radix 0..31; value / 2^radix) in decimal
 * with prec fraction digits, right-aligned in a field of at least pad characters.
 *  - Layout: spaces, '-' if value < 0, the integer part (no leading zeros), then, only when
 *    prec > 0, '.' and exactly prec fraction digits. prec <= 0 prints no point.
 *    The width is integer digits + (1 if negative) + (prec + 1 if prec > 0); pad - width
 *    spaces come first when pad exceeds it, none otherwise.
 *  - Digits: every printed digit is exact (at all radixes 0..31) and the text is truncated
 *    toward zero, never rounded: 2147483647 at radix 16 with prec 5 is "32767.99998",
 *    1011351 at radix 13 with prec 3 is "123.455". A value at radix r has at most r nonzero
 *    fraction digits; digits beyond them print as 0 (all of them at radix 0).
 *  - The sign belongs to the whole value: -1 at radix 16 prints "-0.000015" with prec 6 and
 *    "-0" with prec 0. -2147483648 at radix 16, prec 2, prints "-32768.00".
 *  - radix above 31: only its low five bits are used.
 * Returns the number of characters emitted (saturated to 2147483647 should pad or prec
 * ask for more), or -1 with nothing emitted when sink is null. Streams: no buffer.           */
int32_t QX_printNumF(QX_CharSink sink, int32_t value, uint32_t radix, int32_t pad, int32_t prec);

/* QX_printNumH: the 32 bits of value as exactly eight lower-case hexadecimal digits, most
 * significant first, with leading zeros, preceded by "0x" when prefix is non-zero. No sign
 * and no padding: -1 prints "ffffffff". Returns 10 with the prefix, 8 without, or -1 with
 * nothing emitted when sink is null.                                                        */
int32_t QX_printNumH(QX_CharSink sink, int32_t value, int32_t prefix);

/* QX_numstr: decimal text to a fixed-point value at radix 0..31 (the value * 2^radix).
 * Grammar, read from the start: any spaces and tabs (no other white space), at most one '+'
 * or '-', integer digits (any number, possibly none), then optionally '.' directly followed
 * by at least one digit and the fraction digits. No exponent, hex or grouping; no blank
 * after the sign. The first character that does not fit ends the number and the rest is
 * ignored ("  12.25xyz" at radix 16 is 802816; "5." and "1e3" read as 5 and 1).
 *  - Fraction: only the first nine fraction digits count (leading zeros included) and the
 *    result is truncated toward zero, never rounded: "0.1" at radix 16 is 6553, "-0.1" is
 *    -6553, "0.9999999999" equals "0.999999999".
 *  - Range: never wraps. A value beyond the 32-bit range at the radix saturates to
 *    2147483647 or -2147483648 ("32768" at radix 16 gives 2147483647, "-32768" gives exactly
 *    -2147483648, "4294967297" at radix 0 gives 2147483647). Any number of digits is safe.
 *  - No errors: a null pointer, "", blanks only, a lone sign, or text starting with anything
 *    else ("\n5", "- 5", "--1") gives 0.
 *  - radix above 31: only its low five bits are used.
 * The text is only read, up to the first character that does not fit the grammar.         */
int32_t QX_numstr(const char* text, uint32_t radix);

/* qx_parse: decimal text to a fixed-point value at radix 0..31 (a larger radix uses its
 * low five bits), read like strtol, rounded to nearest.
 * Grammar (C locale, read from text on; the longest prefix that fits is taken):
 *     number   = space* sign? ( digit+ ( "." digit* )? | "." digit+ )
 *     space    = " " | "\t" | "\n" | "\v" | "\f" | "\r"
 *     sign     = "+" | "-"
 *     digit    = "0" .. "9"
 * so at least one digit in all; no exponent, hex, grouping or blank after the sign
 * ("5." reads as 5 with the point used, "1e3" as 1 ending at 'e', "1,5" as 1 ending at ',').
 *  - Value: the exact decimal value times 2^radix, rounded to nearest with ties away from
 *    zero, from all the digits given however many (digits beyond the 32nd of the fraction
 *    cannot change the result and are only skipped). "0.1" at radix 16 is 6554, "-0.1" is
 *    -6554, "1.1" is 72090; "0.5" at radix 0 is 1 and "-2.5" is -3.
 *  - Range: a value beyond -2147483648 .. 2147483647 raw units saturates to the nearer
 *    bound with status QX_PARSE_RANGE ("32768" at radix 16 gives 2147483647, "-32768" gives
 *    exactly -2147483648 with QX_PARSE_OK).
 *  - No number (text NULL, empty, blanks, a lone sign or point, "- 5", "abc"): result 0,
 *    status QX_PARSE_NONE, *end = text.
 *  - *end (when end is not NULL) points just after the last character used: the last
 *    digit, or the point of "5.". status (when not NULL) gets QX_PARSE_OK, QX_PARSE_NONE or
 *    QX_PARSE_RANGE. The text is only read, up to the first character outside the grammar.
 * Reentrant; about radix + 1 doubling steps over the fraction digits kept.                */
#define QX_PARSE_OK    0 /* a number was read and fits                                     */
#define QX_PARSE_NONE  1 /* no number at the start of the text: result 0                    */
#define QX_PARSE_RANGE 2 /* a number was read and saturated                                 */
int32_t qx_parse(const char* text, const char** end, uint32_t radix, int* status);

/* qx_parse_range: qx_parse of the characters first .. last - 1 only (no NUL needed; a NUL
 * inside the range ends the number like any character outside the grammar). An empty or
 * reversed range, or a NULL last, holds no number: QX_PARSE_NONE with *end = first.      */
int32_t qx_parse_range(const char* first, const char* last, const char** end, uint32_t radix,
                       int* status);

/* qx_format: the fixed-point value (raw value at radix 0..31, a larger radix uses its low
 * five bits) as decimal text with prec fraction digits, with the contract of snprintf.
 *  - Text: '-' when the printed value is not zero and value < 0 (never "-0.00"), the
 *    integer part without leading zeros, then, when prec > 0, '.' and exactly prec digits.
 *  - Rounding: to nearest with prec digits, ties away from zero, the carry running into the
 *    integer part: 72090 (1.1 at radix 16) with prec 2 is "1.10", 6554 with prec 1 is
 *    "0.1", 0x7FFFFFFF at radix 16 with prec 4 is "32768.0000", -1 at radix 16 with prec 2
 *    is "0.00". Digits past the radix's own (at most radix of them) are zeros: exact.
 *  - prec 0 .. QX_FORMAT_PREC_MAX (40). Any other prec writes no characters ("" when
 *    size > 0) and returns -1.
 *  - Buffer: writes at most size - 1 characters and a NUL (nothing when size is 0; buf
 *    may then be NULL, and a NULL buf is taken as size 0). Returns the length of the whole
 *    text without the NUL, at most 52: the text was cut short when it is size or more.
 *  - Round trip: with prec >= QX_FORMAT_EXACT_PREC(radix), qx_parse of the text at the
 *    same radix gives back value, for every value at every radix.                          */
#define QX_FORMAT_PREC_MAX      40
/* Digits that identify every value at radix r: 0 at radix 0, otherwise
 * floor(r * log10 2) + 1, the fewest p with 10^p > 2^r, so that the printed value lies
 * within half a radix step (1 at radixes 1..3, 5 at 16, 10 at 31). Constant expression.  */
#define QX_FORMAT_EXACT_PREC(r) (QX_I_SH(r) == 0u ? 0 : (int)((QX_I_SH(r) * 1233u) >> 12) + 1)
int qx_format(char* buf, size_t size, int32_t value, uint32_t radix, int prec);

/* ======================================================================================== */
/* Signals: waveform generators and ADSR envelope                                            */
/* ======================================================================================== */

/* Waveform generators. The phase is a BAM angle: uint16_t, 65536 steps per cycle (0x4000 a
 * quarter, 0x8000 the half), wrapping modulo 65536. Advance it by a fixed step s once per
 * output sample for a tone of s * sample_rate / 65536 Hz (s = 256: 256 samples per cycle).
 * A wave sample is an int16_t with full scale +-32767: the bipolar generators (square,
 * pulse, sawtooth, triangle, noise) return -32767..32767 and never -32768, so the output is
 * symmetric about 0 and safe to negate. No table, no division except in qx_wave_tri_morph.  */

/* Square: +32767 for phase 0..0x7FFF, -32767 for 0x8000..0xFFFF.                          */
int16_t qx_wave_sqr(uint16_t phase);

/* Pulse: +32767 while phase < duty (unsigned), else -32767. duty is the high part of the
 * cycle in phase units: 0x8000 is 50 % (same samples as qx_wave_sqr), 0xC000 is 75 %.
 * duty 0 is low for the whole cycle; duty 0xFFFF is high except at phase 0xFFFF.           */
int16_t qx_wave_pwm(uint16_t phase, uint16_t duty);

/* Sawtooth: phase - 32768, rising by 1 per phase unit from -32767 (phases 0 and 1 both give
 * -32767) through 0 at 0x8000 to +32767 at 0xFFFF, then jumping back.                      */
int16_t qx_wave_saw(uint16_t phase);

/* Triangle, slope 2 per phase unit: 0 at phase 0, +32767 at 0x4000, 0 at 0x8000, -32767 at
 * 0xC000, -2 at 0xFFFF. Exact (2 * distance from the nearest zero crossing) everywhere but
 * the two peaks, which would be +-32768 and are pulled in to +-32767. Symmetric:
 * tri(p) == tri(0x8000 - p) for p in 0..0x8000 and tri(0x8000 + p) == -tri(p).             */
int16_t qx_wave_tri(uint16_t phase);

/* Variable-symmetry triangle, unipolar 0..32767: rises from 0 at phase 0 to 32767 at the
 * break point brk, then falls to 0 at phase 0xFFFF. Rising part phase * 32767 / brk, falling
 * part (0xFFFF - phase) * 32767 / (0xFFFF - brk), both truncated; phase == brk gives 32767.
 * brk 0x8000 is a symmetric triangle; brk 0xFFFF a rising ramp (32767 at 0xFFFF); brk 0 is
 * taken as 1, a falling ramp (0 at phase 0, 32767 at phase 1). One 32-bit division.        */
int16_t qx_wave_tri_morph(uint16_t phase, uint16_t brk);

/* Pseudo-random noise from a 32-bit Galois LFSR (shift right, feedback mask 0xD0000001) whose
 * whole state is the caller's word *state. Each call advances *state by one step and returns
 * the top 16 bits of the new state minus 32768 (a top half of 0 is taken as 1, so the result
 * is -32767..32767). From any non-zero seed the sequence has period 2^32 - 1; copying the
 * word forks it, restoring the seed replays it. A zero state stays 0 and gives -32767 on
 * every call (not detected). state == NULL: returns 0 and touches nothing.                 */
int16_t qx_wave_noise(uint32_t* state);

/* ADSR envelope. Levels are int32_t with 30 fraction bits: 0 is silence, QX_ADSR_FULL
 * (2^30) full level. A level maps to an output sample by >> 15 clamped to 32767, so
 * qx_adsr_step returns 0..32767 (full level gives 32767). Durations are in samples (steps).
 * The record belongs to the caller (one per voice); the library keeps no pointer to it.
 * Write its fields only through the four functions below: any other contents give defined
 * but meaningless levels.                                                                  */
#define QX_ADSR_FULL QX_I_I32(0x40000000)

/* Stages, the values of qx_adsr_t.state. Any other value behaves like QX_ADSR_IDLE.        */
#define QX_ADSR_IDLE    0 /* silent: every step outputs 0                                    */
#define QX_ADSR_ATTACK  1 /* level rising from 0 toward QX_ADSR_FULL                         */
#define QX_ADSR_DECAY   2 /* level falling from full toward the sustain level                */
#define QX_ADSR_SUSTAIN 3 /* level held at the sustain level                                 */
#define QX_ADSR_RELEASE 4 /* level falling toward 0                                          */

/* Where int32_t is 4-byte aligned, three padding bytes follow state. -Wpadded is silenced
 * for this one record, so a caller's strict build stays quiet and the layout stays.      */
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpadded"
#endif
typedef struct qx_adsr_t {
    uint8_t state;       /* current stage, QX_ADSR_IDLE .. QX_ADSR_RELEASE                   */
    int32_t level;       /* current level, 0 .. QX_ADSR_FULL                                 */
    int32_t sustain;     /* sustain level, 0 .. QX_ADSR_FULL                                 */
    int32_t attack_inc;  /* added per attack step: QX_ADSR_FULL / attack duration            */
    int32_t decay_dec;   /* subtracted per decay step: (QX_ADSR_FULL - sustain) / decay      */
    int32_t release_dec; /* subtracted per release step: QX_ADSR_FULL / release duration     */
} qx_adsr_t;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

/* Set up env and silence it (stage idle, level 0). The only function that divides.
 *  attack, release: durations in samples; the rate is QX_ADSR_FULL / duration, truncated,
 *    and a full-range stage takes ceil(2^30 / rate) steps: exactly the duration when it
 *    divides 2^30, at most one step more for durations below 32949, and beyond that fewer
 *    than duration^2 / (2^30 - duration) + 1 steps more (32949 takes 32951, 48000 takes
 *    48002, 10^7 takes 10034971; from 2^29 + 1 to 2^30 the rate is 1 and a stage takes
 *    2^30 steps). 0 means one step. Above 2^30 the rate is 0: an attack then stays at 0
 *    and a release holds its level until the next trigger.
 *  decay: duration in samples of the fall from full to sustain, rate
 *    (QX_ADSR_FULL - sustain) / decay truncated; 0 or negative means one step. A decay longer
 *    than the distance in level units gives rate 0: the level stays full in the decay stage.
 *  sustain: level on the sample scale, 32768 = full, 16384 = half; below 0 counts as 0,
 *    above 32768 as 32768. Stored as sustain << 15.
 * The release rate comes from the full range, not the sustain level: from half level a
 * 64-sample release ends after 32 steps. env == NULL: does nothing.                        */
void qx_adsr_init(qx_adsr_t* env, uint32_t attack, int32_t decay, int32_t sustain,
                  uint32_t release);

/* Note on: stage attack, level 0. The attack always restarts from silence, in any stage.
 * env == NULL: does nothing.                                                               */
void qx_adsr_trigger(qx_adsr_t* env);

/* Note off: stage release; the level is kept, so the fall starts where the envelope is
 * (also during attack or decay; from idle the next step is idle again). NULL: nothing.    */
void qx_adsr_release(qx_adsr_t* env);

/* Advance env by one sample and return its level >> 15, clamped to 0..32767. The step that
 * reaches a stage boundary outputs the boundary value and switches stage: reaching full level
 * outputs 32767 and enters decay; reaching sustain or below outputs the sustain level and
 * enters sustain; a release step from a level not above the release rate outputs 0 and
 * enters idle. One addition or subtraction, one comparison, one shift; no division.
 * env == NULL: returns 0.                                                                  */
int16_t qx_adsr_step(qx_adsr_t* env);

/* ======================================================================================== */
/* Audio blocks: oscillators, band-limited waves, envelopes over buffers, gain, mix, biquads */
/* ======================================================================================== */

/* Buffers are int16_t Q15 samples (32767 = 0.99997, -32768 = -1.0) of n samples, owned by the
 * caller. Every block function accepts n == 0 with null pointers and then does nothing; a
 * null buffer or record with n > 0 also does nothing (no sample is written and no state
 * advances). Input and output may be the same buffer where a function takes both; otherwise
 * buffers must not overlap. No allocation, no hidden state: every record is the caller's, and
 * the same arguments give the same samples on every target. Everything but the filter
 * design and the high-precision sections uses 32-bit arithmetic only; qx_biquad_design and
 * qx_biquad32_design use 64-bit words (set-up only), qx_biquad32_run 64-bit sums.         */

/* Oscillator: a 32-bit phase (2^32 steps to the cycle, wrapping) advanced by a 32-bit
 * increment once per sample. The top 16 bits of the phase are a BAM angle, so the naive
 * renderers below give exactly the samples of the single-sample generators for phase >> 16.
 * Each renderer writes out[i] from the phase before the step, then adds inc: after a block of
 * n samples the phase has advanced by n * inc (mod 2^32), so consecutive blocks join without
 * a seam. The fields may be set directly (phase 0x40000000 starts a sine at its peak).       */
typedef struct qx_osc_t {
    uint32_t phase; /* current phase, 2^32 = one cycle                                       */
    uint32_t inc;   /* phase step per sample: frequency / sample rate * 2^32, mod 2^32         */
} qx_osc_t;

/* The phase increment of a tone of `freq` Hz at radix `radix` (0..31, taken modulo 32) for a
 * sample rate of `sample_rate` Hz: round(freq * 2^32 / (sample_rate * 2^radix)), to nearest
 * with ties away from zero, reduced modulo 2^32 (a frequency above the sample rate aliases; a
 * negative frequency gives the two's-complement step, a phase running backwards). The
 * frequency error is at most sample_rate / 2^33 Hz (5.6 microhertz at 48 kHz).
 * sample_rate == 0 gives 0. A long division in 32-bit words (one 32-bit remainder and 32
 * shift-and-subtract steps): meant for set-up, not per sample.
 * Example: 440 Hz (28835840 at radix 16) at 48000 Hz gives 39370534.                      */
uint32_t qx_osc_increment(int32_t freq, uint32_t radix, uint32_t sample_rate);

/* qx_osc_init: phase 0 and the increment of qx_osc_increment. qx_osc_set_freq: the
 * increment only, keeping the phase (a glide or vibrato without a click). osc == NULL: does
 * nothing.                                                                                */
void qx_osc_init(qx_osc_t* osc, int32_t freq, uint32_t radix, uint32_t sample_rate);
void qx_osc_set_freq(qx_osc_t* osc, int32_t freq, uint32_t radix, uint32_t sample_rate);

/* Sine of the full 32-bit phase, Q15 in -32767..32767: the quarter-wave table of qx_sin_bam
 * (129 entries, round(32768 sin)) interpolated linearly with 23 bits of phase fraction
 * between entries, floored (so the peaks come out as +-32767 without a clamp). Within 2.2
 * Q15 steps of 32768 * sin(2 pi phase / 2^32) (clamped to +-32767) for every phase (chord
 * 0.62, table rounding 0.5, flooring 1). Exactly odd: the second half cycle is the first
 * negated.                                                                                 */
void qx_osc_sine(qx_osc_t* osc, int16_t* out, size_t n);

/* Naive waves: out[i] is qx_wave_saw, qx_wave_sqr, qx_wave_tri or qx_wave_pwm(., width) of
 * phase >> 16, bit for bit (-32767..32767). They alias: their harmonics above half the
 * sample rate fold back into the band. width: the high part of the cycle in 16-bit phase
 * units, as the duty of qx_wave_pwm (0x8000 is the square).                                 */
void qx_osc_saw(qx_osc_t* osc, int16_t* out, size_t n);
void qx_osc_square(qx_osc_t* osc, int16_t* out, size_t n);
void qx_osc_tri(qx_osc_t* osc, int16_t* out, size_t n);
void qx_osc_pulse(qx_osc_t* osc, int16_t* out, size_t n, uint16_t width);

/* Band-limited saw, square and pulse: the naive wave plus, at each jump, the residual of a
 * step smoothed by a cubic B-spline four samples wide (two samples either side of the jump,
 * placed with the full phase precision), so that the jump's spectrum falls off steeply above
 * the fundamental. Residual polynomial r(u) of the distance u (in samples, 0 <= u < 2) from
 * the jump: 1/2 - 2u/3 + u^3/3 - u^4/8 below one sample, (2 - u)^4 / 24 from one to two,
 * scaled by the jump (65534) and added with the sign that pulls the jump's two sides toward
 * each other; evaluated in Q15 with 32-bit products, the sum saturated to -32767..32767.
 * Measured at 48 kHz with a 5 kHz fundamental: aliased energy 24 dB (saw) and 22 dB (square)
 * below the naive wave's (tests/audio_test.cpp). Exact superposition for increments up to
 * 2^30 (a quarter of the sample rate); above it only the nearest jump on either side of each
 * sample is smoothed. An increment of 2^31 or more (half the sample rate and up, or a phase
 * running backwards) gives the naive wave. Samples more than two samples away from every
 * jump equal the naive wave's. One reciprocal of inc per call (a 32-bit division, or the
 * library's table reciprocal on cores without a divide instruction).                      */
void qx_osc_saw_bl(qx_osc_t* osc, int16_t* out, size_t n);
void qx_osc_square_bl(qx_osc_t* osc, int16_t* out, size_t n);
void qx_osc_pulse_bl(qx_osc_t* osc, int16_t* out, size_t n, uint16_t width);

/* Envelope over a buffer: out[i] is the value of the i-th of n calls of qx_adsr_step(env),
 * bit for bit, and env ends as those n calls leave it; env == NULL fills out with 0 (what
 * qx_adsr_step(NULL) returns). qx_adsr_apply multiplies in[i] by the same envelope samples e:
 * out[i] = (in[i] * e + 2^14) >> 15 (rounded, ties up; within -32767..32767 as e <= 32767).
 * out == NULL (or in == NULL for apply) with n > 0: does nothing, env is not advanced.      */
void qx_adsr_render(qx_adsr_t* env, int16_t* out, size_t n);
void qx_adsr_apply(qx_adsr_t* env, const int16_t* in, int16_t* out, size_t n);

/* Gain: out[i] = in[i] * gain * 2^shift / 2^15, rounded to nearest (ties up) and saturated
 * to -32768..32767. gain is Q15 (-32768 = -1.0 .. 32767 = 0.99997); shift 0..15 multiplies by
 * 2^shift (gain up to 32767 * 2^15 / 2^15 = 32767x), a larger shift counts as 15. Saturates
 * only where the true result lies outside the int16_t range: with shift 0 only at
 * in = gain = -32768 (+1.0 gives 32767).                                                    */
void qx_gain(const int16_t* in, int16_t* out, size_t n, int16_t gain, uint32_t shift);

/* Mix into: acc[i] = saturate(acc[i] + ((in[i] * gain + 2^14) >> 15)), gain Q15 as above,
 * saturated to -32768..32767. Sum voices by mixing each into one accumulator buffer.        */
void qx_mix(const int16_t* in, int16_t* acc, size_t n, int16_t gain);

/* Biquad filter section, Direct Form I: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 +
 * a2 z^-2). Coefficients Q2.14 (16384 = 1.0, range -2.0 .. 1.99994); samples Q15. Per sample
 *   acc = sum of (c * v) >> 2 over (b0,x[n]) (b1,x[n-1]) (b2,x[n-2]) (-a1,y[n-1]) (-a2,y[n-2])
 *   y[n] = saturate((acc + 2^11) >> 12) to -32768..32767,
 * each product floored at 2^-27 so that the five-term sum fits a 32-bit accumulator for
 * every coefficient and sample: the result is the exact sum rounded to nearest (ties up)
 * within 0.0013 of a Q15 step, then saturated, never wrapped. The state holds the last two
 * inputs and (saturated) outputs.                                                          */
typedef struct qx_biquad_coef_t {
    int16_t b0, b1, b2; /* numerator, Q2.14                                                  */
    int16_t a1, a2;     /* denominator (a0 = 1), Q2.14, signs as in H(z) above               */
} qx_biquad_coef_t;

typedef struct qx_biquad_state_t {
    int16_t x1, x2; /* last two inputs, x[n-1] and x[n-2]                                    */
    int16_t y1, y2; /* last two outputs                                                      */
} qx_biquad_state_t;

/* Clear a state to silence. state == NULL: does nothing.                                    */
void qx_biquad_reset(qx_biquad_state_t* state);

/* Filter n samples of in into out through one section (in == out allowed).
 * coef, state, in or out NULL with n > 0: does nothing.                                    */
void qx_biquad_run(const qx_biquad_coef_t* coef, qx_biquad_state_t* state, const int16_t* in,
                   int16_t* out, size_t n);

/* A cascade of sections run in order on each block: the caller's arrays of `sections`
 * coefficient sets and states (sections == 0 copies in to out).                            */
typedef struct qx_biquad_cascade_t {
    const qx_biquad_coef_t* coef; /* sections coefficient sets, first section first          */
    qx_biquad_state_t* state;     /* sections states                                         */
    size_t sections;              /* number of sections                                      */
} qx_biquad_cascade_t;

/* qx_cascade_init: fill the record and clear every state (cas == NULL: nothing; coef or
 * state NULL makes an empty cascade). qx_cascade_run: filter n samples of in into out through
 * every section (in == out allowed); the record or a buffer NULL with n > 0 does nothing.   */
void qx_cascade_init(qx_biquad_cascade_t* cas, const qx_biquad_coef_t* coef,
                     qx_biquad_state_t* state, size_t sections);
void qx_cascade_run(const qx_biquad_cascade_t* cas, const int16_t* in, int16_t* out, size_t n);

/* Filter shapes for qx_biquad_design. w0 = 2 pi freq / sample_rate, alpha = sin(w0) / (2 q),
 * A = 10^(gain_db / 40). Low- and high-pass have unity gain in their pass band and a
 * resonance set by q (0.7071 for Butterworth); band-pass has 0 dB at freq; notch rejects
 * freq; peaking lifts or cuts by gain_db around freq; the shelves by gain_db below (low) or
 * above (high) freq. gain_db is read by the last three only.                                */
#define QX_BIQUAD_LOWPASS   0
#define QX_BIQUAD_HIGHPASS  1
#define QX_BIQUAD_BANDPASS  2
#define QX_BIQUAD_NOTCH     3
#define QX_BIQUAD_PEAKING   4
#define QX_BIQUAD_LOWSHELF  5
#define QX_BIQUAD_HIGHSHELF 6

/* Design one section in fixed point: freq (Hz), q and gain_db (dB) at radix `radix` (0..31,
 * taken modulo 32), sample_rate in Hz. w0 is the turn freq / (sample_rate * 2^radix) to
 * 2^-40 of a turn; sin(w0) and cos(w0) come from qx_sin_bam and qx_cos_bam at the nearest
 * quarter turn (where they are exact) turned to w0 by the angle-addition formula with the
 * Taylor series of the remainder (at most 45 degrees); A and sqrt(A) from a 2^x series; all
 * in 64-bit Q40 with 128-bit products (each ratio within about 2^-33 of the exact one,
 * measured), every coefficient divided by a0 and rounded to nearest (ties away from zero).
 * Each coefficient lies within one Q2.14 step of the same design done in double. The 14
 * fraction bits set the lowest useful corner: from about sample_rate / 48 up the response
 * follows the double design within 0.1 dB in the pass band; far lower corners (100 Hz at
 * 48 kHz) move by dBs (docs/audio.md has the measured table); qx_biquad32_design below
 * holds them.
 * Returns 0, or -1 and the pass-through section (b0 = 16384, others 0) when: coef is NULL
 * (then nothing is written), type is unknown, sample_rate is 0, freq is not strictly
 * between 0 and sample_rate / 2, q is below 0.125, |gain_db| exceeds 48 dB, or a
 * coefficient falls outside -2.0 .. 1.99994 (a large gain or a very high frequency).       */
int32_t qx_biquad_design(qx_biquad_coef_t* coef, uint32_t type, int32_t freq, int32_t q,
                         int32_t gain_db, uint32_t radix, uint32_t sample_rate);

/* ---- High-precision biquad sections, for low corners ------------------------------------- */

/* The same Direct Form I section with 32-bit coefficients and past outputs kept with 16 more
 * fraction bits, for corners far below sample_rate / 48 (crossovers, DC blockers, control
 * loops), where the 14 fraction bits of qx_biquad_coef_t move the poles. Coefficients Q4.28
 * (2^28 = 1.0, range -8.0 .. 7.9999999963); samples Q15; past outputs Q31 (2^31 = 1.0).
 * Per sample, exactly in 64-bit integers (units of 2^-43):
 *   acc = b0 x[n] + b1 x[n-1] + b2 x[n-2] - floor(a1 y[n-1] / 2^16) - floor(a2 y[n-2] / 2^16)
 *   y[n] = round(acc / 2^12), ties up, saturated to -2^31 .. 2^31 - 1 (Q31, the state)
 *   out[n] = round(y[n] / 2^16), ties up, saturated to -32768..32767 (Q15)
 * The x products are exact and each y product is floored at 2^-43, so acc is within 2^-27
 * of a Q15 step of the exact sum over the kept state, and the output within 0.5 + 2^-16 of a
 * step of it; |acc| stays below 2^49 for every coefficient and sample, so it never wraps.
 * The state saturates at -1.0 and 1.0 - 2^-31, never wraps.
 * Where a 64-bit product is a library call (Cortex-M0/M0+, AVR, RV32I), the products come
 * from 16-bit halves: 14 32-bit multiplies a sample.                                         */
typedef struct qx_biquad32_coef_t {
    int32_t b0, b1, b2; /* numerator, Q4.28                                                  */
    int32_t a1, a2;     /* denominator (a0 = 1), Q4.28, signs as in H(z) of qx_biquad_run     */
} qx_biquad32_coef_t;

typedef struct qx_biquad32_state_t {
    int16_t x1, x2; /* last two inputs, x[n-1] and x[n-2], Q15                               */
    int32_t y1, y2; /* last two outputs y[n-1] and y[n-2], Q31 (out = y rounded to Q15)      */
} qx_biquad32_state_t;

/* Clear a state to silence. state == NULL: does nothing.                                    */
void qx_biquad32_reset(qx_biquad32_state_t* state);

/* Filter n samples of in into out through one section (in == out allowed).
 * coef, state, in or out NULL with n > 0: does nothing.                                    */
void qx_biquad32_run(const qx_biquad32_coef_t* coef, qx_biquad32_state_t* state, const int16_t* in,
                     int16_t* out, size_t n);

/* A cascade of high-precision sections, as qx_biquad_cascade_t: the caller's arrays of
 * `sections` coefficient sets and states, run in order (sections == 0 copies in to out).    */
typedef struct qx_biquad32_cascade_t {
    const qx_biquad32_coef_t* coef; /* sections coefficient sets, first section first        */
    qx_biquad32_state_t* state;     /* sections states                                       */
    size_t sections;                /* number of sections                                    */
} qx_biquad32_cascade_t;

/* qx_cascade32_init: fill the record and clear every state (cas == NULL: nothing; coef or
 * state NULL makes an empty cascade). qx_cascade32_run: filter n samples of in into out
 * through every section (in == out allowed); the record or a buffer NULL with n > 0 does
 * nothing.                                                                                  */
void qx_cascade32_init(qx_biquad32_cascade_t* cas, const qx_biquad32_coef_t* coef,
                       qx_biquad32_state_t* state, size_t sections);
void qx_cascade32_run(const qx_biquad32_cascade_t* cas, const int16_t* in, int16_t* out, size_t n);

/* Design one high-precision section: the arguments, shapes and arithmetic of
 * qx_biquad_design (the same 64-bit Q40 design), each coefficient divided by a0 and rounded
 * to nearest Q4.28 (ties away from zero): within one Q4.28 step (2^-28) of the same design
 * done in double (0.52 step at most, measured from 10 Hz to 23.9 kHz at 48 kHz), and the
 * response within 0.1 dB of the double design's in the pass band at every corner from 100 Hz
 * (docs/audio.md has the measured table; the tests also run sines through 20 Hz sections).
 * At very low corners the numerator coefficients are small (b0 of a 20 Hz low-pass at
 * 48 kHz is some 460 steps), so that their rounding sets the DC gain (0.9995 there).
 * Returns 0, or -1 and the pass-through section (b0 = 2^28, others 0) when: coef is NULL
 * (then nothing is written), type is unknown, sample_rate is 0, freq is not strictly
 * between 0 and sample_rate / 2, q is below 0.125, |gain_db| exceeds 48 dB, or a
 * coefficient falls outside -8.0 .. 7.9999999963 (a shelf of a large gain).                 */
int32_t qx_biquad32_design(qx_biquad32_coef_t* coef, uint32_t type, int32_t freq, int32_t q,
                           int32_t gain_db, uint32_t radix, uint32_t sample_rate);

/* ---- End of the high-precision biquad sections ------------------------------------------- */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QX_MATH_H */
