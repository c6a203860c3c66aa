// core_cycles.cpp - Cortex-M0 cycles of QX_FixMuls, QX_FixMulSat, QX_FixAddSat, QX_DIV and
// QX_DIV32 (the macros at run time, through one out-of-line caller each).
// Products: operands with log-uniform magnitudes whose product fits s15.16, the whole
// int32_t range (wrapping or saturating), small operands (|x| < 2.0). Division: quotients
// that fit (magnitudes log-uniform, the dividend at most 2^13 times the divisor), the whole
// int32_t range (saturating quotients), and at radixes 0, 8, 16, 24 and 31. QX_DIV32 with
// dividends small enough that a * 2^radix fits 32 bits, at radixes 0, 8, 16 and 24.
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;

// Pairs (a, b) with log-uniform magnitudes 2^-8..2^7 (radix 16) and random signs: products
// below 2^14, quotients below 2^15 in magnitude.
constexpr t32 kMa = log_uniform(1.0 / 256, 128, 16, true, 1);
constexpr t32 kMb = log_uniform(1.0 / 256, 128, 16, true, 2);

M0B_NOINLINE int32_t div0(int32_t a, int32_t b) {
    return QX_DIV(a, b, 0);
}
M0B_NOINLINE int32_t div8(int32_t a, int32_t b) {
    return QX_DIV(a, b, 8);
}
M0B_NOINLINE int32_t div16(int32_t a, int32_t b) {
    return QX_DIV(a, b, 16);
}
M0B_NOINLINE int32_t div24(int32_t a, int32_t b) {
    return QX_DIV(a, b, 24);
}
M0B_NOINLINE int32_t div31(int32_t a, int32_t b) {
    return QX_DIV(a, b, 31);
}
M0B_NOINLINE int32_t div32_24(int32_t a, int32_t b) {
    return QX_DIV32(a, b, 24);
}
M0B_NOINLINE int32_t div32_0(int32_t a, int32_t b) {
    return QX_DIV32(a, b, 0);
}
M0B_NOINLINE int32_t div32_8(int32_t a, int32_t b) {
    return QX_DIV32(a, b, 8);
}
M0B_NOINLINE int32_t div32_16(int32_t a, int32_t b) {
    return QX_DIV32(a, b, 16);
}
} // namespace

int main() {
    B2("QX_FixMuls | log-uniform 2^-8..2^7, signed | r16", kMa, kMb, QX_FixMuls(x, y));
    B2("QX_FixMuls | whole int32 range | r16", any_i32(3), any_i32(4), QX_FixMuls(x, y));
    B2("QX_FixMuls | uniform -2.0..2.0 | r16", uniform(-2, 2, 16, 5), uniform(-2, 2, 16, 6),
       QX_FixMuls(x, y));
    B2("QX_FixMulSat | log-uniform 2^-8..2^7, signed | r16", kMa, kMb, QX_FixMulSat(x, y));
    B2("QX_FixMulSat | whole int32 range | r16", any_i32(7), any_i32(8), QX_FixMulSat(x, y));
    B2("QX_FixMulSat | uniform -256.0..256.0 | r16", uniform(-256, 256, 16, 9),
       uniform(-256, 256, 16, 10), QX_FixMulSat(x, y));
    B2("QX_FixMulSat | whole int32 range times -2.0..2.0 | r16", any_i32(41),
       uniform(-2, 2, 16, 42), QX_FixMulSat(x, y));
    B2("QX_FixAddSat | whole int32 range | r16", any_i32(11), any_i32(12), QX_FixAddSat(x, y));
    B2("QX_FixAddSat | log-uniform 2^-8..2^7, signed | r16", kMa, kMb, QX_FixAddSat(x, y));

    B2("QX_DIV | log-uniform 2^-8..2^7, signed | r16", kMa, kMb, div16(x, y));
    B2("QX_DIV | whole int32 range | r16", any_i32(13), any_i32(14), div16(x, y));
    B2("QX_DIV | uniform -100.0..100.0 | r16", uniform(-100, 100, 16, 15),
       uniform(-100, 100, 16, 16), div16(x, y));
    B2("QX_DIV | log-uniform 1..2^31, signed | r0", log_uniform(1, 2147483647.0, 0, true, 17),
       log_uniform(1, 2147483647.0, 0, true, 18), div0(x, y));
    B2("QX_DIV | log-uniform 2^-8..2^7, signed | r8", log_uniform(1.0 / 256, 128, 8, true, 19),
       log_uniform(1.0 / 256, 128, 8, true, 20), div8(x, y));
    B2("QX_DIV | log-uniform 2^-8..2^6, signed | r24", log_uniform(1.0 / 256, 64, 24, true, 21),
       log_uniform(1.0 / 256, 64, 24, true, 22), div24(x, y));

    B2("QX_DIV | a smaller than b, both in -1.0..1.0 | r31", scaled(uniform(-1, 1, 31, 29), 7, 8),
       uniform(-1, 1, 31, 30), div31(x, y));

    B2("QX_DIV32 | whole int32 range | r0", any_i32(23), any_i32(24), div32_0(x, y));
    B2("QX_DIV32 | log-uniform 2^-8..2^15, signed | r8", log_uniform(1.0 / 256, 32767, 8, true, 25),
       log_uniform(1.0 / 256, 32767, 8, true, 26), div32_8(x, y));
    B2("QX_DIV32 | log-uniform 2^-16..2^-1, signed | r16",
       log_uniform(1.0 / 65536, 0.4999, 16, true, 27),
       log_uniform(1.0 / 65536, 0.4999, 16, true, 28), div32_16(x, y));
    B2("QX_DIV32 | a below 2^-17, b log-uniform 2^-24..2^6, signed | r24",
       uniform(-1.0 / 131072, 1.0 / 131072, 24, 31), log_uniform(1.0 / 16777216, 64, 24, true, 32),
       div32_24(x, y));
    return 0;
}
