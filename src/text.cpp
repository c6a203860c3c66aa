// text.cpp - printing integers, fixed-point values and hex words through a character sink,
// and parsing decimal text into a fixed-point value.
//
// Integer arithmetic only, no buffer, no allocation: the printers stream each character to
// the caller's sink as soon as it is known. Every value is handled through its unsigned
// magnitude, so the most negative int32 (magnitude 2^31) needs no special case, and every
// count that could exceed 32 bits is formed in 64 bits.
#include "qx_internal.h"

namespace {

// kPow10[n] = 10^n for n = 0..9, exact (10^9 < 2^31). The descending divisors of the integer
// digits in the printers, and the divisor of a fraction of n kept digits (n = 1..9) in the
// parser.
constexpr uint32_t kPow10[10] = {1u,      10u,      100u,      1000u,      10000u,
                                 100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// Lower-case hexadecimal digits, indexed by nibble value 0..15.
constexpr char kHexDigits[] = "0123456789abcdef";

// Number of decimal digits of m: 1 for m < 10, at most 10 (m <= 4294967295).
int32_t decimal_digits(uint32_t m) {
    int32_t n = 1;
    while (n < 10 && m >= kPow10[n])
        ++n;
    return n;
}

// Emits n spaces (none for n <= 0).
void emit_spaces(QX_CharSink sink, int64_t n) {
    for (; n > 0; --n)
        sink(' ');
}

// Emits the ndigits decimal digits of m, most significant first: digit k is
// (m / 10^(ndigits-1-k)) mod 10. The largest divisor, 10^9, fits in 32 bits.
void emit_decimal(QX_CharSink sink, uint32_t m, int32_t ndigits) {
    for (int32_t k = ndigits - 1; k >= 0; --k)
        sink((char)('0' + (m / kPow10[k]) % 10u));
}

// Emits prec fraction digits of frac / 2^radix (frac < 2^radix), truncated. Each digit is
// the integer part of ten times the remaining fraction. Ten times a fraction below 2^radix
// is below 10 * 2^28 < 2^32 up to radix 28, so the cheap 32-bit loop is exact there; radixes
// 29 to 31 need 35 bits and take the 64-bit loop, which gives the same digits.
void emit_fraction(QX_CharSink sink, uint32_t frac, uint32_t radix, int64_t prec) {
    if (radix <= 28) {
        const uint32_t mask = (1u << radix) - 1u;
        for (; prec > 0; --prec) {
            const uint32_t p = frac * 10u;
            sink((char)('0' + (p >> radix)));
            frac = p & mask;
        }
    } else {
        const uint64_t mask = (UINT64_C(1) << radix) - 1u;
        uint64_t f = frac;
        for (; prec > 0; --prec) {
            const uint64_t p = f * 10u;
            sink((char)('0' + (uint32_t)(p >> radix)));
            f = p & mask;
        }
    }
}

// The number of characters emitted, as the printers return it: saturated to INT32_MAX
// (only reachable with a pad or prec near INT32_MAX).
int32_t clamp_count(int64_t n) {
    return n > INT32_MAX ? INT32_MAX : (int32_t)n;
}

uint32_t magnitude(int32_t v) {
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

extern "C" {

int32_t QX_printNumD(QX_CharSink sink, int32_t value, int32_t pad) {
    if (sink == nullptr) return -1;
    const uint32_t m = magnitude(value);
    const int32_t ndigits = decimal_digits(m);
    const int64_t width = ndigits + (value < 0 ? 1 : 0);
    const int64_t spaces = pad > width ? pad - width : 0;
    emit_spaces(sink, spaces);
    if (value < 0) sink('-');
    emit_decimal(sink, m, ndigits);
    return clamp_count(spaces + width);
}

int32_t QX_printNumF(QX_CharSink sink, int32_t value, uint32_t radix, int32_t pad, int32_t prec) {
    if (sink == nullptr) return -1;
    radix &= 31u;
    const uint32_t m = magnitude(value);
    const uint32_t ipart = m >> radix;              // logical shift of the magnitude: truncation
    const uint32_t frac = m & ((1u << radix) - 1u); // the low radix bits; 0 at radix 0
    const int32_t ndigits = decimal_digits(ipart);
    int64_t width = ndigits + (value < 0 ? 1 : 0);
    if (prec > 0) width += (int64_t)prec + 1; // full stop and the fraction digits
    const int64_t spaces = pad > width ? pad - width : 0;
    emit_spaces(sink, spaces);
    // The sign belongs to the whole value: -1 at radix 16 prints "-0.000015" (prec 6), "-0".
    if (value < 0) sink('-');
    emit_decimal(sink, ipart, ndigits);
    if (prec > 0) {
        sink('.');
        emit_fraction(sink, frac, radix, prec);
    }
    return clamp_count(spaces + width);
}

int32_t QX_printNumH(QX_CharSink sink, int32_t value, int32_t prefix) {
    if (sink == nullptr) return -1;
    if (prefix != 0) {
        sink('0');
        sink('x');
    }
    const uint32_t w = (uint32_t)value; // the two's-complement bits as they stand
    for (uint32_t shift = 28;; shift -= 4) {
        sink(kHexDigits[(w >> shift) & 0xFu]);
        if (shift == 0) break;
    }
    return prefix != 0 ? 10 : 8;
}

int32_t QX_numstr(const char* text, uint32_t radix) {
    if (text == nullptr) return 0;
    radix &= 31u;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p; // blanks only: a newline ends the number
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = (*p == '-');
        ++p;
    }

    // Integer digits. Anything at or above 2^32 saturates the result whatever the radix and
    // sign, so once the part exceeds 32 bits the rest of the digits are only skipped.
    uint32_t ipart = 0;
    bool huge = false;
    for (; is_digit(*p); ++p) {
        const uint32_t d = (uint32_t)(*p - '0');
        if (ipart > 429496729u || (ipart == 429496729u && d > 5u)) huge = true;
        if (!huge) ipart = ipart * 10u + d;
    }

    // The exact magnitude at the radix, below 2^63 + 2^61: the integer part times 2^radix
    // plus the fraction times 2^radix truncated. Only the first nine fraction digits count;
    // the fraction is truncated toward zero, so a negative value truncates toward zero too.
    uint64_t mag = (uint64_t)ipart << radix;
    if (p[0] == '.' && is_digit(p[1])) {
        ++p;
        uint32_t f = 0;
        int32_t n = 0;
        for (; is_digit(*p); ++p) {
            if (n < 9) {
                f = f * 10u + (uint32_t)(*p - '0');
                ++n;
            }
        }
        mag += ((uint64_t)f << radix) / kPow10[n];
    }

    // Saturate instead of wrapping: the range is -2^31 .. 2^31 - 1 at every radix.
    if (negative) {
        if (huge || mag >= UINT64_C(0x80000000)) return INT32_MIN;
        return (int32_t)(0u - (uint32_t)mag);
    }
    if (huge || mag > UINT64_C(0x7FFFFFFF)) return INT32_MAX;
    return (int32_t)mag;
}

} // extern "C"
