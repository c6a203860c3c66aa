// logexp_cycles.cpp - Cortex-M0 cycles of QX_pow2, QX_EXP, QX_POW10, QX_log2, QX_ln, QX_log10.
// Exponentials at radix 16: uniform over the range whose result fits (QX_pow2 -16.0..15.0,
// QX_EXP -11.0..10.4, QX_POW10 -4.8..4.5), the wider ranges -16.0..15.0 and -4.0..4.0 of
// QX_EXP and QX_POW10 including saturated results, and near whole exponents (a fraction
// of 0, the table's nodes); all three also at radixes 0, 8, 24 and 31 over a range whose
// results fit there.
// Logarithms: uniform over the whole positive range, log-uniform over it, near 1.0 (results
// near 0), and arguments of 0 or less (the sentinel); radix 16 in and out, and the uniform
// range at radixes 0, 8, 24 and 31 (in and out).
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;
constexpr double kWhole[] = {-8, -3, -1, 0, 1, 2, 5, 9};
constexpr double kOne[] = {1.0};

M0B_NOINLINE int32_t exp16(int32_t x) {
    return QX_EXP(x, 16);
}
M0B_NOINLINE int32_t exp8(int32_t x) {
    return QX_EXP(x, 8);
}
M0B_NOINLINE int32_t exp0(int32_t x) {
    return QX_EXP(x, 0);
}
M0B_NOINLINE int32_t exp31(int32_t x) {
    return QX_EXP(x, 31);
}
M0B_NOINLINE int32_t pow10_0(int32_t x) {
    return QX_POW10(x, 0);
}
M0B_NOINLINE int32_t pow10_31(int32_t x) {
    return QX_POW10(x, 31);
}
M0B_NOINLINE int32_t exp24(int32_t x) {
    return QX_EXP(x, 24);
}
M0B_NOINLINE int32_t pow10_16(int32_t x) {
    return QX_POW10(x, 16);
}
M0B_NOINLINE int32_t pow10_8(int32_t x) {
    return QX_POW10(x, 8);
}
M0B_NOINLINE int32_t pow10_24(int32_t x) {
    return QX_POW10(x, 24);
}
} // namespace

#define LOGS(DIST, TABLE, R)                                                                       \
    do {                                                                                           \
        static constexpr auto t = TABLE;                                                           \
        M0_BENCH("QX_log2 | " DIST " | r" #R, t.v, QX_log2(x, R, R));                              \
        M0_BENCH("QX_ln | " DIST " | r" #R, t.v, QX_ln(x, R, R));                                  \
        M0_BENCH("QX_log10 | " DIST " | r" #R, t.v, QX_log10(x, R, R));                            \
    } while (0)

int main() {
    B1("QX_pow2 | uniform -16.0..15.0 | r16", uniform(-16, 15, 16, 1), QX_pow2(x, 16));
    B1("QX_pow2 | near whole exponents | r16", near(kWhole, 64, 16, 2), QX_pow2(x, 16));
    B1("QX_pow2 | uniform -31..30 | r0", uniform(-31, 30, 0, 3), QX_pow2(x, 0));
    B1("QX_pow2 | uniform -8.0..23.0 | r8", uniform(-8, 23, 8, 4), QX_pow2(x, 8));
    B1("QX_pow2 | uniform -24.0..7.0 | r24", uniform(-24, 7, 24, 5), QX_pow2(x, 24));
    B1("QX_pow2 | whole int32 range | r31", any_i32(6), QX_pow2(x, 31));

    B1("QX_EXP | uniform -11.0..10.4 | r16", uniform(-11, 10.4, 16, 7), exp16(x));
    B1("QX_EXP | uniform -16.0..15.0 | r16", uniform(-16, 15, 16, 8), exp16(x));
    B1("QX_EXP | within 0.01 of 0 | r16", uniform(-0.01, 0.01, 16, 9), exp16(x));
    B1("QX_EXP | uniform -5.5..15.9 | r8", uniform(-5.5, 15.9, 8, 10), exp8(x));
    B1("QX_EXP | uniform -16.0..4.8 | r24", uniform(-16, 4.8, 24, 11), exp24(x));
    B1("QX_EXP | uniform -22..21 | r0", uniform(-22, 21, 0, 17), exp0(x));
    B1("QX_EXP | uniform -1.0..0 | r31", uniform(-1, 0, 31, 18), exp31(x));
    B1("QX_POW10 | uniform -4.8..4.5 | r16", uniform(-4.8, 4.5, 16, 12), pow10_16(x));
    B1("QX_POW10 | uniform -4.0..4.0 | r16", uniform(-4, 4, 16, 13), pow10_16(x));
    B1("QX_POW10 | within 0.01 of 0 | r16", uniform(-0.01, 0.01, 16, 14), pow10_16(x));
    B1("QX_POW10 | uniform -2.4..6.9 | r8", uniform(-2.4, 6.9, 8, 15), pow10_8(x));
    B1("QX_POW10 | uniform -7.2..2.1 | r24", uniform(-7.2, 2.1, 24, 16), pow10_24(x));
    B1("QX_POW10 | uniform -9..9 | r0", uniform(-9, 9, 0, 19), pow10_0(x));
    B1("QX_POW10 | uniform -1.0..0 | r31", uniform(-1, 0, 31, 28), pow10_31(x));

    LOGS("uniform over the positive range", m0::uniform_i32<N>(1, 0x7FFFFFFF, 20), 16);
    LOGS("log-uniform over the positive range", m0::log_uniform_i32<N>(1, 0x7FFFFFFF, 21), 16);
    LOGS("within 0.01 of 1.0", near(kOne, 655, 16, 22), 16);
    LOGS("0 or negative", m0::uniform_i32<N>(-0x7FFFFFFF - 1, 0, 23), 16);
    LOGS("uniform over the positive range", m0::uniform_i32<N>(1, 0x7FFFFFFF, 24), 0);
    LOGS("uniform over the positive range", m0::uniform_i32<N>(1, 0x7FFFFFFF, 25), 8);
    LOGS("uniform over the positive range", m0::uniform_i32<N>(1, 0x7FFFFFFF, 26), 24);
    LOGS("uniform over the positive range", m0::uniform_i32<N>(1, 0x7FFFFFFF, 27), 31);
    return 0;
}
