// roots_cases.h - listed results of the square root, the exact hypotenuse and its estimate,
// shared by the host tests and the bare-metal runner. Data only: no test framework, no
// library beyond <stdint.h> and the public header (for the sentinel names).
#ifndef QX_CASES_ROOTS_H
#define QX_CASES_ROOTS_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

// qx_isqrt64(a) == expected (the rounded integer root).
struct QxIsqrtCase {
    uint64_t a;
    uint32_t expected;
};

QX_CASES_TABLE QxIsqrtCase kIsqrt64Cases[] = {
    {0, 0},
    {1, 1},
    {2, 1},
    {3, 2}, // 1.73 rounds up
    {8, 3},
    {15, 4},
    {UINT64_C(1) << 62, UINT32_C(1) << 31},
    {UINT64_C(1) << 63, 3037000500u},       // sqrt(2^63) = 3037000499.98
    {UINT64_MAX - UINT32_MAX, 4294967295u}, // 2^64 - 2^32 = (2^32 - 1)^2 + (2^32 - 1): rounds down
    // The rounded root of anything above 2^64 - 2^32 would be 2^32: saturates.
    {UINT64_MAX - UINT32_MAX + 1, 4294967295u},
    {UINT64_MAX, 4294967295u},
};

// QX_sqrt(value, radix) == expected.
struct QxSqrtCase {
    int32_t value;
    uint32_t radix;
    int32_t expected;
};

QX_CASES_TABLE QxSqrtCase kSqrtCases[] = {
    {131072, 16, 92682},   // 2.0: sqrt(2) * 65536 = 92681.90
    {196608, 16, 113512},  // 3.0
    {655360, 16, 207243},  // 10.0
    {65536, 16, 65536},    // 1.0
    {16384, 16, 32768},    // 0.25 -> 0.5
    {6553600, 16, 655360}, // 100.0 -> 10.0
    {0, 0, 0},
    {0, 16, 0},
    {0, 31, 0},
    {-1, 16, QX_DOMAIN_ERROR},
    {-65536, 16, QX_DOMAIN_ERROR},
    {INT32_MIN, 0, QX_DOMAIN_ERROR},
    {-1, 31, QX_DOMAIN_ERROR},
    {2, 0, 1}, // radix 0 rounds to the nearest integer
    {3, 0, 2},
    {0x7FFFFFFF, 0, 46341},
    {1, 16, 256}, // sqrt(2^-16) = 2^-8
    {0x7FFFFFFF, 16, 11863283},
    {0x7FFFFFFF, 31, 0x7FFFFFFF}, // just below 1.0 at radix 31: the largest result
    {0x40000000, 30, 0x40000000}, // 1.0 at radix 30
    {1, 31, 46341},               // sqrt(2^-31) = 2^15.5 steps at radix 31
    {0x40000000, 31, 1518500250}, // 0.5 at radix 31 -> 0.7071
    // Values with 0 to 3 leading zero bytes and every count of leading bit pairs, at odd and
    // even radixes (the normalisation takes one more bit left or right to match the radix's
    // parity).
    {0x00000001, 1, 1},
    {0x00000003, 1, 2},
    {0x000000FF, 7, 181},
    {0x00000100, 8, 256},
    {0x00FFFFFF, 15, 741455},
    {0x01000000, 17, 1482910},
    {0x00010001, 16, 65536},
    {0x3FFFFFFF, 16, 8388608},
    {0x40000000, 16, 8388608},
    {0x3FFFFFFF, 1, 46341},
    {0x7FFFFFFF, 1, 65536},
    {0x00000101, 30, 525311},
    {0x0001FFFF, 24, 1482905},
    {0x12345678, 29, 404933400},
    {0x00800000, 31, 134217728},
    // A radix above 31 is taken modulo 32.
    {131072, 48, 92682},
    {65536, 32, 256},
};

// QX_hypot(x, y) == expected.

struct QxHypotCase {
    int32_t x, y, expected;
};

QX_CASES_TABLE QxHypotCase kHypotCases[] = {
    {196608, 262144, 327680}, // 3.0, 4.0 at radix 16 -> 5.0
    {3, 4, 5},
    {-65536, 0, 65536},
    {65536, 65536, 92682},
    {1, 1, 1}, // 1.414 rounds down
    {0, 0, 0},
    {-3, -4, 5},
    {1518500249, 1518500249, 2147483647}, // the largest equal magnitudes that fit
    {-1518500249, 1518500249, 2147483647},
    // A rounded hypotenuse of 2^31 or more does not fit: QX_POS_INF, not a wrapped value.
    {1518500250, 1518500250, QX_POS_INF},
    {INT32_MIN, INT32_MIN, QX_POS_INF}, // 3037000500 would wrap negative
    {INT32_MIN, 0, QX_POS_INF},         // exactly 2^31
    {INT32_MAX, 0, INT32_MAX},
    {INT32_MAX, 1, INT32_MAX},      // sqrt((2^31-1)^2 + 1) rounds down
    {INT32_MAX, 65536, QX_POS_INF}, // (2^31-1)^2 + 2^32 > (2^31-1)^2 + (2^31-1): rounds up to 2^31
};

// QX_hypot_fast8(x, y) == expected.
struct QxHypotFastCase {
    int32_t x, y, expected;
};

QX_CASES_TABLE QxHypotFastCase kHypotFast8Cases[] = {
    // Axes: region 1 alone, max - max>>10.
    {65536, 0, 65472},
    {0, 65536, 65472},
    {-65536, 0, 65472},
    {1, 0, 1},
    {0, 0, 0},
    // Diagonal: region 8 (exact roots 92681.9 and 141.42).
    {65536, 65536, 92672},
    {100, 100, 143},
    // 3-4-5 at radix 16 (region 6), either sign.
    {196608, 262144, 327776},
    {-196608, 262144, 327776},
    {262144, -196608, 327776},
    // 5-12-13 at radix 16 (region 4) and at radix 0 (region 3).
    {327680, 786432, 852480},
    {5, 12, 13},
    // Region 1/2 boundary at max 65536: max>>3 belongs to region 1.
    {65536, 8192, 65980},
    {65536, 8193, 65986},
    // Both sides of every region boundary: kHypotFast8BoundaryCases.
    // An estimate of exactly 2^31: the first value that does not fit.
    {1518662469, 1518662467, QX_POS_INF},
    // The most negative operand counts as 0x7FFFFFFF.
    {INT32_MIN, 0, 2145386496},
    {0, INT32_MIN, 2145386496},
    // An estimate of 2^31 or more gives QX_POS_INF, never a wrapped (negative) value.
    {0x7FFFFFFF, 0x7FFFFFFF, QX_POS_INF},
    {INT32_MIN, INT32_MIN, QX_POS_INF},
    {INT32_MIN, 0x7FFFFFFF, QX_POS_INF},
    // True length 2147483647: region 8 lands 0.01% low, 1109216980 + 1038037281.
    {1518500249, 1518500249, 2147254261},
    {0x7FFFFFFF, 0x7FFFFFFF >> 3, QX_POS_INF},
};

// QX_hypot_fast8's linear form a*max + b*min in each eighth of min/max, as the coefficients
// are designed (rounded to six decimals); the estimate is that form with each of its terms
// truncated.
struct QxFast8Region {
    double a, b;
};

QX_CASES_TABLE QxFast8Region kFast8Regions[8] = {
    {0.999023, 0.062012}, // q in [0, 1/8]
    {0.983887, 0.183838}, // (1/8, 1/4]
    {0.955078, 0.298828}, // (1/4, 3/8]
    {0.917969, 0.398438}, // (3/8, 1/2]
    {0.872803, 0.489258}, // (1/2, 5/8]
    {0.828125, 0.562988}, // (5/8, 3/4]
    {0.780273, 0.626221}, // (3/4, 7/8]
    {0.730469, 0.683594}, // (7/8, 1]
};

// QX_hypot_fast8(max, min) == expected on both sides of each of the seven region boundaries
// (max/8, max/4, max/2 - max/8, max/2, ceil(max/2) + max/8, max - max/4, max - max/8, every
// shift a floor), for even and odd maxima, small and at the top of the range.
QX_CASES_TABLE QxHypotFastCase kHypotFast8BoundaryCases[] = {
    {16384, 2048, 16495},
    {16384, 2049, 16496},
    {16384, 4096, 16873},
    {16384, 4097, 16872},
    {16384, 6144, 17484},
    {16384, 6145, 17488},
    {16384, 8192, 18304},
    {16384, 8193, 18308},
    {16384, 10240, 19310},
    {16384, 10241, 19333},
    {16384, 12288, 20486},
    {16384, 12289, 20479},
    {16384, 14336, 21761},
    {16384, 14337, 21769},
    {16391, 2048, 16502},
    {16391, 2049, 16503},
    {16391, 4097, 16880},
    {16391, 4098, 16879},
    {16391, 6147, 17491},
    {16391, 6148, 17497},
    {16391, 8195, 18312},
    {16391, 8196, 18317},
    {16391, 10244, 19319},
    {16391, 10245, 19341},
    {16391, 12294, 20495},
    {16391, 12295, 20488},
    {16391, 14343, 21770},
    {16391, 14344, 21780},
    {1000003, 125000, 1006778},
    {1000003, 125001, 1006870},
    {1000003, 250000, 1029850},
    {1000003, 250001, 1029788},
    {1000003, 375001, 1067141},
    {1000003, 375002, 1067387},
    {1000003, 500001, 1117191},
    {1000003, 500002, 1117436},
    {1000003, 625002, 1178593},
    {1000003, 625003, 1179996},
    {1000003, 750003, 1250370},
    {1000003, 750004, 1249944},
    {1000003, 875003, 1328220},
    {1000003, 875004, 1328621},
    {2147483647, 268435455, 2147483647},
    {2147483647, 268435456, 2147483647},
    {2147483647, 536870911, 2147483647},
    {2147483647, 536870912, 2147483647},
    {2147483647, 805306368, 2147483647},
    {2147483647, 805306369, 2147483647},
    {2147483647, 1073741823, 2147483647},
    {2147483647, 1073741824, 2147483647},
    {2147483647, 1342177279, 2147483647},
    {2147483647, 1342177280, 2147483647},
    {2147483647, 1610612736, 2147483647},
    {2147483647, 1610612737, 2147483647},
    {2147483647, 1879048192, 2147483647},
    {2147483647, 1879048193, 2147483647},
    {77777776, 9722222, 78304713},
    {77777776, 9722223, 78311835},
    {77777776, 19444444, 80099149},
    {77777776, 19444445, 80094397},
    {77777776, 29166666, 82999670},
    {77777776, 29166667, 83018663},
    {77777776, 38888888, 86892360},
    {77777776, 38888889, 86911349},
    {77777776, 48611110, 91668022},
    {77777776, 48611111, 91777204},
    {77777776, 58333332, 97250702},
    {77777776, 58333333, 97217472},
    {77777776, 68055554, 103305729},
    {77777776, 68055555, 103336589},
};

#endif
