// inputs.h - the fixed input sets of the benchmarks.
//
// Every set is generated from a fixed seed, so every run (and the instruction-count driver)
// sees the same values in the same order. Sets hold at least 65536 distinct values in a
// shuffled order: libfixmath's 4096-entry result caches and the branch predictor see a
// realistic stream, not one repeated input.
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
struct F64PairSet {
    std::vector<double> a, b;
};
struct F32PairSet {
    std::vector<float> a, b;
};
struct TextSet {
    std::vector<std::string> text;
    std::vector<const char*> ptr; // ptr[i] == text[i].c_str()
};

// ---- One operand, s15.16 or raw integer -------------------------------------------------
const I32Set& bam_angles();    // all 65536 BAM angles 0..65535
const I32Set& rad_r16();       // the same angles as s15.16 radians, -pi .. pi
const I32Set& deg_r16();       // the same angles as s15.16 degrees, -180 .. 180
const I32Set& deg_int();       // every whole degree -32767..32767 (the whole domain)
const I32Set& unit_r16();      // every s15.16 value of -1.0 .. 1.0 (131073 values)
const I32Set& positive_r16();  // positive values, log-uniform over 2^-16 .. 32767.99
const I32Set& signed_r16();    // signed values, log-uniform magnitudes 2^-16 .. 256
const I32Set& exp_arg_r16();   // -10.0 .. 10.39 (e^x stays within s15.16)
const I32Set& pow2_arg_r16();  // -16.0 .. 14.99
const I32Set& pow10_arg_r16(); // -4.8 .. 4.5
const I32Set& any_i32();       // the whole 32-bit range, uniform

// ---- Two operands ---------------------------------------------------------------------
const I32PairSet& mul_pairs();   // products inside the s15.16 range
const I32PairSet& any_pairs();   // uniform over the whole range (saturation is exercised)
const I32PairSet& div_pairs();   // non-zero divisors, quotients inside the s15.16 range
const I32PairSet& atan2_pairs(); // non-zero signed components up to 256.0
const I32PairSet& hypot_pairs(); // components below 2^29 raw (hypotenuse below 2^30)
const I32PairSet& morph_pairs(); // phase and break point

// ---- Conversions of the sets above to floating point ------------------------------------
// Each returns raw / 65536 (degrees are converted to radians, BAM angles to radians).
const std::vector<double>& as_f64(const I32Set& set);
const std::vector<float>& as_f32(const I32Set& set);
const F64PairSet& as_f64(const I32PairSet& set);
const F32PairSet& as_f32(const I32PairSet& set);
const std::vector<double>& deg_r16_as_rad_f64();
const std::vector<float>& deg_r16_as_rad_f32();
const std::vector<double>& deg_int_as_rad_f64();

// ---- Text -----------------------------------------------------------------------------
const TextSet& decimal_texts(); // s15.16 values written with five decimals, e.g. "-12.34567"

} // namespace qx_bench

#endif // QX_BENCH_INPUTS_H
