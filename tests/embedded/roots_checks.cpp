// roots_checks.cpp - the integer root, the square root and the exact hypotenuse on the
// target: the listed values of tests/cases/roots_cases.h, and correct rounding checked in
// exact integer arithmetic over sweeps that reach every magnitude. On Cortex-M0 every 64-bit
// shift, multiply and compare here and in the library is a sequence of 32-bit operations.
#include "runner.h"

#include "cases/roots_cases.h"
#include "support/roots_reference.h"
#include "qx_internal.h"
#include "qx_math.h"

namespace qx_embedded {

namespace {

using qx_internal::qx_isqrt64;

using qx_ref::is_rounded_root;
using qx_ref::Lcg;

void listed_checks() {
    run_table("kIsqrt64Cases", kIsqrt64Cases, [](const QxIsqrtCase& c) { return qx_isqrt64(c.a); });
    run_table("kSqrtCases", kSqrtCases,
              [](const QxSqrtCase& c) { return QX_sqrt(c.value, c.radix); });
    run_table("kHypotCases", kHypotCases, [](const QxHypotCase& c) { return QX_hypot(c.x, c.y); });
    // The hypotenuse is symmetric: the listed cases in the other operand order too.
    run_table("kHypotCases(y,x)", kHypotCases,
              [](const QxHypotCase& c) { return QX_hypot(c.y, c.x); });
}

// Around perfect squares s^2 (s spread over the 32-bit range): s^2 - 1, s^2, s^2 + 1 and the
// two sides of s + 1/2 (s^2 + s rounds down, s^2 + s + 1 up); then random 64-bit arguments.
void isqrt_sweeps() {
    Sweep around("qx_isqrt64 rounded around squares (input: s)"),
        random("qx_isqrt64 rounded, random arguments");
    auto check = [&around](uint64_t s) {
        const uint64_t sq = s * s;
        bool ok = qx_isqrt64(sq) == s;
        if (s != 0) ok = ok && is_rounded_root(sq - 1, qx_isqrt64(sq - 1));
        ok = ok && is_rounded_root(sq + 1, qx_isqrt64(sq + 1));
        if (s < UINT32_MAX) ok = ok && qx_isqrt64(sq + s) == s && qx_isqrt64(sq + s + 1) == s + 1;
        around.expect(ok, (int64_t)s);
    };
    for (uint64_t s = 0; s < 4096; ++s)
        check(s);
    Lcg g{1};
    for (int k = 0; k < 8000; ++k)
        check(g.next() >> 32);
    check(UINT32_MAX);
    for (int k = 0; k < 8000; ++k) {
        const uint64_t x = g.next() >> (k % 64);
        if (x > UINT64_MAX - UINT32_MAX) continue; // saturates: listed
        random.expect(is_rounded_root(x, qx_isqrt64(x)), k);
    }
}

// QX_sqrt at every radix: every value below 1024, a prime stride over the positive range,
// random values and the largest; each against x = value * 2^radix exactly. Negative values
// are domain errors at every radix. Failing inputs are reported as radix * 2^32 + value.
void sqrt_sweeps() {
    Sweep rounded("QX_sqrt correctly rounded at every radix (radix << 32 | value)"),
        domain("QX_sqrt of a negative value is QX_DOMAIN_ERROR (radix << 32 | -value)");
    Lcg g{7};
    for (uint32_t radix = 0; radix < 32; ++radix) {
        auto check = [&rounded, radix](int32_t v) {
            const uint64_t x = (uint64_t)v << radix;
            const int32_t r = QX_sqrt(v, radix);
            rounded.expect(r >= 0 && is_rounded_root(x, (uint64_t)r),
                           (int64_t)radix * 4294967296 + v);
        };
        for (int32_t v = 0; v < 1024; ++v)
            check(v);
        for (int64_t v = 1024; v <= INT32_MAX; v += 1048573)
            check((int32_t)v);
        for (int k = 0; k < 256; ++k)
            check((int32_t)(g.next() >> 33));
        check(INT32_MAX);
        const int32_t negatives[] = {
            -1, -2, -65536, INT32_MIN, INT32_MIN + 1, (int32_t)(0 - (int64_t)(g.next() >> 34))};
        for (int32_t v : negatives)
            domain.expect(QX_sqrt(v, radix) == QX_DOMAIN_ERROR, (int64_t)radix * 4294967296 - v);
    }
}

// Radix 0: every perfect square below 2^31 gives its root exactly, s^2 - 1 and s^2 + s round
// down to s, and s^2 + s + 1 rounds up to s + 1 (s >= 2). Then exact roots at other radixes.
void sqrt_square_sweep() {
    Sweep squares("QX_sqrt(s^2, 0) == s and its neighbours (input: s)");
    for (int64_t s = 2; s * s <= INT32_MAX; ++s) {
        const int64_t sq = s * s;
        bool ok = QX_sqrt((int32_t)sq, 0) == s && QX_sqrt((int32_t)(sq - 1), 0) == s;
        if (sq + s + 1 <= INT32_MAX)
            ok = ok && QX_sqrt((int32_t)(sq + s), 0) == s &&
                 QX_sqrt((int32_t)(sq + s + 1), 0) == s + 1;
        squares.expect(ok, s);
    }
    // Other radixes: value s^2 (even radix) or 2 s^2 (odd radix) makes x a perfect square, so
    // the root is exact; the neighbouring values must still round correctly.
    Sweep exact("QX_sqrt exact on squares at radix 1..31 (radix << 32 | value)");
    for (uint32_t radix = 1; radix < 32; ++radix) {
        const int64_t mul = (radix & 1) ? 2 : 1;
        const int64_t scale = INT64_C(1) << ((radix + (radix & 1)) / 2);
        for (int64_t s = 1; mul * s * s <= INT32_MAX; s += (s < 500 ? 1 : 397)) {
            const int64_t v = mul * s * s;
            bool ok = QX_sqrt((int32_t)v, radix) == s * scale;
            const int64_t neighbours[] = {v - 1, v + 1};
            for (int64_t n : neighbours) {
                if (n > INT32_MAX) continue;
                const uint64_t x = (uint64_t)n << radix;
                ok = ok && is_rounded_root(x, (uint64_t)QX_sqrt((int32_t)n, radix));
            }
            exact.expect(ok, (int64_t)radix * 4294967296 + v);
        }
    }
}

// The exact sum of squares (at most 2^63) and the property every result must meet: the
// correctly rounded root, or QX_POS_INF exactly when the sum exceeds 2^62 - 2^31 (the root
// would round to 2^31); symmetric and even in each operand.
bool hypot_ok(int32_t x, int32_t y) {
    const uint64_t s = qx_ref::sum_of_squares(x, y);
    const int32_t h = QX_hypot(x, y);
    const bool value_ok =
        qx_ref::hypot_overflows(s) ? h == QX_POS_INF : h >= 0 && is_rounded_root(s, (uint64_t)h);
    return value_ok && QX_hypot(y, x) == h && (x == INT32_MIN || QX_hypot(-x, y) == h);
}

void hypot_sweeps() {
    // Failing inputs are reported as x * 2^32 + y (x, y as unsigned words).
    Sweep sw("QX_hypot rounded or QX_POS_INF ((uint32)x << 32 | (uint32)y)");
    auto check = [&sw](int32_t x, int32_t y) {
        sw.expect(hypot_ok(x, y), (int64_t)(((uint64_t)(uint32_t)x << 32) | (uint32_t)y));
    };
    Lcg g{3};
    for (int k = 0; k < 10000; ++k) { // every magnitude of each operand
        const int32_t x = (int32_t)(uint32_t)g.next() >> (k % 31);
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        check(x, y);
    }
    for (int32_t x = -32; x <= 32; ++x) // tiny roots, where the rounding shows
        for (int32_t y = -32; y <= 32; ++y)
            check(x, y);
    for (int32_t d = -500; d <= 500; ++d) { // around the overflow edge
        check(1518500249 + d, 1518500249);
        check(1518500249 + d, 1518500249 + d);
        check(INT32_MAX, d * 160);
        check(INT32_MIN, d);
    }
}

} // namespace

void roots_checks() {
    listed_checks();
    isqrt_sweeps();
    sqrt_sweeps();
    sqrt_square_sweep();
    hypot_sweeps();
}

} // namespace qx_embedded

QX_SUITE(roots) {
    QX_RUN(qx_embedded::roots_checks);
}
