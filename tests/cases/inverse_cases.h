// inverse_cases.h - listed results of the hypotenuse estimate and the inverse trigonometry,
// shared by the host tests and the bare-metal runner. Data only: no test framework, no
// library beyond <stdint.h> and the public header (for the sentinel names).
#ifndef QX_CASES_INVERSE_H
#define QX_CASES_INVERSE_H

#include <stdint.h>

#include "qx_math.h"

// QX_hypot_fast8(x, y) == expected.
struct QxHypotFastCase {
    int32_t x, y, expected;
};

inline constexpr QxHypotFastCase kHypotFast8Cases[] = {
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

// QX_acos(value, radix, out_radix) == expected; the same table drives QX_asin through
// asin = (pi/2)_r - acos, checked separately below.
struct QxAcosCase {
    int32_t value;
    uint32_t radix, out_radix;
    int32_t expected;
};

inline constexpr QxAcosCase kAcosCases[] = {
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
};

// QX_asin(value, radix, out_radix) == expected.
inline constexpr QxAcosCase kAsinCases[] = {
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
};

// QX_atan2(y, x, out_radix) == expected.
struct QxAtan2Case {
    int32_t y, x;
    uint32_t out_radix;
    int32_t expected;
};

inline constexpr QxAtan2Case kAtan2Cases[] = {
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
inline constexpr QxAcosCase kAtanCases[] = {
    {65536, 16, 16, 51492},
    {1, 0, 16, 51492},
    {-65536, 16, 16, -51492},
    {0, 16, 16, 0},
    {65536000, 16, 16, 102880}, // 1000.0
    // Input radix 31: the unit x component is 1.0, not INT32_MIN read as -1.0.
    {INT32_MIN, 31, 16, -51492},
    {0, 31, 16, 0},
    {65536, 48, 16, 51492}, // radix 48 is 16
};

// QX_hypot_fast8(max, min) == expected on both sides of each of the seven region boundaries
// (max/8, max/4, max/2 - max/8, max/2, ceil(max/2) + max/8, max - max/4, max - max/8, every
// shift a floor), for even and odd maxima, small and at the top of the range.
inline constexpr QxHypotFastCase kHypotFast8BoundaryCases[] = {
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

// qx_atan2_bam(y, x) == expected (BAM: 65536 steps to the turn).
struct QxAtan2BamCase {
    int32_t y, x;
    uint16_t expected;
};

inline constexpr QxAtan2BamCase kAtan2BamCases[] = {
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
