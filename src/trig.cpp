// trig.cpp - sine, cosine and tangent of BAM angles and of whole degrees; conversion of
// radians and degrees at any radix to BAM, and their sine, cosine and tangent.
//
// A BAM angle is a uint16_t, 65536 steps to the turn. Bits 15..14 are the quadrant, bits
// 13..0 the offset within it. Every function first folds the angle into the first quadrant:
// the folded angle a is the offset in quadrants 0 and 2 and 0x4000 - offset in quadrants 1
// and 3, so 1 <= a <= 0x3FFF whenever the angle is not a multiple of 90 degrees, and
// |sin|, |tan| of the folded angle equal those of the whole angle. Bits 13..7 of a index a
// table, bits 6..0 are the linear-interpolation fraction in 128ths of a table interval
// (128 BAM steps, about 0.70 degrees). All arithmetic is on non-negative 32-bit words, so
// every right shift below is a floor and no intermediate can overflow.
#include "qx_internal.h"

extern "C" {

// Quarter-wave sine, Q15 (32768 = 1.0): entry i = round(32768 * sin(pi/2 * i/128)),
// i = 0..128, rounded to nearest. The last entry, 32768, does not fit int16_t, hence
// uint16_t. Strictly rising; the largest interval difference is 402.
const uint16_t gQX_SIN_TAB_Q[129] = {
    0,     402,   804,   1206,  1608,  2009,  2411,  2811,  3212,  3612,  4011,  4410,  4808,
    5205,  5602,  5998,  6393,  6787,  7180,  7571,  7962,  8351,  8740,  9127,  9512,  9896,
    10279, 10660, 11039, 11417, 11793, 12167, 12540, 12910, 13279, 13646, 14010, 14373, 14733,
    15091, 15447, 15800, 16151, 16500, 16846, 17190, 17531, 17869, 18205, 18538, 18868, 19195,
    19520, 19841, 20160, 20475, 20788, 21097, 21403, 21706, 22006, 22302, 22595, 22884, 23170,
    23453, 23732, 24008, 24279, 24548, 24812, 25073, 25330, 25583, 25833, 26078, 26320, 26557,
    26791, 27020, 27246, 27467, 27684, 27897, 28106, 28311, 28511, 28707, 28899, 29086, 29269,
    29448, 29622, 29792, 29957, 30118, 30274, 30425, 30572, 30715, 30853, 30986, 31114, 31238,
    31357, 31471, 31581, 31686, 31786, 31881, 31972, 32058, 32138, 32214, 32286, 32352, 32413,
    32470, 32522, 32568, 32610, 32647, 32679, 32706, 32729, 32746, 32758, 32766, 32768,
};

// First-octant tangent, Q15: entry i = round(32768 * tan(pi/4 * i/64)), i = 0..64, rounded
// to nearest; 0 to 45 degrees in 64 intervals of 128 BAM steps. Strictly rising; the
// largest interval difference is 795.
const uint16_t gQX_TAN_TAB_O[65] = {
    0,     402,   804,   1207,  1610,  2013,  2417,  2822,  3227,  3634,  4042,  4450,  4861,
    5272,  5686,  6101,  6518,  6937,  7358,  7782,  8208,  8637,  9068,  9503,  9940,  10381,
    10825, 11273, 11725, 12180, 12640, 13104, 13573, 14046, 14525, 15009, 15498, 15993, 16494,
    17001, 17515, 18035, 18563, 19098, 19640, 20191, 20750, 21318, 21895, 22481, 23078, 23685,
    24302, 24931, 25572, 26226, 26892, 27572, 28266, 28975, 29699, 30440, 31198, 31973, 32768,
};

} // extern "C"

namespace {

// The folded first-quadrant angle of `angle`, 1..0x3FFF for an offset of 1..0x3FFF.
inline uint32_t fold(uint32_t angle, uint32_t offset) {
    return (angle & 0x4000u) ? 0x4000u - offset : offset;
}

// Q15 tangent of a folded angle x (0..0x2000) by linear interpolation in gQX_TAN_TAB_O:
// t = U[i] + round(d * f / 128), ties up. At x = 0x2000 (i = 64, f = 0) only U[64] is read.
// U[i] and the unshifted product d * f are returned as well for the radix-19 form.
struct TanQ15 {
    uint32_t t;    // tangent, Q15, 0..32768
    uint32_t base; // U[i]
    uint32_t df;   // d * f, the unshifted interpolation term, 0..795*127
};

inline TanQ15 tan_q15(uint32_t x) {
    const uint32_t i = x >> 7; // 0..64
    const uint32_t f = x & 127u;
    const uint32_t base = gQX_TAN_TAB_O[i];
    const uint32_t df = f ? (uint32_t)(gQX_TAN_TAB_O[i + 1] - base) * f : 0u; // i < 64 if f
    return {base + ((df + 64u) >> 7), base, df};
}

// The same interpolation at radix 19 (16 times finer than Q15): U[i] * 16 + round(d*f*16/128).
inline uint32_t tan_r19(const TanQ15& q) {
    return q.base * 16u + ((q.df * 16u + 64u) >> 7);
}

} // namespace

extern "C" {} // extern "C"

namespace {

// Sine of the BAM angle in the low 16 bits of `ang` (higher bits are ignored), s15.16.
// Shared by qx_sin_bam and qx_cos_bam, which passes the angle plus a quarter turn unwrapped.
// With the folded angle a = 128 i + f (i = a >> 7, f = a & 127):
//  - a <= 127 (within 0.70 degrees of 0 or 180): sin x ~ x, the angle in radians at radix
//    16: (a * 102944 + 8192) >> 14, where 102944 = round(pi/2 * 65536) and
//    2pi/65536 * 65536 = 102944/16384. a * 102944 < 2^24. The neglected x^3/6 is below
//    2^-20 here, so the result is within 1/65536 of sin x. The axis at 0 and 180 (a = 0)
//    gives 0.
//  - Otherwise y = T[i] + round((T[i+1] - T[i]) * f / 128) in gQX_SIN_TAB_Q, ties up (Q15,
//    product <= 402 * 127), doubled to s15.16, so the result is even.
//  - Negated in quadrants 2 and 3 (bit 15).
// Quadrants 0 and 2 (a = offset) read i, f straight from the angle's bits: i = bits 13..7,
// f = bits 6..0, and i = 0 is exactly the small-angle case. Quadrants 1 and 3
// (a = 0x4000 - offset) interpolate downwards from the upper entry instead: with
// j = (a - 1) >> 7 = 127 - i' (i' = bits 13..7 of the offset) and k = bits 6..0 of the
// angle, y = T[j+1] - ((T[j+1] - T[j]) * k + 63) >> 7, which equals the form above for every
// a (for f != 0, j = i and k = 128 - f; for f = 0, k = 0 and y = T[i]). So the axis at 90 and
// 270 (a = 0x4000) reads T[128] with k = 0, giving 65536 without a test, and no index passes
// the last entry. Here j = 0 means a = 128 - k (1..128): the small-angle form, which at
// a = 128 gives 804, the table value 2 * T[1].
// Error: chord error h^2/8 * max|sin''| with h = pi/256 is 0.62 Q15 steps, table rounding
// 0.5 and interpolation rounding 0.5 more: at most 1.62 Q15 = 3.24 s15.16 steps. Measured
// over all 65536 angles: |result - 65536 sin x| <= 2.88.
QX_HOT_INLINE int32_t sin_bam_core(uint32_t ang) {
    // 0 in quadrants 0 and 1, -1 in quadrants 2 and 3.
    const int32_t m = (int32_t)(int16_t)(uint16_t)ang >> 31;
#if QX_SMALL_CORE
    // One path for every quadrant, on the folded angle a (0..0x4000), smaller than the two
    // below: the downward form with j = (a - 1) >> 7 and k = (-a) & 127 (bits 6..0 of
    // 0x4000 - a), which equals the upward one at every a, and the small-angle form for
    // a <= 128, where j = 0 (at a = 128 both give 804).
    const uint32_t offset = ang & 0x3FFFu;
    const uint32_t a = fold(ang, offset);
    if (a <= 128u) {
        const int32_t r = (int32_t)((a * 102944u + 8192u) >> 14);
        return (r ^ m) - m;
    }
    const uintptr_t j = (a - 1u) >> 7; // 1..127
    const uint32_t k = (0u - a) & 127u;
    const uint32_t hi = gQX_SIN_TAB_Q[j + 1];
    const uint32_t y = hi + (uint32_t)((int32_t)((gQX_SIN_TAB_Q[j] - hi) * k + 64u) >> 7);
#else
    const uint32_t k = ang & 127u;
    const uintptr_t w = ang; // table indices in the address width: no zero extension
    uint32_t y;
    if ((ang & 0x4000u) == 0) {
        const uintptr_t i = (w >> 7) & 127u;
        if (i == 0) {
            const int32_t r = (int32_t)((k * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t lo = gQX_SIN_TAB_Q[i];
        y = lo + (((gQX_SIN_TAB_Q[i + 1] - lo) * k + 64u) >> 7);
    } else {
        const uintptr_t j = (~w >> 7) & 127u;
        if (j == 0) {
            const int32_t r = (int32_t)(((128u - k) * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t hi = gQX_SIN_TAB_Q[j + 1];
        // (T[j] - T[j+1]) * k + 64 <= 0: floored as a signed word, -(((d * k + 63) >> 7)).
        y = hi + (uint32_t)((int32_t)((gQX_SIN_TAB_Q[j] - hi) * k + 64u) >> 7);
    }
#endif
    // Doubled to s15.16 and signed in one product: y * 2 or y * -2 (as unsigned words).
    return (int32_t)(y * ((uint32_t)m * 4u + 2u));
}

} // namespace

extern "C" {

int32_t qx_sin_bam(uint16_t angle) {
    return sin_bam_core(angle);
}

// cos x = sin(x + 90 degrees); the core reads only the low 16 bits of the sum. Small cores
// keep one copy of the body and call it (some 15 cycles more, about 120 bytes less).
int32_t qx_cos_bam(uint16_t angle) {
#if QX_SMALL_CORE
    return qx_sin_bam((uint16_t)(angle + 0x4000u));
#else
    return sin_bam_core((uint32_t)angle + 0x4000u);
#endif
}

// Tangent of a BAM angle as s15.16.
//  - Offset 0: 0 at 0 and 0x8000, QX_POS_INF at 0x4000, QX_NEG_INF at 0xC000.
//  - Folded a < 0x2000 (below 45 degrees): t = Q15 interpolation in gQX_TAN_TAB_O,
//    result 2t. For t <= 63 (a = 1..20) the interpolation is redone at radix 19 and rounded
//    to s15.16: (u + 4) >> 3, so small angles keep their s15.16 resolution.
//  - Folded a >= 0x2000: tan a = 1 / tan c with the complement c = 0x4000 - a (1..0x2000).
//    t = Q15 tangent of c; result 2^31 / t (unsigned, truncated; 65536 * 32768 / t). For
//    t <= 63 (c = 1..20, the last 20 steps before a pole) the radix-19 value u is used:
//    (2^31 / u) << 4. u >= 50 for every such c; u < 32 would overflow and gives
//    QX_POS_INF (never reached). The largest finite result is 687194752 (10485.76), one
//    step from a pole, so no finite result equals a sentinel.
//  - Negated when bit 14 is set (quadrants 1 and 3): tan(x + 180 degrees) = tan x.
// Error: the Q15 tangent (or cotangent) carries the chord error h^2/8 * max|tan''| =
// (pi/256)^2 / 8 * 4 = 2.47 Q15 steps at 45 degrees, plus 0.5 for the table rounding and 0.5
// for the interpolation rounding: at most 3.47 Q15 steps (2.82 measured below 45 degrees,
// 3.11 for the cotangent including the truncated division). Below 45 degrees that is an
// absolute error; above it the reciprocal turns a cotangent error e into a relative error
// of about e * |tan|. The radix-19 cotangent of the last 20 steps is within 0.52 radix-19
// steps. See qx_math.h for the resulting bounds.
int32_t qx_tan_bam(uint16_t angle) {
    const uint32_t ang = angle;
    const uint32_t offset = ang & 0x3FFFu;
    if (offset == 0) {
        if ((ang & 0x4000u) == 0) return 0;
        return (ang & 0x8000u) ? QX_NEG_INF : QX_POS_INF;
    }
    const uint32_t a = fold(ang, offset);
    // One interpolation serves both octants: the angle itself below 45 degrees, its
    // complement (1..0x2000) from 45 degrees up, whose tangent is then inverted.
    const bool cot = a >= 0x2000u;
    const TanQ15 q = tan_q15(cot ? 0x4000u - a : a);
    const bool fine = q.t <= 63u;               // the radix-19 form
    const uint32_t n = fine ? tan_r19(q) : q.t; // 50.. when fine and cot
    uint32_t r;
    if (!cot) {
        r = fine ? (n + 4u) >> 3 : 2u * n;
    } else if (n < 32u) {
        r = (uint32_t)QX_POS_INF; // not reached: see above
    } else {
        r = (0x80000000u / n) << (fine ? 4u : 0u);
    }
    // r <= 2^31 - 1 on every path, so the conversion and the negation are exact.
    const int32_t s = (int32_t)r;
    return (ang & 0x4000u) ? -s : s;
}

// Tangent of whole degrees. Poles (degrees = 90 mod 180) take their sign from the argument:
// positive degrees give QX_POS_INF, negative ones QX_NEG_INF. The truncated remainder is
// defined for every int32_t (the divisor is not -1).
int32_t QX_TanI(int32_t degrees) {
    const int32_t rem = degrees % 180;
    if (rem == 90 || rem == -90) return degrees > 0 ? QX_POS_INF : QX_NEG_INF;
    return qx_tan_bam(qx_deg_int_to_bam(degrees));
}

} // extern "C"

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

// The argument x at radix r (0..31) brought to radix 16. Forced inline, like rad_scale: as
// calls they cost the radian sine and cosine more than their bodies.
QX_HOT_INLINE int32_t arg_to_r16(int32_t x, uint32_t r) {
    if (r <= 16u) return (int32_t)((uint32_t)x << (16u - r));
    return x >> (r - 16u);
}

// |x| as an unsigned word: INT32_MIN gives 2^31.
inline uint32_t magnitude(int32_t x) {
    return x < 0 ? 0u - (uint32_t)x : (uint32_t)x;
}

// The magnitude of a radix-16 radian angle reduced to 0..411775 (g may equal 2pi).
inline uint32_t reduce_rad(uint32_t mag) {
    if (mag <= (uint32_t)kRadTurn) return mag; // the common case first: one comparison
    if (mag <= 2u * (uint32_t)kRadTurn) return mag - (uint32_t)kRadTurn;
    return mag % (uint32_t)kRadTurn;
}

// Radians at radix 16 times 65536/(2pi), plus 0x8000 for rounding, as a 32-bit word:
//   m * 10430 + m/256 + m/2 - m/16384 - m/8 - m/2048  (each term a flooring shift)
// The multiplier is 10430.378356933594 against 65536/(2pi) = 10430.378350470453, a relative
// excess of 6.2e-10. For the largest |m| that reaches it, 205631, the signed sum stays below
// 2^31 in magnitude; the unsigned word keeps any other m defined.
QX_HOT_INLINE uint32_t rad_scale(int32_t m) {
    return (uint32_t)m * 10430u + (uint32_t)(m >> 8) + (uint32_t)(m >> 1) - (uint32_t)(m >> 14) -
           (uint32_t)(m >> 3) - (uint32_t)(m >> 11) + 0x8000u;
}

// Degrees at radix 16 times 65536/360, plus 0x8000, as a 32-bit word:
//   m * 182 + m/32 + m/64 - m/512  (each term a flooring shift)
// The multiplier is 182.044921875 against 65536/360 = 182.0444444, a relative excess of
// 2.6e-6 (0.016 of a BAM step at 90 degrees). For |m| <= 5898240 the sum stays below 1.1e9.
inline uint32_t deg_scale(int32_t m) {
    return (uint32_t)m * 182u + (uint32_t)(m >> 5) + (uint32_t)(m >> 6) - (uint32_t)(m >> 9) +
           0x8000u;
}

// Degrees at radix 16 (any int32_t) to BAM. The angle is reduced to -180..180 degrees
// (division only outside -360..360), folded into -90..90 degrees with a half-turn offset,
// and scaled by deg_scale.
uint16_t deg_r16_to_bam(int32_t v) {
    if (v < -kDeg360 || v > kDeg360 - 1) v %= kDeg360; // truncating: keeps the sign of v
    if (v > kDeg180 - 1) v -= kDeg360;
    if (v < -kDeg180) v += kDeg360;
    uint32_t half = 0;
    int32_t m = v; // -90 degrees .. just below 90 degrees
    if (v >= kDeg90) {
        m = v - kDeg180;
        half = 0x8000u;
    } else if (v < -kDeg90) {
        m = v + kDeg180;
        half = 0x8000u;
    }
    return (uint16_t)(half + (deg_scale(m) >> 16));
}

} // namespace

namespace qx_internal {

// Radians at radix 16 in 0..411775 (0 to 2pi) to BAM. Angles from pi/2 up to just below
// 3pi/2 are taken relative to pi with a half-turn offset, angles above that relative to 2pi,
// so the scaled value m lies in -102944..102943 (-pi/2..pi/2) and rad_scale stays far inside
// 32 bits. Any other int32_t still gives a defined (wrapped) angle. One copy serves the
// conversion and the radian cosine and tangent.
uint16_t rad_r16_to_bam(int32_t a) {
    uint32_t half = 0;
    int32_t m = a;
    if ((uint32_t)a - (uint32_t)kRadQuarter < (uint32_t)kRadHalf) { // 102944 <= a <= 308830
        m = (int32_t)((uint32_t)a - (uint32_t)kRadHalf);
        half = 0x8000u;
    } else if (a > kRadThreeQuarter - 1) {
        m = (int32_t)((uint32_t)a - (uint32_t)kRadTurn);
    }
    return (uint16_t)(half + (rad_scale(m) >> 16));
}

} // namespace qx_internal

extern "C" {

// Radians at any radix to BAM. The magnitude of the radix-16 angle v is reduced to g in
// 0..411775 (2pi); a negative v gives the angle 2pi - g in 0..411775, which equals v plus
// whole turns (g = 0 gives 2pi, and g = 2pi gives 0: both map to BAM 0).
uint16_t qx_rad_to_bam(int32_t angle, uint32_t radix) {
    const int32_t v = arg_to_r16(angle, radix & 31u);
    const int32_t g = (int32_t)reduce_rad(magnitude(v));
    return qx_internal::rad_r16_to_bam(v < 0 ? kRadTurn - g : g);
}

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

} // namespace

extern "C" {

// Cosine of radians: the linear term within 256 steps of pi/2 and 3pi/2, otherwise the sine
// of the BAM angle of the argument itself (with its sign) plus a quarter turn; the cosine has
// no windows at 0 and pi, where it is flat. That BAM angle, qx_rad_to_bam(angle, radix), is
// taken from g instead of a second reduction: for v >= 0 the conversion reduces v to g
// itself; for v < 0 it adds whole turns up to 0..411774, which is 2pi - g (where g is 0 it
// gives 0 and 2pi - g is 2pi, which rad_r16_to_bam maps like 0), by the shared conversion.
int32_t qx_cos(int32_t angle, uint32_t radix) {
    const int32_t v = arg_to_r16(angle, radix & 31u);
    const int32_t g = (int32_t)reduce_rad(magnitude(v)); // a zero angle gives BAM 0x4000: 1.0
    if (g >= kRadQuarter - 256 && g <= kRadQuarter + 256) return kRadQuarter - g;
    if (g >= kRadThreeQuarter - 256 && g <= kRadThreeQuarter + 256) return g - kRadThreeQuarter;
    const uint16_t bam = qx_internal::rad_r16_to_bam(v < 0 ? kRadTurn - g : g);
    return qx_sin_bam((uint16_t)(bam + 0x4000u));
}

} // extern "C"

namespace {

// Sine (tangent = false) or tangent (true) of radians, one body for both: they share the
// reduction and the windows at 0, pi and 2pi, where both are the linear term (with opposite
// signs next to pi).
//  - Sine, outside the windows: the reduced angle is taken between -pi and pi (m = g - 2pi
//    above pi) and scaled to BAM without a half-turn fold: |m| <= 205631 there, so the
//    scaled sum stays below 2^31 in magnitude. The BAM angle then carries the sign of m.
//  - Tangent, within 2048 steps (0.031 rad) of pi/2 and 3pi/2: tan(pole - d) = cot d ~ 1/d,
//    from the distance D to the pole at radix 24 (poles 26353590 and 79060769 there,
//    rounded): 2^40 / D is 1/d in s15.16. The neglected -d/3 term of cot d is below 0.0105
//    (688 steps) at the window edge, a relative error below 1.1e-4 there. D < 512 (within
//    2^-15 rad of the pole) saturates to QX_POS_INF; the smallest D above that is 545, so
//    the largest finite result, 2017452528, stays below 2^31 and never equals a sentinel.
//    Past the pole (g >= the split point) the result is negated.
//  - Tangent, otherwise: qx_tan_bam of the folded BAM conversion; no such g maps onto a
//    pole.
// The exported functions reach it by a tail call (a branch), which costs the sine about
// four cycles.
__attribute__((noinline)) int32_t rad_sin_tan(int32_t angle, uint32_t radix, bool tangent) {
    const int32_t v = arg_to_r16(angle, radix & 31u);
    // The sign of v in bit 0 and the choice of function in bit 1, in one word that stays in
    // one register across the reduction's division.
    const uint32_t st = ((uint32_t)v >> 31) | (tangent ? 2u : 0u);
    const int32_t g = (int32_t)reduce_rad(magnitude(v)); // 0 for a zero angle: result 0
    int32_t r;
    if (g <= 255) {
        r = g; // sin d = tan d = d
    } else if (g >= kRadHalf - 256 && g <= kRadHalf + 256) {
        r = (st & 2u) ? g - kRadHalf : kRadHalf - g; // tan(pi + d) = d, sin(pi + d) = -d
    } else if (g >= kRadTurn - 255) {
        r = g - kRadTurn; // sin(2pi - d) = tan(2pi - d) = -d
    } else if ((st & 2u) == 0) {
        const int32_t m = g > kRadHalf ? g - kRadTurn : g;
        r = qx_sin_bam((uint16_t)(rad_scale(m) >> 16));
    } else if ((g >= 100896 && g <= 104992) || (g >= 306783 && g <= 310879)) {
        const int32_t k = g <= 104992 ? 26353590 : 79060769; // the pole at radix 24
        // Signed distance to the pole at radix 24 (g * 256 <= 79585024); never 0, since no
        // pole is a multiple of 256. It is positive exactly from the split point (102944 or
        // 308832) on.
        const int32_t e = g * 256 - k;
        const uint32_t d = magnitude(e); // 33..524321
        const uint32_t q = d >= 512u ? (uint32_t)((1ull << 40) / d) : (uint32_t)QX_POS_INF;
        const uint32_t m = 0u - (uint32_t)(e > 0); // all ones past the pole: negate
        r = (int32_t)((q ^ m) - m);
    } else {
        r = qx_tan_bam(qx_internal::rad_r16_to_bam(g));
    }
    return apply_sign(r, (st & 1u) != 0);
}

} // namespace

extern "C" {

int32_t qx_sin(int32_t angle, uint32_t radix) {
    return rad_sin_tan(angle, radix, false);
}

int32_t qx_tan(int32_t angle, uint32_t radix) {
    return rad_sin_tan(angle, radix, true);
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

// A degree offset l at radix 24 (|l| <= 3584000) in radians as s15.16, rounded:
// S(l) = l/512 + l/64 - l/2^19 - l/8192 - l/2^20 (flooring shifts) multiplies by
// 0.01745319366 against pi/180 = 0.01745329252 (relative error 5.7e-6), giving radians at
// radix 24; + 128 >> 8 rounds to radix 16.
inline int32_t deg24_to_rad16(int32_t l) {
    const int32_t s = (l >> 9) + (l >> 6) - (l >> 19) - (l >> 13) - (l >> 20);
    return (s + 128) >> 8;
}

// The magnitude a of a degree angle at radix r (1..31), reduced modulo 360 degrees and given
// at radix 16, in the low 25 bits: W * 65536 + the fraction bits of a at radix 16 (shifted
// right, flooring, from a radix above 16), where W = (a >> r) mod 360 is the whole-degree
// count and the fraction bits F are those of a below radix r. With `negate`, the reduced angle
// is that of -a instead, 360 degrees minus a reduced (0 when a is a whole turn), formed on
// W and F before the radix change so that the flooring applies to the result: (360 - W, 0)
// when F = 0, else (359 - W, 2^r - F). Bit 31 is set when F = 0 (a whole number of degrees);
// then bits 16..24 are the whole degrees 0..359 and bits 0..15 are zero. One copy serves the
// three degree functions. Only counts of 360 or more divide.
__attribute__((noinline)) uint32_t deg_reduce(uint32_t a, uint32_t r, bool negate) {
    uint32_t w = a >> r; // 0..2^30
    if (w >= 360u) w %= 360u;
    const uint32_t one = 1u << r;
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

// Sine (quarter = 0) or cosine (quarter = 0x4000) of degrees; one body for both, since the
// cosine is the sine of the BAM angle plus a quarter turn, and its values at whole multiples
// of 90 degrees are the sine's 90 degrees on.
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
__attribute__((noinline)) int32_t deg_sin_cos(int32_t angle, uint32_t radix, uint32_t quarter) {
    const uint32_t r = radix & 31u;
    if (r == 0) return qx_sin_bam((uint16_t)(qx_deg_int_to_bam(angle) + quarter));
    const bool neg = quarter == 0 && angle < 0;
    const uint32_t a = magnitude(angle);
    const uint32_t p = deg_reduce(a, r, false);
    // A whole multiple of 90 degrees goes exactly onto its axis: q = floor(d / 90) for
    // d = 0..359 (729 / 65536 is 1/89.9), and the BAM angle is q quarter turns.
    const uint32_t d = (p >> 16) & 511u;
    const uint32_t q = (d * 729u) >> 16;
    uint32_t b;
    if ((p >> 31) && q * 90u == d) {
        b = q << 14;
    } else {
        if (quarter) {
            uint32_t v = r > 16u ? a >> (r - 16u) : a << (16u - r); // may wrap below radix 16
            if ((int32_t)v > kDeg360 - 1) v %= (uint32_t)kDeg360;
            // The offset from the zero in the same half turn (a wrapped v, negative as a
            // signed word, lies far below 90 degrees).
            const bool low = (int32_t)v < kDeg180;
            const int32_t off = (int32_t)(v - (uint32_t)(low ? kDeg90 : kDeg270)); // wraps
            if ((uint32_t)off + 14000u <= 28000u) {
                // |offset| <= 14000: offset * 1144 + 32768 stays below 2^25, floored.
                const int32_t lin = (off * 1144 + 32768) >> 16;
                return low ? -lin : lin;
            }
        }
        const bool in_range = r >= 16u || a <= (1u << (15u + r)); // radix-16 |v| <= 2^31
        b = (quarter == 0 && in_range) ? deg_r16_to_bam((int32_t)(p & 0x1FFFFFFu))
                                       : qx_deg_to_bam((int32_t)a, r);
    }
    return apply_sign(qx_sin_bam((uint16_t)(b + quarter)), neg);
}

} // namespace

extern "C" {

int32_t qx_sin_deg(int32_t angle, uint32_t radix) {
    return deg_sin_cos(angle, radix, 0);
}

int32_t qx_cos_deg(int32_t angle, uint32_t radix) {
    return deg_sin_cos(angle, radix, 0x4000u);
}

// Tangent of degrees at any radix 0..31. The angle is reduced to g in 0 .. 360 degrees (one
// step less) at its own radix: the magnitude modulo 360 degrees, and for a negative angle
// 360 degrees minus that (deg_reduce). g keeps exactly the angle's fraction bits, and its
// radix-16 value v is below 360 degrees (23592960) at every radix.
//  - Whole multiples of 90 degrees: 0 at 0 and 180; at 90 and 270 the sign of the argument
//    picks the sentinel (QX_POS_INF for a positive argument, QX_NEG_INF for a negative one).
//  - Within 13999 steps above 0, 14000 either side of 180 and 13999 below 360: the linear
//    term, from the offset at radix 24 (held in 32 bits; the 180-degree offset wraps through
//    uint32_t) by deg24_to_rad16.
//  - Otherwise qx_tan_bam of the BAM angle of v; a BAM angle that rounds onto a pole gives
//    QX_POS_INF below the pole and QX_NEG_INF at or above it.
int32_t qx_tan_deg(int32_t angle, uint32_t radix) {
    const uint32_t r = radix & 31u;
    if (r == 0) return QX_TanI(angle);
    const uint32_t p = deg_reduce(magnitude(angle), r, angle < 0);
    if (p >> 31) {
        const uint32_t d = (p >> 16) & 511u; // 0..359
        if (d == 0 || d == 180) return 0;
        if (d == 90 || d == 270) return angle > 0 ? QX_POS_INF : QX_NEG_INF;
    }
    const int32_t v = (int32_t)(p & 0x1FFFFFFu); // 0..23592959
    if (v <= 13999) return deg24_to_rad16(v * 256);
    if (v >= kDeg180 - 14000 && v <= kDeg180 + 14000) {
        return deg24_to_rad16((int32_t)((uint32_t)v * 256u + 0x4C000000u)); // v*256 - 180*2^24
    }
    if (v >= kDeg360 - 13999) {
        return -deg24_to_rad16((int32_t)(0x68000000u - (uint32_t)v * 256u)); // 360*2^24 - v*256
    }
    const uint16_t b = deg_r16_to_bam(v);
    if ((b & 0x3FFFu) == 0) { // only the poles: the windows keep 0 and 180 degrees apart
        return v < (b == 0x4000u ? kDeg90 : kDeg270) ? QX_POS_INF : QX_NEG_INF;
    }
    return qx_tan_bam(b);
}

} // extern "C"
