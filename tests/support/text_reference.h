// text_reference.h - independent references for the printer tests, shared by the host tests
// and the bare-metal runner: C headers only, no std::, no heap, no exceptions.
#ifndef QX_TEST_TEXT_REFERENCE_H
#define QX_TEST_TEXT_REFERENCE_H

#include <stdint.h>

#include "cases/cases_table.h"

namespace qx_ref {

// The exact decimal expansion of frac / 2^r (frac < 2^r, r <= 31) as r digits: frac * 5^r
// written out in r places by schoolbook decimal multiplication, independent of the printer's
// shifts and masks. out receives r digits (leading zeros included) and a terminating '\0', so
// it needs r + 1 characters.
inline void exact_fraction_digits(uint32_t frac, uint32_t r, char* out) {
    int d[40] = {}; // least significant first; frac * 5^r < 10^r needs at most 31 digits
    unsigned len = 0;
    for (uint32_t f = frac; f != 0; f /= 10)
        d[len++] = (int)(f % 10);
    for (uint32_t k = 0; k < r; ++k) {
        int carry = 0;
        for (unsigned i = 0; i < len; ++i) {
            const int y = d[i] * 5 + carry;
            d[i] = y % 10;
            carry = y / 10;
        }
        while (carry != 0) {
            d[len++] = carry % 10;
            carry /= 10;
        }
    }
    for (uint32_t i = 0; i < r; ++i)
        out[i] = (char)('0' + d[r - 1 - i]);
    out[r] = '\0';
}

// Raw values of every sign, magnitude and bit-pattern class, listed first in every spread of
// sample values.
QX_CASES_TABLE int32_t kFixedSampleValues[] = {0,
                                               1,
                                               -1,
                                               2,
                                               -2,
                                               9,
                                               10,
                                               99,
                                               100,
                                               65535,
                                               65536,
                                               -65536,
                                               98304,
                                               -98304,
                                               1011351,
                                               -1011351,
                                               999999999,
                                               1000000000,
                                               INT32_MAX,
                                               INT32_MIN,
                                               INT32_MAX - 1,
                                               INT32_MIN + 1,
                                               0x40000000,
                                               -0x40000000,
                                               0x55555555,
                                               -0x55555555};
QX_CASES_TABLE unsigned kFixedSampleCount =
    sizeof kFixedSampleValues / sizeof kFixedSampleValues[0];

// A spread of raw values: the fixed ones, then random_count from a fixed pseudo-random
// sequence whose magnitudes vary too (a random right shift), so small values get their share.
// v needs kFixedSampleCount + random_count entries; returns how many it wrote. The sign is
// applied in unsigned arithmetic, so no value overflows.
inline unsigned sample_values(int32_t* v, unsigned random_count) {
    unsigned n = 0;
    for (int32_t x : kFixedSampleValues)
        v[n++] = x;
    uint32_t s = 0x9E3779B9u;
    for (unsigned k = 0; k < random_count; ++k) {
        s = s * 1664525u + 1013904223u;
        const uint32_t m = s >> (s & 31u);
        v[n++] = (int32_t)((s & 0x100u) ? 0u - m : m);
    }
    return n;
}

} // namespace qx_ref

#endif
