// text.cpp - printing integers, fixed-point values and hex words through a character sink,
// and parsing decimal text into a fixed-point value.
//
// Integer arithmetic only, no buffer, no allocation: the printers stream each character to
// the caller's sink as soon as it is known. Every value is handled through its unsigned
// magnitude, so the most negative int32 (magnitude 2^31) needs no special case. The printers
// use 32-bit arithmetic only: character counts stay below 2^32, fraction digits come from the
// high word of a 36-bit product formed in two parts, and each integer digit takes one 32-bit
// division. The parser's fraction is one 64-bit division (f * 2^radix / 10^n, below 2^61; a
// library call on 32-bit cores); on small cores (QX_SMALL_CORE, no divide instruction)
// repeated subtraction and binary long division in 32 bits give the same digits and bits.
#include "qx_internal.h"

using qx_internal::magnitude;

extern "C" {
// gQX_POW10_TAB[n] = 10^n for n = 0..9, exact (10^9 < 2^31). The descending divisors of the
// integer digits in the printers, and the divisor of a fraction of n kept digits (n = 1..9)
// in the parser. External only so that the text tests can check every entry.
extern const uint32_t gQX_POW10_TAB[10] QX_ROM;
const uint32_t gQX_POW10_TAB[10] QX_ROM = {1u,      10u,      100u,      1000u,      10000u,
                                           100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
}

namespace {

// Lower-case hexadecimal digits, indexed by nibble value 0..15.
const char kHexDigits[] QX_ROM = "0123456789abcdef";

// Number of decimal digits of m: 1 for m < 10, at most 10 (m <= 4294967295).
int32_t decimal_digits(uint32_t m) {
    int32_t n = 1;
    while (n < 10 && m >= qx_internal::rom(&gQX_POW10_TAB[n]))
        ++n;
    return n;
}

// Emits n spaces.
void emit_spaces(QX_CharSink sink, uint32_t n) {
    for (; n > 0; --n)
        sink(' ');
}

// Emits the ndigits decimal digits of m (m < 10^ndigits), most significant first: the digit
// of 10^k is m / 10^k, and m keeps the remainder. On small cores, which have no divide
// instruction, the digit is the number of times 10^k can be subtracted from what is left (at
// most nine) instead. The largest power, 10^9, fits in 32 bits.
void emit_decimal(QX_CharSink sink, uint32_t m, int32_t ndigits) {
    for (int32_t k = ndigits - 1; k >= 0; --k) {
        const uint32_t p = qx_internal::rom(&gQX_POW10_TAB[k]);
#if QX_SMALL_CORE
        char digit = '0';
        for (; m >= p; m -= p)
            ++digit;
        sink(digit);
#else
        const uint32_t d = m / p; // 0..9
        m -= d * p;
        sink((char)('0' + d));
#endif
    }
}

// Emits prec fraction digits of f / 2^32, truncated: each digit is the integer part of ten
// times the remaining fraction, that is the high word of the 36-bit product 10 * f, and the
// low word is the next fraction. With f = a * 2^28 + b (b < 2^28) the high word is
// (10a + (10b >> 28)) >> 4, every term within 32 bits (10b < 10 * 2^28), so the digits are
// exact at every radix.
void emit_fraction(QX_CharSink sink, uint32_t f, int32_t prec) {
    for (; prec > 0; --prec) {
        sink((char)('0' + ((10u * (f >> 28) + ((10u * (f & 0x0FFFFFFFu)) >> 28)) >> 4)));
        f *= 10u;
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

extern "C" {

int32_t QX_printNumD(QX_CharSink sink, int32_t value, int32_t pad) {
    // An integer is a fixed-point value at radix 0 printed without a fraction.
    return QX_printNumF(sink, value, 0, pad, 0);
}

int32_t QX_printNumF(QX_CharSink sink, int32_t value, uint32_t radix, int32_t pad, int32_t prec) {
    if (sink == nullptr) return -1;
    radix &= 31u;
    const uint32_t m = magnitude(value);
    const uint32_t ipart = m >> radix; // logical shift of the magnitude: truncation
    const int32_t ndigits = decimal_digits(ipart);
    // Characters before padding: at most 1 + 10 + 1 + INT32_MAX < 2^32, so 32 unsigned bits
    // hold it, and the padded count max(pad, width) too.
    uint32_t width = (uint32_t)ndigits + (value < 0 ? 1u : 0u);
    if (prec > 0) width += (uint32_t)prec + 1u; // full stop and the fraction digits
    const uint32_t spaces = pad > 0 && (uint32_t)pad > width ? (uint32_t)pad - width : 0u;
    emit_spaces(sink, spaces);
    // The sign belongs to the whole value: -1 at radix 16 prints "-0.000015" (prec 6), "-0".
    if (value < 0) sink('-');
    emit_decimal(sink, ipart, ndigits);
    if (prec > 0) {
        sink('.');
        // The low radix bits of the magnitude as a 32-bit binary fraction (none at radix 0).
        emit_fraction(sink, radix != 0 ? m << (32u - radix) : 0u, prec);
    }
    // Saturated to INT32_MAX (only reachable with a pad or prec near INT32_MAX).
    const uint32_t count = spaces + width;
    return count > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)count;
}

int32_t QX_printNumH(QX_CharSink sink, int32_t value, int32_t prefix) {
    if (sink == nullptr) return -1;
    if (prefix != 0) {
        sink('0');
        sink('x');
    }
    const uint32_t w = (uint32_t)value; // the two's-complement bits as they stand
    for (uint32_t shift = 28;; shift -= 4) {
        sink(qx_internal::rom(&kHexDigits[(w >> shift) & 0xFu]));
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

    // The fraction times 2^radix, truncated: q = floor(f * 2^radix / 10^n) for the n kept
    // digits f (n = 1..9, f < 10^n); on small cores by radix steps of binary long division,
    // whose remainder stays below 10^n <= 10^9, so doubling it fits in 32 bits; q < 2^radix.
    // Only the first nine fraction digits count; the fraction is truncated toward zero, so a
    // negative value truncates toward zero too.
    uint32_t q = 0;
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
        const uint32_t den = qx_internal::rom(&gQX_POW10_TAB[n]);
#if QX_SMALL_CORE
        for (uint32_t b = radix; b > 0; --b) {
            f <<= 1;
            q <<= 1;
            if (f >= den) {
                f -= den;
                ++q;
            }
        }
#else
        // The same floor in one 64-bit division: f * 2^radix < 10^9 * 2^31 < 2^61.
        q = (uint32_t)(((uint64_t)f << radix) / den);
#endif
    }

    // The exact magnitude at the radix is ipart * 2^radix + q. An integer part above
    // (2^32 - 1) >> radix puts it at 2^32 or more, which saturates either way; otherwise it is
    // below 2^32 (q < 2^radix) and fits the unsigned word.
    if (huge || ipart > (UINT32_MAX >> radix)) return negative ? INT32_MIN : INT32_MAX;
    const uint32_t mag = (ipart << radix) + q;
    // Saturate instead of wrapping: the range is -2^31 .. 2^31 - 1 at every radix.
    if (negative) return mag >= 0x80000000u ? INT32_MIN : (int32_t)(0u - mag);
    return mag > 0x7FFFFFFFu ? INT32_MAX : (int32_t)mag;
}

} // extern "C"
