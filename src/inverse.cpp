// inverse.cpp - arc cosine, arc sine, arc tangent and the angle of a vector, in radians at a
// caller-chosen output radix.
//
// The inverse trigonometry inverts the quarter-wave sine table by binary search, uses the
// square root near +-1 and divides by the hypotenuse estimate to turn a vector into a sine or
// cosine. On small cores (QX_SMALL_CORE: no divide instruction) the same results come from a
// reciprocal table for the two divisions and a table-guided scan in place of the binary search.
#include "qx_internal.h"

using qx_internal::magnitude;

// Tables and helpers of the small-core paths (see qx_internal.h), compiled only there.
#if QX_SMALL_CORE
extern "C" {

// Reciprocal, for divisions on cores without a divide instruction: gQX_RECIP_TAB[j] =
// round(65536 / (1 + j/64)), j = 0..64 (x from 1.0 to 2.0 in steps of 1/64), except entry 0
// (65536), stored as 65535. Falling; neighbours differ by at most 1007. Linear interpolation
// over 10 fraction bits is within 9 units (1.4e-4 relative).
const uint16_t gQX_RECIP_TAB[65] QX_ROM = {
    65535, 64528, 63550, 62602, 61681, 60787, 59919, 59075, 58254, 57456, 56680, 55924, 55188,
    54471, 53773, 53092, 52429, 51782, 51150, 50534, 49932, 49345, 48771, 48210, 47663, 47127,
    46603, 46091, 45590, 45100, 44620, 44151, 43691, 43240, 42799, 42367, 41943, 41528, 41121,
    40721, 40330, 39946, 39569, 39199, 38836, 38480, 38130, 37787, 37449, 37118, 36792, 36472,
    36158, 35849, 35545, 35246, 34953, 34664, 34380, 34100, 33825, 33554, 33288, 33026, 32768,
};

// Start of the arc sine search on small cores: gQX_ASIN_IDX_TAB[k] is the smallest i with
// gQX_SIN_TAB_Q[i] >= 512 * k, k = 0..63. The smallest i with T[i] >= v is then found by
// stepping up from entry v >> 9: at most 7 steps for v <= 32647, 2 for v <= 23170.
const uint8_t gQX_ASIN_IDX_TAB[64] QX_ROM = {
    0,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 20, 21,  22,  24,  25,  26, 28,
    29, 30, 32, 33, 35, 36, 37, 39, 40, 42, 43, 45, 46, 48, 49, 51, 52,  54,  56,  57,  59, 61,
    62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 85, 87, 90, 93, 96, 100, 103, 108, 114,
};

} // extern "C"

namespace qx_internal {

uint32_t qx_udiv_narrow(uint32_t n, uint32_t h) {
    // hn = h << s lies in [2^16, 2^17) (two test-and-shift steps from [2^13, 2^17));
    // y ~ 2^32 / hn from gQX_RECIP_TAB, interpolated over 10 bits (within 1.4e-4 relative);
    // the estimate n * y / 2^(32 - s), formed from the 16-bit halves of n, is within a few
    // units (quotients below 2^16), and the remainder n - t * h, exact in 32 bits, corrects
    // it to the floor.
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
    const uint32_t y0 = qx_internal::rom(&gQX_RECIP_TAB[j]);
    const uint32_t y =
        y0 - (((y0 - qx_internal::rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);
    uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);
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

} // namespace qx_internal
#endif // QX_SMALL_CORE

// // Every result is computed as an unsigned 32-bit word: the steps are additions,
// subtractions and left shifts modulo 2^32, so a result that fits the signed 32-bit range
// at the output radix is exact whatever the intermediates did, and one that does not fit
// (only possible at output radixes 30 and 31) wraps modulo 2^32 like any left-shifting
// radix change. Right shifts are only applied to non-negative quantities (floors).

namespace {

constexpr uint32_t kPiQ16 = 205887;     // round(pi * 65536): 3.1415863 (true 205887.42)
constexpr uint32_t kHalfPiQ16 = 102944; // round(pi/2 * 65536): 1.5707932 (true 102943.71)

// A non-negative value v at radix `from` moved to radix `to` (both 0..31): floor to a lower
// radix, a left shift modulo 2^32 to a higher one. Kept out of line: it serves the paths off
// the arc tangent's (ends of the domain, the root near +-1, the arc sine's constant).
__attribute__((noinline)) uint32_t rescale(uint32_t v, uint32_t from, uint32_t to) {
    return to > from ? v << (to - from) : v >> (from - to);
}

// A non-negative s15.16 constant at radix r (0..31): floor for r <= 16, a left shift above
// (modulo 2^32: pi wraps at radix 30 and 31, pi/2 at radix 31).
inline uint32_t const_at(uint32_t c16, uint32_t r) {
    return rescale(c16, 16, r);
}

// Arc cosine of the value with sign `neg` and exact magnitude a (0..2^31) at radix `radix`
// (0..31), in radians at radix r (0..31), 0..pi.
//  - |value| >= 1.0: 0 or pi_r.
//  - v = |value| at radix 15 (truncated), 0..32767.
//  - v > 32647 (|value| >= 0.99634): acos(1 - d) ~ sqrt(2d) with d = 1 - |value| taken at
//    the full input precision; the neglected term is sqrt(2d) * d / 12, below 2.6e-5 rad.
//  - Otherwise the BAM angle asin(v) is found between the two sine-table entries around v,
//    interpolated to the nearest of 128 steps, complemented to the arc cosine and scaled by
//    1 + 1/2 + 1/16 + 1/128 + 1/2048 = 1.5708008 (pi/2 = 1.5707963) to radians at radix 14.
uint32_t acos_core(bool neg, uint32_t a, uint32_t radix, uint32_t r) {
    const uint32_t one = (uint32_t)1 << radix; // 2^31 at radix 31 fits the unsigned word

    // For a < 2^radix, v < 32768 either way (a larger a wraps harmlessly: it is not used).
    const uint32_t v = radix >= 15 ? a >> (radix - 15u) : a << (15u - radix);

    if (a >= one || v > 32647u) {
        // acos is 0 (or pi) at |value| >= 1.0. Otherwise 2 * (1 - |value|) is at most
        // 2^radix * 240/32768: positive and far from overflow; its root is below 0.0856 (at
        // most 5609 at radix 16).
        uint32_t sr = 0;
        if (a < one) sr = rescale((uint32_t)QX_sqrt((int32_t)(2u * (one - a)), radix), radix, r);
        return neg ? const_at(kPiQ16, r) - sr : sr;
    }

    // Smallest i with T[i] >= v (at most eight probes over 129 entries). v <= 32647 keeps
    // i <= 121, where the table still rises by at least 37 per interval.
    const uint16_t* const T = gQX_SIN_TAB_Q;
#if QX_SMALL_CORE
    // The same index by a table-guided upward scan (at most seven steps).
    uint32_t lo = qx_internal::rom(&gQX_ASIN_IDX_TAB[v >> 9]);
    while (qx_internal::rom(T + lo) < v)
        ++lo;
#else
    uint32_t lo = 0, hi = 129;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) >> 1;
        if (v > qx_internal::rom(T + mid)) {
            lo = mid + 1u;
        } else {
            hi = mid;
        }
    }
#endif
    // asin(v) in BAM, 0..0x3C80: T[i-1] < v <= T[i], so the interpolated part is 1..128.
    uint32_t A = 0;
    if (lo != 0) {
        const uint32_t d = (uint32_t)qx_internal::rom(T + lo) - qx_internal::rom(T + lo - 1u);
#if QX_SMALL_CORE
        // Both operands times 256 bring d (37..402) into the divider's range.
        A = (lo - 1u) * 128u +
            qx_internal::qx_udiv_narrow(
                (((v - qx_internal::rom(T + lo - 1u)) << 7) + (d >> 1)) << 8, d << 8);
#else
        A = (lo - 1u) * 128u + (((v - qx_internal::rom(T + lo - 1u)) << 7) + (d >> 1)) / d;
#endif
    }
    const uint32_t B = neg ? 0x4000u + A : 0x4000u - A;                // acos in BAM, 0..0x8000
    const uint32_t R = B + (B >> 1) + (B >> 4) + (B >> 7) + (B >> 11); // radix 14, <= 51471
    return r > 14 ? R << (r - 14u) : R >> (14u - r);
}

// Angle of the vector with exact magnitudes ax, ay (0..2^31) and the signs in `signs`
// (kYNeg, kXNeg), in radians at radix r (0..31), -pi..pi. Four word arguments, so that the
// public entry points pass everything in registers.
//  - Axes and the zero vector are answered exactly (pi for the negative x axis).
//  - The larger magnitude is scaled by a power of two to 0x4000..0xFFFF (a right shift drops
//    low bits: the smaller component loses under one unit in at least 0x8000, under 3.1e-5
//    rad); h, the hypotenuse estimate of the pair, is then at least 0x3FF0.
//  - t = smaller * 32768 / h is the sine of the first-quadrant angle from the x axis (flat
//    vectors) or from the y axis (steep vectors) at radix 15, below 23300. Its relative
//    error is that of the estimate (-0.12 % .. +0.14 %).
//  - t > 2752 (0.084): the angle is asin(t) from the arc cosine; below it the angle is
//    taken equal to its sine, an error below t^3/6 (1e-4 rad).
constexpr uint32_t kYNeg = 1, kXNeg = 2;

uint32_t atan2_core(uint32_t signs, uint32_t ay, uint32_t ax, uint32_t r) {
    const bool y_neg = (signs & kYNeg) != 0, x_neg = (signs & kXNeg) != 0;
    // pi/2 and pi at radix r, as const_at gives them, sharing one shift.
    uint32_t half_pi = kHalfPiQ16, pi = kPiQ16;
    if (r <= 16) {
        half_pi >>= 16u - r;
        pi >>= 16u - r;
    } else {
        half_pi <<= r - 16u;
        pi <<= r - 16u;
    }
    if (ax == 0) return ay == 0 ? 0u : y_neg ? 0u - half_pi : half_pi;
    if (ay == 0) return x_neg ? pi : 0u;

    const uint32_t m = ax > ay ? ax : ay;
    const uint32_t top = 31u - qx_internal::clz32(m); // highest set bit, 0..31
    if (top < 14u) {
        ax <<= 14u - top;
        ay <<= 14u - top;
    } else if (top > 15u) {
        ax >>= top - 15u;
        ay >>= top - 15u;
    }

    const uint32_t h = (uint32_t)QX_hypot_fast8((int32_t)ax, (int32_t)ay);
    if (h == 0) return 0u; // guards the division; the larger magnitude is at least 0x4000

    const bool steep = ay > ax;
    // At most 0xFFFF * 32768 < 2^32 before the division: 32 bits suffice.
#if QX_SMALL_CORE
    const uint32_t t = qx_internal::qx_udiv_narrow((steep ? ax : ay) * 32768u, h); // below 2^15
#else
    const uint32_t t = (steep ? ax : ay) * 32768u / h;
#endif
    const uint32_t tr = r < 15 ? t >> (15u - r) : t << (r - 15u);
    // First-quadrant angle, 0..pi/2: the angle from the nearer axis is asin(t) = pi/2 - acos(t)
    // (or t itself when small); a steep vector's angle from the x axis is its complement.
    uint32_t theta = t > 2752u ? half_pi - acos_core(false, t, 15, r) : tr;
    if (steep) theta = half_pi - theta;

    if (!x_neg) return y_neg ? 0u - theta : theta;
    return y_neg ? theta - pi : pi - theta;
}

} // namespace

extern "C" {

int32_t QX_acos(int32_t value, uint32_t radix, uint32_t out_radix) {
    return (int32_t)acos_core(value < 0, magnitude(value), radix & 31u, out_radix & 31u);
}

int32_t QX_asin(int32_t value, uint32_t radix, uint32_t out_radix) {
    // pi/2 minus the arc cosine. The two constants are rounded separately, so asin(-1.0)
    // at radix 16 is 102944 - 205887 = -102943, one step above -pi/2.
    const uint32_t r = out_radix & 31u;
    return (int32_t)(const_at(kHalfPiQ16, r) -
                     acos_core(value < 0, magnitude(value), radix & 31u, r));
}

int32_t QX_atan2(int32_t y, int32_t x, uint32_t out_radix) {
    const uint32_t signs = (y < 0 ? kYNeg : 0u) | (x < 0 ? kXNeg : 0u);
    return (int32_t)atan2_core(signs, magnitude(y), magnitude(x), out_radix & 31u);
}

int32_t QX_atan(int32_t value, uint32_t radix, uint32_t out_radix) {
    // The angle of (1.0, value). 1.0 is passed as an unsigned magnitude, so at radix 31,
    // where 2^31 has no positive int32 form, it is still the positive x axis.
    return (int32_t)atan2_core(value < 0 ? kYNeg : 0u, magnitude(value),
                               (uint32_t)1 << (radix & 31u), out_radix & 31u);
}

} // extern "C"
