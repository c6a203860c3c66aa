// text.cpp - decimal and hexadecimal text: printing integers, fixed-point values and hex words
// through a character sink or into a caller's buffer, and parsing decimal text into a
// fixed-point value.
//
// Integer arithmetic only, no allocation: the printers stream each character as soon as it
// is known, to the caller's sink or into the caller's buffer (snprintf contract). Every value
// is handled through its unsigned magnitude, so the most negative int32 (magnitude 2^31)
// needs no special case. Everything is 32-bit arithmetic or narrower (on 64-bit cores one
// 64-bit division stands for the parser's doubling): character counts stay below 2^32, a
// fraction digit is the integer part of ten times a 32-bit binary fraction, and the parser
// converts its fraction digits exactly by repeated doubling in base 10^9. Integer digits
// take one division each; on cores without a divide instruction (QX_NO_DIVIDE) repeated
// subtraction gives the same digits. On the 8-bit AVR the hot steps use 16-bit and byte
// arithmetic where the values allow it, up to 18 bits of a fraction of up to six digits
// come from one multiply, and the printers split a value into integer part and fraction in
// one shift loop and form ten times the fraction byte by byte (each inline assembly beside
// its portable form); no step divides in 32 or 64 bits there.
#include "qx_internal.h"

using qx_internal::magnitude;
using qx_internal::rom;

extern "C" {
// gQX_POW10_TAB[n] = 10^n for n = 0..9, exact (10^9 < 2^31). The descending divisors of the
// integer digits in the printers, and the divisor of a fraction of n digits (n = 1..9) in
// the parser (declared in qx_internal.h).
const uint32_t gQX_POW10_TAB[10] QX_ROM = {1u,      10u,      100u,      1000u,      10000u,
                                           100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
}

namespace {

// Where the characters go: the caller's sink (to_sink), or the caller's buffer (to_buffer),
// of which the first size - 1 characters are stored (snprintf; pos <= size - 1 is where the
// NUL goes). The printer counts the characters itself. On AVR and the small cores the step
// is a pointer, so that an image that only prints to a sink links no buffer code; on the
// other cores the test is inline, with no indirect step per character (sink is null for a
// buffer).
struct Out {
    void (*put)(Out&, char);
    QX_CharSink sink;
    char* buf;
    size_t size;
    size_t pos;
#if defined(__AVR__)
    void operator()(char c) {
        put(*this, c);
    } // 8-bit core: one copy of the call in flash
#elif QX_SMALL_CORE
    QX_HOT_INLINE void operator()(char c) {
        put(*this, c);
    }
#else
    QX_HOT_INLINE void operator()(char c) {
        if (sink != nullptr)
            sink(c);
        else if (pos + 1u < size)
            buf[pos++] = c;
    }
#endif
};

void to_sink(Out& out, char c) {
    out.sink(c);
}

void to_buffer(Out& out, char c) {
    if (out.pos + 1u < out.size) out.buf[out.pos++] = c;
}

// x >> n and x << n for n = 0..31. AVR shifts one bit per instruction and step: whole bytes
// move first there (free register moves), leaving at most seven single-bit steps.
QX_HOT_INLINE uint32_t shift_right(uint32_t x, uint32_t n) {
#if defined(__AVR__)
    if ((n & 16u) != 0) x >>= 16;
    if ((n & 8u) != 0) x >>= 8;
    n &= 7u;
#endif
    return x >> n;
}
QX_HOT_INLINE uint32_t shift_left(uint32_t x, uint32_t n) {
#if defined(__AVR__)
    if ((n & 16u) != 0) x <<= 16;
    if ((n & 8u) != 0) x <<= 8;
    n &= 7u;
#endif
    return x << n;
}

// Number of decimal digits of m: 1 for m < 10, at most 10 (m <= 4294967295).
uint_fast8_t decimal_digits(uint32_t m) {
    uint_fast8_t n = 1;
    while (n < 10 && m >= rom(&gQX_POW10_TAB[n]))
        ++n;
    return n;
}

// The decimal digit m / p (0..9, for m < 10 p), m keeping the remainder m % p. Without a
// divide instruction (QX_NO_DIVIDE) the digit is the number of times p can be subtracted.
QX_HOT_INLINE uint_fast8_t int_digit(uint32_t& m, uint32_t p) {
#if QX_NO_DIVIDE
    uint_fast8_t d = 0;
    for (; m >= p; m -= p)
        ++d;
    return d;
#else
    const uint32_t d = m / p;
    m -= d * p;
    return (uint_fast8_t)d;
#endif
}

// Emits the ndigits decimal digits of m (m < 10^ndigits, ndigits 1..10), most significant
// first: the digit of 10^k is m / 10^k, and m keeps the remainder. 10^9 fits in 32 bits.
void emit_decimal(Out& out, uint32_t m, uint_fast8_t ndigits) {
    while (ndigits-- != 0)
        out((char)('0' + int_digit(m, rom(&gQX_POW10_TAB[ndigits]))));
}

// A binary fraction F (0 <= F < 1) held as the word f = F * 2^32, for its decimal digits:
// the next digit is the integer part of 10 F (the high word of the product 10 f, 0..9), and
// f becomes its low word, the fraction part. Exact at every radix.
QX_HOT_INLINE uint_fast8_t next_digit(uint32_t& f) {
#if defined(__AVR__)
    // 8-bit core: 10 f byte by byte from the lowest (mul gives r1:r0), each high byte plus
    // the carry out of the addition the carry into the next byte (at most
    // (255 * 10 + 9) >> 8 = 9, so it never overflows); the last one is the digit. z is a
    // zero register for the carries, r1 (the compiler's zero) is cleared after the products.
    uint8_t d, z;
    __asm__("clr  %[z]           \n\t"
            "mul  %A[f], %[b]    \n\t"
            "mov  %A[f], r0      \n\t"
            "mov  %[d], r1       \n\t"
            "mul  %B[f], %[b]    \n\t"
            "add  r0, %[d]       \n\t"
            "mov  %B[f], r0      \n\t"
            "mov  %[d], r1       \n\t"
            "adc  %[d], %[z]     \n\t"
            "mul  %C[f], %[b]    \n\t"
            "add  r0, %[d]       \n\t"
            "mov  %C[f], r0      \n\t"
            "mov  %[d], r1       \n\t"
            "adc  %[d], %[z]     \n\t"
            "mul  %D[f], %[b]    \n\t"
            "add  r0, %[d]       \n\t"
            "mov  %D[f], r0      \n\t"
            "mov  %[d], r1       \n\t"
            "adc  %[d], %[z]     \n\t"
            "clr  r1"
            : [f] "+r"(f), [d] "=&r"(d), [z] "=&r"(z)
            : [b] "r"((uint8_t)10)
            : "r0", "cc");
    return d;
#else
    // With f = a * 2^28 + b (b < 2^28) the high word of 10 f is (10 a + (10 b >> 28)) >> 4,
    // every term within 32 bits (10 b < 10 * 2^28). Where a multiply is a library call
    // (QX_NO_MULTIPLY) the compiler forms these constant products by shifts and adds.
    const uint32_t x = f;
    f = x * 10u;
    return (uint_fast8_t)((10u * (x >> 28) + ((10u * (x & 0x0FFFFFFFu)) >> 28)) >> 4);
#endif
}

// A fixed-point value taken apart for printing: the sign, the integer part and the fraction
// (the low radix bits of the magnitude as a 32-bit binary fraction, none at radix 0), plus
// the rounding that put_fixed applies to the digits (none unless round_up sets it).
struct Fixed {
    uint32_t ipart; // integer part: the magnitude shifted right by the radix (truncation)
    uint32_t f0;    // the fraction, as a 32-bit binary fraction
    uint8_t tail;   // the last tail printed digits round: the first of them gets one more and
                    // the others print as 0 (0: digits as they stand; at most 32)
    bool minus;     // '-' is printed
};

// Rounding to nearest with `digits` fraction digits, ties away from zero, and '-' only when
// the printed value is not zero. A first pass over the digits finds the last one other than
// 9 and the digit after the printed ones, which rounds up from 5 on (the rest of the
// fraction is then at least half a unit of the last digit); rounding up adds one to that
// last non-9 digit and turns the nines after it to zeros, or carries into the integer part
// when all are nines. The integer part is then at most 2^30 + 1 (radix >= 1). Rounding up
// needs a digit other than 0 after the printed ones, so digits < 31 (a fraction of r <= 31
// bits has at most r decimal places) and tail <= digits + 1 <= 31. qx_format hands it to
// put_fixed as a pointer, so the truncating printers link none of it.
void round_up(Fixed& x, uint32_t digits) {
    uint32_t f = x.f0;
    bool nonzero = x.ipart != 0;
    uint32_t tail = digits + 1u; // digits from the last non-9 one on; digits + 1: all nines
    for (uint32_t left = digits; left != 0; --left) {
        const uint_fast8_t d = next_digit(f);
        if (d != 9u) tail = left;
        if (d != 0u) nonzero = true;
    }
    const bool up = next_digit(f) >= 5u; // the digit after the printed ones
    if (up) {
        if (tail > digits) ++x.ipart;
        x.tail = (uint8_t)tail;
    }
    x.minus = x.minus && (nonzero || up);
}

// The magnitude m at radix r (0..31) split into its integer part m >> r and its fraction, the
// low r bits as a 32-bit binary fraction (m << (32 - r), 0 at radix 0).
QX_HOT_INLINE void split(uint32_t m, uint_fast8_t r, uint32_t& ipart, uint32_t& fraction) {
#if defined(__AVR__)
    // 8-bit core: the 64-bit word m * 2^32 shifted right r times in one loop of single-bit
    // steps, its high half the integer part and its low half the fraction (the printers
    // trade speed for size).
    uint32_t f = 0;
    uint8_t n = (uint8_t)r;
    __asm__("tst  %[n]       \n\t"
            "breq 2f         \n"
            "1:              \n\t"
            "lsr  %D[m]      \n\t"
            "ror  %C[m]      \n\t"
            "ror  %B[m]      \n\t"
            "ror  %A[m]      \n\t"
            "ror  %D[f]      \n\t"
            "ror  %C[f]      \n\t"
            "ror  %B[f]      \n\t"
            "ror  %A[f]      \n\t"
            "dec  %[n]       \n\t"
            "brne 1b         \n"
            "2:"
            : [m] "+r"(m), [f] "+r"(f), [n] "+r"(n)
            :
            : "cc");
    ipart = m;
    fraction = f;
#else
    ipart = m >> r;
    fraction = qx_internal::shl_32_minus(m, r);
#endif
}

// The fixed-point value (raw value at radix 0..31) in decimal with prec fraction digits
// (none when prec <= 0), right-aligned in a field of at least pad characters; returns the
// number of characters, saturated to INT32_MAX (only reachable with a pad or prec near
// INT32_MAX). The magnitude is split into integer part (a logical shift: truncation) and
// binary fraction; with no rounding rule (QX_printNumF) the digits print as they stand and
// '-' for every negative value, otherwise (qx_format, round_up) the rule adjusts them first.
int32_t put_fixed(Out& out, int32_t value, uint32_t radix, int32_t pad, int32_t prec,
                  void (*rounding)(Fixed&, uint32_t)) {
    const uint_fast8_t r = (uint_fast8_t)(radix & 31u);
    const uint32_t m = magnitude(value);
    const uint32_t digits = prec > 0 ? (uint32_t)prec : 0u;
    Fixed x;
    split(m, r, x.ipart, x.f0);
    x.tail = 0;
    x.minus = value < 0;
    if (rounding != nullptr) rounding(x, digits);
    const uint_fast8_t ndigits = decimal_digits(x.ipart);
    // Characters: at most 1 + 10 + 1 + INT32_MAX < 2^32 before padding, so 32 unsigned bits
    // hold it, and the padded count max(pad, width) too.
    uint32_t width = ndigits + (x.minus ? 1u : 0u);
    if (digits != 0) width += digits + 1u; // full stop and the fraction digits
    uint32_t total = width;
    if (pad > 0 && (uint32_t)pad > width) {
        total = (uint32_t)pad;
        for (uint32_t n = total - width; n != 0; --n)
            out(' ');
    }
    if (x.minus) out('-');
    emit_decimal(out, x.ipart, ndigits);
    if (digits != 0) {
        out('.');
        uint32_t f = x.f0;
        const uint_fast8_t tail = x.tail;
        for (uint32_t left = digits; left != 0; --left) {
            uint_fast8_t d = next_digit(f);
            if (left <= tail) d = left == tail ? (uint_fast8_t)(d + 1u) : 0u;
            out((char)('0' + d));
        }
    }
    return total > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)total;
}

// The character at p, or NUL at the end of a bounded text (p == stop; stop is null for a
// NUL-terminated text, and p is never null).
QX_HOT_INLINE char peek(const char* p, const char* stop) {
    return p == stop ? '\0' : *p;
}

QX_HOT_INLINE bool is_digit(char c) {
    return (uint8_t)(c - '0') <= 9u;
}

// d + 10 v for a decimal digit d and v below 2^28 (every caller's bound), exact in 32 bits.
// Where a 32-bit multiply is a library call (AVR) a value below 6553 takes a 16-bit product
// (below 65536), a larger one 2 v + 8 v by shifts and adds (the empty asm statement keeps
// avr-gcc from folding them back into the library multiply).
QX_HOT_INLINE uint32_t append_digit(uint32_t v, uint8_t d) {
#if defined(__AVR__)
    if (v < 6553u) return (uint16_t)((uint16_t)v * 10u + d);
    v += v;
    uint32_t v8 = v << 2;
    __asm__("" : "+r"(v8));
    return v8 + v + d;
#else
    return v * 10u + d;
#endif
}

// On AVR the fraction rules' long path stays out of line, so that their short path
// (short_fraction) saves no registers.
#if defined(__AVR__)
#define QX_TEXT_OUT_OF_LINE __attribute__((noinline))
#else
#define QX_TEXT_OUT_OF_LINE
#endif

// floor(a * 2^bits / d) for a < d <= 10^9 and 0 <= bits <= 32 (the result is below 2^32):
// a is doubled bits times, and each time it reaches d the next bit is 1. Doubling stays
// below 2 * 10^9 < 2^31.
#if defined(__AVR__)
// On AVR in assembly: a in r25:r22, d in r21:r18, bits in r16 (read, not changed), q built in
// r31:r30:r27:r0 from all ones, each step shifting in the borrow of a - d (1 where a < d,
// no bit of the quotient), so that the complement of the word is q: the ones shifted up
// past the last step become its zero high bits. Up to 16 bits the quotient takes its two low
// bytes only (r31:r30), the high bytes staying all ones.
extern "C" uint32_t qx_scaled_floor_avr(uint32_t a, uint32_t d, uint8_t bits);
__asm__(R"(
; QX_REMAINDER_STEP: a doubled, and d taken off where it fits; the carry is then set exactly
; where it did not fit (no bit of the quotient).
.macro QX_REMAINDER_STEP
    lsl r22
    rol r23
    rol r24
    rol r25
    cp r22, r18
    cpc r23, r19
    cpc r24, r20
    cpc r25, r21
    brcs 9f
    sub r22, r18
    sbc r23, r19
    sbc r24, r20
    sbc r25, r21
9:
.endm
    .pushsection .text.qx_scaled_floor_avr,"ax",@progbits
    .global qx_scaled_floor_avr
    .type qx_scaled_floor_avr, @function
qx_scaled_floor_avr:
    ldi r30, 0xFF
    ldi r31, 0xFF
    movw r26, r30
    mov r0, r30
    mov r26, r16
    tst r26
    breq 3f
    cpi r26, 17
    brsh 1f
4:  QX_REMAINDER_STEP
    rol r30
    rol r31
    dec r26
    brne 4b
    mov r0, r30
    mov r27, r31
    ldi r30, 0xFF
    ldi r31, 0xFF
    rjmp 3f
1:  QX_REMAINDER_STEP
    rol r0
    rol r27
    rol r30
    rol r31
    dec r26
    brne 1b
3:  mov r22, r0
    mov r23, r27
    movw r24, r30
    com r22
    com r23
    com r24
    com r25
    ret
    .size qx_scaled_floor_avr, .-qx_scaled_floor_avr
    .popsection
)");
#endif

QX_TEXT_OUT_OF_LINE uint32_t scaled_floor(uint32_t a, uint32_t d, uint_fast8_t bits) {
#if defined(__AVR__)
    return qx_scaled_floor_avr(a, d, (uint8_t)bits);
#elif UINTPTR_MAX > 0xFFFFFFFFu
    // Where the core divides 64-bit words in one instruction: the same floor at once,
    // a * 2^bits < 2^62.
    return (uint32_t)(((uint64_t)a << bits) / d);
#else
    uint32_t q = 0;
    for (; bits != 0; --bits) {
        a <<= 1;
        q <<= 1;
        if (a >= d) {
            a -= d;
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
uint32_t fraction_bits(uint32_t* limb, uint_fast8_t n, uint_fast8_t bits) {
    uint32_t q = 0;
    for (; bits != 0; --bits) {
        uint32_t carry = 0;
        for (uint_fast8_t i = n; i-- != 0;) {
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

// The fraction bits of the result at radix r (0..31) from the n >= 1 fraction digits
// digit .. last - 1 (n saturated at 255), of which the first k = min(n, 9) have the value a:
// F = 0.d1 d2 ..., and the first k digits alone are a / 10^k. A rule also names the reading
// of the text (see parse).
typedef uint32_t (*FractionRule)(uint_fast8_t n, uint32_t a, uint_fast8_t radix, const char* digit,
                                 const char* last);

// floor(F * 2^bits) from the first k digits: exact when k >= bits or k = n, since every
// multiple of 2^-bits has at most bits decimal places, so digits after the first bits cannot
// carry F across one.
QX_HOT_INLINE uint32_t leading_fraction(uint_fast8_t n, uint32_t a, uint_fast8_t bits) {
    const uint_fast8_t k = n < 9u ? n : 9u;
#if defined(__AVR__)
    // 8-bit core: up to 18 bits of up to six digits by one multiply (short_fraction).
    if (k <= 6u && bits <= 18u)
        return qx_internal::short_fraction(a, (uint8_t)(6u - k), (uint8_t)(18u - bits));
#endif
    return scaled_floor(a, rom(&gQX_POW10_TAB[k]), bits);
}

// Truncated (QX_numstr): floor(F * 2^r) from the first nine fraction digits at most.
uint32_t truncated_fraction(uint_fast8_t n, uint32_t a, uint_fast8_t radix, const char*,
                            const char*) {
    return leading_fraction(n, a, radix);
}

// Rounded (qx_parse): half of floor(F * 2^(r+1)) rounded up, which is round(F * 2^r) with
// ties away from zero (at most 2^r). floor(F * 2^(r+1)) needs the first r + 1 <= 32 digits
// (leading_fraction): up to nine of them from a, more as limbs of nine digits, the first
// being a and the others read from the text until r + 1 are held, the last padded with zeros
// (fraction_bits).
uint32_t rounded_fraction(uint_fast8_t n, uint32_t a, uint_fast8_t radix, const char* digit,
                          const char* last) {
    const uint_fast8_t bits = (uint_fast8_t)(radix + 1u);
    uint32_t twice;
    if (n <= 9u || bits <= 9u) {
#if defined(__AVR__)
        // The truncated rule's conversion (the same floor at bits <= 32): one copy in flash.
        twice = truncated_fraction(n, a, bits, digit, last);
#else
        twice = leading_fraction(n, a, bits);
#endif
    } else {
        // The first limb is a (n > 9: nine digits); the others are read from digit + 9 on.
        uint32_t limb[4];
        limb[0] = a;
        uint8_t nlimbs = 1;
        digit += 9;
        for (uint8_t held = 9; held < bits && digit != last; ++nlimbs) {
            uint32_t v = 0;
            uint8_t k = 0;
            for (; k < 9u && digit != last; ++k, ++digit)
                v = append_digit(v, (uint8_t)(*digit - '0'));
            limb[nlimbs] = v * rom(&gQX_POW10_TAB[9u - k]); // padded to nine digits
            held = (uint8_t)(held + k);
        }
        twice = fraction_bits(limb, nlimbs, bits);
    }
    return (twice >> 1) + (twice & 1u);
}

// What the parser reports beside the value.
struct Parsed {
    const char* end; // after the last character used (text when there is no number)
    int status;      // QX_PARSE_OK, QX_PARSE_NONE or QX_PARSE_RANGE
};

// The parser behind qx_parse, qx_parse_range and QX_numstr; stop is null for a
// NUL-terminated text. Returns the value and fills out.
// One pass reads the sign, the integer part and the first fraction digits; the fraction
// rule converts the fraction. The rule also names the reading: rounded_fraction (qx_parse)
// skips C white space, truncated_fraction (QX_numstr) blanks only. A template over the rule,
// inlined into its two callers (QX_numstr with no stop, parse_rounded with one), so that
// each reads with constant rule and bound: QX_numstr's digit loops test no stop.
template <FractionRule fraction_rule, bool kBounded>
QX_HOT_INLINE int32_t parse(const char* text, const char* stop, Parsed& out, uint32_t radix) {
    out.status = QX_PARSE_NONE;
    out.end = text;
    if (text == nullptr) return 0;
    const uint_fast8_t r = (uint_fast8_t)(radix & 31u);
    const char* p = text;
    // The character at q: NUL at the end of a bounded text, read as it is otherwise.
    const auto at = [stop](const char* q) { return kBounded ? peek(q, stop) : *q; };
    const char top_space = fraction_rule != truncated_fraction ? '\r' : '\t'; // '\t' .. '\r'
    for (char c = at(p); c == ' ' || (c >= '\t' && c <= top_space); c = at(++p)) {}
    const char sign = at(p);
    if (sign == '+' || sign == '-') ++p;

    // Integer part: exact while below 2^28 * 10 (every value up to ten digits that does not
    // saturate). From 2^31 + 1 on the result saturates whatever the radix and sign, so once
    // the part reaches 2^28 a further digit sets it to 2^32 - 1, which saturates at every
    // radix (below: its shift loses bits at radix >= 1, and at radix 0 the magnitude is
    // 2^32 - 1 or wraps past the fraction's 1).
    const char* const first = p;
    uint32_t ipart = 0;
    uint8_t d;
#if defined(__AVR__)
    // 8-bit core: the common short part by 16-bit products (below 6553 * 10 + 10).
    uint16_t short_part = 0;
    for (; short_part < 6553u && (d = (uint8_t)(at(p) - '0')) <= 9u; ++p)
        short_part = (uint16_t)(short_part * 10u + d);
    ipart = short_part;
#endif
    for (; (d = (uint8_t)(at(p) - '0')) <= 9u; ++p)
        ipart = ipart >= 0x10000000u ? 0xFFFFFFFFu : append_digit(ipart, d);
    // A point after integer digits, or before a digit, belongs to the number.
    if (at(p) == '.' && (p != first || is_digit(at(p + 1)))) ++p;
    // Fraction: the value a of the first nine digits and the count n (saturated at 255).
    const char* const fraction = p;
    uint32_t a = 0;
    uint_fast8_t n = 0;
#if defined(__AVR__)
    // 8-bit core: the first four digits by 16-bit products (below 10^4).
    uint16_t short_fraction = 0;
    for (; n < 4u && (d = (uint8_t)(at(p) - '0')) <= 9u; ++p, ++n)
        short_fraction = (uint16_t)(short_fraction * 10u + d);
    a = short_fraction;
#endif
    for (; (d = (uint8_t)(at(p) - '0')) <= 9u; ++p) {
        if (n < 9u) a = append_digit(a, d);
        if (n != 255u) ++n;
    }
    if (p == first) return 0;                                                // no digit at all
    const uint32_t frac = n != 0 ? fraction_rule(n, a, r, fraction, p) : 0u; // <= 2^radix

    // The magnitude ipart * 2^radix + frac: 2^32 or more saturates either way.
    const uint32_t high = shift_left(ipart, r);
    const uint32_t mag = high + frac;
    // The largest magnitude, 2^31 - 1 or 2^31 for a negative value, is also the bits of the
    // saturated result (INT32_MAX or INT32_MIN).
    const bool negative = sign == '-';
    const uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    out.end = p;
    if (shift_right(high, r) != ipart || mag < frac || mag > limit) {
        out.status = QX_PARSE_RANGE;
        return (int32_t)limit; // two's complement (modulo 2^32)
    }
    out.status = QX_PARSE_OK;
    return (int32_t)(negative ? 0u - mag : mag);
}

// parse with the rounding rule, for qx_parse and qx_parse_range: end and status may be null.
int32_t parse_rounded(const char* text, const char* stop, const char** end, uint32_t radix,
                      int* status) {
    Parsed parsed;
    const int32_t value = parse<rounded_fraction, true>(text, stop, parsed, radix);
    if (end != nullptr) *end = parsed.end;
    if (status != nullptr) *status = parsed.status;
    return value;
}

} // namespace

extern "C" {

int32_t QX_printNumD(QX_CharSink sink, int32_t value, int32_t pad) {
    // An integer is a fixed-point value at radix 0 printed without a fraction.
    return QX_printNumF(sink, value, 0, pad, 0);
}

int32_t QX_printNumF(QX_CharSink sink, int32_t value, uint32_t radix, int32_t pad, int32_t prec) {
    if (sink == nullptr) return -1;
    Out out; // to_sink reads only the sink
    out.put = to_sink;
    out.sink = sink;
    return put_fixed(out, value, radix, pad, prec, nullptr);
}

int32_t QX_printNumH(QX_CharSink sink, int32_t value, int32_t prefix) {
    if (sink == nullptr) return -1;
    const uint_fast8_t count = prefix != 0 ? 10u : 8u;
    if (count != 8u) {
        sink('0');
        sink('x');
    }
    // The two's-complement bits as they stand, the top nibble first: '0'..'9', 'a'..'f'.
    uint32_t w = (uint32_t)value;
    for (uint_fast8_t i = 0; i < 8u; ++i, w <<= 4) {
        const uint_fast8_t nibble = (uint_fast8_t)(w >> 28);
        sink((char)('0' + nibble + (nibble > 9u ? 'a' - '0' - 10 : 0))); // 'a' - '0' - 10 = 39
    }
    return (int32_t)count;
}

#if defined(__AVR__)
// The fraction rule of QX_numstr for its assembly form below.
uint32_t qx_numstr_fraction_avr(uint32_t a, uint8_t n, uint8_t radix) {
    return truncated_fraction(n, a, radix, nullptr, nullptr);
}

// QX_numstr on AVR in assembly: the same reading as parse with the truncating rule (blanks,
// sign, the integer part in 16 bits below 6553 and then 32, saturated from 2^28 on, the point,
// the first four fraction digits in 16 bits and the next five in 32, later digits only
// counted up to 255), the fraction by qx_numstr_fraction_avr, and the same range rule: the
// integer part shifted left by the radix loses no bit, the sum does not carry, and it is at
// most 2^31 - 1 (2^31 for a negative value), else the saturated limit. avr-gcc ABI: text in
// r25:r24, radix in r23:r20, the result in r25:r22. Registers: p in Z, the start of the
// integer part in Y, the radix in r16, the sign in r17 (1 for '-'), the integer part in
// r25:r22 (on the stack while the fraction is read), the fraction's value in r25:r22 and its
// count in r27, the fraction bits in r21:r18, a digit in r21 or r26.
__asm__(R"(
; QX_TEN16_ADD d: r23:r22 = 10 * r23:r22 + d (2v, then 8v, summed; r19:r18 scratch).
.macro QX_TEN16_ADD d
    lsl r22
    rol r23
    movw r18, r22
    lsl r22
    rol r23
    lsl r22
    rol r23
    add r22, r18
    adc r23, r19
    add r22, \d
    adc r23, r1
.endm
; QX_TEN32_ADD d, t2, t3: r25:r22 = 10 * r25:r22 + d, the same in 32 bits (r19:r18, t2 and t3
; scratch; t2 even, t3 = t2 + 1).
.macro QX_TEN32_ADD d, t2, t3
    lsl r22
    rol r23
    rol r24
    rol r25
    movw r18, r22
    movw \t2, r24
    lsl r22
    rol r23
    rol r24
    rol r25
    lsl r22
    rol r23
    rol r24
    rol r25
    add r22, r18
    adc r23, r19
    adc r24, \t2
    adc r25, \t3
    add r22, \d
    adc r23, r1
    adc r24, r1
    adc r25, r1
.endm
    .pushsection .text.QX_numstr,"ax",@progbits
    .global QX_numstr
    .type QX_numstr, @function
QX_numstr:
    push r16
    push r17
    push r28
    push r29
    movw r30, r24
    clr r22
    clr r23
    movw r24, r22
    sbiw r30, 0
    brne 1f
    rjmp 90f
1:  mov r16, r20
    andi r16, 31
    ; Blanks: space and tab.
2:  ld r21, Z
    cpi r21, 0x20
    breq 3f
    cpi r21, 0x09
    brne 4f
3:  adiw r30, 1
    rjmp 2b
    ; The sign.
4:  clr r17
    cpi r21, 0x2D
    brne 5f
    inc r17
    rjmp 6f
5:  cpi r21, 0x2B
    brne 7f
6:  adiw r30, 1
7:  movw r28, r30
    ; The integer part below 6553 in 16 bits (r25:r24 stay zero): 10 v + d.
10: ld r21, Z
    subi r21, 0x30
    cpi r21, 10
    brsh 20f
    cpi r22, 0x99
    ldi r20, 0x19
    cpc r23, r20
    brsh 12f
    adiw r30, 1
    QX_TEN16_ADD r21
    rjmp 10b
    ; From 6553 on in 32 bits, 2^32 - 1 from 2^28 on.
11: ld r21, Z
    subi r21, 0x30
    cpi r21, 10
    brsh 20f
12: adiw r30, 1
    cpi r25, 0x10
    brlo 13f
    ldi r22, 0xFF
    ldi r23, 0xFF
    movw r24, r22
    rjmp 11b
13: QX_TEN32_ADD r21, r26, r27
    rjmp 11b
    ; A point ('.' - '0' = 0xFE) after integer digits, or before a digit, belongs to the
    ; number; without one no fraction digit follows.
20: cpi r21, 0xFE
    brne 21f
    cp r30, r28
    cpc r31, r29
    brne 22f
    ldd r26, Z+1
    subi r26, 0x30
    cpi r26, 10
    brlo 22f
21: cp r30, r28
    cpc r31, r29
    breq 23f
    clr r18
    clr r19
    movw r20, r18
    rjmp 50f
23: rjmp 90f
    ; The fraction: the first four digits in 16 bits, the next five in 32, the rest counted.
22: adiw r30, 1
    push r22
    push r23
    push r24
    push r25
    clr r22
    clr r23
    movw r24, r22
    clr r27
31: ld r26, Z
    subi r26, 0x30
    cpi r26, 10
    brsh 40f
    adiw r30, 1
    QX_TEN16_ADD r26
    inc r27
    cpi r27, 4
    brlo 31b
32: ld r26, Z
    subi r26, 0x30
    cpi r26, 10
    brsh 40f
    adiw r30, 1
    QX_TEN32_ADD r26, r20, r21
    inc r27
    cpi r27, 9
    brlo 32b
33: ld r26, Z
    subi r26, 0x30
    cpi r26, 10
    brsh 40f
    adiw r30, 1
    cpi r27, 0xFF
    breq 33b
    inc r27
    rjmp 33b
    ; The fraction bits (none without a digit: a is then 0), the integer part back.
40: tst r27
    breq 41f
    mov r20, r27
    mov r18, r16
    )" QX_AVR_CALL R"(qx_numstr_fraction_avr
41: movw r18, r22
    movw r20, r24
    pop r25
    pop r24
    pop r23
    pop r22
    ; high = ipart << r, the bits shifted out ORed into r26.
50: clr r26
    mov r27, r16
    sbrs r27, 4
    rjmp 51f
    or r26, r25
    or r26, r24
    movw r24, r22
    clr r22
    clr r23
51: sbrs r27, 3
    rjmp 52f
    or r26, r25
    mov r25, r24
    mov r24, r23
    mov r23, r22
    clr r22
52: andi r27, 7
    breq 54f
53: lsl r22
    rol r23
    rol r24
    rol r25
    brcc 55f
    ori r26, 1
55: dec r27
    brne 53b
54: tst r26
    brne 70f
    add r22, r18
    adc r23, r19
    adc r24, r20
    adc r25, r21
    brcs 70f
    tst r17
    brne 60f
    tst r25
    brmi 70f
    rjmp 90f
    ; Negative: at most 2^31, then negated (2^31 gives INT32_MIN).
60: cpi r25, 0x80
    brlo 61f
    brne 70f
    mov r0, r22
    or r0, r23
    or r0, r24
    brne 70f
61: com r25
    com r24
    com r23
    neg r22
    sbci r23, 0xFF
    sbci r24, 0xFF
    sbci r25, 0xFF
    rjmp 90f
    ; Out of range: INT32_MAX, or INT32_MIN for a negative value.
70: ldi r22, 0xFF
    ldi r23, 0xFF
    ldi r24, 0xFF
    ldi r25, 0x7F
    tst r17
    breq 90f
    ldi r22, 0
    ldi r23, 0
    ldi r24, 0
    ldi r25, 0x80
90: pop r29
    pop r28
    pop r17
    pop r16
    ret
    .size QX_numstr, .-QX_numstr
    .popsection
)");
#else
int32_t QX_numstr(const char* text, uint32_t radix) {
    Parsed parsed;
    return parse<truncated_fraction, false>(text, nullptr, parsed, radix);
}
#endif

int32_t qx_parse(const char* text, const char** end, uint32_t radix, int* status) {
    return parse_rounded(text, nullptr, end, radix, status);
}

int32_t qx_parse_range(const char* first, const char* last, const char** end, uint32_t radix,
                       int* status) {
    // An empty or reversed range holds no number.
    return parse_rounded(first, first == nullptr || last == nullptr || last <= first ? first : last,
                         end, radix, status);
}

int qx_format(char* buf, size_t size, int32_t value, uint32_t radix, int prec) {
    if (buf == nullptr) size = 0;
    Out out = {to_buffer, nullptr, buf, size, 0};
    // At most 1 + 10 + 1 + QX_FORMAT_PREC_MAX characters: the count fits an int.
    if (prec < 0 || prec > QX_FORMAT_PREC_MAX) {
        if (size != 0) buf[0] = '\0';
        return -1;
    }
    const uint32_t n = put_fixed(out, value, radix, 0, prec, round_up);
    if (size != 0) buf[out.pos] = '\0';
    return (int)n;
}

} // extern "C"
