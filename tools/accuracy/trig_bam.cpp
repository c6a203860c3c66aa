// trig_bam.cpp - the accuracy tool's sweeps of the BAM sine, cosine and tangent and the
// whole-degree forms.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// BAM angle a in radians, and libfixmath's input for the same angle: the nearest Q16.16
// radian in 0 .. 2pi (exact values are then taken at libfixmath's own input).
double bam_rad(uint32_t a) {
    return a * (2 * kPi / 65536.0);
}
int32_t lfm_rad(uint32_t a) {
    return (int32_t)std::lround(bam_rad(a) * kStep16);
}

void eval_sin_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    int32_t w = lfm_rad(a);
    p.in0 = a;
    p.qx = {true, (double)qx_sin_bam((uint16_t)a), std::sin(bam_rad(a)) * kStep16};
    p.lfm = {true, (double)fix16_sin(w), std::sin(w / kStep16) * kStep16};
}

void eval_cos_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    int32_t w = lfm_rad(a);
    p.in0 = a;
    p.qx = {true, (double)qx_cos_bam((uint16_t)a), std::cos(bam_rad(a)) * kStep16};
    p.lfm = {true, (double)fix16_cos(w), std::cos(w / kStep16) * kStep16};
}

// The stated tangent bound at exact value T (in real units), as an allowed |error| in raw
// units: for |T| <= 1, 6 raw and, from 1 degree on, a relative error of at most 0.12 %;
// above, a relative error of at most 1e-4 * |T| and never more than 0.58 % (stated to two
// digits, so anything below 0.585 % agrees with it).
double tan_limit(double t) {
    double m = std::fabs(t);
    if (m <= 1)
        return m >= std::tan(kPi / 180)
                   ? std::min(kBoundTanBamAbs, kBoundTanBamRel1Deg * m * kStep16)
                   : kBoundTanBamAbs;
    return std::min(kBoundTanBamRelPerT * m, kBoundTanBamRelMax) * m * kStep16;
}

void eval_tan_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    p.in0 = a;
    if (a == 0x4000 || a == 0xC000) return; // poles: sentinels, checked by the unit tests
    double t = std::tan(bam_rad(a));
    double lim = tan_limit(t);
    p.qx = {true, (double)qx_tan_bam((uint16_t)a), t * kStep16, -lim, lim};
    int32_t w = lfm_rad(a);
    double tw = std::tan(w / kStep16);
    if (std::fabs(tw) < 32767) p.lfm = {true, (double)fix16_tan(w), tw * kStep16};
}

// Whole degrees: every count of -32767..32767, then a sample of the rest of the int32 range.
int32_t whole_degrees(uint64_t i) {
    if (i < 65535) return (int32_t)i - 32767;
    return (int32_t)(uint32_t)mix(i ^ 0x646567);
}
double deg_rad(int32_t d) {
    return std::fmod((double)d, 360.0) * (kPi / 180.0);
}
// libfixmath's input for whole degrees: the Q16.16 radian of the degree count modulo 360.
int32_t lfm_deg(int32_t d) {
    return (int32_t)std::lround(deg_rad(d) * kStep16);
}

void eval_sini(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    int32_t w = lfm_deg(d);
    p.in0 = d;
    p.qx = {true, (double)QX_SinI(d), std::sin(deg_rad(d)) * kStep16};
    p.lfm = {true, (double)fix16_sin(w), std::sin(w / kStep16) * kStep16};
}

void eval_cosi(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    int32_t w = lfm_deg(d);
    p.in0 = d;
    p.qx = {true, (double)QX_CosI(d), std::cos(deg_rad(d)) * kStep16};
    p.lfm = {true, (double)fix16_cos(w), std::cos(w / kStep16) * kStep16};
}

// QX_TanI: the BAM tangent's bound plus the effect of rounding the angle to the nearest BAM
// step (half a step, pi/65536 rad, times the slope 1 + T^2).
void eval_tani(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    p.in0 = d;
    if (d % 180 == 90 || d % 180 == -90) return; // poles: sentinels
    double t = std::tan(deg_rad(d));
    double lim = tan_limit(t) + (1 + t * t) * kPi;
    p.qx = {true, (double)QX_TanI(d), t * kStep16, -lim, lim};
    int32_t w = lfm_deg(d);
    double tw = std::tan(w / kStep16);
    if (std::fabs(tw) < 32767) p.lfm = {true, (double)fix16_tan(w), tw * kStep16};
}

// Whole degrees to the nearest BAM step: every count of -32767..32767, then other int32s.
void eval_deg_int_to_bam(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    double exact = std::fmod((double)d, 360.0) * (65536.0 / 360);
    p.in0 = d;
    p.qx = {true, exact + bam_error(qx_deg_int_to_bam(d), exact), exact};
}

// clang-format off
const Sweep kSweeps[] = {
    // BAM trigonometry.
    {"qx_sin_bam", "all 65536 BAM angles", "fix16_sin", 65536,
     raw(kBoundSinBam, "within 3/65536 for every angle"), eval_sin_bam},
    {"qx_cos_bam", "all 65536 BAM angles", "fix16_cos", 65536,
     raw(kBoundSinBam, "within 3/65536 for every angle"), eval_cos_bam},
    {"qx_tan_bam", "all 65536 BAM angles but the two poles", "fix16_tan", 65536,
     per_point("6/65536 for |T| <= 1; rel. 1e-4 * |T|, at most 0.58 %, above"), eval_tan_bam},
    {"qx_deg_int_to_bam(deg)", "every whole degree -32767..32767, then 2^20 others (BAM steps)",
     nullptr, 65535 + (1u << 20), raw(0.5, "the nearest step"), eval_deg_int_to_bam},
    {"QX_SinI(deg)", "every whole degree -32767..32767, then 2^20 others", "fix16_sin",
     65535 + (1u << 20), raw(kBoundSinI, "3/65536 + 4.8e-5"), eval_sini},
    {"QX_CosI(deg)", "every whole degree -32767..32767, then 2^20 others", "fix16_cos",
     65535 + (1u << 20), raw(kBoundSinI, "3/65536 + 4.8e-5"), eval_cosi},
    {"QX_TanI(deg)", "every whole degree -32767..32767 but the poles, then 2^20 others",
     "fix16_tan", 65535 + (1u << 20),
     per_point("the BAM tangent's bound plus half a BAM step of angle"), eval_tani},
};
// clang-format on

// One line per BAM angle: the errors of the sine and the cosine, then libfixmath's.
void plot_sin_cos(FILE* out) {
    std::fprintf(out, "# angle(BAM) qx_sin_err qx_cos_err fix16_sin_err fix16_cos_err (raw)\n");
    for (uint32_t a = 0; a < 65536; ++a) {
        Point s, c;
        eval_sin_bam(a, s);
        eval_cos_bam(a, c);
        std::fprintf(out, "%u %.4f %.4f %.4f %.4f\n", a, s.qx.got - s.qx.exact,
                     c.qx.got - c.qx.exact, s.lfm.got - s.lfm.exact, c.lfm.got - c.lfm.exact);
    }
}

const Plot kPlots[] = {
    {"sin_cos.dat", plot_sin_cos},
};

} // namespace

namespace qx_accuracy {
const Subsystem kTrigBam = {"trig_bam", kSweeps, std::size(kSweeps), kPlots, std::size(kPlots)};
} // namespace qx_accuracy
