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

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QX_MATH_VERSION "2.0.8"

/* ======================================================================================== */
/* Fixed-point core: sentinels, radix macros, saturating arithmetic                          */
/* ======================================================================================== */

/* Sentinels (raw values). Each is also an ordinary number; test for one by comparing.      */
/* Positive infinity: positive overflow, or a tangent pole. 32767.99998 as s15.16.          */
#define QX_POS_INF      ((int32_t)0x7FFFFFFF)
/* Negative infinity (the negation of QX_POS_INF): a tangent pole. -32767.99998 as s15.16.  */
#define QX_NEG_INF      ((int32_t)-0x7FFFFFFF)
/* Argument outside the domain (square root of a negative value). The most negative int32,
 * -32768.0 as s15.16; it is also the lower bound of the saturating operations.             */
#define QX_DOMAIN_ERROR ((int32_t)(-0x7FFFFFFF - 1))
/* Logarithm of an argument of 0 or less: 0x80010000, -32767.0 as s15.16.                   */
#define QX_LOG2_MIN     ((int32_t)-0x7FFF0000)

/* Internal helpers of the macros below; not part of the interface. */
#define QX__SH(r)     ((uint32_t)(r)&31u)
#define QX__SHL(x, n) ((int32_t)((uint32_t)(int32_t)(x) << QX__SH(n)))
#define QX__SHR(x, n) ((int32_t)(x) >> QX__SH(n))
#define QX__ABS64(v)  ((v) < 0 ? -(v) : (v))
#define QX__SAT32(v)                                                                               \
    ((v) > (int64_t)0x7FFFFFFF    ? (int32_t)0x7FFFFFFF                                            \
     : (v) < -(int64_t)0x80000000 ? QX_DOMAIN_ERROR                                                \
                                  : (int32_t)(v))
#define QX__DIV0(a) ((int32_t)(a) < 0 ? QX_NEG_INF : QX_POS_INF)

/* I2QX(i, r): the integer i as a value at radix r (i shifted left by r). An integer that
 * does not fit at radix r wraps modulo 2^32. Constant expression for constant operands.    */
#define I2QX(i, r) QX__SHL((i), (r))

/* QX2I(x, r): the integer part of x at radix r: arithmetic right shift, so the floor
 * (QX2I of -0.5 is -1). QX2I(I2QX(i, r), r) == i for every i that fits.                    */
#define QX2I(x, r) QX__SHR((x), (r))

/* QX_NUM(c, r): the real constant c at radix r, c * 2^r with the fraction beyond the radix
 * discarded (truncated toward zero: QX_NUM(3.14159, 12) is 12867, QX_NUM(-0.5, 12) is
 * -2048). Meant for constants evaluated by the compiler; a constant outside the 32-bit range
 * at radix r saturates to 2147483647 or -2147483648, and a NaN gives 0. Evaluates c several
 * times; the only floating-point arithmetic is on the caller's constant.                   */
#define QX_NUM(c, r)                                                                               \
    ((c) != (c)                                          ? (int32_t)0                              \
     : (c) * (double)(1ull << QX__SH(r)) >= 2147483647.0 ? (int32_t)0x7FFFFFFF                     \
     : (c) * (double)(1ull << QX__SH(r)) <= -2147483648.0                                          \
         ? QX_DOMAIN_ERROR                                                                         \
         : (int32_t)((c) * (double)(1ull << QX__SH(r))))

/* QX_CHRDX(x, from, to): x at radix `from` brought to radix `to`. Lower radix: arithmetic
 * right shift (floor: -1 at radix 24 becomes -1 at radix 16, -3 at 17 becomes -2 at 16).
 * Higher radix: left shift, bits shifted out are lost (wraps, no saturation).              */
#define QX_CHRDX(x, from, to)                                                                      \
    ((uint32_t)(to) < (uint32_t)(from) ? QX__SHR((x), (uint32_t)(from) - (uint32_t)(to))           \
                                       : QX__SHL((x), (uint32_t)(to) - (uint32_t)(from)))

/* QX_ADD(a, ra, b, rb): a + b at a's radix ra; b is first brought from radix rb to ra by
 * QX_CHRDX. The sum wraps modulo 2^32. 2.5 at radix 8 (640) plus 1.25 at radix 12 (5120)
 * is 960 (3.75 at radix 8).                                                                */
#define QX_ADD(a, ra, b, rb)                                                                       \
    ((int32_t)((uint32_t)(int32_t)(a) + (uint32_t)QX_CHRDX((b), (rb), (ra))))

/* QX_SUB(a, ra, b, rb): a - b at a's radix ra, aligned like QX_ADD; wraps modulo 2^32.     */
#define QX_SUB(a, ra, b, rb)                                                                       \
    ((int32_t)((uint32_t)(int32_t)(a) - (uint32_t)QX_CHRDX((b), (rb), (ra))))

/* QX_DIV(a, b, r): a / b, both at radix r, quotient at radix r. The dividend is scaled by
 * 2^r in 64 bits and the quotient rounded to nearest, ties away from zero (7/3 at radix 16
 * is 152917, 22/7 is 205970). Never traps: b == 0 gives QX_POS_INF for a >= 0 and
 * QX_NEG_INF for a < 0; a quotient outside the 32-bit range saturates to 2147483647 or
 * -2147483648. Constant expression for constant operands; evaluates operands more than once. */
#define QX__DIVN(a, r) ((int64_t)(int32_t)(a) * ((int64_t)1 << QX__SH(r)))
#define QX__DIVD(b)    QX__ABS64((int64_t)(int32_t)(b))
#define QX__DIVQ(a, b, r)                                                                          \
    (((int32_t)(a) < 0) != ((int32_t)(b) < 0)                                                      \
         ? -((QX__ABS64(QX__DIVN(a, r)) + QX__DIVD(b) / 2) / QX__DIVD(b))                          \
         : ((QX__ABS64(QX__DIVN(a, r)) + QX__DIVD(b) / 2) / QX__DIVD(b)))
#define QX_DIV(a, b, r) ((int32_t)(b) == 0 ? QX__DIV0(a) : QX__SAT32(QX__DIVQ((a), (b), (r))))

/* QX_DIV32(a, b, r): a / b at radix r in 32-bit arithmetic only (no 64-bit helper on small
 * cores). The dividend is scaled by 2^r in 32 bits, so a * 2^r must fit in 32 bits (it
 * wraps otherwise); the quotient is truncated toward zero (7/3 at radix 8 is 597). b == 0
 * gives QX_POS_INF for a >= 0 and QX_NEG_INF for a < 0; the one overflowing quotient
 * (-2147483648 / -1) saturates to 2147483647.                                              */
#define QX_DIV32(a, b, r)                                                                          \
    ((int32_t)(b) == 0 ? QX__DIV0(a)                                                               \
     : ((int32_t)(b) == -1 && QX__SHL((a), (r)) == QX_DOMAIN_ERROR)                                \
         ? (int32_t)0x7FFFFFFF                                                                     \
         : (int32_t)(QX__SHL((a), (r)) / (int32_t)(b)))

/* QX_FixMuls: s15.16 product, rounded to nearest (ties toward +infinity: 1.5 steps give 2,
 * -1.5 give -1), NOT saturated: a product outside the s15.16 range wraps
 * (200.0 * 200.0 gives -1673527296). For operands at radixes ra and rb the result is at
 * radix ra + rb - 16. One 64-bit product and a shift; on cores without a 64-bit multiply
 * (Cortex-M0/M0+, ARMv8-M Baseline) three 32-bit products give the same result.            */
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
 * At most one 32-bit unsigned division. */
int32_t qx_tan_bam(uint16_t angle);

/* qx_deg_int_to_bam: whole degrees to the nearest BAM angle, round(deg * 65536 / 360)
 * modulo 65536 (no whole degree falls halfway between two steps, so there is no tie).
 * 1 -> 182, 30 -> 5461, 90 -> 16384, 360 -> 0, -1 -> 65354, -30 -> 60075.
 * For -32767..32767: ((deg * 65536) +/- 180) / 360, truncated, low 16 bits. Counts outside
 * that range are first reduced modulo 360 (which leaves the nearest angle unchanged), so
 * every int32_t gives its correct angle and the in-range path pays only one comparison. */
static inline uint16_t qx_deg_int_to_bam(int32_t deg) {
    int32_t scaled;
    /* (uint32_t)deg + 32767 <= 65534  <=>  -32767 <= deg <= 32767; then deg * 65536 fits. */
    if ((uint32_t)deg + 32767u > 65534u) deg %= 360;
    scaled = deg * 65536;
    return (uint16_t)((deg >= 0 ? scaled + 180 : scaled - 180) / 360);
}

/* QX_SinI(deg), QX_CosI(deg): sine and cosine of whole degrees (any int32_t), s15.16:
 * qx_sin_bam / qx_cos_bam of qx_deg_int_to_bam(deg). Multiples of 90 are exact; the angle
 * is off by at most half a BAM step (0.0027 degrees), so the results are within
 * 3/65536 + 4.8e-5 (about 6.2/65536) of the exact value. 30 -> 32766, 45 -> 46340. */
#define QX_SinI(deg) qx_sin_bam(qx_deg_int_to_bam(deg))
#define QX_CosI(deg) qx_cos_bam(qx_deg_int_to_bam(deg))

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
 * fewer steps), against the exact function of the argument, in s15.16 steps (1/65536);
 * "analytic" bounds are tested over dense sweeps of four turns either way. */

/* qx_rad_to_bam: radians to the BAM angle (65536 steps per turn): reduced to one turn with
 * 2pi taken as 411775 at radix 16, folded into -pi/2..pi/2 and scaled by 65536/(2pi) with a
 * shift-and-add multiplier, rounded. Lands within 0.57 of a BAM step of the exactly scaled
 * reduced angle. 2pi = 411775 is 0.17 radix-16 steps long, so each whole turn removed moves
 * the angle by -0.17/65536 rad (0.027 BAM steps): 0.6 steps for an angle within one turn
 * either way, about 140 BAM steps (0.0136 rad) at 32767 rad. No division within two turns
 * either way. 1 (radix 0) -> 10430, 102944 (pi/2, radix 16)
 * -> 16384, -1 (radix 0) -> 55106. Every input gives an angle. */
uint16_t qx_rad_to_bam(int32_t angle, uint32_t radix);

/* qx_deg_to_bam: degrees to the BAM angle: reduced to -180..180 degrees (exactly; division
 * only outside -360..360), folded into -90..90 and scaled by 65536/360 with a shift-and-add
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
 *    the full turn 360 << radix (in 64 bits) before the radix change, so it never wraps.
 *    Poles: a whole-degree 90 or 270 gives QX_POS_INF for a positive argument and
 *    QX_NEG_INF for a negative one (as QX_TanI); an angle that rounds onto a pole in BAM
 *    (within about 0.0027 degrees) gives QX_POS_INF below the pole and QX_NEG_INF at or
 *    above it, taken in the reduced turn 0..360 (so -89.999 degrees, reduced to 270.001,
 *    gives QX_NEG_INF). Finite results are at most 687194752 (10485.76) in magnitude.
 * 30.5 degrees (1998848 at radix 16): 33260 / 56468 / 38602. 3.5 at radix 8 (896):
 * 4000 / 65414 / 4008. */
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
 *    division, or a reciprocal table with an exact fix on cores without a divider) to give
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
 * times the factor at v's radix, rounded to nearest with halves upward. QX__MULQ28 keeps the
 * low 32 bits (exact for factors below 1); QX__MulQ28Sat clamps the product to the 32-bit
 * range instead, so a scaled exponent too large for the radix cannot wrap to the other sign.
 * Internal helpers of the functions and macros below; not part of the interface.          */
#define QX__LN2_Q28     186065279 /* ln 2    = 0.693147180 */
#define QX__LOG10_2_Q28 80807124  /* log10 2 = 0.301029996 */
#define QX__LOG2E_Q28   387270501 /* log2 e  = 1.442695041 */
#define QX__LOG2_10_Q28 891723283 /* log2 10 = 3.321928095 */
#define QX__MULQ28(v, k)                                                                           \
    ((int32_t)(uint32_t)(uint64_t)(((int64_t)(int32_t)(v) * (int64_t)(k) + ((int64_t)1 << 27)) >>  \
                                   28))
static inline int32_t QX__MulQ28Sat(int32_t v, int32_t k) {
    int64_t q = ((int64_t)v * k + ((int64_t)1 << 27)) >> 28;
    return q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : (int32_t)q;
}

/* QX_pow2: 2^x for x = value at radix `radix` (0..31), result at the same radix.
 * Method: x = p + f with p = floor(x); 2^f from a 65-entry table interpolated over the ten
 * fraction bits below the index (the fraction is first truncated to 16 bits), then scaled by
 * 2^p at radix 16 (floor) and brought to the caller's radix (floor).
 * Error: the radix-16 mantissa 2^f * 65536 is within -1.5 .. +2.1 raw units of the true
 * value (-2.9 .. +2.1 for radix > 16, from the truncated fraction); the result is that error
 * times 2^p at radix 16, less the floors of the shifts (under one step each).
 * Range: 0 when p < -29 or when the result is below one step at the radix (at radix 16 for
 * x < -16.0); QX_POS_INF (raw 0x7FFFFFFF at every radix) when p > 29 or when the result
 * does not fit at the radix (at radix 16 for x >= 15.0). Never wraps; non-decreasing in x.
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
 * A value of 0 or less gives QX_LOG2_MIN scaled the same way: raw -1488476806 (about
 * -22712.4 as s15.16) at every output radix. QX_ln(131072, 16, 16) (ln 2) is 45426.        */
int32_t QX_ln(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_log10: base-10 logarithm: QX_log2 of the same arguments times log10 2 by the constant
 * multiply above. At radix 16 in and out within -1.7 .. +0.7 raw units. A value of 0 or
 * less gives raw -646437264 (about -9863.8 as s15.16) at every output radix.
 * QX_log10(655360, 16, 16) (10.0) is 65536, QX_log10(6553600, 16, 16) is 131072.          */
int32_t QX_log10(int32_t value, uint32_t radix, uint32_t out_radix);

/* QX_EXP(value, radix): e^x at the value's radix: QX_pow2 of value * log2 e, the product
 * rounded at the value's radix (its half-step error shows: QX_EXP(65536, 16) is 178146,
 * 2.718292). At radix 16 within 0.004% of e^x plus one raw unit; QX_POS_INF from x of
 * about 10.3972 on (the result does not fit), 0 below one step.
 * A scaled exponent x * log2 e outside the radix's range saturates rather than wraps: too
 * large gives QX_POS_INF at every radix; too negative gives 0 at radixes 0..26, and at
 * radixes 27..31 (range at most +-16.0) 2 to the most negative value there, e.g. 0.5 at
 * radix 31: larger than the true result. Evaluates its argument once.                     */
#define QX_EXP(value, radix) QX_pow2(QX__MulQ28Sat((value), QX__LOG2E_Q28), (radix))

/* QX_POW10(value, radix): 10^x at the value's radix: QX_pow2 of value * log2 10, rounded
 * at the value's radix like QX_EXP (QX_POW10(65536, 16) is 655368, 10.000122). At radix 16
 * within 0.004% of 10^x plus one raw unit; QX_POS_INF from x of about 4.5154 on, 0 below
 * one step. Saturates like QX_EXP. Evaluates its argument once.                           */
#define QX_POW10(value, radix) QX_pow2(QX__MulQ28Sat((value), QX__LOG2_10_Q28), (radix))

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
#define QX_ADSR_FULL ((int32_t)0x40000000)

/* Stages, the values of qx_adsr_t.state. Any other value behaves like QX_ADSR_IDLE.        */
#define QX_ADSR_IDLE    0 /* silent: every step outputs 0                                    */
#define QX_ADSR_ATTACK  1 /* level rising from 0 toward QX_ADSR_FULL                         */
#define QX_ADSR_DECAY   2 /* level falling from full toward the sustain level                */
#define QX_ADSR_SUSTAIN 3 /* level held at the sustain level                                 */
#define QX_ADSR_RELEASE 4 /* level falling toward 0                                          */

typedef struct qx_adsr_t {
    uint8_t state;       /* current stage, QX_ADSR_IDLE .. QX_ADSR_RELEASE                   */
    int32_t level;       /* current level, 0 .. QX_ADSR_FULL                                 */
    int32_t sustain;     /* sustain level, 0 .. QX_ADSR_FULL                                 */
    int32_t attack_inc;  /* added per attack step: QX_ADSR_FULL / attack duration            */
    int32_t decay_dec;   /* subtracted per decay step: (QX_ADSR_FULL - sustain) / decay      */
    int32_t release_dec; /* subtracted per release step: QX_ADSR_FULL / release duration     */
} qx_adsr_t;

/* Set up env and silence it (stage idle, level 0). The only function that divides.
 *  attack, release: durations in samples; the rate is QX_ADSR_FULL / duration, truncated,
 *    so a stage may take one step more than its duration (exactly the duration when it
 *    divides 2^30). 0 means one step. Above 2^30 the rate is 0: an attack then stays at 0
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

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QX_MATH_H */
