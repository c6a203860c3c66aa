// logexp.cpp - the accuracy tool's sweeps of the logarithms and powers.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// Every raw value 1 .. 2^24 - 1, then log-uniform values over the whole positive range.
int32_t log_input(uint64_t i) {
    if (i + 1 < (1u << 24)) return (int32_t)i + 1;
    return std::abs(log_uniform_signed(mix(i ^ 0x6C6F67), 30));
}

void log2_at(int32_t x, Point& p) {
    double exact = std::log2(x / kStep16) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)QX_log2(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_log2(x), exact};
}
void eval_log2(uint64_t i, Point& p) {
    log2_at(log_input(i), p);
}

void eval_ln(uint64_t i, Point& p) {
    // fix16_log takes microseconds per call: a quarter of the other logarithm sweeps.
    int32_t x = i + 1 < (1u << 22) ? (int32_t)i + 1 : log_input(i + (1u << 24));
    double exact = std::log(x / kStep16) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)QX_ln(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_log(x), exact};
}

void eval_log10(uint64_t i, Point& p) {
    int32_t x = log_input(i);
    p.in0 = x;
    p.qx = {true, (double)QX_log10(x, 16, 16), std::log10(x / kStep16) * kStep16};
}

// Every raw value of -17.0 .. 15.0 (results from 0 up to just below 2^31 raw). With
// x = p + f, the mantissa 2^f * 65536 is within -1.5 .. +2.1 raw, scaled by 2^p, and each
// right shift floors (under one step): allowed -1.5 * 2^p - 1 .. 2.1 * 2^p.
constexpr int32_t kPow2Lo = -17 * 65536;
void eval_pow2(uint64_t i, Point& p) {
    int32_t x = kPow2Lo + (int32_t)i;
    double scale = std::ldexp(1.0, x >> 16);
    p.in0 = x;
    p.qx = {true, (double)QX_pow2(x, 16), std::exp2(x / kStep16) * kStep16,
            kBoundPow2Mant.lo * scale - 1, kBoundPow2Mant.hi * scale};
}

// e^x and 10^x over every raw x whose exact result fits in s15.16 (from where it is below
// half a step up to 32767.99): within 0.004 % plus one raw unit.
constexpr int32_t kExpLo = -12 * 65536, kExpHi = 681391;    // e^x < 32768 up to 10.39720
constexpr int32_t kPow10Lo = -5 * 65536, kPow10Hi = 295924; // 10^x < 32768 up to 4.51544
void eval_exp(uint64_t i, Point& p) {
    int32_t x = kExpLo + (int32_t)i;
    double exact = std::exp(x / kStep16) * kStep16;
    double lim = kBoundExpRel * exact + 1;
    p.in0 = x;
    p.qx = {true, (double)QX_EXP(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_exp(x), exact};
}

void eval_pow10(uint64_t i, Point& p) {
    int32_t x = kPow10Lo + (int32_t)i;
    double exact = std::pow(10.0, x / kStep16) * kStep16;
    double lim = kBoundExpRel * exact + 1;
    p.in0 = x;
    p.qx = {true, (double)QX_POW10(x, 16), exact, -lim, lim};
}

// clang-format off
const Sweep kSweeps[] = {
    // Logarithms and powers.
    {"QX_log2(x, 16, 16)", "every raw value 1 .. 2^24 - 1, then 2^24 log-uniform up to 2^31 - 1",
     "fix16_log2", 1u << 25, raw_range(kBoundLog2.lo, kBoundLog2.hi, "within -4.0 .. +0.5 raw"), eval_log2},
    {"QX_ln(x, 16, 16)", "every raw value 1 .. 2^22 - 1, then 2^22 log-uniform up to 2^31 - 1",
     "fix16_log", 1u << 23, raw_range(kBoundLn.lo, kBoundLn.hi, "within -3.3 .. +0.9 raw"), eval_ln},
    {"QX_log10(x, 16, 16)", "every raw value 1 .. 2^24 - 1, then 2^24 log-uniform up to 2^31 - 1",
     nullptr, 1u << 25, raw_range(kBoundLog10.lo, kBoundLog10.hi, "within -1.7 .. +0.7 raw"), eval_log10},
    {"QX_pow2(x, 16)", "every raw value of -17.0 .. 15.0", nullptr, 32u << 16,
     per_point("mantissa -1.5 .. +2.1 raw times 2^p, less the floors"), eval_pow2},
    {"QX_EXP(x, 16)", "every raw value of -12.0 .. 10.3972 (result below 32768)", "fix16_exp",
     (uint64_t)(kExpHi - kExpLo) + 1, per_point("0.004 % plus one raw unit"), eval_exp},
    {"QX_POW10(x, 16)", "every raw value of -5.0 .. 4.5154 (result below 32768)", nullptr,
     (uint64_t)(kPow10Hi - kPow10Lo) + 1, per_point("0.004 % plus one raw unit"), eval_pow10},
};
// clang-format on

void plot_exp(FILE* out) {
    std::fprintf(out, "# x qx_rel_err fix16_rel_err\n");
    for (int32_t x = -10 * 65536; x <= kExpHi; x += 163) {
        Point p;
        eval_exp((uint64_t)(x - kExpLo), p);
        std::fprintf(out, "%.6f %.4e %.4e\n", x / kStep16, (p.qx.got - p.qx.exact) / p.qx.exact,
                     (p.lfm.got - p.lfm.exact) / p.lfm.exact);
    }
}

const Plot kPlots[] = {
    {"log2.dat", plot_log_spaced<log2_at>},
    {"exp.dat", plot_exp},
};

} // namespace

namespace qx_accuracy {
const Subsystem kLogExp = {"logexp", kSweeps, std::size(kSweeps), kPlots, std::size(kPlots)};
} // namespace qx_accuracy
