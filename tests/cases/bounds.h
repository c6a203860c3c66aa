// bounds.h - the error bounds the public header states, as numbers, once: the tests check
// every result against them and the accuracy tool (tools/accuracy) reports each sweep
// against them. Data only. Units: "raw" is one step of the result's radix (1/65536 at radix
// 16); "rel" a relative error; angles of the inverse functions in radians.
#ifndef QX_CASES_BOUNDS_H
#define QX_CASES_BOUNDS_H

// A range of result - exact.
struct QxErrorRange {
    double lo, hi;
};

// ---- core
constexpr double kBoundRounded = 0.5; // QX_FixMuls, QX_FixMulSat, QX_DIV: rounded to nearest

// ---- trig_bam
constexpr double kBoundSinBam = 3.0;           // qx_sin_bam, qx_cos_bam: raw, every angle
constexpr double kBoundTanBamAbs = 6.0;        // qx_tan_bam below 45 degrees: raw
constexpr double kBoundTanBamRelPerT = 1e-4;   // qx_tan_bam above 45 degrees: rel / |T|
constexpr double kBoundTanBamRelMax = 0.00585; // qx_tan_bam above 45 degrees, at most: rel
constexpr double kBoundTanBamRel1Deg = 0.0012; // qx_tan_bam from 1 to 89 degrees: rel
constexpr double kBoundSinI = 6.2;             // QX_SinI, QX_CosI: raw (3 + half a BAM step)

// ---- trig_angle (radix 16; n whole turns removed for radians)
constexpr double kBoundSinAngle = 6.82;          // qx_sin, qx_cos, qx_sin_deg, qx_cos_deg: raw
constexpr double kBoundSinAnglePerTurn = 0.17;   // radians: raw per turn removed
constexpr double kBoundTanAngleAbs = 13.2;       // qx_tan, qx_tan_deg where |T| <= 1: raw
constexpr double kBoundTanAngleRelPerT = 2.1e-4; // where |T| >= 1: rel / |T|
constexpr double kBoundTanAngleMidRel = 1e-3;    // 0.1 <= |T| <= 10: rel
constexpr double kBoundToBam = 0.57;             // qx_rad_to_bam, qx_deg_to_bam: BAM steps
constexpr double kBoundToBamPerTurn = 0.027;     // qx_rad_to_bam: BAM steps per turn removed

// ---- roots
constexpr QxErrorRange kBoundFast8Rel = {-0.0012, 0.0014}; // QX_hypot_fast8, max >= 2^14
constexpr QxErrorRange kBoundFast8SmallRaw = {-3.1, 5.1};  // added below 2^14: raw

// ---- inverse
constexpr double kBoundAcos16 = 0.00044;  // QX_acos, QX_asin at radix 16: rad
constexpr double kBoundAcosAny = 0.00049; // at every input radix: rad
constexpr double kBoundAtan = 0.001;      // QX_atan, QX_atan2: rad

// ---- logexp (radix 16 in and out)
constexpr QxErrorRange kBoundLog2 = {-4.0, 0.5};     // QX_log2: raw
constexpr QxErrorRange kBoundLn = {-3.3, 0.9};       // QX_ln: raw
constexpr QxErrorRange kBoundLog10 = {-1.7, 0.7};    // QX_log10: raw
constexpr QxErrorRange kBoundPow2Mant = {-1.5, 2.1}; // QX_pow2: raw times 2^p, less the floors
constexpr double kBoundExpRel = 4e-5;                // QX_EXP, QX_POW10: rel, plus one raw unit

#endif
