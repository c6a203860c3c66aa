// trig_bam.cpp - sine, cosine and tangent of BAM angles and of whole degrees.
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
const uint16_t gQX_SIN_TAB_Q[129] QX_ROM = {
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
const uint16_t gQX_TAN_TAB_O[65] QX_ROM = {
    0,     402,   804,   1207,  1610,  2013,  2417,  2822,  3227,  3634,  4042,  4450,  4861,
    5272,  5686,  6101,  6518,  6937,  7358,  7782,  8208,  8637,  9068,  9503,  9940,  10381,
    10825, 11273, 11725, 12180, 12640, 13104, 13573, 14046, 14525, 15009, 15498, 15993, 16494,
    17001, 17515, 18035, 18563, 19098, 19640, 20191, 20750, 21318, 21895, 22481, 23078, 23685,
    24302, 24931, 25572, 26226, 26892, 27572, 28266, 28975, 29699, 30440, 31198, 31973, 32768,
};

} // extern "C"

#if QX_SMALL_CORE
namespace qx_internal {

// floor(2^40 / d) for 2^9 <= d < 2^25, exact, from 16 x 16 -> 32-bit products:
//  - D = d << s in [2^31, 2^32) (s = 7..22); y ~ 2^47 / D from gQX_RECIP_TAB interpolated
//    over the ten bits below the index (y <= 65535, within 1.4e-4 relative), so the first
//    estimate q = y << (s - 7) (below 2^31) is within 1.5e-4 * 2^40 / d of the quotient.
//  - Each step forms the remainder 2^40 - q * d modulo 2^32, which is exact as a signed word
//    (2^40 is 0 modulo 2^32 and |remainder| < 1.5e-4 * 2^40 < 2^28), and adds its quotient
//    by d estimated as remainder * y / 2^(47 - s): first from remainder >> 13 (|product|
//    < 2^31; within 65 of the quotient after it), then from remainder >> (25 - s) (the
//    remainder is below 66 d < 2^(32 - s + 7)). Both estimates floor, and the first is
//    never above the quotient: after the second, q is the quotient or one below.
//  - One unit step when the remainder 2^40 - q * d is still d or more.
uint32_t div_2p40_narrow(uint32_t d) {
    const uint32_t s = clz32(d);
    const uint32_t hn = (d << s) >> 15; // 2^16 .. 2^17 - 1
    const uint32_t j = (hn >> 10) - 64u;
    const uint32_t y0 = rom(&gQX_RECIP_TAB[j]);
    const int32_t y = (int32_t)(y0 - (((y0 - rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10));
    uint32_t q = (uint32_t)y << (s - 7u);
    int32_t r = (int32_t)(0u - q * d);
    q += (uint32_t)(((r >> 13) * y) >> (34u - s));
    r = (int32_t)(0u - q * d);
    q += (uint32_t)(((r >> (25u - s)) * y) >> 22);
    // q is now the quotient or one below it, never above (every d of the range is checked).
    return (0u - q * d) >= d ? q + 1u : q;
}

} // namespace qx_internal
#endif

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
    const uint32_t base = qx_internal::rom(&gQX_TAN_TAB_O[i]);
    const uint32_t df =
        f ? (uint32_t)(qx_internal::rom(&gQX_TAN_TAB_O[i + 1]) - base) * f : 0u; // i < 64 if f
    return {base + ((df + 64u) >> 7), base, df};
}

// The same interpolation at radix 19 (16 times finer than Q15): U[i] * 16 + round(d*f*16/128).
inline uint32_t tan_r19(const TanQ15& q) {
    return q.base * 16u + ((q.df * 16u + 64u) >> 7);
}

} // namespace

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
    const uint32_t hi = qx_internal::rom(&gQX_SIN_TAB_Q[j + 1]);
    const uint32_t y =
        hi + (uint32_t)((int32_t)((qx_internal::rom(&gQX_SIN_TAB_Q[j]) - hi) * k + 64u) >> 7);
#else
    const uint32_t k = ang & 127u;
    // Table indices in the address width (no zero extension): only bits 7..13 are read, so a
    // 16-bit address width loses nothing.
    const uintptr_t w = (uintptr_t)ang;
    uint32_t y;
    if ((ang & 0x4000u) == 0) {
        const uintptr_t i = (w >> 7) & 127u;
        if (i == 0) {
            const int32_t r = (int32_t)((k * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t lo = qx_internal::rom(&gQX_SIN_TAB_Q[i]);
        y = lo + (((qx_internal::rom(&gQX_SIN_TAB_Q[i + 1]) - lo) * k + 64u) >> 7);
    } else {
        const uintptr_t j = (~w >> 7) & 127u;
        if (j == 0) {
            const int32_t r = (int32_t)(((128u - k) * 102944u + 8192u) >> 14);
            return (r ^ m) - m;
        }
        const uint32_t hi = qx_internal::rom(&gQX_SIN_TAB_Q[j + 1]);
        // (T[j] - T[j+1]) * k + 64 <= 0: floored as a signed word, -(((d * k + 63) >> 7)).
        y = hi + (uint32_t)((int32_t)((qx_internal::rom(&gQX_SIN_TAB_Q[j]) - hi) * k + 64u) >> 7);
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
// call the sine's one copy of the body (code size), other targets inline it.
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
//    (2^31 / u) << 4. u >= 50 for every such c, so the shifted quotient stays below
//    2^31. The largest finite result is 687194752 (10485.76), one step from a pole, so no
//    finite result equals a sentinel.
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
    } else {
        r = qx_internal::div_2p31(n) << (fine ? 4u : 0u); // n >= 50
    }
    // r <= 2^31 - 1 on every path, so the conversion and the negation are exact.
    const int32_t s = (int32_t)r;
    return (ang & 0x4000u) ? -s : s;
}

// Tangent of whole degrees. Poles (|degrees| mod 360 = 90 or 270) take their sign from the
// argument: positive degrees give QX_POS_INF, negative ones QX_NEG_INF (-QX_POS_INF, formed
// from the sign mask, so that both signs share one path).
int32_t QX_TanI(int32_t degrees) {
    const uint32_t d = qx_internal::mod360(qx_internal::magnitude(degrees));
    const int32_t neg = degrees >> 31; // -1 for a negative count, else 0
    if (d == 90u || d == 270u) return (QX_POS_INF ^ neg) - neg;
    const uint32_t b = qx_internal::deg_whole_to_bam(d);
    return qx_tan_bam((uint16_t)(neg != 0 ? 0u - b : b));
}

} // extern "C"
