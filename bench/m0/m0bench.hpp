// m0bench.hpp - input distributions and region macros of the Cortex-M0 cycle drivers
// (bench/m0/<subsystem>_cycles.cpp), on top of tools/m0cycles/runtime (m0cycles.h, m0inputs.hpp).
//
// Every table is generated at compile time from a fixed seed and lands in .rodata, so each
// region reads its 256 inputs with one load per element and every run sees the same values.
// Real-valued ranges are given in the units of the function (radians, degrees, plain values)
// and converted to raw values at the radix of the call: raw = round(v * 2^radix), clamped to
// the int32_t range, so "uniform in -64..64 at radix 31" is the whole int32_t range.
//
// Region names are "function | distribution | rR" (R the radix of the argument, or the
// output radix where the function has only that one); tools/cycle_report.py splits them on
// " | " and reads the per-call cycles of the one function that the loop body calls.
#ifndef QX_M0BENCH_HPP
#define QX_M0BENCH_HPP

#include <stdint.h>

#include "m0cycles.h"
#include "m0inputs.hpp"

namespace m0b {

constexpr unsigned N = 256;
using t32 = m0::table<int32_t, N>;
using t16 = m0::table<uint16_t, N>;

constexpr int64_t clamp32(int64_t v) {
    return v > 2147483647 ? 2147483647 : v < -2147483647 - 1 ? -2147483647 - 1 : v;
}
constexpr int64_t raw_of(double v, int radix) {
    const double s = v * (double)((int64_t)1 << radix);
    if (s >= 2147483647.0) return 2147483647;
    if (s <= -2147483648.0) return -2147483647 - 1;
    return (int64_t)(s < 0 ? s - 0.5 : s + 0.5);
}

// Uniform over the real range [lo, hi] at `radix`.
constexpr t32 uniform(double lo, double hi, int radix, uint32_t seed) {
    return m0::uniform_i32<N>((int32_t)raw_of(lo, radix), (int32_t)raw_of(hi, radix), seed);
}

// Magnitude log-uniform over the real range [lo, hi] (lo > 0) at `radix`, raw magnitude at
// least 1; with a random sign when `with_sign`.
constexpr t32 log_uniform(double lo, double hi, int radix, bool with_sign, uint32_t seed) {
    int64_t rl = raw_of(lo, radix), rh = raw_of(hi, radix);
    if (rl < 1) rl = 1;
    if (rh < rl) rh = rl;
    return with_sign ? m0::signed_log_uniform_i32<N>((int32_t)rl, (int32_t)rh, seed)
                     : m0::log_uniform_i32<N>((int32_t)rl, (int32_t)rh, seed);
}

// The whole int32_t range, uniform.
constexpr t32 any_i32(uint32_t seed) {
    return m0::uniform_i32<N>(-2147483647 - 1, 2147483647, seed);
}

// Raw values within +-spread raw units of one of the K raw centres (each element picks a
// centre uniformly), clamped to the int32_t range.
template <unsigned K>
constexpr t32 near_raw(const int64_t (&centre)[K], int32_t spread, uint32_t seed) {
    t32 t{};
    uint32_t s = seed * 2654435761u + 1;
    for (unsigned i = 0; i < N; ++i) {
        const int64_t c = centre[m0::uniform_one(s, 0, (int32_t)K - 1)];
        t.v[i] = (int32_t)clamp32(c + m0::uniform_one(s, -spread, spread));
    }
    return t;
}

// Real centres at `radix`, spread in raw units of that radix.
template <unsigned K>
constexpr t32 near(const double (&centre)[K], int32_t spread, int radix, uint32_t seed) {
    int64_t raw[K]{};
    for (unsigned k = 0; k < K; ++k)
        raw[k] = raw_of(centre[k], radix);
    return near_raw(raw, spread, seed);
}

// BAM angles within +-spread steps of one of the K centres, modulo 65536.
template <unsigned K>
constexpr t16 near_bam(const uint32_t (&centre)[K], int32_t spread, uint32_t seed) {
    t16 t{};
    uint32_t s = seed * 2654435761u + 1;
    for (unsigned i = 0; i < N; ++i) {
        const int64_t c = centre[m0::uniform_one(s, 0, (int32_t)K - 1)];
        t.v[i] = (uint16_t)((uint64_t)(c + m0::uniform_one(s, -spread, spread)) & 0xFFFFu);
    }
    return t;
}

// Each element of `a` with the sign of a fresh coin.
constexpr t32 random_sign(const t32& a, uint32_t seed) {
    t32 t{};
    uint32_t s = seed * 2654435761u + 1;
    for (unsigned i = 0; i < N; ++i)
        t.v[i] = (m0::next(s) & 1) ? (int32_t)clamp32(-(int64_t)a.v[i]) : a.v[i];
    return t;
}

// Element-wise a * num / den (truncated), for an operand tied to another one.
constexpr t32 scaled(const t32& a, int64_t num, int64_t den) {
    t32 t{};
    for (unsigned i = 0; i < N; ++i)
        t.v[i] = (int32_t)clamp32((int64_t)a.v[i] * num / den);
    return t;
}

} // namespace m0b

// One region of a one-argument call: B1("f | distribution | r16", table, f(x, 16)).
#define B1(NAME, TABLE, EXPR)                                                                      \
    do {                                                                                           \
        static constexpr auto m0b_t_ = TABLE;                                                      \
        M0_BENCH(NAME, m0b_t_.v, EXPR);                                                            \
    } while (0)

// One region of a two-argument call over tables XS (x) and YS (y).
#define B2(NAME, XS, YS, EXPR)                                                                     \
    do {                                                                                           \
        static constexpr auto m0b_x_ = XS;                                                         \
        static constexpr auto m0b_y_ = YS;                                                         \
        M0_BENCH2(NAME, m0b_x_.v, m0b_y_.v, EXPR);                                                 \
    } while (0)

// Macros and inline functions of the header are measured through one out-of-line caller
// each, so that a region's loop body makes exactly one call; the figure then includes that
// caller's call and return, as a user's own wrapper would.
#define M0B_NOINLINE __attribute__((noinline))

#endif
