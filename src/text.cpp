// text.cpp - decimal and hexadecimal text: printing integers, fixed-point values and hex words
// through a character sink or into a caller's buffer, and parsing decimal text into a
// fixed-point value.
//
// Integer arithmetic only, no allocation: the printers stream each character as soon as it
// is known, to the caller's sink or into the caller's buffer (snprintf contract). Every value
// is handled through its unsigned magnitude, so the most negative int32 (magnitude 2^31)
// needs no special case. Everything is 32-bit arithmetic: character counts stay below 2^32,
// fraction digits come from the high word of the 36-bit product 10 * f formed in two parts,
// and the parser converts its fraction digits exactly by repeated doubling in base 10^9. Integer
// digits take one division each; on cores without a divide instruction (QX_NO_DIVIDE)
// repeated subtraction gives the same digits.
#include "qx_internal.h"

using qx_internal::magnitude;

extern "C" {
// gQX_POW10_TAB[n] = 10^n for n = 0..9, exact (10^9 < 2^31). The descending divisors of the
// integer digits in the printers, and the divisor of a fraction of n kept digits (n = 1..9)
// in the parser (declared in qx_internal.h).
const uint32_t gQX_POW10_TAB[10] QX_ROM = {1u,      10u,      100u,      1000u,      10000u,
                                           100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
}

namespace {

// Lower-case hexadecimal digits, indexed by nibble value 0..15.
const char kHexDigits[] QX_ROM = "0123456789abcdef";

// Where the characters go: the caller's sink when there is one, otherwise the caller's
// buffer, of which the first size - 1 characters are stored (snprintf). All are counted.
struct Out {
    QX_CharSink sink;
    char* buf;
    size_t size;
    uint32_t n;
    void operator()(char c) {
        if (sink != nullptr)
            sink(c);
        else if (n + 1u < size)
            buf[n] = c;
        ++n;
    }
};

// Number of decimal digits of m: 1 for m < 10, at most 10 (m <= 4294967295).
int32_t decimal_digits(uint32_t m) {
    int32_t n = 1;
    while (n < 10 && m >= qx_internal::rom(&gQX_POW10_TAB[n]))
        ++n;
    return n;
}

// Emits the ndigits decimal digits of m (m < 10^ndigits), most significant first: the digit
// of 10^k is m / 10^k, and m keeps the remainder. Without a divide instruction
// (QX_NO_DIVIDE) the digit is the number of times 10^k can be subtracted from what is left
// (at most nine) instead. The largest power, 10^9, fits in 32 bits.
void emit_decimal(Out& out, uint32_t m, int32_t ndigits) {
    for (int32_t k = ndigits - 1; k >= 0; --k) {
        const uint32_t p = qx_internal::rom(&gQX_POW10_TAB[k]);
#if QX_NO_DIVIDE
        char digit = '0';
        for (; m >= p; m -= p)
            ++digit;
        out(digit);
#else
        const uint32_t d = m / p; // 0..9
        m -= d * p;
        out((char)('0' + d));
#endif
    }
}

// The next decimal digit of the binary fraction f / 2^32, and f left holding the rest: the
// digit is the integer part of ten times the fraction, that is the high word of the 36-bit
// product 10 * f, and the low word is the next fraction. With f = a * 2^28 + b (b < 2^28)
// the high word is (10a + (10b >> 28)) >> 4, every term within 32 bits (10b < 10 * 2^28).
// Where a 32-bit multiply is a library call (QX_NO_MULTIPLY), 10 * f = 8f + 2f instead: the high
// word is the sum of the bits shifted out of 8f and 2f (f >> 29 and f >> 31) and the carry of
// adding their low words. Exact at every radix.
QX_HOT_INLINE uint32_t next_digit(uint32_t& f) {
#if QX_NO_MULTIPLY
    const uint32_t f8 = f << 3, lo = f8 + (f << 1);                 // low word of 10 * f, wraps
    const uint32_t d = (f >> 29) + (f >> 31) + (lo < f8 ? 1u : 0u); // 0..9
    f = lo;
#else
    const uint32_t d = (10u * (f >> 28) + ((10u * (f & 0x0FFFFFFFu)) >> 28)) >> 4;
    f *= 10u;
#endif
    return d;
}

// A fixed-point value taken apart for printing: the sign, the integer part and the fraction
// as a 32-bit binary fraction (the low radix bits of the magnitude, none at radix 0), plus
// the rounding that put_fixed applies to the digits (none unless round_up sets it).
struct Fixed {
    uint32_t ipart;    // integer part: the magnitude shifted right by the radix (truncation)
    uint32_t f0;       // fraction / 2^32
    bool minus;        // '-' is printed
    bool up;           // the printed digits round up
    int32_t last_non9; // with up: the last printed fraction digit other than 9, or -1
};

// Rounding to nearest with prec digits, ties away from zero, and '-' only when the printed
// value is not zero. A first pass over the digits finds the last one other than 9 and the
// digit after the printed ones, which rounds up from 5 on (the rest of the fraction is then
// at least half a unit of the last digit); rounding up adds one to that last non-9 digit and
// turns the nines after it to zeros, or carries into the integer part when all are nines.
// The integer part is then at most 2^30 + 1 (radix >= 1). qx_format hands it to put_fixed
// as a pointer, so the truncating printers link none of it.
void round_up(Fixed& x, int32_t prec) {
    uint32_t f = x.f0;
    bool nonzero = x.ipart != 0;
    for (int32_t i = 0;; ++i) { // prec >= 0: the printed digits, then the one after them
        const uint32_t d = next_digit(f);
        if (i == prec) {
            x.up = d >= 5u;
            break;
        }
        if (d != 9u) x.last_non9 = i;
        if (d != 0u) nonzero = true;
    }
    if (x.up && x.last_non9 < 0) ++x.ipart;
    x.minus = x.minus && (nonzero || x.up);
}

// The fixed-point value (raw value at radix 0..31) in decimal with prec fraction digits
// (none when prec <= 0), right-aligned in a field of at least pad characters. The magnitude
// is split into integer part (a logical shift: truncation) and binary fraction; with no
// rounding rule (QX_printNumF) the digits print as they stand and '-' for every negative
// value, otherwise (qx_format, round_up) the rule adjusts them first.
void put_fixed(Out& out, int32_t value, uint32_t radix, int32_t pad, int32_t prec,
               void (*rounding)(Fixed&, int32_t)) {
    radix &= 31u;
    const uint32_t m = magnitude(value);
    Fixed x = {m >> radix, radix != 0 ? m << (32u - radix) : 0u, value < 0, false, -1};
    if (rounding != nullptr) rounding(x, prec);
    const int32_t ndigits = decimal_digits(x.ipart);
    // Characters before padding: at most 1 + 10 + 1 + INT32_MAX < 2^32, so 32 unsigned bits
    // hold it, and the padded count max(pad, width) too.
    uint32_t width = (uint32_t)ndigits + (x.minus ? 1u : 0u);
    if (prec > 0) width += (uint32_t)prec + 1u; // full stop and the fraction digits
    for (uint32_t n = pad > 0 && (uint32_t)pad > width ? (uint32_t)pad - width : 0u; n > 0; --n)
        out(' ');
    if (x.minus) out('-');
    emit_decimal(out, x.ipart, ndigits);
    if (prec > 0) {
        out('.');
        uint32_t f = x.f0;
        for (int32_t i = 0; i < prec; ++i) {
            uint32_t d = next_digit(f);
            if (x.up && i >= x.last_non9) d = i == x.last_non9 ? d + 1u : 0u;
            out((char)('0' + d));
        }
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The character at p, or NUL at the end of a bounded text (p == stop; stop is null for a
// NUL-terminated text, and p is never null).
QX_HOT_INLINE char peek(const char* p, const char* stop) {
    return p == stop ? '\0' : *p;
}

// floor(F * 2^bits) for 0 <= bits <= 32 and the fraction F = limb[0] / 10^9 of one limb
// (below 10^9): the limb is doubled bits times, and each time it reaches 10^9 the next bit
// is 1. Doubling stays below 2 * 10^9 < 2^31. The form of a fraction rule (below): it is
// QX_numstr's, floor(F * 2^r) at radix r, and the one-limb case of fraction_bits.
uint32_t fraction_word(uint32_t* limb, uint32_t, uint32_t bits) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    // Where the core divides 64-bit words in one instruction: the same floor at once,
    // limb[0] * 2^bits < 2^62.
    return (uint32_t)(((uint64_t)limb[0] << bits) / 1000000000u);
#else
    uint32_t f = limb[0], q = 0;
    for (; bits > 0; --bits) {
        f <<= 1;
        q <<= 1;
        if (f >= 1000000000u) {
            f -= 1000000000u;
            q |= 1u;
        }
    }
    return q;
#endif
}

// floor(F * 2^bits) for 1 <= bits <= 32 and the fraction F held in n limbs of nine
// decimal digits (F = 0.limb[0] limb[1] ..., each limb below 10^9): F is doubled bits
// times, and each carry out of the top limb is the next bit. Doubling a limb stays below
// 2 * 10^9 < 2^31. The limbs are used up.
uint32_t fraction_bits(uint32_t* limb, uint32_t n, uint32_t bits) {
    if (n == 1) return fraction_word(limb, 1, bits); // up to nine digits: kept in a register
    uint32_t q = 0;
    for (; bits > 0; --bits) {
        uint32_t carry = 0;
        for (uint32_t i = n; i-- > 0;) {
            uint32_t v = limb[i] * 2u + carry;
            carry = 0;
            if (v >= 1000000000u) {
                v -= 1000000000u;
                carry = 1;
            }
            limb[i] = v;
        }
        q = (q << 1) | carry;
    }
    return q;
}

// The fraction bits of the result from the n >= 1 limbs of fraction digits kept, at radix r.
// Rounded (qx_parse): half of floor(F * 2^(r+1)) rounded up, which is round(F * 2^r) with
// ties away from zero (at most 2^r). Truncated (QX_numstr, one limb): floor(F * 2^r), by
// fraction_word. The parser's caller names which, so the truncating one links no
// multi-limb arithmetic.
typedef uint32_t (*FractionRule)(uint32_t* limb, uint32_t n, uint32_t radix);

uint32_t rounded_fraction(uint32_t* limb, uint32_t n, uint32_t radix) {
    const uint32_t twice = fraction_bits(limb, n, radix + 1u);
    return (twice >> 1) + (twice & 1u);
}

// The parser behind qx_parse, qx_parse_range and QX_numstr; stop is null for a
// NUL-terminated text. Returns the value and sets *status and *end (each when not null).
//
// Exact fraction: with F = 0.d1 d2 d3 ... and r the radix, floor(F * 2^(r+1)) depends only
// on the first r + 1 <= 32 fraction digits: every multiple of 2^-(r+1) has at most r + 1
// decimal places, so later digits cannot carry F across one. The digits kept (r + 1 of
// them, or nine when truncating) are held exactly in at most four limbs of nine digits,
// the last padded with zeros, for the fraction rule. The rule also names the reading:
// rounded_fraction (qx_parse) rounds from all the digits and skips C white space;
// fraction_word (QX_numstr) truncates from the first nine fraction digits and skips blanks
// only.
int32_t parse(const char* text, const char* stop, const char** end, uint32_t radix, int* status,
              FractionRule fraction_rule) {
    const bool rounded = fraction_rule != fraction_word;
    const char* end_unused;
    int status_unused;
    if (end == nullptr) end = &end_unused;
    if (status == nullptr) status = &status_unused;
    *status = QX_PARSE_NONE;
    *end = text;
    if (text == nullptr) return 0;
    radix &= 31u;
    const char* p = text;
    const char top_space = rounded ? '\r' : '\t'; // '\t' .. '\r' is \t \n \v \f \r
    for (char c = peek(p, stop); c == ' ' || (c >= '\t' && c <= top_space); c = peek(++p, stop)) {}
    const char sign = peek(p, stop);
    if (sign == '+' || sign == '-') ++p;

    // One pass over the digits. Integer part: at or above 2^32 the result saturates whatever
    // the radix and sign, so once the part exceeds 32 bits the rest of the digits are only
    // skipped. Fraction: acc collects up to nine digits, then becomes the next limb; `left`
    // counts the digits still to keep.
    uint32_t ipart = 0, acc = 0, in_acc = 0, nlimbs = 0;
    uint32_t limb[4];
    uint32_t left = rounded ? radix + 1u : 9u;
    bool huge = false, any = false, fraction = false;
    for (;; ++p) {
        const char c = peek(p, stop);
        const uint32_t d = (uint32_t)(c - '0');
        if (d <= 9u) {
            any = true;
            if (!fraction) {
                if (ipart > 429496729u || (ipart == 429496729u && d > 5u)) huge = true;
                ipart = ipart * 10u + d; // meaningless once huge
            } else if (left != 0) {
                --left;
                acc = acc * 10u + d;
                if (++in_acc == 9) {
                    limb[nlimbs++] = acc;
                    acc = in_acc = 0;
                }
            }
        } else if (c == '.' && !fraction && (any || is_digit(peek(p + 1, stop)))) {
            fraction = true;
        } else {
            break;
        }
    }
    if (in_acc != 0) limb[nlimbs++] = acc * qx_internal::rom(&gQX_POW10_TAB[9u - in_acc]); // padded
    if (!any) return 0;

    const uint32_t frac = nlimbs != 0 ? fraction_rule(limb, nlimbs, radix) : 0u; // <= 2^radix
    // The magnitude ipart * 2^radix + frac: 2^32 or more saturates either way.
    const uint32_t mag = (ipart << radix) + frac;
    const bool negative = sign == '-';
    *end = p;
    if (huge || ipart > (UINT32_MAX >> radix) || mag < frac ||
        mag > (negative ? 0x80000000u : 0x7FFFFFFFu)) {
        *status = QX_PARSE_RANGE;
        return negative ? INT32_MIN : INT32_MAX;
    }
    *status = QX_PARSE_OK;
    return negative ? (int32_t)(0u - mag) : (int32_t)mag;
}

} // namespace

extern "C" {

int32_t QX_printNumD(QX_CharSink sink, int32_t value, int32_t pad) {
    // An integer is a fixed-point value at radix 0 printed without a fraction.
    return QX_printNumF(sink, value, 0, pad, 0);
}

int32_t QX_printNumF(QX_CharSink sink, int32_t value, uint32_t radix, int32_t pad, int32_t prec) {
    if (sink == nullptr) return -1;
    Out out = {sink, nullptr, 0, 0};
    put_fixed(out, value, radix, pad, prec, nullptr);
    // Saturated to INT32_MAX (only reachable with a pad or prec near INT32_MAX).
    return out.n > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)out.n;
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
    return parse(text, nullptr, nullptr, radix, nullptr, fraction_word);
}

int32_t qx_parse(const char* text, const char** end, uint32_t radix, int* status) {
    return parse(text, nullptr, end, radix, status, rounded_fraction);
}

int32_t qx_parse_range(const char* first, const char* last, const char** end, uint32_t radix,
                       int* status) {
    // An empty or reversed range holds no number.
    return parse(first, first == nullptr || last == nullptr || last <= first ? first : last, end,
                 radix, status, rounded_fraction);
}

int qx_format(char* buf, size_t size, int32_t value, uint32_t radix, int prec) {
    if (buf == nullptr) size = 0;
    Out out = {nullptr, buf, size, 0};
    // At most 1 + 10 + 1 + QX_FORMAT_PREC_MAX characters: the count fits an int.
    const bool valid = prec >= 0 && prec <= QX_FORMAT_PREC_MAX;
    if (valid) put_fixed(out, value, radix, 0, prec, round_up);
    if (size != 0) buf[out.n < size ? out.n : size - 1u] = '\0';
    return valid ? (int)out.n : -1;
}

} // extern "C"
