// logexp.cpp - base-2 power and logarithm from two 65-entry tables with linear
// interpolation, and the natural and base-10 logarithms by a constant multiply.
//
// The power splits its argument into an integer part (a shift) and a fraction (six bits of
// table index, ten bits interpolated); the logarithm splits its argument into the position
// of the leading bit and a mantissa (six bits of index, 24 bits interpolated). The natural
// and base-10 powers are header macros: a constant multiply followed by QX_pow2.
#include "qx_internal.h"

extern "C" {

// ---- Tables ------------------------------------------------------------------------------

// gQX_POW2_FRAC_TAB[i] = (round(65536 * 2^(i / 64)) - 65536) modulo 2^16, i = 0..64: 2^x - 1
// for x in [0, 1] in steps of 1/64, s15.16 (0 .. 64124; entry 64, 65536, is stored as 0).
// Neighbours differ by 714 .. 1412, read modulo 2^16.
const uint16_t gQX_POW2_FRAC_TAB[65] QX_ROM = {
    0,     714,   1435,  2164,  2902,  3647,  4400,  5162,  5932,  6710,  7496,  8292,  9096,
    9908,  10730, 11560, 12400, 13249, 14106, 14974, 15850, 16737, 17633, 18538, 19454, 20379,
    21315, 22260, 23216, 24183, 25160, 26148, 27146, 28155, 29175, 30207, 31249, 32303, 33369,
    34446, 35534, 36635, 37747, 38872, 40009, 41158, 42320, 43495, 44682, 45882, 47095, 48322,
    49562, 50815, 52082, 53363, 54658, 55966, 57289, 58627, 59979, 61346, 62727, 64124, 0,
};

// gQX_LOG2_MANT_TAB[i] = round(65536 * log2(1 + i / 64)) modulo 2^16, i = 0..64: log2 of the
// mantissa 1.0 .. 2.0 in steps of 1/64, s15.16 (0 .. 64794; entry 64, 65536, is stored as 0).
// Neighbours differ by 742 .. 1466, read modulo 2^16.
const uint16_t gQX_LOG2_MANT_TAB[65] QX_ROM = {
    0,     1466,  2909,  4331,  5732,  7112,  8473,  9814,  11136, 12440, 13727, 14996, 16248,
    17484, 18704, 19909, 21098, 22272, 23433, 24579, 25711, 26830, 27936, 29029, 30109, 31178,
    32234, 33279, 34312, 35334, 36346, 37346, 38336, 39316, 40286, 41246, 42196, 43137, 44068,
    44990, 45904, 46809, 47705, 48593, 49472, 50344, 51207, 52063, 52911, 53751, 54584, 55410,
    56229, 57040, 57845, 58643, 59434, 60219, 60997, 61769, 62534, 63294, 64047, 64794, 0,
};

// ---- Base-2 power ------------------------------------------------------------------------

namespace {

// 2^f in s15.16 (65536 .. 131070) for the fraction f = top / 2^32 (0 <= f < 1), truncated to
// 16 bits: 1.0 plus the table entry at its top six bits plus the linear interpolation over
// the next ten, rounded down (the step d, read modulo 2^16, is at most 1412; the product at
// most 1412 * 1023).
QX_HOT_INLINE uint32_t pow2_mantissa(uint32_t top) {
    const uint16_t* const e = &gQX_POW2_FRAC_TAB[top >> 26];
    const uint32_t w = (top << 6) >> 22;
    const uint32_t u0 = qx_internal::rom(e);
    const uint32_t d = (uint16_t)(qx_internal::rom(e + 1) - u0);
    return UINT32_C(65536) + u0 + ((d * w) >> 10);
}

} // namespace

// GCC on ARM: every exit of QX_pow2 keeps its own path to the return, with no tail shared
// between exits (crossjumping) and the return block placed after each exit, so that the
// saturated and the scaled results take no extra branch.
#if defined(__arm__) && defined(__GNUC__) && !defined(__clang__)
#define QX_POW2_LAYOUT __attribute__((optimize("no-crossjumping", "reorder-blocks-algorithm=stc")))
#else
#define QX_POW2_LAYOUT
#endif

QX_POW2_LAYOUT int32_t QX_pow2(int32_t value, uint32_t radix) {
#if defined(__AVR__) // 8-bit core: shifts as windows of a 40-bit word, 16-bit mantissa
    return qx_internal::pow2_bytes(value, radix);
#else
    const uint32_t r = radix & 31u;
    // Integer part p = floor(value / 2^r) (arithmetic shift) and fraction f = value - p * 2^r,
    // 0 <= f < 2^r: the low r bits of the two's-complement pattern, shifted to the top of the
    // word (by 32 - r in two steps, so that r = 0 leaves 0).
    const int32_t p = value >> r;
    const uint32_t top = ((uint32_t)value << (31u - r)) << 1;
    // p outside -29 .. 29: QX_POS_INF above, 0 below (one unsigned test for both; the result
    // from the sign of p, 0x7FFFFFFF or 0, without a branch).
    if ((uint32_t)p + 29u > 58u) return (int32_t)(~(uint32_t)(p >> 31) >> 1);
    // The mantissa times 2^p at radix 16, then to the value's radix by the radix-change rule,
    // in 32 bits. For p < 0 the bits below the last step at radix 16 are dropped first
    // (floor), then the radix change floors again or shifts left; (m >> -p) < 2^(17 + p), so
    // a left shift by r - 16 <= 15 stays below 2^31.
    const uint32_t m = pow2_mantissa(top);
    if (p < 0) {
        const uint32_t q = m >> -p;
        return (int32_t)(r <= 16u ? q >> (16u - r) : q << (r - 16u));
    }
    // For p >= 0 both steps are one scaling by 2^k, k = p + r - 16 (-16 .. 44), floored:
    // (m << 14) >> (14 - k), a right shift by s = 30 - r - p (0 .. 30 for k <= 14), which
    // floors exactly as the two steps do and needs no branch on the sign of k.
    // m << 14 <= 2147450880 fits; m << 15 >= 2^31 does not (s < 0), and saturates.
    const int32_t s = 30 - (int32_t)r - p;
    if (s < 0) return QX_POS_INF;
    return (int32_t)((m << 14) >> s);
#endif
}

#if defined(__AVR__)
// qx_i_mulq28_sat on AVR: the clamped scaled exponent of QX_EXP and QX_POW10 by the
// assembly product (exp_scale), INT32_MAX or INT32_MIN when it leaves the 32-bit range.
int32_t qx_i_mulq28_sat_lib(int32_t value, int32_t k) {
    int32_t y = 0;
    const int32_t out = qx_internal::exp_scale(value, k, &y);
    if (out != 0) return out > 0 ? INT32_MAX : INT32_MIN;
    return y;
}
#endif

// ---- Logarithms --------------------------------------------------------------------------

int32_t QX_log2(int32_t value, uint32_t radix, uint32_t out_radix) {
#if defined(__AVR__) // 8-bit core: byte-step normalising shift and 16-bit arithmetic
    return qx_internal::log2_bytes(value, radix, out_radix);
#else
    if (value <= 0) return QX_LOG2_MIN;
    const int32_t k = 31 - (int32_t)qx_internal::clz32((uint32_t)value);
    // k = floor(log2 value), 0..30; n = the mantissa 1.xxx at radix 30, 2^30 <= n < 2^31.
    const uint32_t n = (uint32_t)value << (30 - k);
    // Six bits of table index, 24 bits of interpolation weight; the interpolated step
    // d * w / 2^24 (d at most 1466) is formed exactly and rounded down.
    const uint16_t* const e = &gQX_LOG2_MANT_TAB[(n >> 24) - 64u];
    const uint32_t t0 = qx_internal::rom(e);
    const uint32_t d = (uint16_t)(qx_internal::rom(e + 1) - t0); // 742..1466, modulo 2^16
    const int32_t mant = (int32_t)(t0 + qx_internal::mul_shr24(d, n & 0xFFFFFFu));
    // log2(value * 2^-radix) in s15.16: |k - radix| <= 31, so |L| < 32 * 65536.
    const int32_t L = (k - (int32_t)(radix & 31u)) * 65536 + mant;
    // To the output radix: floor to a lower radix; a higher radix shifts left and wraps
    // when the result does not fit there (through unsigned, so without undefined behaviour).
    return qx_internal::radix_change(L, 16u, out_radix & 31u);
#endif
}

// The constant multiply by ln 2 or log10 2 at radix 28 (see QX_I_MULQ28).
#if defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__)
} // extern "C"

namespace {
// ARMv6-M: mulq28_narrow(v, k) of v in r0 and k in r1 (0 <= k < 2^28, the logarithms'
// factors), result in r0: the same partial products (vh, vl, kh, kl the 16-bit halves,
// vh signed), kh * 16 formed from k instead of loaded, and the rounding
// (b + (a & 0xFFF) + 2^11) >> 12 as ((b + (a & 0xFFF)) >> 11) + 1 >> 1, equal as that sum stays
// below 2^29 for such k. One body for QX_ln and QX_log10, each loading its factor; it uses
// r2, r3 and r4, which its callers save.
__attribute__((naked, used)) void log_scale_armv6m() {
    __asm__(".syntax unified\n\t"
            "uxth r2, r0\n\t"      // vl
            "asrs r3, r0, #16\n\t" // vh
            "uxth r4, r1\n\t"      // kl
            "lsrs r1, r1, #16\n\t" // kh
            "movs r0, r4\n\t"
            "muls r0, r2\n\t"
            "lsrs r0, r0, #16\n\t" // vl * kl >> 16
            "muls r4, r3\n\t"      // a = vh * kl
            "muls r2, r1\n\t"      // vl * kh
            "adds r0, r0, r2\n\t"  // b less 2^11
            "lsls r2, r4, #20\n\t"
            "lsrs r2, r2, #20\n\t"
            "adds r0, r0, r2\n\t" // + (a & 0xFFF)
            "lsrs r0, r0, #11\n\t"
            "adds r0, #1\n\t"
            "lsrs r0, r0, #1\n\t" // rounded >> 12
            "asrs r4, r4, #12\n\t"
            "lsls r1, r1, #4\n\t"
            "muls r1, r3\n\t" // vh * kh * 16
            "adds r1, r1, r4\n\t"
            "adds r0, r0, r1\n\t"
            "bx lr");
}
} // namespace

extern "C" {

__attribute__((naked)) int32_t QX_ln(int32_t, uint32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "push {r4, lr}\n\t"
            "bl QX_log2\n\t"
            "ldr r1, 1f\n\t"
            "bl %c0\n\t"
            "pop {r4, pc}\n\t"
            ".p2align 2\n"
            "1: .word %c1" ::"i"(log_scale_armv6m),
            "i"(QX_I_LN2_Q28));
}

__attribute__((naked)) int32_t QX_log10(int32_t, uint32_t, uint32_t) {
    __asm__(".syntax unified\n\t"
            "push {r4, lr}\n\t"
            "bl QX_log2\n\t"
            "ldr r1, 1f\n\t"
            "bl %c0\n\t"
            "pop {r4, pc}\n\t"
            ".p2align 2\n"
            "1: .word %c1" ::"i"(log_scale_armv6m),
            "i"(QX_I_LOG10_2_Q28));
}
#else
int32_t QX_ln(int32_t value, uint32_t radix, uint32_t out_radix) {
    return qx_internal::log_scale(QX_log2(value, radix, out_radix), QX_I_LN2_Q28);
}

int32_t QX_log10(int32_t value, uint32_t radix, uint32_t out_radix) {
    return qx_internal::log_scale(QX_log2(value, radix, out_radix), QX_I_LOG10_2_Q28);
}
#endif

} // extern "C"
