// trig_angle.cpp - the accuracy tool's sweeps of radian and degree angles at radix 16.
#include "engine.h"

namespace {

using namespace qx_accuracy;

constexpr int32_t kFourTurns = 4 * 411775;
constexpr uint64_t kWithin4 = 2u * kFourTurns + 1;
// Whole turns in |angle| (0 within 2pi).
double turns(int32_t x) {
    return std::floor(std::fabs((double)x) / (2 * kPi * kStep16));
}

void sin_rad_at(int32_t x, Point& p) {
    double exact = std::sin(x / kStep16) * kStep16,
           lim = kBoundSinAngle + kBoundSinAnglePerTurn * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, (double)qx_sin(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_sin(x), exact};
}

void cos_rad_at(int32_t x, Point& p) {
    double exact = std::cos(x / kStep16) * kStep16,
           lim = kBoundSinAngle + kBoundSinAnglePerTurn * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, (double)qx_cos(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_cos(x), exact};
}

// Tangent bounds in raw units at exact value t (real units): `abs_steps` where |T| <= 1, a
// relative `rel_per_t` * |T| where |T| >= 1, and below 0.1 % where 0.1 <= |T| <= 10.
double tan_bound(double t, double abs_steps, double rel_per_t, bool mid_range_clause) {
    double m = std::fabs(t);
    double lim = m <= 1 ? abs_steps : rel_per_t * m * m * kStep16;
    if (mid_range_clause && m >= 0.1 && m <= 10)
        lim = std::min(lim, kBoundTanAngleMidRel * m * kStep16);
    return lim;
}

void tan_rad_at(int32_t x, Point& p) {
    p.in0 = x;
    int32_t got = qx_tan(x, 16);
    if (got == QX_POS_INF || got == QX_NEG_INF) return; // saturated next to a pole
    double t = std::tan(x / kStep16), n = turns(x) + 1;
    double e = 5.46e-5 + 2.6e-6 * n;
    // The 0.1 % figure is stated for the tested range, four turns either way.
    double lim = tan_bound(t, kBoundTanAngleAbs + 2 * kBoundSinAnglePerTurn * n,
                           kBoundTanBamRelPerT + 2 * e, n <= 4);
    // Within 2e of a pole no bound is stated: once the angle error e exceeds the saturation
    // window (beyond a few turns) the reduced angle can land on the other side of the pole.
    if (std::fabs(t) > 1 && std::fabs(std::remainder(x / kStep16 - kPi / 2, kPi)) <= 2 * e)
        lim = HUGE_VAL;
    p.qx = {true, (double)got, t * kStep16, -lim, lim};
    if (std::fabs(t) < 32767) p.lfm = {true, (double)fix16_tan(x), t * kStep16};
}

// Every raw value within four turns either way; beyond, a sample of the whole range.
template <void (*At)(int32_t, Point&)> void within4(uint64_t i, Point& p) {
    At((int32_t)i - kFourTurns, p);
}
template <void (*At)(int32_t, Point&)> void beyond4(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x726164);
    if (std::fabs((double)x) > kFourTurns) At(x, p);
}

// Each turn removed by 411775 (0.17 radix-16 steps longer than 2pi) shifts the angle by
// 0.027 BAM steps.
void rad_to_bam_at(int32_t x, Point& p) {
    double exact = x / (2 * kPi); // x / 65536 rad * 65536 / (2pi) steps
    double lim = kBoundToBam + kBoundToBamPerTurn * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, exact + bam_error(qx_rad_to_bam(x, 16), exact), exact, -lim, lim};
}

// Every raw radix-16 value within one turn either way, then a sample of the whole range.
constexpr int32_t kTurnDeg = 360 * 65536;
int32_t deg_input(uint64_t i) {
    if (i <= 2u * kTurnDeg) return (int32_t)i - kTurnDeg;
    return (int32_t)(uint32_t)mix(i ^ 0x646567);
}
constexpr uint64_t kDegCount = 2u * kTurnDeg + 1 + (1u << 24);
// Degrees to radians exactly: the reduction by 360 degrees is exact in double.
double deg_to_rad(int32_t x) {
    return std::fmod(x / kStep16, 360.0) * (kPi / 180);
}

void eval_deg_to_bam(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = x / 360.0; // x / 65536 degrees * 65536 / 360 steps
    p.in0 = x;
    p.qx = {true, exact + bam_error(qx_deg_to_bam(x, 16), exact), exact};
}

// libfixmath has no degree functions: its sine of degrees is fix16_sin(fix16_deg_to_rad(x)),
// measured against the exact sine of the degree argument like the library.
void eval_sin_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = std::sin(deg_to_rad(x)) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)qx_sin_deg(x, 16), exact};
    p.lfm = {true, (double)fix16_sin(fix16_deg_to_rad(x)), exact};
}

void eval_cos_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = std::cos(deg_to_rad(x)) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)qx_cos_deg(x, 16), exact};
    p.lfm = {true, (double)fix16_cos(fix16_deg_to_rad(x)), exact};
}

void eval_tan_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    p.in0 = x;
    int32_t got = qx_tan_deg(x, 16);
    if (got == QX_POS_INF || got == QX_NEG_INF) return; // on a pole
    double t = std::tan(deg_to_rad(x));
    double lim = tan_bound(t, kBoundTanAngleAbs, kBoundTanAngleRelPerT, true);
    p.qx = {true, (double)got, t * kStep16, -lim, lim};
    if (std::fabs(t) < 32767) p.lfm = {true, (double)fix16_tan(fix16_deg_to_rad(x)), t * kStep16};
}

// clang-format off
const Sweep kSweeps[] = {
    // Radians and degrees at radix 16 (n: whole turns in |angle|).
    {"qx_sin(x, 16)", "every raw value within 4 turns either way", "fix16_sin", kWithin4,
     per_point("6.82 + 0.17 (n + 1) steps"), within4<sin_rad_at>},
    {"qx_sin(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_sin", 1u << 24, per_point("6.82 + 0.17 (n + 1) steps"), beyond4<sin_rad_at>},
    {"qx_cos(x, 16)", "every raw value within 4 turns either way", "fix16_cos", kWithin4,
     per_point("6.82 + 0.17 (n + 1) steps"), within4<cos_rad_at>},
    {"qx_cos(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_cos", 1u << 24, per_point("6.82 + 0.17 (n + 1) steps"), beyond4<cos_rad_at>},
    {"qx_tan(x, 16)", "every raw value within 4 turns either way but the saturated poles",
     "fix16_tan", kWithin4,
     per_point("13.2 + 0.34 (n + 1) steps for |T| <= 1, rel. (1e-4 + 2e) |T| above, more "
               "than 2e from a pole, 0.1 % for 0.1 <= |T| <= 10"),
     within4<tan_rad_at>},
    {"qx_tan(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_tan", 1u << 24,
     per_point("13.2 + 0.34 (n + 1) steps for |T| <= 1, rel. (1e-4 + 2e) |T| above, more "
               "than 2e from a pole"),
     beyond4<tan_rad_at>, 256},
    {"qx_rad_to_bam(x, 16)", "every raw value within 4 turns either way (BAM steps)", nullptr,
     kWithin4, per_point("0.57 + 0.027 (n + 1) BAM steps"), within4<rad_to_bam_at>},
    {"qx_rad_to_bam(x, 16), beyond 4 turns",
     "2^24 angles over the whole range, beyond 4 turns (BAM steps)", nullptr, 1u << 24,
     per_point("0.57 + 0.027 (n + 1) BAM steps"), beyond4<rad_to_bam_at>},
    {"qx_sin_deg(x, 16)", "every raw value of -360 .. 360 degrees, then 2^24 over the whole range",
     "fix16_sin(fix16_deg_to_rad)", kDegCount, raw(kBoundSinAngle, "6.82 steps"), eval_sin_deg},
    {"qx_cos_deg(x, 16)", "every raw value of -360 .. 360 degrees, then 2^24 over the whole range",
     "fix16_cos(fix16_deg_to_rad)", kDegCount, raw(kBoundSinAngle, "6.82 steps"), eval_cos_deg},
    {"qx_tan_deg(x, 16)",
     "every raw value of -360 .. 360 degrees but the poles, then 2^24 over the whole range",
     "fix16_tan(fix16_deg_to_rad)", kDegCount,
     per_point("13.2 steps for |T| <= 1, rel. 2.1e-4 |T| above, 0.1 % for 0.1 <= |T| <= 10"),
     eval_tan_deg},
    {"qx_deg_to_bam(x, 16)",
     "every raw value of -360 .. 360 degrees, then 2^24 over the whole range (BAM steps)",
     nullptr, kDegCount, raw(kBoundToBam, "0.57 BAM steps"), eval_deg_to_bam},
};
// clang-format on

} // namespace

namespace qx_accuracy {
const Subsystem kTrigAngle = {"trig_angle", kSweeps, std::size(kSweeps), nullptr, 0};
} // namespace qx_accuracy
