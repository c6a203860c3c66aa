// core_checks.cpp - the fixed-point core's tables of cases on the target, plus a sweep of
// the saturating operations against exact 64-bit arithmetic done by the target's own code.
#include "runner.h"

#include "cases/core_cases.h"
#include "qx_math.h"

namespace qx_embedded {

void core_checks() {
    // Both operand orders: the operations are symmetric.
    run_table("kFixMulsCases", kFixMulsCases,
              [](const QxCase2& c) { return QX_FixMuls(c.a, c.b); });
    run_table("kFixMulsCases(b,a)", kFixMulsCases,
              [](const QxCase2& c) { return QX_FixMuls(c.b, c.a); });
    run_table("kFixMulSatCases", kFixMulSatCases,
              [](const QxCase2& c) { return QX_FixMulSat(c.a, c.b); });
    run_table("kFixMulSatCases(b,a)", kFixMulSatCases,
              [](const QxCase2& c) { return QX_FixMulSat(c.b, c.a); });
    run_table("kFixAddSatCases", kFixAddSatCases,
              [](const QxCase2& c) { return QX_FixAddSat(c.a, c.b); });
    run_table("kFixAddSatCases(b,a)", kFixAddSatCases,
              [](const QxCase2& c) { return QX_FixAddSat(c.b, c.a); });

    // The division macros expand in this file: opaque() keeps them from being folded by the
    // compiler, so the 64-bit helper calls and the 32-bit divide run on the target.
    run_table("kDivCases", kDivCases,
              [](const QxDivCase& c) { return QX_DIV(opaque(c.a), opaque(c.b), opaque(c.r)); });
    run_table("kDiv32Cases", kDiv32Cases,
              [](const QxDivCase& c) { return QX_DIV32(opaque(c.a), opaque(c.b), opaque(c.r)); });

    // Sweep: operands of every magnitude from a linear congruential sequence, each result
    // against the exact product or sum clamped (or wrapped) as the operation defines it.
    // Catches a target-specific shortcut (for instance a 32x32 product built from 16-bit
    // halves on a core without a long multiply) that the listed cases miss.
    uint32_t s = 12345u;
    unsigned bad_mul = 0, bad_sat = 0, bad_add = 0;
    for (unsigned k = 0; k < 20000u; ++k) {
        s = s * 1664525u + 1013904223u;
        const int32_t x = (int32_t)s >> (k % 24u);
        s = s * 1664525u + 1013904223u;
        const int32_t y = (int32_t)s >> ((k / 3u) % 24u);
        const int64_t p = ((int64_t)x * y + 0x8000) >> 16; // exact: |x * y| <= 2^62
        const int64_t sum = (int64_t)x + y;
        const int32_t p_sat = p > INT32_MAX ? INT32_MAX : p < INT32_MIN ? INT32_MIN : (int32_t)p;
        const int32_t sum_sat = sum > INT32_MAX   ? INT32_MAX
                                : sum < INT32_MIN ? INT32_MIN
                                                  : (int32_t)sum;
        if (QX_FixMuls(x, y) != (int32_t)(uint32_t)(uint64_t)p) ++bad_mul;
        if (QX_FixMulSat(x, y) != p_sat) ++bad_sat;
        if (QX_FixAddSat(x, y) != sum_sat) ++bad_add;
    }
    check_eq(bad_mul, 0, "sweep QX_FixMuls mismatches", 0);
    check_eq(bad_sat, 0, "sweep QX_FixMulSat mismatches", 0);
    check_eq(bad_add, 0, "sweep QX_FixAddSat mismatches", 0);
}

} // namespace qx_embedded
