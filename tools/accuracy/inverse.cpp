// inverse.cpp - the accuracy tool's sweeps of the inverse trigonometry.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// Every raw value of -1.0 .. 1.0 at radix 16, radians at radix 16.
void eval_acos16(uint64_t i, Point& p) {
    int32_t x = (int32_t)i - 65536;
    p.in0 = x;
    double exact = std::acos(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_acos(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_acos(x), exact};
}
void eval_asin16(uint64_t i, Point& p) {
    int32_t x = (int32_t)i - 65536;
    p.in0 = x;
    double exact = std::asin(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_asin(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_asin(x), exact};
}
// Input radix 30 (dense in -1.0 .. 1.0, more resolution than radix 16 has), output 16.
void eval_acos30(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x616333) >> 1; // -1.0 .. 1.0 at radix 30
    p.in0 = x;
    p.qx = {true, (double)QX_acos(x, 30, 16), std::acos(std::ldexp(x, -30)) * kStep16};
}
void eval_asin30(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x617333) >> 1;
    p.in0 = x;
    p.qx = {true, (double)QX_asin(x, 30, 16), std::asin(std::ldexp(x, -30)) * kStep16};
}

// Every raw value of -256.0 .. 256.0, then log-uniform values over the whole range.
void eval_atan16(uint64_t i, Point& p) {
    int32_t x = i < (1u << 25) ? (int32_t)i - (1 << 24) : log_uniform_signed(mix(i ^ 0x6174), 30);
    p.in0 = x;
    double exact = std::atan(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_atan(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_atan(x), exact};
}

void atan2_at(int32_t y, int32_t x, Point& p) {
    double exact = std::atan2((double)y, (double)x) * kStep16;
    p.in0 = y;
    p.in1 = x;
    p.qx = {true, (double)QX_atan2(y, x, 16), exact};
    p.lfm = {true, (double)fix16_atan2(y, x), exact};
}
// Log-uniform components of either sign over the whole range, and a zero now and then.
void eval_atan2(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x617432);
    int32_t y = log_uniform_signed(h, 30), x = log_uniform_signed(mix(h), 30);
    if ((h & 0xFF) == 0) y = 0;
    if ((h & 0xFF) == 1) x = 0;
    atan2_at(y, x, p);
}

// clang-format off
const Sweep kSweeps[] = {
    // Inverse trigonometry: radians, errors in raw units of radix 16 (1/65536 rad).
    {"QX_acos(x, 16, 16)", "every raw value of -1.0 .. 1.0", "fix16_acos", 131073,
     raw(kBoundAcos16 * 65536, "0.00044 rad at radix 16"), eval_acos16},
    {"QX_asin(x, 16, 16)", "every raw value of -1.0 .. 1.0", "fix16_asin", 131073,
     raw(kBoundAcos16 * 65536, "0.00044 rad at radix 16"), eval_asin16},
    {"QX_acos(x, 30, 16)", "2^24 values of -1.0 .. 1.0 at input radix 30", nullptr, 1u << 24,
     raw(kBoundAcosAny * 65536, "0.00049 rad at every input radix"), eval_acos30},
    {"QX_asin(x, 30, 16)", "2^24 values of -1.0 .. 1.0 at input radix 30", nullptr, 1u << 24,
     raw(kBoundAcosAny * 65536, "0.00049 rad at every input radix"), eval_asin30},
    {"QX_atan(x, 16, 16)", "every raw value of -256.0 .. 256.0, then 2^24 log-uniform",
     "fix16_atan", 3u << 24, raw(kBoundAtan * 65536, "0.001 rad"), eval_atan16},
    {"QX_atan2(y, x, 16)", "2^24 vectors, log-uniform components of either sign", "fix16_atan2",
     1u << 24, raw(kBoundAtan * 65536, "0.001 rad for every vector"), eval_atan2},
};
// clang-format on

// 4096 directions around the circle of radius 100.0 (components rounded to raw units).
void plot_atan2(FILE* out) {
    std::fprintf(out, "# direction(deg) qx_err fix16_err (raw, 1/65536 rad)\n");
    for (int k = 0; k < 4096; ++k) {
        double t = -kPi + 2 * kPi * (k + 0.5) / 4096;
        Point p;
        atan2_at((int32_t)std::lround(100 * kStep16 * std::sin(t)),
                 (int32_t)std::lround(100 * kStep16 * std::cos(t)), p);
        std::fprintf(out, "%.4f %.4f %.4f\n", t * 180 / kPi, p.qx.got - p.qx.exact,
                     p.lfm.got - p.lfm.exact);
    }
}

const Plot kPlots[] = {
    {"atan2.dat", plot_atan2},
};

} // namespace

namespace qx_accuracy {
const Subsystem kInverse = {"inverse", kSweeps, std::size(kSweeps), kPlots, std::size(kPlots)};
} // namespace qx_accuracy
