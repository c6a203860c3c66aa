// kernels.cpp - the table of timed kernels.
//
// Adding a function or a distribution to the benchmarks is one line in the table at the
// bottom: a row macro with the group (the library function), the distribution's label and
// input set, and for each implementation the call as a reader writes it and the function
// that makes it (a small wrapper where the call needs constant arguments such as a radix;
// the wrapper is inlined into the loop, the call it makes is not).
#include "kernels.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include <fix16.h>

#include "inputs.h"
#include "qx_math.h"

namespace qx_bench {
namespace {

// ---- Loop templates -------------------------------------------------------------------
// Each folds every result into the checksum; floating-point sums are returned as bits.
template <const I32Set& (*Set)(), auto F> uint64_t loop_i32() {
    // The cast to uint32_t adds a negative result as its 32-bit pattern, so -1 adds 4294967295.
    // With 65536 calls the sum stays below 2^48. F is a template argument, known at compile time,
    // which lets a thin wrapper be inlined here.
    uint64_t s = 0;
    for (int32_t x : Set())
        s += (uint32_t)F(x);
    return s;
}
// Operand i of a pair set is p.a[i] with p.b[i]. Both vectors have the same length, because
// pairs() appends to the two together, so the size of a bounds the loop.
template <const I32PairSet& (*Set)(), auto F> uint64_t loop_i32x2() {
    const I32PairSet& p = Set();
    uint64_t s = 0;
    for (std::size_t i = 0, n = p.a.size(); i < n; ++i)
        s += (uint32_t)F(p.a[i], p.b[i]);
    return s;
}
// Takes the integer set and looks up its float view once, before the first iteration, so the map
// lookup is a cost per pass and not per call. The float sum depends on the order of the values,
// which the fixed seeds keep constant.
template <const I32Set& (*Set)(), auto F> uint64_t loop_f32() {
    float s = 0;
    for (float x : as_f32(Set()))
        s += F(x);
    return std::bit_cast<uint32_t>(s);
}
// The pair form of loop_f32: one lookup ahead of the loop, then both operands read by index. The
// result is the bit pattern of the sum, not its numeric value.
template <const I32PairSet& (*Set)(), auto F> uint64_t loop_f32x2() {
    const F32PairSet& p = as_f32(Set());
    float s = 0;
    for (std::size_t i = 0, n = p.a.size(); i < n; ++i)
        s += F(p.a[i], p.b[i]);
    return std::bit_cast<uint32_t>(s);
}
template <const TextSet& (*Set)(), auto F> uint64_t loop_text() {
    uint64_t s = 0;
    // Walks the ready-made C string pointers, so no std::string is touched per call. A negative
    // int32_t result is sign-extended by the cast here, unlike in loop_i32; the unsigned sum
    // simply wraps.
    for (const char* t : Set().ptr)
        s += (uint64_t)F(t);
    return s;
}

// Preparation and size for each input kind.
template <const I32Set& (*Set)()> void prep_i32() {
    (void)Set();
}
// Builds the integer set and then its float view. It must run before timing starts, otherwise the
// first pass of loop_f32 would pay for generating and converting every value.
template <const I32Set& (*Set)()> void prep_f32() {
    (void)as_f32(Set());
}
template <const I32PairSet& (*Set)()> void prep_i32x2() {
    (void)Set();
}
template <const I32PairSet& (*Set)()> void prep_f32x2() {
    (void)as_f32(Set());
}
// Formats the whole set as text; the integer set behind it is generated on the way. Later calls
// just return the stored object.
template <const TextSet& (*Set)()> void prep_text() {
    (void)Set();
}
template <const I32Set& (*Set)()> std::size_t size_i32() {
    return Set().size();
}
// Gives the number of calls in one pass, the divisor for a figure per call. It also serves the
// float kernels, whose views have one entry per entry of the integer set.
template <const I32PairSet& (*Set)()> std::size_t size_i32x2() {
    return Set().a.size();
}
template <const TextSet& (*Set)()> std::size_t size_text() {
    return Set().ptr.size();
}

// Kernel constructors: one per loop shape. The name is group.set[.suffix].
#define K_I32(group, dist, suffix, call, impl, set, fn)                                            \
    Kernel {                                                                                       \
        group, dist, group "." #set suffix, call, impl, Shape::I32, prep_i32<set>,                 \
            loop_i32<set, fn>, size_i32<set>                                                       \
    }
// Initialisers are positional, so they must follow the order of Kernel's members. The name is
// joined from adjacent literals, which means group and suffix must be string literals: "qx_sin",
// rad_pi and ".lfm" give "qx_sin.rad_pi.lfm".
#define K_I32X2(group, dist, suffix, call, impl, set, fn)                                          \
    Kernel {                                                                                       \
        group, dist, group "." #set suffix, call, impl, Shape::I32x2, prep_i32x2<set>,             \
            loop_i32x2<set, fn>, size_i32x2<set>                                                   \
    }
// There is no suffix or implementation to pass, since both are fixed for float rows. The set named
// here is still the integer one; prep_f32 and loop_f32 fetch its float view themselves.
#define K_F32(group, dist, call, set, fn)                                                          \
    Kernel {                                                                                       \
        group, dist, group "." #set ".float", call, Impl::Float, Shape::F32, prep_f32<set>,        \
            loop_f32<set, fn>, size_i32<set>                                                       \
    }
#define K_F32X2(group, dist, call, set, fn)                                                        \
    Kernel {                                                                                       \
        group, dist, group "." #set ".float", call, Impl::Float, Shape::F32x2, prep_f32x2<set>,    \
            loop_f32x2<set, fn>, size_i32x2<set>                                                   \
    }
// Here the set must be a function returning a TextSet, such as texts_any, because the size and the
// loop both use its ptr vector.
#define K_TEXT(group, dist, suffix, call, impl, set, fn)                                           \
    Kernel {                                                                                       \
        group, dist, group "." #set suffix, call, impl, Shape::Text, prep_text<set>,               \
            loop_text<set, fn>, size_text<set>                                                     \
    }

// Rows: one distribution of one library function, with its counterparts where they exist.
// Q = the library, L = libfixmath, F = float; 1 or 2 operands. Each call is a pair of
// arguments (text, function); the pairs may come from one macro, hence the indirection.
#define Q1_(g, d, set, qc, qf) K_I32(g, d, "", qc, Impl::QX, set, qf)
// Expands to two table entries separated by a comma. Both get the same set, so the implementations
// are compared on identical inputs in identical order.
#define QL1_(g, d, set, qc, qf, lc, lf)                                                            \
    Q1_(g, d, set, qc, qf), K_I32(g, d, ".lfm", lc, Impl::Libfixmath, set, lf)
#define QF1_(g, d, set, qc, qf, fc, ff) Q1_(g, d, set, qc, qf), K_F32(g, d, fc, set, ff)
// Builds on the two-way row and appends the float entry, giving three kernels: "qx_sin.rad_pi",
// "qx_sin.rad_pi.lfm" and "qx_sin.rad_pi.float", for example.
#define QLF1_(g, d, set, qc, qf, lc, lf, fc, ff)                                                   \
    QL1_(g, d, set, qc, qf, lc, lf), K_F32(g, d, fc, set, ff)
#define Q2_(g, d, set, qc, qf) K_I32X2(g, d, "", qc, Impl::QX, set, qf)
#define QL2_(g, d, set, qc, qf, lc, lf)                                                            \
    Q2_(g, d, set, qc, qf), K_I32X2(g, d, ".lfm", lc, Impl::Libfixmath, set, lf)
#define QF2_(g, d, set, qc, qf, fc, ff) Q2_(g, d, set, qc, qf), K_F32X2(g, d, fc, set, ff)
#define QLF2_(g, d, set, qc, qf, lc, lf, fc, ff)                                                   \
    QL2_(g, d, set, qc, qf, lc, lf), K_F32X2(g, d, fc, set, ff)
// The variadic layer makes the preprocessor expand the pair macros before the inner macro counts
// its arguments. QLF1(..., QSIN, LSIN, SIN) passes three arguments after the set, and QLF1_
// receives the six it needs. Calling QLF1_ directly with those names would give it too few.
#define Q1(g, d, set, ...)   Q1_(g, d, set, __VA_ARGS__)
#define QL1(g, d, set, ...)  QL1_(g, d, set, __VA_ARGS__)
#define QF1(g, d, set, ...)  QF1_(g, d, set, __VA_ARGS__)
#define QLF1(g, d, set, ...) QLF1_(g, d, set, __VA_ARGS__)
#define Q2(g, d, set, ...)   Q2_(g, d, set, __VA_ARGS__)
#define QL2(g, d, set, ...)  QL2_(g, d, set, __VA_ARGS__)
#define QF2(g, d, set, ...)  QF2_(g, d, set, __VA_ARGS__)
#define QLF2(g, d, set, ...) QLF2_(g, d, set, __VA_ARGS__)

// ---- Empty loops ----------------------------------------------------------------------
// The same loads and folds as a kernel of the shape, without the call. The empty asm keeps
// each value in a register of its own, so the compiler cannot vectorise or fold the empty
// loop into something cheaper than the loop around a call.
#if defined(__x86_64__) || defined(__i386__)
#define FP_REG "+x"
#else
// In GCC's constraint letters, w is a floating-point register on Arm, as x is an SSE register on
// x86. The plus marks the operand as both read and written, so the compiler must assume that the
// value may have changed.
#define FP_REG "+w"
#endif
int32_t same_i32(int32_t x) {
    // No instruction is emitted, yet the compiler has to place x in a register and treat it as
    // modified on every iteration.
    asm volatile("" : "+r"(x));
    return x;
}
int32_t first_i32(int32_t a, int32_t b) {
    asm volatile("" : "+r"(a), "+r"(b));
    // Both operands enter the result, so both loads feed the checksum just as they do in a loop
    // around a real two-operand call.
    return a ^ b;
}
float same_f32(float x) {
    asm volatile("" : FP_REG(x));
    return x;
}
float first_f32(float a, float b) {
    asm volatile("" : FP_REG(a), FP_REG(b));
    // One float addition merges the operands, and the loop adds another for the sum. This addition
    // is therefore part of the figure subtracted from two-operand float kernels.
    return a + b;
}
uint64_t first_char(const char* t) {
    asm volatile("" : "+r"(t));
    // Reads the first byte as well as the pointer, so each iteration touches the text itself. The
    // cast keeps the value in 0 .. 255 whether or not char is signed.
    return (unsigned char)t[0];
}

// ---- Wrappers fixing constant arguments -------------------------------------------------
constexpr float kDegToRad = (float)(std::numbers::pi / 180);
// Angle 16384 appears in the float view as 0.25, and 0.25 * 2pi is pi/2, a quarter turn.
constexpr float kBamRawToRad = (float)(2 * std::numbers::pi); // raw / 65536 -> radians

// BAM angles are stored as int32 in the sets; their float view is angle / 65536 of a turn.
int32_t qx_sin_bam_k(int32_t a) {
    // The cast reduces the angle modulo 65536, one full turn. The BAM sets already lie in 0 ..
    // 65535, so it changes no value there.
    return qx_sin_bam((uint16_t)a);
}
int32_t qx_cos_bam_k(int32_t a) {
    return qx_cos_bam((uint16_t)a);
}
int32_t qx_tan_bam_k(int32_t a) {
    return qx_tan_bam((uint16_t)a);
}
// libfixmath's way to the sine of a BAM angle a: a * 2pi (raw) is the angle in s15.16
// radians, one multiply by 2 * fix16_pi.
int32_t lfm_sin_bam(int32_t a) {
    // Read as s15.16, the raw angle is a fraction of a turn: a = 16384 is 0.25, and 0.25 * 6.2832
    // gives 1.5708 radians. The multiplication is counted with the sine, as a caller holding a BAM
    // angle has to pay for it.
    return fix16_sin(fix16_mul(a, 2 * fix16_pi));
}
int32_t lfm_cos_bam(int32_t a) {
    return fix16_cos(fix16_mul(a, 2 * fix16_pi));
}
int32_t lfm_tan_bam(int32_t a) {
    return fix16_tan(fix16_mul(a, 2 * fix16_pi));
}
float f32_sin_bam(float a) {
    // The argument is already a fraction of a turn, so a single multiplication by 2pi is enough.
    // It is part of the timed work, like the fix16_mul of the libfixmath version.
    return sinf(a * kBamRawToRad);
}
float f32_cos_bam(float a) {
    return cosf(a * kBamRawToRad);
}
float f32_tan_bam(float a) {
    return tanf(a * kBamRawToRad);
}

// Whole degrees (radix 0): libfixmath converts the integer, then degrees to radians.
int32_t qx_sini_k(int32_t d) {
    // QX_SinI is a macro according to its label in the table, and a macro cannot be a template
    // argument; this function gives the loop something to name.
    return QX_SinI(d);
}
int32_t qx_cosi_k(int32_t d) {
    return QX_CosI(d);
}
int32_t lfm_sin_degi(int32_t d) {
    // fix16_from_int scales by 65536, so |d| may be at most 32767 for the result to fit in s15.16.
    // degi_32767 stops exactly there, and the QX_SinI row over the whole int32_t range has no
    // libfixmath counterpart.
    return fix16_sin(fix16_deg_to_rad(fix16_from_int(d)));
}
int32_t lfm_cos_degi(int32_t d) {
    return fix16_cos(fix16_deg_to_rad(fix16_from_int(d)));
}
int32_t lfm_tan_degi(int32_t d) {
    return fix16_tan(fix16_deg_to_rad(fix16_from_int(d)));
}
float f32_sin_degi(float d) { // the float view is d / 65536
    // The parentheses let the compiler fold both factors into one constant, leaving one
    // multiplication at run time. For 90 degrees d arrives as 90 / 65536, and the constant
    // restores 90 and converts it to 1.5708 radians.
    return sinf(d * (65536 * kDegToRad));
}
float f32_cos_degi(float d) {
    return cosf(d * (65536 * kDegToRad));
}
float f32_tan_degi(float d) {
    return tanf(d * (65536 * kDegToRad));
}

int32_t qx_deg_int_to_bam_k(int32_t d) {
    return qx_deg_int_to_bam(d);
}

// Radians and degrees at radix 16.
int32_t qx_sin16(int32_t x) {
    // The loop passes a single argument, so the radix is fixed here. 16 matches the raw format of
    // the sets and of libfixmath, which lets all three implementations work on the same numbers.
    return qx_sin(x, 16);
}
int32_t qx_cos16(int32_t x) {
    return qx_cos(x, 16);
}
int32_t qx_tan16(int32_t x) {
    return qx_tan(x, 16);
}
int32_t qx_sin_deg16(int32_t x) {
    return qx_sin_deg(x, 16);
}
int32_t qx_cos_deg16(int32_t x) {
    return qx_cos_deg(x, 16);
}
int32_t qx_tan_deg16(int32_t x) {
    return qx_tan_deg(x, 16);
}
int32_t qx_rad_to_bam16(int32_t x) {
    return qx_rad_to_bam(x, 16);
}
int32_t qx_deg_to_bam16(int32_t x) {
    return qx_deg_to_bam(x, 16);
}
// libfixmath's way to the sine of degrees: its inline degree-to-radian multiply first.
int32_t lfm_sin_deg(int32_t x) {
    return fix16_sin(fix16_deg_to_rad(x));
}
int32_t lfm_cos_deg(int32_t x) {
    return fix16_cos(fix16_deg_to_rad(x));
}
int32_t lfm_tan_deg(int32_t x) {
    return fix16_tan(fix16_deg_to_rad(x));
}
float f32_sin_deg(float x) {
    // x is in degrees already, because the raw value divided by 65536 is the angle itself. The
    // extra factor of 65536 in f32_sin_degi would be wrong here.
    return sinf(x * kDegToRad);
}
float f32_cos_deg(float x) {
    return cosf(x * kDegToRad);
}
float f32_tan_deg(float x) {
    return tanf(x * kDegToRad);
}

// Roots, logarithms and powers at radix 16.
int32_t qx_sqrt16(int32_t x) {
    return QX_sqrt(x, 16);
}
int32_t qx_pow2_16(int32_t x) {
    return QX_pow2(x, 16);
}
int32_t qx_exp16(int32_t x) {
    // Written as a macro call, so whatever QX_EXP expands to is compiled into this wrapper and
    // counts as part of the kernel.
    return QX_EXP(x, 16);
}
int32_t qx_pow10_16(int32_t x) {
    return QX_POW10(x, 16);
}
int32_t qx_log2_16(int32_t x) {
    // With both constants at 16, the result has the same scale as that of fix16_log2, so the two
    // rows do equivalent work.
    return QX_log2(x, 16, 16);
}
int32_t qx_ln16(int32_t x) {
    return QX_ln(x, 16, 16);
}
int32_t qx_log10_16(int32_t x) {
    return QX_log10(x, 16, 16);
}

// Inverse trigonometry, radix 16 in and out.
int32_t qx_acos16(int32_t x) {
    return QX_acos(x, 16, 16);
}
int32_t qx_asin16(int32_t x) {
    return QX_asin(x, 16, 16);
}
int32_t qx_atan16(int32_t x) {
    return QX_atan(x, 16, 16);
}
int32_t qx_atan2_16(int32_t y, int32_t x) {
    // y comes first, as in fix16_atan2 and atan2f. The pair sets made for this function store y in
    // a and x in b, so the loop's (a, b) order fits without swapping.
    return QX_atan2(y, x, 16);
}

// Core.
int32_t qx_div16(int32_t a, int32_t b) {
    return QX_DIV(a, b, 16);
}
int32_t qx_div32_16(int32_t a, int32_t b) {
    // Measured on div32_pairs alone. There |a| is at most 32767 raw, so a * 65536 is at most
    // 2147418112 and fits in int32_t. The divisor has a magnitude of at least 1 and is never 0.
    // Wider operands belong with qx_div16.
    return QX_DIV32(a, b, 16);
}
// Division and multiplication are instructions, not functions: kept out of line so that
// they are timed and counted as a call like every other row.
[[gnu::noinline]] float div_f32(float a, float b) {
    return a / b;
}
[[gnu::noinline]] float mul_f32(float a, float b) {
    return a * b;
}

// Signals: phases are BAM angles.
int32_t qx_sqr_k(int32_t ph) {
    return qx_wave_sqr((uint16_t)ph);
}
int32_t qx_pwm_k(int32_t ph) {
    // The second argument is held at 0xC000, which is 49152 / 65536 or three quarters of the
    // 16-bit range, so the phase is the only input that varies.
    return qx_wave_pwm((uint16_t)ph, 0xC000);
}
int32_t qx_saw_k(int32_t ph) {
    return qx_wave_saw((uint16_t)ph);
}
int32_t qx_tri_k(int32_t ph) {
    return qx_wave_tri((uint16_t)ph);
}
int32_t qx_morph_k(int32_t ph, int32_t brk) {
    // morph_pairs draws both operands below 65536, so neither cast drops any bits.
    return qx_wave_tri_morph((uint16_t)ph, (uint16_t)brk);
}
// One generator state per loop; the input decides nothing but the call count.
uint32_t g_noise = 0xDEADBEEF;
int32_t qx_noise_k(int32_t) {
    // g_noise is not reset by prepare() or between passes, so each pass carries on from the state
    // the previous one left. The checksum therefore depends on how many passes ran before.
    return qx_wave_noise(&g_noise);
}
// One envelope cycling through every stage: a note every 256 steps, released after 160.
qx_adsr_t g_env = [] {
    // Runs during static initialisation, before main(), so the cost of qx_adsr_init never appears
    // in a pass. The envelope then lives on across all passes.
    qx_adsr_t e;
    qx_adsr_init(&e, 64, 32, 0x4000, 64);
    return e;
}();
// Counts calls over all passes. Its wrap at 2^32 does no harm, as 2^32 is a multiple of 256. The
// set used has 65536 entries, exactly 256 notes, so every pass starts at the beginning of a note.
uint32_t g_env_step;
int32_t qx_adsr_k(int32_t) {
    // Trigger and release come before the step, so the step of the same call already sees them.
    // Each note has 160 steps up to the release and 96 after it. The two extra calls per 256 steps
    // are spread over the average.
    uint32_t t = g_env_step++ & 255u;
    if (t == 0) qx_adsr_trigger(&g_env);
    if (t == 160) qx_adsr_release(&g_env);
    return qx_adsr_step(&g_env);
}

// Text through libfixmath and the C library: the digits written are folded in.
uint64_t lfm_to_str(int32_t x) {
    // The longest text, "-32768.00000", takes 13 bytes with its terminator. The shortest has the
    // form "0.00000", so buf[3] is always a character that was written.
    char buf[16];
    fix16_to_str(x, buf, 5);
    return (unsigned char)buf[0] + (unsigned char)buf[3];
}
uint64_t libc_to_str(int32_t x) {
    char buf[24];
    // The division converts to double, as a caller printing a raw value with the C library would
    // have to do, and its cost is part of this row. The length and one digit are folded in so that
    // the text counts as used.
    int n = std::snprintf(buf, sizeof buf, "%.5f", x / 65536.0);
    return (uint64_t)n + (unsigned char)buf[1];
}
int32_t lfm_from_str(const char* t) {
    return fix16_from_str(t);
}
int32_t qx_numstr16(const char* t) {
    return QX_numstr(t, 16);
}
uint64_t libc_strtof(const char* t) {
    // Returns the bit pattern of the float, which loop_text can add as an integer; converting the
    // value to an integer would cost extra work and lose the fraction.
    return std::bit_cast<uint32_t>(std::strtof(t, nullptr));
}

// The library prints through a sink; this one folds every character into a checksum, the
// least a real sink (a UART register, a buffer) does.
uint32_t g_text_acc;
int fold_char(char c) {
    // A multiply-and-add hash in unsigned arithmetic, where wrapping is defined. Multiplying by 31
    // before each addition makes the result depend on the order of the characters and not just on
    // which ones occur.
    g_text_acc = g_text_acc * 31u + (unsigned char)c;
    return c;
}
uint64_t qx_print_f(int32_t x) {
    // The accumulator is shared by the three print kernels and never cleared, so a checksum
    // reflects everything printed earlier in the process. Compare checksums only between runs with
    // the same kernels and pass counts.
    return (uint64_t)QX_printNumF(fold_char, x, 16, 0, 5) + g_text_acc;
}
uint64_t qx_print_d(int32_t x) {
    return (uint64_t)QX_printNumD(fold_char, x, 0) + g_text_acc;
}
uint64_t qx_print_h(int32_t x) {
    return (uint64_t)QX_printNumH(fold_char, x, 0) + g_text_acc;
}
uint64_t libc_print_d(int32_t x) {
    // Holds "-2147483648", 11 characters and the terminator. For a one-digit number buf[1] is that
    // terminator, so the byte read is always initialised.
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d", x);
    return (uint64_t)n + (unsigned char)buf[1];
}
uint64_t libc_print_h(int32_t x) {
    char buf[16];
    // The format asks for an unsigned argument, hence the cast; a negative x prints as its two's
    // complement pattern, -1 as ffffffff. The result always has eight digits, so nine bytes are
    // used.
    int n = std::snprintf(buf, sizeof buf, "%08x", (unsigned)x);
    return (uint64_t)n + (unsigned char)buf[1];
}

// C library float functions taken by pointer through wrappers (some are builtins).
float f32_sin(float x) {
    return sinf(x);
}
float f32_cos(float x) {
    return cosf(x);
}
float f32_tan(float x) {
    return tanf(x);
}
float f32_asin(float x) {
    return asinf(x);
}
float f32_acos(float x) {
    return acosf(x);
}
float f32_atan(float x) {
    return atanf(x);
}
float f32_atan2(float y, float x) {
    // The first operand of the pair is y, as in qx_atan2_16, so both see the same point.
    return atan2f(y, x);
}
float f32_sqrt(float x) {
    return sqrtf(x);
}
float f32_hypot(float x, float y) {
    // The hypotenuse is symmetric in its operands, so the (y, x) order of near_x_axis makes no
    // difference to the result.
    return hypotf(x, y);
}
float f32_exp(float x) {
    return expf(x);
}
float f32_exp2(float x) {
    return exp2f(x);
}
float f32_exp10(float x) {
    // exp10f is a GNU extension and not part of standard C++, so this kernel needs a C library
    // that provides it. The leading :: selects the global function.
    return ::exp10f(x);
}
float f32_log(float x) {
    return logf(x);
}
float f32_log2(float x) {
    return log2f(x);
}
float f32_log10(float x) {
    return log10f(x);
}

// ---- The table ------------------------------------------------------------------------
#define SIN   "sinf(x)", f32_sin
#define COS   "cosf(x)", f32_cos
#define TAN   "tanf(x)", f32_tan
// fix16_sin takes one s15.16 argument and needs no constants, so it goes into the table directly
// without a wrapper.
#define LSIN  "fix16_sin(x)", fix16_sin
#define LCOS  "fix16_cos(x)", fix16_cos
#define LTAN  "fix16_tan(x)", fix16_tan
#define LSIND "fix16_sin(fix16_deg_to_rad(x))", lfm_sin_deg
#define LCOSD "fix16_cos(fix16_deg_to_rad(x))", lfm_cos_deg
#define LTAND "fix16_tan(fix16_deg_to_rad(x))", lfm_tan_deg
#define SIND  "sinf(x * pi / 180)", f32_sin_deg
#define COSD  "cosf(x * pi / 180)", f32_cos_deg
#define TAND  "tanf(x * pi / 180)", f32_tan_deg
#define QSIN  "qx_sin(x, 16)", qx_sin16
#define QCOS  "qx_cos(x, 16)", qx_cos16
#define QTAN  "qx_tan(x, 16)", qx_tan16
#define QSIND "qx_sin_deg(x, 16)", qx_sin_deg16
#define QCOSD "qx_cos_deg(x, 16)", qx_cos_deg16
#define QTAND "qx_tan_deg(x, 16)", qx_tan_deg16
#define LSINI "fix16_sin(fix16_deg_to_rad(fix16_from_int(d)))", lfm_sin_degi
#define LCOSI "fix16_cos(fix16_deg_to_rad(fix16_from_int(d)))", lfm_cos_degi
#define LTANI "fix16_tan(fix16_deg_to_rad(fix16_from_int(d)))", lfm_tan_degi
#define SINI  "sinf(d * pi / 180)", f32_sin_degi
#define COSI  "cosf(d * pi / 180)", f32_cos_degi
#define TANI  "tanf(d * pi / 180)", f32_tan_degi
// Six arguments, for all three implementations, so it fits the QLF2 row only. A macro with four
// arguments belongs in a QL or QF row, depending on which counterpart it names.
#define ATAN2                                                                                      \
    "QX_atan2(y, x, 16)", qx_atan2_16, "fix16_atan2(y, x)", fix16_atan2, "atan2f(y, x)", f32_atan2
// Four arguments without a libfixmath entry, so it is used with QF2.
#define HYPOT  "QX_hypot(x, y)", QX_hypot, "hypotf(x, y)", f32_hypot
// The reduced version is measured against the same hypotf call as HYPOT, so the two rows can be
// compared through a common reference.
#define HYPOT8 "QX_hypot_fast8(x, y)", QX_hypot_fast8, "hypotf(x, y)", f32_hypot
#define ATAN   "QX_atan(x, 16, 16)", qx_atan16, "fix16_atan(x)", fix16_atan, "atanf(x)", f32_atan
#define ASIN   "QX_asin(x, 16, 16)", qx_asin16, "fix16_asin(x)", fix16_asin, "asinf(x)", f32_asin
#define ACOS   "QX_acos(x, 16, 16)", qx_acos16, "fix16_acos(x)", fix16_acos, "acosf(x)", f32_acos
#define SQRT   "QX_sqrt(x, 16)", qx_sqrt16, "fix16_sqrt(x)", fix16_sqrt, "sqrtf(x)", f32_sqrt
#define EXP    "QX_EXP(x, 16) (macro)", qx_exp16, "fix16_exp(x)", fix16_exp, "expf(x)", f32_exp
#define POW2   "QX_pow2(x, 16)", qx_pow2_16, "exp2f(x)", f32_exp2
#define POW10  "QX_POW10(x, 16) (macro)", qx_pow10_16, "exp10f(x)", f32_exp10
#define LN     "QX_ln(x, 16, 16)", qx_ln16, "fix16_log(x)", fix16_log, "logf(x)", f32_log
#define LOG2   "QX_log2(x, 16, 16)", qx_log2_16, "fix16_log2(x)", fix16_log2, "log2f(x)", f32_log2
#define LOG10  "QX_log10(x, 16, 16)", qx_log10_16, "log10f(x)", f32_log10
#define MUL    "QX_FixMuls(a, b)", QX_FixMuls, "fix16_mul(a, b)", fix16_mul, "a * b", mul_f32
// The second pair is a libfixmath call, so this goes with QL2. In a QF2 row the integer function
// would be run over float operands and labelled as float.
#define SMUL   "QX_FixMulSat(a, b)", QX_FixMulSat, "fix16_smul(a, b)", fix16_smul
#define SADD   "QX_FixAddSat(a, b)", QX_FixAddSat, "fix16_sadd(a, b)", fix16_sadd
#define DIV    "QX_DIV(a, b, 16) (macro)", qx_div16, "fix16_div(a, b)", fix16_div, "a / b", div_f32
// Uses the same two counterparts as DIV; just the first pair differs. On the narrower div32_pairs
// this shows what the macro costs against a general division of the same operands.
#define DIV32                                                                                      \
    "QX_DIV32(a, b, 16) (macro)", qx_div32_16, "fix16_div(a, b)", fix16_div, "a / b", div_f32
// Covers two implementations. The C library rows for text are written out with K_I32 and K_TEXT,
// because the short row macros have no slot for Impl::Libc.
#define TOSTR   "QX_printNumF(sink, x, 16, 0, 5)", qx_print_f, "fix16_to_str(x, buf, 5)", lfm_to_str
#define FROMSTR "QX_numstr(text, 16)", qx_numstr16, "fix16_from_str(text)", lfm_from_str

// Order here is the order of --list. The driver looks kernels up by name and takes the first
// match, and a name consists of group, set and suffix without the distribution label. Two rows
// with the same group and set would thus collide, even with different labels. Entries hold
// function pointers, so the table itself generates no input; a set is built when its prepare()
// runs.
const Kernel kTable[] = {
    // Sine, cosine and tangent of radians (radix 16).
    QLF1("qx_sin", "uniform -pi..pi", rad_pi, QSIN, LSIN, SIN),
    QLF1("qx_sin", "uniform -64..64 rad", rad_64, QSIN, LSIN, SIN),
    QLF1("qx_sin", "log-uniform 2^-12..64 rad, signed", rad_log, QSIN, LSIN, SIN),
    QLF1("qx_sin", "whole int32 range (+-32768 rad)", any_i32, QSIN, LSIN, SIN),
    QLF1("qx_sin", "within 256 steps of k*pi", rad_zeros, QSIN, LSIN, SIN),
    QLF1("qx_cos", "uniform -pi..pi", rad_pi, QCOS, LCOS, COS),
    QLF1("qx_cos", "uniform -64..64 rad", rad_64, QCOS, LCOS, COS),
    QLF1("qx_cos", "log-uniform 2^-12..64 rad, signed", rad_log, QCOS, LCOS, COS),
    QLF1("qx_cos", "whole int32 range (+-32768 rad)", any_i32, QCOS, LCOS, COS),
    QLF1("qx_cos", "within 256 steps of (k+1/2)*pi", rad_halves, QCOS, LCOS, COS),
    QLF1("qx_tan", "uniform -pi..pi", rad_pi, QTAN, LTAN, TAN),
    QLF1("qx_tan", "uniform -64..64 rad", rad_64, QTAN, LTAN, TAN),
    QLF1("qx_tan", "log-uniform 2^-12..64 rad, signed", rad_log, QTAN, LTAN, TAN),
    QLF1("qx_tan", "whole int32 range (+-32768 rad)", any_i32, QTAN, LTAN, TAN),
    QLF1("qx_tan", "within 256 steps of k*pi", rad_zeros, QTAN, LTAN, TAN),
    QLF1("qx_tan", "within 0.031 rad of the poles", rad_poles, QTAN, LTAN, TAN),
    // Degrees (radix 16).
    QLF1("qx_sin_deg", "uniform -180..180", deg_180, QSIND, LSIND, SIND),
    QLF1("qx_sin_deg", "uniform -3600..3600", deg_3600, QSIND, LSIND, SIND),
    QLF1("qx_sin_deg", "log-uniform 2^-8..32767 degrees, signed", deg_log, QSIND, LSIND, SIND),
    QLF1("qx_sin_deg", "whole int32 range (+-32768 degrees)", any_i32, QSIND, LSIND, SIND),
    QLF1("qx_sin_deg", "within 14000 steps of k*180", deg_zeros, QSIND, LSIND, SIND),
    QLF1("qx_cos_deg", "uniform -180..180", deg_180, QCOSD, LCOSD, COSD),
    QLF1("qx_cos_deg", "uniform -3600..3600", deg_3600, QCOSD, LCOSD, COSD),
    QLF1("qx_cos_deg", "log-uniform 2^-8..32767 degrees, signed", deg_log, QCOSD, LCOSD, COSD),
    QLF1("qx_cos_deg", "whole int32 range (+-32768 degrees)", any_i32, QCOSD, LCOSD, COSD),
    QLF1("qx_cos_deg", "within 14000 steps of 90+k*180", deg_halves, QCOSD, LCOSD, COSD),
    QLF1("qx_tan_deg", "uniform -180..180", deg_180, QTAND, LTAND, TAND),
    QLF1("qx_tan_deg", "uniform -3600..3600", deg_3600, QTAND, LTAND, TAND),
    QLF1("qx_tan_deg", "log-uniform 2^-8..32767 degrees, signed", deg_log, QTAND, LTAND, TAND),
    QLF1("qx_tan_deg", "whole int32 range (+-32768 degrees)", any_i32, QTAND, LTAND, TAND),
    QLF1("qx_tan_deg", "within 14000 steps of k*180", deg_zeros, QTAND, LTAND, TAND),
    QLF1("qx_tan_deg", "within 0.5 degree of the poles", deg_poles, QTAND, LTAND, TAND),
    // BAM angles (the counterparts take the same angle in radians).
    QLF1("qx_sin_bam", "every BAM angle", bam_all, "qx_sin_bam(a)", qx_sin_bam_k,
         "fix16_sin(fix16_mul(a, 2 * fix16_pi))", lfm_sin_bam, "sinf(a * 2pi/65536)", f32_sin_bam),
    QLF1("qx_sin_bam", "within 1024 steps of the axes", bam_axes, "qx_sin_bam(a)", qx_sin_bam_k,
         "fix16_sin(fix16_mul(a, 2 * fix16_pi))", lfm_sin_bam, "sinf(a * 2pi/65536)", f32_sin_bam),
    QLF1("qx_cos_bam", "every BAM angle", bam_all, "qx_cos_bam(a)", qx_cos_bam_k,
         "fix16_cos(fix16_mul(a, 2 * fix16_pi))", lfm_cos_bam, "cosf(a * 2pi/65536)", f32_cos_bam),
    QLF1("qx_cos_bam", "within 1024 steps of the axes", bam_axes, "qx_cos_bam(a)", qx_cos_bam_k,
         "fix16_cos(fix16_mul(a, 2 * fix16_pi))", lfm_cos_bam, "cosf(a * 2pi/65536)", f32_cos_bam),
    QLF1("qx_tan_bam", "every BAM angle", bam_all, "qx_tan_bam(a)", qx_tan_bam_k,
         "fix16_tan(fix16_mul(a, 2 * fix16_pi))", lfm_tan_bam, "tanf(a * 2pi/65536)", f32_tan_bam),
    QLF1("qx_tan_bam", "within 1024 steps of the poles", bam_poles, "qx_tan_bam(a)", qx_tan_bam_k,
         "fix16_tan(fix16_mul(a, 2 * fix16_pi))", lfm_tan_bam, "tanf(a * 2pi/65536)", f32_tan_bam),
    // Whole degrees (radix 0).
    QLF1("QX_SinI", "whole degrees -360..360", degi_360, "QX_SinI(d) (macro)", qx_sini_k, LSINI,
         SINI),
    QLF1("QX_SinI", "every whole degree -32767..32767", degi_32767, "QX_SinI(d) (macro)", qx_sini_k,
         LSINI, SINI),
    QLF1("QX_CosI", "whole degrees -360..360", degi_360, "QX_CosI(d) (macro)", qx_cosi_k, LCOSI,
         COSI),
    QLF1("QX_CosI", "every whole degree -32767..32767", degi_32767, "QX_CosI(d) (macro)", qx_cosi_k,
         LCOSI, COSI),
    QLF1("QX_TanI", "whole degrees -360..360", degi_360, "QX_TanI(d)", QX_TanI, LTANI, TANI),
    QLF1("QX_TanI", "every whole degree -32767..32767", degi_32767, "QX_TanI(d)", QX_TanI, LTANI,
         TANI),
    Q1("QX_SinI", "whole int32 range", any_i32, "QX_SinI(d) (macro)", qx_sini_k),
    // Conversions to BAM (no counterpart).
    Q1("qx_deg_int_to_bam", "every whole degree -32767..32767", degi_32767,
       "qx_deg_int_to_bam(d) (inline)", qx_deg_int_to_bam_k),
    Q1("qx_deg_int_to_bam", "whole int32 range", any_i32, "qx_deg_int_to_bam(d) (inline)",
       qx_deg_int_to_bam_k),
    Q1("qx_rad_to_bam", "uniform -64..64 rad", rad_64, "qx_rad_to_bam(x, 16)", qx_rad_to_bam16),
    Q1("qx_rad_to_bam", "whole int32 range", any_i32, "qx_rad_to_bam(x, 16)", qx_rad_to_bam16),
    Q1("qx_deg_to_bam", "uniform -3600..3600", deg_3600, "qx_deg_to_bam(x, 16)", qx_deg_to_bam16),
    Q1("qx_deg_to_bam", "whole int32 range", any_i32, "qx_deg_to_bam(x, 16)", qx_deg_to_bam16),

    // Inverse trigonometry (radix 16 in and out).
    QLF2("QX_atan2", "uniform -100.0..100.0 (square)", square_100, ATAN2),
    QLF2("QX_atan2", "log-uniform 2^-12..2^12, signed", log12_pairs, ATAN2),
    QLF2("QX_atan2", "whole int32 range", any_pairs, ATAN2),
    QLF2("QX_atan2", "near the x axis (y below x/256)", near_x_axis, ATAN2),
    QLF2("QX_atan2", "near the diagonals", near_diagonal, ATAN2),
    QLF1("QX_atan", "uniform -64.0..64.0", atan_64, ATAN),
    QLF1("QX_atan", "log-uniform 2^-12..2^12, signed", signed_log12, ATAN),
    QLF1("QX_atan", "within 0.084 of 0", atan_zero, ATAN),
    QLF1("QX_atan", "whole int32 range", any_i32, ATAN),
    QLF1("QX_asin", "every value of -1.0..1.0", unit_all, ASIN),
    QLF1("QX_asin", "square-root region near +-1", unit_ends, ASIN),
    QLF1("QX_asin", "within 0.1 of 0", unit_zero, ASIN),
    QLF1("QX_acos", "every value of -1.0..1.0", unit_all, ACOS),
    QLF1("QX_acos", "square-root region near +-1", unit_ends, ACOS),
    QLF1("QX_acos", "within 0.1 of 0", unit_zero, ACOS),

    // Roots.
    QLF1("QX_sqrt", "uniform over the positive range", pos_uniform, SQRT),
    QLF1("QX_sqrt", "log-uniform over the positive range", pos_log, SQRT),
    QLF1("QX_sqrt", "raw 0..1023", pos_small, SQRT),
    QF2("QX_hypot", "uniform -100.0..100.0 (square)", square_100, HYPOT),
    QF2("QX_hypot", "log-uniform 2^-12..2^12, signed", log12_pairs, HYPOT),
    QF2("QX_hypot", "whole int32 range", any_pairs, HYPOT),
    QF2("QX_hypot", "near the x axis (y below x/256)", near_x_axis, HYPOT),
    QF2("QX_hypot_fast8", "uniform -100.0..100.0 (square)", square_100, HYPOT8),
    QF2("QX_hypot_fast8", "log-uniform 2^-12..2^12, signed", log12_pairs, HYPOT8),
    QF2("QX_hypot_fast8", "whole int32 range", any_pairs, HYPOT8),

    // Exponentials and logarithms (radix 16).
    QLF1("QX_EXP", "uniform -11.0..10.4 (result fits)", exp_fit, EXP),
    QLF1("QX_EXP", "uniform -16.0..15.0", exp_wide, EXP),
    QLF1("QX_EXP", "within 0.01 of 0", near_zero, EXP),
    QF1("QX_pow2", "uniform -16.0..15.0 (result fits)", pow2_fit, POW2),
    QF1("QX_pow2", "within 64 steps of whole exponents", pow2_whole, POW2),
    QF1("QX_POW10", "uniform -4.8..4.5 (result fits)", pow10_fit, POW10),
    QF1("QX_POW10", "uniform -4.0..4.0", pow10_4, POW10),
    QF1("QX_POW10", "within 0.01 of 0", near_zero, POW10),
    QLF1("QX_ln", "uniform over the positive range", pos_uniform, LN),
    QLF1("QX_ln", "log-uniform over the positive range", pos_log, LN),
    QLF1("QX_ln", "within 0.01 of 1.0", near_one, LN),
    QLF1("QX_log2", "uniform over the positive range", pos_uniform, LOG2),
    QLF1("QX_log2", "log-uniform over the positive range", pos_log, LOG2),
    QLF1("QX_log2", "within 0.01 of 1.0", near_one, LOG2),
    QF1("QX_log10", "uniform over the positive range", pos_uniform, LOG10),
    QF1("QX_log10", "log-uniform over the positive range", pos_log, LOG10),
    QF1("QX_log10", "within 0.01 of 1.0", near_one, LOG10),

    // Core arithmetic.
    QLF2("QX_FixMuls", "log-uniform 2^-8..2^7, signed", mul_log, MUL),
    QLF2("QX_FixMuls", "uniform -2.0..2.0", mul_small, MUL),
    QLF2("QX_FixMuls", "whole int32 range", any_pairs, MUL),
    QL2("QX_FixMulSat", "log-uniform 2^-8..2^7, signed", mul_log, SMUL),
    QL2("QX_FixMulSat", "whole int32 range", any_pairs, SMUL),
    QL2("QX_FixAddSat", "log-uniform 2^-8..2^7, signed", mul_log, SADD),
    QL2("QX_FixAddSat", "whole int32 range", any_pairs, SADD),
    QLF2("QX_DIV", "log-uniform 2^-8..2^7, signed", mul_log, DIV),
    QLF2("QX_DIV", "uniform -100.0..100.0", square_100, DIV),
    QLF2("QX_DIV", "whole int32 range", any_pairs, DIV),
    QLF2("QX_DIV32", "log-uniform 2^-16..2^-1, signed", div32_pairs, DIV32),

    // Text.
    QL1("QX_printNumF", "whole int32 range", any_i32, TOSTR),
    QL1("QX_printNumF", "log-uniform 2^-16..2^15, signed", text_log, TOSTR),
    K_I32("QX_printNumF", "whole int32 range", ".libc", "snprintf(buf, n, \"%.5f\", x)", Impl::Libc,
          any_i32, libc_to_str),
    K_TEXT("QX_numstr", "whole int32 range", "", "QX_numstr(text, 16)", Impl::QX, texts_any,
           qx_numstr16),
    K_TEXT("QX_numstr", "whole int32 range", ".lfm", "fix16_from_str(text)", Impl::Libfixmath,
           texts_any, lfm_from_str),
    K_TEXT("QX_numstr", "whole int32 range", ".libc", "strtof(text, 0)", Impl::Libc, texts_any,
           libc_strtof),
    K_TEXT("QX_numstr", "log-uniform 2^-16..2^15, signed", "", "QX_numstr(text, 16)", Impl::QX,
           texts_log, qx_numstr16),
    K_TEXT("QX_numstr", "log-uniform 2^-16..2^15, signed", ".lfm", "fix16_from_str(text)",
           Impl::Libfixmath, texts_log, lfm_from_str),
    Q1("QX_printNumD", "whole int32 range", any_i32, "QX_printNumD(sink, x, 0)", qx_print_d),
    K_I32("QX_printNumD", "whole int32 range", ".libc", "snprintf(buf, n, \"%d\", x)", Impl::Libc,
          any_i32, libc_print_d),
    Q1("QX_printNumH", "whole int32 range", any_i32, "QX_printNumH(sink, x, 0)", qx_print_h),
    K_I32("QX_printNumH", "whole int32 range", ".libc", "snprintf(buf, n, \"%08x\", x)", Impl::Libc,
          any_i32, libc_print_h),

    // Signals (no counterpart in libfixmath or the C library).
    Q1("qx_wave_sqr", "every phase", bam_all, "qx_wave_sqr(phase)", qx_sqr_k),
    Q1("qx_wave_pwm", "every phase", bam_all, "qx_wave_pwm(phase, 0xC000)", qx_pwm_k),
    Q1("qx_wave_saw", "every phase", bam_all, "qx_wave_saw(phase)", qx_saw_k),
    Q1("qx_wave_tri", "every phase", bam_all, "qx_wave_tri(phase)", qx_tri_k),
    Q2("qx_wave_tri_morph", "uniform phase and break point", morph_pairs,
       "qx_wave_tri_morph(phase, brk)", qx_morph_k),
    Q1("qx_wave_noise", "running state", bam_all, "qx_wave_noise(&state)", qx_noise_k),
    Q1("qx_adsr_step", "trigger every 256 steps, release after 160", bam_all, "qx_adsr_step(&env)",
       qx_adsr_k),
};

// One entry per Shape, each using the loop template of the kernels it is subtracted from. The
// names follow the common pattern, such as "baseline.bam_all" and "baseline.pos_log.float", and
// --list prints them beside each kernel. Replacing a set here renames the baseline.
const Kernel kBaselines[] = {
    K_I32("baseline", "", "", "", Impl::QX, bam_all, same_i32),
    K_I32X2("baseline", "", "", "", Impl::QX, any_pairs, first_i32),
    K_F32("baseline", "", "", pos_log, same_f32),
    K_F32X2("baseline", "", "", square_100, first_f32),
    K_TEXT("baseline", "", "", "", Impl::QX, texts_any, first_char),
};

} // namespace

std::span<const Kernel> kernels() {
    // The span takes its length from the array type, so a new row needs no count to be updated.
    // The table has static storage, so the view stays valid for the whole run.
    return kTable;
}

const Kernel& baseline(Shape shape) {
    // Returns a reference into the static table, so callers may keep its address, as the driver's
    // find() does.
    for (const Kernel& k : kBaselines)
        if (k.shape == shape) return k;
    // Reached only when a shape has no entry in kBaselines. A new Shape therefore needs its empty
    // loop there before any kernel of that shape can be listed.
    std::abort();
}

const char* impl_name(Impl impl) {
    // There is no default case, so a compiler with switch warnings enabled can point out an
    // enumerator that was added without a name. A value outside the enumerators falls through to
    // "?".
    switch (impl) {
    case Impl::QX:
        return "QX_Math";
    case Impl::Libfixmath:
        return "libfixmath";
    case Impl::Float:
        return "float";
    case Impl::Libc:
        return "C library";
    }
    return "?";
}

} // namespace qx_bench
