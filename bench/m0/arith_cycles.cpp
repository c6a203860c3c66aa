// arith_cycles - Cortex-M0/M0+ cycles per call of the rounded arithmetic and text functions
// (qx_mul, qx_div, QX_DIV and QX_DIV32 with run-time operands, qx_parse, qx_format), each on
// several input distributions, 256 inputs per region, for tools/m0cycles:
//   cmake -S tests/embedded -B build/cortex-m0 -DCMAKE_BUILD_TYPE=MinSizeRel -DQX_ARM_CPU=cortex-m0
//         -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/toolchains/arm-none-eabi.cmake
//   cmake --build build/cortex-m0 --target qx_math
//   python3 tools/m0cycles/m0build.py -o build/m0/arith.elf -I include bench/m0/arith_cycles.cpp
//           build/cortex-m0/qx_math/libqx_math.a
//   python3 tools/m0cycles/m0cycles.py build/m0/arith.elf --core m0plus
// Region names: function, radix, distribution. Raw values are at the radix named.
#include <stdint.h>

#include "m0cycles.h"
#include "m0inputs.hpp"
#include "qx_math.h"

namespace {

constexpr unsigned N = 256;

// Products: uniform operands whose product mostly fits (|x| <= 181.0, so |x * y| <= 32761),
// log-uniform magnitudes 2^-8 .. 2^8, and near saturation (one factor over the whole range,
// the other within +-2.0).
constexpr auto mul_u_a = m0::uniform_i32<N>(-11862016, 11862016, 1);
constexpr auto mul_u_b = m0::uniform_i32<N>(-11862016, 11862016, 2);
constexpr auto mul_l_a = m0::signed_log_uniform_i32<N>(1 << 8, 1 << 24, 3);
constexpr auto mul_l_b = m0::signed_log_uniform_i32<N>(1 << 8, 1 << 24, 4);
constexpr auto full_a = m0::uniform_i32<N>(INT32_MIN, INT32_MAX, 5);
constexpr auto full_b = m0::uniform_i32<N>(INT32_MIN, INT32_MAX, 6);
constexpr auto small_b = m0::uniform_i32<N>(-131072, 131072, 7);
constexpr auto int_a = m0::uniform_i32<N>(-46340, 46340, 8); // radix 0: products fit
constexpr auto int_b = m0::uniform_i32<N>(-46340, 46340, 9);

// Quotients: both operands uniform over the whole range, both log-uniform 2^-8 .. 2^8, and
// near saturation (a dividend over the whole range, a divisor within +-2.0).
constexpr auto div_l_a = m0::signed_log_uniform_i32<N>(1 << 8, 1 << 24, 10);
constexpr auto div_l_b = m0::signed_log_uniform_i32<N>(1 << 8, 1 << 24, 11);
// QX_DIV32 at radix 8: dividends whose a * 2^8 fits (|a| < 2^23), divisors up to 2^16.
constexpr auto d32_a = m0::uniform_i32<N>(-8388607, 8388607, 12);
constexpr auto d32_b = m0::signed_log_uniform_i32<N>(1, 1 << 16, 13);

// More quotients at radix 16: near 1 (b within +-1/64 of a, relative), divisors near 1.0
// (within +-1/256) with log-uniform dividends 2^-8 .. 2^8, and tiny divisors (|b| of 1 to 255
// steps) with dividends within +-1.0 (quotients up to 2^16, many saturating); and both
// operands log-uniform 2^-8 .. 2^8 at radixes 8 and 24 (the raw values rescaled).
struct Pairs {
    int32_t a[N], b[N];
};
constexpr Pairs near_one(uint32_t seed) {
    Pairs t{};
    uint32_t s = seed;
    for (unsigned i = 0; i < N; ++i) {
        const int32_t a = m0::log_uniform_one(s, 1 << 8, 1 << 30);
        const int32_t e = m0::uniform_one(s, -(a >> 6), a >> 6);
        const bool neg = (m0::next(s) & 1) != 0;
        t.a[i] = neg ? -a : a;
        t.b[i] = a + e;
    }
    return t;
}
constexpr Pairs q_near_one = near_one(17);
constexpr auto div_one_b = m0::uniform_i32<N>(65536 - 256, 65536 + 256, 18);
constexpr auto tiny_b = m0::signed_log_uniform_i32<N>(1, 255, 19);
constexpr auto unit_a = m0::uniform_i32<N>(-65536, 65536, 20);
constexpr auto div_l_a8 = m0::rescale(div_l_a, 16, 8);
constexpr auto div_l_b8 = m0::rescale(div_l_b, 16, 8);
constexpr auto div_l_a24 = m0::rescale(m0::signed_log_uniform_i32<N>(1 << 8, 1 << 22, 21), 16, 24);
constexpr auto div_l_b24 = m0::rescale(m0::signed_log_uniform_i32<N>(1 << 8, 1 << 22, 22), 16, 24);

// Text at radix 16: typical decimal readings ("-273.15", "12.5", "1013.25", ...) of 0 to 4
// fraction digits and 1 to 5 integer digits, and long ones with 12 fraction digits.
struct Texts {
    char s[N][24];
    const char* p[N];
};
constexpr Texts make_texts(uint32_t seed, int max_frac, bool fixed_frac) {
    Texts t{};
    uint32_t s = seed;
    for (unsigned i = 0; i < N; ++i) {
        char* o = t.s[i];
        int k = 0;
        if (m0::next(s) & 1) o[k++] = '-';
        const int idigits = 1 + (int)(m0::next(s) % 5u);
        for (int d = 0; d < idigits; ++d) {
            const uint32_t digit = m0::next(s) % 10u;
            o[k++] = (char)('0' + (d == 0 && idigits > 1 && digit == 0 ? 1 : digit));
        }
        if (idigits == 5 && o[k - 5] > '2') o[k - 5] = '2'; // within +-29999
        const int frac = fixed_frac ? max_frac : (int)(m0::next(s) % (uint32_t)(max_frac + 1));
        if (frac > 0) {
            o[k++] = '.';
            for (int d = 0; d < frac; ++d)
                o[k++] = (char)('0' + m0::next(s) % 10u);
        }
        o[k] = '\0';
    }
    return t;
}
constexpr Texts typical = make_texts(99, 4, false);
constexpr Texts longer = make_texts(98, 12, true);
struct Pointers {
    const char* p[N];
};
constexpr Pointers pointers(const Texts& t) {
    Pointers q{};
    for (unsigned i = 0; i < N; ++i)
        q.p[i] = t.s[i];
    return q;
}
constexpr Pointers typical_p = pointers(typical);
constexpr Pointers longer_p = pointers(longer);

// Values to print at radix 16: uniform in +-1000.0 and log-uniform 2^-8 .. 2^14.
constexpr auto fmt_u = m0::uniform_i32<N>(-65536000, 65536000, 14);
constexpr auto fmt_l = m0::signed_log_uniform_i32<N>(1 << 8, 1 << 30, 15);
constexpr auto fmt_r31 = m0::uniform_i32<N>(INT32_MIN, INT32_MAX, 16);

int32_t parse16(const char* text) {
    return qx_parse(text, nullptr, 16, nullptr);
}
int format(int32_t v, uint32_t radix, int prec) {
    char buf[24];
    return qx_format(buf, sizeof buf, v, radix, prec);
}

} // namespace

int main() {
    M0_BENCH2("qx_mul r16 uniform +-181", mul_u_a.v, mul_u_b.v, qx_mul(x, y, 16));
    M0_BENCH2("qx_mul r16 log-uniform", mul_l_a.v, mul_l_b.v, qx_mul(x, y, 16));
    M0_BENCH2("qx_mul r16 near saturation", full_a.v, small_b.v, qx_mul(x, y, 16));
    M0_BENCH2("qx_mul r16 whole int32 range", full_a.v, full_b.v, qx_mul(x, y, 16));
    M0_BENCH2("qx_mul r48 (radix 16 masked) log-uniform", mul_l_a.v, mul_l_b.v, qx_mul(x, y, 48));
    M0_BENCH2("qx_mul r0 uniform +-46340", int_a.v, int_b.v, qx_mul(x, y, 0));
    M0_BENCH2("qx_mul r24 uniform", full_a.v, full_b.v, qx_mul(x, y, 24));
    M0_BENCH2("qx_mul r31 uniform", full_a.v, full_b.v, qx_mul(x, y, 31));

    M0_BENCH2("qx_div r16 uniform", full_a.v, full_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r16 log-uniform", div_l_a.v, div_l_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r16 near saturation", full_a.v, small_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r0 uniform", full_a.v, full_b.v, qx_div(x, y, 0));
    M0_BENCH2("qx_div r31 uniform", full_a.v, full_b.v, qx_div(x, y, 31));
    M0_BENCH2("qx_div r16 multiply's operands", mul_l_a.v, mul_l_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r16 quotients near 1", q_near_one.a, q_near_one.b, qx_div(x, y, 16));
    M0_BENCH2("qx_div r16 divisors near 1.0", div_l_a.v, div_one_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r16 tiny divisors", unit_a.v, tiny_b.v, qx_div(x, y, 16));
    M0_BENCH2("qx_div r8 log-uniform", div_l_a8.v, div_l_b8.v, qx_div(x, y, 8));
    M0_BENCH2("qx_div r24 log-uniform 2^-8..2^6", div_l_a24.v, div_l_b24.v, qx_div(x, y, 24));
    M0_BENCH2("QX_DIV r16 log-uniform", div_l_a.v, div_l_b.v, QX_DIV(x, y, 16));
    M0_BENCH2("QX_DIV32 r8 uniform", d32_a.v, d32_b.v, QX_DIV32(x, y, 8));

    M0_BENCH("qx_parse r16 typical", typical_p.p, parse16(x));
    M0_BENCH("qx_parse r16 12 fraction digits", longer_p.p, parse16(x));

    M0_BENCH("qx_format r16 prec 2 uniform +-1000", fmt_u.v, format(x, 16, 2));
    M0_BENCH("qx_format r16 prec 5 uniform +-1000", fmt_u.v, format(x, 16, 5));
    M0_BENCH("qx_format r16 prec 2 log-uniform", fmt_l.v, format(x, 16, 2));
    M0_BENCH("qx_format r31 prec 10 uniform", fmt_r31.v, format(x, 31, 10));
    M0_BENCH("qx_format r0 prec 0 uniform", full_a.v, format(x, 0, 0));
    return 0;
}
