// text_cases.h - listed results of the printers and the parser, shared by the host tests and
// the bare-metal runner. Data only: no test framework, no library beyond <stdint.h>.
#ifndef QX_CASES_TEXT_H
#define QX_CASES_TEXT_H

#include <stdint.h>

#include "cases_table.h"

// QX_printNumD(sink, value, pad) emits text and returns count.
struct QxPrintDCase {
    int32_t value, pad;
    const char* text;
    int32_t count;
};

QX_CASES_TABLE QxPrintDCase kPrintNumDCases[] = {
    {-5, 4, "  -5", 4},                // spaces before the sign
    {INT32_MIN, 0, "-2147483648", 11}, // magnitude 2^31 as unsigned
    {0, 5, "    0", 5},
    {12345, 3, "12345", 5}, // pad below the width adds nothing
    {INT32_MAX, 0, "2147483647", 10},
    {0, 0, "0", 1},
    {9, -7, "9", 1},  // negative pad never pads
    {10, 2, "10", 2}, // digit count steps at each power of ten
    {1000000000, 11, " 1000000000", 11},
    {999999999, 0, "999999999", 9},
    {-1, 3, " -1", 3},
};

// QX_printNumF(sink, value, radix, pad, prec) emits text and returns count.
struct QxPrintFCase {
    int32_t value;
    uint32_t radix;
    int32_t pad, prec;
    const char* text;
    int32_t count;
};

QX_CASES_TABLE QxPrintFCase kPrintNumFCases[] = {
    {1011351, 13, 6, 3, "123.455", 7}, // 123.4559326: truncated, wider than pad
    {-1011351, 13, 6, 3, "-123.455", 8},
    {1011351, 13, 8, 5, "123.45593", 9},
    {-1011351, 13, 8, 5, "-123.45593", 10},
    {0, 16, 8, 3, "   0.000", 8},
    {-98304, 16, 8, 2, "   -1.50", 8},
    {2147483647, 16, 0, 5, "32767.99998", 11}, // truncated, not 32768.00000
    {INT32_MIN, 16, 0, 2, "-32768.00", 9},
    {65535, 16, 0, 3, "0.999", 5},
    {-1, 16, 0, 6, "-0.000015", 9}, // the sign belongs to the whole value
    {-1, 16, 0, 0, "-0", 2},
    {12288, 12, 0, 0, "3", 1},                // prec 0: no full stop
    {5, 0, 0, 2, "5.00", 4},                  // radix 0: every fraction digit is 0
    {1, 16, 0, 16, "0.0000152587890625", 18}, // all 16 fraction digits of 2^-16 exact
    {1, 16, 0, 20, "0.00001525878906250000", 22},
    {98304, 16, -3, -2, "1", 1}, // negative pad and prec
    {98304, 16, 4, 1, " 1.5", 4},
    // Radixes 29 to 31: ten times the fraction needs 35 bits; the digits stay exact.
    {1073741824, 31, 0, 4, "0.5000", 6},
    {INT32_MAX, 31, 0, 12, "0.999999999534", 14},
    {INT32_MIN, 31, 0, 3, "-1.000", 6},
    {-1, 31, 0, 31, "-0.0000000004656612873077392578125", 34}, // 2^-31 exactly
    {INT32_MAX, 29, 0, 10, "3.9999999981", 12},
    {INT32_MAX, 30, 0, 10, "1.9999999990", 12},
    {INT32_MAX, 28, 0, 10, "7.9999999962", 12},
    // A radix above 31 uses its low five bits: 48 is 16, 32 is 0.
    {98304, 48, 0, 2, "1.50", 4},
    {7, 32, 0, 1, "7.0", 3},
};

// QX_printNumH(sink, value, prefix) emits text and returns count.
struct QxPrintHCase {
    int32_t value, prefix;
    const char* text;
    int32_t count;
};

QX_CASES_TABLE QxPrintHCase kPrintNumHCases[] = {
    {0x1234ABCD, 7, "0x1234abcd", 10}, // any non-zero flag gives the prefix
    {255, 0, "000000ff", 8},           {-1, 0, "ffffffff", 8},         {0, 1, "0x00000000", 10},
    {INT32_MIN, -1, "0x80000000", 10}, {0x0FEDCBA9, 0, "0fedcba9", 8},
};

// QX_numstr(text, radix) == expected; text may be null.
struct QxNumstrCase {
    const char* text;
    uint32_t radix;
    int32_t expected;
};

QX_CASES_TABLE QxNumstrCase kNumstrCases[] = {
    {nullptr, 16, 0},
    {nullptr, 0, 0},
    {"", 16, 0},
    {"   ", 16, 0},
    {"-", 16, 0},
    {"+", 16, 0},
    {"1.5", 16, 98304},
    {"0.1", 16, 6553},   // 6553.6 truncated
    {"-0.1", 16, -6553}, // truncated toward zero
    {"3.14159", 16, 205887},
    {".5", 16, 32768},
    {"-.75", 16, -49152},
    {"1.", 16, 65536}, // a point without a digit after it is not read
    {"5.x", 16, 327680},
    {"  12.25xyz", 16, 802816},
    {"007.50", 16, 491520},
    {"0.999999999", 16, 65535},
    {"0.9999999999", 16, 65535},   // the tenth digit would carry but is dropped
    {"0.0000152587890625", 16, 0}, // only "000015258" is used
    {"1e3", 16, 65536},
    {"32767.99999", 16, 2147483647},
    {"1.5", 0, 1},
    {"1.5", 8, 384},
    {"1.999999999", 30, 2147483646},
    {"- 5", 16, 0},
    {"+-1", 16, 0},
    {"--1", 16, 0},
    {"\n5", 16, 0},            // a newline is not a blank
    {"\t \t-1.5", 16, -98304}, // tabs are
    {"+2.25", 4, 36},
    {".", 16, 0},
    {"-.", 16, 0},
    {"x1", 16, 0},
    // Beyond the 32-bit range the result saturates instead of wrapping.
    {"32768", 16, 2147483647},
    {"-32768", 16, INT32_MIN}, // exactly representable
    {"-32768.0001", 16, INT32_MIN},
    {"4294967297", 0, 2147483647},
    {"4294967296", 0, 2147483647},
    {"2147483647", 0, 2147483647},
    {"2147483648", 0, 2147483647},
    {"-2147483648", 0, INT32_MIN},
    {"-2147483649", 0, INT32_MIN},
    {"-4294967297", 0, INT32_MIN},
    {"99999999999999999999999999999999", 0, 2147483647},
    {"-99999999999999999999999999999999.5", 31, INT32_MIN},
    {"1", 31, 2147483647}, // 2^31 does not fit
    {"-1", 31, INT32_MIN}, // -2^31 does
    {"0.5", 31, 1073741824},
    {"0.999999999", 31, 2147483645},
    {"65535.99998", 15, 2147483647}, // 65535 * 2^15 + 32767.3
    {"65536", 15, 2147483647},
    {"000000000000000000000000000042", 0, 42}, // leading zeros are not digits of value
    {"00000000002147483648", 0, 2147483647},
    {"-00000000002147483648", 0, INT32_MIN},
    // Integer parts past 2^31 saturate however they are accumulated: 2684354559 is the last
    // ten-digit part exact in 32 bits from a nine-digit one below 2^28, 2684354560 the first
    // after it; 65529 / 65530 sit on each side of the 16-bit products of an 8-bit core.
    {"2684354559", 0, 2147483647},
    {"2684354560", 0, 2147483647},
    {"-2684354560.5", 0, INT32_MIN},
    {"65529", 0, 65529},
    {"-65530", 0, -65530},
    {"65530.5", 15, 2147303424},
    {"6553.9", 4, 104862},
    // Fraction digits: fewer than nine, exactly nine, and the tenth only skipped.
    {"0.00001", 31, 21474},
    {"0.123456789", 31, 265121435},
    {"0.1234567891", 31, 265121435},
    // Seven to nine fraction digits at radix 16 to 18, on each side of 2^-16 =
    // 0.0000152587890625: the floor from all the digits held, the tenth never counted.
    {"0.0000152", 16, 0},
    {"0.00001526", 16, 1},
    {"0.000015258", 16, 0},
    {"0.0000152588", 16, 0},
    {"0.999999999", 16, 65535},
    {"-12345.6789012", 16, -809086412},
    {"32767.99998474", 16, 2147483646},
    {"1.23456789", 18, 323634},
    {"0.1234567", 17, 16181},
    // A radix above 31 uses its low five bits: 48 is 16, 32 is 0.
    {"1.5", 48, 98304},
    {"1.5", 32, 1},
};

// qx_parse(text, &end, radix, &status): the value, the status (0 ok, 1 no number, 2 range)
// and the number of characters used (end - text).
struct QxParseCase {
    const char* text;
    uint32_t radix;
    int32_t expected;
    int status;
    int used;
};

QX_CASES_TABLE QxParseCase kParseCases[] = {
    {"1.1", 16, 72090, 0, 3}, // 72089.6 rounded
    {"0.3", 16, 19661, 0, 3}, // 19660.8
    {"0.1", 16, 6554, 0, 3},
    {"-0.1", 16, -6554, 0, 4},
    {"0.5", 0, 1, 0, 3},   // a tie goes away from zero
    {"-2.5", 0, -3, 0, 4}, // on both sides
    {"2.4999999999999999999999999999999999999", 0, 2, 0, 39},
    {"0.00000762939453125", 16, 1, 0, 19}, // exactly half a step: up
    {"0.00000762939453124", 16, 0, 0, 19}, // just below half a step
    {"0.0000076293945312500000000000000000000001", 16, 1, 0, 42},
    {"-0.00000762939453125", 16, -1, 0, 20},
    {"abc", 16, 0, 1, 0},
    {"1,5", 16, 65536, 0, 1},
    {"40000", 16, 2147483647, 2, 5},
    {"-40000x", 16, INT32_MIN, 2, 6},
    {"32767.99999", 16, 2147483647, 0, 11},  // 2147483646.9 rounds to the top
    {"32767.999995", 16, 2147483647, 2, 12}, // rounds to 2^31
    {"-32768", 16, INT32_MIN, 0, 6},
    {"-32768.000007", 16, INT32_MIN, 0, 13}, // -2^31 - 0.46 rounds to -2^31
    {"-32768.000008", 16, INT32_MIN, 2, 13}, // -2^31 - 0.52: out of range
    {"5.", 16, 327680, 0, 2},                // the point is used
    {".5", 16, 32768, 0, 2},
    {"-.75e3", 16, -49152, 0, 4},
    {"1e3", 16, 65536, 0, 1},
    {".", 16, 0, 1, 0},
    {"-", 16, 0, 1, 0},
    {"+", 16, 0, 1, 0},
    {"", 16, 0, 1, 0},
    {"   ", 16, 0, 1, 0},
    {"- 5", 16, 0, 1, 0},
    {"+-1", 16, 0, 1, 0},
    {"-.x", 16, 0, 1, 0},
    {" \t\n\v\f\r+7.25", 8, 1856, 0, 11}, // all C white space is skipped
    {"1", 31, 2147483647, 2, 1},          // 2^31 does not fit
    {"-1", 31, INT32_MIN, 0, 2},
    {"0.9999999995343387126922607421875", 31, 2147483647, 0, 33},  // exactly the top
    {"0.99999999976716935634613037109374", 31, 2147483647, 0, 34}, // below 2^31 - 0.5
    {"0.99999999976716935634613037109375", 31, 2147483647, 2, 34}, // 2^31 - 0.5: 2^31
    {"4294967296", 0, 2147483647, 2, 10},
    {"-2147483648", 0, INT32_MIN, 0, 11},
    {"-2147483648.5", 0, INT32_MIN, 2, 13},
    {"2147483647.4999", 0, 2147483647, 0, 15},
    {"99999999999999999999999999999999", 0, 2147483647, 2, 32},
    // integer parts past ten digits, with a fraction that rounds up to a whole unit (radix
    // 0) or with none, at both signs and several radixes: all saturate
    {"42949672950.5", 0, 2147483647, 2, 13},
    {"-42949672950.5", 0, INT32_MIN, 2, 14},
    {"42949672950", 0, 2147483647, 2, 11},
    {"-42949672959.4", 0, INT32_MIN, 2, 14},
    {"4294967295000.99", 1, 2147483647, 2, 16},
    {"-4294967295000", 16, INT32_MIN, 2, 14},
    {"000000000000000000000000000042.5", 1, 85, 0, 32},
    {"1.5", 48, 98304, 0, 3}, // radix 48 is 16
};

// qx_format(buf, size, value, radix, prec) with a buffer large enough: the text.
struct QxFormatCase {
    int32_t value;
    uint32_t radix;
    int prec;
    const char* text;
};

QX_CASES_TABLE QxFormatCase kFormatCases[] = {
    {72090, 16, 2, "1.10"}, // "1.1" parsed
    {19661, 16, 2, "0.30"},
    {6554, 16, 1, "0.1"},
    {6553, 16, 1, "0.1"}, // QX_NUM(0.1, 16): 0.09999 rounds up
    {-6553, 16, 1, "-0.1"},
    {INT32_MAX, 16, 4, "32768.0000"}, // the carry runs into the integer part
    {INT32_MAX, 16, 5, "32767.99998"},
    {INT32_MAX, 16, 0, "32768"},
    {INT32_MIN, 16, 2, "-32768.00"},
    {-1, 16, 2, "0.00"}, // never "-0.00"
    {-1, 16, 0, "0"},
    {-32768, 16, 0, "-1"}, // -0.5 rounds away from zero
    {32767, 16, 0, "0"},
    {-1, 16, 5, "-0.00002"},
    {1, 31, 12, "0.000000000466"},
    {-1, 31, 31, "-0.0000000004656612873077392578125"},
    {INT32_MIN, 31, 1, "-1.0"},
    {INT32_MIN, 0, 0, "-2147483648"},
    {INT32_MAX, 0, 3, "2147483647.000"},
    {98304, 16, 0, "2"}, // 1.5: away from zero
    {-98304, 16, 0, "-2"},
    {655360, 16, 0, "10"},
    {999, 10, 2, "0.98"},  // 0.9755859375
    {1023, 10, 2, "1.00"}, // 0.9990234375
    {1024000, 10, 1, "1000.0"},
    {5, 1, 0, "3"}, // 2.5
    {5, 1, 3, "2.500"},
    {0, 16, 0, "0"},
    {98304, 48, 1, "1.5"}, // radix 48 is 16
};

#endif
