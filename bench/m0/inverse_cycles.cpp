// inverse_cycles.cpp - Cortex-M0 cycles of QX_atan2, qx_atan2_bam, QX_atan, QX_asin and QX_acos.
// QX_atan2 (output radix 16, and 0, 8, 24, 31 on the uniform square): components uniform in
// -100.0..100.0 (radix 16), log-uniform magnitudes 2^-12..2^12 with random signs, the whole
// int32_t range, near the axes (one component below 2^-8 of the other, where the angle is
// taken equal to its sine) and near the diagonals. qx_atan2_bam on the same six sets of
// vectors, beside QX_atan2 at radix 16 followed by the rounded conversion to a BAM turn
// ((angle * 10430 + 2^15) >> 16, 10430 = round(65536 / 2pi) at radix 16) that it replaces.
// QX_atan: uniform in -64.0..64.0, log-uniform 2^-12..2^12, within 0.084 of 0, the whole
// int32_t range; input and output radix 16, and the uniform range at radixes 0, 8, 24 (at 31
// the whole int32_t range, -1.0..1.0).
// QX_asin, QX_acos: uniform in -1.0..1.0, within the square-root region near +-1
// (|x| >= 0.99634), near 0, beyond +-1; radix 16 in and out, and the uniform range at input
// radixes 8, 24 and 31.
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;
constexpr double kEnds[] = {-1.0, 1.0};
constexpr double kZero[] = {0.0};
} // namespace

#define ATAN2_R(R)                                                                                 \
    B2("QX_atan2 | uniform -100.0..100.0 | r" #R, uniform(-100, 100, 16, 10 + R),                  \
       uniform(-100, 100, 16, 50 + R), QX_atan2(x, y, R))
#define ATAN_R(R)                                                                                  \
    B1("QX_atan | uniform -64.0..64.0 | r" #R, uniform(-64, 64, R, 90 + R), QX_atan(x, R, R))
#define ARC_R(R)                                                                                   \
    do {                                                                                           \
        B1("QX_asin | uniform -1.0..1.0 | r" #R, uniform(-1, 1, R, 130 + R), QX_asin(x, R, 16));   \
        B1("QX_acos | uniform -1.0..1.0 | r" #R, uniform(-1, 1, R, 170 + R), QX_acos(x, R, 16));   \
    } while (0)

// The six sets of vectors (first component y, second x) for a call EXPR of (x, y).
#define VECTORS(FUNC, EXPR)                                                                        \
    do {                                                                                           \
        B2(FUNC " | uniform -100.0..100.0 | r16", uniform(-100, 100, 16, 26),                      \
           uniform(-100, 100, 16, 66), EXPR);                                                      \
        B2(FUNC " | log-uniform 2^-12..2^12, signed | r16",                                        \
           log_uniform(1.0 / 4096, 4096, 16, true, 1), log_uniform(1.0 / 4096, 4096, 16, true, 2), \
           EXPR);                                                                                  \
        B2(FUNC " | whole int32 range | r16", any_i32(3), any_i32(4), EXPR);                       \
        B2(FUNC " | near the x axis | r16", scaled(uniform(-100, 100, 16, 5), 1, 256),             \
           uniform(-100, 100, 16, 6), EXPR);                                                       \
        B2(FUNC " | near the y axis | r16", uniform(-100, 100, 16, 7),                             \
           scaled(uniform(-100, 100, 16, 8), 1, 256), EXPR);                                       \
        B2(FUNC " | near the diagonals | r16", uniform(-100, 100, 16, 9),                          \
           random_sign(scaled(uniform(-100, 100, 16, 9), 1000, 1001), 11), EXPR);                  \
    } while (0)

// QX_atan2 at radix 16, then to the nearest BAM step: what qx_atan2_bam replaces.
M0B_NOINLINE uint16_t atan2_then_bam(int32_t y, int32_t x) {
    return (uint16_t)(((uint32_t)QX_atan2(y, x, 16) * 10430u + 32768u) >> 16);
}

int main() {
    VECTORS("QX_atan2", QX_atan2(x, y, 16));
    VECTORS("qx_atan2_bam", qx_atan2_bam(x, y));
    VECTORS("QX_atan2 then to BAM", atan2_then_bam(x, y));
    ATAN2_R(0);
    ATAN2_R(8);
    ATAN2_R(24);
    ATAN2_R(31);

    ATAN_R(16);
    B1("QX_atan | log-uniform 2^-12..2^12, signed | r16",
       log_uniform(1.0 / 4096, 4096, 16, true, 12), QX_atan(x, 16, 16));
    B1("QX_atan | within 0.084 of 0 | r16", near(kZero, 5505, 16, 13), QX_atan(x, 16, 16));
    B1("QX_atan | whole int32 range | r16", any_i32(14), QX_atan(x, 16, 16));
    ATAN_R(0);
    ATAN_R(8);
    ATAN_R(24);
    B1("QX_atan | whole int32 range (-1.0..1.0) | r31", any_i32(95), QX_atan(x, 31, 31));

    ARC_R(16);
    B1("QX_asin | square-root region near +-1 | r16", near(kEnds, 240, 16, 15), QX_asin(x, 16, 16));
    B1("QX_acos | square-root region near +-1 | r16", near(kEnds, 240, 16, 16), QX_acos(x, 16, 16));
    B1("QX_asin | within 0.1 of 0 | r16", near(kZero, 6554, 16, 17), QX_asin(x, 16, 16));
    B1("QX_acos | within 0.1 of 0 | r16", near(kZero, 6554, 16, 18), QX_acos(x, 16, 16));
    B1("QX_asin | beyond +-1 | r16", random_sign(uniform(1, 100, 16, 19), 20), QX_asin(x, 16, 16));
    B1("QX_acos | beyond +-1 | r16", random_sign(uniform(1, 100, 16, 21), 22), QX_acos(x, 16, 16));
    ARC_R(8);
    ARC_R(24);
    ARC_R(31);
    return 0;
}
