// kernels.cpp - the table of timed kernels.
//
// Adding a function to the benchmarks is one line in the table at the bottom: a group, a
// name, the call, who implements it, and the loop template with its input set and the
// function (a small wrapper where the call needs constant arguments such as a radix; the
// wrapper is inlined into the loop, the call it makes is not).
#include "kernels.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fix16.h>

#include "inputs.h"
#include "qx_math.h"

namespace qx_bench {
namespace {

// ---- Loop templates -------------------------------------------------------------------
// Each folds every result into the checksum; floating-point sums are returned as bits.
template <const I32Set& (*Set)(), auto F> uint64_t loop_i32() {
    uint64_t s = 0;
    for (int32_t x : Set())
        s += (uint32_t)F(x);
    return s;
}
template <const I32PairSet& (*Set)(), auto F> uint64_t loop_i32x2() {
    const I32PairSet& p = Set();
    uint64_t s = 0;
    for (std::size_t i = 0, n = p.a.size(); i < n; ++i)
        s += (uint32_t)F(p.a[i], p.b[i]);
    return s;
}
template <const I32Set& (*Set)(), auto F> uint64_t loop_f64() {
    double s = 0;
    for (double x : as_f64(Set()))
        s += F(x);
    return std::bit_cast<uint64_t>(s);
}
template <const I32Set& (*Set)(), auto F> uint64_t loop_f32() {
    float s = 0;
    for (float x : as_f32(Set()))
        s += F(x);
    return std::bit_cast<uint32_t>(s);
}
template <const I32PairSet& (*Set)(), auto F> uint64_t loop_f64x2() {
    const F64PairSet& p = as_f64(Set());
    double s = 0;
    for (std::size_t i = 0, n = p.a.size(); i < n; ++i)
        s += F(p.a[i], p.b[i]);
    return std::bit_cast<uint64_t>(s);
}
template <const I32PairSet& (*Set)(), auto F> uint64_t loop_f32x2() {
    const F32PairSet& p = as_f32(Set());
    float s = 0;
    for (std::size_t i = 0, n = p.a.size(); i < n; ++i)
        s += F(p.a[i], p.b[i]);
    return std::bit_cast<uint32_t>(s);
}
// Floating-point loops over a ready-made vector (radians of degree sets).
template <const std::vector<double>& (*Set)(), auto F> uint64_t loop_vf64() {
    double s = 0;
    for (double x : Set())
        s += F(x);
    return std::bit_cast<uint64_t>(s);
}
template <const std::vector<float>& (*Set)(), auto F> uint64_t loop_vf32() {
    float s = 0;
    for (float x : Set())
        s += F(x);
    return std::bit_cast<uint32_t>(s);
}
template <const TextSet& (*Set)(), auto F> uint64_t loop_text() {
    uint64_t s = 0;
    for (const char* t : Set().ptr)
        s += (uint64_t)F(t);
    return s;
}

// Preparation and size for each input kind.
template <const I32Set& (*Set)()> void prep_i32() {
    (void)Set();
}
template <const I32Set& (*Set)()> void prep_f64() {
    (void)as_f64(Set());
}
template <const I32Set& (*Set)()> void prep_f32() {
    (void)as_f32(Set());
}
template <const I32PairSet& (*Set)()> void prep_i32x2() {
    (void)Set();
}
template <const I32PairSet& (*Set)()> void prep_f64x2() {
    (void)as_f64(Set());
}
template <const I32PairSet& (*Set)()> void prep_f32x2() {
    (void)as_f32(Set());
}
template <const std::vector<double>& (*Set)()> void prep_vf64() {
    (void)Set();
}
template <const std::vector<float>& (*Set)()> void prep_vf32() {
    (void)Set();
}
template <const TextSet& (*Set)()> void prep_text() {
    (void)Set();
}
template <const I32Set& (*Set)()> std::size_t size_i32() {
    return Set().size();
}
template <const I32PairSet& (*Set)()> std::size_t size_i32x2() {
    return Set().a.size();
}
template <const std::vector<double>& (*Set)()> std::size_t size_vf64() {
    return Set().size();
}
template <const std::vector<float>& (*Set)()> std::size_t size_vf32() {
    return Set().size();
}
template <const TextSet& (*Set)()> std::size_t size_text() {
    return Set().ptr.size();
}

// Kernel constructors: one per loop shape.
#define K_I32(group, name, call, impl, set, fn)                                                    \
    Kernel {                                                                                       \
        group, name, call, impl, Shape::I32, prep_i32<set>, loop_i32<set, fn>, size_i32<set>       \
    }
#define K_I32X2(group, name, call, impl, set, fn)                                                  \
    Kernel {                                                                                       \
        group, name, call, impl, Shape::I32x2, prep_i32x2<set>, loop_i32x2<set, fn>,               \
            size_i32x2<set>                                                                        \
    }
#define K_F64(group, name, call, set, fn)                                                          \
    Kernel {                                                                                       \
        group, name, call, Impl::Double, Shape::F64, prep_f64<set>, loop_f64<set, fn>,             \
            size_i32<set>                                                                          \
    }
#define K_F32(group, name, call, set, fn)                                                          \
    Kernel {                                                                                       \
        group, name, call, Impl::Float, Shape::F32, prep_f32<set>, loop_f32<set, fn>,              \
            size_i32<set>                                                                          \
    }
#define K_F64X2(group, name, call, set, fn)                                                        \
    Kernel {                                                                                       \
        group, name, call, Impl::Double, Shape::F64x2, prep_f64x2<set>, loop_f64x2<set, fn>,       \
            size_i32x2<set>                                                                        \
    }
#define K_F32X2(group, name, call, set, fn)                                                        \
    Kernel {                                                                                       \
        group, name, call, Impl::Float, Shape::F32x2, prep_f32x2<set>, loop_f32x2<set, fn>,        \
            size_i32x2<set>                                                                        \
    }
#define K_VF64(group, name, call, set, fn)                                                         \
    Kernel {                                                                                       \
        group, name, call, Impl::Double, Shape::F64, prep_vf64<set>, loop_vf64<set, fn>,           \
            size_vf64<set>                                                                         \
    }
#define K_VF32(group, name, call, set, fn)                                                         \
    Kernel {                                                                                       \
        group, name, call, Impl::Float, Shape::F32, prep_vf32<set>, loop_vf32<set, fn>,            \
            size_vf32<set>                                                                         \
    }
#define K_TEXT(group, name, call, impl, set, fn)                                                   \
    Kernel {                                                                                       \
        group, name, call, impl, Shape::Text, prep_text<set>, loop_text<set, fn>, size_text<set>   \
    }

// ---- Wrappers fixing constant arguments ---------------------------------------------------
// Empty loops: the same loads and folds as a kernel of the shape, without the call.
// The empty asm keeps each value in a register of its own, so the compiler cannot
// vectorise or fold the empty loop into something cheaper than the loop around a call.
#if defined(__x86_64__) || defined(__i386__)
#define FP_REG "+x"
#else
#define FP_REG "+w"
#endif
int32_t same_i32(int32_t x) {
    asm volatile("" : "+r"(x));
    return x;
}
int32_t first_i32(int32_t a, int32_t b) {
    asm volatile("" : "+r"(a), "+r"(b));
    return a ^ b;
}
double same_f64(double x) {
    asm volatile("" : FP_REG(x));
    return x;
}
double first_f64(double a, double b) {
    asm volatile("" : FP_REG(a), FP_REG(b));
    return a + b;
}
float same_f32(float x) {
    asm volatile("" : FP_REG(x));
    return x;
}
float first_f32(float a, float b) {
    asm volatile("" : FP_REG(a), FP_REG(b));
    return a + b;
}
uint64_t first_char(const char* t) {
    asm volatile("" : "+r"(t));
    return (unsigned char)t[0];
}

// Trigonometry: BAM angles are stored as int32 in the sets.
int32_t qx_sin_bam_k(int32_t a) {
    return qx_sin_bam((uint16_t)a);
}
int32_t qx_cos_bam_k(int32_t a) {
    return qx_cos_bam((uint16_t)a);
}
int32_t qx_tan_bam_k(int32_t a) {
    return qx_tan_bam((uint16_t)a);
}
int32_t qx_sini_k(int32_t d) {
    return QX_SinI(d);
}
int32_t qx_cosi_k(int32_t d) {
    return QX_CosI(d);
}

// Radians and degrees at radix 16.
int32_t qx_sin16(int32_t x) {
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

// Roots, logarithms and powers at radix 16.
int32_t qx_sqrt16(int32_t x) {
    return QX_sqrt(x, 16);
}
int32_t qx_pow2_16(int32_t x) {
    return QX_pow2(x, 16);
}
int32_t qx_exp16(int32_t x) {
    return QX_EXP(x, 16);
}
int32_t qx_pow10_16(int32_t x) {
    return QX_POW10(x, 16);
}
int32_t qx_log2_16(int32_t x) {
    return QX_log2(x, 16, 16);
}
int32_t qx_ln16(int32_t x) {
    return QX_ln(x, 16, 16);
}
int32_t qx_log10_16(int32_t x) {
    return QX_log10(x, 16, 16);
}

// Signals: phases are BAM angles.
int32_t qx_sqr_k(int32_t ph) {
    return qx_wave_sqr((uint16_t)ph);
}
int32_t qx_pwm_k(int32_t ph) {
    return qx_wave_pwm((uint16_t)ph, 0xC000);
}
int32_t qx_saw_k(int32_t ph) {
    return qx_wave_saw((uint16_t)ph);
}
int32_t qx_tri_k(int32_t ph) {
    return qx_wave_tri((uint16_t)ph);
}
int32_t qx_morph_k(int32_t ph, int32_t brk) {
    return qx_wave_tri_morph((uint16_t)ph, (uint16_t)brk);
}
// One generator state per loop; the input only decides nothing but the call count.
uint32_t g_noise = 0xDEADBEEF;
int32_t qx_noise_k(int32_t) {
    return qx_wave_noise(&g_noise);
}
// One envelope cycling through every stage: a note every 256 steps, released after 160.
qx_adsr_t g_env = [] {
    qx_adsr_t e;
    qx_adsr_init(&e, 64, 32, 0x4000, 64);
    return e;
}();
uint32_t g_env_step;
int32_t qx_adsr_k(int32_t) {
    uint32_t t = g_env_step++ & 255u;
    if (t == 0) qx_adsr_trigger(&g_env);
    if (t == 160) qx_adsr_release(&g_env);
    return qx_adsr_step(&g_env);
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
    return QX_atan2(y, x, 16);
}

// Core.
int32_t qx_div32_16(int32_t a, int32_t b) {
    return QX_DIV32(a >> 16, b, 16); // the scaled dividend must fit in 32 bits
}
int32_t qx_deg_int_to_bam_k(int32_t d) {
    return qx_deg_int_to_bam(d);
}
int32_t qx_div16(int32_t a, int32_t b) {
    return QX_DIV(a, b, 16);
}
// Division is an instruction, not a function: kept out of line so that it is timed and
// counted as a call like every other row (the loop cannot be vectorised around it).
[[gnu::noinline]] double div_f64(double a, double b) {
    return a / b;
}
[[gnu::noinline]] float div_f32(float a, float b) {
    return a / b;
}

// Text through libfixmath and the C library: the digits written are folded in.
uint64_t lfm_to_str(int32_t x) {
    char buf[16];
    fix16_to_str(x, buf, 5);
    return (unsigned char)buf[0] + (unsigned char)buf[3];
}
uint64_t libc_to_str(int32_t x) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%.5f", x / 65536.0);
    return (uint64_t)n + (unsigned char)buf[1];
}
int32_t lfm_from_str(const char* t) {
    return fix16_from_str(t);
}
int32_t qx_numstr16(const char* t) {
    return QX_numstr(t, 16);
}

// The library prints through a sink; this one folds every character into a checksum, the
// least a real sink (a UART register, a buffer) does.
uint32_t g_text_acc;
int fold_char(char c) {
    g_text_acc = g_text_acc * 31u + (unsigned char)c;
    return c;
}
uint64_t qx_print_f(int32_t x) {
    return (uint64_t)QX_printNumF(fold_char, x, 16, 0, 5) + g_text_acc;
}
uint64_t qx_print_d(int32_t x) {
    return (uint64_t)QX_printNumD(fold_char, x, 0) + g_text_acc;
}
uint64_t qx_print_h(int32_t x) {
    return (uint64_t)QX_printNumH(fold_char, x, 0) + g_text_acc;
}
uint64_t libc_print_d(int32_t x) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d", x);
    return (uint64_t)n + (unsigned char)buf[1];
}
uint64_t libc_print_h(int32_t x) {
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%08x", (unsigned)x);
    return (uint64_t)n + (unsigned char)buf[1];
}
uint64_t libc_strtod(const char* t) {
    return std::bit_cast<uint64_t>(std::strtod(t, nullptr));
}
uint64_t libc_strtof(const char* t) {
    return std::bit_cast<uint32_t>(std::strtof(t, nullptr));
}

// Platform functions taken by pointer through wrappers (some are builtins or overloaded).
double f64_sin(double x) {
    return std::sin(x);
}
double f64_cos(double x) {
    return std::cos(x);
}
double f64_tan(double x) {
    return std::tan(x);
}
double f64_asin(double x) {
    return std::asin(x);
}
double f64_acos(double x) {
    return std::acos(x);
}
double f64_atan(double x) {
    return std::atan(x);
}
double f64_atan2(double y, double x) {
    return std::atan2(y, x);
}
double f64_sqrt(double x) {
    return std::sqrt(x);
}
double f64_hypot(double x, double y) {
    return std::hypot(x, y);
}
double f64_exp(double x) {
    return std::exp(x);
}
double f64_exp2(double x) {
    return std::exp2(x);
}
double f64_exp10(double x) {
    return ::exp10(x);
}
double f64_log(double x) {
    return std::log(x);
}
double f64_log2(double x) {
    return std::log2(x);
}
double f64_log10(double x) {
    return std::log10(x);
}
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
    return atan2f(y, x);
}
float f32_sqrt(float x) {
    return sqrtf(x);
}
float f32_hypot(float x, float y) {
    return hypotf(x, y);
}
float f32_exp(float x) {
    return expf(x);
}
float f32_exp2(float x) {
    return exp2f(x);
}
float f32_exp10(float x) {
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

constexpr Impl QX = Impl::QX;
constexpr Impl LFM = Impl::Libfixmath;
constexpr Impl LIBC = Impl::Libc;

// ---- The table ------------------------------------------------------------------------
const Kernel kTable[] = {
    // Sine: BAM angles for the library, the same angles as radians for everyone else.
    K_I32("sin", "qx_sin_bam", "qx_sin_bam(a)", QX, bam_angles, qx_sin_bam_k),
    K_I32("sin", "QX_SinI", "QX_SinI(deg) (macro)", QX, deg_int, qx_sini_k),
    K_I32("sin", "qx_sin", "qx_sin(rad, 16)", QX, rad_r16, qx_sin16),
    K_I32("sin", "qx_sin_deg", "qx_sin_deg(deg, 16)", QX, deg_r16, qx_sin_deg16),
    K_I32("sin", "fix16_sin", "fix16_sin(rad)", LFM, rad_r16, fix16_sin),
    K_I32("sin", "fix16_sin_deg", "fix16_sin(fix16_deg_to_rad(deg))", LFM, deg_r16, lfm_sin_deg),
    K_F64("sin", "sin", "sin(rad)", rad_r16, f64_sin),
    K_F32("sin", "sinf", "sinf(rad)", rad_r16, f32_sin),

    K_I32("cos", "qx_cos_bam", "qx_cos_bam(a)", QX, bam_angles, qx_cos_bam_k),
    K_I32("cos", "QX_CosI", "QX_CosI(deg) (macro)", QX, deg_int, qx_cosi_k),
    K_I32("cos", "qx_cos", "qx_cos(rad, 16)", QX, rad_r16, qx_cos16),
    K_I32("cos", "qx_cos_deg", "qx_cos_deg(deg, 16)", QX, deg_r16, qx_cos_deg16),
    K_I32("cos", "fix16_cos", "fix16_cos(rad)", LFM, rad_r16, fix16_cos),
    K_F64("cos", "cos", "cos(rad)", rad_r16, f64_cos),
    K_F32("cos", "cosf", "cosf(rad)", rad_r16, f32_cos),

    K_I32("tan", "qx_tan_bam", "qx_tan_bam(a)", QX, bam_angles, qx_tan_bam_k),
    K_I32("tan", "QX_TanI", "QX_TanI(deg)", QX, deg_int, QX_TanI),
    K_I32("tan", "qx_tan", "qx_tan(rad, 16)", QX, rad_r16, qx_tan16),
    K_I32("tan", "qx_tan_deg", "qx_tan_deg(deg, 16)", QX, deg_r16, qx_tan_deg16),
    K_I32("tan", "fix16_tan", "fix16_tan(rad)", LFM, rad_r16, fix16_tan),
    K_F64("tan", "tan", "tan(rad)", rad_r16, f64_tan),
    K_F32("tan", "tanf", "tanf(rad)", rad_r16, f32_tan),

    K_I32("to_bam", "qx_deg_int_to_bam", "qx_deg_int_to_bam(deg) (inline)", QX, deg_int,
          qx_deg_int_to_bam_k),
    K_I32("to_bam", "qx_rad_to_bam", "qx_rad_to_bam(rad, 16)", QX, rad_r16, qx_rad_to_bam16),
    K_I32("to_bam", "qx_deg_to_bam", "qx_deg_to_bam(deg, 16)", QX, deg_r16, qx_deg_to_bam16),

    K_I32("asin", "QX_asin", "QX_asin(x, 16, 16)", QX, unit_r16, qx_asin16),
    K_I32("asin", "fix16_asin", "fix16_asin(x)", LFM, unit_r16, fix16_asin),
    K_F64("asin", "asin", "asin(x)", unit_r16, f64_asin),
    K_F32("asin", "asinf", "asinf(x)", unit_r16, f32_asin),

    K_I32("acos", "QX_acos", "QX_acos(x, 16, 16)", QX, unit_r16, qx_acos16),
    K_I32("acos", "fix16_acos", "fix16_acos(x)", LFM, unit_r16, fix16_acos),
    K_F64("acos", "acos", "acos(x)", unit_r16, f64_acos),
    K_F32("acos", "acosf", "acosf(x)", unit_r16, f32_acos),

    K_I32("atan", "QX_atan", "QX_atan(x, 16, 16)", QX, signed_r16, qx_atan16),
    K_I32("atan", "fix16_atan", "fix16_atan(x)", LFM, signed_r16, fix16_atan),
    K_F64("atan", "atan", "atan(x)", signed_r16, f64_atan),
    K_F32("atan", "atanf", "atanf(x)", signed_r16, f32_atan),

    K_I32X2("atan2", "QX_atan2", "QX_atan2(y, x, 16)", QX, atan2_pairs, qx_atan2_16),
    K_I32X2("atan2", "fix16_atan2", "fix16_atan2(y, x)", LFM, atan2_pairs, fix16_atan2),
    K_F64X2("atan2", "atan2", "atan2(y, x)", atan2_pairs, f64_atan2),
    K_F32X2("atan2", "atan2f", "atan2f(y, x)", atan2_pairs, f32_atan2),

    K_I32("sqrt", "QX_sqrt", "QX_sqrt(x, 16)", QX, positive_r16, qx_sqrt16),
    K_I32("sqrt", "fix16_sqrt", "fix16_sqrt(x)", LFM, positive_r16, fix16_sqrt),
    K_F64("sqrt", "sqrt", "sqrt(x)", positive_r16, f64_sqrt),
    K_F32("sqrt", "sqrtf", "sqrtf(x)", positive_r16, f32_sqrt),

    K_I32X2("hypot", "QX_hypot", "QX_hypot(x, y)", QX, hypot_pairs, QX_hypot),
    K_I32X2("hypot", "QX_hypot_fast8", "QX_hypot_fast8(x, y)", QX, hypot_pairs, QX_hypot_fast8),
    K_F64X2("hypot", "hypot", "hypot(x, y)", hypot_pairs, f64_hypot),
    K_F32X2("hypot", "hypotf", "hypotf(x, y)", hypot_pairs, f32_hypot),

    K_I32("exp", "QX_EXP", "QX_EXP(x, 16) (macro)", QX, exp_arg_r16, qx_exp16),
    K_I32("exp", "fix16_exp", "fix16_exp(x)", LFM, exp_arg_r16, fix16_exp),
    K_F64("exp", "exp", "exp(x)", exp_arg_r16, f64_exp),
    K_F32("exp", "expf", "expf(x)", exp_arg_r16, f32_exp),

    K_I32("pow2", "QX_pow2", "QX_pow2(x, 16)", QX, pow2_arg_r16, qx_pow2_16),
    K_F64("pow2", "exp2", "exp2(x)", pow2_arg_r16, f64_exp2),
    K_F32("pow2", "exp2f", "exp2f(x)", pow2_arg_r16, f32_exp2),

    K_I32("pow10", "QX_POW10", "QX_POW10(x, 16) (macro)", QX, pow10_arg_r16, qx_pow10_16),
    K_F64("pow10", "exp10", "exp10(x)", pow10_arg_r16, f64_exp10),
    K_F32("pow10", "exp10f", "exp10f(x)", pow10_arg_r16, f32_exp10),

    K_I32("log", "QX_ln", "QX_ln(x, 16, 16)", QX, positive_r16, qx_ln16),
    K_I32("log", "fix16_log", "fix16_log(x)", LFM, positive_r16, fix16_log),
    K_F64("log", "log", "log(x)", positive_r16, f64_log),
    K_F32("log", "logf", "logf(x)", positive_r16, f32_log),

    K_I32("log2", "QX_log2", "QX_log2(x, 16, 16)", QX, positive_r16, qx_log2_16),
    K_I32("log2", "fix16_log2", "fix16_log2(x)", LFM, positive_r16, fix16_log2),
    K_F64("log2", "log2", "log2(x)", positive_r16, f64_log2),
    K_F32("log2", "log2f", "log2f(x)", positive_r16, f32_log2),

    K_I32("log10", "QX_log10", "QX_log10(x, 16, 16)", QX, positive_r16, qx_log10_16),
    K_F64("log10", "log10", "log10(x)", positive_r16, f64_log10),
    K_F32("log10", "log10f", "log10f(x)", positive_r16, f32_log10),

    // Core arithmetic.
    K_I32X2("mul", "QX_FixMuls", "QX_FixMuls(a, b)", QX, mul_pairs, QX_FixMuls),
    K_I32X2("mul", "fix16_mul", "fix16_mul(a, b)", LFM, mul_pairs, fix16_mul),

    K_I32X2("smul", "QX_FixMulSat", "QX_FixMulSat(a, b)", QX, any_pairs, QX_FixMulSat),
    K_I32X2("smul", "fix16_smul", "fix16_smul(a, b)", LFM, any_pairs, fix16_smul),

    K_I32X2("sadd", "QX_FixAddSat", "QX_FixAddSat(a, b)", QX, any_pairs, QX_FixAddSat),
    K_I32X2("sadd", "fix16_sadd", "fix16_sadd(a, b)", LFM, any_pairs, fix16_sadd),

    K_I32X2("div", "QX_DIV", "QX_DIV(a, b, 16) (macro)", QX, div_pairs, qx_div16),
    K_I32X2("div", "QX_DIV32", "QX_DIV32(a >> 16, b, 16) (macro)", QX, div_pairs, qx_div32_16),
    K_I32X2("div", "fix16_div", "fix16_div(a, b)", LFM, div_pairs, fix16_div),
    K_F64X2("div", "div_f64", "a / b", div_pairs, div_f64),
    K_F32X2("div", "div_f32", "a / b", div_pairs, div_f32),

    // Text.
    K_I32("to_str", "QX_printNumF", "QX_printNumF(sink, x, 16, 0, 5)", QX, any_i32, qx_print_f),
    K_I32("to_str", "fix16_to_str", "fix16_to_str(x, buf, 5)", LFM, any_i32, lfm_to_str),
    K_I32("to_str", "snprintf", "snprintf(buf, n, \"%.5f\", x)", LIBC, any_i32, libc_to_str),

    K_TEXT("from_str", "QX_numstr", "QX_numstr(text, 16)", QX, decimal_texts, qx_numstr16),
    K_TEXT("from_str", "fix16_from_str", "fix16_from_str(text)", LFM, decimal_texts, lfm_from_str),
    K_TEXT("from_str", "strtod", "strtod(text, 0)", LIBC, decimal_texts, libc_strtod),
    K_TEXT("from_str", "strtof", "strtof(text, 0)", LIBC, decimal_texts, libc_strtof),

    K_I32("print_dec", "QX_printNumD", "QX_printNumD(sink, x, 0)", QX, any_i32, qx_print_d),
    K_I32("print_dec", "snprintf_d", "snprintf(buf, n, \"%d\", x)", LIBC, any_i32, libc_print_d),

    K_I32("print_hex", "QX_printNumH", "QX_printNumH(sink, x, 0)", QX, any_i32, qx_print_h),
    K_I32("print_hex", "snprintf_x", "snprintf(buf, n, \"%08x\", x)", LIBC, any_i32, libc_print_h),

    // Signals (no counterpart in libfixmath or the C library).
    K_I32("wave", "qx_wave_sqr", "qx_wave_sqr(phase)", QX, bam_angles, qx_sqr_k),
    K_I32("wave", "qx_wave_pwm", "qx_wave_pwm(phase, 0xC000)", QX, bam_angles, qx_pwm_k),
    K_I32("wave", "qx_wave_saw", "qx_wave_saw(phase)", QX, bam_angles, qx_saw_k),
    K_I32("wave", "qx_wave_tri", "qx_wave_tri(phase)", QX, bam_angles, qx_tri_k),
    K_I32X2("wave", "qx_wave_tri_morph", "qx_wave_tri_morph(phase, brk)", QX, morph_pairs,
            qx_morph_k),
    K_I32("wave", "qx_wave_noise", "qx_wave_noise(&state)", QX, bam_angles, qx_noise_k),
    K_I32("wave", "qx_adsr_step", "qx_adsr_step(&env) (trigger, release every 256)", QX, bam_angles,
          qx_adsr_k),
};

const Kernel kBaselines[] = {
    K_I32("baseline", "empty_i32", "", QX, bam_angles, same_i32),
    K_I32X2("baseline", "empty_i32x2", "", QX, any_pairs, first_i32),
    K_F64("baseline", "empty_f64", "", positive_r16, same_f64),
    K_F64X2("baseline", "empty_f64x2", "", hypot_pairs, first_f64),
    K_F32("baseline", "empty_f32", "", positive_r16, same_f32),
    K_F32X2("baseline", "empty_f32x2", "", hypot_pairs, first_f32),
    K_TEXT("baseline", "empty_text", "", QX, decimal_texts, first_char),
};

} // namespace

std::span<const Kernel> kernels() {
    return kTable;
}

const Kernel& baseline(Shape shape) {
    for (const Kernel& k : kBaselines)
        if (k.shape == shape) return k;
    std::abort();
}

const char* impl_name(Impl impl) {
    switch (impl) {
    case Impl::QX:
        return "QX_Math";
    case Impl::Libfixmath:
        return "libfixmath";
    case Impl::Double:
        return "double";
    case Impl::Float:
        return "float";
    case Impl::Libc:
        return "C library";
    }
    return "?";
}

} // namespace qx_bench
