// inverse_checks.cpp - the hypotenuse estimate and the inverse trigonometry on the target:
// the listed results of tests/cases/inverse_cases.h, and the exact properties of the host
// sweeps that need no floating-point reference (symmetries, monotonic branches that meet
// without a step back, the ends of the domain, exact axes, the wrap at output radixes 30
// and 31, and radix 31 agreeing with radix 16).
#include "runner.h"

#include "cases/inverse_cases.h"
#include "qx_math.h"

namespace qx_embedded {

namespace {

constexpr int32_t kPi16 = 205887;     // pi at radix 16
constexpr int32_t kHalfPi16 = 102944; // pi/2 at radix 16

void listed_checks() {
    run_table("kHypotFast8Cases", kHypotFast8Cases,
              [](const QxHypotFastCase& c) { return QX_hypot_fast8(c.x, c.y); });
    run_table("kAcosCases", kAcosCases,
              [](const QxAcosCase& c) { return QX_acos(c.value, c.radix, c.out_radix); });
    run_table("kAsinCases", kAsinCases,
              [](const QxAcosCase& c) { return QX_asin(c.value, c.radix, c.out_radix); });
    run_table("kAtan2Cases", kAtan2Cases,
              [](const QxAtan2Case& c) { return QX_atan2(c.y, c.x, c.out_radix); });
    run_table("kAtanCases", kAtanCases,
              [](const QxAcosCase& c) { return QX_atan(c.value, c.radix, c.out_radix); });
}

// The estimate is symmetric in its operands and even in each, and the most negative operand
// counts as the largest magnitude. Pairs of every magnitude from a fixed sequence; failing
// inputs are reported as (uint32) x * 2^32 + (uint32) y.
void hypot_fast8_sweeps() {
    Sweep sym("QX_hypot_fast8 symmetric and even ((uint32)x << 32 | (uint32)y)");
    uint32_t s = 0x2545F491u;
    for (unsigned k = 0; k < 8000; ++k) {
        s = s * 1664525u + 1013904223u;
        const int32_t mx = (int32_t)((s >> 1) >> (k % 31u));
        s = s * 1664525u + 1013904223u;
        const int32_t mn = (int32_t)((s >> 1) >> ((k / 31u) % 31u));
        const int32_t h = QX_hypot_fast8(mx, mn);
        sym.expect(h >= 0 && QX_hypot_fast8(mn, mx) == h && QX_hypot_fast8(-mx, mn) == h &&
                       QX_hypot_fast8(mn, -mx) == h && QX_hypot_fast8(-mx, -mn) == h,
                   (int64_t)(((uint64_t)(uint32_t)mx << 32) | (uint32_t)mn));
    }
    const int32_t others[] = {0,           1,          -1,        65536,    0x10000000,
                              -0x10000000, 0x6FFFFFFF, INT32_MAX, INT32_MIN};
    for (unsigned i = 0; i < sizeof others / sizeof others[0]; ++i)
        check_eq(QX_hypot_fast8(INT32_MIN, others[i]), QX_hypot_fast8(INT32_MAX, others[i]),
                 "QX_hypot_fast8(INT32_MIN, v) == QX_hypot_fast8(INT32_MAX, v)", i);
}

void acos_asin_sweeps() {
    // Every value of -1.0 .. 1.0 at radix 16: arc cosine non-increasing, arc sine
    // non-decreasing.
    Sweep mono("QX_acos non-increasing, QX_asin non-decreasing at radix 16 (input: value)");
    int32_t prev_acos = INT32_MAX, prev_asin = INT32_MIN;
    for (int32_t v = -65536; v <= 65536; ++v) {
        const int32_t c = QX_acos(v, 16, 16), a = QX_asin(v, 16, 16);
        mono.expect(c <= prev_acos && a >= prev_asin, v);
        prev_acos = c;
        prev_asin = a;
    }

    // Beyond the domain at every input radix: the nearer end.
    Sweep ends("QX_acos at and beyond +-1.0 is the nearer end (input: radix)");
    for (uint32_t radix = 0; radix < 32; ++radix) {
        bool ok = QX_acos(INT32_MIN, radix, 16) == kPi16;
        if (radix < 31) {
            const int32_t one = (int32_t)(UINT32_C(1) << radix);
            ok = ok && QX_acos(one, radix, 16) == 0 && QX_acos(INT32_MAX, radix, 16) == 0 &&
                 QX_acos(-one, radix, 16) == kPi16;
        }
        ends.expect(ok, radix);
    }

    // The table and square-root branches meet without a step backwards at every input radix
    // from 15 up (threshold 32648/32768). Failing inputs: radix * 2^32 + value.
    Sweep meet("QX_acos monotonic across the square-root threshold (radix << 32 | value)");
    for (uint32_t radix = 15; radix < 32; ++radix) {
        const int64_t th = INT64_C(32648) << (radix - 15);
        const int64_t span = INT64_C(4) << (radix - 15);
        const int64_t step = span / 1024 + 1;
        int32_t prev = INT32_MAX, prev_neg = INT32_MIN;
        for (int64_t v = th - span; v <= th + span; v += step) {
            const int32_t c = QX_acos((int32_t)v, radix, 16);
            const int32_t cn = QX_acos((int32_t)-v, radix, 16);
            meet.expect(c <= prev && cn >= prev_neg, (int64_t)radix * 4294967296 + v);
            prev = c;
            prev_neg = cn;
        }
    }
}

// At output radixes 30 and 31 results are formed modulo 2^32: the radix-29 result shifted
// left, wrapped. Arguments every 61 raw units across -1.0 .. 1.0 at radix 16.
void output_radix_wrap() {
    Sweep wrap("acos, asin, atan, atan2 at radix 30, 31 == radix 29 shifted (r << 32 | value)");
    for (uint32_t r = 30; r <= 31; ++r) {
        const uint32_t sh = r - 29;
        for (int32_t v = -65536; v <= 65536; v += (v >= 65300 || v < -65300 ? 1 : 61)) {
            const bool ok = (uint32_t)QX_acos(v, 16, r) == (uint32_t)QX_acos(v, 16, 29) << sh &&
                            (uint32_t)QX_asin(v, 16, r) == (uint32_t)QX_asin(v, 16, 29) << sh &&
                            (uint32_t)QX_atan(v, 16, r) == (uint32_t)QX_atan(v, 16, 29) << sh &&
                            (uint32_t)QX_atan2(-v, -65536, r) == (uint32_t)QX_atan2(-v, -65536, 29)
                                                                     << sh;
            wrap.expect(ok, (int64_t)r * 4294967296 + v);
        }
    }
}

// A grid of vectors: components 0, +-m with m growing geometrically (about 1.1 per step)
// from 1 to 2^31 - 1, and -2^31. Every result lies within -pi .. pi and the axes are exact.
// Failing inputs are reported as (uint32) y * 2^32 + (uint32) x.
void atan2_grid() {
    int32_t comps[512];
    unsigned n = 0;
    comps[n++] = 0;
    comps[n++] = INT32_MIN;
    for (int64_t m = 1; m < INT32_MAX && n + 4 <= sizeof comps / sizeof comps[0];
         m = m + m / 10 + 1) {
        comps[n++] = (int32_t)m;
        comps[n++] = (int32_t)-m;
    }
    comps[n++] = INT32_MAX;
    comps[n++] = -INT32_MAX;
    Sweep range("QX_atan2 within -pi .. pi ((uint32)y << 32 | (uint32)x)"),
        axes("QX_atan2 exact on the axes ((uint32)y << 32 | (uint32)x)");
    for (unsigned i = 0; i < n; ++i) {
        for (unsigned j = 0; j < n; ++j) {
            const int32_t y = comps[i], x = comps[j];
            const int32_t a = QX_atan2(y, x, 16);
            const int64_t at = (int64_t)(((uint64_t)(uint32_t)y << 32) | (uint32_t)x);
            range.expect(a >= -kPi16 && a <= kPi16, at);
            if (y == 0) axes.expect(a == (x < 0 ? kPi16 : 0), at);
            if (x == 0 && y != 0) axes.expect(a == (y < 0 ? -kHalfPi16 : kHalfPi16), at);
        }
    }
}

// At input radix 31 the unit x component is exactly 1.0: the same real argument gives the
// same angle as at radix 16, over the whole radix-31 range.
void atan_radix31() {
    Sweep sw("QX_atan(v << 15, 31) == QX_atan(v, 16) (input: v)");
    for (int32_t v = -65536; v < 65536; ++v)
        sw.expect(QX_atan((int32_t)((uint32_t)v << 15), 31, 16) == QX_atan(v, 16, 16), v);
}

} // namespace

void inverse_checks() {
    listed_checks();
    hypot_fast8_sweeps();
    acos_asin_sweeps();
    output_radix_wrap();
    atan2_grid();
    atan_radix31();
}

} // namespace qx_embedded

QX_SUITE(inverse) {
    QX_RUN(qx_embedded::inverse_checks);
}
