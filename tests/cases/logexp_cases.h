// logexp_cases.h - listed results of the base-2 power and logarithm, the natural and base-10
// logarithms and the natural and base-10 powers, shared by the host tests and the bare-metal
// runner. Data only: no test framework, no library beyond <stdint.h> and the public header
// (for the sentinel names).
#ifndef QX_CASES_LOGEXP_H
#define QX_CASES_LOGEXP_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

// Listed table entries (the tests also check every entry against its formula).
struct QxTableEntry {
    int index;
    int32_t expected;
};

QX_CASES_TABLE QxTableEntry kPow2TabEntries[] = {
    {0, 65536}, {1, 66250}, {2, 66971}, {3, 67700}, {32, 92682}, {63, 129660}, {64, 131072},
};

QX_CASES_TABLE QxTableEntry kLog2TabEntries[] = {
    {0, 0}, {1, 1466}, {2, 2909}, {3, 4331}, {32, 38336}, {63, 64794}, {64, 65536},
};

// f(value, radix, out_radix) == expected: QX_log2, QX_ln, QX_log10.
struct QxLogCase {
    int32_t value;
    uint32_t radix, out_radix;
    int32_t expected;
};

QX_CASES_TABLE QxLogCase kLog2Cases[] = {
    // Mantissa 1 + 11445 / 2^30: the interpolated step 1466 * 11445 / 2^24 is 1.00007, so
    // every bit of the 24-bit weight counts.
    {1073753269, 16, 16, 917505},
    {65536, 16, 16, 0},
    {131072, 16, 16, 65536},
    {196608, 16, 16, 103872},     // 3.0 -> 1.584961
    {655360, 16, 16, 217706},     // 10.0 -> 3.321930
    {16384, 16, 16, -131072},     // 0.25 -> -2.0
    {1, 16, 16, -1048576},        // 2^-16 -> -16.0
    {0x7FFFFFFF, 16, 16, 983039}, // 14.99998
    {8, 0, 16, 196608},
    {3, 0, 0, 1}, // 1.585 floored to an integer
    {3, 0, 8, 405},
    {0x40000000, 30, 16, 0}, // 1.0 at radix 30
    {98304, 16, 4, 9},       // log2 1.5 = 0.585 at radix 4
    {98304, 16, 24, 9814016},
    {1, 31, 16, -2031616},        // 2^-31: the most negative result, -31.0
    {0x7FFFFFFF, 0, 16, 2031615}, // the largest result, 30.99998
    {1, 0, 31, 0},
    {131072, 48, 16, 65536}, // radixes above 31 are taken modulo 32
    {131072, 16, 48, 65536},
    // 0 or less: the raw sentinel at every output radix.
    {0, 16, 8, QX_LOG2_MIN},
    {0, 16, 16, QX_LOG2_MIN},
    {0, 16, 24, QX_LOG2_MIN},
    {-1, 16, 8, QX_LOG2_MIN},
    {-65536, 16, 16, QX_LOG2_MIN},
    {INT32_MIN, 0, 24, QX_LOG2_MIN},
};

QX_CASES_TABLE QxLogCase kLnCases[] = {
    {131072, 16, 16, 45426}, // ln 2
    {655360, 16, 16, 150902},
    {178145, 16, 16, 65536}, // e
    {65536, 16, 16, 0},
    // 0 or less: QX_LOG2_MIN times ln 2, at every output radix.
    {0, 16, 16, -1488476806},
    {-1, 16, 8, -1488476806},
    {INT32_MIN, 0, 24, -1488476806},
};

QX_CASES_TABLE QxLogCase kLog10Cases[] = {
    {655360, 16, 16, 65536},   // 10.0 -> 1.0 exactly
    {6553600, 16, 16, 131072}, // 100.0 -> 2.0 exactly
    {131072, 16, 16, 19728},   // log10 2
    {65536, 16, 16, 0},        {0, 16, 16, -646437264},
    {-1, 16, 8, -646437264},   {INT32_MIN, 0, 24, -646437264},
};

// f(value, radix) == expected: QX_pow2, QX_EXP, QX_POW10.
struct QxPowCase {
    int32_t value;
    uint32_t radix;
    int32_t expected;
};

QX_CASES_TABLE QxPowCase kPow2Cases[] = {
    {0, 16, 65536},
    {65536, 16, 131072},
    {-65536, 16, 32768},
    {32768, 16, 92682},  // 0.5
    {-32768, 16, 46341}, // -0.5
    {-180224, 16, 9742}, // -2.75: p = -3, mantissa 77936
    {-196608, 16, 8192},
    {196608, 16, 524288},
    {917504, 16, 0x40000000},  // 14.0
    {1966080, 16, 0x7FFFFFFF}, // 30.0
    {-1048576, 16, 1},         // -16.0
    {-1114112, 16, 0},         // -17.0
    {-1966080, 16, 0},         // -30.0
    {384, 8, 724},             // 1.5 at radix 8
    {1572864, 20, 2965824},    // 1.5 at radix 20
    {14, 0, 16384},
    {-1, 0, 0}, // 0.5 floored to an integer
    {30, 0, 0x7FFFFFFF},
    // Results that do not fit at the radix saturate instead of wrapping.
    {983040, 16, QX_POS_INF},  // 15.0: 2^15 is just outside s15.16
    {983039, 16, 2147450880},  // just below 15.0 still fits: 131070 << 14
    {1900544, 16, QX_POS_INF}, // 29.0
    {0x7FFFFFFF, 16, QX_POS_INF},
    {15, 0, 32768}, // at radix 0, 2^15 .. 2^29 fit
    {29, 0, 536870912},
    {0x07000000, 24, QX_POS_INF}, // 7.0: 128.0 does not fit at radix 24
    {0x06000000, 24, 0x40000000}, // 6.0: 64.0 does
    {0, 31, QX_POS_INF},          // 1.0 does not fit at radix 31
    {INT32_MIN, 31, 0x40000000},  // 2^-1.0 at radix 31
    {0, 30, 0x40000000},
    {0x40000000, 30, QX_POS_INF}, // 2.0 at radix 30
    {INT32_MIN, 16, 0},
    {INT32_MIN, 0, 0},
    {0, 48, 65536}, // radix 48 is radix 16
};

QX_CASES_TABLE QxPowCase kExpCases[] = {
    {65536, 16, 178146}, // 2.718292
    {-196608, 16, 3262},
    {0, 16, 65536},
    {-1, 16, 65535}, // -1 * log2 e floors to -1
    // Saturating: a product too large for the radix gives QX_POS_INF instead of wrapping.
    {11 * 65536, 16, QX_POS_INF}, // e^11 does not fit s15.16
    {0x7FFFFFFF, 16, QX_POS_INF},
    {INT32_MIN, 16, 0},
    {0x60000000, 31, QX_POS_INF}, // e^0.75 at radix 31: the product 1.08 exceeds radix 31
    {INT32_MIN, 0, 0},
};

QX_CASES_TABLE QxPowCase kPow10Cases[] = {
    {65536, 16, 655368}, // 10.000122
    {-65536, 16, 6553},           {131072, 16, 6553664}, {0, 16, 65536},
    {5 * 65536, 16, QX_POS_INF}, // 10^5 does not fit s15.16
    {0x7FFFFFFF, 16, QX_POS_INF}, {INT32_MIN, 16, 0},    {0x7FFFFFFF, 0, QX_POS_INF},
};

#endif
