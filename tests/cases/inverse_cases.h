// inverse_cases.h - listed results of the inverse trigonometry, shared by the host tests and
// the bare-metal runner. Data only: no test framework, no library beyond <stdint.h> and the
// public header (for the sentinel names).
#ifndef QX_CASES_INVERSE_H
#define QX_CASES_INVERSE_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

// QX_acos(value, radix, out_radix) == expected; the same table drives QX_asin through
// asin = (pi/2)_r - acos, checked separately below.
struct QxAcosCase {
    int32_t value;
    uint32_t radix, out_radix;
    int32_t expected;
};

QX_CASES_TABLE QxAcosCase kAcosCases[] = {
    {0, 16, 16, 102944},
    {65536, 16, 16, 0},
    {-65536, 16, 16, 205887},
    {32768, 16, 16, 68624}, // 0.5: index 43, A = 5461, B = 10923, R = 17156
    {-32768, 16, 16, 137248},
    {65535, 16, 16, 362}, // square-root branch
    {-65535, 16, 16, 205525},
    // Beyond +-1.0: the nearer end of the domain.
    {70000, 16, 16, 0},
    {-70000, 16, 16, 205887},
    {INT32_MIN, 16, 16, 205887},
    {INT32_MAX, 16, 16, 0},
    // Branch threshold at radix 15: table at 32647, square root from 32648.
    {32647, 15, 16, 5628},
    {32648, 15, 16, 5608},
    // Output radix of the radian conversion.
    {0, 16, 0, 1},
    {0, 16, 8, 402},
    {0, 16, 14, 25736},
    {0, 16, 15, 51472},
    {0, 16, 20, 1647104},
    // pi at low output radixes comes from the constant, not from the conversion.
    {-65536, 16, 0, 3},
    {-65536, 16, 8, 804},
    {-65536, 16, 14, 51471},
    {-65536, 16, 15, 102943},
    // Input radix 0: only -1, 0, 1 lie in the domain.
    {0, 0, 16, 102944},
    {1, 0, 16, 0},
    {-1, 0, 16, 205887},
    // Input radix 31: the whole int32 range is -1.0 .. 1 - 2^-31; -1.0 itself is INT32_MIN.
    {INT32_MIN, 31, 16, 205887},
    {0, 31, 16, 102944},
    {0x40000000, 31, 16, 68624}, // 0.5, as at radix 16
    {-0x40000000, 31, 16, 137248},
    // Output radix 30: pi/2 fits, pi wraps to its low 32 bits (205887 << 14).
    {0, 16, 30, 1686634496},
    {-65536, 16, 30, (int32_t)(205887u << 14)},
    // Radixes above 31 use their low five bits.
    {32768, 48, 16, 68624},
    {32768, 16, 48, 68624},
    // 1.0 at radixes above 15 is a 32-bit word (2^radix): 0.5, -0.75 and 0.5 again.
    {0x00800000, 24, 16, 68624},
    {-0x00C00000, 24, 20, 2536320},
    {0x40000000, 31, 16, 68624},
};

// QX_asin(value, radix, out_radix) == expected.
QX_CASES_TABLE QxAcosCase kAsinCases[] = {
    {0, 16, 16, 0},
    {65536, 16, 16, 102944},
    {-65536, 16, 16, -102943}, // 102944 - 205887: the constants are rounded separately
    {32768, 16, 16, 34320},    // 102944 - 68624
    {INT32_MIN, 16, 16, -102943},
    {70000, 16, 16, 102944},
    // Output radix 30: the arc sine always fits (|asin| <= pi/2 < 2.0).
    {65536, 16, 30, 1686634496},
    {-65536, 16, 30, -1686618112}, // (102944 << 14) - (205887 << 14)
    {INT32_MIN, 31, 30, -1686618112},
    // 0.5 at radixes 24 and 31: 1.0 = 2^radix as a 32-bit word.
    {0x00800000, 24, 16, 34320},
    {0x40000000, 31, 16, 34320},
};

// QX_atan2(y, x, out_radix) == expected.
struct QxAtan2Case {
    int32_t y, x;
    uint32_t out_radix;
    int32_t expected;
};

QX_CASES_TABLE QxAtan2Case kAtan2Cases[] = {
    // A vector whose ratio t = min * 32768 / h (radix 15) would move by one step with any
    // other scale, and one with t = 2753, the smallest ratio taken through the arc sine
    // rather than as its own angle.
    {64315, 8497, 16, 94332},
    {18435772, 1556001, 16, 97428},
    // Axes and the zero vector.
    {0, 0, 16, 0},
    {1, 0, 16, 102944},
    {-1, 0, 16, -102944},
    {0, 1, 16, 0},
    {0, -1, 16, 205887},
    {INT32_MIN, 0, 16, -102944},
    {0, INT32_MIN, 16, 205887},
    // Diagonals in the four quadrants (pi/4 = 0.78540).
    {65536, 65536, 16, 51492},
    {-65536, -65536, 16, -154395},
    {65536, -65536, 16, 154395},
    {-65536, 65536, 16, -51492},
    // Small-angle branch; normalisation of tiny vectors is exact.
    {1, 20, 16, 3268}, // t = 1634 after normalisation
    {20, 1, 16, 99676},
    {5504, 65536, 16, 5480},
    {5505, 65536, 16, 5480},
    // A component below 2^-15 of the other is lost.
    {1, 65536, 16, 0},
    // The most negative value as a component: magnitude exactly 2^31.
    {INT32_MIN, 1, 16, -102944},
    {1, INT32_MIN, 16, 205887},
    {INT32_MIN, INT32_MIN, 16, -154395},
    // Normalised to (32768, 32767): h = 46338, t = 23171, A = 8192, B = 8192, R = 12868.
    {INT32_MIN, INT32_MAX, 16, -51472},
    // Output radix.
    {65536, 65536, 0, 1},
    {65536, 65536, 8, 202},
    {65536, 65536, 14, 12873},
    {65536, 65536, 15, 25746},
    {65536, 65536, 20, 823872},
    {65536, 65536, 48, 51492}, // low five bits: 16
};

// QX_atan(value, radix, out_radix) == expected.
QX_CASES_TABLE QxAcosCase kAtanCases[] = {
    {65536, 16, 16, 51492},
    {1, 0, 16, 51492},
    {-65536, 16, 16, -51492},
    {0, 16, 16, 0},
    {65536000, 16, 16, 102880}, // 1000.0
    // Input radix 31: the unit x component is 1.0, not INT32_MIN read as -1.0.
    {INT32_MIN, 31, 16, -51492},
    {0, 31, 16, 0},
    {65536, 48, 16, 51492}, // radix 48 is 16
    // 1.0, -3.0 and 0.5 at radixes 20, 28 and 31: the x axis 2^radix as a 32-bit word.
    {0x100000, 20, 16, 51492},
    {-0x30000000, 28, 16, -81864},
    {0x40000000, 31, 16, 30416},
};

// qx_atan2_bam(y, x) == expected (BAM: 65536 steps to the turn).
struct QxAtan2BamCase {
    int32_t y, x;
    uint16_t expected;
};

QX_CASES_TABLE QxAtan2BamCase kAtan2BamCases[] = {
    // Axes and the zero vector are exact; INT32_MIN is the magnitude 2^31.
    {0, 0, 0},
    {0, 1, 0},
    {0, -1, 32768},
    {1, 0, 16384},
    {-1, 0, 49152},
    {0, INT32_MIN, 32768},
    {INT32_MIN, 0, 49152},
    {INT32_MAX, 0, 16384},
    {0, INT32_MAX, 0},
    // Diagonals: one step above the true 8192 (the estimate's ratio), mirrored exactly.
    {1, 1, 8193},
    {-1, -1, 40961},
    {1, -1, 24575},
    {-1, 1, 57343},
    {65536, 65536, 8193},
    {INT32_MIN, INT32_MIN, 40961},
    // Normalised to (32768, 32767): steep by one unit.
    {INT32_MIN, INT32_MAX, 57344},
    {INT32_MAX, INT32_MIN, 24576},
    // A component below 2^-15 of the other is lost: the axis angle.
    {1, 65536, 0},
    {-1, 65536, 0},
    {1, -65536, 32768},
    // Either side of the small-angle edge: sines 2752 (the angle is t / pi) and 2753 (the
    // table), flat and steep.
    {2764, 32768, 876},
    {2765, 32768, 877},
    {32768, 2764, 15508},
    {32768, 2765, 15507},
    // 30 and 60 degrees (5461.3 and 10922.7), a 3-4-5 triangle (6704.4 and 42440.4).
    {37837, 65536, 5458},
    {113512, 65536, 10926},
    {3, 4, 6710},
    {-4, -3, 42442},
};

#endif
