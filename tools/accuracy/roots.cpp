// roots.cpp - the accuracy tool's sweeps of the square root, the exact hypotenuse and its estimate.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// Exact roots in long double: x * 2^radix and x^2 + y^2 are exact integers there (below
// 2^64), so the reference carries no error a correctly rounded result could be blamed for.
double exact_sqrt(uint64_t v) {
    return (double)std::sqrt((long double)v);
}

// Every raw value below 2^24 (256.0), then log-uniform values over the whole positive range.
int32_t sqrt_input(uint64_t i) {
    if (i < (1u << 24)) return (int32_t)i;
    uint64_t h = mix(i ^ 0x737172);
    return std::abs(log_uniform_signed(h, 30));
}

void sqrt_at(int32_t x, Point& p) {
    p.in0 = x;
    double exact = exact_sqrt((uint64_t)x << 16);
    p.qx = {true, (double)QX_sqrt(x, 16), exact};
    p.lfm = {true, (double)fix16_sqrt(x), exact};
}
void eval_sqrt16(uint64_t i, Point& p) {
    sqrt_at(sqrt_input(i), p);
}

// Every radix 0..31: 2^20 log-uniform values each.
void eval_sqrt_radix(uint64_t i, Point& p) {
    uint32_t r = (uint32_t)(i >> 20);
    int32_t x = std::abs(log_uniform_signed(mix(i ^ 0x727178), 30));
    p.in0 = x;
    p.in1 = r;
    p.qx = {true, (double)QX_sqrt(x, r), exact_sqrt((uint64_t)x << r)};
}

void eval_hypot(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x687970);
    int32_t x = log_uniform_signed(h, 30), y = log_uniform_signed(mix(h), 30);
    long double ss = (long double)x * x + (long double)y * y;
    double exact = (double)std::sqrt(ss);
    p.in0 = x;
    p.in1 = y;
    if (exact >= 2147483647.0) return; // out of range: QX_POS_INF, checked by the unit tests
    p.qx = {true, (double)QX_hypot(x, y), exact};
}

// Fast hypotenuse: for a larger magnitude of 2^14 or more within -0.12 % .. +0.14 % of the
// true length; below that up to 3.1 raw lower and 5.1 raw higher besides.
void fast8_at(int32_t x, int32_t y, Point& p) {
    double exact = (double)std::sqrt((long double)x * x + (long double)y * y);
    bool big = std::max(std::abs((int64_t)x), std::abs((int64_t)y)) >= (1 << 14);
    p.in0 = x;
    p.in1 = y;
    if (exact >= 2147483647.0 / 1.0014) return; // may saturate to QX_POS_INF by design
    p.qx = {true, (double)QX_hypot_fast8(x, y), exact,
            kBoundFast8Rel.lo * exact + (big ? 0 : kBoundFast8SmallRaw.lo),
            kBoundFast8Rel.hi * exact + (big ? 0 : kBoundFast8SmallRaw.hi)};
}
void eval_fast8(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x663878);
    fast8_at(log_uniform_signed(h, 30), log_uniform_signed(mix(h), 30), p);
}
// Every pair of magnitudes below 2^12, signs from the index.
void eval_fast8_small(uint64_t i, Point& p) {
    fast8_at((int32_t)(i & 0xFFF) - 2048, (int32_t)(i >> 12) - 2048, p);
}

// clang-format off
const Sweep kSweeps[] = {
    // Roots.
    {"QX_sqrt(x, 16)", "every raw value 0 .. 2^24 - 1, then 2^24 log-uniform up to 2^31 - 1",
     "fix16_sqrt", 1u << 25, raw(0.5, "correctly rounded"), eval_sqrt16},
    {"QX_sqrt(x, r), r = 0..31", "2^20 log-uniform values at each radix", nullptr, 32u << 20,
     raw(0.5, "correctly rounded"), eval_sqrt_radix},
    {"QX_hypot(x, y)", "2^24 log-uniform pairs with the hypotenuse below 2^31 raw", nullptr,
     1u << 24, raw(0.5, "correctly rounded"), eval_hypot},

    {"QX_hypot_fast8(x, y)", "2^24 log-uniform pairs (true length below 2^31 / 1.0014)", nullptr,
     1u << 24, per_point("-0.12 % .. +0.14 %, below 2^14 also -3.1 .. +5.1 raw"), eval_fast8},
    {"QX_hypot_fast8(x, y)", "every pair of -2048 .. 2047 raw", nullptr, 1u << 24,
     per_point("-0.12 % .. +0.14 %, below 2^14 also -3.1 .. +5.1 raw"), eval_fast8_small},
};
// clang-format on

const Plot kPlots[] = {
    {"sqrt.dat", plot_log_spaced<sqrt_at>},
};

} // namespace

namespace qx_accuracy {
const Subsystem kRoots = {"roots", kSweeps, std::size(kSweeps), kPlots, std::size(kPlots)};
} // namespace qx_accuracy
