// inputs.h - the input distributions of the benchmarks.
//
// Every set is generated from a fixed seed, so every run (and the instruction-count driver)
// sees the same values in the same order. A set holds 65536 values in shuffled order, all
// distinct where the distribution has that many values (libfixmath's 4096-entry result
// caches and the branch predictor then see a realistic stream, not one repeated input);
// a narrow distribution (whole degrees within one turn, arguments near a point) repeats
// values, as a user's stream of such inputs would.
//
// Values are raw s15.16 (radix 16) unless the name says otherwise: libfixmath works in
// s15.16 only, and the float functions take raw / 65536.
#ifndef QX_BENCH_INPUTS_H
#define QX_BENCH_INPUTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace qx_bench {

using I32Set = std::vector<int32_t>;
struct I32PairSet {
    std::vector<int32_t> a, b;
};
struct F32PairSet {
    std::vector<float> a, b;
};
struct TextSet {
    std::vector<std::string> text;
    std::vector<const char*> ptr; // ptr[i] == text[i].c_str()
};

// ---- One operand ----------------------------------------------------------------------
const I32Set& any_i32();      // the whole int32_t range, uniform
const I32Set& rad_pi();       // radians uniform in -pi .. pi
const I32Set& rad_64();       // radians uniform in -64 .. 64
const I32Set& rad_log();      // radians, magnitudes log-uniform 2^-12 .. 64, random signs
const I32Set& rad_zeros();    // within 256 steps of k * pi, |k| <= 8 (sine and tangent zeros)
const I32Set& rad_halves();   // within 256 steps of (k + 1/2) * pi (cosine zeros)
const I32Set& rad_poles();    // within 0.031 rad of (k + 1/2) * pi (tangent poles)
const I32Set& deg_180();      // degrees uniform in -180 .. 180
const I32Set& deg_3600();     // degrees uniform in -3600 .. 3600
const I32Set& deg_log();      // degrees, magnitudes log-uniform 2^-8 .. 32767, random signs
const I32Set& deg_zeros();    // within 14000 steps of k * 180 degrees, |k| <= 8
const I32Set& deg_halves();   // within 14000 steps of 90 + k * 180 degrees
const I32Set& deg_poles();    // within 0.5 degree of 90 + k * 180 degrees
const I32Set& bam_all();      // every BAM angle 0 .. 65535 (raw integers)
const I32Set& bam_axes();     // BAM angles within 1024 steps of 0, 0x4000, 0x8000, 0xC000
const I32Set& bam_poles();    // BAM angles within 1024 steps of 0x4000 and 0xC000
const I32Set& degi_360();     // whole degrees -360 .. 360 (radix 0)
const I32Set& degi_32767();   // every whole degree -32767 .. 32767 (radix 0)
const I32Set& unit_all();     // every value of -1.0 .. 1.0 (131073 values)
const I32Set& unit_ends();    // |x| in 0.99634 .. 1.0, the arc cosine's square-root region
const I32Set& unit_zero();    // within 0.1 of 0
const I32Set& atan_64();      // uniform in -64.0 .. 64.0
const I32Set& signed_log12(); // magnitudes log-uniform 2^-12 .. 2^12, random signs
const I32Set& atan_zero();    // within 0.084 of 0
const I32Set& pos_uniform();  // uniform over 0 .. 0x7FFFFFFF raw (every positive value)
const I32Set& pos_log();      // raw 1 .. 0x7FFFFFFF, log-uniform
const I32Set& pos_small();    // raw 0 .. 1023
const I32Set& near_one();     // within 0.01 of 1.0
const I32Set& exp_fit();      // -11.0 .. 10.4: e^x fits s15.16
const I32Set& exp_wide();     // -16.0 .. 15.0, saturated results included
const I32Set& near_zero();    // within 0.01 of 0
const I32Set& pow2_fit();     // -16.0 .. 15.0: 2^x fits s15.16
const I32Set& pow2_whole();   // within 64 steps of whole exponents -8 .. 9
const I32Set& pow10_fit();    // -4.8 .. 4.5: 10^x fits s15.16
const I32Set& pow10_4();      // -4.0 .. 4.0
const I32Set& text_log();     // magnitudes log-uniform 2^-16 .. 2^15, random signs

// ---- Two operands ---------------------------------------------------------------------
const I32PairSet& any_pairs();     // both uniform over the whole int32_t range
const I32PairSet& square_100();    // both uniform in -100.0 .. 100.0
const I32PairSet& log12_pairs();   // both with magnitudes log-uniform 2^-12 .. 2^12, signed
const I32PairSet& near_x_axis();   // (y, x): |y| below |x| / 256, x uniform in -100 .. 100
const I32PairSet& near_diagonal(); // (y, x): |y| = 0.999 |x|, random signs
const I32PairSet& mul_log();       // magnitudes log-uniform 2^-8 .. 2^7 (product, quotient fit)
const I32PairSet& mul_small();     // both uniform in -2.0 .. 2.0
const I32PairSet& div32_pairs();   // magnitudes log-uniform 2^-16 .. 2^-1: a * 2^16 fits
const I32PairSet& morph_pairs();   // phase and break point, uniform

// ---- Conversions to float (raw / 65536) ------------------------------------------------
const std::vector<float>& as_f32(const I32Set& set);
const F32PairSet& as_f32(const I32PairSet& set);

// ---- Text -----------------------------------------------------------------------------
const TextSet& texts_any(); // any_i32() written with five decimals, e.g. "-12.34567"
const TextSet& texts_log(); // text_log() written the same way

} // namespace qx_bench

#endif // QX_BENCH_INPUTS_H
