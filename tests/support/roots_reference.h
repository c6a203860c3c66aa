// roots_reference.h - exact integer references for the root tests, shared by the host tests
// and the bare-metal runner: C headers only, no std::, no exceptions.
#ifndef QX_TEST_ROOTS_REFERENCE_H
#define QX_TEST_ROOTS_REFERENCE_H

#include <stdint.h>

namespace qx_ref {

// r is sqrt(x) rounded to nearest exactly when r^2 - r < x <= r^2 + r (no tie exists for an
// integer x); for r = 0 the lower side reads x >= 0 and only x = 0 rounds to 0. All terms
// fit in uint64_t for r < 2^32 and x < 2^64.
inline bool is_rounded_root(uint64_t x, uint64_t r) {
    if (r == 0) return x == 0;
    const uint64_t sq = r * r;
    return sq - r < x && x <= sq + r;
}

// Small deterministic generator for the random parts of the sweeps: the same sequence on
// every target.
struct Lcg {
    uint64_t s;
    uint64_t next() {
        s = s * UINT64_C(6364136223846793005) + UINT64_C(1442695040888963407);
        return s;
    }
};

// x^2 + y^2 exactly: at most 2 * 2^62 = 2^63, so it fits uint64_t for every pair.
inline uint64_t sum_of_squares(int32_t x, int32_t y) {
    return (uint64_t)((int64_t)x * x) + (uint64_t)((int64_t)y * y);
}

// The hypotenuse of a sum of squares s is QX_POS_INF exactly when its rounded root is 2^31 or
// more, i.e. when s exceeds (2^31 - 1)^2 + (2^31 - 1) = 2^62 - 2^31.
inline bool hypot_overflows(uint64_t s) {
    return s > (UINT64_C(1) << 62) - (UINT64_C(1) << 31);
}

} // namespace qx_ref

#endif
