// Inverse trigonometry: listed results, the tables of the arc cosine and the arc tangent's
// division against their definitions, exact properties (monotonic branches that meet without
// a step back, the ends of the domain, exact axes, the wrap at output radixes 30 and 31,
// radix 31 agreeing with radix 16) and accuracy against double precision over dense sweeps
// (every argument in -1..1 at radix 16, every input radix, a grid of vectors in all four
// quadrants).
#include "check/check.h"
#include "cases/bounds.h"
#include "cases/inverse_cases.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <math.h>
#include <stdint.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

double at_radix(int32_t raw, uint32_t r) {
    return ldexp((double)raw, -(int)r);
}

// Distance between two angles on the circle (an error of 2pi - e near +-pi counts as e).
double angle_error(double a, double b) {
    double e = fabs(a - b);
    return e > kPi ? 2 * kPi - e : e;
}

#if QX_SMALL_CORE
using qx_internal::rom;

// gQX_RECIP_TAB[j] = round(2^16 / (1 + j/64)) = round(2^22 / (64 + j)), j = 0..64, entry 0
// (2^16) stored as 0xFFFF; in integers, floor((2^23 + 64 + j) / (2 (64 + j))).
// gQX_ASIN_IDX_TAB[k] is the smallest i with gQX_SIN_TAB_Q[i] >= 512 k, by a linear search.
void small_core_tables() {
    QX_EXPECT_EQ(rom(&gQX_RECIP_TAB[0]), 0xFFFF);
    for (uint32_t j = 1; j <= 64; ++j)
        qx_check::check_eq(rom(&gQX_RECIP_TAB[j]), ((UINT32_C(1) << 23) + 64 + j) / (2 * (64 + j)),
                           "gQX_RECIP_TAB", j);
    for (uint32_t k = 0; k < 64; ++k) {
        uint32_t i = 0;
        while (rom(&gQX_SIN_TAB_Q[i]) < 512u * k)
            ++i;
        qx_check::check_eq(rom(&gQX_ASIN_IDX_TAB[k]), i, "gQX_ASIN_IDX_TAB", k);
    }
}
#endif

// ---- Arc cosine and arc sine -------------------------------------------------------------

void acos_asin_listed() {
    QX_TABLE(kAcosCases,
             [](const QxAcosCase& c) { return QX_acos(c.value, c.radix, c.out_radix); });
    QX_TABLE(kAsinCases,
             [](const QxAcosCase& c) { return QX_asin(c.value, c.radix, c.out_radix); });
}

// Every value of -1.0 .. 1.0 at radix 16: within 0.00044 rad, arc cosine non-increasing and
// arc sine non-decreasing.
void acos_asin_radix16() {
    QX_SWEEP(near, "QX_acos, QX_asin within 0.00044 rad at radix 16 (input: value)");
    QX_SWEEP(mono, "QX_acos non-increasing, QX_asin non-decreasing at radix 16 (input: value)");
    int32_t prev_acos = INT32_MAX, prev_asin = INT32_MIN;
    for (int32_t v = -65536; v <= 65536; ++v) {
        const double x = v / 65536.0;
        const int32_t c = QX_acos(v, 16, 16), s = QX_asin(v, 16, 16);
        near.expect(fabs(c / 65536.0 - acos(x)) <= kBoundAcos16 &&
                        fabs(s / 65536.0 - asin(x)) <= kBoundAcos16,
                    v);
        mono.expect(c <= prev_acos && s >= prev_asin, v);
        prev_acos = c;
        prev_asin = s;
    }
}

void acos_every_radix() {
    for (uint32_t radix = 0; radix < 32; ++radix) {
        const int64_t one = INT64_C(1) << radix;
        // About 20000 values across -1..1 plus every value within 300 raw units of the
        // square-root threshold 32648/32768 on both sides, scaled to the radix.
        QX_SWEEP(sw,
                 "QX_acos within 0.00049 rad at every input radix (input: radix << 32 | value)");
        auto check = [&sw, one, radix](int64_t v) {
            if (v > INT32_MAX) v = INT32_MAX; // 1.0 at radix 31 does not fit
            // Beyond +-1.0 the result is that of the nearer end.
            const double x = fmax(-1.0, fmin((double)v / (double)one, 1.0));
            const int32_t c = QX_acos((int32_t)v, radix, 16);
            sw.expect(fabs(c / 65536.0 - acos(x)) <= kBoundAcosAny,
                      (int64_t)((uint64_t)radix << 32) + v);
        };
        const int64_t step = one / (int64_t)qx_check::points(10000) + 1;
        for (int64_t v = -one; v <= one; v += step)
            check(v);
        check(one);
        const int64_t th = radix >= 15 ? INT64_C(32648) << (radix - 15) : 0;
        for (int64_t d = -300; d <= 300 && radix >= 15; ++d) {
            check(th + d);
            check(-(th + d));
        }
        // Beyond the domain: the nearer end.
        if (radix < 31) {
            QX_EXPECT_EQ(QX_acos((int32_t)one, radix, 16), 0) << radix;
            QX_EXPECT_EQ(QX_acos(INT32_MAX, radix, 16), 0) << radix;
            QX_EXPECT_EQ(QX_acos((int32_t)-one, radix, 16), 205887) << radix;
        }
        QX_EXPECT_EQ(QX_acos(INT32_MIN, radix, 16), 205887) << radix;
    }
}

void acos_threshold() {
    // The two branches meet without a step backwards at every input radix from 15 up.
    QX_SWEEP(meet,
             "QX_acos monotonic across the square-root threshold (input: radix << 32 | value)");
    for (uint32_t radix = 15; radix < 32; ++radix) {
        const int64_t th = INT64_C(32648) << (radix - 15);
        const int64_t span = INT64_C(4) << (radix - 15);
        const int64_t step = span / (int64_t)qx_check::points(4096) + 1;
        int32_t prev = INT32_MAX, prev_neg = INT32_MIN;
        for (int64_t v = th - span; v <= th + span; v += step) {
            const int32_t c = QX_acos((int32_t)v, radix, 16);
            const int32_t cn = QX_acos((int32_t)-v, radix, 16);
            meet.expect(c <= prev && cn >= prev_neg, (int64_t)((uint64_t)radix << 32) + v);
            prev = c;
            prev_neg = cn;
        }
    }
}

// ---- Output radix ------------------------------------------------------------------------

// Reference angles for a set of arguments at radix 16, shared by the output-radix sweeps.
struct OutRadixSample {
    int32_t v;
    double acos, asin, atan;
};

// Every 61st value of -1.0 .. 1.0 at radix 16 (thinned on slow targets), then the ends.
template <typename F> void for_out_radix_samples(F f) {
    auto sample = [&f](int32_t v) {
        const OutRadixSample s = {v, acos(v / 65536.0), asin(v / 65536.0), atan(v / 65536.0)};
        f(s);
    };
    for (int32_t v = -65536; v <= 65536; v += (int32_t)qx_check::stride(61))
        sample(v);
    const int32_t ends[] = {-65536, -65535, -65300, 65300, 65535, 65536};
    for (int32_t v : ends)
        sample(v);
}

void output_radix_to_29() {
    // Below radix 16 the floors of the shifts add up to under one step 2^-r for the arc
    // cosine and under two for the results combined from two floored terms.
    for (uint32_t r = 0; r < 30; ++r) {
        const double step = r < 16 ? ldexp(1.0, -(int)r) : 0.0;
        QX_SWEEP(sw, "acos, asin, atan, atan2 within their bounds at output radix r (input: r << "
                     "32 | value)");
        for_out_radix_samples([&](const OutRadixSample& s) {
            const double c = at_radix(QX_acos(s.v, 16, r), r);
            const double a = at_radix(QX_asin(s.v, 16, r), r);
            const double t = at_radix(QX_atan(s.v, 16, r), r);
            const double t2 = at_radix(QX_atan2(-s.v, -65536, r), r);
            sw.expect(fabs(c - s.acos) <= kBoundAcosAny + step &&
                          fabs(a - s.asin) <= kBoundAcosAny + 2 * step &&
                          fabs(t - s.atan) <= kBoundAtan + 2 * step &&
                          angle_error(t2, atan2(-s.v, -65536.0)) <= kBoundAtan + 2 * step,
                      (int64_t)((uint64_t)r << 32) + s.v);
        });
    }
}

void output_radix_30_31() {
    // Results are formed modulo 2^32: whatever fits the signed range at the radix is as
    // accurate as below, and what does not is the radix-29 result shifted left, wrapped.
    for (uint32_t r = 30; r <= 31; ++r) {
        const double range = ldexp(1.0, 31 - (int)r); // 2.0 at radix 30, 1.0 at 31
        QX_SWEEP(sw, "acos, asin, atan, atan2 at radix 30, 31: right where they fit, else radix 29 "
                     "shifted (input: r << 32 | value)");
        auto check = [&](int32_t got, int32_t at29, double expected, double tol, int32_t v) {
            const bool fits = fabs(expected) < range - tol;
            sw.expect((!fits || fabs(at_radix(got, r) - expected) <= tol) &&
                          (uint32_t)got == (uint32_t)at29 << (r - 29),
                      (int64_t)((uint64_t)r << 32) + v);
        };
        for_out_radix_samples([&](const OutRadixSample& s) {
            check(QX_acos(s.v, 16, r), QX_acos(s.v, 16, 29), s.acos, kBoundAcosAny, s.v);
            check(QX_asin(s.v, 16, r), QX_asin(s.v, 16, 29), s.asin, kBoundAcosAny, s.v);
            check(QX_atan(s.v, 16, r), QX_atan(s.v, 16, 29), s.atan, kBoundAtan, s.v);
            const double a2 = atan2(-s.v, -65536.0);
            check(QX_atan2(-s.v, -65536, r), QX_atan2(-s.v, -65536, 29), a2, kBoundAtan, s.v);
        });
    }
    // At radix 30 the arc sine and the arc tangent always fit.
    QX_SWEEP(fit, "asin and atan at output radix 30 (input: value)");
    for (int32_t v = -65536; v <= 65536; v += (int32_t)qx_check::stride(7))
        fit.expect(fabs(at_radix(QX_asin(v, 16, 30), 30) - asin(v / 65536.0)) <= kBoundAcosAny &&
                       fabs(at_radix(QX_atan(v * 64, 16, 30), 30) - atan(v / 1024.0)) <= kBoundAtan,
                   v);
}

// ---- Arc tangents ------------------------------------------------------------------------

void atan_listed() {
    QX_TABLE(kAtan2Cases, [](const QxAtan2Case& c) { return QX_atan2(c.y, c.x, c.out_radix); });
    QX_TABLE(kAtanCases,
             [](const QxAcosCase& c) { return QX_atan(c.value, c.radix, c.out_radix); });
}

void atan2_grid() {
    // Every pair of components from 0 and +-m, m running geometrically (ratio 1.07) from 1
    // to 2^31 - 1, plus -2^31: all four quadrants, the axes and every ratio of magnitudes.
    // (1.07 per step: about 300 magnitudes; 1.07^(2^QX_CHECK_THIN) per step on a target.)
    static int32_t comps[800];
    uint32_t n = 0;
    comps[n++] = 0;
    comps[n++] = INT32_MIN;
    int64_t last = 0;
    double ratio = 1.07;
    for (uint32_t t = 1; t < qx_check::stride(1); ++t)
        ratio *= 1.07;
    for (double m = 1; m < 2147483647.0; m *= ratio) {
        const int64_t k = (int64_t)m;
        if (k == last) continue;
        comps[n++] = (int32_t)k;
        comps[n++] = (int32_t)-k;
        last = k;
    }
    comps[n++] = INT32_MAX;
    comps[n++] = -INT32_MAX;
    QX_SWEEP(range, "QX_atan2 within -pi .. pi and 0.001 rad (input: (uint32)y << 32 | (uint32)x)");
    QX_SWEEP(axes, "QX_atan2 exact on the axes (input: (uint32)y << 32 | (uint32)x)");
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = 0; j < n; ++j) {
            const int32_t y = comps[i], x = comps[j];
            const int64_t at = (int64_t)(((uint64_t)(uint32_t)y << 32) | (uint32_t)x);
            const int32_t a = QX_atan2(y, x, 16);
            const double expected = (x == 0 && y == 0) ? 0.0 : atan2((double)y, (double)x);
            range.expect(a >= -205887 && a <= 205887 &&
                             angle_error(a / 65536.0, expected) <= kBoundAtan,
                         at);
            if (y == 0) axes.expect(a == (x < 0 ? 205887 : 0), at);
            if (x == 0 && y != 0) axes.expect(a == (y < 0 ? -102944 : 102944), at);
        }
    }
}

void atan2_every_direction() {
    // All 65536 directions, rounded to integer components, at the smallest magnitude where
    // normalisation shifts nothing and at magnitudes where it drops 5 and 15 bits.
    const double radii[] = {16384.0, 1048583.0, 2147483000.0};
    QX_SWEEP(sw,
             "QX_atan2 within 0.001 rad in every BAM direction (input: radius index << 16 | k)");
    for (uint32_t i = 0; i < 3; ++i) {
        for (uint32_t k = 0; k < 65536; k += qx_check::stride(1)) {
            const double a = 2 * kPi * k / 65536;
            const int32_t x = (int32_t)floor(radii[i] * cos(a) + 0.5);
            const int32_t y = (int32_t)floor(radii[i] * sin(a) + 0.5);
            const double got = QX_atan2(y, x, 16) / 65536.0;
            sw.expect(angle_error(got, atan2((double)y, (double)x)) <= kBoundAtan, i << 16 | k);
        }
    }
}

void atan_radix31() {
    // At radix 31 the unit x component is exactly 1.0 (2^31 as a magnitude): the same real
    // argument gives the same angle as at radix 16, over the whole radix-31 range.
    QX_SWEEP(sw, "QX_atan(v << 15, 31) == QX_atan(v, 16) (input: v)");
    for (int32_t v = -65536; v < 65536; ++v)
        sw.expect(QX_atan((int32_t)((uint32_t)v << 15), 31, 16) == QX_atan(v, 16, 16), v);
}

void atan_every_radix() {
    // Arguments spread geometrically over the whole int32 range at each radix, both signs.
    for (uint32_t radix = 0; radix < 32; ++radix) {
        QX_SWEEP(sw, "QX_atan within 0.001 rad (input: radix << 32 | (uint32)value)");
        for (double m = 1; m < 2147483647.0; m *= 1.01 + 0.01 * (qx_check::stride(1) - 1)) {
            const int32_t vs[] = {(int32_t)m, -(int32_t)m};
            for (int32_t v : vs) {
                const double x = ldexp((double)v, -(int)radix);
                sw.expect(fabs(QX_atan(v, radix, 16) / 65536.0 - atan(x)) <= kBoundAtan,
                          (int64_t)((uint64_t)radix << 32 | (uint32_t)v));
            }
        }
        QX_EXPECT_NEAR(QX_atan(INT32_MIN, radix, 16) / 65536.0, atan(ldexp(-1.0, 31 - (int)radix)),
                       0.001)
            << radix;
    }
}

} // namespace

namespace {

// ---- The arc sine's tables, the angle as a BAM turn

void arc_sine_tables() {
    // gQX_ASIN_IDX_TAB[k]: the smallest i with gQX_SIN_TAB_Q[i] >= 512 k;
    // gQX_ASIN_RECIP_TAB[i] = ceil(2^21 / d), d the table's rise over interval i.
    for (uint32_t k = 0; k < 64; ++k) {
        uint32_t i = 0;
        while (qx_internal::rom(&gQX_SIN_TAB_Q[i]) < 512u * k)
            ++i;
        qx_check::check_eq(qx_internal::rom(&gQX_ASIN_IDX_TAB[k]), i, "gQX_ASIN_IDX_TAB", k);
    }
    for (uint32_t i = 0; i <= 120; ++i) {
        const uint32_t d =
            (uint32_t)qx_internal::rom(&gQX_SIN_TAB_Q[i + 1]) - qx_internal::rom(&gQX_SIN_TAB_Q[i]);
        qx_check::check_eq(qx_internal::rom(&gQX_ASIN_RECIP_TAB[i]),
                           ((UINT32_C(1) << 21) + d - 1) / d, "gQX_ASIN_RECIP_TAB", i);
    }
}

// Pseudo-random 64-bit words (the roots reference's generator).
struct Lcg64 {
    uint64_t s;
    uint64_t next() {
        s = s * UINT64_C(6364136223846793005) + UINT64_C(1442695040888963407);
        return s;
    }
};

// Long-hand table inversion: asin(v / 32768) in BAM steps for v = 0..32647, the interval
// T[i-1] < v <= T[i] by linear search and the position within it by exact division, rounded.
uint32_t asin_bam_longhand(uint32_t v) {
    uint32_t i = 0;
    while (qx_internal::rom(&gQX_SIN_TAB_Q[i]) < v)
        ++i;
    if (i == 0) return 0;
    const uint32_t lo = qx_internal::rom(&gQX_SIN_TAB_Q[i - 1]),
                   d = qx_internal::rom(&gQX_SIN_TAB_Q[i]) - lo;
    return (i - 1) * 128 + ((v - lo) * 128 + d / 2) / d;
}

// A BAM angle (0..0x8000) in radians at radix 14 by the contract's 1.5708008 scale.
uint32_t bam_to_r14(uint32_t B) {
    return B + (B >> 1) + (B >> 4) + (B >> 7) + (B >> 11);
}

void acos_every_radix15_argument() {
    // Independent long-hand reference of the table inversion, for every argument below the
    // root window.
    QX_SWEEP(sw, "QX_acos(+-v, 15, 14) against the long-hand table inversion (input: v)");
    for (int32_t v = 0; v <= 32647; v += (int32_t)qx_check::stride(1)) {
        const uint32_t A = asin_bam_longhand((uint32_t)v);
        sw.expect(QX_acos(v, 15, 14) == (int32_t)bam_to_r14(0x4000u - A) &&
                      QX_acos(-v, 15, 14) == (int32_t)bam_to_r14(0x4000u + A),
                  v);
    }
}

#if QX_HYPOT8_BRANCH_FREE
// The interval j of the sine table holding v (T[j] < v <= T[j + 1]), by linear search.
uint32_t sine_interval(uint32_t v) {
    uint32_t i = 0;
    while (qx_internal::rom(&gQX_SIN_TAB_Q[i]) < v)
        ++i;
    return i - 1;
}

void host_arc_tangent_tables() {
    // kAtanAsinBuckets from the sine table by its stated formulas: split the one entry of the
    // bucket (0xFFFF where none), the intervals of its first and last value, and for each
    // a = 128 R, b = (128 T[j] - floor(d / 2)) R - j 2^39 modulo 2^64, R = ceil(2^32 / d).
    const uint16_t* const T = gQX_SIN_TAB_Q;
    QX_SWEEP(tab, "kAtanAsinBuckets against the sine table (input: k * 2 + interval)");
    for (uint32_t k = 0; k < 82; ++k) {
        const uint32_t first = 256 * (k + 10), last = first + 255;
        uint32_t split = 0xFFFF;
        for (uint32_t i = 0; i <= 128; ++i)
            if (T[i] >= first && T[i] <= last) split = T[i];
        const qx_internal::AtanAsinBucket& e = qx_internal::kAtanAsinBuckets[k];
        tab.expect(e.split == split, (int64_t)k * 2);
        const uint32_t ends[2] = {first, last};
        for (uint32_t c = 0; c < 2; ++c) {
            const uint32_t j = sine_interval(ends[c]), d = (uint32_t)T[j + 1] - T[j];
            const uint64_t R = ((UINT64_C(1) << 32) + d - 1) / d;
            const uint64_t b = (128u * T[j] - d / 2) * R - ((uint64_t)j << 39);
            tab.expect(e.a[c] == 128 * R && e.b[c] == b, (int64_t)k * 2 + c);
        }
    }
    // The one product it stands for is the long-hand table inversion on every v it covers.
    QX_SWEEP(inv, "the bucket's product against the long-hand arc sine (input: v)");
    for (uint32_t v = 2560; v <= 23551; v += qx_check::stride(1)) {
        const qx_internal::AtanAsinBucket& e = qx_internal::kAtanAsinBuckets[v / 256 - 10];
        const uint32_t c = v > e.split ? 1 : 0;
        inv.expect((uint32_t)((v * (uint64_t)e.a[c] - e.b[c]) >> 32) == asin_bam_longhand(v), v);
    }
    // kAtanHypotRegions is kHypot8Regions with each multiplier 2^(32 - s) as the shift s (63
    // for an unused term): the same masks and bias.
    QX_SWEEP(reg, "kAtanHypotRegions against kHypot8Regions (input: region * 8 + term)");
    for (uint32_t k = 0; k < 8; ++k) {
        const qx_internal::AtanHypotRegion& g = qx_internal::kAtanHypotRegions[k];
        const qx_internal::Hypot8Region& w = qx_internal::kHypot8Regions[k];
        reg.expect(g.bias == w.bias, (int64_t)k * 8 + 7);
        for (uint32_t j = 0; j < 7; ++j) {
            const uint32_t sh = g.shift[j];
            const bool same =
                sh == 63 ? w.mul[j] == 0 : sh <= 32 && w.mul[j] == UINT64_C(1) << (32 - sh);
            reg.expect(same && g.mask[j] == w.mask[j], (int64_t)k * 8 + j);
        }
    }
}
#endif

// ---- The arc tangent's steps against their long-hand definition

// The sine at radix 15 of the first-quadrant angle from the nearer axis, long-hand: both
// magnitudes halved (floors) while either is above 0xFFFF, doubled while both are below
// 0x4000; steep when the scaled y exceeds the scaled x; the smaller divided exactly by the
// QX_hypot_fast8 estimate of the scaled pair (the dividend min * 2^15 is below 2^31).
struct NearerAxis {
    uint32_t t;
    bool steep;
};
NearerAxis nearer_axis_longhand(uint32_t ay, uint32_t ax) {
    while (ax > 0xFFFFu || ay > 0xFFFFu) {
        ax >>= 1;
        ay >>= 1;
    }
    while (ax < 0x4000u && ay < 0x4000u) {
        ax <<= 1;
        ay <<= 1;
    }
    const bool steep = ay > ax;
    const uint32_t mx = steep ? ay : ax, mn = steep ? ax : ay;
    const uint32_t h = (uint32_t)QX_hypot_fast8((int32_t)mx, (int32_t)mn);
    return {(mn << 15) / h, steep};
}

// qx_atan2_bam and QX_atan2 at radix 16 of (y, x), both components non-zero and above
// INT32_MIN, from the long-hand steps: the angle from the nearer axis is the table's arc sine
// of t, or below t = 2752 t itself (t / pi BAM steps, rounded, as floor((t * 20861 + 2^15) /
// 2^16); t / 2^15 rad at radix 16 is 2t); then complemented for a steep vector and folded out
// to the quadrant by the signs.
bool atan2_matches_longhand(int32_t y, int32_t x) {
    const uint32_t ay = (uint32_t)(y < 0 ? -y : y), ax = (uint32_t)(x < 0 ? -x : x);
    const NearerAxis n = nearer_axis_longhand(ay, ax);
    const bool table = n.t > 2752;
    const uint32_t A = table ? asin_bam_longhand(n.t) : (n.t * 20861u + 0x8000u) >> 16;
    uint32_t bam = n.steep ? 0x4000u - A : A;
    if (x < 0) bam = 0x8000u - bam;
    if (y < 0) bam = 0u - bam;
    const uint32_t half_pi = 102944, pi = 205887; // round(pi/2 * 2^16), round(pi * 2^16)
    uint32_t theta;
    if (table) {
        const uint32_t acos_t = bam_to_r14(0x4000u - A) << 2;
        theta = n.steep ? acos_t : half_pi - acos_t;
    } else {
        theta = n.steep ? half_pi - 2 * n.t : 2 * n.t;
    }
    if (x < 0) theta = pi - theta;
    if (y < 0) theta = 0u - theta;
    return qx_atan2_bam(y, x) == (uint16_t)bam && QX_atan2(y, x, 16) == (int32_t)theta;
}

void atan2_against_longhand() {
    // Vectors of every pair of bit lengths in all four quadrants, the small grid (left
    // shifts), and pairs at each eighth of the hypotenuse estimate's regions (k * j / 8 and
    // one either side), near the diagonal and near each axis.
    QX_SWEEP(rnd, "qx_atan2_bam, QX_atan2 against the long-hand steps, random (input: k)");
    Lcg64 g{29};
    for (uint32_t k = 0; k < qx_check::points(UINT32_C(1) << 18); ++k) {
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> (k % 31);
        const int32_t x = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        if (y == INT32_MIN || x == INT32_MIN || x == 0 || y == 0) continue;
        rnd.expect(atan2_matches_longhand(y, x), k);
    }
    QX_SWEEP(grid, "the same on |x|, |y| <= 200 (input: y * 1000 + x)");
    for (int32_t y = -200; y <= 200; y += (int32_t)qx_check::stride(1))
        for (int32_t x = -200; x <= 200; ++x)
            if (x != 0 && y != 0) grid.expect(atan2_matches_longhand(y, x), y * 1000 + x);
    QX_SWEEP(edges, "the same at the estimate's region boundaries (input: k * 64 + j * 4 + e)");
    for (int32_t k = 8; k < 0x40000000 / 8; k = k + k / 3 + (int32_t)qx_check::stride(1)) {
        for (int32_t j = 1; j <= 8; ++j) {
            for (int32_t e = -1; e <= 1; ++e) {
                const int32_t x = 8 * k, y = j * k + e;
                const int64_t in = (int64_t)k * 64 + j * 4 + e + 1;
                edges.expect(atan2_matches_longhand(y, x) && atan2_matches_longhand(-x, y) &&
                                 atan2_matches_longhand(-y, -x),
                             in);
            }
        }
    }
}

// One out-of-line copy of the inline helper under test for every call site of the sweeps
// (keeps the 32 KB AVR image within its flash).
__attribute__((noinline)) bool hypot8_w16_matches(uint32_t mx, uint32_t mn) {
    return qx_internal::hypot8_w16((qx_internal::word16)mx, (qx_internal::word16)mn) ==
           (uint32_t)QX_hypot_fast8((int32_t)mx, (int32_t)mn);
}

void narrow_arc_tangent_helpers() {
    // hypot8_w16 is QX_hypot_fast8 on every pair at the region boundaries (one either side)
    // of every larger magnitude 0x4000..0xFFFF, and on every pair of a strided sweep.
    QX_SWEEP(h, "hypot8_w16(mx, mn) == QX_hypot_fast8(mx, mn) (input: mx * 65536 + mn)");
    for (uint32_t mx = 0x4000; mx <= 0xFFFF; mx += qx_check::stride(1)) {
        const uint32_t bounds[] = {0,
                                   mx >> 3,
                                   mx >> 2,
                                   (mx >> 1) - (mx >> 3),
                                   mx >> 1,
                                   (mx - (mx >> 1)) + (mx >> 3),
                                   mx - (mx >> 2),
                                   mx - (mx >> 3),
                                   mx};
        for (uint32_t b : bounds) {
            for (uint32_t mn = b == 0 ? 0 : b - 1; mn <= b + 1 && mn <= mx; ++mn)
                h.expect(hypot8_w16_matches(mx, mn), (int64_t)(mx * 65536u + mn));
        }
    }
    for (uint32_t mx = 0x4000; mx <= 0xFFFF; mx += qx_check::stride(61))
        for (uint32_t mn = 0; mn <= mx; mn += qx_check::stride(1))
            h.expect(hypot8_w16_matches(mx, mn), (int64_t)(mx * 65536u + mn));
    // div_q15_restoring is the exact quotient for every divisor of the estimate's range
    // (0x3FF0..0x16A0A) with dividends 0, 1, h / 2, h - 1 and the largest below 2^16.
    QX_SWEEP(d, "div_q15_restoring(mn, h) == mn * 2^15 / h (input: h * 4 + case)");
    for (uint32_t hd = 0x3FF0; hd <= 0x16A0A; hd += qx_check::stride(1)) {
        const uint32_t top = hd - 1 < 0xFFFFu ? hd - 1 : 0xFFFFu;
        const uint32_t mns[] = {0, 1, hd / 2, top};
        for (uint32_t c = 0; c < 4; ++c)
            d.expect(qx_internal::div_q15_restoring((qx_internal::word16)mns[c], hd) ==
                         (mns[c] << 15) / hd,
                     (int64_t)(hd * 4u + c));
    }
}

void atan2_bam_listed() {
    QX_TABLE(kAtan2BamCases, [](const QxAtan2BamCase& c) { return qx_atan2_bam(c.y, c.x); });
}

void atan2_bam_signs_mirror() {
    // Flipping a sign mirrors the turn exactly (the signs fold the first-quadrant angle), and
    // swapping unequal components below 2^16 reflects it in the diagonal.
    QX_SWEEP(sw, "qx_atan2_bam sign mirrors and diagonal swap (input: k)");
    Lcg64 g{17};
    for (uint32_t k = 0; k < qx_check::points(200000); ++k) {
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> (k % 31);
        const int32_t x = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        if (y == INT32_MIN || x == INT32_MIN || (x == 0 && y == 0)) continue;
        const uint16_t a = qx_atan2_bam(y, x);
        bool ok = qx_atan2_bam(-y, x) == (uint16_t)(0u - a) &&
                  qx_atan2_bam(y, -x) == (uint16_t)(0x8000u - a) &&
                  qx_atan2_bam(-y, -x) == (uint16_t)(a + 0x8000u);
        const int32_t sy = y >> 16, sx = x >> 16; // below 2^15 in magnitude
        if (sx > 0 && sy > 0 && sx != sy)
            ok = ok && qx_atan2_bam(sx, sy) == (uint16_t)(0x4000u - qx_atan2_bam(sy, sx));
        sw.expect(ok, k);
    }
}

#if QX_CHECK_HAS_DOUBLE
// Distance in BAM steps between a turn and the exact angle of (x, y) (modulo a turn).
double bam_error(uint16_t got, int32_t y, int32_t x) {
    const double exact = atan2((double)y, (double)x) / (2 * kPi) * 65536.0;
    return fabs(remainder((double)got - exact, 65536.0));
}

void atan2_bam_accuracy() {
    // A quarter of a step apart all round the circle, at magnitudes where normalisation
    // shifts left, shifts nothing, and drops 5 and 15 bits: within 11 steps.
    QX_SWEEP(round, "qx_atan2_bam within 11 steps all round the circle (input: k)");
    const double radii[4] = {100.0, 16384.0, 1048583.0, 2147483000.0};
    for (const double radius : radii) {
        for (uint32_t k = 0; k < 4 * 65536; k += qx_check::stride(1)) {
            const double a = 2 * kPi * k / (4 * 65536.0);
            const int32_t x = (int32_t)llround(radius * cos(a));
            const int32_t y = (int32_t)llround(radius * sin(a));
            if (x == 0 && y == 0) continue;
            round.expect(bam_error(qx_atan2_bam(y, x), y, x) <= 11.0, k);
        }
    }
    // Every vector of a grid round the origin (small components, left shifts).
    QX_SWEEP(grid,
             "qx_atan2_bam within 11 steps on the grid |x|, |y| <= 300 (input: y * 1000 + x)");
    for (int32_t y = -300; y <= 300; y += (int32_t)qx_check::stride(1))
        for (int32_t x = -300; x <= 300; ++x)
            if (x != 0 || y != 0)
                grid.expect(bam_error(qx_atan2_bam(y, x), y, x) <= 11.0, y * 1000 + x);
    // Within three steps of QX_atan2's angle: both carry the estimate's error.
    QX_SWEEP(rad, "qx_atan2_bam within 3 steps of QX_atan2 (input: k)");
    Lcg64 g{17};
    for (uint32_t k = 0; k < qx_check::points(200000); ++k) {
        const int32_t y = (int32_t)(uint32_t)(g.next() >> 32) >> (k % 31);
        const int32_t x = (int32_t)(uint32_t)(g.next() >> 32) >> ((k / 31) % 31);
        if (y == INT32_MIN || x == INT32_MIN || (x == 0 && y == 0)) continue;
        const double rad_steps = QX_atan2(y, x, 16) / 65536.0 / (2 * kPi) * 65536.0;
        rad.expect(fabs(remainder(qx_atan2_bam(y, x) - rad_steps, 65536.0)) <= 3.0, k);
    }
}
#endif

} // namespace

QX_SUITE(inverse) {
#if QX_SMALL_CORE
    QX_RUN(small_core_tables);
#endif
    QX_RUN(acos_asin_listed);
    QX_RUN(acos_asin_radix16);
    QX_RUN(acos_every_radix);
    QX_RUN(acos_threshold);
    QX_RUN(output_radix_to_29);
    QX_RUN(output_radix_30_31);
    QX_RUN(atan_listed);
    QX_RUN(atan2_grid);
    QX_RUN(atan2_every_direction);
    QX_RUN(atan_radix31);
    QX_RUN(atan_every_radix);
    QX_RUN(arc_sine_tables);
    QX_RUN(acos_every_radix15_argument);
#if QX_HYPOT8_BRANCH_FREE
    QX_RUN(host_arc_tangent_tables);
#endif
    QX_RUN(atan2_against_longhand);
    QX_RUN(narrow_arc_tangent_helpers);
    QX_RUN(atan2_bam_listed);
    QX_RUN(atan2_bam_signs_mirror);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(atan2_bam_accuracy);
#endif
}
