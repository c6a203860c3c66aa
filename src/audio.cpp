// audio.cpp - oscillators, band-limited waves, envelopes over buffers, gain, mix and biquad
// filters with their design.
//
// Samples are int16_t Q15. Phases are 32-bit turns (2^32 = one cycle) whose top 16 bits are
// the BAM phase of the single-sample generators. Every per-sample product is of two values
// below 2^16 in magnitude (or a 9-bit table difference and a 23-bit fraction), so the loops
// need only the 32 x 32 -> 32-bit multiply; 64-bit words appear in the filter design and in
// the sums of the high-precision biquad sections only.
// Products of int16_t values are taken in int32_t explicitly: int may be 16 bits wide.
#include "qx_internal.h"

namespace {

using qx_internal::rom;

constexpr int32_t kWaveMax = 32767;

// The per-sample loops: out of line; on the Thumb-1 cores (Cortex-M0, M0+, M23) with GCC 8 or
// later also compiled at -O2 whatever the library's level, with their arguments opaque to the
// optimiser, so that GCC keeps the constants passed in registers rather than reloading them
// from a literal pool on every sample (its -Os code for these loops is poor there). Elsewhere
// the library's own level applies (the host's -O3 vectorises them).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 8 &&                                   \
    (defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__))
#define QX_AUDIO_LOOP                                                                              \
    __attribute__((noinline, noipa,                                                                \
                   optimize("O2", "no-ivopts", "no-tree-scev-cprop", "no-tree-pre")))
#define QX_AUDIO_SPARSE QX_AUDIO_LOOP
#else
#define QX_AUDIO_LOOP __attribute__((noinline))
// A loop whose samples mostly take the short path (the band-limited saw, far from its jump):
// not vectorised, which would compute the long path for every sample.
#if defined(__GNUC__) && !defined(__clang__)
#define QX_AUDIO_SPARSE __attribute__((noinline, optimize("no-tree-vectorize")))
#else
#define QX_AUDIO_SPARSE __attribute__((noinline))
#endif
#endif

// The inner loops in ARMv6-M assembly (Cortex-M0, M0+, M23), where GCC's code keeps too few
// of the loop's constants in registers; the C loops beside them are the same arithmetic, run
// on every other target and by the host tests, and the shared tables and sweeps of the suite
// check the two bit for bit on the bare-metal Cortex-M0 runner.
#if defined(__GNUC__) && defined(__thumb__) && !defined(__thumb2__) &&                             \
    (defined(__ARM_ARCH_6M__) || defined(__ARM_ARCH_8M_BASE__))
#define QX_AUDIO_V6M 1
#else
#define QX_AUDIO_V6M 0
#endif

#if QX_AUDIO_V6M
// The entry and exit of the loops that keep values in r8..r11: r4..r7 and the return address
// pushed, r8..r11 pushed through r4..r7 (Thumb-1 pushes low registers only); on the way out
// the same in reverse, returning through the saved address.
// clang-format off
#define QX_V6M_SAVE_R4_R11                                                                         \
    "    push {r4, r5, r6, r7, lr}\n"                                                              \
    "    mov r4, r8\n"                                                                             \
    "    mov r5, r9\n"                                                                             \
    "    mov r6, r10\n"                                                                            \
    "    mov r7, r11\n"                                                                            \
    "    push {r4, r5, r6, r7}\n"
#define QX_V6M_RESTORE_R4_R11_RETURN                                                               \
    "    pop {r4, r5, r6, r7}\n"                                                                   \
    "    mov r8, r4\n"                                                                             \
    "    mov r9, r5\n"                                                                             \
    "    mov r10, r6\n"                                                                            \
    "    mov r11, r7\n"                                                                            \
    "    pop {r4, r5, r6, r7, pc}\n"
// The band-limited loops' arguments (p, out, end, k) with k = {inc, w4, shift, recip, w2, ...}:
// p, out and end into r4, r5 and r6, k[0..3] into r8..r11 and k[4] into r7.
#define QX_BL_LOAD_K                                                                               \
    "    movs r4, r0\n"                                                                            \
    "    movs r5, r1\n"                                                                            \
    "    movs r6, r2\n"                                                                            \
    "    ldr r0, [r3, #0]\n"                                                                       \
    "    mov r8, r0\n"                                                                             \
    "    ldr r0, [r3, #4]\n"                                                                       \
    "    mov r9, r0\n"                                                                             \
    "    ldr r0, [r3, #8]\n"                                                                       \
    "    mov r10, r0\n"                                                                            \
    "    ldr r0, [r3, #12]\n"                                                                      \
    "    mov r11, r0\n"                                                                            \
    "    ldr r7, [r3, #16]\n"
// clang-format on
#endif

// v saturated to the int16_t range. v fits exactly when its low 16 bits, read as int16_t,
// give v back (the conversion is modulo 2^16 with GCC and Clang, and in C++20): a sign
// extension and a compare, no constant to load.
QX_HOT_INLINE int16_t sat16(int32_t v) {
    if ((int16_t)v != v) v = (v >> 31) ^ kWaveMax; // -32768 or 32767
    return (int16_t)v;
}

// sat16 laid out for a rare saturation (the biquad, whose output saturates only on overload):
// the common path falls through.
QX_HOT_INLINE int16_t sat16_rare(int32_t v) {
    if (__builtin_expect((int16_t)v != v, 0)) v = (v >> 31) ^ kWaveMax;
    return (int16_t)v;
}

// v limited to the wave range -32767..32767.
QX_HOT_INLINE int16_t clamp_wave(int32_t v) {
    if (v > kWaveMax) v = kWaveMax;
    if (v < -kWaveMax) v = -kWaveMax;
    return (int16_t)v;
}

// Sine of a 32-bit phase, Q15 in -32767..32767. Bits 31..30 are the quadrant; in quadrants
// 1 and 3 the offset (bits 29..0) is mirrored by complementing it, 2^30 - 1 - offset, one
// 2^-32 turn from the exact mirror image. With g = p << 1 and m its sign (bit 30 of p), h =
// g ^ m holds the folded offset in bits 30..1 (bit 31 clear): its top 7 bits (h >> 24, i =
// 0..127) index gQX_SIN_TAB_Q and the next 23 bits f interpolate:
// y = T[i] + floor((T[i+1] - T[i]) * f / 2^23), the product at most 402 * (2^23 - 1) < 2^32.
// The largest folded offset, 2^30 - 1, gives T[127] + floor(2 (2^23 - 1) / 2^23) = 32767, so
// y stays within 0..32767 without a clamp; the second half cycle (bit 31) is the first negated.
// tab is gQX_SIN_TAB_Q and tab1 = tab + 1, both kept in registers by the renderer.
QX_HOT_INLINE int32_t sine_q15(uint32_t p, const uint16_t* tab, const uint16_t* tab1) {
    const uint32_t g = p << 1;
    const uint32_t h = g ^ (uint32_t)((int32_t)g >> 31); // folded offset, 0.31 of a quarter
    const uint32_t i = h >> 24;
    const uint32_t lo = rom(tab + i);
    const uint32_t y = lo + (((rom(tab1 + i) - lo) * ((h << 8) >> 9)) >> 23); // d <= 402
    const int32_t neg = (int32_t)p >> 31;
    return ((int32_t)y ^ neg) - neg;
}

// The naive waves of the 32-bit phase, equal to the single-sample generators of p >> 16.
QX_HOT_INLINE int32_t saw_naive(uint32_t p) {
    uint32_t u = p >> 16;
    if (u == 0) u = 1;
    return (int32_t)u - 32768;
}

QX_HOT_INLINE int32_t pulse_naive(uint32_t p, uint32_t edge) {
    return p < edge ? kWaveMax : -kWaveMax;
}

// The naive waves as the renderers take them, their constants passed in as arguments; each
// gives the sample modulo 2^32 (the renderer stores its low 16 bits).
// Saw from q = phase + 2^31 (u = phase >> 16): q >> 16 (arithmetic) is u - 32768, and the
// one value below the wave range, -32768 at u = 0, becomes -32767. k = 32767.
struct SawWave {
    int32_t operator()(uint32_t q, int32_t k, uint32_t) const {
        const int32_t s = (int32_t)q >> 16; // u - 32768, -32768 only for u = 0
        return s - ((s + k) >> 31);         // -32768 pulled up to -32767
    }
};

struct SquareWave { // k = 32767, k2 = -65534 modulo 2^32
    uint32_t operator()(uint32_t p, uint32_t k, uint32_t k2) const {
        return k + (p >> 31) * k2; // 32767, or -32767 modulo 2^32 in the second half
    }
};

struct PulseWave { // k = 32767
    uint32_t operator()(uint32_t p, uint32_t edge, uint32_t k) const {
        const uint32_t high = 0u - (uint32_t)(p < edge); // all ones in the high part
        return (high & (k << 1)) - k;                    // 32767, or -32767 modulo 2^32
    }
};

// Triangle from a = phase + 2^30 (a quarter cycle ahead): with s = a >> 16 (arithmetic,
// -32768..32767), the sample is 2 |s| - 32768, limited to -32767..32767: the limit applies
// at the two peaks only, s = -32768 and s = 0, where bits 30..16 of a are clear (a << 1 below
// 2^17), and moves the sample by 1 toward zero. k = 32768.
struct TriWave {
    int32_t operator()(uint32_t a, int32_t k, uint32_t) const {
        const int32_t s = (int32_t)a >> 16;
        const int32_t m = (int32_t)a >> 31;
        const int32_t t = ((s ^ m) - m) * 2 - k; // -32768 .. 32768
        if ((a << 1) < ((uint32_t)k << 2)) return t < 0 ? t + 1 : t - 1;
        return t;
    }
};

#if QX_AUDIO_V6M
// qx_tri_run_v6m(osc, out, out_end): the triangle of TriWave over a multiple of eight samples,
// osc->inc below 2^31, osc->phase advanced. With a = phase + 2^30 the loop keeps b = 2a
// (modulo 2^32, bit 31 of a dropped) and steps it by 2 inc, so that c = bits 30..16 of a is
// b >> 17 in both halves of the cycle and the carry out of each step marks a new half (a
// step below 2^31 crosses at most one half boundary). Loop P runs the half where a < 2^31,
// sample 2c - 32768, loop N the other, 32768 - 2c; c = 0 (the two peaks, the zero flag of
// the shift) takes the value one step toward zero. Each loop has one entry per position of
// the eight-sample pass; the loop left gives bit 31 of a back. r0 b, r1 out, r3 2 inc,
// r4 32768, r5 out_end, ip osc.
// clang-format off
#define QX_TRI_BODY(K, OFF, VALUE, NEXT, STEP)                                                     \
    #K "0: lsrs r2, r0, #17\n"                                                                     \
    "    beq " #K "2f\n"                                                                           \
    "    lsls r2, r2, #1\n"                                                                        \
    "    " VALUE "\n"                                                                              \
    #K "1: strh r2, [r1, #" #OFF "]\n"                                                             \
    "    adds r0, r0, r3\n"                                                                        \
    "    " STEP " " NEXT "\n"
#define QX_TRI_P(K, OFF, NEXT, STEP) QX_TRI_BODY(K, OFF, "subs r2, r2, r4", NEXT, STEP)
#define QX_TRI_N(K, OFF, NEXT, STEP) QX_TRI_BODY(K, OFF, "subs r2, r4, r2", NEXT, STEP)
#define QX_TRI_PFIX(K) /* -32767 */                                                                \
    #K "2: movs r2, r4\n"                                                                          \
    "    subs r2, r2, #1\n"                                                                        \
    "    negs r2, r2\n"                                                                            \
    "    b " #K "1b\n"
#define QX_TRI_NFIX(K) /* 32767 */                                                                 \
    #K "2: movs r2, r4\n"                                                                          \
    "    subs r2, r2, #1\n"                                                                        \
    "    b " #K "1b\n"
// The loop of qx_tri_run_v6m; STEP is the branch on the carry of each step that marks a new
// half: bcs for inc below 2^31. From 2^31 on (inc = 2^31 + i, i < 2^31) each step crosses a
// half boundary once by its 2^31 and once more when the carry of b + 2i is set, so a new half
// is marked by a clear carry: bcc (qx_tri_run_neg_v6m, the same loop otherwise).
#define QX_TRI_LOOP(STEP)                                                                          \
    "    push {r4, r5, lr}\n"                                                                      \
    "    mov ip, r0\n"                                                                             \
    "    movs r5, r2\n"                                                                            \
    "    ldr r3, [r0, #4]\n"                                                                       \
    "    ldr r0, [r0, #0]\n"                                                                       \
    "    lsls r3, r3, #1\n" /* 2 inc */                                                            \
    "    movs r4, #1\n"                                                                            \
    "    lsls r4, r4, #30\n"                                                                       \
    "    adds r0, r0, r4\n" /* a */                                                                \
    "    movs r4, #128\n"                                                                          \
    "    lsls r4, r4, #8\n" /* 32768 */                                                            \
    "    lsls r0, r0, #1\n" /* b; the carry is bit 31 of a */                                      \
    "    bcs 200f\n"                                                                               \
    QX_TRI_P(10, 0, "210f", STEP) QX_TRI_P(11, 2, "220f", STEP) QX_TRI_P(12, 4, "230f", STEP)      \
    QX_TRI_P(13, 6, "240f", STEP) QX_TRI_P(14, 8, "250f", STEP) QX_TRI_P(15, 10, "260f", STEP)     \
    QX_TRI_P(16, 12, "270f", STEP) QX_TRI_P(17, 14, "90f", STEP)                                   \
    "    adds r1, #16\n"                                                                           \
    "    cmp r1, r5\n"                                                                             \
    "    bne 100b\n"                                                                               \
    "    b 98f\n"                                                                                  \
    QX_TRI_PFIX(10) QX_TRI_PFIX(11) QX_TRI_PFIX(12) QX_TRI_PFIX(13)                                \
    QX_TRI_PFIX(14) QX_TRI_PFIX(15) QX_TRI_PFIX(16) QX_TRI_PFIX(17)                                \
    QX_TRI_N(20, 0, "110b", STEP) QX_TRI_N(21, 2, "120b", STEP) QX_TRI_N(22, 4, "130b", STEP)      \
    QX_TRI_N(23, 6, "140b", STEP) QX_TRI_N(24, 8, "150b", STEP) QX_TRI_N(25, 10, "160b", STEP)     \
    QX_TRI_N(26, 12, "170b", STEP) QX_TRI_N(27, 14, "91f", STEP)                                   \
    "90: adds r1, #16\n"                                                                           \
    "    cmp r1, r5\n"                                                                             \
    "    bne 200b\n"                                                                               \
    /* Left in N: a = (b >> 1) + 2^31, the phase a - 2^30 = (b >> 1) + 2^30. */                    \
    "    lsrs r0, r0, #1\n"                                                                        \
    "    movs r2, #1\n"                                                                            \
    "    lsls r2, r2, #30\n"                                                                       \
    "    adds r0, r0, r2\n"                                                                        \
    "    b 99f\n"                                                                                  \
    "91: adds r1, #16\n"                                                                           \
    "    cmp r1, r5\n"                                                                             \
    "    beq 98f\n"                                                                                \
    "    b 100b\n"                                                                                 \
    /* Left in P: a = b >> 1, the phase (b >> 1) - 2^30. */                                        \
    "98: lsrs r0, r0, #1\n"                                                                        \
    "    movs r2, #1\n"                                                                            \
    "    lsls r2, r2, #30\n"                                                                       \
    "    subs r0, r0, r2\n"                                                                        \
    "99: mov r1, ip\n"                                                                             \
    "    str r0, [r1, #0]\n"                                                                       \
    "    pop {r4, r5, pc}\n"                                                                       \
    QX_TRI_NFIX(20) QX_TRI_NFIX(21) QX_TRI_NFIX(22) QX_TRI_NFIX(23)                                \
    QX_TRI_NFIX(24) QX_TRI_NFIX(25) QX_TRI_NFIX(26) QX_TRI_NFIX(27)
//
// qx_osc_tri itself is the entry in front of the loop, in the same section: the checks of the
// C form (a null record or buffer, or n = 0, renders nothing), then a block of a multiple of
// eight samples falls into the loop (from inc = 2^31 on, by a branch into qx_tri_run_neg_v6m);
// any other goes to qx_osc_tri_rest.
extern "C" void qx_tri_run_v6m(qx_osc_t* osc, int16_t* out, const int16_t* out_end);
extern "C" void qx_tri_run_neg_v6m(qx_osc_t* osc, int16_t* out, const int16_t* out_end);
extern "C" void qx_osc_tri_rest(qx_osc_t* osc, int16_t* out, size_t n);
__asm__(".pushsection .text.qx_osc_tri,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        "1:  bx lr\n"
        "2:  push {r4, lr}\n"
        "    bl qx_osc_tri_rest\n"
        "    pop {r4, pc}\n"
        "3:  b qx_tri_run_neg_v6m\n"
        ".global qx_osc_tri\n"
        ".type qx_osc_tri, %function\n"
        ".thumb_func\n"
        "qx_osc_tri:\n"
        "    cmp r2, #0\n"
        "    beq 1b\n"
        "    cmp r0, #0\n"
        "    beq 1b\n"
        "    cmp r1, #0\n"
        "    beq 1b\n"
        "    lsls r3, r2, #29\n" // n & 7
        "    bne 2b\n"
        "    lsls r2, r2, #1\n"
        "    adds r2, r1, r2\n"  // out + n
        "    ldr r3, [r0, #4]\n"
        "    cmp r3, #0\n"       // inc >= 2^31
        "    blt 3b\n"
        ".global qx_tri_run_v6m\n"
        ".hidden qx_tri_run_v6m\n"
        ".type qx_tri_run_v6m, %function\n"
        ".thumb_func\n"
        "qx_tri_run_v6m:\n"
        QX_TRI_LOOP("bcs")
        ".size qx_tri_run_v6m, . - qx_tri_run_v6m\n"
        ".size qx_osc_tri, . - qx_osc_tri\n"
        ".global qx_tri_run_neg_v6m\n"
        ".hidden qx_tri_run_neg_v6m\n"
        ".type qx_tri_run_neg_v6m, %function\n"
        ".thumb_func\n"
        "qx_tri_run_neg_v6m:\n"
        QX_TRI_LOOP("bcc")
        ".size qx_tri_run_neg_v6m, . - qx_tri_run_neg_v6m\n"
                ".popsection\n");
// clang-format on
#undef QX_TRI_BODY
#undef QX_TRI_P
#undef QX_TRI_N
#undef QX_TRI_PFIX
#undef QX_TRI_NFIX
#undef QX_TRI_LOOP
#endif

// ---- Band-limited jumps --------------------------------------------------------------------
//
// A jump smoothed by a cubic B-spline four samples wide differs from the ideal step by the
// residual r(u) (u = distance from the jump in samples) with the sign of the side:
//   r(u) = 1/2 - 2u/3 + u^3/3 - u^4/8   for 0 <= u < 1,
//   r(u) = (2 - u)^4 / 24               for 1 <= u < 2, and 0 beyond.
// u is Q15 (32768 = one sample). Horner form for u < 1: r = 1/2 - u * (2/3 - u^2 (1/3 - u/8))
// with 2/3 = 21845, 1/3 = 10923 in Q15; every product is of two values up to 2^15 or 2^16.
// The result is scaled by the jump of the waves, 65534 = 2 * 32767: 2r - r / 2^14 in sample
// units, 0..32767.
QX_HOT_INLINE int32_t jump_residual(uint32_t u) {
    uint32_t r;
    if (u < 32768u) {
        const uint32_t u2 = (u * u) >> 15;                   // u^2, 0..32767
        const uint32_t t = (u2 * (10923u - (u >> 3))) >> 15; // u^2 (1/3 - u/8), 0..6827
        r = 16384u - ((u * (21845u - t)) >> 15);             // 1/24 .. 1/2, Q15
    } else if (u < 65536u) {
        const uint32_t v = 65536u - u;         // 2 - u, 1..32768
        const uint32_t v2 = (v * v) >> 15;     // (2 - u)^2, 0..32768
        r = (((v2 * v2) >> 15) * 2731u) >> 16; // / 24 (2731 / 65536)
    } else {
        return 0;
    }
    return (int32_t)(2u * r - (r >> 14));
}

// Per-block constants of the jump windows: the distance d of a sample from a jump, in phase
// units, becomes u = (d >> shift) * recip >> 15 in Q15 samples, with q = inc >> shift in
// 2^15..2^16 - 1 (or inc itself when smaller) and recip = floor(2^30 / q), from the
// library's reciprocal (no divide instruction on the small cores). For d < 2 inc,
// d >> shift <= 2q + 1 and the product stays below 2^31 + 2^15. A sample is near a jump at
// phase E when (p - E) + 2 inc, modulo 2^32, is below window4 (4 inc, or every phase when
// 4 inc does not fit).
struct Jumps {
    uint32_t shift, recip, window2, window4;
};

QX_HOT_INLINE Jumps jumps_for(uint32_t inc) { // 0 < inc < 2^31
    const uint32_t bits = 32u - qx_internal::clz32(inc);
    const uint32_t shift = bits > 16u ? bits - 16u : 0u;
    const uint32_t q = inc >> shift;
    return {shift, qx_internal::div_2p31(q) >> 1, 2u * inc, // floor(2^30 / q)
            inc < ((uint32_t)1 << 30) ? 4u * inc : 0xFFFFFFFFu};
}

// The residuals, in sample units, of a rising jump at phase distance e = p - E (one copy,
// called from the samples near a jump of the pulse and of the saw above a quarter of the
// rate): pulling the low side up before the jump (positive) and the high side down after it
// (negative).
__attribute__((noinline)) int32_t rising_residual(const Jumps& j, uint32_t e) {
    int32_t r = 0;
    if (e < j.window2) r -= jump_residual(((e >> j.shift) * j.recip) >> 15);
    const uint32_t d = 0u - e;
    if (d != 0u && d < j.window2) r += jump_residual(((d >> j.shift) * j.recip) >> 15);
    return r;
}

QX_HOT_INLINE bool near(const Jumps& j, uint32_t e) {
    return e + j.window2 < j.window4;
}

QX_HOT_INLINE bool renders(const qx_osc_t* osc, const int16_t* out, size_t n) {
    return n != 0 && osc != nullptr && out != nullptr;
}

// The loop of every renderer: n >= 1 samples of wave(p, k1, k2), p advancing by inc, four
// samples per pass and a scalar tail, in a function of its own so that only the phase, the
// increment, the output, its ends and the two wave constants are live (the small cores then
// keep them all in registers). Returns the phase after the last sample.
template <typename K1, typename K2, typename Wave>
QX_AUDIO_LOOP uint32_t render(uint32_t p, uint32_t inc, int16_t* out, size_t n, K1 k1, K2 k2,
                              Wave wave) {
    int16_t* const end4 = out + (n & ~(size_t)3);
    int16_t* const end = out + n;
    while (out != end4) {
        out[0] = (int16_t)wave(p, k1, k2);
        p += inc;
        out[1] = (int16_t)wave(p, k1, k2);
        p += inc;
        out[2] = (int16_t)wave(p, k1, k2);
        p += inc;
        out[3] = (int16_t)wave(p, k1, k2);
        p += inc;
        out += 4;
    }
    while (out != end) {
        *out++ = (int16_t)wave(p, k1, k2);
        p += inc;
    }
    return p;
}

// The samples near a jump, out of line: most samples are far from every jump and take only
// the window test in the loops below.
QX_AUDIO_LOOP int32_t saw_near(const Jumps& j, uint32_t p) {
    return clamp_wave(saw_naive(p) - rising_residual(j, p));
}

#if !QX_AUDIO_V6M // (the ARMv6-M loop below computes it in line)
QX_AUDIO_LOOP int32_t pulse_near(const Jumps& j, uint32_t p, uint32_t edge) {
    int32_t v = pulse_naive(p, edge);
    if (near(j, p)) v += rising_residual(j, p);
    if (near(j, p - edge)) v -= rising_residual(j, p - edge);
    return clamp_wave(v);
}
#endif

#if QX_AUDIO_V6M
// qx_saw_bl_loop_v6m(p, out, end, k): the loop of saw_bl_run below for 0 < inc <= 2^30, k =
// {inc, w4, shift, recip, w2}; returns the phase after the block. Each sample is the naive saw
// v = h - 32768, h = p >> 16 (1 for 0), the sum with -32768 in lr. Within two samples of the
// jump (p + w2 below w4) the residual R of jump_residual, in the same unsigned steps, is added
// after the jump (p < w2) and subtracted before it (0 < -p < w2). The sums are formed without
// R itself: below one sample (u < 1) r = 16384 - s with s = (u (21845 - t)) >> 15 >= 0, so
// R = 2r - (r >> 14) = 32768 - 2s - [s = 0], and v + R = h - 2s - [s = 0], v - R = h + 2s +
// [s = 0] - 65536 (the store keeps the low 16 bits); from one to two samples r <= 1365 and
// R = 2r. No limit is needed: after the jump p < 2^31, so -32767 <= v < 0 and v + R <= 32766;
// before it p >= 2^31, so 0 <= v <= 32767 and v - R >= -32767 (R = 0 .. 32767); before the
// jump h >= 32768, never 0. After it s = 0 only for u <= 1, where (p >> shift) recip < 2^16
// with recip > 2^14 (2^15 at shift 15, inc = 2^30) puts p below 2^16: h = 1. r4 p, r5 out, r6 end,
// r7 w2, r8 inc, r9 w4, r10 shift, r11 recip, ip 21845.
// clang-format off
// u = ((d >> shift) * recip) >> 15 from the distance d in r1, into r1; then r2 = u >> 15.
#define QX_SAW_U                                                                                   \
    "    mov r2, r10\n"                                                                            \
    "    lsrs r1, r1, r2\n"                                                                        \
    "    mov r2, r11\n"                                                                            \
    "    muls r1, r2, r1\n"                                                                        \
    "    lsrs r1, r1, #15\n"                                                                       \
    "    lsrs r2, r1, #15\n"
// u < 1 in r1: s = (u (21845 - t)) >> 15 into r3 (zero flag: s = 0), with u2 = u^2 >> 15 and
// t = (u2 (10923 - (u >> 3))) >> 15, 10923 into r0 by LOAD_10923 and 21845 into r3 by
// LOAD_21845; r0, r2 scratch.
#define QX_SAW_S(LOAD_10923, LOAD_21845)                                                           \
    "    movs r2, r1\n"                                                                            \
    "    muls r2, r1, r2\n"                                                                        \
    "    lsrs r2, r2, #15\n"                                                                       \
    "    lsrs r3, r1, #3\n"                                                                        \
    "    " LOAD_10923 "\n"                                                                         \
    "    subs r0, r0, r3\n"                                                                        \
    "    muls r0, r2, r0\n"                                                                        \
    "    lsrs r0, r0, #15\n"                                                                       \
    "    " LOAD_21845 "\n"                                                                         \
    "    subs r3, r3, r0\n"                                                                        \
    "    muls r3, r1, r3\n"                                                                        \
    "    lsrs r3, r3, #15\n"
// 1 <= u < 2 in r1: R = 2r, r = ((w2^2 >> 15) 2731) >> 16, w = 2 - u, w2 = w^2 >> 15, into
// r2; r3 scratch.
#define QX_SAW_R2                                                                                  \
    "    movs r2, #1\n"                                                                            \
    "    lsls r2, r2, #16\n"                                                                       \
    "    subs r2, r2, r1\n"                                                                        \
    "    muls r2, r2, r2\n"                                                                        \
    "    lsrs r2, r2, #15\n"                                                                       \
    "    muls r2, r2, r2\n"                                                                        \
    "    lsrs r2, r2, #15\n"                                                                       \
    "    ldr r3, =2731\n"                                                                          \
    "    muls r2, r3, r2\n"                                                                        \
    "    lsrs r2, r2, #16\n"                                                                       \
    "    lsls r2, r2, #1\n"
extern "C" uint32_t qx_saw_bl_loop_v6m(uint32_t p, int16_t* out, const int16_t* end,
                                       const uint32_t* k);
__asm__(".pushsection .text.qx_saw_bl_loop_v6m,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_saw_bl_loop_v6m\n"
        ".hidden qx_saw_bl_loop_v6m\n"
        ".type qx_saw_bl_loop_v6m, %function\n"
        ".thumb_func\n"
        "qx_saw_bl_loop_v6m:\n"
        QX_V6M_SAVE_R4_R11
        QX_BL_LOAD_K
        "    ldr r0, =21845\n"
        "    mov ip, r0\n"
        "    ldr r0, =0xFFFF8000\n"
        "    mov lr, r0\n"
        // Far from the jump: the naive saw.
        "1:  adds r0, r4, r7\n"
        "    cmp r0, r9\n"
        "    blo 4f\n"
        "    lsrs r0, r4, #16\n"
        "    beq 5f\n"
        "2:  add r0, lr\n"
        "3:  strh r0, [r5]\n"
        "    adds r5, #2\n"
        "    add r4, r8\n"
        "    cmp r5, r6\n"
        "    bne 1b\n"
        "    movs r0, r4\n"
        QX_V6M_RESTORE_R4_R11_RETURN
        "5:  movs r0, #1\n"
        "    b 2b\n"
        // After the jump, d = p.
        "4:  cmp r4, r7\n"
        "    bhs 40f\n"
        "    movs r1, r4\n"
        QX_SAW_U
        "    bne 20f\n"
        QX_SAW_S("ldr r0, =10923", "mov r3, ip")
        "    beq 15f\n"
        "    lsls r3, r3, #1\n"
        "    lsrs r0, r4, #16\n"
        "    beq 16f\n"
        "17: subs r0, r0, r3\n"
        "    b 3b\n"
        "16: movs r0, #1\n"
        "    b 17b\n"
        "15: movs r0, #0\n" // s = 0: h - 1 = 0 (u <= 1 puts p below 2^16: h = 1)
        "    b 3b\n"
        "20: cmp r2, #1\n"
        "    bne 29f\n"
        QX_SAW_R2
        "    lsrs r0, r4, #16\n"
        "    beq 26f\n"
        "27: add r0, lr\n"
        "    adds r0, r0, r2\n"
        "    b 3b\n"
        "26: movs r0, #1\n"
        "    b 27b\n"
        "29: lsrs r0, r4, #16\n" // u >= 2: the residual is 0
        "    beq 5b\n"
        "    b 2b\n"
        // Before the jump, d = -p.
        "40: negs r1, r4\n"
        "    cmp r1, r7\n"
        "    bhs 49f\n" // p = -2 inc: the residual is 0
        QX_SAW_U
        "    bne 50f\n"
        QX_SAW_S("ldr r0, =10923", "mov r3, ip")
        "    beq 45f\n"
        "    lsls r3, r3, #1\n"
        "    lsrs r0, r4, #16\n"
        "    adds r0, r0, r3\n"
        "    b 3b\n"
        "45: lsrs r0, r4, #16\n" // s = 0: h + 1
        "    adds r0, r0, #1\n"
        "    b 3b\n"
        "50: cmp r2, #1\n"
        "    bne 49f\n"
        QX_SAW_R2
        "    lsrs r0, r4, #16\n"
        "    add r0, lr\n"
        "    subs r0, r0, r2\n"
        "    b 3b\n"
        "49: lsrs r0, r4, #16\n"
        "    b 2b\n"
        ".balign 4\n"
        ".ltorg\n"
        ".size qx_saw_bl_loop_v6m, . - qx_saw_bl_loop_v6m\n"
        ".popsection\n");

// qx_saw_bl_dense_v6m(p, out, end, k): the same samples for 2^29 <= inc <= 2^30, where at least
// half the samples lie within two samples of the jump: no window test, each sample goes
// straight to its side (after: p < w2; before: 0 < -p < w2; neither: the naive saw), and each
// path ends in its own copy of the store and loop test. p + w2 < w4 of the loop above selects
// the same samples but p = 2^31 - 1 at inc = 2^30, which gets u = 65535 here, a residual of 0.
// From one sample on (u >= 1), p >> shift >= 2^30 / recip >= q, so p > 2^28 and h >= 1. r4 p,
// r5 out, r6 shift, r7 w2, r8 inc, r9 end, r10 10923, r11 recip, ip 21845, lr -32768.
#define QX_SAWD_U                                                                                  \
    "    lsrs r1, r1, r6\n"                                                                        \
    "    mov r2, r11\n"                                                                            \
    "    muls r1, r2, r1\n"                                                                        \
    "    lsrs r1, r1, #15\n"                                                                       \
    "    lsrs r2, r1, #15\n"
#define QX_SAWD_NEXT(LOOP)                                                                         \
    "    strh r0, [r5]\n"                                                                          \
    "    adds r5, #2\n"                                                                            \
    "    add r4, r8\n"                                                                             \
    "    cmp r5, r9\n"                                                                             \
    "    bne " LOOP "\n"                                                                           \
    "    b 99f\n"
extern "C" uint32_t qx_saw_bl_dense_v6m(uint32_t p, int16_t* out, const int16_t* end,
                                        const uint32_t* k);
__asm__(".pushsection .text.qx_saw_bl_dense_v6m,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_saw_bl_dense_v6m\n"
        ".hidden qx_saw_bl_dense_v6m\n"
        ".type qx_saw_bl_dense_v6m, %function\n"
        ".thumb_func\n"
        "qx_saw_bl_dense_v6m:\n"
        QX_V6M_SAVE_R4_R11
        "    movs r4, r0\n"
        "    movs r5, r1\n"
        "    mov r9, r2\n"
        "    ldr r0, [r3, #0]\n"
        "    mov r8, r0\n"
        "    ldr r6, [r3, #8]\n"
        "    ldr r0, [r3, #12]\n"
        "    mov r11, r0\n"
        "    ldr r7, [r3, #16]\n"
        "    ldr r0, =10923\n"
        "    mov r10, r0\n"
        "    ldr r0, =21845\n"
        "    mov ip, r0\n"
        "    ldr r0, =0xFFFF8000\n"
        "    mov lr, r0\n"
        "    b 1f\n"
        // Before the jump, d = -p.
        "40: negs r1, r4\n"
        "    cmp r1, r7\n"
        "    bhs 49f\n"
        QX_SAWD_U
        "    bne 50f\n"
        QX_SAW_S("mov r0, r10", "mov r3, ip")
        "    beq 45f\n"
        "    lsls r3, r3, #1\n"
        "    lsrs r0, r4, #16\n"
        "    adds r0, r0, r3\n"
        QX_SAWD_NEXT("1f")
        "50: cmp r2, #1\n"
        "    bne 49f\n"
        QX_SAW_R2
        "    lsrs r0, r4, #16\n"
        "    add r0, lr\n"
        "    subs r0, r0, r2\n"
        QX_SAWD_NEXT("1f")
        "49: lsrs r0, r4, #16\n" // not near, or p = -2 inc: the naive saw (h >= 1)
        "    add r0, lr\n"
        QX_SAWD_NEXT("1f")
        // The loop: after the jump, d = p.
        "1:  cmp r4, r7\n"
        "    bhs 40b\n"
        "    movs r1, r4\n"
        QX_SAWD_U
        "    bne 20f\n"
        QX_SAW_S("mov r0, r10", "mov r3, ip")
        "    beq 15f\n"
        "    lsls r3, r3, #1\n"
        "    lsrs r0, r4, #16\n"
        "    beq 16f\n"
        "17: subs r0, r0, r3\n"
        QX_SAWD_NEXT("1b")
        "20: cmp r2, #1\n"
        "    bne 29f\n"
        QX_SAW_R2
        "    lsrs r0, r4, #16\n"
        "    add r0, lr\n"
        "    adds r0, r0, r2\n"
        "3:"
        QX_SAWD_NEXT("1b")
        "15: movs r0, #0\n" // s = 0: h - 1 = 0, as in the loop above
        "    b 3b\n"
        "16: movs r0, #1\n"
        "    b 17b\n"
        "29: lsrs r0, r4, #16\n" // u >= 2: the residual is 0
        "    add r0, lr\n"
        "    b 3b\n"
        "45: lsrs r0, r4, #16\n" // s = 0: h + 1
        "    adds r0, r0, #1\n"
        "    b 3b\n"
        "99: movs r0, r4\n"
        QX_V6M_RESTORE_R4_R11_RETURN
        ".balign 4\n"
        ".ltorg\n"
        ".size qx_saw_bl_dense_v6m, . - qx_saw_bl_dense_v6m\n"
        ".popsection\n");
#undef QX_SAWD_U
#undef QX_SAWD_NEXT
// clang-format on
#undef QX_SAW_U
#endif

// Band-limited saw over n >= 1 samples, 0 < inc < 2^31; returns the phase after the block.
// Up to inc = 2^30 a sample lies within two samples of at most one jump, so the residual is
// taken in line: after the jump (p < 2 inc) it is added, before it (0 < -p < 2 inc)
// subtracted. Above 2^30 saw_near sums both sides.
QX_AUDIO_SPARSE uint32_t saw_bl_run(uint32_t p, uint32_t inc, int16_t* out, size_t n) {
    const Jumps j = jumps_for(inc);
    const uint32_t w2 = j.window2, w4 = j.window4;
    if (inc > 0x40000000u) {
        do {
            *out++ = (int16_t)(p + w2 < w4 ? saw_near(j, p) : saw_naive(p));
            p += inc;
        } while (--n != 0);
        return p;
    }
    const uint32_t shift = j.shift, recip = j.recip;
#if QX_AUDIO_V6M
    const uint32_t k[5] = {inc, w4, shift, recip, w2};
    return inc >= 0x20000000u ? qx_saw_bl_dense_v6m(p, out, out + n, k)
                              : qx_saw_bl_loop_v6m(p, out, out + n, k);
#else
    do {
        int32_t v = saw_naive(p);
        if (p + w2 < w4) {
            const bool after = p < w2;
            const uint32_t d = after ? p : 0u - p;
            if (d < w2) { // not at p = -2 inc, where the residual is 0
                const int32_t r = jump_residual(((d >> shift) * recip) >> 15);
                v = clamp_wave(after ? v + r : v - r);
            }
        }
        *out++ = (int16_t)v;
        p += inc;
    } while (--n != 0);
    return p;
#endif
}

#if QX_AUDIO_V6M
// R = 2 r - (r >> 14) of jump_residual for the distance d in r1 (below w2), into r0: u =
// ((d >> shift) * recip) >> 15, then the two pieces of r(u) in the same unsigned steps; r2 and
// r3 scratch. X names its local labels X1..X4.
#define QX_BL_RESIDUAL(X)                                                                          \
    "    mov r2, r10\n"                                                                            \
    "    lsrs r1, r1, r2\n"                                                                        \
    "    mov r2, r11\n"                                                                            \
    "    muls r1, r2, r1\n"                                                                        \
    "    lsrs r1, r1, #15\n"                                                                       \
    "    lsrs r0, r1, #15\n"                                                                       \
    "    bne " #X "1f\n"                                                                           \
    "    movs r0, r1\n"                                                                            \
    "    muls r0, r1, r0\n"                                                                        \
    "    lsrs r0, r0, #15\n"                                                                       \
    "    lsrs r2, r1, #3\n"                                                                        \
    "    ldr r3, =10923\n"                                                                         \
    "    subs r3, r3, r2\n"                                                                        \
    "    muls r3, r0, r3\n"                                                                        \
    "    lsrs r3, r3, #15\n"                                                                       \
    "    ldr r2, =21845\n"                                                                         \
    "    subs r2, r2, r3\n"                                                                        \
    "    muls r2, r1, r2\n"                                                                        \
    "    lsrs r2, r2, #15\n"                                                                       \
    "    movs r0, #1\n"                                                                            \
    "    lsls r0, r0, #14\n"                                                                       \
    "    subs r0, r0, r2\n"                                                                        \
    "    b " #X "2f\n" #X "1:\n"                                                                   \
    "    cmp r0, #1\n"                                                                             \
    "    bne " #X "3f\n"                                                                           \
    "    movs r0, #1\n"                                                                            \
    "    lsls r0, r0, #16\n"                                                                       \
    "    subs r0, r0, r1\n"                                                                        \
    "    muls r0, r0, r0\n"                                                                        \
    "    lsrs r0, r0, #15\n"                                                                       \
    "    muls r0, r0, r0\n"                                                                        \
    "    lsrs r0, r0, #15\n"                                                                       \
    "    ldr r2, =2731\n"                                                                          \
    "    muls r0, r2, r0\n"                                                                        \
    "    lsrs r0, r0, #16\n" #X "2:\n"                                                             \
    "    lsrs r2, r0, #14\n"                                                                       \
    "    lsls r0, r0, #1\n"                                                                        \
    "    subs r0, r0, r2\n"                                                                        \
    "    b " #X "4f\n" #X "3:\n"                                                                   \
    "    movs r0, #0\n" #X "4:\n"

// u = ((d >> shift) * recip) >> 15 from the distance d in r1, into r1; then r2 = u >> 15.
#define QX_PL_U                                                                                    \
    "    mov r2, r10\n"                                                                            \
    "    lsrs r1, r1, r2\n"                                                                        \
    "    mov r2, r11\n"                                                                            \
    "    muls r1, r2, r1\n"                                                                        \
    "    lsrs r1, r1, #15\n"                                                                       \
    "    lsrs r2, r1, #15\n"

// One jump's residual R for the distance d in r1 (below w2), taken into the sum in lr: MINUS
// for sum - R (below one sample sum + q - 32768 with q = 2s + [s = 0], from one to two
// sum - 2r), PLUS for sum + R; r0, r2, r3 scratch. X names its local labels X1, X5 and X9.
// clang-format off
#define QX_PL_TERM(X, Q_32768, TWO_R)                                                              \
    QX_PL_U                                                                                        \
    "    bne " #X "5f\n"                                                                           \
    QX_SAW_S("ldr r0, =10923", "ldr r3, =21845")                                                   \
    "    lsls r3, r3, #1\n"                                                                        \
    "    bne " #X "1f\n"                                                                           \
    "    movs r3, #1\n"                                                                            \
    #X "1: movs r0, #128\n"                                                                        \
    "    lsls r0, r0, #8\n"                                                                        \
    "    mov r2, lr\n"                                                                             \
    Q_32768                                                                                        \
    "    mov lr, r2\n"                                                                             \
    "    b " #X "9f\n"                                                                             \
    #X "5: cmp r2, #1\n"                                                                           \
    "    bne " #X "9f\n"                                                                           \
    QX_SAW_R2                                                                                      \
    "    mov r0, lr\n"                                                                             \
    TWO_R                                                                                          \
    "    mov lr, r0\n"                                                                             \
    #X "9:\n"
#define QX_PL_MINUS(X) QX_PL_TERM(X, "    adds r2, r2, r3\n    subs r2, r2, r0\n",                 \
                                  "    subs r0, r0, r2\n")
#define QX_PL_PLUS(X) QX_PL_TERM(X, "    subs r2, r2, r3\n    adds r2, r2, r0\n",                  \
                                 "    adds r0, r0, r2\n")
// clang-format on

// qx_pulse_bl_loop_v6m(p, out, end, k): the loop of pulse_bl_run below, k = {inc, w4, shift,
// recip, w2, edge}; returns the phase after the block. A sample far from both jumps (neither
// p + w2 nor p - edge + w2 below w4) is the naive pulse, 32767 (in lr) below edge, else
// -32767. A near one is the naive pulse with the residuals of pulse_near: for the rising jump
// (e = p) R(e) subtracted if e < w2 and R(-e) added if 0 < -e < w2; for the falling one (e =
// p - edge) the opposite signs; each jump only where its own window test holds; the sum
// limited to -32767..32767. Up to inc = 2^30 a jump acts on one side only (p < w2 and
// -p < w2 exclude each other), and three paths share that out: a sample near one jump only
// (its naive level is then the one the residual pulls toward the other: +32767 after the
// rising jump and before the falling one, -32767 on the other sides) is 32767 - R or R - 32767,
// formed from s or r as in the saw and within range without a limit; a sample near both takes
// both residuals into the sum and the limit; above 2^30 every sample takes the general path,
// which tests both sides of each jump. r4 p, r5 out, r6 end, r7 w2, r8 inc, r9 w4, r10 shift,
// r11 recip, ip edge; lr holds the sum on the paths near both jumps.
extern "C" uint32_t qx_pulse_bl_loop_v6m(uint32_t p, int16_t* out, const int16_t* end,
                                         const uint32_t* k);
// clang-format off
__asm__(
        ".pushsection .text.qx_pulse_bl_loop_v6m,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_pulse_bl_loop_v6m\n"
        ".hidden qx_pulse_bl_loop_v6m\n"
        ".type qx_pulse_bl_loop_v6m, %function\n"
        ".thumb_func\n"
        "qx_pulse_bl_loop_v6m:\n"
        QX_V6M_SAVE_R4_R11
        QX_BL_LOAD_K
        "    ldr r0, [r3, #20]\n"
        "    mov ip, r0\n"
        "5:  ldr r0, =32767\n"
        "    mov lr, r0\n"
        "    mov r0, r8\n" // inc above 2^30: every sample by the general path
        "    subs r0, r0, #1\n"
        "    lsrs r0, r0, #30\n"
        "    beq 1f\n"
        "    b 4f\n"
        // Far from both jumps: the naive pulse.
        "1:  adds r0, r4, r7\n"
        "    cmp r0, r9\n"
        "    blo 80f\n"
        "    mov r1, ip\n"
        "    subs r0, r4, r1\n"
        "    adds r0, r0, r7\n"
        "    cmp r0, r9\n"
        "    blo 90f\n"
        "    mov r0, lr\n"
        "    cmp r4, r1\n"
        "    blo 3f\n"
        "    negs r0, r0\n"
        "3:  strh r0, [r5]\n"
        "    adds r5, #2\n"
        "    add r4, r8\n"
        "    cmp r5, r6\n"
        "    bne 1b\n"
        "99: movs r0, r4\n"
        QX_V6M_RESTORE_R4_R11_RETURN
        // Near the rising jump only: after it (d = p) the high side, 32767 - R; before it (d = -p)
        // the low side, R - 32767.
        "80: mov r1, ip\n"
        "    subs r0, r4, r1\n"
        "    adds r0, r0, r7\n"
        "    cmp r0, r9\n"
        "    blo 200f\n"
        "    movs r1, r4\n"
        "    cmp r4, r7\n"
        "    blo 100f\n"
        "    negs r1, r4\n"
        "    cmp r1, r7\n"
        "    bhs 117f\n"
        // The low side of the distance d in r1 (below w2): R - 32767, that is 1 - 2s - [s = 0]
        // below one sample, 2r - 32767 from one to two, -32767 beyond.
        "110:"
        QX_PL_U
        "    bne 115f\n"
        QX_SAW_S("ldr r0, =10923", "ldr r3, =21845")
        "    beq 108f\n"
        "    lsls r3, r3, #1\n"
        "    movs r0, #1\n"
        "    subs r0, r0, r3\n"
        "    b 3b\n"
        "115: cmp r2, #1\n"
        "    bne 117f\n"
        QX_SAW_R2
        "    mov r0, lr\n"
        "    subs r0, r2, r0\n"
        "    b 3b\n"
        "117: mov r0, lr\n"
        "    negs r0, r0\n"
        "    b 3b\n"
        // Near the falling jump only: after it (d = p - edge) the low side, before it (d = edge -
        // p) the high side.
        "90: subs r1, r4, r1\n"
        "    cmp r1, r7\n"
        "    blo 110b\n"
        "    negs r1, r1\n"
        "    cmp r1, r7\n"
        "    bhs 107f\n"
        // The high side: 32767 - R, that is 2s - 1 + [s = 0] below one sample, 32767 - 2r from one
        // to two, 32767 beyond.
        "100:"
        QX_PL_U
        "    bne 105f\n"
        QX_SAW_S("ldr r0, =10923", "ldr r3, =21845")
        "    beq 108f\n"
        "    lsls r3, r3, #1\n"
        "    subs r0, r3, #1\n"
        "    b 3b\n"
        "108: movs r0, #0\n"
        "    b 3b\n"
        "105: cmp r2, #1\n"
        "    bne 107f\n"
        QX_SAW_R2
        "    mov r0, lr\n"
        "    subs r0, r0, r2\n"
        "    b 3b\n"
        "107: mov r0, lr\n"
        "    b 3b\n"
        // Near both jumps, inc <= 2^30: each jump on one side only (p < w2 and -p < w2 exclude
        // each other), the sum of the naive pulse and both residuals in lr, limited.
        "200: mov r0, lr\n"
        "    mov r1, ip\n"
        "    cmp r4, r1\n"
        "    blo 201f\n"
        "    negs r0, r0\n"
        "201: mov lr, r0\n"
        "    movs r1, r4\n"
        "    cmp r4, r7\n"
        "    blo 202f\n"
        "    negs r1, r4\n"
        "    cmp r1, r7\n"
        "    bhs 210f\n"
        QX_PL_PLUS(13)
        "    b 210f\n"
        "202:"
        QX_PL_MINUS(12)
        "210: mov r3, ip\n"
        "    subs r1, r4, r3\n"
        "    cmp r1, r7\n"
        "    blo 212f\n"
        "    negs r1, r1\n"
        "    cmp r1, r7\n"
        "    bhs 219f\n"
        QX_PL_MINUS(15)
        "    b 219f\n"
        "212:"
        QX_PL_PLUS(14)
        // The sum limited to -32767..32767 (the limit out of line), stored; lr back to 32767.
        "219: mov r0, lr\n"
        "    ldr r2, =32767\n"
        "    mov lr, r2\n"
        "    cmp r0, r2\n"
        "    bgt 216f\n"
        "    negs r2, r2\n"
        "    cmp r0, r2\n"
        "    blt 216f\n"
        "218: strh r0, [r5]\n"
        "    adds r5, #2\n"
        "    add r4, r8\n"
        "    cmp r5, r6\n"
        "    beq 214f\n"
        "    b 1b\n"
        "214: b 99b\n"
        "216: movs r0, r2\n"
        "    b 218b\n"
        ".balign 4\n"
        ".ltorg\n"
        // Near a jump, inc above 2^30 (each side of a jump may hold): the naive pulse in lr,
        // then each jump's residuals.
        "4:  mov r0, lr\n"
        "    mov r1, ip\n"
        "    cmp r4, r1\n"
        "    blo 6f\n"
        "    negs r0, r0\n"
        "    mov lr, r0\n"
        "6:  adds r0, r4, r7\n"
        "    cmp r0, r9\n"
        "    bhs 20f\n"
        "    cmp r4, r7\n"
        "    bhs 21f\n"
        "    movs r1, r4\n"
        QX_BL_RESIDUAL(4)
        "    mov r2, lr\n"
        "    subs r2, r2, r0\n"
        "    mov lr, r2\n"
        "21: negs r1, r4\n"
        "    beq 20f\n"
        "    cmp r1, r7\n"
        "    bhs 20f\n"
        QX_BL_RESIDUAL(5)
        "    mov r2, lr\n"
        "    adds r2, r2, r0\n"
        "    mov lr, r2\n"
        "20: mov r3, ip\n"
        "    subs r3, r4, r3\n"
        "    adds r0, r3, r7\n"
        "    cmp r0, r9\n"
        "    bhs 30f\n"
        "    cmp r3, r7\n"
        "    bhs 31f\n"
        "    movs r1, r3\n"
        QX_BL_RESIDUAL(6)
        "    mov r2, lr\n"
        "    adds r2, r2, r0\n"
        "    mov lr, r2\n"
        "31: mov r3, ip\n"
        "    subs r3, r4, r3\n"
        "    negs r1, r3\n"
        "    beq 30f\n"
        "    cmp r1, r7\n"
        "    bhs 30f\n"
        QX_BL_RESIDUAL(7)
        "    mov r2, lr\n"
        "    subs r2, r2, r0\n"
        "    mov lr, r2\n"
        // The sum limited to -32767..32767, stored; lr back to 32767.
        "30: mov r0, lr\n"
        "    ldr r2, =32767\n"
        "    mov lr, r2\n"
        "    cmp r0, r2\n"
        "    ble 32f\n"
        "    movs r0, r2\n"
        "32: negs r2, r2\n"
        "    cmp r0, r2\n"
        "    bge 33f\n"
        "    movs r0, r2\n"
        "33: strh r0, [r5]\n"
        "    adds r5, #2\n"
        "    add r4, r8\n"
        "    cmp r5, r6\n"
        "    bne 34f\n"
        "    b 99b\n"
        "34: mov r0, r8\n" // the next sample: by the general path again when inc > 2^30
        "    subs r0, r0, #1\n"
        "    lsrs r0, r0, #30\n"
        "    beq 35f\n"
        "    b 4b\n"
        "35: b 1b\n"
        ".balign 4\n"
        ".ltorg\n"
        ".size qx_pulse_bl_loop_v6m, . - qx_pulse_bl_loop_v6m\n"
        ".popsection\n");
// clang-format on
#undef QX_BL_RESIDUAL
#undef QX_PL_U
#undef QX_PL_TERM
#undef QX_PL_MINUS
#undef QX_PL_PLUS
#undef QX_SAW_S
#undef QX_SAW_R2
#endif

// Pulse with a rising jump at phase 0 and a falling one at edge = width << 16, n >= 1.
QX_AUDIO_LOOP uint32_t pulse_bl_run(uint32_t p, uint32_t inc, int16_t* out, size_t n,
                                    uint32_t edge) {
    const Jumps j = jumps_for(inc);
    const uint32_t w2 = j.window2, w4 = j.window4;
#if QX_AUDIO_V6M
    const uint32_t k[6] = {inc, w4, j.shift, j.recip, w2, edge};
    return qx_pulse_bl_loop_v6m(p, out, out + n, k);
#else
    do {
        const bool is_near = p + w2 < w4 || p - edge + w2 < w4;
        *out++ = (int16_t)(is_near ? pulse_near(j, p, edge) : pulse_naive(p, edge));
        p += inc;
    } while (--n != 0);
    return p;
#endif
}

QX_HOT_INLINE bool band_limits(uint32_t inc) {
    return inc != 0u && inc < 0x80000000u;
}

void pulse_bl(qx_osc_t* osc, int16_t* out, size_t n, uint32_t edge) {
    const uint32_t p = osc->phase, inc = osc->inc;
    osc->phase = band_limits(inc) ? pulse_bl_run(p, inc, out, n, edge)
                                  : render(p, inc, out, n, edge, (uint32_t)kWaveMax, PulseWave());
}

// The triangle over n >= 1 samples: on ARMv6-M the multiples of eight in the assembly loops,
// the rest (and every sample elsewhere) in the C loop.
__attribute__((noinline)) void tri_block(qx_osc_t* osc, int16_t* out, size_t n) {
#if QX_AUDIO_V6M
    const size_t n8 = n & ~(size_t)7;
    if (n8 != 0) {
        if (osc->inc < 0x80000000u)
            qx_tri_run_v6m(osc, out, out + n8);
        else
            qx_tri_run_neg_v6m(osc, out, out + n8);
        out += n8;
        n -= n8;
        if (n == 0) return;
    }
#endif
    osc->phase = render(osc->phase + 0x40000000u, osc->inc, out, n, (int32_t)32768, 0u, TriWave()) -
                 0x40000000u;
}

} // namespace

extern "C" {

// ---- Oscillators ---------------------------------------------------------------------------

uint32_t qx_osc_increment(int32_t freq, uint32_t radix, uint32_t sample_rate) {
    if (sample_rate == 0u) return 0u;
    // round(|freq| 2^32 / (sample_rate 2^radix)) = floor(M / sample_rate) with
    // M = |freq| 2^(32 - radix) + floor(sample_rate / 2) (|freq| 2^32 is a multiple of
    // 2^radix), M < 2^63 + 2^31 held as hi 2^32 + lo. The low 32 bits of the quotient come
    // from a long division of lo by sample_rate after the remainder of hi, one bit per step
    // in 32-bit words: the remainder stays below sample_rate, and the bit shifted out of it
    // (top) stands for 2^32, at least sample_rate.
    const uint32_t r = radix & 31u, f = qx_internal::magnitude(freq);
    uint32_t hi = r == 0u ? f : f >> r;
    uint32_t lo = r == 0u ? 0u : f << (32u - r);
    const uint32_t half = sample_rate >> 1;
    lo += half;
    if (lo < half) ++hi; // carry
    uint32_t rem = hi % sample_rate, inc = 0u;
    for (uint32_t bit = 0; bit < 32u; ++bit) {
        const uint32_t top = rem >> 31;
        rem = (rem << 1) | (lo >> 31);
        lo <<= 1;
        inc <<= 1;
        if (top != 0u || rem >= sample_rate) {
            rem -= sample_rate;
            inc |= 1u;
        }
    }
    return freq < 0 ? 0u - inc : inc; // modulo 2^32
}

void qx_osc_init(qx_osc_t* osc, int32_t freq, uint32_t radix, uint32_t sample_rate) {
    if (osc == nullptr) return;
    osc->phase = 0u;
    osc->inc = qx_osc_increment(freq, radix, sample_rate);
}

void qx_osc_set_freq(qx_osc_t* osc, int32_t freq, uint32_t radix, uint32_t sample_rate) {
    if (osc == nullptr) return;
    osc->inc = qx_osc_increment(freq, radix, sample_rate);
}

void qx_osc_sine(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    osc->phase = render(osc->phase, osc->inc, out, n, gQX_SIN_TAB_Q, gQX_SIN_TAB_Q + 1,
                        [](uint32_t p, const uint16_t* tab, const uint16_t* tab1) {
                            return sine_q15(p, tab, tab1);
                        });
}

void qx_osc_saw(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    osc->phase =
        render(osc->phase ^ 0x80000000u, osc->inc, out, n, kWaveMax, 0u, SawWave()) ^ 0x80000000u;
}

void qx_osc_square(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    osc->phase =
        render(osc->phase, osc->inc, out, n, (uint32_t)kWaveMax, 0u - 65534u, SquareWave());
}

#if QX_AUDIO_V6M
// The blocks that the assembly qx_osc_tri (above) does not render itself; n >= 1, osc and out
// not null.
__attribute__((visibility("hidden"))) void qx_osc_tri_rest(qx_osc_t* osc, int16_t* out, size_t n) {
    tri_block(osc, out, n);
}
#else
void qx_osc_tri(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    tri_block(osc, out, n);
}
#endif

void qx_osc_pulse(qx_osc_t* osc, int16_t* out, size_t n, uint16_t width) {
    if (!renders(osc, out, n)) return;
    const uint32_t edge = (uint32_t)width << 16;
    osc->phase = render(osc->phase, osc->inc, out, n, edge, (uint32_t)kWaveMax, PulseWave());
}

// Saw: one falling jump (of 65534) at phase 0, the negated residual of a rising one.
void qx_osc_saw_bl(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    const uint32_t p = osc->phase, inc = osc->inc;
    osc->phase = band_limits(inc)
                     ? saw_bl_run(p, inc, out, n)
                     : render(p ^ 0x80000000u, inc, out, n, kWaveMax, 0u, SawWave()) ^ 0x80000000u;
}

void qx_osc_square_bl(qx_osc_t* osc, int16_t* out, size_t n) {
    if (!renders(osc, out, n)) return;
    pulse_bl(osc, out, n, 0x80000000u);
}

void qx_osc_pulse_bl(qx_osc_t* osc, int16_t* out, size_t n, uint16_t width) {
    if (!renders(osc, out, n)) return;
    pulse_bl(osc, out, n, (uint32_t)width << 16);
}

// ---- Envelope over a buffer ----------------------------------------------------------------
//
// The stages of qx_adsr_step run as loops over the buffer: each loop keeps the level in a
// register and ends at the stage boundary (or the end of the buffer), and the sustain and
// idle stages, which do not change, fill the rest of the buffer at once. Level arithmetic
// wraps through uint32_t as in qx_adsr_step, so any record gives its samples.

} // extern "C"

namespace {

QX_HOT_INLINE int16_t level_sample(int32_t level) {
    if (level < 0) return 0;
    const int32_t s = level >> 15;
    return (int16_t)(s > kWaveMax ? kWaveMax : s);
}

QX_AUDIO_LOOP void fill(int16_t* out, size_t n, int16_t v) {
    int16_t* const end = out + n;
    for (size_t q = n >> 2; q != 0; --q) {
        out[0] = out[1] = out[2] = out[3] = v;
        out += 4;
    }
    while (out != end)
        *out++ = v;
}

// The level in 0 .. QX_ADSR_FULL - 1 (or any negative level) as a sample: level >> 15, and 0
// for a negative level, without a branch.
QX_HOT_INLINE int16_t below_full_sample(int32_t level) {
    return (int16_t)((level >> 15) & ~(level >> 31));
}

// A ramp of the level, four samples per pass: each pass adds step (wrapping) four times and
// writes level >> 15 after each, while level - base (modulo 2^32) is below span. The caller
// chooses base and span so that the four levels of a pass stay within 0 .. QX_ADSR_FULL - 1
// and inside the stage (no boundary reached): then each sample is exactly qx_adsr_step's.
// Returns the number of samples written, a multiple of four up to n.
struct Ramp {
    uint32_t step, base, span;
};

QX_AUDIO_LOOP size_t ramp(const Ramp& r, int32_t* level, int16_t* out, size_t n) {
    const uint32_t step = r.step, base = r.base, span = r.span;
    uint32_t l = (uint32_t)*level;
    int16_t* p = out;
    for (size_t q = n >> 2; q != 0 && l - base < span; --q) {
        l += step;
        p[0] = (int16_t)(l >> 15);
        l += step;
        p[1] = (int16_t)(l >> 15);
        l += step;
        p[2] = (int16_t)(l >> 15);
        l += step;
        p[3] = (int16_t)(l >> 15);
        p += 4;
    }
    *level = (int32_t)l;
    return (size_t)(p - out);
}

// The ramps of the three moving stages; span 0 (no pass) where the record is outside the
// ranges the four functions of the envelope give it. Attack: 0 <= level < full - 4 inc.
// Decay: sustain + 4 dec < level <= full, with dec >= 1 (so every new level is below full)
// and sustain >= 0. Release: 4 dec < level <= full, dec >= 1: each step starts above dec.
Ramp attack_ramp(int32_t inc) {
    const bool ok = inc >= 0 && inc < QX_ADSR_FULL / 4;
    return {(uint32_t)inc, 0u, ok ? (uint32_t)(QX_ADSR_FULL - 4 * inc) : 0u};
}

Ramp fall_ramp(int32_t dec, int32_t floor_level) {
    const bool ok = dec >= 1 && floor_level >= 0 && floor_level <= QX_ADSR_FULL &&
                    dec <= (QX_ADSR_FULL - floor_level) / 4;
    const int32_t lo = ok ? floor_level + 4 * dec : QX_ADSR_FULL; // at most full
    return {0u - (uint32_t)dec, (uint32_t)lo + 1u, (uint32_t)(QX_ADSR_FULL - lo)};
}

void adsr_render(qx_adsr_t* env, int16_t* out, size_t n) {
    int16_t* const end = out + n;
    while (out != end) {
        int32_t level = env->level;
        switch (env->state) {
        case QX_ADSR_ATTACK: {
            const uint32_t inc = (uint32_t)env->attack_inc;
            out += ramp(attack_ramp(env->attack_inc), &level, out, (size_t)(end - out));
            while (out != end) {
                level = (int32_t)((uint32_t)level + inc);
                if (level >= QX_ADSR_FULL) {
                    level = QX_ADSR_FULL;
                    env->state = QX_ADSR_DECAY;
                    *out++ = kWaveMax;
                    break;
                }
                *out++ = below_full_sample(level);
            }
            break;
        }
        case QX_ADSR_DECAY: {
            const uint32_t dec = (uint32_t)env->decay_dec;
            const int32_t sustain = env->sustain;
            out += ramp(fall_ramp(env->decay_dec, sustain), &level, out, (size_t)(end - out));
            while (out != end) {
                level = (int32_t)((uint32_t)level - dec);
                if (level <= sustain) {
                    level = sustain;
                    env->state = QX_ADSR_SUSTAIN;
                    *out++ = level_sample(level);
                    break;
                }
                *out++ = level_sample(level);
            }
            break;
        }
        case QX_ADSR_SUSTAIN:
            level = env->sustain;
            fill(out, (size_t)(end - out), level_sample(level));
            out = end;
            break;
        case QX_ADSR_RELEASE: {
            const int32_t dec = env->release_dec;
            out += ramp(fall_ramp(dec, 0), &level, out, (size_t)(end - out));
            while (out != end) {
                if (level <= dec) {
                    level = 0;
                    env->state = QX_ADSR_IDLE;
                    *out++ = 0;
                    break;
                }
                level = (int32_t)((uint32_t)level - (uint32_t)dec);
                *out++ = level_sample(level);
            }
            break;
        }
        default: // idle, and any value outside the five stages: the stage is kept
            level = 0;
            fill(out, (size_t)(end - out), 0);
            out = end;
            break;
        }
        env->level = level;
    }
}

// Two samples p[0], p[1] from a 4-byte aligned p: one word load and two sign extensions
// where the byte order is little-endian (p[0] in the low half), else two loads. The small
// cores have no immediate-offset form of the signed halfword load, so the word load saves an
// instruction per sample.
QX_HOT_INLINE void load_pair(const int16_t* p, int32_t* a, int32_t* b) {
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) &&                                 \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t w;
    __builtin_memcpy(&w, __builtin_assume_aligned(p, 4), 4);
    *a = (int16_t)(uint16_t)w;
    *b = (int32_t)w >> 16;
#else
    *a = p[0];
    *b = p[1];
#endif
}

// Whether p is 4-byte aligned (so that load_pair may read it).
QX_HOT_INLINE bool word_aligned(const int16_t* p) {
    return ((uintptr_t)p & 3u) == 0u;
}

// Gain and mix over n >= 1 samples, four per pass and a scalar tail, each loop in a function
// of its own so that its pointers and factors stay in registers on the small cores.
// gain_run: (in * g + half) >> sh saturated; gain_run_exact: the same where the caller has
// shown that no sample can leave the int16_t range (-2^sh < g <= 2^sh: the product then stays
// within -2^(sh + 15) .. 2^(sh + 15) - 2^sh, so the shifted sum needs no test).
QX_AUDIO_LOOP void gain_run(const int16_t* in, int16_t* out, size_t n, int32_t g, uint32_t sh,
                            int32_t half) {
    int16_t* const end4 = out + (n & ~(size_t)3);
    int16_t* const end = out + n;
    while (out != end4) {
        out[0] = sat16((in[0] * g + half) >> sh);
        out[1] = sat16((in[1] * g + half) >> sh);
        out[2] = sat16((in[2] * g + half) >> sh);
        out[3] = sat16((in[3] * g + half) >> sh);
        in += 4;
        out += 4;
    }
    while (out != end)
        *out++ = sat16((*in++ * g + half) >> sh);
}

QX_AUDIO_LOOP void gain_run_exact(const int16_t* in, int16_t* out, size_t n, int32_t g, uint32_t sh,
                                  int32_t half) {
    int16_t* const end = out + n;
    if (!word_aligned(in)) {
        *out++ = (int16_t)((*in++ * g + half) >> sh);
        --n;
    }
    int16_t* const end4 = out + (n & ~(size_t)3);
    while (out != end4) {
        int32_t x0, x1, x2, x3;
        load_pair(in, &x0, &x1);
        load_pair(in + 2, &x2, &x3);
        out[0] = (int16_t)((x0 * g + half) >> sh);
        out[1] = (int16_t)((x1 * g + half) >> sh);
        out[2] = (int16_t)((x2 * g + half) >> sh);
        out[3] = (int16_t)((x3 * g + half) >> sh);
        in += 4;
        out += 4;
    }
    while (out != end)
        *out++ = (int16_t)((*in++ * g + half) >> sh);
}

#if QX_AUDIO_V6M
// The saturating gain loops on ARMv6-M, each sample formed offset by 2^15, u = v + 32768, so
// that a pair that cannot saturate shows it in one test, (u0 | u1) >> 16 == 0. Two loops share
// the arithmetic, both over a multiple of four samples, four pairs per pass (a block of 8m + 4
// samples enters both at the third pair, the pass start taken 8 bytes before out):
//  - the word loop (both buffers 4-byte aligned): a pair that passes the test is stored as
//    one word, (u1 << 16 | u0) ^ 0x80008000 (the offset removed from both halves); at the
//    first pair that fails it the rest of the block goes to the saturating loop, from that
//    pair on;
//  - the saturating loop: each u outside 0..65535 becomes 0 below the range and 65535 above
//    it (~(u >> 31), whose low half the offset removal turns into -32768 or 32767), each
//    sample stored as a halfword at its offset from the pass start in r1.
// r0 in, r1 out, r2 0x80008000, r3 g, r4 sh, r5 u1, r6 u0, r7 scratch, lr K (saved on entry,
// restored as the return address), ip out_end.
// clang-format off
// The entry tests of the gain and mix entries, r0 and r1 the buffers, r2 the count n (r4
// scratch): a buffer not 4-byte aligned, or n not a multiple of four, to 8 (the C form); n = 0
// or a null buffer to 9 (return).
#define QX_BLOCK_ENTRY_CHECKS                                                                      \
    "    movs r4, r0\n"                                                                            \
    "    orrs r4, r1\n"                                                                            \
    "    orrs r4, r2\n"                                                                            \
    "    lsls r4, r4, #30\n"                                                                       \
    "    bne 8f\n"                                                                                 \
    "    cmp r2, #0\n"                                                                             \
    "    beq 9f\n"                                                                                 \
    "    cmp r0, #0\n"                                                                             \
    "    beq 9f\n"                                                                                 \
    "    cmp r1, #0\n"                                                                             \
    "    beq 9f\n"
#define QX_WORD_STORE(ENTRY)                                                                       \
    "    lsls r7, r5, #16\n"                                                                       \
    "    orrs r5, r6\n"                                                                            \
    "    lsrs r5, r5, #16\n"                                                                       \
    "    bne " ENTRY "\n"                                                                          \
    "    orrs r7, r6\n"                                                                            \
    "    eors r7, r2\n"                                                                            \
    "    stm r1!, {r7}\n"
// The first pair of a block: the same test on a copy, so that u0 and u1 go on to the
// saturating loop as they are (a block that saturates mostly does so from its first pair).
#define QX_FIRST_STORE(ENTRY)                                                                      \
    "    movs r7, r6\n"                                                                            \
    "    orrs r7, r5\n"                                                                            \
    "    lsrs r7, r7, #16\n"                                                                       \
    "    bne " ENTRY "\n"                                                                          \
    "    lsls r5, r5, #16\n"                                                                       \
    "    orrs r5, r6\n"                                                                            \
    "    eors r5, r2\n"                                                                            \
    "    stm r1!, {r5}\n"
#define QX_SAT_STORE(R, OFF, L)                                                                    \
    "    lsrs r7, " #R ", #16\n"                                                                   \
    "    beq " #L "f\n"                                                                            \
    "    asrs " #R ", " #R ", #31\n"                                                               \
    "    mvns " #R ", " #R "\n"                                                                    \
    #L ":  eors " #R ", r2\n"                                                                      \
    "    strh " #R ", [r1, #" #OFF "]\n"
// The two loops' common frame, from the factors in registers: the first pair P0 of a block of
// 8m samples on a copy (a block of 8m + 4 enters the word loop at P2, label 12), the word loop
// from label 1, the saturating loop from label 20 (pairs at 20, 24, 22 and 28; a first pair
// that fails enters it after its arithmetic, at 21), both leaving by 99. The word loop's test
// overwrites u1, so a pair that fails it is computed again in the saturating loop: its input
// word is still there, the pointers stepped back to it and to the pass start (31 to 34 for P0
// to P3).
#define QX_PAIR_LOOPS(COMPUTE)                                                                     \
    "    mov r7, ip\n"                                                                             \
    "    subs r7, r7, r1\n"                                                                        \
    "    lsls r7, r7, #28\n" /* N: bit 3 of the byte count, a block of 8m + 4 */                   \
    "    bmi 5f\n"                                                                                 \
    "    lsls r7, r1, #31\n" /* carry: bit 1 of out, clear when aligned */                         \
    "    bcs 20f\n"                                                                                \
    COMPUTE QX_FIRST_STORE("21f")                                                                  \
    "    b 11f\n"                                                                                  \
    "6:  subs r1, #8\n"                                                                            \
    "    b 22f\n"                                                                                  \
    "5:  lsls r7, r1, #31\n"                                                                       \
    "    bcs 6b\n"                                                                                 \
    "    b 12f\n"                                                                                  \
    "1:\n"                                                                                         \
    COMPUTE QX_WORD_STORE("31f")                                                                   \
    "11:\n"                                                                                        \
    COMPUTE QX_WORD_STORE("32f")                                                                   \
    "12:\n"                                                                                        \
    COMPUTE QX_WORD_STORE("33f")                                                                   \
    COMPUTE QX_WORD_STORE("34f")                                                                   \
    "    cmp r1, ip\n"                                                                             \
    "    bne 1b\n"                                                                                 \
    "99: pop {r4, r5, r6, r7, pc}\n"                                                               \
    "31: subs r0, #4\n"                                                                            \
    "    b 20f\n"                                                                                  \
    "32: subs r0, #4\n"                                                                            \
    "    subs r1, #4\n"                                                                            \
    "    b 24f\n"                                                                                  \
    "33: subs r0, #4\n"                                                                            \
    "    subs r1, #8\n"                                                                            \
    "    b 22f\n"                                                                                  \
    "34: subs r0, #4\n"                                                                            \
    "    subs r1, #12\n"                                                                           \
    "    b 28f\n"                                                                                  \
    "20:\n"                                                                                        \
    COMPUTE                                                                                        \
    "21:\n"                                                                                        \
    QX_SAT_STORE(r6, 0, 41) QX_SAT_STORE(r5, 2, 42)                                                \
    "24:\n"                                                                                        \
    COMPUTE QX_SAT_STORE(r6, 4, 43) QX_SAT_STORE(r5, 6, 44)                                        \
    "22:\n"                                                                                        \
    COMPUTE                                                                                        \
    QX_SAT_STORE(r6, 8, 45) QX_SAT_STORE(r5, 10, 46)                                               \
    "28:\n"                                                                                        \
    COMPUTE QX_SAT_STORE(r6, 12, 47) QX_SAT_STORE(r5, 14, 48)                                      \
    "    adds r1, #16\n"                                                                           \
    "    cmp r1, ip\n"                                                                             \
    "    bne 20b\n"                                                                                \
    "    b 99b\n"
// clang-format on

// qx_gain_loop_v6m(in, out, out_end, k), k = {g, sh, half}, in 4-byte aligned, out_end - out
// a multiple of four samples: the word loop where out is 4-byte aligned too, else the
// saturating loop alone. u = (x g + K) >> sh (arithmetic), K = half + 2^(sh + 15), with
// sh <= 14: |x g| <= 2^30 and K < 2^29 + 2^14, so the sum fits an int32_t, and
// u = ((x g + half) >> sh) + 32768 exactly. sh = 15 comes only with g = -32768 (every other
// gain at shift 0 is exact) and becomes g / 2, sh 14, half / 2, the same quotient:
// (x g + 2^14) >> 15 == (x (g / 2) + 2^13) >> 14. r4 sh.
#define QX_GAIN_COMPUTE                                                                            \
    "    ldm r0!, {r5}\n"                                                                          \
    "    sxth r6, r5\n"                                                                            \
    "    asrs r5, r5, #16\n"                                                                       \
    "    muls r6, r3, r6\n"                                                                        \
    "    muls r5, r3, r5\n"                                                                        \
    "    add r6, lr\n"                                                                             \
    "    add r5, lr\n"                                                                             \
    "    asrs r6, r6, r4\n"                                                                        \
    "    asrs r5, r5, r4\n"
extern "C" void qx_gain_loop_v6m(const int16_t* in, int16_t* out, const int16_t* out_end,
                                 const int32_t* k);
extern "C" void qx_gain_rest(const int16_t* in, int16_t* out, size_t n, int16_t gain,
                             uint32_t shift);
// qx_gain itself is the assembly entry in front of these loops, in the same section. A block
// whose buffers are 4-byte aligned and whose length is a multiple of four runs here; any other
// call (and a null buffer or n = 0) goes to qx_gain_rest, the C form. sh = 15 - min(shift, 15)
// and limit = 2^sh as there; a gain with -limit < g <= limit cannot saturate and takes the
// exact loop (50:), every other the saturating loops of QX_PAIR_LOOPS (from 3: below, with
// r3 g, r4 sh, r7 half).
// The exact loop forms each result in the high half of a word: x G + R with G = g 2^(16 - sh)
// and R = half 2^(16 - sh) (2^15, or 0 at sh = 0) is (x g + half) 2^(16 - sh), whose high half
// is (x g + half) >> sh; -2^(sh + 15) <= x g <= 2^(sh + 15) - 2^sh, so x G + R stays within
// -2^31 .. 2^31 - 2^15. The low sample's high half is shifted down, the high sample's low half
// cleared; four samples a pass, two words by one ldm and one stm.
// r0 in, r1 out, r2 0xffff, r3 G, r4 and r5 the pair words, r6 the low sample, lr R,
// ip out_end.
// clang-format off
#define QX_GAIN_EXACT_PAIR(W)                                                                      \
    "    sxth r6, " W "\n"                                                                         \
    "    asrs " W ", " W ", #16\n"                                                                 \
    "    muls r6, r3, r6\n"                                                                        \
    "    muls " W ", r3, " W "\n"                                                                  \
    "    add r6, lr\n"                                                                             \
    "    add " W ", lr\n"                                                                          \
    "    lsrs r6, r6, #16\n"                                                                       \
    "    bics " W ", r2\n"                                                                         \
    "    orrs " W ", r6\n"
__asm__(
    ".pushsection .text.qx_gain,\"ax\",%progbits\n"
    ".syntax unified\n"
    ".balign 2\n"
    ".global qx_gain\n"
    ".type qx_gain, %function\n"
    ".thumb_func\n"
    "qx_gain:\n"
    "    push {r4, r5, r6, r7, lr}\n"
    QX_BLOCK_ENTRY_CHECKS
    "    lsls r2, r2, #1\n"
    "    adds r2, r1, r2\n"
    "    mov ip, r2\n"        // out_end
    "    ldr r4, [sp, #20]\n" // shift
    "    cmp r4, #15\n"
    "    bls 4f\n"
    "    movs r4, #15\n"
    "4:  movs r5, #15\n"
    "    subs r4, r5, r4\n" // sh
    "    sxth r3, r3\n"
    "    movs r5, #1\n"
    "    lsls r5, r5, r4\n" // limit
    "    lsrs r7, r5, #1\n" // half
    "    adds r6, r3, r5\n"
    "    subs r6, #1\n"     // g + limit - 1, below 2 limit (unsigned) when exact
    "    lsls r5, r5, #1\n"
    "    cmp r6, r5\n"
    "    bhs 3f\n"
    "    movs r6, #16\n"
    "    subs r6, r6, r4\n"
    "    lsls r3, r3, r6\n" // G
    "    lsls r7, r7, r6\n"
    "    mov lr, r7\n" // R
    "    ldr r2, =0xffff\n"
    "50: ldm r0!, {r4, r5}\n"
    QX_GAIN_EXACT_PAIR("r4")
    QX_GAIN_EXACT_PAIR("r5")
    "    stm r1!, {r4, r5}\n"
    "    cmp r1, ip\n"
    "    bne 50b\n"
    "9:  pop {r4, r5, r6, r7, pc}\n"
    "8:  ldr r4, [sp, #20]\n"
    "    sub sp, #12\n"
    "    str r4, [sp]\n"
    "    bl qx_gain_rest\n"
    "    add sp, #12\n"
    "    pop {r4, r5, r6, r7, pc}\n"
    ".size qx_gain, . - qx_gain\n"
    ".global qx_gain_loop_v6m\n"
    ".hidden qx_gain_loop_v6m\n"
    ".type qx_gain_loop_v6m, %function\n"
    ".thumb_func\n"
    "qx_gain_loop_v6m:\n"
    "    push {r4, r5, r6, r7, lr}\n"
    "    mov ip, r2\n"       // out_end
    "    ldr r4, [r3, #4]\n" // sh
    "    ldr r7, [r3, #8]\n" // half
    "    ldr r3, [r3, #0]\n" // g
    "3:  cmp r4, #15\n"
    "    bne 2f\n"
    "    asrs r3, r3, #1\n"
    "    subs r4, #1\n"
    "    asrs r7, r7, #1\n"
    "2:  movs r5, #128\n"
    "    lsls r5, r5, #8\n"
    "    lsls r5, r5, r4\n"
    "    adds r5, r5, r7\n"
    "    mov lr, r5\n" // K
    "    ldr r2, =0x80008000\n" QX_PAIR_LOOPS(QX_GAIN_COMPUTE)
    ".balign 4\n"
    ".ltorg\n"
    ".size qx_gain_loop_v6m, . - qx_gain_loop_v6m\n"
    ".popsection\n");
// clang-format on
#undef QX_GAIN_COMPUTE
#undef QX_GAIN_EXACT_PAIR
#endif

// gain_run over n >= 1 samples; on ARMv6-M, from the first 4-byte aligned input, the loops
// above over the multiples of four, then the rest.
__attribute__((noinline)) void gain_saturating(const int16_t* in, int16_t* out, size_t n, int32_t g,
                                               uint32_t sh, int32_t half) {
#if QX_AUDIO_V6M
    if (!word_aligned(in)) {
        gain_run(in++, out++, 1, g, sh, half);
        if (--n == 0) return;
    }
    const size_t m = n & ~(size_t)3;
    if (m != 0) {
        const int32_t k[3] = {g, (int32_t)sh, half};
        qx_gain_loop_v6m(in, out, out + m, k);
        in += m;
        out += m;
        n -= m;
        if (n == 0) return;
    }
#endif
    gain_run(in, out, n, g, sh, half);
}

// acc + ((in * g + 2^14) >> 15): |sum| < 2^16, saturated. half = 2^14.
QX_AUDIO_LOOP void mix_run(const int16_t* in, int16_t* acc, size_t n, int32_t g, int32_t half) {
    int16_t* const end4 = acc + (n & ~(size_t)3);
    int16_t* const end = acc + n;
    while (acc != end4) {
        acc[0] = sat16(acc[0] + ((in[0] * g + half) >> 15));
        acc[1] = sat16(acc[1] + ((in[1] * g + half) >> 15));
        acc[2] = sat16(acc[2] + ((in[2] * g + half) >> 15));
        acc[3] = sat16(acc[3] + ((in[3] * g + half) >> 15));
        in += 4;
        acc += 4;
    }
    for (; acc != end; ++acc)
        *acc = sat16(*acc + ((*in++ * g + half) >> 15));
}

#if QX_AUDIO_V6M
// qx_mix on ARMv6-M: qx_mix itself is the assembly entry. A block whose buffers are 4-byte
// aligned, whose length is a multiple of four and whose gain is neither 0 nor -32768 runs in
// the loops below; any other call (and a null buffer or n = 0) goes to qx_mix_rest, the C form.
//
// Each sum is formed in the high half of a word, so that the ADDS that forms it sets V exactly
// when the int16_t sum overflows (the true sum is (acc + p) 2^16 + r with 0 <= r < 2^16, which
// leaves the int32_t range exactly when acc + p leaves the int16_t range), p = (x g + 2^14) >> 15
// the rounded product:
//  - high sample: x1 2g + 2^15 with its low half cleared is p1 2^16 (its high half is
//    floor((x1 g + 2^14) / 2^15)), added to the accumulator word acc1 2^16 + acc0 as it is
//    (a low half of 0 plus acc0 never carries);
//  - low sample: acc0 2^16 plus x0 2g + 2^15, whose high half is acc0 + p0 and whose low half
//    the rounding remainder.
// With g > -32768, |x 2g| <= 2^31 - 2^16, so neither product nor rounding sum wraps. A sum
// that overflowed saturates by its sign: it wrapped negative when it overflowed upwards, so
// asrs #31 gives -1 (upwards) or 0, and adding 2^31 (high half) or 2^15 (low half) gives the
// 32767 or -32768 of the C form. The two loops, four samples a pass (two input words by one
// ldm, each accumulator word by ldr, both results by one stm), differ only there:
//  - the word loop (1:) branches out on V, into the saturating loop at the same instruction
//    with every register as the saturating loop has it there, so nothing is computed twice;
//  - the saturating loop (20:) steps over the fix where V is clear; it runs to the block end.
// r0 in, r1 acc, r2 2g, r3 0xffff, r4 and r5 the pair words (input, then result), r6 the low
// sample's sum, r7 the accumulator word, then the low result; lr 2^15, r8 2^31, ip acc_end.
// clang-format off
#define QX_MIX_PAIR(W, OFF, HI_OUT, LO_OUT)                                                        \
    "    ldr r7, [r1, #" #OFF "]\n"                                                                \
    "    sxth r6, " W "\n"                                                                         \
    "    asrs " W ", " W ", #16\n"                                                                 \
    "    muls r6, r2, r6\n"                                                                        \
    "    muls " W ", r2, " W "\n"                                                                  \
    "    add r6, lr\n"                                                                             \
    "    add " W ", lr\n"                                                                          \
    "    bics " W ", r3\n"        /* p1 2^16 */                                                    \
    "    adds " W ", " W ", r7\n" /* (acc1 + p1) 2^16 + acc0, V on overflow */                     \
    HI_OUT                                                                                         \
    "    lsls r7, r7, #16\n"                                                                       \
    "    adds r6, r6, r7\n"       /* (acc0 + p0) 2^16 + r, V on overflow */                        \
    "    lsrs r7, r6, #16\n"                                                                       \
    LO_OUT                                                                                         \
    "    bics " W ", r3\n"                                                                         \
    "    orrs " W ", r7\n"
#define QX_MIX_FIX_HI(W, E, S)                                                                     \
    "    bvc " #S "f\n"                                                                            \
    #E ": asrs " W ", " W ", #31\n"                                                                \
    "    add " W ", r8\n"                                                                          \
    #S ":\n"
#define QX_MIX_FIX_LO(E, S)                                                                        \
    "    bvc " #S "f\n"                                                                            \
    #E ": asrs r7, r6, #31\n"                                                                      \
    "    add r7, lr\n"                                                                             \
    #S ":\n"
extern "C" void qx_mix_rest(const int16_t* in, int16_t* acc, size_t n, int16_t gain);
__asm__(".pushsection .text.qx_mix,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_mix\n"
        ".type qx_mix, %function\n"
        ".thumb_func\n"
        "qx_mix:\n"
        "    push {r4, lr}\n"
        QX_BLOCK_ENTRY_CHECKS
        "    sxth r3, r3\n"
        "    lsls r4, r3, #17\n" // gain 0 or -32768
        "    beq 8f\n"
        "    mov r4, r8\n"
        "    push {r4, r5, r6, r7}\n"
        "    lsls r2, r2, #1\n"
        "    adds r2, r1, r2\n"
        "    mov ip, r2\n" // acc_end
        "    lsls r2, r3, #1\n" // 2g
        "    ldr r3, =0xffff\n"
        "    movs r4, #1\n"
        "    lsls r4, r4, #31\n"
        "    mov r8, r4\n" // 2^31
        "    lsrs r4, r4, #16\n"
        "    mov lr, r4\n" // 2^15
        "1:  ldm r0!, {r4, r5}\n"
        QX_MIX_PAIR("r4", 0, "    bvs 41f\n", "    bvs 42f\n")
        QX_MIX_PAIR("r5", 4, "    bvs 43f\n", "    bvs 44f\n")
        "    stm r1!, {r4, r5}\n"
        "    cmp r1, ip\n"
        "    bne 1b\n"
        "7:  pop {r4, r5, r6, r7}\n"
        "    mov r8, r4\n"
        "9:  pop {r4, pc}\n"
        "8:  bl qx_mix_rest\n"
        "    pop {r4, pc}\n"
        "20: ldm r0!, {r4, r5}\n"
        QX_MIX_PAIR("r4", 0, QX_MIX_FIX_HI("r4", 41, 51), QX_MIX_FIX_LO(42, 52))
        QX_MIX_PAIR("r5", 4, QX_MIX_FIX_HI("r5", 43, 53), QX_MIX_FIX_LO(44, 54))
        "    stm r1!, {r4, r5}\n"
        "    cmp r1, ip\n"
        "    bne 20b\n"
        "    b 7b\n"
        ".balign 4\n"
        ".ltorg\n"
        ".size qx_mix, . - qx_mix\n"
        ".popsection\n");
// clang-format on
#undef QX_MIX_PAIR
#undef QX_MIX_FIX_HI
#undef QX_MIX_FIX_LO
#endif
#undef QX_PAIR_LOOPS
#undef QX_SAT_STORE
#undef QX_WORD_STORE
#undef QX_BLOCK_ENTRY_CHECKS
#undef QX_FIRST_STORE

// One biquad section over n >= 1 samples, in the transposed order of the same sum: each
// input and output adds its terms to the partial sums of the next two outputs as soon as it
// is known (s1 for the next, s2 for the one after), so that only two sums are live instead of
// four past samples. Each product of two int16_t values is at most 2^30 in magnitude, so each
// term (>> 2, floor) at most 2^28, every partial sum of the five terms below 2^31 - 2^11, and
// the sum is the same integer in any order.
QX_HOT_INLINE int32_t term(int32_t c, int32_t v) {
    return (c * v) >> 2;
}

#if QX_AUDIO_V6M
// qx_biquad_loop_v6m(in_end, out_end, k, -2n): one section over n >= 1 samples, the loop of
// biquad_run below. k = {b0, b1, b2, a1, a2, s1, s2}; r7 counts the byte offset from -2n up
// to 0, so that in_end + r7 and out_end + r7 address sample i. The five coefficients live in
// r8..r12 and the rounding half 2^11 in lr; each product (at most 2^30) is taken by MULS and
// floored by ASRS #2, the output saturated on the rare path at 3:.
extern "C" void qx_biquad_loop_v6m(const int16_t* in_end, int16_t* out_end, const int32_t* k,
                                   int32_t neg_bytes);
__asm__(".pushsection .text.qx_biquad_loop_v6m,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_biquad_loop_v6m\n"
        ".hidden qx_biquad_loop_v6m\n"
        ".type qx_biquad_loop_v6m, %function\n"
        ".thumb_func\n"
        "qx_biquad_loop_v6m:\n" QX_V6M_SAVE_R4_R11 "    movs r7, r3\n" // byte offset, -2n
        "    movs r5, r0\n"                                            // in_end
        "    movs r6, r1\n"                                            // out_end
        "    ldr r0, [r2, #0]\n"
        "    mov r8, r0\n" // b0
        "    ldr r0, [r2, #4]\n"
        "    mov r9, r0\n" // b1
        "    ldr r0, [r2, #8]\n"
        "    mov r10, r0\n" // b2
        "    ldr r0, [r2, #12]\n"
        "    mov r11, r0\n" // a1
        "    ldr r0, [r2, #16]\n"
        "    mov r12, r0\n"       // a2
        "    ldr r3, [r2, #20]\n" // s1
        "    ldr r4, [r2, #24]\n" // s2
        "    movs r0, #1\n"
        "    lsls r0, r0, #11\n"
        "    mov lr, r0\n"         // 2^11
        "1:  ldrsh r0, [r5, r7]\n" // x
        "    mov r1, r8\n"
        "    muls r1, r0, r1\n"
        "    asrs r1, r1, #2\n" // b0 x >> 2
        "    adds r1, r1, r3\n" // + s1
        "    add r1, lr\n"      // + 2^11
        "    asrs r1, r1, #12\n"
        "    sxth r2, r1\n"
        "    cmp r2, r1\n"
        "    bne 3f\n"
        "2:  strh r1, [r6, r7]\n" // y
        "    mov r2, r9\n"
        "    muls r2, r0, r2\n"
        "    asrs r2, r2, #2\n"
        "    adds r3, r4, r2\n" // s1 = s2 + (b1 x >> 2)
        "    mov r2, r11\n"
        "    muls r2, r1, r2\n"
        "    asrs r2, r2, #2\n"
        "    subs r3, r3, r2\n" //      - (a1 y >> 2)
        "    mov r4, r10\n"
        "    muls r4, r0, r4\n"
        "    asrs r4, r4, #2\n" // s2 = (b2 x >> 2)
        "    mov r2, r12\n"
        "    muls r2, r1, r2\n"
        "    asrs r2, r2, #2\n"
        "    subs r4, r4, r2\n" //      - (a2 y >> 2)
        "    adds r7, r7, #2\n"
        "    bne 1b\n" QX_V6M_RESTORE_R4_R11_RETURN "3:  asrs r1, r1, #31\n" // 0 or -1
        "    movs r2, #127\n"
        "    lsls r2, r2, #8\n"
        "    adds r2, r2, #255\n" // 32767
        "    eors r1, r2\n"       // 32767 or -32768
        "    b 2b\n"
        ".size qx_biquad_loop_v6m, . - qx_biquad_loop_v6m\n"
        ".popsection\n");
#endif

QX_AUDIO_LOOP void biquad_run(const qx_biquad_coef_t* coef, qx_biquad_state_t* state,
                              const int16_t* in, int16_t* out, size_t n, int32_t half) {
    const int32_t b0 = coef->b0, b1 = coef->b1, b2 = coef->b2, a1 = coef->a1, a2 = coef->a2;
    const int32_t x1 = state->x1, y1 = state->y1;
    // The state after the block, read before any output overwrites an input (in == out).
    const int16_t last_x1 = in[n - 1], last_x2 = n >= 2 ? in[n - 2] : (int16_t)x1;
    int32_t s1 = term(b1, x1) + term(b2, state->x2) - term(a1, y1) - term(a2, state->y2);
    int32_t s2 = term(b2, x1) - term(a2, y1);
#if QX_AUDIO_V6M
    const int32_t k[7] = {b0, b1, b2, a1, a2, s1, s2};
    qx_biquad_loop_v6m(in + n, out + n, k, (int32_t)(0u - 2u * (uint32_t)n)); // n < 2^30
    out += n;
    (void)half;
#else
    const int16_t* const end2 = in + (n & ~(size_t)1);
    while (in != end2) {
        const int32_t xa = in[0], xb = in[1];
        const int32_t ya = sat16_rare((s1 + term(b0, xa) + half) >> 12); // half = 2^11
        out[0] = (int16_t)ya;
        const int32_t yb =
            sat16_rare((s2 + term(b1, xa) - term(a1, ya) + term(b0, xb) + half) >> 12);
        out[1] = (int16_t)yb;
        s1 = term(b2, xa) - term(a2, ya) + term(b1, xb) - term(a1, yb);
        s2 = term(b2, xb) - term(a2, yb);
        in += 2;
        out += 2;
    }
    if ((n & 1u) != 0u) {
        const int32_t x0 = *in;
        const int32_t y0 = sat16_rare((s1 + term(b0, x0) + half) >> 12);
        *out++ = (int16_t)y0;
    }
#endif
    state->x1 = last_x1;
    state->x2 = last_x2;
    state->y2 = n >= 2 ? out[-2] : state->y1;
    state->y1 = out[-1];
}

// A cascade of sections of either type. cascade_init fills the record and clears every state
// (cas NULL: nothing; coef or state NULL makes an empty cascade); cascade_run filters the
// first section from in to out and every further one in place on out, or copies in to out
// when the cascade is empty (the record or a buffer NULL with n > 0 does nothing).
template <typename Cascade, typename Coef, typename State, void (*Reset)(State*)>
void cascade_init(Cascade* cas, const Coef* coef, State* state, size_t sections) {
    if (cas == nullptr) return;
    if (coef == nullptr || state == nullptr) sections = 0;
    cas->coef = coef;
    cas->state = state;
    cas->sections = sections;
    for (size_t k = 0; k < sections; ++k)
        Reset(&state[k]);
}

template <typename Cascade, typename Coef, typename State,
          void (*Run)(const Coef*, State*, const int16_t*, int16_t*, size_t)>
void cascade_run(const Cascade* cas, const int16_t* in, int16_t* out, size_t n) {
    if (n == 0 || cas == nullptr || in == nullptr || out == nullptr) return;
    if (cas->sections == 0 || cas->coef == nullptr || cas->state == nullptr) {
        if (in != out)
            for (size_t i = 0; i < n; ++i)
                out[i] = in[i];
        return;
    }
    Run(&cas->coef[0], &cas->state[0], in, out, n);
    for (size_t k = 1; k < cas->sections; ++k)
        Run(&cas->coef[k], &cas->state[k], out, out, n);
}

} // namespace

extern "C" {

void qx_adsr_render(qx_adsr_t* env, int16_t* out, size_t n) {
    if (n == 0 || out == nullptr) return;
    if (env == nullptr) {
        fill(out, n, 0);
        return;
    }
    adsr_render(env, out, n);
}

void qx_adsr_apply(qx_adsr_t* env, const int16_t* in, int16_t* out, size_t n) {
    if (n == 0 || in == nullptr || out == nullptr) return;
    // The envelope in chunks of a small stack buffer, then the rounded product; e <= 32767,
    // so |in * e| < 2^30 and the result stays within -32767..32767.
    int16_t e[32];
    while (n != 0) {
        const size_t k = n < 32 ? n : 32;
        if (env == nullptr)
            fill(e, k, 0);
        else
            adsr_render(env, e, k);
        for (size_t i = 0; i < k; ++i)
            out[i] = (int16_t)(((int32_t)in[i] * e[i] + 0x4000) >> 15);
        in += k;
        out += k;
        n -= k;
    }
}

// ---- Gain and mix --------------------------------------------------------------------------

#if QX_AUDIO_V6M
// The calls the assembly entry of qx_gain does not take (a buffer not 4-byte aligned, n not a
// multiple of four, a null buffer or n = 0).
__attribute__((visibility("hidden"))) void qx_gain_rest(const int16_t* in, int16_t* out, size_t n,
                                                        int16_t gain, uint32_t shift) {
#else
void qx_gain(const int16_t* in, int16_t* out, size_t n, int16_t gain, uint32_t shift) {
#endif
    if (n == 0 || in == nullptr || out == nullptr) return;
    // in * gain is within -2^30 + 2^15 .. 2^30; the rounding half below 2^14.
    const uint32_t sh = 15u - (shift > 15u ? 15u : shift);
    const int32_t half = (int32_t)(((uint32_t)1 << sh) >> 1); // 0 or 2^(sh - 1)
    const int32_t limit = (int32_t)((uint32_t)1 << sh);       // 1 .. 2^15
    if (-limit < gain && gain <= limit) {
        gain_run_exact(in, out, n, gain, sh, half);
        return;
    }
    gain_saturating(in, out, n, gain, sh, half);
}

#if QX_AUDIO_V6M
// The calls the assembly entry of qx_mix does not take: where in and acc are equally aligned
// and the gain suits the word loops, the head sample to a word boundary, the multiple of four
// after it through qx_mix (which takes it whole), then the rest; else every sample here.
__attribute__((visibility("hidden"))) void qx_mix_rest(const int16_t* in, int16_t* acc, size_t n,
                                                       int16_t gain) {
    if (n == 0 || in == nullptr || acc == nullptr) return;
    if ((gain & 0x7fff) != 0 && (((uintptr_t)in ^ (uintptr_t)acc) & 3u) == 0u) {
        if (!word_aligned(in)) {
            mix_run(in++, acc++, 1, gain, 0x4000);
            if (--n == 0) return;
        }
        const size_t n4 = n & ~(size_t)3;
        if (n4 != 0) {
            qx_mix(in, acc, n4, gain);
            in += n4;
            acc += n4;
            n -= n4;
            if (n == 0) return;
        }
    }
    mix_run(in, acc, n, gain, 0x4000);
}
#else
void qx_mix(const int16_t* in, int16_t* acc, size_t n, int16_t gain) {
    if (n == 0 || in == nullptr || acc == nullptr) return;
    mix_run(in, acc, n, gain, 0x4000);
}
#endif

// ---- Biquad sections -----------------------------------------------------------------------

void qx_biquad_reset(qx_biquad_state_t* state) {
    if (state == nullptr) return;
    state->x1 = state->x2 = state->y1 = state->y2 = 0;
}

void qx_biquad_run(const qx_biquad_coef_t* coef, qx_biquad_state_t* state, const int16_t* in,
                   int16_t* out, size_t n) {
    if (n == 0 || coef == nullptr || state == nullptr || in == nullptr || out == nullptr) return;
    biquad_run(coef, state, in, out, n, 0x800);
}

void qx_cascade_init(qx_biquad_cascade_t* cas, const qx_biquad_coef_t* coef,
                     qx_biquad_state_t* state, size_t sections) {
    cascade_init<qx_biquad_cascade_t, qx_biquad_coef_t, qx_biquad_state_t, qx_biquad_reset>(
        cas, coef, state, sections);
}

void qx_cascade_run(const qx_biquad_cascade_t* cas, const int16_t* in, int16_t* out, size_t n) {
    cascade_run<qx_biquad_cascade_t, qx_biquad_coef_t, qx_biquad_state_t, qx_biquad_run>(cas, in,
                                                                                         out, n);
}

} // extern "C"

// ---- Filter design -------------------------------------------------------------------------
//
// Set-up arithmetic in 64-bit words, values Q40 (2^40 = 1.0) unless noted; every value of a
// design lies below 2^12 in magnitude (2^52 raw), and every product of two is formed at 128
// bits, so that each step loses at most a unit of 2^-40.

namespace {

constexpr int64_t kOne = (int64_t)1 << 40;

// |a| |b| / 2^s, truncated, with the sign of a b, for |a|, |b| < 2^63 and s < 64, where the
// quotient is below 2^63: the 128-bit product from four 32 x 32 -> 64-bit products.
__attribute__((noinline)) int64_t mul_shr(int64_t a, int64_t b, uint32_t s) {
    const bool neg = (a < 0) != (b < 0);
    const uint64_t x = a < 0 ? 0u - (uint64_t)a : (uint64_t)a;
    const uint64_t y = b < 0 ? 0u - (uint64_t)b : (uint64_t)b;
    const uint64_t low32 = 0xFFFFFFFFu;
    const uint64_t xl = x & low32, xh = x >> 32, yl = y & low32, yh = y >> 32;
    const uint64_t ll = xl * yl, lh = xl * yh, hl = xh * yl;
    const uint64_t mid = (ll >> 32) + (lh & low32) + (hl & low32); // below 3 * 2^32
    const uint64_t lo = (mid << 32) | (ll & low32);
    const uint64_t hi = xh * yh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    const uint64_t m = s == 0u ? lo : (hi << (64u - s)) | (lo >> s);
    return neg ? -(int64_t)m : (int64_t)m;
}

// a * b in Q40, truncated toward zero.
QX_HOT_INLINE int64_t mulq(int64_t a, int64_t b) {
    return mul_shr(a, b, 40u);
}

// round(|a| * 2^s / d), ties up, with the sign of a, for 0 < d < 2^62: the integer quotient,
// then s bits of a restoring division (each remainder below d). An integer quotient of 2^8 or
// more, beyond every coefficient format, gives 2^40 when s <= 28; for a larger s the caller
// keeps the quotient below 2^(63 - s).
__attribute__((noinline)) int64_t div_shl(int64_t a, int64_t d, uint32_t s) {
    const uint64_t m = a < 0 ? 0u - (uint64_t)a : (uint64_t)a, ud = (uint64_t)d;
    uint64_t q = m / ud, r = m % ud;
    if (s <= 28u && q >= 256u) {
        q = (uint64_t)1 << 40;
    } else {
        for (uint32_t k = 0; k < s; ++k) {
            r <<= 1;
            q <<= 1;
            if (r >= ud) {
                r -= ud;
                q |= 1u;
            }
        }
        q += 2u * r >= ud ? 1u : 0u;
    }
    return a < 0 ? -(int64_t)q : (int64_t)q;
}

// The turn freq / (sample_rate * 2^radix) in units of 2^-40 turn, rounded to nearest, for
// 0 < 2 freq < sample_rate * 2^radix: 41 steps of a restoring division (each remainder r below
// the divisor d, so 2r >= d is tested as r >= d - r and never overflows).
__attribute__((noinline)) uint64_t turn40(uint32_t freq, uint32_t radix, uint32_t sample_rate) {
    const uint64_t d = (uint64_t)sample_rate << radix;
    uint64_t r = freq, q = 0;
    for (uint32_t k = 0; k < 41u; ++k) {
        const bool ge = r >= d - r;
        r = ge ? r - (d - r) : r + r;
        q = (q << 1) | (ge ? 1u : 0u);
    }
    return (q + 1u) >> 1;
}

// 2^x for x in Q40 with |x| < 8 (2^-8 .. 2^8), Q40. x = k + f with 0 <= f < 1:
// 2^f = sum of (f ln 2)^m / m!, m = 0..14 (remainder below 2^-43), shifted by k.
__attribute__((noinline)) int64_t exp2_q40(int64_t x) {
    const int64_t k = x >> 40; // floor
    const int64_t f = x - k * kOne;
    const int64_t z = mulq(f, 762123384786); // f ln 2; ln 2 = 762123384786 / 2^40
    int64_t term = kOne, sum = kOne;
    for (int m = 1; m <= 14; ++m) {
        term = mulq(term, z) / m;
        sum += term;
    }
    return k >= 0 ? sum << k : sum >> -k;
}

// sin and cos of the turn t / 2^40 (0 < t < 2^39), Q40. The nearest quarter turn b (a
// multiple of 0x4000 BAM steps, where qx_sin_bam and qx_cos_bam are exact: 0 or +-65536)
// leaves a remainder of at most an eighth of a turn, theta = (t - b) * 2 pi / 2^40, |theta| <=
// pi/4 (6908435304715 = round(2 pi * 2^40)). Its sine and cosine are Taylor series in Horner
// form, to theta^17 and theta^16 (remainders below 2^-50), each partial sum at most 1.0.
__attribute__((noinline)) void sincos_q40(uint64_t t, int64_t* s, int64_t* c) {
    const uint64_t quarter = (uint64_t)1 << 38;
    const uint64_t b = (t + quarter / 2u) & ~(quarter - 1u);  // nearest quarter turn
    const int64_t sb = qx_sin_bam((uint16_t)(b >> 24)) >> 16; // 0 or +-1
    const int64_t cb = qx_cos_bam((uint16_t)(b >> 24)) >> 16;
    const bool neg = t < b;
    const int64_t th = mulq((int64_t)(neg ? b - t : t - b), 6908435304715); // |theta|, Q40
    const int64_t th2 = mulq(th, th);
    int64_t sp = kOne, cp = kOne;
    for (int64_t k = 8; k != 0; --k) { // k = 8 .. 1: divide by (2k)(2k+1) and (2k-1)(2k)
        sp = kOne - mulq(th2, sp) / (2 * k * (2 * k + 1));
        cp = kOne - mulq(th2, cp) / ((2 * k - 1) * 2 * k);
    }
    int64_t sin_r = mulq(th, sp);
    if (neg) sin_r = -sin_r;
    // sin(b + theta) = sin b cos theta + cos b sin theta; cos(b + theta) = cos b cos theta -
    // sin b sin theta, with sin b, cos b in {-1, 0, 1}.
    *s = sb * cp + cb * sin_r;
    *c = cb * cp - sb * sin_r;
}

// The design shared by both coefficient formats: v = {b0, b1, b2, a0, a1, a2} of one section
// in Q40 before the division by a0 (a0 > 0, every |v| below 2^52), or false when the
// arguments are refused (see qx_biquad_design).
__attribute__((noinline)) bool design_q40(int64_t v[6], uint32_t type, int32_t freq, int32_t q,
                                          int32_t gain_db, uint32_t radix, uint32_t sample_rate) {
    radix &= 31u;
    const int64_t unit = (int64_t)1 << radix;
    // freq strictly inside 0 .. sample_rate / 2; q >= 1/8; |gain_db| <= 48.
    if (type > QX_BIQUAD_HIGHSHELF || sample_rate == 0u || freq <= 0 || (int64_t)q * 8 < unit ||
        (int64_t)gain_db > 48 * unit || (int64_t)gain_db < -48 * unit)
        return false;
    const uint32_t t = qx_osc_increment(freq, radix, sample_rate);
    if ((uint64_t)freq * 2u >= (uint64_t)sample_rate << radix || t == 0u || t >= 0x80000000u)
        return false;

    int64_t sn, cs;
    sincos_q40(turn40((uint32_t)freq, radix, sample_rate), &sn, &cs);
    // alpha = sin / (2q), rounded: with sn = qa 2q + rem, sn 2^radix / (2q) = qa 2^radix +
    // rem 2^radix / (2q), rem < 2q < 2^32 so rem << radix < 2^63; alpha <= 4.0 as q >= 1/8.
    const uint64_t dq = 2u * (uint64_t)q;
    const uint64_t qa = (uint64_t)sn / dq, rem = (uint64_t)sn % dq;
    const int64_t alpha = (int64_t)((qa << radix) + ((rem << radix) + (uint64_t)q) / dq);
    // v = {b0, b1, b2, a0, a1, a2}, Q40 before the division by a0.
    v[4] = -2 * cs; // a1 of every shape but the shelves
    if (type <= QX_BIQUAD_NOTCH) {
        v[3] = kOne + alpha, v[5] = kOne - alpha;
        switch (type) {
        case QX_BIQUAD_LOWPASS:
            v[1] = kOne - cs;
            v[0] = v[2] = v[1] / 2;
            break;
        case QX_BIQUAD_HIGHPASS:
            v[1] = -(kOne + cs);
            v[0] = v[2] = (kOne + cs) / 2;
            break;
        case QX_BIQUAD_BANDPASS:
            v[0] = alpha, v[1] = 0, v[2] = -alpha;
            break;
        default: // notch
            v[0] = v[2] = kOne, v[1] = v[4];
            break;
        }
    } else {
        // A = 10^(gain/40) = 2^(gain * log2(10) / 40); log2(10) / 40 = 91312464174 / 2^40.
        // x within -3.99 .. 3.99.
        const int64_t x = mul_shr(gain_db, 91312464174, radix);
        const int64_t big_a = exp2_q40(x);
        if (type == QX_BIQUAD_PEAKING) {
            const int64_t aa = mulq(alpha, big_a);        // alpha * A
            const int64_t ad = div_shl(alpha, big_a, 40); // alpha / A, below 2^47
            v[0] = kOne + aa, v[1] = v[4], v[2] = kOne - aa;
            v[3] = kOne + ad, v[5] = kOne - ad;
        } else {                                                // the shelves
            const int64_t ap = big_a + kOne, am = big_a - kOne; // A + 1, A - 1 (A < 16)
            const int64_t amc = mulq(am, cs), apc = mulq(ap, cs);
            const int64_t ra = 2 * mulq(alpha, exp2_q40(x / 2)); // 2 sqrt(A) alpha
            // sgn = +1 for the low shelf, -1 for the high one, applied as a negation.
            const bool low = type == QX_BIQUAD_LOWSHELF;
            const int64_t samc = low ? amc : -amc, sapc = low ? apc : -apc; // sgn amc, sgn apc
            const int64_t base = ap - samc;
            const int64_t b1 = 2 * mulq(am - sapc, big_a), a1 = 2 * (am + sapc);
            v[0] = mulq(base + ra, big_a);
            v[1] = low ? b1 : -b1; // 2 sgn A ((A - 1) - sgn (A + 1) cos)
            v[2] = mulq(base - ra, big_a);
            v[3] = ap + samc + ra;
            v[4] = low ? -a1 : a1; // -2 sgn ((A - 1) + sgn (A + 1) cos)
            v[5] = ap + samc - ra;
        }
    }
    return true;
}

// The design into a record of either coefficient type T with kShift fraction bits (Q2.14 or
// Q4.28): the record first holds the identity section (b0 = 1.0), which a refused design
// leaves; then each coefficient v[k] / v[3] rounded at kShift bits (div_shl), the design
// refused when one falls outside the range of T.
template <typename Coef, typename T, uint32_t kShift>
int32_t design_into(Coef* coef, uint32_t type, int32_t freq, int32_t q, int32_t gain_db,
                    uint32_t radix, uint32_t sample_rate) {
    if (coef == nullptr) return -1;
    coef->b0 = (T)((int32_t)1 << kShift);
    coef->b1 = coef->b2 = coef->a1 = coef->a2 = 0;
    int64_t v[6];
    if (!design_q40(v, type, freq, q, gain_db, radix, sample_rate)) return -1;
    const int64_t lowest = -((int64_t)1 << (8u * sizeof(T) - 1u)), highest = -lowest - 1;
    T c[5];
    for (int k = 0; k < 5; ++k) {
        const int64_t r = div_shl(v[k < 3 ? k : k + 1], v[3], kShift);
        if (r < lowest || r > highest) return -1;
        c[k] = (T)r;
    }
    coef->b0 = c[0];
    coef->b1 = c[1];
    coef->b2 = c[2];
    coef->a1 = c[3];
    coef->a2 = c[4];
    return 0;
}

} // namespace

extern "C" {

int32_t qx_biquad_design(qx_biquad_coef_t* coef, uint32_t type, int32_t freq, int32_t q,
                         int32_t gain_db, uint32_t radix, uint32_t sample_rate) {
    return design_into<qx_biquad_coef_t, int16_t, 14>(coef, type, freq, q, gain_db, radix,
                                                      sample_rate);
}

} // extern "C"

// ---- High-precision biquad sections --------------------------------------------------------
//
// Coefficients Q4.28 (int32_t, 2^28 = 1.0), past outputs Q31 (int32_t, 2^31 = 1.0), samples
// Q15. Per sample, in units of 2^-43 (2^43 = 1.0):
//   acc = b0 x0 + b1 x1 + b2 x2 - floor(a1 y1 / 2^16) - floor(a2 y2 / 2^16),
// each x product exact (at most 2^31 * 2^15 = 2^46 in magnitude) and each y product floored
// to 2^-43 (at most 2^62 / 2^16 = 2^46), so |acc| <= 5 * 2^46 < 2^49 for every coefficient and
// sample: the int64_t sum never wraps. The new state y0 = round(acc / 2^12) (Q31, ties up)
// saturated to -2^31 .. 2^31 - 1; the output round(y0 / 2^16) (Q15, ties up) saturated to
// -32768..32767. Where a 32 x 32 -> 64-bit multiply is one instruction the products are taken
// whole; elsewhere (QX_SMALL_CORE, QX_NO_MULTIPLY) from 16-bit halves whose products fit
// 32 bits, the same integers.

namespace {

// a * b of two 16-bit operands as a 32-bit product. On AVR the empty asm statements keep the
// operands and the product values of their own, so that GCC calls its 16 x 16 -> 32-bit
// multiplies rather than the 32 x 32-bit one (which it picks when the product feeds a 64-bit
// sum or an operand is a loop constant).
template <typename T> QX_HOT_INLINE int32_t mul_16x16(T a, int16_t b) {
#if defined(__AVR__)
    __asm__ volatile("" : "+r"(a), "+r"(b));
#endif
    int32_t p = (int32_t)a * b; // T is int16_t or uint16_t
#if defined(__AVR__)
    __asm__("" : "+r"(p));
#endif
    return p;
}

// c * v exactly, for any int32_t c and v within the int16_t range: (c >> 16) * v (at most
// 2^30 in magnitude) weighted by 2^16, plus (c mod 2^16) * v (below 2^31 in magnitude).
QX_HOT_INLINE int64_t mul_32x16(int32_t c, int32_t v) {
#if QX_SMALL_CORE || QX_NO_MULTIPLY // a 64-bit product is a library call
    const int16_t vs = (int16_t)v;
    const int32_t hi = mul_16x16((int16_t)(c >> 16), vs);
    const int32_t lo = mul_16x16((uint16_t)c, vs);
    return (int64_t)hi * 65536 + lo;
#else
    return (int64_t)c * v;
#endif
}

// floor(c * y / 2^16) exactly, for any int32_t c and y: with y = yh 2^16 + yl (yl = y mod
// 2^16), c yh exactly plus floor(c yl / 2^16) = (c >> 16) yl + floor((c mod 2^16) yl / 2^16),
// the latter within -2^31 .. 2^31 - 2^16 (32768 * 65535 at most) and its low product below
// 2^32 unsigned.
QX_HOT_INLINE int64_t mul_32x32_shr16(int32_t c, int32_t y) {
#if QX_SMALL_CORE || QX_NO_MULTIPLY // a 64-bit product is a library call
    const uint16_t cl = (uint16_t)c, yl = (uint16_t)y;
    uint16_t cu = cl, yu = yl;
#if defined(__AVR__)
    __asm__ volatile("" : "+r"(cu), "+r"(yu)); // as in mul_16x16
#endif
    uint32_t low = (uint32_t)cu * yu; // below 2^32
#if defined(__AVR__)
    __asm__("" : "+r"(low));
#endif
    const int32_t frac = mul_16x16(yl, (int16_t)(c >> 16)) + (int32_t)(low >> 16);
    return mul_32x16(c, y >> 16) + frac;
#else
    return ((int64_t)c * y) >> 16; // |c y| <= 2^62; the arithmetic shift floors
#endif
}

// The Q31 state of the sum acc (|acc| < 2^49, units of 2^-43): round(acc / 2^12), ties up,
// saturated to the int32_t range.
QX_HOT_INLINE int32_t state_q31(int64_t acc) {
    const int64_t r = (acc + 2048) >> 12; // |r| < 2^37
    if (__builtin_expect(r > INT32_MAX, 0)) return INT32_MAX;
    if (__builtin_expect(r < INT32_MIN, 0)) return INT32_MIN;
    return (int32_t)r;
}

// The Q15 output of a Q31 state: round(y / 2^16), ties up, 32768 (from y >= 2^31 - 2^15)
// saturated to 32767.
QX_HOT_INLINE int16_t output_q15(int32_t y) {
    const int32_t r = (y >> 16) + ((y >> 15) & 1); // -32768 .. 32768
    return (int16_t)(r > kWaveMax ? kWaveMax : r);
}

#if QX_AUDIO_V6M
// qx_biquad32_loop_v6m(in_end, out_end, k, -2n): one section over n >= 1 samples, the loop of
// biquad32_run below. k = {b0, b1, b2, a1, a2, x1, x2, y1, y2} (int32_t), the state updated
// in place; r7 counts the byte offset from -2n up to 0, so that in_end + r7 and out_end + r7
// address sample i. x1, x2 and y1 live in r10, r11 and lr, y2 in k; the sum is the 64-bit
// pair r5:r4. Each coefficient c is split into c >> 16
// (ASRS) and c mod 2^16 (UXTH), each y into y >> 16 and y mod 2^16; every MULS then takes a
// product that fits 32 bits, as in mul_32x16 and mul_32x32_shr16, and ADDS/ADCS (SUBS/SBCS)
// add it to the pair. The state and the output saturate on the rare paths at 3: and 4:.
extern "C" void qx_biquad32_loop_v6m(const int16_t* in_end, int16_t* out_end, int32_t* k,
                                     int32_t neg_bytes);
#define QX_B32_X_TERM(coef)                                                                        \
    "    ldr r0, [r6, #" coef "]\n"                                                                \
    "    asrs r1, r0, #16\n" /* c >> 16 */                                                         \
    "    uxth r0, r0\n"      /* c mod 2^16 */                                                      \
    "    muls r1, r3, r1\n"  /* (c >> 16) x, at most 2^30 */                                       \
    "    muls r0, r3, r0\n"  /* (c mod 2^16) x, below 2^31 */                                      \
    "    asrs r2, r1, #16\n"                                                                       \
    "    lsls r1, r1, #16\n"                                                                       \
    "    adds r4, r4, r1\n"                                                                        \
    "    adcs r5, r5, r2\n" /* + ((c >> 16) x) 2^16 */                                             \
    "    asrs r2, r0, #31\n"                                                                       \
    "    adds r4, r4, r0\n"                                                                        \
    "    adcs r5, r5, r2\n" /* + (c mod 2^16) x */
// The y term: r1 = y on entry; subtracts floor(a y / 2^16) for the a at offset `coef`.
#define QX_B32_Y_TERM(coef)                                                                        \
    "    asrs r2, r1, #16\n" /* yh = y >> 16 */                                                    \
    "    uxth r1, r1\n"      /* yl = y mod 2^16 */                                                 \
    "    ldr r0, [r6, #" coef "]\n"                                                                \
    "    asrs r3, r0, #16\n" /* ah */                                                              \
    "    uxth r0, r0\n"      /* al */                                                              \
    "    mov ip, r2\n"                                                                             \
    "    movs r2, r0\n"                                                                            \
    "    muls r2, r1, r2\n" /* al yl, below 2^32 */                                                \
    "    lsrs r2, r2, #16\n"                                                                       \
    "    muls r1, r3, r1\n" /* ah yl */                                                            \
    "    adds r1, r1, r2\n" /* floor(a yl / 2^16), within the int32_t range */                     \
    "    asrs r2, r1, #31\n"                                                                       \
    "    subs r4, r4, r1\n"                                                                        \
    "    sbcs r5, r5, r2\n"                                                                        \
    "    mov r2, ip\n"                                                                             \
    "    muls r0, r2, r0\n" /* al yh, below 2^31 */                                                \
    "    muls r3, r2, r3\n" /* ah yh, at most 2^30 */                                              \
    "    asrs r2, r0, #31\n"                                                                       \
    "    subs r4, r4, r0\n"                                                                        \
    "    sbcs r5, r5, r2\n"                                                                        \
    "    asrs r2, r3, #16\n"                                                                       \
    "    lsls r3, r3, #16\n"                                                                       \
    "    subs r4, r4, r3\n"                                                                        \
    "    sbcs r5, r5, r2\n" /* - (ah yh) 2^16 */
__asm__(".pushsection .text.qx_biquad32_loop_v6m,\"ax\",%progbits\n"
        ".syntax unified\n"
        ".balign 2\n"
        ".global qx_biquad32_loop_v6m\n"
        ".hidden qx_biquad32_loop_v6m\n"
        ".type qx_biquad32_loop_v6m, %function\n"
        ".thumb_func\n"
        "qx_biquad32_loop_v6m:\n" QX_V6M_SAVE_R4_R11 "    mov r8, r0\n" // in_end
        "    mov r9, r1\n"                                              // out_end
        "    movs r6, r2\n"
        "    movs r7, r3\n"
        "    ldr r0, [r6, #20]\n"
        "    mov r10, r0\n" // x1
        "    ldr r0, [r6, #24]\n"
        "    mov r11, r0\n" // x2
        "    ldr r0, [r6, #28]\n"
        "    mov lr, r0\n"  // y1
        "1:  mov r3, r11\n" // x2
        "    ldr r0, [r6, #8]\n"
        "    asrs r1, r0, #16\n"
        "    uxth r0, r0\n"
        "    muls r1, r3, r1\n"
        "    muls r0, r3, r0\n"
        "    asrs r5, r1, #16\n"
        "    lsls r4, r1, #16\n" // acc = ((b2 >> 16) x2) 2^16
        "    asrs r2, r0, #31\n"
        "    adds r4, r4, r0\n"
        "    adcs r5, r5, r2\n" // + (b2 mod 2^16) x2
        "    mov r3, r10\n"     // x1
        "    mov r11, r3\n"     // x2 = x1
        QX_B32_X_TERM("4")      // b1 x1
        "    mov r0, r8\n"
        "    ldrsh r3, [r0, r7]\n" // x0, read before the output is stored (in == out)
        "    mov r10, r3\n"        // x1 = x0
        QX_B32_X_TERM("0")         // b0 x0
        "    ldr r1, [r6, #32]\n"  // y2
        QX_B32_Y_TERM("16")        // - floor(a2 y2 / 2^16)
        "    mov r1, lr\n"         // y1
        "    str r1, [r6, #32]\n"  // y2 = y1
        QX_B32_Y_TERM("12")        // - floor(a1 y1 / 2^16)
        "    movs r0, #1\n"
        "    lsls r0, r0, #11\n" // 2^11
        "    movs r1, #0\n"
        "    adds r4, r4, r0\n"
        "    adcs r5, r5, r1\n" // acc + 2^11
        "    adds r1, r5, r0\n"
        "    lsrs r1, r1, #12\n" // zero when the high word is within -2^11 .. 2^11 - 1
        "    bne 3f\n"
        "    lsrs r4, r4, #12\n"
        "    lsls r5, r5, #20\n"
        "    orrs r4, r5\n" // y0 = (acc + 2^11) >> 12, Q31
        "2:  mov lr, r4\n"  // y1 = y0
        "    asrs r0, r4, #15\n"
        "    adds r0, r0, #1\n"
        "    asrs r0, r0, #1\n" // round(y0 / 2^16), -32768 .. 32768
        "    sxth r1, r0\n"
        "    cmp r1, r0\n"
        "    bne 4f\n"
        "5:  mov r1, r9\n"
        "    strh r0, [r1, r7]\n"
        "    adds r7, r7, #2\n"
        "    bne 1b\n"
        "    mov r0, r10\n"
        "    str r0, [r6, #20]\n"
        "    mov r0, r11\n"
        "    str r0, [r6, #24]\n"
        "    mov r0, lr\n"
        "    str r0, [r6, #28]\n" QX_V6M_RESTORE_R4_R11_RETURN "3:  asrs r4, r5, #31\n" // 0 or -1
        "    movs r1, #1\n"
        "    lsls r1, r1, #31\n"
        "    subs r1, r1, #1\n" // 2^31 - 1
        "    eors r4, r1\n"     // 2^31 - 1 or -2^31
        "    b 2b\n"
        "4:  subs r0, r0, #1\n" // 32768 -> 32767
        "    b 5b\n"
        ".size qx_biquad32_loop_v6m, . - qx_biquad32_loop_v6m\n"
        ".popsection\n");
#undef QX_B32_X_TERM
#undef QX_B32_Y_TERM
#endif

QX_AUDIO_LOOP void biquad32_run(const qx_biquad32_coef_t* coef, qx_biquad32_state_t* state,
                                const int16_t* in, int16_t* out, size_t n) {
#if QX_AUDIO_V6M
    int32_t k[9] = {coef->b0,  coef->b1,  coef->b2,  coef->a1, coef->a2,
                    state->x1, state->x2, state->y1, state->y2};
    qx_biquad32_loop_v6m(in + n, out + n, k, (int32_t)(0u - 2u * (uint32_t)n)); // n < 2^30
    state->x1 = (int16_t)k[5], state->x2 = (int16_t)k[6];
    state->y1 = k[7], state->y2 = k[8];
#else
    const int32_t b0 = coef->b0, b1 = coef->b1, b2 = coef->b2, a1 = coef->a1, a2 = coef->a2;
    int32_t x1 = state->x1, x2 = state->x2, y1 = state->y1, y2 = state->y2;
    for (size_t i = 0; i < n; ++i) {
        const int32_t x0 = in[i]; // read before out[i] is written (in == out)
        const int64_t acc = mul_32x16(b0, x0) + mul_32x16(b1, x1) + mul_32x16(b2, x2) -
                            mul_32x32_shr16(a1, y1) - mul_32x32_shr16(a2, y2);
        const int32_t y0 = state_q31(acc);
        out[i] = output_q15(y0);
        x2 = x1, x1 = x0, y2 = y1, y1 = y0;
    }
    state->x1 = (int16_t)x1, state->x2 = (int16_t)x2;
    state->y1 = y1, state->y2 = y2;
#endif
}

} // namespace

extern "C" {

void qx_biquad32_reset(qx_biquad32_state_t* state) {
    if (state == nullptr) return;
    state->x1 = state->x2 = 0;
    state->y1 = state->y2 = 0;
}

void qx_biquad32_run(const qx_biquad32_coef_t* coef, qx_biquad32_state_t* state, const int16_t* in,
                     int16_t* out, size_t n) {
    if (n == 0 || coef == nullptr || state == nullptr || in == nullptr || out == nullptr) return;
    biquad32_run(coef, state, in, out, n);
}

void qx_cascade32_init(qx_biquad32_cascade_t* cas, const qx_biquad32_coef_t* coef,
                       qx_biquad32_state_t* state, size_t sections) {
    cascade_init<qx_biquad32_cascade_t, qx_biquad32_coef_t, qx_biquad32_state_t, qx_biquad32_reset>(
        cas, coef, state, sections);
}

void qx_cascade32_run(const qx_biquad32_cascade_t* cas, const int16_t* in, int16_t* out, size_t n) {
    cascade_run<qx_biquad32_cascade_t, qx_biquad32_coef_t, qx_biquad32_state_t, biquad32_run>(
        cas, in, out, n);
}

int32_t qx_biquad32_design(qx_biquad32_coef_t* coef, uint32_t type, int32_t freq, int32_t q,
                           int32_t gain_db, uint32_t radix, uint32_t sample_rate) {
    return design_into<qx_biquad32_coef_t, int32_t, 28>(coef, type, freq, q, gain_db, radix,
                                                        sample_rate);
}

} // extern "C"
