// trig_angle_cases.h - listed results of the radian and degree conversions to BAM and of the
// radian and degree sine, cosine and tangent at any radix, shared by the host tests and the
// bare-metal runner. Data only: no test framework, nothing beyond <stdint.h> and the public
// header (for the sentinels).
#ifndef QX_CASES_TRIG_ANGLE_H
#define QX_CASES_TRIG_ANGLE_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

// f(angle, radix) == expected: a BAM angle for the conversions, s15.16 for the functions.
struct QxAngleCase {
    int32_t angle;
    uint32_t radix;
    int32_t expected;
};

// One argument, three results: sine, cosine, tangent (s15.16).
struct QxAngleRow {
    int32_t angle;
    uint32_t radix;
    int32_t sin, cos, tan;
};

// clang-format off

// ---- Conversion to BAM ----------------------------------------------------------------------

QX_CASES_TABLE QxAngleCase kRadToBamCases[] = {
    // Scaled to BAM within a few 2^-16 of a step's rounding edge: the rounding offset and
    // every term of the scale factor decide these.
    {-722042, 16, 16155},
    {-743342, 16, 12765},
    {-725592, 16, 15590},
    {-823195, 16, 57},
    {0, 16, 0},
    {102943, 16, 16384},       // just below pi/2
    {102944, 16, 16384},       // pi/2
    {205887, 16, 32768},       // pi
    {308831, 16, 49152},       // 3pi/2
    {411775, 16, 0},           // 2pi maps to 0
    {411776, 16, 0},           // one subtraction of a turn
    {823550, 16, 0},           // still one subtraction: 411775 again
    {823551, 16, 0},           // beyond two turns: remainder
    {-1, 16, 0},
    {-102944, 16, 49152},
    {-205887, 16, 32768},
    {0x7FFFFFFF, 16, 12258},
    {INT32_MIN, 16, 53277},    // |v| = 2^31 read as unsigned
    {1, 0, 10430},             // one radian
    {2, 0, 20861},
    {3, 0, 31291},
    {7, 0, 7477},
    {-1, 0, 55106},
    {-3, 0, 34245},
    {25736, 14, 16384},        // pi/2 at radix 14
    {1048576, 20, 10430},      // 1.0 at radix 20
    {-7, 3, 56409},            // -0.875 at radix 3: left by a byte and bits
    {-123456789, 25, 27160},   // right by a byte and bits, the sign carried
    {-2000000000, 30, 46108},
};

// rad_r16_to_bam: radians at radix 16 in 0..2pi.
struct QxR16BamCase {
    int32_t angle;
    int32_t expected;
};

QX_CASES_TABLE QxR16BamCase kRadR16ToBamCases[] = {
    {0, 0},
    {102943, 16384},    // below the half-turn fold
    {102944, 16384},    // first angle of the fold
    {308830, 49152},    // last angle of the fold
    {308831, 49152},    // taken relative to 2pi
    {411775, 0},
};

QX_CASES_TABLE QxAngleCase kDegRadixToBamCases[] = {
    // Near -32768 degrees: reduced by 91 whole turns of exactly 360 degrees.
    {-2147473675, 16, 64107},
    {-2140333007, 16, 18406},
    // Scaled to BAM within 2^-16 of a step's rounding edge.
    {-449410857, 16, 62356},
    {0, 0, 0},
    {1, 0, 182},
    {30, 0, 5461},
    {45, 0, 8192},
    {90, 0, 16384},
    {180, 0, 32768},
    {-180, 0, 32768},
    {270, 0, 49152},
    {359, 0, 65354},
    {360, 0, 0},
    {720, 0, 0},
    {-1, 0, 65354},
    {-90, 0, 49152},
    {32767, 0, 1274},
    {-32768, 0, 64080},
    {56, 0, 10195},            // the exact nearest step is 10194
    {78, 0, 14200},            // exact: 14199
    {102, 0, 18568},           // exact: 18569
    {5898239, 16, 16384},      // 90 degrees - 1 step
    {5898241, 16, 16384},      // 90 degrees + 1 step
    {26214400, 16, 7282},      // 400 degrees
    {-26214400, 16, 58254},    // -400 degrees
    {0x7FFFFFFF, 16, 1456},
    {INT32_MIN, 16, 64080},
    {94371840, 20, 16384},     // 90 degrees at radix 20
    {11520, 8, 8192},          // 45 degrees at radix 8
};

// Whole degree counts in -360..360 where qx_deg_to_bam (shift-and-add multiplier) and
// qx_deg_int_to_bam (exact nearest step) differ; they agree at every other count.
QX_CASES_TABLE int32_t kDegConversionsDiffer[] = {
    -304, -282, -258, -236, -124, -102, -78, -56, 56, 78, 102, 124, 236, 258, 282, 304,
};

// ---- Radians ----------------------------------------------------------------------------

QX_CASES_TABLE QxAngleCase kSinRadCases[] = {
    {0, 16, 0},
    {1, 16, 1},                // sin d = d window
    {255, 16, 255},
    {256, 16, 258},            // through BAM
    {-255, 16, -255},
    {-256, 16, -258},
    {51472, 16, 46340},        // pi/4
    {65536, 16, 55144},        // 1 radian
    {102943, 16, 65536},
    {102944, 16, 65536},
    {205630, 16, 258},
    {205631, 16, 256},         // pi window: 205887 - g
    {205887, 16, 0},
    {206143, 16, -256},
    {206144, 16, -258},
    {308831, 16, -65536},
    {411519, 16, -258},
    {411520, 16, -255},        // below-2pi window: g - 411775
    {411775, 16, 0},
    {411776, 16, 1},
    {-102944, 16, -65536},
    {823550, 16, 0},
    {823551, 16, 1},
    {0x7FFFFFFF, 16, 60474},
    {INT32_MIN, 16, -60478},
};

QX_CASES_TABLE QxAngleCase kCosRadCases[] = {
    {0, 16, 65536},
    {1, 16, 65536},
    {65536, 16, 35410},
    {102687, 16, 258},
    {102688, 16, 256},         // pi/2 window: 102944 - g
    {102944, 16, 0},
    {103200, 16, -256},
    {103201, 16, -258},
    {205887, 16, -65536},
    {308574, 16, -258},
    {308575, 16, -256},        // 3pi/2 window: g - 308831
    {308831, 16, 0},
    {309087, 16, 256},
    {309088, 16, 258},
    {411775, 16, 65536},
    {-102944, 16, 0},
};

QX_CASES_TABLE QxAngleCase kTanRadCases[] = {
    {255, 16, 255},
    {256, 16, 258},
    {51472, 16, 65536},
    {65536, 16, 102052},
    {-65536, 16, -102052},
    {100895, 16, 2097152},     // through BAM, just outside the pole window
    {100896, 16, 2097448},     // 2^40 / D
    {102941, 16, 1584310702},
    {102942, 16, QX_POS_INF},  // D < 512
    {102943, 16, QX_POS_INF},
    {102944, 16, QX_NEG_INF},  // at or past the split point
    {102945, 16, QX_NEG_INF},
    {102946, 16, -1876299706},
    {104992, 16, -2096856},
    {104993, 16, -2097152},
    {205887, 16, 0},
    {206143, 16, 256},
    {206144, 16, 258},
    {306782, 16, 2097152},
    {306783, 16, 2097020},
    {308829, 16, 2017452528},  // largest finite result, D = 545
    {308830, 16, QX_POS_INF},
    {308831, 16, QX_POS_INF},
    {308832, 16, QX_NEG_INF},
    {308833, 16, QX_NEG_INF},
    {308834, 16, -1495934187},
    {310879, 16, -2097284},
    {310880, 16, -2097152},
    {411520, 16, -255},
    {411775, 16, 0},
    {-102943, 16, QX_NEG_INF}, // the sign of the argument flips the saturation too
    {-102944, 16, QX_POS_INF},
};

QX_CASES_TABLE QxAngleRow kRadRows[] = {
    {1, 0, 55144, 35410, 102052},
    {2, 0, 59592, -27274, -143184},
    {3, 0, 9250, -64878, -9344},
    {-1, 0, -55144, 35410, -102052},
    {6, 0, -18314, 62924, -19074},
    {7, 0, 43056, 49406, 57120},
    {1048576, 20, 55144, 35410, 102052},
    {201, 7, 65536, 32, 135441195},
    {3217, 11, 65536, 0, QX_NEG_INF},
    {25736, 14, 65536, 0, QX_NEG_INF},
    // Every kind of radix change to radix 16: left by a whole word (radix 0, above), by a
    // byte and bits (3, 8), right by bits (20, above) and by a byte and bits with the sign
    // carried into the top byte (24, 25, 28, 30, 31).
    {-7, 3, -50302, 42006, -78475},           // -0.875
    {123456, 8, -65528, 1006, -4274147},      // 482.25: many turns off
    {-50331648, 24, -9250, -64878, 9344},     // -3.0
    {-123456789, 25, 33568, -56288, -39086},  // -3.6793 (floored to -241127 at radix 16)
    {0x7FFFFFFF, 28, 64838, -9536, -445628},  // 8.0 less 2^-28
    {-2000000000, 30, -62764, -18856, 218151}, // -1.8626
    {INT32_MIN, 31, -55144, 35410, -102052},  // -1.0
};

// ---- Degrees ----------------------------------------------------------------------------

// Whole degrees at radix 0: the same results at radixes 8 and 16 (angle << radix).
struct QxWholeDegRow {
    int32_t deg;
    int32_t sin, cos, tan;
};

QX_CASES_TABLE QxWholeDegRow kWholeDegRows[] = {
    {0, 0, 65536, 0},
    {1, 1144, 65526, 1144},
    {30, 32766, 56756, 37836},
    {45, 46340, 46340, 65536},
    {60, 56756, 32766, 113515},
    {90, 65536, 0, QX_POS_INF},
    {180, 0, -65536, 0},
    {270, -65536, 0, QX_POS_INF},   // the argument's sign picks the sentinel
    {360, 0, 65536, 0},
    {450, 65536, 0, QX_POS_INF},
    {720, 0, 65536, 0},
    {-30, -32766, 56756, -37836},
    {-90, -65536, 0, QX_NEG_INF},
    {-180, 0, -65536, 0},
    {-270, 65536, 0, QX_NEG_INF},
};

QX_CASES_TABLE uint32_t kWholeDegRadixes[] = {0, 8, 16};

QX_CASES_TABLE QxAngleCase kCosDegCases[] = {
    {5884239, 16, 245},        // just outside the 90-degree window, through BAM
    {5884240, 16, 244},        // window: -((v - 5898240) * 1144 + 32768) >> 16
    {5898239, 16, 0},
    {5898241, 16, 0},
    {5912240, 16, -244},
    {5912241, 16, -245},
    {17680720, 16, -244},      // 270-degree window
    {17695720, 16, 17},
    {17708720, 16, 244},
    {17708721, 16, 245},
};

QX_CASES_TABLE QxAngleCase kTanDegCases[] = {
    // Inside the linear window next to 0, where each term of the degree-to-radian scale
    // decides the rounding.
    {11862016, 16, 1144},  // 181 degrees, a whole degree count that is no multiple of 90
    {11730944, 16, -1144}, // 179 degrees
    {13952, 16, 244},
    {-13952, 16, -244},
    {13894, 16, 243},
    {1, 16, 0},
    {100, 16, 2},
    {13999, 16, 244},          // last angle of the 0-degree window
    {14000, 16, 244},          // through BAM
    {11782480, 16, -244},      // 180-degree window
    {11796479, 16, 0},
    {11796481, 16, 0},
    {11810480, 16, 244},
    {23578961, 16, -244},      // below-360 window
    {23592959, 16, 0},
    {-100, 16, -2},
    {-13999, 16, -244},
    {5898239, 16, QX_POS_INF}, // rounds onto the 90-degree pole from below
    {5898150, 16, QX_POS_INF},
    {5898241, 16, QX_NEG_INF},
    {5898330, 16, QX_NEG_INF},
    {-5898239, 16, QX_NEG_INF},
    {-5898241, 16, QX_POS_INF},
    {17694719, 16, QX_POS_INF},
    {17694721, 16, QX_NEG_INF},
    {5898040, 16, 687194752},  // BAM 16383, one step from the pole
};

QX_CASES_TABLE QxAngleRow kDegRadixRows[] = {
    // -65536.0 degrees at radix 15 lies outside the s15.16 range: the sine and cosine take
    // its wrapped radix-16 value (0), the tangent reduces it exactly (-16 degrees).
    {INT32_MIN, 15, 0, 65536, -18796},
    {1998848, 16, 33260, 56468, 38602},        // 30.5 degrees
    {6554, 16, 113, 65536, 114},               // 0.1 degrees
    {5891686, 16, 65536, 114, 37966560},       // 89.9 degrees
    {-2981888, 16, -46742, 45934, -66685},     // -45.5 degrees
    {65552384, 16, -64488, 11662, -362383},    // 1000.25 degrees
    {896, 8, 4000, 65414, 4008},               // 3.5 degrees at radix 8
    // Radixes above 16 reduce with 2^radix as a 32-bit word, radixes below 16 bound the
    // exactly reduced range by 2^(15 + radix): both wrong where int is 16 bits if shifted as
    // unsigned.
    {31981568, 20, 33260, 56468, 38602},       // 30.5 degrees at radix 20
    {754555289, 22, 113, -65536, -114},        // 179.9 degrees at radix 22
    {81921228, 12, -22734, -61466, 24240},     // 20000.3 degrees at radix 12
    {-25283584, 11, -63152, -17516, 236298},   // -12345.5 degrees at radix 11
    {30720768, 10, 56320, -33508, -110149},    // 30000.75 degrees at radix 10
    {-65536, 1, -9118, 64898, -9208},          // -32768.0 degrees (-8 degrees) at radix 1
    {-8388608, 8, -9118, 64898, -9208},        // the same at radix 8
    {-1073741824, 15, -9118, 64898, -9208},    // and at radix 15
};

// qx_tan_deg above radix 22, where the full turn 360 << radix exceeds 2^31: whole degrees
// give the same results as at radixes 0, 8 and 16.
QX_CASES_TABLE QxAngleCase kTanDegHighRadixCases[] = {
    {754974720, 24, 65536},          // 45 degrees
    {-754974720, 24, -65536},
    {1509949440, 24, QX_POS_INF},    // 90 degrees
    {-1509949440, 24, QX_NEG_INF},
    {1509949440, 23, 0},             // 180 degrees
    {-1509949440, 23, 0},
    {2013265920, 26, 37836},         // 30 degrees
    {-2013265920, 26, -37836},
    {1073741824, 30, 1144},          // 1 degree
    {INT32_MIN, 31, -1144},          // -1 degree
};

// clang-format on

#endif
