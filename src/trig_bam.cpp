// trig_bam.cpp - sine, cosine and tangent of BAM angles and of whole degrees.
//
// A BAM angle is a uint16_t, 65536 steps to the turn. Bits 15..14 are the quadrant, bits
// 13..0 the offset within it. Every function works on the first quadrant: the folded angle
// a is the offset in quadrants 0 and 2 and 0x4000 - offset in quadrants 1 and 3, so
// 1 <= a <= 0x3FFF whenever the angle is not a multiple of 90 degrees, and |sin|, |tan| of
// the folded angle equal those of the whole angle. Bits 13..7 of a index a table, bits 6..0
// are the linear-interpolation fraction in 128ths of a table interval (128 BAM steps, about
// 0.70 degrees). The sine's body is qx_internal::sin_bam_core in qx_internal.h. Every
// intermediate is a non-negative word, of 32 bits or, on 8-bit AVR, of 16 bits where the
// bounds stated beside it allow, so every right shift is a floor and nothing overflows.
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

#if QX_WHOLE_DEG_TABLE
// Sine of whole degrees, Q15: entry d = y(round(d * 65536 / 360)) for d = 0..90, where y(a) is
// the interpolation of gQX_SIN_TAB_Q that qx_sin_bam takes at the folded angle a (T[i] +
// round((T[i+1] - T[i]) * f / 128), ties up, i = a >> 7, f = a & 127; 0 at d = 0), so that
// twice an entry is qx_sin_bam of that BAM angle. Strictly rising, 0 to 32768.
const uint16_t gQX_SIN_DEG_TAB[91] = {
    0,     572,   1143,  1715,  2285,  2855,  3425,  3992,  4559,  5124,  5689,  6251,  6815,
    7372,  7928,  8482,  9033,  9581,  10126, 10669, 11207, 11743, 12275, 12803, 13328, 13848,
    14364, 14876, 15383, 15885, 16383, 16876, 17363, 17845, 18325, 18796, 19261, 19721, 20175,
    20622, 21063, 21498, 21926, 22348, 22762, 23170, 23571, 23965, 24350, 24730, 25101, 25464,
    25821, 26169, 26509, 26841, 27165, 27482, 27789, 28088, 28378, 28660, 28933, 29196, 29452,
    29698, 29935, 30163, 30381, 30591, 30792, 30983, 31163, 31336, 31498, 31651, 31794, 31927,
    32052, 32165, 32270, 32364, 32449, 32524, 32588, 32643, 32687, 32723, 32748, 32763, 32768,
};
#endif

} // extern "C"

#if QX_SMALL_CORE
namespace qx_internal {

// floor(2^40 / d) for 2^9 <= d < 2^25, exact, from 16 x 16 -> 32-bit products:
//  - D = d << s in [2^31, 2^32) (s = 7 + t, t = 0..15); y ~ 2^47 / D from gQX_RECIP_TAB
//    interpolated over the ten bits below the index (y <= 65535, within 1.4e-4 relative), so
//    the first estimate q = y << t (below 2^31) is within 1.5e-4 * 2^40 / d of the quotient.
//  - Each step forms the remainder 2^40 - q * d modulo 2^32, which is exact as a signed word
//    (2^40 is 0 modulo 2^32 and |remainder| < 1.5e-4 * 2^40 < 2^28), and adds its quotient
//    by d estimated as remainder * y / 2^(40 - t): first from remainder >> 13 (|product|
//    < 2^31; shifted by 27 - t; within 65 of the quotient after it), then from remainder
//    >> (18 - t) (the remainder is below 66 d < 2^(32 - t)), shifted by 22. Both estimates
//    floor, and the first is never above the quotient: after the second, q is the quotient
//    or one below.
//  - One unit step when the remainder 2^40 - q * d is still d or more.
uint32_t div_2p40_narrow(uint32_t d) {
    // D = d << s by four test-and-shift steps from d << 7 (2^16 .. 2^32 - 1, since
    // 2^9 <= d < 2^25): by 8 below 2^24, then by 4, 2 and 1 until the top bit is set.
    // t = s - 7, 0..15.
    uint32_t D = d << 7, t = 0;
    if ((D >> 24) == 0) {
        D <<= 8;
        t += 8;
    }
    if ((D >> 28) == 0) {
        D <<= 4;
        t += 4;
    }
    if ((D >> 30) == 0) {
        D <<= 2;
        t += 2;
    }
    if ((D >> 31) == 0) {
        D <<= 1;
        t += 1;
    }
    // The entry pair at j = bits 30..25 of D (bits 16..10 of hn = D >> 15, less 64), and
    // the ten bits below them (hn & 0x3FF) as the interpolation fraction.
    const uint16_t* const e = &gQX_RECIP_TAB[(D << 1) >> 26];
    const uint32_t y0 = rom(e);
    const int32_t y = (int32_t)(y0 - (((y0 - rom(e + 1)) * ((D << 7) >> 22)) >> 10));
    uint32_t q = (uint32_t)y << t;
    int32_t r = (int32_t)(0u - q * d);
    q += (uint32_t)(((r >> 13) * y) >> (27u - t));
    r = (int32_t)(0u - q * d);
    q += (uint32_t)(((r >> (18u - t)) * y) >> 22);
    // q is now the quotient or one below it, never above (every d of the range is checked).
    return (0u - q * d) >= d ? q + 1u : q;
}

// floor(2^31 / n) for 1 <= n < 2^16, exact, from 32-bit products:
//  - N = n << s in [2^15, 2^16) (s = 0..15) by four test-and-shift steps.
//  - y ~ 2^31 / N from gQX_RECIP_TAB (round(65536 / (1 + j/64))) at j = bits 14..9 of N,
//    interpolated over the nine bits below them: y <= 65535 and y N < 2^32, so
//    e = 2^31 - y N is exact as a signed word; |e| <= 161377 (below 2^18) over the range.
//  - The quotient 2^31 / n is y 2^s + e / n exactly. The correction e / n is taken as
//    floor(e / 16) * y / 2^(27 - s) (|e / 16| < 2^14 and y < 2^16, so the product stays
//    below 2^30 in magnitude), which is never above e / n: y / 2^31 is (1 - e / 2^31) / N,
//    and both that factor and the floors move the term down. It falls short by
//    e^2 / (2^31 n) for the estimate, under 15 * 2^(s - 15) for the dropped bits of e and
//    under 1 for the last floor; over every n of the range q is the quotient or one below.
//  - One unit step when the remainder 2^31 - q n is still n or more.
// The body, inline in the tangent (its one hot caller), out of line for every other caller.
QX_HOT_INLINE uint32_t div_2p31_body(uint32_t n) {
    uint32_t N = n, s = 0;
    if (N < 0x100u) {
        N <<= 8;
        s = 8;
    }
    if ((N >> 12) == 0) {
        N <<= 4;
        s += 4;
    }
    if ((N >> 14) == 0) {
        N <<= 2;
        s += 2;
    }
    if ((N >> 15) == 0) {
        N <<= 1;
        s += 1;
    }
    const uint16_t* const t = &gQX_RECIP_TAB[(N >> 9) - 64u];
    const uint32_t y0 = rom(t);
    const uint32_t y = y0 - (((y0 - rom(t + 1)) * (N & 511u)) >> 9);
    const int32_t e = (int32_t)(UINT32_C(0x80000000) - y * N);
    const uint32_t q = (y << s) + (uint32_t)(((e >> 4) * (int32_t)y) >> (27u - s));
    return (UINT32_C(0x80000000) - q * n) >= n ? q + 1u : q;
}

uint32_t div_2p31_narrow(uint32_t n) {
    return div_2p31_body(n);
}

} // namespace qx_internal
#endif

namespace {

// Q15 tangent of a folded angle x (21..0x2000) by linear interpolation in gQX_TAN_TAB_O:
// t = U[i] + round(d * f / 128), ties up, with i = x >> 7, f = x & 127 and d = U[i+1] - U[i]
// (<= 795, so d * f <= 100965). At f = 0 only U[i] is read (x = 0x2000: i = 64, the last
// entry). 8-bit AVR forms the product from 8 x 8-bit multiplies in 16-bit words: with
// d = 256 dh + dl (dh <= 3), floor((d f + 64) / 128) = 2 dh f + floor((dl f + 64) / 128),
// exact because 256 dh f is a multiple of 128, and dl f + 64 <= 32449.
inline uint32_t tan_q15(uint32_t x) {
    const uintptr_t i = (uintptr_t)(x >> 7); // 0..64
    const uint16_t base = qx_internal::rom(&gQX_TAN_TAB_O[i]);
#if defined(__AVR__)
    const uint8_t f = (uint8_t)x & 127u;
    if (f == 0) return base;
    const uint16_t d = (uint16_t)(qx_internal::rom(&gQX_TAN_TAB_O[i + 1]) - base); // i < 64
    const uint8_t dh = (uint8_t)(d >> 8), dl = (uint8_t)d;
    return (uint16_t)(base + (uint16_t)(dh * f) * 2u + ((uint16_t)(dl * f + 64u) >> 7));
#else
    const uint32_t f = x & 127u;
    if (f == 0) return base;
    const uint32_t d = qx_internal::rom(&gQX_TAN_TAB_O[i + 1]) - base; // i < 64 when f != 0
    return base + ((d * f + 64u) >> 7);
#endif
}

} // namespace

extern "C" {

int32_t qx_sin_bam(uint16_t angle) {
    return qx_internal::sin_bam_core(angle);
}

// cos x = sin(x + 90 degrees); the core reads only the low 16 bits of the sum. Small cores
// and AVR call the sine's one copy of the body (code size), other targets inline it.
int32_t qx_cos_bam(uint16_t angle) {
#if QX_SMALL_CORE || defined(__AVR__)
    return qx_sin_bam((uint16_t)(angle + 0x4000u));
#else
    return qx_internal::sin_bam_core((uint32_t)angle + 0x4000u);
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
#if QX_NO_MULTIPLY
// Where QX_NO_MULTIPLY, the same steps in 16-bit words (the folded angle, the interpolated
// value n <= 32768 and the shift), and the quotient by the library division (code size).
int32_t qx_tan_bam(uint16_t angle) {
    const uint16_t offset = angle & 0x3FFFu;
    const uint16_t x = (angle & 0x2000u) ? (uint16_t)(0x4000u - offset) : offset;
    const bool cot = ((angle ^ (uint16_t)(angle << 1)) & 0x4000u) != 0;
    const bool fine = x <= 20u; // the radix-19 value
    const uint16_t n = fine ? (uint16_t)((uint16_t)(201u * x + 2u) >> 2) : (uint16_t)tan_q15(x);
    uint32_t r;
    if (cot) {
        if (n == 0) return (angle & 0x8000u) ? QX_NEG_INF : QX_POS_INF;
        r = UINT32_C(0x80000000) / n; // n >= 50
        if (fine) r <<= 4;
    } else {
        r = fine ? (uint16_t)(n + 4u) >> 3 : (uint32_t)n << 1;
    }
    const int32_t s = (int32_t)r;
    return (angle & 0x4000u) ? -s : s;
}
#else
int32_t qx_tan_bam(uint16_t angle) {
    const uint32_t ang = angle;
    const uint32_t offset = ang & 0x3FFFu;
    // One interpolation serves both octants: the folded angle below 45 degrees, its
    // complement from 45 degrees up, whose tangent is then inverted. That interpolated angle
    // x (0..0x2000) is the offset when bit 13 is clear and 0x4000 - offset when it is set;
    // the reciprocal is taken when bits 13 and 14 differ. At offset 0x2000 (45 degrees,
    // x = 0x2000) that test takes either branch by quadrant, and both give 65536. On the
    // axes (offset 0) x = 0: at 0 and 0x8000 the direct path gives 0, and 0x4000 and 0xC000
    // are the poles, the only angles whose reciprocal path meets n = 0.
    const uint32_t x = (ang & 0x2000u) ? 0x4000u - offset : offset;
    const bool cot = ((ang ^ (ang << 1)) & 0x4000u) != 0;
    // The Q15 tangent is at most 63 exactly for x <= 20 (i = 0, d = 402: 402 x + 64 < 8192).
    // There the radix-19 value is used: U[0] = 0, so it is round(402 x * 16 / 128) ties up,
    // (6432 x + 64) >> 7 = (201 x + 2) >> 2 (both terms share the factor 32), 50..1005 for
    // x = 1..20 and 0 for x = 0.
    // sh = log2 of the radix step over radix 15: 4 for the radix-19 value, else 0.
    uint32_t n, sh;
    if (x <= 20u) {
        n = (uint16_t)(201u * (uint16_t)x + 2u) >> 2;
        sh = 4;
    } else {
        n = tan_q15(x);
        sh = 0;
    }
    // Below 45 degrees: the radix-19 value n << (4 - sh) rounded to s15.16, (v + 4) >> 3
    // (exactly 2t for a Q15 t, whose v = 16t is a multiple of 8). From 45 degrees up:
    // 2^31 / n, shifted left by 4 for the radix-19 value.
    uint32_t r;
    if (cot) {
        if (n == 0) return (ang & 0x8000u) ? QX_NEG_INF : QX_POS_INF;
#if QX_SMALL_CORE
        r = qx_internal::div_2p31_body(n) << sh; // n >= 50
#else
        r = qx_internal::div_2p31(n) << sh;
#endif
    } else {
        r = ((n << (4u - sh)) + 4u) >> 3;
    }
    // r <= 2^31 - 1 on every path, so the conversion and the negation are exact.
    const int32_t s = (int32_t)r;
    return (ang & 0x4000u) ? -s : s;
}
#endif

#if QX_WHOLE_DEG_TABLE
// Sine and cosine of whole degrees by one read of gQX_SIN_DEG_TAB, without a branch (the
// fold by sign masks; unpredictable branches cost more than the arithmetic here): r = |degrees| mod
// 360, less 180 from 180 up (the half turn negates), then mirrored about 90 (sin(180 - x) = sin x)
// into 0..90. They equal qx_sin_bam and qx_cos_bam of qx_deg_int_to_bam(degrees): the nearest BAM
// step of 180 - x is 0x8000 less that of x and of x + 180 is 0x8000 more (no whole degree falls
// halfway between two steps), qx_sin_bam reads only the folded angle and the half turn, so it is
// odd and symmetric about 90 degrees, and its quarter-turn shift is even. The cosine is the sine of
// r + 90 degrees.
namespace {
inline int32_t sin_whole_deg(uint32_t r, uint32_t sign) {
    const uint32_t h = r >= 180u ? 1u : 0u;
    // 90 - |x - 90| for x = r - 180 h (0..179): 0..90, the magnitude by its sign mask.
    const int32_t t = (int32_t)(r - 180u * h) - 90;
    const int32_t tm = -(int32_t)(t < 0);
    const uint32_t x = (uint32_t)(90 - ((t ^ tm) - tm));
    const uint32_t n = sign ^ (0u - h); // all ones for a negative result
    const uint32_t v = (uint32_t)gQX_SIN_DEG_TAB[x] * 2u;
    return (int32_t)((v ^ n) - n);
}
} // namespace

int32_t qx_sin_whole_deg(int32_t degrees) {
    const uint32_t sign = 0u - (uint32_t)(degrees < 0);
    return sin_whole_deg(qx_internal::mod360_inline(qx_internal::magnitude(degrees)), sign);
}

int32_t qx_cos_whole_deg(int32_t degrees) {
    uint32_t r = qx_internal::mod360_inline(qx_internal::magnitude(degrees)) + 90u; // 90..449
    r = r >= 360u ? r - 360u : r;
    return sin_whole_deg(r, 0);
}
#else
int32_t qx_sin_whole_deg(int32_t degrees) {
    return qx_sin_bam(qx_internal::deg_int_to_bam(degrees));
}

int32_t qx_cos_whole_deg(int32_t degrees) {
    return qx_cos_bam(qx_internal::deg_int_to_bam(degrees));
}
#endif

// Tangent of whole degrees, on the period of 180 degrees: d = |degrees| mod 360, less 180
// from 180 up (0..179), whose BAM angle b is 0x8000 below that of the whole residue
// (180 degrees is exactly 0x8000 steps), and qx_tan_bam(a + 0x8000) == qx_tan_bam(a) off the
// poles. The one pole left, d = 90, is b = 0x4000: QX_POS_INF, and for a negative count the
// negated angle 0xC000 gives QX_NEG_INF, so the sentinel's sign follows the argument.
// b = round(d * 65536 / 360) in words of at least 16 bits: 65536 = 182 * 360 + 16, so it is
// 182 d + floor((16 d + 180) / 360), and that quotient (0..8) is (91 d + 1009) >> 11 at every
// d of the range (the largest product, 91 * 179 + 1009 = 17298, fits 16 bits).
int32_t QX_TanI(int32_t degrees) {
#if QX_TRIG_8BIT
    // The whole residue's BAM angle less its half turn: 0x8000 is exactly 180 degrees.
    const uint16_t b =
        qx_internal::deg_abs_whole_to_bam16(qx_internal::magnitude(degrees)) & 0x7FFFu;
    return qx_tan_bam(degrees < 0 ? (uint16_t)(0u - b) : b);
#else
    uint_fast16_t d = (uint_fast16_t)qx_internal::mod360(qx_internal::magnitude(degrees));
    if (d >= 180u) d -= 180u;
    const uint_fast16_t b = 182u * d + ((91u * d + 1009u) >> 11); // 0..0x7F49
    // Negated through the sign mask (all ones for a negative count), without a branch.
    const uint_fast16_t n = (uint_fast16_t)(degrees >> 31);
    return qx_tan_bam((uint16_t)((b ^ n) - n));
#endif
}

} // extern "C"
