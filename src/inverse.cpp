// inverse.cpp - arc cosine, arc sine, arc tangent and the angle of a vector, in radians at a
// caller-chosen output radix.
//
// The inverse trigonometry inverts the quarter-wave sine table (a start table and a short
// scan find the interval, a reciprocal table interpolates within it), uses the square root
// near +-1 and divides by the hypotenuse estimate to turn a vector into a sine or cosine.
// The angle of a vector comes in radians at any radix or as a BAM turn.
#include "qx_internal.h"

using qx_internal::magnitude;
using qx_internal::word16;

extern "C" {

// Start of the arc sine search: gQX_ASIN_IDX_TAB[k] is the smallest i with
// gQX_SIN_TAB_Q[i] >= 512 * k, k = 0..63. The smallest i with T[i] >= v is then found by
// stepping up from entry v >> 9: at most 7 steps for v <= 32647, 2 for v <= 23170.
const uint8_t gQX_ASIN_IDX_TAB[64] QX_ROM = {
    0,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 20, 21,  22,  24,  25,  26, 28,
    29, 30, 32, 33, 35, 36, 37, 39, 40, 42, 43, 45, 46, 48, 49, 51, 52,  54,  56,  57,  59, 61,
    62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 85, 87, 90, 93, 96, 100, 103, 108, 114,
};

// Reciprocal of each sine-table interval, for the arc sine's interpolation:
// gQX_ASIN_RECIP_TAB[i] = ceil(2^21 / d) with d = gQX_SIN_TAB_Q[i + 1] - gQX_SIN_TAB_Q[i],
// i = 0..120 (d from 402 down to 37). For 0 <= n < 2^16, floor(n * entry / 2^21) is
// floor(n / d) or one more: the entry exceeds 2^21 / d by under 1, which adds under
// n / 2^21 < 1/32 to the quotient. Every product is below 2^29.
const uint16_t gQX_ASIN_RECIP_TAB[121] QX_ROM = {
    5217,  5217,  5217,  5217,  5230,  5217,  5243,  5230,  5243,  5257,  5257,  5270,  5283,
    5283,  5296,  5310,  5323,  5337,  5364,  5364,  5392,  5392,  5419,  5448,  5462,  5476,
    5505,  5534,  5549,  5578,  5608,  5623,  5668,  5684,  5715,  5762,  5778,  5826,  5858,
    5891,  5941,  5975,  6010,  6062,  6097,  6151,  6205,  6242,  6298,  6356,  6414,  6453,
    6534,  6575,  6658,  6701,  6787,  6854,  6922,  6991,  7085,  7158,  7257,  7333,  7411,
    7517,  7599,  7739,  7797,  7944,  8036,  8161,  8290,  8389,  8560,  8666,  8849,  8963,
    9158,  9280,  9490,  9665,  9846,  10035, 10231, 10486, 10700, 10923, 11215, 11460, 11716,
    12053, 12337, 12711, 13026, 13444, 13889, 14267, 14666, 15197, 15769, 16384, 16913, 17624,
    18397, 19066, 19973, 20972, 22076, 23046, 24386, 26215, 27595, 29128, 31776, 34380, 36793,
    40330, 45591, 49933, 56680,
};

#if QX_SMALL_CORE
// Reciprocal, for the arc tangent's division on cores without a divide instruction:
// gQX_RECIP_TAB[j] = round(65536 / (1 + j/64)), j = 0..64 (x from 1.0 to 2.0 in steps of
// 1/64), except entry 0 (65536), stored as 65535. Falling; neighbours differ by at most
// 1007. Linear interpolation over 10 fraction bits is within 9 units (1.4e-4 relative).
const uint16_t gQX_RECIP_TAB[65] QX_ROM = {
    65535, 64528, 63550, 62602, 61681, 60787, 59919, 59075, 58254, 57456, 56680, 55924, 55188,
    54471, 53773, 53092, 52429, 51782, 51150, 50534, 49932, 49345, 48771, 48210, 47663, 47127,
    46603, 46091, 45590, 45100, 44620, 44151, 43691, 43240, 42799, 42367, 41943, 41528, 41121,
    40721, 40330, 39946, 39569, 39199, 38836, 38480, 38130, 37787, 37449, 37118, 36792, 36472,
    36158, 35849, 35545, 35246, 34953, 34664, 34380, 34100, 33825, 33554, 33288, 33026, 32768,
};
#endif

} // extern "C"

// Every result is computed as an unsigned 32-bit word: the steps are additions,
// subtractions and left shifts modulo 2^32, so a result that fits the signed 32-bit range
// at the output radix is exact whatever the intermediates did, and one that does not fit
// (only possible at output radixes 30 and 31) wraps modulo 2^32 like any left-shifting
// radix change. Right shifts are only applied to non-negative quantities (floors).

namespace {

constexpr uint32_t kPiQ16 = 205887;     // round(pi * 65536): 3.1415863 (true 205887.42)
constexpr uint32_t kHalfPiQ16 = 102944; // round(pi/2 * 65536): 1.5707932 (true 102943.71)

// The largest radix-15 magnitude that the arc sine finds in the sine table: gQX_SIN_TAB_Q[121]
// (0.99634). Above it the table rises by under 37 per interval, and the arc cosine is taken
// from the square root instead.
constexpr uint32_t kAsinTableTop = 32647;

// Below this radix-15 sine (0.084) the arc tangent takes the angle equal to its sine: the
// difference is below t^3/6, 1e-4 rad.
constexpr uint32_t kSmallAngleSine = 2752;

// A non-negative s15.16 constant at radix r (0..31): floor for r <= 16, a left shift above
// (modulo 2^32: pi wraps at radix 30 and 31, pi/2 at radix 31).
QX_HOT_INLINE uint32_t const_at(uint32_t c16, uint32_t r) {
    return r <= 16 ? c16 >> (16u - r) : c16 << (r - 16u);
}

// The arc tangent's step: one out-of-line copy for its two callers where code size counts,
// inline on 64-bit hosts, where the call's register saves and argument moves measure
// slower. (The arc sine's step stays out of line everywhere: inline it measures slower on
// 64-bit hosts too.)
#if QX_HYPOT8_BRANCH_FREE
#define QX_INVERSE_STEP QX_HOT_INLINE
#else
#define QX_INVERSE_STEP
#endif

// asin(v / 32768) as a BAM angle, 0..0x3C80, for v = 0..kAsinTableTop: the sine-table
// interval T[i-1] < v <= T[i] is found by a short upward scan from gQX_ASIN_IDX_TAB, and the
// position within it interpolated to the nearest of its 128 BAM steps, rounding
// floor((128 * (v - T[i-1]) + floor(d / 2)) / d) with d = T[i] - T[i-1] (37..402); the
// division is a multiply by gQX_ASIN_RECIP_TAB with one correction.
word16 asin_bam15(word16 v) {
    const uint16_t* const T = gQX_SIN_TAB_Q;
    // The first step is taken without a branch: it is the one an arc tangent (v <= 23300)
    // needs about half the time, and a second is rare.
    word16 i = qx_internal::rom(&gQX_ASIN_IDX_TAB[v >> 9]);
    i += (word16)(qx_internal::rom(T + i) < v);
    while (qx_internal::rom(T + i) < v)
        ++i;
    if (i == 0) return 0; // v == 0
    const word16 below = qx_internal::rom(T + i - 1u);
    const word16 d = qx_internal::rom(T + i) - below;
    const word16 n = ((v - below) << 7) + (d >> 1); // 128 + 18 .. 128 * 402 + 201 < 2^16
    // n * entry < 2^29; its bits from 2^16 up, then 5 more: the product's floor by 2^21.
    word16 q = (word16)(((uint32_t)n * qx_internal::rom(&gQX_ASIN_RECIP_TAB[i - 1u])) >> 16) >> 5;
    if (q * d > n) --q; // q is now floor(n / d), 1..128; q * d <= n + d < 2^16
    return (i - 1u) * 128u + q;
}

// A BAM angle B (0..0x8000, up to a half turn) in radians at radix r (0..31): B times
// 1 + 1/2 + 1/16 + 1/128 + 1/2048 = 1.5708008 (pi/2 = 1.5707963 per quarter turn 0x4000) at
// radix 14, each term truncated on its own (at most 51471), then floored or shifted left to r.
QX_HOT_INLINE uint32_t bam_to_rad(word16 B, uint32_t r) {
    const word16 R = B + (B >> 1) + (B >> 4) + (B >> 7) + (B >> 11); // below 2^16
    return r > 14 ? (uint32_t)R << (r - 14u) : (uint32_t)R >> (14u - r);
}

// For non-zero magnitudes ax, ay (1..2^31): the sine t at radix 15 of the first-quadrant
// angle measured from the nearer axis (from the x axis for a flat vector, from the y axis
// for a steep one), 0..23300, with bit 16 set for a steep vector.
//  - The larger magnitude is scaled by a power of two to 0x4000..0xFFFF (a right shift drops
//    low bits: the smaller component loses under one unit in at least 0x8000, under 3.1e-5
//    rad); steep means the scaled ay exceeds the scaled ax.
//  - h, the QX_hypot_fast8 estimate of the scaled pair, is then 0x3FF0..0x16A0A, and
//    t = smaller * 32768 / h (floor; the dividend is below 2^31). Its relative error is that
//    of the estimate (-0.12 % .. +0.14 %).
#if !QX_NO_MULTIPLY
QX_INVERSE_STEP uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax) {
    const uint32_t m = ax > ay ? ax : ay;
    const uint32_t top = 31u - qx_internal::clz32(m); // highest set bit, 0..31
#if QX_HYPOT8_BRANCH_FREE
    // 64-bit cores: the larger and the smaller magnitude scaled by one 64-bit shift each, left
    // by 15 and right by top + 1 below 2^15 (net: left by 14 - top), by top from there (net:
    // right by top - 15). Scaling keeps the order, and a steep pair stays steep unless its
    // scaled components are equal.
    const uint32_t s = top + (top < 15 ? 1u : 0u);
    const uint32_t mx = (uint32_t)(((uint64_t)m << 15) >> s);
    const uint32_t mn = (uint32_t)(((uint64_t)(ax > ay ? ay : ax) << 15) >> s);
    const uint32_t steep = (ay > ax ? 1u : 0u) & (mx != mn ? 1u : 0u);
#else
    // Shift left by max(14 - top, 0), right by max(top - 15, 0); both counts and the swap
    // of a steep pair are formed without branches (each would be mispredicted half the time
    // on cores that predict).
    int32_t up = 14 - (int32_t)top, down = (int32_t)top - 15;
    up &= ~(up >> 31);
    down &= ~(down >> 31);
    ax = (ax << up) >> down;
    ay = (ay << up) >> down;
    const uint32_t steep = ay > ax ? 1u : 0u;
    const uint32_t swap = (ax ^ ay) & (0u - steep);
    const uint32_t mx = ax ^ swap, mn = ay ^ swap;
#endif
    const uint32_t h = qx_internal::hypot8_sorted(mx, mn);
    return qx_internal::udiv_q16(mn * 32768u, h) | (steep << 16);
}
#else
// Where a multiply is a library call (8-bit AVR, RV32I): the same steps in 16-bit words once
// the pair is scaled. The scaling shifts by whole bytes first (register moves on 8-bit cores),
// the estimate is hypot8_w16 and the division takes 15 restoring steps.
uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax) {
    const uint32_t m = ax > ay ? ax : ay;
    const uint8_t top = (uint8_t)(31u - qx_internal::clz32(m)); // highest set bit, 0..31
    word16 sx, sy;
    if (top >= 15) {
        // Right by top - 15 (0..16): floor(floor(a / 2^j) / 2^k) = floor(a / 2^(j + k)).
        uint8_t down = (uint8_t)(top - 15u);
        if (down >= 8) {
            ax >>= 8;
            ay >>= 8;
            down = (uint8_t)(down - 8u);
        }
        if (down >= 8) {
            ax >>= 8;
            ay >>= 8;
            down = (uint8_t)(down - 8u);
        }
        sx = (word16)(ax >> down);
        sy = (word16)(ay >> down);
    } else {
        const uint8_t up = (uint8_t)(14u - top); // 0..14, and both magnitudes are below 2^15
        sx = (word16)((word16)ax << up);
        sy = (word16)((word16)ay << up);
    }
    const bool steep = sy > sx;
    const word16 mx = steep ? sy : sx, mn = steep ? sx : sy;
    const uint32_t h = qx_internal::hypot8_w16(mx, mn);
    return qx_internal::div_q15_restoring(mn, h) | (steep ? (uint32_t)1 << 16 : 0u);
}
#endif

} // namespace

extern "C" {

// The value's sign and exact magnitude a (0..2^31) at radix `radix` (0..31), radians at
// radix r (0..31), 0..pi:
//  - |value| >= 1.0: 0 or pi_r.
//  - v = |value| at radix 15 (truncated), 0..32767.
//  - v > kAsinTableTop (|value| >= 0.99634): acos(1 - d) ~ sqrt(2d) with d = 1 - |value|
//    taken at the full input precision; the neglected term is sqrt(2d) * d / 12, below
//    2.6e-5 rad.
//  - Otherwise the BAM angle asin(v) from asin_bam15, complemented to the arc cosine and
//    converted by bam_to_rad.
int32_t QX_acos(int32_t value, uint32_t radix, uint32_t out_radix) {
    const uint32_t a = magnitude(value), rx = radix & 31u, r = out_radix & 31u;
    const uint32_t one = (uint32_t)1 << rx; // 2^31 at radix 31 fits the unsigned word

    // For a < 2^radix, v < 32768 either way (a larger a wraps harmlessly: it is not used).
    const uint32_t v = rx >= 15 ? a >> (rx - 15u) : a << (15u - rx);

    if (a >= one || v > kAsinTableTop) {
        // acos is 0 (or pi) at |value| >= 1.0. Otherwise 2 * (1 - |value|) is at most
        // 2^radix * 240/32768: positive and far from overflow; its root is below 0.0856 (at
        // most 5609 at radix 16), QX_sqrt's: the root of 2 * (one - a) * 2^radix, whose
        // words are formed without a 64-bit shift.
        uint32_t c = 0;
        if (a < one) {
            const uint32_t x = 2u * (one - a);
            const uint32_t hi = rx != 0 ? x >> (32u - rx) : 0u;
            const uint32_t root = qx_internal::qx_isqrt64_words(hi, x << rx);
            c = r > rx ? root << (r - rx) : root >> (rx - r);
        }
        return (int32_t)(value < 0 ? const_at(kPiQ16, r) - c : c);
    }
    const word16 A = asin_bam15((word16)v);
    return (int32_t)bam_to_rad(value < 0 ? 0x4000u + A : 0x4000u - A, r); // acos in BAM
}

int32_t QX_asin(int32_t value, uint32_t radix, uint32_t out_radix) {
    // pi/2 minus the arc cosine. The two constants are rounded separately, so asin(-1.0)
    // at radix 16 is 102944 - 205887 = -102943, one step above -pi/2.
    const uint32_t r = out_radix & 31u;
    return (int32_t)(const_at(kHalfPiQ16, r) - (uint32_t)QX_acos(value, radix, out_radix));
}

} // extern "C"

namespace {

// Axes and the zero vector are answered exactly (pi for the negative x axis). Otherwise t
// from nearer_axis_sine: above kSmallAngleSine the angle from the nearer axis is
// asin(t) = pi/2 - acos(t) by the arc sine's table, below it the angle is taken equal to its
// sine; a steep vector's angle from the x axis is the complement, then the signs fold it
// out to the quadrant.
QX_HOT_INLINE int32_t atan2_at(int32_t y, int32_t x, uint32_t out_radix) {
#if QX_HYPOT8_BRANCH_FREE
    // 64-bit hosts: the sign masks form the magnitudes (|v| = (v ^ m) - m, exact for
    // INT32_MIN) and fold the angle at the end, so that no path splits on a sign.
    const uint32_t xm = 0u - ((uint32_t)x >> 31), ym = 0u - ((uint32_t)y >> 31);
    const uint32_t ay = ((uint32_t)y ^ ym) - ym, ax = ((uint32_t)x ^ xm) - xm;
    const uint32_t r = out_radix & 31u;
#else
    const uint32_t ay = magnitude(y), ax = magnitude(x), r = out_radix & 31u;
#endif
    // pi/2 and pi at radix r, as const_at gives them, sharing one shift.
    uint32_t half_pi = kHalfPiQ16, pi = kPiQ16;
    if (r <= 16) {
        half_pi >>= 16u - r;
        pi >>= 16u - r;
    } else {
        half_pi <<= r - 16u;
        pi <<= r - 16u;
    }
    uint32_t theta; // angle from the positive x axis in the first quadrant, 0..pi/2
    if (ay == 0) {
        theta = 0; // the x axes and the zero vector
    } else if (ax == 0) {
        theta = half_pi; // the y axes
    } else {
        const uint32_t s = nearer_axis_sine(ay, ax);
        const uint32_t t = s & 0xFFFFu;
        const bool steep = (s >> 16) != 0;
        if (t > kSmallAngleSine) {
            const uint32_t acos_t = bam_to_rad(0x4000u - asin_bam15((word16)t), r);
            theta = steep ? acos_t : half_pi - acos_t;
        } else {
            const uint32_t tr = r < 15 ? t >> (15u - r) : t << (r - 15u);
            theta = steep ? half_pi - tr : tr;
        }
    }
#if QX_HYPOT8_BRANCH_FREE
    theta = ((theta ^ xm) - xm) + (pi & xm); // pi - theta for a negative x
    theta = (theta ^ ym) - ym;               // negated for a negative y
#else
    if (x < 0) theta = pi - theta;
    if (y < 0) theta = 0u - theta;
#endif
    return (int32_t)theta;
}

// The arc tangent's body for QX_atan: an inline copy on 64-bit hosts, where that measures
// faster than the call into the large body; elsewhere a call of QX_atan2, which then holds
// the only copy.
QX_HOT_INLINE int32_t atan_of_pair(int32_t y, int32_t x, uint32_t out_radix) {
#if QX_HYPOT8_BRANCH_FREE
    return atan2_at(y, x, out_radix);
#else
    return QX_atan2(y, x, out_radix);
#endif
}

} // namespace

extern "C" {

int32_t QX_atan2(int32_t y, int32_t x, uint32_t out_radix) {
    return atan2_at(y, x, out_radix);
}

int32_t QX_atan(int32_t value, uint32_t radix, uint32_t out_radix) {
    // The angle of (1.0, value). At radix 31, where 1.0 = 2^31 has no int32 form, both
    // components are halved: the angle is the same, and the arc tangent's scaling to 16 bits
    // drops that bit from both anyway, so the result is that of (2^31, value) exactly. The
    // halved value is value / 2 rounded towards zero (|value| / 2 floored, with its sign).
    const uint32_t r = radix & 31u;
    if (r == 31) {
        const uint32_t v = (uint32_t)value;
        return atan_of_pair((int32_t)(v + (v >> 31)) >> 1, (int32_t)1 << 30, out_radix);
    }
    return atan_of_pair(value, (int32_t)1 << r, out_radix);
}

// The first-quadrant angle from the nearer axis in BAM steps: asin(t) from the table
// (already whole steps), or for t <= kSmallAngleSine the angle t / 32768 rad itself times
// 65536 / (2 pi), that is t / pi, as floor((t * 20861 + 2^15) / 2^16) (20861 / 65536 =
// 0.3183136, 1/pi = 0.3183099; t / pi <= 877). Then folded out to the quadrant modulo 2^16.
uint16_t qx_atan2_bam(int32_t y, int32_t x) {
    // The sign masks also form the magnitudes (|v| = (v ^ m) - m, exact for INT32_MIN).
    const uint32_t xm = 0u - ((uint32_t)x >> 31), ym = 0u - ((uint32_t)y >> 31);
    const uint32_t ay = ((uint32_t)y ^ ym) - ym, ax = ((uint32_t)x ^ xm) - xm;
    uint32_t a;
    if (ay == 0) {
        a = 0; // the x axes and the zero vector
    } else if (ax == 0) {
        a = 0x4000u; // the y axes
    } else {
        const uint32_t s = nearer_axis_sine(ay, ax);
        const uint32_t t = s & 0xFFFFu;
        a = t > kSmallAngleSine ? asin_bam15((word16)t) : (t * 20861u + 0x8000u) >> 16;
        // 0x4000 - a for a steep vector, by a mask (no branch to mispredict).
        const uint32_t sm = 0u - (s >> 16);
        a = ((a ^ sm) - sm) + (0x4000u & sm);
    }
    // 0x8000 - a for a negative x, then the negation for a negative y, likewise.
    a = ((a ^ xm) - xm) + (0x8000u & xm);
    return (uint16_t)((a ^ ym) - ym);
}

} // extern "C"
