// trig_reference.h - constants, adapters and exact references for the trigonometry tests,
// shared by the host tests and the bare-metal runner: C headers only, no std::.
#ifndef QX_TEST_TRIG_REFERENCE_H
#define QX_TEST_TRIG_REFERENCE_H

#include <stdint.h>

#include "cases/cases_table.h"

#include "qx_math.h"

namespace qx_ref {

QX_CASES_TABLE int32_t kRadTurn16 = 411775;   // 2pi at radix 16, as the library reduces
QX_CASES_TABLE int32_t kDegTurn16 = 23592960; // 360 degrees at radix 16

// Nearest BAM step of a whole degree count, computed exactly in 64 bits independently of the
// library: floor((d * 65536 * 2 + 360) / 720) modulo 65536 (there is never a tie).
inline uint16_t nearest_bam(int32_t deg) {
    const int64_t num = (int64_t)deg * 131072 + 360;
    const int64_t q = num >= 0 ? num / 720 : -((-num + 719) / 720);
    return (uint16_t)(uint64_t)q;
}

// A saturated result: the tangent next to a pole.
inline bool is_pole(int32_t r) {
    return r == QX_POS_INF || r == QX_NEG_INF;
}

using AngleFn = int32_t (*)(int32_t, uint32_t);

// The conversions to BAM as angle functions (their BAM result widened to int32_t).
inline int32_t rad_to_bam_fn(int32_t a, uint32_t r) {
    return qx_rad_to_bam(a, r);
}
inline int32_t deg_to_bam_fn(int32_t a, uint32_t r) {
    return qx_deg_to_bam(a, r);
}

struct AngleFnEntry {
    const char* name;
    AngleFn fn;
    bool degrees; // radix 0 of a degree function is the whole-degree conversion
};

// Every function that takes an angle and its radix. Sweeps on the target report a failing
// input by its index here.
QX_CASES_TABLE AngleFnEntry kAllAngleFns[] = {
    {"qx_rad_to_bam", rad_to_bam_fn, false}, // 0
    {"qx_deg_to_bam", deg_to_bam_fn, true},  // 1
    {"qx_sin", qx_sin, false},               // 2
    {"qx_cos", qx_cos, false},               // 3
    {"qx_tan", qx_tan, false},               // 4
    {"qx_sin_deg", qx_sin_deg, true},        // 5
    {"qx_cos_deg", qx_cos_deg, true},        // 6
    {"qx_tan_deg", qx_tan_deg, true},        // 7
};
QX_CASES_TABLE unsigned kAngleFnCount = sizeof kAllAngleFns / sizeof kAllAngleFns[0];

} // namespace qx_ref

#endif
