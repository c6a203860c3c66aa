// Integer root, square root and exact hypotenuse: the listed values of cases/roots_cases.h,
// the reciprocal-root table against its formula, and correct rounding checked in exact
// integer arithmetic over sweeps that reach every magnitude. On Cortex-M0 every 64-bit shift,
// multiply and compare here and in the library is a sequence of 32-bit operations.
#include "check/check.h"
#include "cases/bounds.h"
#include "cases/roots_cases.h"
#include "support/roots_reference.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <math.h>

namespace {

using qx_internal::qx_isqrt64;
using qx_internal::rom; // the tables are in program memory on AVR

using qx_ref::is_rounded_root;
using qx_ref::Lcg;

// The 16-bit-product form of the integer root (the one AVR runs, built on every target).
uint32_t isqrt16(uint64_t a) {
    return qx_internal::qx_isqrt64_words16((uint32_t)(a >> 32), (uint32_t)a);
}

// gQX_RSQRT_TAB[j] = round(2^16 / sqrt(1 + j/16)) = round(2^18 / sqrt(16 + j)), j = 0..48,
// capped at 0xFFFF (j = 0 gives 2^16). In exact integers: t is that rounded value exactly
// when (2t - 1)^2 (16 + j) < 2^38 < (2t + 1)^2 (16 + j) (no tie: 2^38 / (16 + j) is a
// perfect square only for j = 0 and j = 48, which are exact roots, 2^16 and 2^15).
void reciprocal_root_table() {
    QX_EXPECT_EQ(rom(&gQX_RSQRT_TAB[0]), 0xFFFF);
    QX_EXPECT_EQ(rom(&gQX_RSQRT_TAB[48]), 0x8000);
    QX_SWEEP(sw, "gQX_RSQRT_TAB[j] == round(2^18 / sqrt(16 + j)) (input: j)");
    for (uint32_t j = 1; j < 48; ++j) {
        const uint64_t t = rom(&gQX_RSQRT_TAB[j]), n = 16u + j, target = UINT64_C(1) << 38;
        sw.expect((2 * t - 1) * (2 * t - 1) * n < target && target < (2 * t + 1) * (2 * t + 1) * n,
                  j);
    }
}

// gQX_HYPOT8_TERM_TAB, decoded: each region's (flags, multiplier) pairs name terms v >> s with
// s = 8 - log2(m) (s = 1..8), 16 - log2(m) (bit 3: s = 9..12) or 0 (bit 4, m = 0); the terms
// of max come first, then those of min, each by rising shift, the last flagged, the unused
// bytes zero. The terms' sums, 1 + sum(+-2^-s) for max and sum(+-2^-s) for min, in units of
// 2^-12, are the published coefficients of kFast8Regions (within half a unit of their sixth
// decimal).
void fast8_term_table() {
    QX_SWEEP(sw, "gQX_HYPOT8_TERM_TAB decodes to the regions' forms (input: region * 8 + term)");
    for (uint32_t k = 0; k < 8; ++k) {
        const uint8_t* e = gQX_HYPOT8_TERM_TAB[k];
        int32_t coef[2] = {4096, 0}; // max, min in units of 2^-12
        uint32_t last_key = 0, j = 0;
        bool ended = false;
        for (; j < 7 && !ended; ++j) {
            const uint32_t flags = rom(&e[2 * j]), m = rom(&e[2 * j + 1]);
            uint32_t s = 0;
            bool ok = (flags & ~0x1Fu) == 0;
            if ((flags & 16u) != 0) {
                ok = ok && m == 0 && (flags & 8u) == 0;
            } else {
                uint32_t lg = 0;
                while (lg < 8 && (1u << lg) != m)
                    ++lg;
                ok = ok && lg < 8;
                s = (flags & 8u) != 0 ? 16u - lg : 8u - lg;
                ok = ok && ((flags & 8u) != 0 ? s >= 9 && s <= 12 : s >= 1 && s <= 8);
            }
            // Order key: operand, then shift, strictly rising.
            const uint32_t key = (flags & 1u) * 16u + s + 1u;
            ok = ok && key > last_key;
            last_key = key;
            const int32_t term = (int32_t)(4096u >> s);
            coef[flags & 1u] += (flags & 2u) != 0 ? -term : term;
            ended = (flags & 4u) != 0;
            sw.expect(ok, (int64_t)(k * 8u + j));
        }
        sw.expect(ended, (int64_t)(k * 8u + 7u));
        for (; j < 7; ++j)
            sw.expect(rom(&e[2 * j]) == 0 && rom(&e[2 * j + 1]) == 0, (int64_t)(k * 8u + j));
#if QX_CHECK_HAS_DOUBLE
        sw.expect(fabs(coef[0] / 4096.0 - kFast8Regions[k].a) <= 5.000001e-7 &&
                      fabs(coef[1] / 4096.0 - kFast8Regions[k].b) <= 5.000001e-7,
                  (int64_t)(k * 8u));
#endif
    }
}

void listed() {
    QX_TABLE(kIsqrt64Cases, [](const QxIsqrtCase& c) { return qx_isqrt64(c.a); });
    QX_TABLE(kSqrtCases, [](const QxSqrtCase& c) { return QX_sqrt(c.value, c.radix); });
    QX_TABLE(kHypotCases, [](const QxHypotCase& c) { return QX_hypot(c.x, c.y); });
    // The hypotenuse is symmetric: the listed cases in the other operand order too.
    QX_TABLE_AS("kHypotCases(y,x)", kHypotCases,
                [](const QxHypotCase& c) { return QX_hypot(c.y, c.x); });
}

// Around perfect squares s^2 (s spread over the 32-bit range): s^2 - 1, s^2, s^2 + 1 and the
// two sides of s + 1/2 (s^2 + s rounds down, s^2 + s + 1 up); then random 64-bit arguments.
void isqrt_rounded() {
    QX_SWEEP(around, "qx_isqrt64 rounded around squares (input: s)");
    QX_SWEEP(random, "qx_isqrt64 rounded, random arguments (input: k)");
    auto check = [&around](uint64_t s) {
        const uint64_t sq = s * s;
        bool ok = qx_isqrt64(sq) == s && isqrt16(sq) == s;
        if (s != 0)
            ok = ok && is_rounded_root(sq - 1, qx_isqrt64(sq - 1)) &&
                 isqrt16(sq - 1) == qx_isqrt64(sq - 1);
        ok = ok && is_rounded_root(sq + 1, qx_isqrt64(sq + 1)) &&
             isqrt16(sq + 1) == qx_isqrt64(sq + 1);
        if (s < UINT32_MAX)
            ok = ok && qx_isqrt64(sq + s) == s && qx_isqrt64(sq + s + 1) == s + 1 &&
                 isqrt16(sq + s) == s && isqrt16(sq + s + 1) == s + 1;
        around.expect(ok, (int64_t)s);
    };
    for (uint64_t s = 0; s < qx_check::points(70000); ++s)
        check(s);
    Lcg g{1};
    for (uint32_t k = 0; k < qx_check::points(100000); ++k)
        check(g.next() >> 32);
    check(UINT32_MAX);
    for (uint32_t k = 0; k < qx_check::points(100000); ++k) {
        const uint64_t x = g.next() >> (k % 64);
        if (x > UINT64_MAX - UINT32_MAX) continue; // saturates: listed
        random.expect(is_rounded_root(x, qx_isqrt64(x)) && isqrt16(x) == qx_isqrt64(x), k);
    }
}

// QX_sqrt at every radix: every value below 4096, a prime stride over the positive range,
// random values and the largest; each against x = value * 2^radix exactly. Negative values
// are domain errors at every radix.
void sqrt_rounded() {
    QX_SWEEP(rounded, "QX_sqrt correctly rounded at every radix (input: radix << 32 | value)");
    QX_SWEEP(domain,
             "QX_sqrt of a negative value is QX_DOMAIN_ERROR (input: radix << 32 | -value)");
    Lcg g{7};
    for (uint32_t radix = 0; radix < 32; ++radix) {
        auto check = [&rounded, radix](int32_t v) {
            const uint64_t x = (uint64_t)v << radix;
            const int32_t r = QX_sqrt(v, radix);
            rounded.expect(r >= 0 && is_rounded_root(x, (uint64_t)r),
                           (int64_t)((uint64_t)radix << 32 | (uint32_t)v));
        };
        for (int32_t v = 0; v < (int32_t)qx_check::points(4096); ++v)
            check(v);
        for (int64_t v = 4096; v <= INT32_MAX; v += qx_check::stride(104729))
            check((int32_t)v);
        for (uint32_t k = 0; k < qx_check::points(4000); ++k)
            check((int32_t)(g.next() >> 33));
        check(INT32_MAX);
        const int32_t negatives[] = {
            -1, -2, -65536, INT32_MIN, INT32_MIN + 1, (int32_t)(0 - (int64_t)(g.next() >> 34))};
        for (int32_t v : negatives)
            domain.expect(QX_sqrt(v, radix) == QX_DOMAIN_ERROR,
                          (int64_t)((uint64_t)radix << 32) - v);
    }
}

// Radix 0: every perfect square below 2^31 gives its root exactly, s^2 - 1 and s^2 + s round
// down to s, and s^2 + s + 1 rounds up to s + 1 (s >= 2; for s = 1, s^2 - 1 is 0). Other
// radixes: value s^2 (even radix) or 2 s^2 (odd radix) makes x a perfect square, so the root
// is exact; the neighbouring values must still round correctly.
void sqrt_squares() {
    QX_SWEEP(squares, "QX_sqrt(s^2, 0) == s and its neighbours (input: s)");
    for (int64_t s = 2; s * s <= INT32_MAX; ++s) {
        const int64_t sq = s * s;
        bool ok = QX_sqrt((int32_t)sq, 0) == s && QX_sqrt((int32_t)(sq - 1), 0) == s;
        if (sq + s + 1 <= INT32_MAX)
            ok = ok && QX_sqrt((int32_t)(sq + s), 0) == s &&
                 QX_sqrt((int32_t)(sq + s + 1), 0) == s + 1;
        squares.expect(ok, s);
    }
    QX_SWEEP(exact, "QX_sqrt exact on squares at radix 1..31 (input: radix << 32 | value)");
    for (uint32_t radix = 1; radix < 32; ++radix) {
        const int64_t mul = (radix & 1) ? 2 : 1;
        const int64_t scale = INT64_C(1) << ((radix + (radix & 1)) / 2);
        for (int64_t s = 1; mul * s * s <= INT32_MAX; s += (s < 2000 ? 1 : qx_check::stride(97))) {
            const int64_t v = mul * s * s;
            bool ok = QX_sqrt((int32_t)v, radix) == s * scale;
            const int64_t neighbours[] = {v - 1, v + 1};
            for (int64_t n : neighbours) {
                if (n > INT32_MAX) continue;
                const uint64_t x = (uint64_t)n << radix;
                ok = ok && is_rounded_root(x, (uint64_t)QX_sqrt((int32_t)n, radix));
            }
            exact.expect(ok, (int64_t)((uint64_t)radix << 32) + v);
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

void hypot_rounded() {
    QX_SWEEP(sw, "QX_hypot rounded or QX_POS_INF (input: (uint32)x << 32 | (uint32)y)");
    auto check = [&sw](int32_t x, int32_t y) {
        sw.expect(hypot_ok(x, y), (int64_t)(((uint64_t)(uint32_t)x << 32) | (uint32_t)y));
    };
    Lcg g{3};
    for (uint32_t k = 0; k < qx_check::points(200000); ++k) { // every magnitude of each operand
        const int32_t x = (int32_t)(uint32_t)g.next() >> (k % 31);
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        check(x, y);
    }
    for (int32_t x = -64; x <= 64; ++x) // tiny roots, where the rounding shows
        for (int32_t y = -64; y <= 64; ++y)
            check(x, y);
    const int32_t span = (int32_t)qx_check::points(2000);
    for (int32_t d = -span; d <= span; ++d) { // around the overflow edge
        check(1518500249 + d, 1518500249);
        check(1518500249 + d, 1518500249 + d);
        check(INT32_MAX, d * 40);
        check(INT32_MIN, d);
    }
}

void fast8_listed() {
    QX_TABLE(kHypotFast8Cases, [](const QxHypotFastCase& c) { return QX_hypot_fast8(c.x, c.y); });
}

// The estimate is symmetric in its operands and even in each, and never negative: pairs of
// every magnitude from a fixed sequence.
void fast8_symmetric() {
    QX_SWEEP(sym, "QX_hypot_fast8 symmetric and even (input: (uint32)x << 32 | (uint32)y)");
    uint32_t s = 0x2545F491u;
    for (uint32_t k = 0; k < qx_check::points(100000); ++k) {
        s = s * 1664525u + 1013904223u;
        const int32_t mx = (int32_t)((s >> 1) >> (k % 31u));
        s = s * 1664525u + 1013904223u;
        const int32_t mn = (int32_t)((s >> 1) >> ((k / 31u) % 31u));
        const int32_t h = QX_hypot_fast8(mx, mn);
        sym.expect(h >= 0 && QX_hypot_fast8(mn, mx) == h && QX_hypot_fast8(-mx, mn) == h &&
                       QX_hypot_fast8(mn, -mx) == h && QX_hypot_fast8(-mx, -mn) == h,
                   (int64_t)(((uint64_t)(uint32_t)mx << 32) | (uint32_t)mn));
    }
}

void fast8_most_negative() {
    const int32_t others[] = {0,           1,          -1,        65536,    0x10000000,
                              -0x10000000, 0x6FFFFFFF, INT32_MAX, INT32_MIN};
    for (int32_t other : others)
        QX_EXPECT_EQ(QX_hypot_fast8(INT32_MIN, other), QX_hypot_fast8(INT32_MAX, other)) << other;
}

#if QX_CHECK_HAS_DOUBLE
// The estimate of (mx, mn), checked for symmetry in the operands and their signs, as a
// ratio to the true length.
double fast8_ratio(int32_t mx, int32_t mn) {
    const int32_t h = QX_hypot_fast8(mx, mn);
    QX_EXPECT_EQ(QX_hypot_fast8(mn, mx), h);
    QX_EXPECT_EQ(QX_hypot_fast8(-mx, mn), h);
    QX_EXPECT_EQ(QX_hypot_fast8(mn, -mx), h);
    QX_EXPECT_EQ(QX_hypot_fast8(-mx, -mn), h);
    return h / hypot((double)mx, (double)mn);
}

void fast8_band() {
    // For each larger magnitude: the smaller one densely from 0 to max (every value for the
    // smallest maxima), plus both sides of each of the seven region boundaries.
    const int64_t maxima[] = {16384,   16385,    16387,    19683,      65535,      65536,
                              1000003, 16777215, 16777216, 1073741825, 1518500000, 2147483647};
    double lo = 1, hi = 1;
    for (int64_t mx : maxima) {
        // Keep the estimate (up to 1.0014 times the true length) below 2^31.
        const double limit = 2147483647.0 / 1.0015;
        const int64_t step = mx < 20000 ? 1 : mx / 20000;
        auto check = [&](int64_t mn) {
            if (hypot((double)mx, (double)mn) > limit) return;
            const double q = fast8_ratio((int32_t)mx, (int32_t)mn);
            QX_ASSERT_GE(q, 1 + kBoundFast8Rel.lo) << mx << ", " << mn;
            QX_ASSERT_LE(q, 1 + kBoundFast8Rel.hi) << mx << ", " << mn;
            lo = fmin(lo, q);
            hi = fmax(hi, q);
        };
        for (int64_t mn = 0; mn <= mx; mn += step)
            check(mn);
        const int64_t b[] = {mx >> 3,
                             mx >> 2,
                             (mx >> 1) - (mx >> 3),
                             mx >> 1,
                             (mx - (mx >> 1)) + (mx >> 3),
                             mx - (mx >> 2),
                             mx - (mx >> 3),
                             mx};
        for (int64_t v : b)
            for (int64_t d = -1; d <= 1; ++d)
                if (v + d >= 0 && v + d <= mx) check(v + d);
    }
    // The band is nearly used up on both sides: the fit is no looser than it needs to be.
    QX_EXPECT_LT(lo, 1 - 0.0010);
    QX_EXPECT_GT(hi, 1 + 0.0013);
}

void fast8_small_magnitudes() {
    // Below 2^14 each truncated term adds under one raw unit: the band widens by at most
    // 3.1 units below and 5.1 above. Every pair below 2^9, then a stride up to 2^14.
    auto check = [](int32_t mx, int32_t mn) {
        const double t = hypot((double)mx, (double)mn);
        const int32_t h = QX_hypot_fast8(mx, mn);
        QX_ASSERT_GE(h, t * (1 + kBoundFast8Rel.lo) + kBoundFast8SmallRaw.lo) << mx << ", " << mn;
        QX_ASSERT_LE(h, t * (1 + kBoundFast8Rel.hi) + kBoundFast8SmallRaw.hi) << mx << ", " << mn;
    };
    for (int32_t mx = 1; mx < 512; ++mx)
        for (int32_t mn = 0; mn <= mx; ++mn)
            check(mx, mn);
    for (int32_t mx = 512; mx < 16384; mx += 37)
        for (int32_t mn = 0; mn <= mx; mn += 1 + mn / 64)
            check(mx, mn);
}

void fast8_overflow() {
    // Vectors around the circle of radius 2^31 in the first quadrant (components clamped to
    // the int32 range): the result is never negative, it is QX_POS_INF whenever the estimate
    // must reach 2^31, and otherwise a finite value within the band.
    const double radii[] = {2.13e9, 2.143e9, 2.145e9, 2147483647.0, 2.149e9, 2.152e9, 2.5e9, 3.1e9};
    for (double radius : radii) {
        for (int k = 0; k <= 4096; ++k) {
            const double a = 3.14159265358979323846 / 2 * k / 4096;
            const int32_t x = (int32_t)fmin(llround(radius * cos(a)), INT32_MAX);
            const int32_t y = (int32_t)fmin(llround(radius * sin(a)), INT32_MAX);
            const double t = hypot((double)x, (double)y);
            const int32_t h = QX_hypot_fast8(x, y);
            QX_ASSERT_GE(h, 0) << x << ", " << y;
            if (t * (1 + kBoundFast8Rel.lo) >= 2147483648.0) {
                QX_ASSERT_EQ(h, QX_POS_INF) << x << ", " << y;
            } else if (t * (1 + kBoundFast8Rel.hi) < 2147483647.0) {
                QX_ASSERT_NE(h, QX_POS_INF) << x << ", " << y;
            }
            if (h != QX_POS_INF) {
                QX_ASSERT_GE(h, t * (1 + kBoundFast8Rel.lo)) << x << ", " << y;
                QX_ASSERT_LE(h, t * (1 + kBoundFast8Rel.hi)) << x << ", " << y;
            }
        }
    }
}

// In each eighth of min/max the estimate is its designed linear form with each term
// truncated: within a few raw units (one per truncated term) plus the rounding of the stated
// coefficients (5e-7 of each operand). Pins every term of every region, which the band
// above cannot: one term's shift changed by one moves the estimate by 2^-13 of an operand
// or more.
void fast8_linear_forms() {
    QX_SWEEP(sw, "QX_hypot_fast8 is its region's truncated linear form (input: mx << 32 | mn)");
    uint32_t s = 0x2545F491u;
    for (uint32_t region = 0; region < 8; ++region) {
        const QxFast8Region& f = kFast8Regions[region];
        for (uint32_t k = 0; k < qx_check::points(20000); ++k) {
            s = s * 1664525u + 1013904223u;
            const uint32_t mx = (0x40000000u | (s >> 2)) >> (k % 16u); // 2^15 .. 2^31 - 1
            s = s * 1664525u + 1013904223u;
            // q strictly inside the eighth: (region + 0.01 .. region + 0.99) / 8.
            const double q = (region + 0.01 + 0.98 * (s >> 8) / 16777216.0) / 8.0;
            const uint32_t mn = (uint32_t)(q * mx);
            const double want = f.a * mx + f.b * mn;
            if (want > 2147000000.0) continue;
            const double got = QX_hypot_fast8((int32_t)mx, (int32_t)mn);
            sw.expect(fabs(got - want) <= 5e-7 * ((double)mx + mn) + 9.0,
                      (int64_t)((uint64_t)mx << 32 | mn));
        }
    }
}

#endif

} // namespace

namespace {

// Above 2^56 the root's low 16 bits come from dividing the high word's remainder: the
// quotient reaches 2^16 exactly when that remainder is largest, for high words
// (s + 1)^2 - 1 (the square of the next digit, less one); low words at the ends and
// across bit 16. Shifted by 0, 2, 4 and 6 bits they cover every normalising shift.
void isqrt_second_digit_limits() {
    QX_SWEEP(sw, "qx_isqrt64 rounded where the second digit is largest (input: high word)");
    const uint64_t lows[4] = {UINT64_C(0), UINT64_C(0xFFFF), UINT64_C(0x10000),
                              UINT64_C(0xFFFFFFFF)};
    for (uint64_t s = UINT64_C(1) << 15; s < (UINT64_C(1) << 16);
         s += (1 + s % 7) * qx_check::stride(1)) {
        const uint64_t hi = (s + 1) * (s + 1) - 1;
        for (const uint64_t lo : lows) {
            for (int shift = 0; shift <= 6; shift += 2) {
                const uint64_t x = ((hi << 32) | lo) >> shift;
                if (x > UINT64_MAX - UINT32_MAX) continue; // saturation, tested above
                sw.expect(qx_ref::is_rounded_root(x, qx_internal::qx_isqrt64(x)) &&
                              isqrt16(x) == qx_internal::qx_isqrt64(x),
                          (int64_t)hi);
            }
        }
    }
}

// Just below and above each power of two: the largest high word of each normalising shift,
// where the first root digit is 2^16 - 1 and the second reaches 2^16 (the two-digit root
// is then 2^32, one above its floor), and the smallest. Both forms of the root.
void isqrt_powers_of_two() {
    QX_SWEEP(sw, "qx_isqrt64 rounded next to 2^n (input: n << 8 | offset index)");
    for (uint32_t n = 1; n <= 64; ++n) {
        const uint64_t p = n == 64 ? 0 : UINT64_C(1) << n; // 2^64 wraps to 0
        const uint64_t below[] = {p - 1, p - 2, p - 3, p - (UINT64_C(1) << (n / 2))};
        for (uint32_t k = 0; k < 4; ++k) {
            const uint64_t x = below[k];
            if (x > UINT64_MAX - UINT32_MAX) { // saturates to 0xFFFFFFFF
                sw.expect(qx_isqrt64(x) == UINT32_MAX && isqrt16(x) == UINT32_MAX, n << 8 | k);
                continue;
            }
            sw.expect(is_rounded_root(x, qx_isqrt64(x)) && isqrt16(x) == qx_isqrt64(x), n << 8 | k);
        }
        if (n < 64)
            sw.expect(is_rounded_root(p + 1, qx_isqrt64(p + 1)) &&
                          isqrt16(p + 1) == qx_isqrt64(p + 1) && isqrt16(p) == qx_isqrt64(p),
                      n << 8 | 4);
    }
}

// Both region forms of the estimate (the branch tree and the branch-free region table)
// must give these, on both sides of every region boundary.
void fast8_region_boundaries() {
    QX_TABLE(kHypotFast8BoundaryCases,
             [](const QxHypotFastCase& c) { return QX_hypot_fast8(c.x, c.y); });
}

} // namespace

QX_SUITE(roots) {
    QX_RUN(reciprocal_root_table);
    QX_RUN(fast8_term_table);
    QX_RUN(listed);
    QX_RUN(isqrt_rounded);
    QX_RUN(sqrt_rounded);
    QX_RUN(sqrt_squares);
    QX_RUN(hypot_rounded);
    QX_RUN(fast8_listed);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(fast8_band);
    QX_RUN(fast8_small_magnitudes);
    QX_RUN(fast8_overflow);
    QX_RUN(fast8_linear_forms);
#endif
    QX_RUN(fast8_symmetric);
    QX_RUN(fast8_most_negative);
    QX_RUN(isqrt_second_digit_limits);
    QX_RUN(isqrt_powers_of_two);
    QX_RUN(fast8_region_boundaries);
}
