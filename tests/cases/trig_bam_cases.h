// trig_bam_cases.h - listed results of the BAM sine, cosine and tangent, the whole-degree
// forms and their tables, shared by the host tests and the bare-metal runner. Data only: no
// test framework, nothing beyond <stdint.h> and the public header (for the sentinels).
#ifndef QX_CASES_TRIG_BAM_H
#define QX_CASES_TRIG_BAM_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

struct QxBamCase { // f(angle) == expected, s15.16
    uint16_t angle;
    int32_t expected;
};

// clang-format off
QX_CASES_TABLE QxBamCase kSinBamCases[] = {
    {0x0000, 0},
    {0x0001, 6},        // small-angle form: (a * 102944 + 8192) >> 14
    {0x007D, 785},      // (125 * 102944 + 8192) >> 14; the table form would give 786
    {0x007F, 798},      // last small-angle step
    {0x0081, 810},      // first table step past 128: the small-angle form would give 811
    {0x0080, 804},      // first interpolated step: 2 * T[1]
    {0x2000, 46340},    // 45 degrees
    {0x3FFF, 65536},    // one step below 90: the interpolation reaches 1.0
    {0x4000, 65536},
    {0x7FFF, 6},        // folded back to one step
    {0x8000, 0},
    {0x8001, -6},       // lower half turn is negated
    {0xC000, -65536},
    {0xFFFF, -6},
};

QX_CASES_TABLE QxBamCase kCosBamCases[] = {
    {0x0000, 65536},
    {0x0001, 65536},
    {0x4000, 0},
    {0x4001, -6},
    {0x8000, -65536},
    {0xC000, 0},
};

QX_CASES_TABLE QxBamCase kTanBamCases[] = {
    {0x0009, 57},   // radix-19 form 452 (56.5 eighths): rounds up to 57, not down to 56
    {0x0125, 1840}, // Q15 interpolation d * f = 14911, 63 (mod 128): just under a half, down
    {0x0000, 0},
    {0x0001, 6},          // radix-19 form for tiny angles
    {0x0002, 13},
    {0x0013, 119},        // (((402*19*16 + 64) >> 7) + 4) >> 3; the Q15 form 2t would be 120
    {0x1000, 27146},      // 22.5 degrees
    {0x1FFF, 65524},      // just below 45 degrees
    {0x2000, 65536},      // exactly 1.0: U[64] alone, no entry 65 read
    {0x2001, 65548},      // reciprocal form from here on
    {0x3F80, 5341999},    // one table interval before the pole
    {0x3FED, 35978768},   // 19 steps before the pole: (2^31 / 955) << 4, not 2^31 / 60
    {0x3FFF, 687194752},  // largest finite result, radix-19 cotangent
    {0x4000, QX_POS_INF},
    {0x4001, -687194752},
    {0x8000, 0},
    {0x8001, 6},          // period of half a turn
    {0xC000, QX_NEG_INF},
    {0xFFFF, -6},
};

// qx_deg_int_to_bam: whole degrees to the nearest BAM step.
struct QxDegBamCase {
    int32_t deg;
    uint16_t bam;
};

QX_CASES_TABLE QxDegBamCase kDegToBamCases[] = {
    {1, 182},
    {30, 5461},
    {45, 8192},
    {60, 10923},
    {90, 16384},
    {180, 32768},
    {270, 49152},
    {360, 0},
    {450, 16384},
    {-1, 65354},
    {-30, 60075},     // -5461 wraps to 60075
    {-90, 49152},
    {32767, 1274},    // 7 degrees modulo the turn: 1274.31 steps
    {-32767, 64262},  // -1274 wrapped
};

// Whole degrees: QX_SinI / QX_CosI / QX_TanI.
struct QxDegRow {
    int32_t deg;
    int32_t sin, cos, tan;
};

QX_CASES_TABLE QxDegRow kDegRows[] = {
    {1, 1144, 65526, 1144},
    {30, 32766, 56756, 37836},
    {45, 46340, 46340, 65536},
    {60, 56756, 32766, 113515},
    {89, 65526, 1144, 3754342},
    {90, 65536, 0, QX_POS_INF},
    {91, 65526, -1144, -3754342},
    {135, 46340, -46340, -65536},
    {180, 0, -65536, 0},
    {270, -65536, 0, QX_POS_INF},  // the pole's sign follows the argument, not the quadrant
    {-30, -32766, 56756, -37836},
    {-90, -65536, 0, QX_NEG_INF},
    {-270, 65536, 0, QX_NEG_INF},
};

// QX_TanI at the ends of the range where the shifted count still fits 32 bits.
struct QxTanICase {
    int32_t deg;
    int32_t tan;
};

QX_CASES_TABLE QxTanICase kTanIEnds[] = {
    {32767, 8046},
    {-32767, -8046},
};

// Degree counts outside -32767..32767 and an in-range count of the same angle (the
// truncated remainder modulo 360, which keeps the sign, so poles keep their sign too).
struct QxDegEquiv {
    int32_t deg;
    int32_t equiv;
};

QX_CASES_TABLE QxDegEquiv kDegOutOfRange[] = {
    {32768, 8},
    {-32768, -8},
    {32850, 90},            // a pole: QX_TanI gives QX_POS_INF
    {-32850, -90},          // QX_NEG_INF
    {32940, 180},
    {1000000, 280},
    {-1000000, -280},
    {23592990, 30},         // 65536 turns and 30 degrees
    {2147483610, 90},       // the largest pole count
    {-2147483610, -90},
    {INT32_MAX, 127},
    {INT32_MIN, -128},
};

// Telling rows of the tables: {index, entry}.
struct QxTabRow {
    uint16_t index, entry;
};

QX_CASES_TABLE QxTabRow kSinTabRows[] = {
    {0, 0}, {1, 402}, {2, 804}, {64, 23170}, {127, 32766}, {128, 32768},
};

QX_CASES_TABLE QxTabRow kTanTabRows[] = {
    {0, 0}, {1, 402}, {2, 804}, {3, 1207}, {32, 13573}, {63, 31973}, {64, 32768},
};

// clang-format on

#endif
