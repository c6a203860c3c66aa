// roots_cycles.cpp - Cortex-M0 cycles of QX_sqrt, QX_hypot and QX_hypot_fast8.
// QX_sqrt at radixes 0, 8, 16, 24 and 31: uniform over the whole positive range, log-uniform
// over it, small raw values (below 1024), and around the argument 2^56 (value * 2^radix)
// where the method changes (raw 2^(56 - radix), reachable from radix 26 up).
// QX_hypot and QX_hypot_fast8: components uniform in -100.0..100.0 (radix 16), log-uniform
// magnitudes 2^-12..2^12 with random signs, the whole int32_t range, near an axis (one
// component below 2^-8 of the other) and near the overflow edge (equal magnitudes around
// 1518500249, whose hypotenuse is the largest that fits).
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;
constexpr int64_t kSwitch26[] = {(int64_t)1 << 30};
constexpr int64_t kSwitch28[] = {(int64_t)1 << 28};
constexpr int64_t kSwitch31[] = {(int64_t)1 << 25};
constexpr int64_t kEdge[] = {1518500249};
} // namespace

#define SQRT(R)                                                                                    \
    do {                                                                                           \
        B1("QX_sqrt | uniform 0..0x7FFFFFFF | r" #R, m0::uniform_i32<N>(0, 0x7FFFFFFF, 40 + R),    \
           QX_sqrt(x, R));                                                                         \
        B1("QX_sqrt | log-uniform 1..0x7FFFFFFF | r" #R,                                           \
           m0::log_uniform_i32<N>(1, 0x7FFFFFFF, 80 + R), QX_sqrt(x, R));                          \
        B1("QX_sqrt | raw 0..1023 | r" #R, m0::uniform_i32<N>(0, 1023, 120 + R), QX_sqrt(x, R));   \
    } while (0)

#define HYPOT(F)                                                                                   \
    do {                                                                                           \
        B2(#F " | uniform -100.0..100.0 | r16", uniform(-100, 100, 16, 1),                         \
           uniform(-100, 100, 16, 2), F(x, y));                                                    \
        B2(#F " | log-uniform 2^-12..2^12, signed | r16",                                          \
           log_uniform(1.0 / 4096, 4096, 16, true, 3), log_uniform(1.0 / 4096, 4096, 16, true, 4), \
           F(x, y));                                                                               \
        B2(#F " | whole int32 range | r16", any_i32(5), any_i32(6), F(x, y));                      \
        B2(#F " | near an axis | r16", uniform(-100, 100, 16, 7),                                  \
           scaled(uniform(-100, 100, 16, 8), 1, 256), F(x, y));                                    \
        B2(#F " | near the overflow edge | r16", random_sign(near_raw(kEdge, 65536, 9), 10),       \
           random_sign(near_raw(kEdge, 65536, 11), 12), F(x, y));                                  \
    } while (0)

int main() {
    SQRT(0);
    SQRT(8);
    SQRT(16);
    SQRT(24);
    SQRT(31);
    B1("QX_sqrt | around 2^56 | r26", near_raw(kSwitch26, 1 << 24, 160), QX_sqrt(x, 26));
    B1("QX_sqrt | around 2^56 | r28", near_raw(kSwitch28, 1 << 22, 161), QX_sqrt(x, 28));
    B1("QX_sqrt | around 2^56 | r31", near_raw(kSwitch31, 1 << 19, 162), QX_sqrt(x, 31));
    HYPOT(QX_hypot);
    HYPOT(QX_hypot_fast8);
    return 0;
}
