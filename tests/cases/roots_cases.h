// roots_cases.h - listed results of the square root and the exact hypotenuse, shared by the
// host tests and the bare-metal runner. Data only: no test framework, no library beyond
// <stdint.h> and the public header (for the sentinel names).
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

#endif
