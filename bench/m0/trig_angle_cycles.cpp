// trig_angle_cycles.cpp - Cortex-M0 cycles of the radian and degree functions at any radix:
// qx_sin, qx_cos, qx_tan, qx_sin_deg, qx_cos_deg, qx_tan_deg, qx_rad_to_bam, qx_deg_to_bam.
// Distributions at radix 16: uniform within one turn (+-pi, +-180 degrees), uniform within
// +-64 rad (+-3600 degrees), log-uniform magnitudes, the whole int32_t range (+-32768 rad or
// degrees), and near the special points: the zeros of each function (the linear-term windows
// of 2^-8 rad and of 14000 radix-16 steps of a degree, inside and at their edges; the radian
// sine's and tangent's windows at 0 and 2pi end 255 steps out, so their inside series spread
// 255 steps and the edge series cross the ends) and the tangent's poles (inside the 0.031 rad
// window and at its edges). The uniform
// distribution also at radixes 0, 8, 24 and 31 (at 31 the range is the whole int32_t range,
// +-1 rad or degree).
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;

constexpr double kPi = 3.14159265358979324;
constexpr double kRadZeros[] = {0, kPi, -kPi, 2 * kPi, -2 * kPi};              // sine, tangent
constexpr double kRadHalfs[] = {kPi / 2, -kPi / 2, 3 * kPi / 2, -3 * kPi / 2}; // cosine, poles
constexpr double kDegZeros[] = {0, 180, -180, 360, -360};
constexpr double kDegHalfs[] = {90, -90, 270, -270};
// The edges of the linear-term windows (256 radix-16 steps of a radian zero, 14000 of a
// degree zero) and of the radian tangent's pole window (0.031 rad).
constexpr double kW = 256.0 / 65536, kWd = 14000.0 / 65536, kP = 0.031;
constexpr double kRadZeroEdges[] = {kW, -kW, kPi - kW, kPi + kW, -kPi - kW, -kPi + kW};
constexpr double kRadHalfEdges[] = {kPi / 2 - kW, kPi / 2 + kW, -kPi / 2 - kW, -kPi / 2 + kW};
constexpr double kRadPoleEdges[] = {kPi / 2 - kP, kPi / 2 + kP, -kPi / 2 - kP, -kPi / 2 + kP};
constexpr double kDegZeroEdges[] = {kWd, -kWd, 180 - kWd, 180 + kWd, -180 - kWd, -180 + kWd};
constexpr double kDegHalfEdges[] = {90 - kWd, 90 + kWd, -90 - kWd, -90 + kWd};
} // namespace

// The same distribution for the three radian functions (and the conversion).
#define RAD(DIST, TABLE, R)                                                                        \
    do {                                                                                           \
        static constexpr auto t = TABLE;                                                           \
        M0_BENCH("qx_sin | " DIST " | r" #R, t.v, qx_sin(x, R));                                   \
        M0_BENCH("qx_cos | " DIST " | r" #R, t.v, qx_cos(x, R));                                   \
        M0_BENCH("qx_tan | " DIST " | r" #R, t.v, qx_tan(x, R));                                   \
        M0_BENCH("qx_rad_to_bam | " DIST " | r" #R, t.v, qx_rad_to_bam(x, R));                     \
    } while (0)
#define DEG(DIST, TABLE, R)                                                                        \
    do {                                                                                           \
        static constexpr auto t = TABLE;                                                           \
        M0_BENCH("qx_sin_deg | " DIST " | r" #R, t.v, qx_sin_deg(x, R));                           \
        M0_BENCH("qx_cos_deg | " DIST " | r" #R, t.v, qx_cos_deg(x, R));                           \
        M0_BENCH("qx_tan_deg | " DIST " | r" #R, t.v, qx_tan_deg(x, R));                           \
        M0_BENCH("qx_deg_to_bam | " DIST " | r" #R, t.v, qx_deg_to_bam(x, R));                     \
    } while (0)

int main() {
    RAD("uniform -pi..pi", uniform(-kPi, kPi, 16, 1), 16);
    RAD("uniform -64..64 rad", uniform(-64, 64, 16, 2), 16);
    RAD("log-uniform 2^-12..64 rad, signed", log_uniform(1.0 / 4096, 64, 16, true, 3), 16);
    RAD("whole int32 range", any_i32(4), 16);
    B1("qx_sin | within 255 steps of its zeros | r16", near(kRadZeros, 255, 16, 5), qx_sin(x, 16));
    B1("qx_cos | within 256 steps of its zeros | r16", near(kRadHalfs, 256, 16, 6), qx_cos(x, 16));
    B1("qx_tan | within 255 steps of its zeros | r16", near(kRadZeros, 255, 16, 7), qx_tan(x, 16));
    B1("qx_tan | within 0.031 rad of the poles | r16", near(kRadHalfs, 2032, 16, 8), qx_tan(x, 16));
    B1("qx_sin | edges of the zero windows | r16", near(kRadZeroEdges, 16, 16, 40), qx_sin(x, 16));
    B1("qx_cos | edges of the zero windows | r16", near(kRadHalfEdges, 16, 16, 41), qx_cos(x, 16));
    B1("qx_tan | edges of the zero windows | r16", near(kRadZeroEdges, 16, 16, 42), qx_tan(x, 16));
    B1("qx_tan | edges of the pole windows | r16", near(kRadPoleEdges, 16, 16, 43), qx_tan(x, 16));
    RAD("uniform -64..64 rad", uniform(-64, 64, 0, 9), 0);
    RAD("uniform -64..64 rad", uniform(-64, 64, 8, 10), 8);
    RAD("uniform -64..64 rad", uniform(-64, 64, 24, 11), 24);
    RAD("whole int32 range", any_i32(12), 31);

    DEG("uniform -180..180", uniform(-180, 180, 16, 21), 16);
    DEG("uniform -3600..3600", uniform(-3600, 3600, 16, 22), 16);
    DEG("log-uniform 2^-8..32767 degrees, signed", log_uniform(1.0 / 256, 32767, 16, true, 23), 16);
    DEG("whole int32 range", any_i32(24), 16);
    B1("qx_sin_deg | within 14000 steps of its zeros | r16", near(kDegZeros, 14000, 16, 25),
       qx_sin_deg(x, 16));
    B1("qx_cos_deg | within 14000 steps of its zeros | r16", near(kDegHalfs, 14000, 16, 26),
       qx_cos_deg(x, 16));
    B1("qx_tan_deg | within 14000 steps of its zeros | r16", near(kDegZeros, 14000, 16, 27),
       qx_tan_deg(x, 16));
    B1("qx_tan_deg | within 0.5 degree of the poles | r16", near(kDegHalfs, 32768, 16, 28),
       qx_tan_deg(x, 16));
    B1("qx_cos_deg | edges of the zero windows | r16", near(kDegHalfEdges, 64, 16, 44),
       qx_cos_deg(x, 16));
    B1("qx_tan_deg | edges of the zero windows | r16", near(kDegZeroEdges, 64, 16, 45),
       qx_tan_deg(x, 16));
    DEG("whole degrees -3600..3600", uniform(-3600, 3600, 0, 29), 0);
    DEG("uniform -3600..3600", uniform(-3600, 3600, 8, 30), 8);
    DEG("uniform -64..64", uniform(-64, 64, 24, 31), 24);
    DEG("whole int32 range", any_i32(32), 31);
    return 0;
}
