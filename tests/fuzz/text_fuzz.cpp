// text_fuzz - libFuzzer target for the decimal parsers (QX_numstr, qx_parse,
// qx_parse_range), the three sink printers and qx_format.
//
// Input layout: bytes 0-3 the raw value (little-endian), byte 4 the radix (all 8 bits, so
// radixes above 31 are exercised), byte 5 the pad (-8..55) and, for qx_format, the buffer
// size (0..63), byte 6 the prec (-4..43), the rest the text for the parsers (cut at the
// first zero byte; qx_parse_range also reads the whole rest, zero bytes included, from a
// buffer of exactly its length). Every check traps, so a failed property is reported like
// a crash.
#include "qx_math.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) __builtin_trap();                                                             \
    } while (0)

// The sink has no context pointer: it collects into one buffer.
char g_buf[256];
int32_t g_len;
int collect(char c) {
    if (g_len < (int32_t)sizeof g_buf - 1) g_buf[g_len] = c;
    ++g_len;
    return (unsigned char)c;
}
void reset() {
    g_len = 0;
}
const char* text() {
    g_buf[g_len < (int32_t)sizeof g_buf ? g_len : (int32_t)sizeof g_buf - 1] = '\0';
    return g_buf;
}

bool allowed(char c) {
    return c == ' ' || c == '-' || c == '.' || c == 'x' || (c >= '0' && c <= '9') ||
           (c >= 'a' && c <= 'f');
}

void check_emitted(int32_t count, int32_t pad) {
    CHECK(count == g_len);
    CHECK(count >= pad);
    for (int32_t k = 0; k < g_len; ++k)
        CHECK(allowed(g_buf[k]));
}

int64_t magnitude(int64_t v) {
    return v < 0 ? -v : v;
}

// The parser on arbitrary text at one radix: properties that hold for every input.
void check_parser(const char* s, uint32_t radix) {
    const uint32_t r = radix & 31u;
    const int32_t v = QX_numstr(s, radix);
    CHECK(v == QX_numstr(s, r)); // only the low five bits of the radix count

    // The value is the decimal number times 2^r truncated toward zero: one radix fewer gives
    // half of it, truncated toward zero, unless it saturated.
    if (r > 0 && v != INT32_MAX && v != INT32_MIN) CHECK(QX_numstr(s, r - 1) == v / 2);

    // A character outside the grammar after the text changes nothing.
    static char longer[512];
    const size_t n = strlen(s);
    if (n + 2 <= sizeof longer) {
        memcpy(longer, s, n);
        longer[n] = 'x';
        longer[n + 1] = '\0';
        CHECK(QX_numstr(longer, r) == v);
    }

    // A minus sign in front of an unsigned number negates it (saturating on both sides).
    if (n + 2 <= sizeof longer && ((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) {
        longer[0] = '-';
        memcpy(longer + 1, s, n + 1);
        const int32_t neg = QX_numstr(longer, r);
        CHECK(v >= 0);
        if (v != INT32_MAX)
            CHECK(neg == -v);
        else
            CHECK(neg == INT32_MIN || neg == -INT32_MAX);
    }
}

void check_printers(int32_t value, uint32_t radix, int32_t pad, int32_t prec, int32_t flag) {
    const uint32_t r = radix & 31u;

    reset();
    int32_t count = QX_printNumD(collect, value, pad);
    check_emitted(count, pad);
    CHECK(QX_numstr(text(), 0) == value);

    reset();
    count = QX_printNumH(collect, value, flag);
    check_emitted(count, 0);
    CHECK(count == (flag != 0 ? 10 : 8));
    CHECK((uint32_t)strtoul(text(), nullptr, 16) == (uint32_t)value);

    reset();
    count = QX_printNumF(collect, value, radix, pad, prec);
    check_emitted(count, pad);
    // Read back at the same radix, the text lies below the value by less than one printed
    // digit (10^-p with p = min(prec, 9) digits, the parser's limit) plus one parse step:
    // diff < 2^r / 10^p + 1, that is diff * 10^p < 2^r + 10^p. For p = 9 and r <= 29 this is
    // at most one step.
    const int64_t back = QX_numstr(text(), r);
    CHECK((value < 0) ? back <= 0 : back >= 0);
    const int64_t diff = magnitude(value) - magnitude(back);
    CHECK(diff >= 0);
    const int32_t p = prec < 0 ? 0 : prec > 9 ? 9 : prec;
    int64_t ten_p = 1;
    for (int32_t k = 0; k < p; ++k)
        ten_p *= 10;
    CHECK(diff * ten_p < (INT64_C(1) << r) + ten_p);
    if (prec >= 9 && r <= 29) CHECK(diff <= 1);

    CHECK(QX_printNumD(nullptr, value, pad) == -1);
    CHECK(QX_printNumF(nullptr, value, radix, pad, prec) == -1);
    CHECK(QX_printNumH(nullptr, value, flag) == -1);
}

bool starts_number(const char* s) {
    return (s[0] >= '0' && s[0] <= '9') || s[0] == '.' || s[0] == '-' || s[0] == '+';
}

// qx_parse and qx_parse_range on arbitrary text: status, end pointer, agreement with each
// other and with the truncating QX_numstr.
void check_rounded_parser(const char* s, const uint8_t* bytes, size_t nbytes, uint32_t radix) {
    const uint32_t r = radix & 31u;
    const char* end = nullptr;
    int status = -1;
    const int32_t v = qx_parse(s, &end, radix, &status);
    const size_t n = strlen(s);
    CHECK(status == QX_PARSE_OK || status == QX_PARSE_NONE || status == QX_PARSE_RANGE);
    CHECK(end >= s && end <= s + n);
    if (status == QX_PARSE_NONE) CHECK(v == 0 && end == s);
    if (status == QX_PARSE_RANGE) CHECK(v == INT32_MAX || v == INT32_MIN);
    if (status != QX_PARSE_NONE) CHECK(end > s && end[-1] != ' ' && end[-1] != '-');
    CHECK(qx_parse(s, nullptr, r, nullptr) == v);

    // The same text as a bounded range without a terminator (a heap copy of exactly its
    // bytes, so that reading past it is caught), and the whole input with its zero bytes:
    // the first zero ends the number like any other character outside the grammar.
    char* copy = static_cast<char*>(malloc(nbytes + 1));
    memcpy(copy, bytes, nbytes);
    const char* rend = nullptr;
    int rstatus = -1;
    const int32_t rv = qx_parse_range(copy, copy + nbytes, &rend, r, &rstatus);
    CHECK(rv == v && rstatus == status && rend - copy == end - s);
    // A range cut just after the number reads the same number.
    const int32_t cut = qx_parse_range(copy, copy + (end - s), &rend, r, &rstatus);
    CHECK(cut == v && rstatus == status && rend - copy == end - s);
    free(copy);

    // Rounded against truncated: the same number from at most 2 steps above (QX_numstr keeps
    // nine fraction digits, worth under 0.54 steps up to radix 29, then truncates).
    const bool blanks_only = s[0] != '\n' && s[0] != '\v' && s[0] != '\f' && s[0] != '\r';
    if (status == QX_PARSE_OK && r <= 29 && blanks_only && starts_number(s)) {
        const int32_t t = QX_numstr(s, r);
        if (t != INT32_MAX && t != INT32_MIN) {
            const int64_t d = magnitude(v) - magnitude(t);
            CHECK(d >= 0 && d <= 2);
        }
    }
}

// qx_format: the snprintf contract, no "-0", agreement with QX_printNumF where both are
// exact, and the round trip through qx_parse.
void check_format(int32_t value, uint32_t radix, int prec, size_t size) {
    const uint32_t r = radix & 31u;
    char full[64];
    const int n = qx_format(full, sizeof full, value, radix, prec);
    if (prec < 0 || prec > QX_FORMAT_PREC_MAX) {
        CHECK(n == -1 && full[0] == '\0');
        return;
    }
    CHECK(n > 0 && n <= 52 && (size_t)n == strlen(full));
    for (int k = 0; k < n; ++k)
        CHECK(full[k] == '-' || full[k] == '.' || (full[k] >= '0' && full[k] <= '9'));
    if (full[0] == '-') CHECK(strpbrk(full, "123456789") != nullptr); // never "-0"

    char small[64];
    memset(small, '#', sizeof small);
    CHECK(qx_format(small, size, value, radix, prec) == n);
    if (size > 0) {
        const size_t kept = (size_t)n < size - 1 ? (size_t)n : size - 1;
        CHECK(memcmp(small, full, kept) == 0 && small[kept] == '\0');
        CHECK(size == sizeof small || small[size] == '#');
    } else {
        CHECK(small[0] == '#');
    }
    CHECK(qx_format(nullptr, 0, value, radix, prec) == n);

    // With every digit of the radix (prec >= r) nothing is rounded: the truncating printer
    // gives the same text, but for its minus sign on values that print as zero.
    if (prec >= (int)r && value != 0) {
        reset();
        QX_printNumF(collect, value, r, 0, prec);
        CHECK(strcmp(text(), full) == 0);
    }

    // Read back: within half a printed digit plus half a step, exact from
    // QX_FORMAT_EXACT_PREC(r) digits on.
    const char* end;
    int status;
    const int64_t back = qx_parse(full, &end, r, &status);
    CHECK(end == full + n && status != QX_PARSE_NONE);
    if (prec >= QX_FORMAT_EXACT_PREC(r)) CHECK(back == value);
    if (prec <= 12) {
        int64_t ten_p = 1;
        for (int k = 0; k < prec; ++k)
            ten_p *= 10;
        const int64_t d = magnitude(back - value);
        CHECK(2 * d * ten_p <= (INT64_C(1) << r) + ten_p);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    uint32_t raw = 0;
    for (int k = 3; k >= 0; --k)
        raw = (raw << 8) | data[k];
    const int32_t value = (int32_t)raw;
    const uint32_t radix = data[4];
    const int32_t pad = (int32_t)(data[5] % 64) - 8;
    const int32_t prec = (int32_t)(data[6] % 48) - 4;
    const int32_t flag = (int32_t)(data[6] & 0x80u);

    // The parser's text: the rest of the input, zero-terminated.
    static char s[4096];
    const size_t n = size - 7 < sizeof s - 1 ? size - 7 : sizeof s - 1;
    memcpy(s, data + 7, n);
    s[n] = '\0';

    check_parser(s, radix);
    check_rounded_parser(s, data + 7, size - 7, radix);
    check_printers(value, radix, pad, prec, flag);
    check_format(value, radix, prec, data[5] % 64);
    return 0;
}
