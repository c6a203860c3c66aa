// core_cases.h - listed results of the fixed-point core, shared by the host tests and the
// bare-metal runner. Data only: no test framework, no library beyond <stdint.h>.
#ifndef QX_CASES_CORE_H
#define QX_CASES_CORE_H

#include <stdint.h>

#include "cases_table.h"

struct QxCase2 { // f(a, b) == expected
    int32_t a, b, expected;
};

// QX_FixMuls: rounded s15.16 product, wraps outside the range.
QX_CASES_TABLE QxCase2 kFixMulsCases[] = {
    {3, 32768, 2},                     // 1.5 steps round up to 2
    {-3, 32768, -1},                   // -1.5 steps round toward +inf
    {-1, 32768, 0},                    // -0.5 steps round to 0
    {50000, 50000, 38147},             // 0.763 * 0.763
    {13107200, 13107200, -1673527296}, // 200.0 * 200.0 wraps to 0x9C400000
    {65536, 65536, 65536},             // 1 * 1
    {-65536, 65536, -65536},
    {INT32_MIN, INT32_MIN, 0},      // 2^62 >> 16 = 2^46: low 32 bits are 0
    {INT32_MIN, -1, 32768},         // 2^31 / 2^16
    {INT32_MAX, INT32_MAX, -65536}, // (2^31-1)^2 / 2^16 rounded, wrapped
};

// QX_FixMulSat: rounded s15.16 product saturated to [-2^31, 2^31 - 1].
QX_CASES_TABLE QxCase2 kFixMulSatCases[] = {
    {50000, 50000, 38147},
    {13107200, 13107200, INT32_MAX},
    {-13107200, 13107200, INT32_MIN},
    {INT32_MIN, INT32_MIN, INT32_MAX},
    {INT32_MIN, 65536, INT32_MIN}, // exactly -2^31: the lower bound itself
    {INT32_MAX, 65536, INT32_MAX},
    {0x7FFF0000, 65536, 0x7FFF0000}, // high word 0x7FFF: the largest that fits, not saturated
    {0x7FFF0000, 65537, 0x7FFF7FFF}, // 32767.99998: still high word 0x7FFF
    {-0x7FFF0000, 65536, -0x7FFF0000},
    {0x40000000, 0x20000, INT32_MAX}, // 16384 * 2 = 2^15: high word 0x8000, the first over
    {INT32_MIN, -65536, INT32_MAX},   // +2^31 does not fit
    {3, 32768, 2},
    {-3, 32768, -1},
    // 143163392 * 983055 = 2^47 - 2^15: the floor quotient is 2^31 - 1 and the rounding half
    // carries it to 2^31, out of range; negated, the tie -2^31 + 1/2 rounds up to -2^31 + 1.
    {143163392, 983055, INT32_MAX},
    {-143163392, 983055, INT32_MIN + 1},
    {143163391, 983055, 2147483632}, // one factor step below: 2^31 - 1 - 15.0
};

// QX_FixAddSat: exact sum saturated to [-2^31, 2^31 - 1].
QX_CASES_TABLE QxCase2 kFixAddSatCases[] = {
    {0x70000000, 0x20000000, INT32_MAX},
    {INT32_MAX, 0, INT32_MAX},
    {0, 0, 0},
    {5, -3, 2},
    {INT32_MAX, 1, INT32_MAX},
    {INT32_MAX, INT32_MAX, INT32_MAX},
    {-0x70000000, -0x20000000, INT32_MIN}, // negative overflow saturates too
    {INT32_MIN, -1, INT32_MIN},
    {INT32_MIN, INT32_MIN, INT32_MIN},
    {INT32_MIN, 0, INT32_MIN},
    {INT32_MIN, INT32_MAX, -1},
    {-1, -2147483647, INT32_MIN}, // exactly -2^31, no overflow
};

// QX_DIV (64-bit, rounded) and QX_DIV32 (32-bit, truncated) at radix r.
struct QxDivCase {
    int32_t a, b;
    uint32_t r;
    int32_t expected;
};

QX_CASES_TABLE QxDivCase kDivCases[] = {
    {7, 3, 16, 152917},
    {22, 7, 16, 205970},
    {-7, 3, 16, -152917}, // ties and rounding are symmetric about zero
    {7, -3, 16, -152917},
    {1, 2, 0, 1}, // 0.5 rounds away from zero
    {-1, 2, 0, -1},
    {0, 5, 16, 0},
    {1, 0, 16, 0x7FFFFFFF}, // division by zero: QX_POS_INF for a >= 0
    {0, 0, 16, 0x7FFFFFFF},
    {-1, 0, 16, -0x7FFFFFFF},       // and QX_NEG_INF for a < 0
    {32767, 1, 16, 2147418112},     // 32767 * 2^16 fits: no saturation
    {65536, 1, 16, 0x7FFFFFFF},     // 2^32 saturates high
    {-65536, 1, 16, INT32_MIN},     // -2^32 saturates low
    {INT32_MIN, -1, 0, 0x7FFFFFFF}, // +2^31 saturates
    {INT32_MIN, 1, 0, INT32_MIN},
    {INT32_MIN, INT32_MIN, 31, 0x7FFFFFFF}, // 1.0 at radix 31 would be 2^31: saturates
};

QX_CASES_TABLE QxDivCase kDiv32Cases[] = {
    {7, 3, 8, 597},        {-7, 3, 8, -597}, // truncated toward zero
    {1, 0, 8, 0x7FFFFFFF}, {-1, 0, 8, -0x7FFFFFFF},
    {0, 0, 8, 0x7FFFFFFF}, {INT32_MIN, -1, 0, 0x7FFFFFFF},
    {100, 7, 0, 14},
};

// qx_mul: the exact product at radix r, rounded to nearest with ties away from zero,
// saturated to [-2^31, 2^31 - 1].
struct QxMulCase {
    int32_t a, b;
    uint32_t r;
    int32_t expected;
};

QX_CASES_TABLE QxMulCase kMulCases[] = {
    {25165824, 37748736, 24, 56623104}, // 1.5 * 2.25 = 3.375 at radix 24
    {3, 32768, 16, 2},                  // 1.5 steps: away from zero
    {-3, 32768, 16, -2},                // -1.5 steps: away from zero (QX_FixMuls gives -1)
    {1, 32768, 16, 1},                  // 0.5 step rounds up in magnitude
    {-1, 32768, 16, -1},
    {1, 32767, 16, 0},                   // just below half a step
    {13107200, 13107200, 16, INT32_MAX}, // 200.0 * 200.0
    {-13107200, 13107200, 16, INT32_MIN},
    {INT32_MIN, 65536, 16, INT32_MIN},      // -32768.0 * 1.0 is exact
    {INT32_MIN, -65536, 16, INT32_MAX},     // +32768.0 does not fit
    {INT32_MIN, INT32_MIN, 31, INT32_MAX},  // (-1.0)^2 = 1.0 is just out of range at 31
    {INT32_MIN, INT32_MAX, 31, -INT32_MAX}, // -1.0 * (1 - 2^-31)
    {INT32_MAX, INT32_MAX, 31, 2147483646}, // (1 - 2^-31)^2 rounded
    {46341, 46341, 0, INT32_MAX},           // radix 0: plain saturating integer product
    {-46341, 46340, 0, -2147441940},
    {7, 9, 0, 63},
    {0, INT32_MIN, 16, 0},
    {5, 3, 48, 0}, // radix 48 uses its low five bits: radix 16, 15 steps^2 rounds to 0
    // 143163392 * 983055 = 2^47 - 2^15: 2^31 - 1/2 rounds away to 2^31, out of range, and
    // -2^31 + 1/2 to -2^31, in range (at radix 16, and at 48 through the general path).
    {143163392, 983055, 16, INT32_MAX},
    {-143163392, 983055, 16, INT32_MIN},
    {143163392, 983055, 48, INT32_MAX},
    {-143163392, 983055, 48, INT32_MIN},
    {-143163392, -983055, 16, INT32_MAX},
    {-3, -32768, 16, 2}, // +1.5 steps from two negative factors
    {3, -32768, 48, -2},
};

// qx_div at radix r with its rounding and saturation (also QX_DIV's results).
QX_CASES_TABLE QxDivCase kQxDivCases[] = {
    {458752, 196608, 16, 152917}, // 7.0 / 3.0
    {-1, 131072, 16, -1},         // -0.5 step: away from zero
    {1, 131072, 16, 1},
    {65536000, 655, 16, INT32_MAX}, // 1000.0 / 0.01
    {-65536000, 655, 16, INT32_MIN},
    {1, 3, 31, 715827883},                  // 1/3 at radix 31, rounded up
    {INT32_MIN, 1, 31, INT32_MIN},          // -2^62 / 1 saturates
    {INT32_MAX, INT32_MIN, 31, -INT32_MAX}, // -(1 - 2^-31) at radix 31
    {5, 0, 16, 0x7FFFFFFF},                 // QX_POS_INF
    {-5, 0, 16, -0x7FFFFFFF},               // QX_NEG_INF
    {10, 4, 0, 3},                          // 2.5 away from zero
    {-10, 4, 0, -3},
    {INT32_MAX, 1, 0, INT32_MAX},
    {INT32_MAX, 2, 1, INT32_MAX}, // exactly 2^31 - 1
    {INT32_MIN, 2, 1, INT32_MIN}, // exactly -2^31
};

#endif
