// text.cpp - printing integers, fixed-point values and hex words through a character sink,
// and parsing decimal text into a fixed-point value.
//
// Integer arithmetic only, no buffer, no allocation: the printers stream each character to
// the caller's sink as soon as it is known. Every value is handled through its unsigned
// magnitude, so the most negative int32 (magnitude 2^31) needs no special case. Everything is
// 32-bit arithmetic: character counts stay below 2^32, fraction digits come from the high
// word of a 36-bit product formed in two parts. Integer digits and the parser's fraction take
// one division each; on cores without a divide instruction (QX_NO_DIVIDE) repeated
// subtraction and binary long division give the same digits and bits.
#include "qx_internal.h"

using qx_internal::magnitude;

namespace {

// kPow10[n] = 10^n for n = 0..9, exact (10^9 < 2^31). The descending divisors of the integer
// digits in the printers, and the divisor of a fraction of n kept digits (n = 1..9) in the
// parser.
const uint32_t kPow10[10] QX_ROM = {1u,      10u,      100u,      1000u,      10000u,
                                    100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// Lower-case hexadecimal digits, indexed by nibble value 0..15.
const char kHexDigits[] QX_ROM = "0123456789abcdef";

// Number of decimal digits of m: 1 for m < 10, at most 10 (m <= 4294967295).
int32_t decimal_digits(uint32_t m) {
    int32_t n = 1;
    while (n < 10 && m >= qx_internal::rom(&kPow10[n]))
        ++n;
    return n;
}

// Emits n spaces.
void emit_spaces(QX_CharSink sink, uint32_t n) {
    for (; n > 0; --n)
        sink(' ');
}

// Emits the ndigits decimal digits of m (m < 10^ndigits), most significant first: the digit
// of 10^k is m / 10^k, and m keeps the remainder. Without a divide instruction
// (QX_NO_DIVIDE) the digit is the number of times 10^k can be subtracted from what is left (at
// most nine) instead. The largest power, 10^9, fits in 32 bits.
void emit_decimal(QX_CharSink sink, uint32_t m, int32_t ndigits) {
    for (int32_t k = ndigits - 1; k >= 0; --k) {
        const uint32_t p = qx_internal::rom(&kPow10[k]);
#if QX_NO_DIVIDE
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
// low word is the next fraction. 10 * f = 8f + 2f, so the high word is the sum of the bits
// shifted out of 8f and 2f (f >> 29 and f >> 31, read from the top byte) and the carry of
// adding their low words: exact at every radix, with shifts and adds only (no multiply,
// which on 8-bit cores is a library call).
void emit_fraction(QX_CharSink sink, uint32_t f, int32_t prec) {
    for (; prec > 0; --prec) {
        const uint32_t top = f >> 24; // bits 31..24
        const uint32_t f8 = f << 3, f2 = f << 1;
        const uint32_t lo = f8 + f2; // low word of 10 * f, wraps
        const uint32_t carry = lo < f8 ? 1u : 0u;
        sink((char)('0' + (top >> 5) + (top >> 7) + carry)); // 0..9
        f = lo;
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
    // digits f (n = 1..9, f < 10^n); on small cores by radix steps of binary long division
    // (no 64-bit shift or divide there). The remainder
    // stays below 10^n <= 10^9, so doubling it fits in 32 bits, and q < 2^radix. Only the first
    // nine fraction digits count; the fraction is truncated toward zero, so a negative value
    // truncates toward zero too.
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
        const uint32_t den = qx_internal::rom(&kPow10[n]);
#if QX_NO_DIVIDE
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
