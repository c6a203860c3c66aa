// text_cycles.cpp - Cortex-M0 cycles of the printers and the parser, per call (one whole
// number printed or parsed). The printers write through a sink that stores each character
// to a volatile byte, the least a real sink (a UART data register) does; its calls are
// part of the figures.
// Printers: values uniform over the whole int32_t range, log-uniform magnitudes with random
// signs (short and long numbers alike), small values; QX_printNumF at radix 16 with 5
// fraction digits, and at radixes 0 (no fraction), 8 (3 digits) and 31 (9 digits).
// Parser: the same kinds of values written as text the way a user would send them.
// qx_parse (rounded) on the radix-16 texts and qx_format (rounded, into a buffer) on the
// radix-16 values at 5 digits.
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;

volatile char g_out;
char g_buf[24]; // qx_format's buffer
M0B_NOINLINE int sink(char c) {
    g_out = c;
    return 0;
}

struct Text {
    char c[24];
};
struct Texts {
    Text s[N];
};

// v at radix r as decimal text with `prec` fraction digits, truncated toward zero.
constexpr Text format(int32_t v, int r, int prec) {
    Text t{};
    int n = 0;
    uint64_t m = v < 0 ? (uint64_t)(-(int64_t)v) : (uint64_t)v;
    if (v < 0) t.c[n++] = '-';
    uint64_t ip = m >> r, f = m & (((uint64_t)1 << r) - 1);
    char digits[12]{};
    int k = 0;
    do {
        digits[k++] = (char)('0' + ip % 10);
        ip /= 10;
    } while (ip);
    while (k)
        t.c[n++] = digits[--k];
    if (prec > 0) {
        t.c[n++] = '.';
        for (int i = 0; i < prec; ++i) {
            f *= 10;
            t.c[n++] = (char)('0' + (f >> r));
            f &= ((uint64_t)1 << r) - 1;
        }
    }
    return t;
}
constexpr Texts texts(const t32& v, int r, int prec) {
    Texts t{};
    for (unsigned i = 0; i < N; ++i)
        t.s[i] = format(v.v[i], r, prec);
    return t;
}
constexpr t32 kIndex = m0::linspace_i32<N>(0, N - 1);

constexpr Texts kAny16 = texts(any_i32(1), 16, 5);
constexpr Texts kLog16 = texts(log_uniform(1.0 / 65536, 32767, 16, true, 2), 16, 5);
constexpr Texts kInt0 = texts(log_uniform(1, 2147483647.0, 0, true, 3), 0, 0);
constexpr Texts kUnit31 = texts(any_i32(4), 31, 9);
} // namespace

int main() {
    B1("QX_printNumD | whole int32 range | r0", any_i32(10), QX_printNumD(sink, x, 0));
    B1("QX_printNumD | log-uniform 1..2^31, signed | r0", log_uniform(1, 2147483647.0, 0, true, 11),
       QX_printNumD(sink, x, 0));
    B1("QX_printNumD | uniform -99..99 | r0", m0::uniform_i32<N>(-99, 99, 12),
       QX_printNumD(sink, x, 0));
    B1("QX_printNumF | whole int32 range, 5 digits | r16", any_i32(13),
       QX_printNumF(sink, x, 16, 0, 5));
    B1("QX_printNumF | log-uniform 2^-16..2^15, signed, 5 digits | r16",
       log_uniform(1.0 / 65536, 32767, 16, true, 14), QX_printNumF(sink, x, 16, 0, 5));
    B1("QX_printNumF | uniform -1.0..1.0, 5 digits | r16", uniform(-1, 1, 16, 15),
       QX_printNumF(sink, x, 16, 0, 5));
    B1("QX_printNumF | whole int32 range, no fraction | r0", any_i32(16),
       QX_printNumF(sink, x, 0, 0, 0));
    B1("QX_printNumF | whole int32 range, 3 digits | r8", any_i32(17),
       QX_printNumF(sink, x, 8, 0, 3));
    B1("QX_printNumF | whole int32 range, 9 digits | r31", any_i32(18),
       QX_printNumF(sink, x, 31, 0, 9));
    B1("QX_printNumH | whole int32 range | r0", any_i32(19), QX_printNumH(sink, x, 1));

    B1("QX_numstr | whole int32 range, 5 digits | r16", kIndex, QX_numstr(kAny16.s[x].c, 16));
    B1("QX_numstr | log-uniform 2^-16..2^15, signed, 5 digits | r16", kIndex,
       QX_numstr(kLog16.s[x].c, 16));
    B1("QX_numstr | log-uniform 1..2^31, signed integers | r0", kIndex, QX_numstr(kInt0.s[x].c, 0));
    B1("QX_numstr | whole int32 range, 9 digits | r31", kIndex, QX_numstr(kUnit31.s[x].c, 31));

    B1("qx_parse | whole int32 range, 5 digits | r16", kIndex,
       qx_parse(kAny16.s[x].c, nullptr, 16, nullptr));
    B1("qx_parse | log-uniform 2^-16..2^15, signed, 5 digits | r16", kIndex,
       qx_parse(kLog16.s[x].c, nullptr, 16, nullptr));
    B1("qx_format | whole int32 range, 5 digits | r16", any_i32(13),
       qx_format(g_buf, sizeof g_buf, x, 16, 5));
    B1("qx_format | log-uniform 2^-16..2^15, signed, 5 digits | r16",
       log_uniform(1.0 / 65536, 32767, 16, true, 14), qx_format(g_buf, sizeof g_buf, x, 16, 5));
    return 0;
}
