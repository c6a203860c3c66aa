// Radian and degree angles at any radix: conversion to BAM, sine, cosine and tangent. The
// listed conversions and results of cases/trig_angle_cases.h; exact properties in integer
// arithmetic (the conversions landing next to the exact step, odd symmetry and saturation
// only next to the poles, the whole-degree forms at radix 0, the same result at every radix,
// the radix taken modulo 32 and every argument giving a result); accuracy against double
// precision, with the linear windows next to the zeros.
#include "check/check.h"
#include "cases/bounds.h"
#include "cases/trig_angle_cases.h"
#include "support/trig_reference.h"
#include "qx_internal.h"
#include "qx_math.h"

#include <math.h>
#include <stdint.h>

namespace {

using qx_check::check_eq;
using qx_check::opaque;
using qx_check::run_table;
using qx_check::Sweep;

using qx_ref::AngleFn;
using qx_ref::AngleFnEntry;
using qx_ref::is_pole;
using qx_ref::kDegTurn16;
using qx_ref::kRadTurn16;

// Sweeps over every angle function (qx_ref::kAllAngleFns) report a failing input as its index
// there * 2^40 + radix (or shift) * 2^32 + (uint32) angle.
constexpr const auto& kAllFns = qx_ref::kAllAngleFns;
constexpr unsigned kFnCount = qx_ref::kAngleFnCount;

// 2pi * 2^40, rounded: the exact BAM step of a radix-16 angle v is v / 2pi = v * 2^40 / k2Pi40.
// The constant is within half a unit, 7.2e-14 relative, of 2pi * 2^40: over one turn that
// moves the deviations measured below by less than 5e-9 of a step.
constexpr int64_t k2Pi40 = INT64_C(6908435304715);

int64_t fn_input(unsigned fn, uint32_t r, int32_t a) {
    return (int64_t)(((uint64_t)fn << 40) | ((uint64_t)r << 32) | (uint32_t)a);
}

// Distance of a BAM step from an exact step num / den (den > 0, num / den within one turn
// either way), on the circle of 65536 steps, times den: |bam * den - num| brought within half
// a turn. No division: at most two turns are added or removed. Every product stays below
// 2^63 for the operands used here (den <= 2pi * 2^40, |num| <= 2^59).
uint64_t scaled_deviation(uint16_t bam, int64_t num, int64_t den) {
    const int64_t circle = 65536 * den;
    int64_t d = (int64_t)bam * den - num;
    while (d > circle / 2)
        d -= circle;
    while (d < -circle / 2)
        d += circle;
    return (uint64_t)(d < 0 ? -d : d);
}

// check(angle, radix) at every radix over a stride of every int32 and the ends of the range.
template <typename Check> void each_radix_over_int32(Check check) {
    for (uint32_t r = 0; r < 32; ++r) {
        for (int64_t a = INT32_MIN; a <= INT32_MAX; a += qx_check::stride(65521))
            check((int32_t)a, r);
        const int32_t ends[] = {INT32_MIN, INT32_MIN + 1, -1, 1, INT32_MAX};
        for (int32_t a : ends)
            check(a, r);
    }
}

template <typename Case, unsigned N>
void check_rows(const char* sin_name, const char* cos_name, const char* tan_name,
                const Case (&rows)[N], AngleFn s, AngleFn c, AngleFn t) {
    for (unsigned i = 0; i < N; ++i) {
        check_eq(s(rows[i].angle, rows[i].radix), rows[i].sin, sin_name, i);
        check_eq(c(rows[i].angle, rows[i].radix), rows[i].cos, cos_name, i);
        check_eq(t(rows[i].angle, rows[i].radix), rows[i].tan, tan_name, i);
    }
}

void listed() {
    run_table("kRadToBamCases", kRadToBamCases,
              [](const QxAngleCase& c) { return qx_rad_to_bam(c.angle, c.radix); });
    run_table("kDegRadixToBamCases", kDegRadixToBamCases,
              [](const QxAngleCase& c) { return qx_deg_to_bam(c.angle, c.radix); });
    run_table("kRadR16ToBamCases", kRadR16ToBamCases,
              [](const QxR16BamCase& c) { return qx_internal::rad_r16_to_bam(c.angle); });

    run_table("kSinRadCases", kSinRadCases,
              [](const QxAngleCase& c) { return qx_sin(c.angle, c.radix); });
    run_table("kCosRadCases", kCosRadCases,
              [](const QxAngleCase& c) { return qx_cos(c.angle, c.radix); });
    run_table("kTanRadCases", kTanRadCases,
              [](const QxAngleCase& c) { return qx_tan(c.angle, c.radix); });
    check_rows("kRadRows.sin", "kRadRows.cos", "kRadRows.tan", kRadRows, qx_sin, qx_cos, qx_tan);

    // Whole degrees d << r at each listed radix; the index is radix * 100 + row.
    for (const uint32_t r : kWholeDegRadixes) {
        for (unsigned i = 0; i < sizeof kWholeDegRows / sizeof kWholeDegRows[0]; ++i) {
            const QxWholeDegRow& row = kWholeDegRows[i];
            const auto a = (int32_t)((uint32_t)row.deg << r);
            const unsigned at = (unsigned)r * 100u + i;
            check_eq(qx_sin_deg(a, r), row.sin, "kWholeDegRows.sin (radix * 100 + row)", at);
            check_eq(qx_cos_deg(a, r), row.cos, "kWholeDegRows.cos (radix * 100 + row)", at);
            check_eq(qx_tan_deg(a, r), row.tan, "kWholeDegRows.tan (radix * 100 + row)", at);
        }
    }
    run_table("kCosDegCases", kCosDegCases,
              [](const QxAngleCase& c) { return qx_cos_deg(c.angle, c.radix); });
    run_table("kTanDegCases", kTanDegCases,
              [](const QxAngleCase& c) { return qx_tan_deg(c.angle, c.radix); });
    run_table("kTanDegHighRadixCases", kTanDegHighRadixCases,
              [](const QxAngleCase& c) { return qx_tan_deg(c.angle, c.radix); });
    check_rows("kDegRadixRows.sin", "kDegRadixRows.cos", "kDegRadixRows.tan", kDegRadixRows,
               qx_sin_deg, qx_cos_deg, qx_tan_deg);
}

// The shift-and-add degree multiplier and the exact nearest step of a whole degree count
// differ by one step exactly at the listed counts of -360..360 and agree everywhere else.
void degree_conversions_differ() {
    Sweep sw("qx_deg_to_bam(d, 0) vs qx_deg_int_to_bam(d): one step apart only where listed");
    unsigned next = 0;
    const unsigned listed = sizeof kDegConversionsDiffer / sizeof kDegConversionsDiffer[0];
    for (int32_t d = -360; d <= 360; ++d) {
        const uint16_t mult = qx_deg_to_bam(d, 0);
        const uint16_t exact = qx_deg_int_to_bam(opaque(d));
        const auto diff = (uint16_t)(mult - exact);
        if (next < listed && kDegConversionsDiffer[next] == d) {
            ++next;
            sw.expect(diff == 1 || diff == 65535, d);
        } else {
            sw.expect(diff == 0, d);
        }
    }
    check_eq(next, listed, "kDegConversionsDiffer: every listed count reached", 0);
}

// Within one turn either way both conversions land within 0.57 of a step of the exactly
// scaled angle they convert, in exact integer arithmetic: |bam - v / 2pi| < 0.57 for radians
// reduced by turns of 411775 (a negative v lies 0.17 radix-16 steps, 0.027 BAM steps, more
// from its true angle v / 2pi), |bam - v / 360| < 0.57 for radix-16 degrees. Some angles do
// pass half a step (and 0.57 of the true angle), so the bounds are not loose. From 0 to one
// turn the conversion is the radix-16 one alone.
void conversion_sweeps() {
    Sweep rad("qx_rad_to_bam within 0.57 steps of v / 2pi, one turn either way (input: v)"),
        rad_true("qx_rad_to_bam within 0.597 steps of the true angle (input: v)"),
        whole("qx_rad_to_bam(v, 16) == rad_r16_to_bam(v), 0 .. 411775 (input: v)"),
        deg("qx_deg_to_bam within 0.57 steps of v / 360, one turn either way (input: v)");
    const uint64_t half = (uint64_t)(k2Pi40 / 2);
    const uint64_t bound = (uint64_t)(k2Pi40 / 100 * 57);                      // 0.57 * 2pi * 2^40
    const uint64_t extra = (uint64_t)(k2Pi40 / 100 * 17 * 65536 / kRadTurn16); // 0.027 step
    bool past_half_rad = false, past_bound_true = false, past_half_deg = false;
    for (int32_t v = -kRadTurn16; v <= kRadTurn16;
         v += (int32_t)qx_check::stride(v < 0 ? 5u : 1u)) {
        const uint16_t b = qx_rad_to_bam(v, 16);
        if (v >= 0) whole.expect(qx_internal::rad_r16_to_bam(v) == b, v);
        const int32_t reduced = v < 0 ? v + kRadTurn16 : v;
        const uint64_t dev = scaled_deviation(b, (int64_t)reduced * (INT64_C(1) << 40), k2Pi40);
        const uint64_t dev_true = scaled_deviation(b, (int64_t)v * (INT64_C(1) << 40), k2Pi40);
        rad.expect(dev < bound, v);
        rad_true.expect(dev_true < bound + extra, v);
        if (dev > half) past_half_rad = true;
        if (dev_true > bound) past_bound_true = true;
    }
    for (int32_t v = -kDegTurn16; v < kDegTurn16; v += (int32_t)qx_check::stride(61)) {
        const uint64_t dev = scaled_deviation(qx_deg_to_bam(v, 16), v, 360);
        deg.expect(dev * 100 < 57 * 360, v);
        if (dev * 2 > 360) past_half_deg = true;
    }
    check_eq(past_half_rad, true, "qx_rad_to_bam: some angle more than half a step off", 0);
    check_eq(past_bound_true, true, "qx_rad_to_bam: some angle past 0.57 of its true step", 0);
    check_eq(past_half_deg, true, "qx_deg_to_bam: some angle more than half a step off", 0);
}

// Radix-16 radians across four turns each way: sine and tangent exactly odd (the sign is
// applied after the reduction), sine and cosine within -1.0 .. 1.0.
void radian_sweeps() {
    Sweep odd("qx_sin, qx_tan odd, four turns each way (input: v)"),
        range("qx_sin, qx_cos within -65536 .. 65536 (input: v)");
    const int32_t lim = 4 * kRadTurn16;
    for (int32_t v = -lim; v <= lim; v += (int32_t)qx_check::stride(3)) {
        const int32_t s = qx_sin(v, 16), c = qx_cos(v, 16), t = qx_tan(v, 16);
        odd.expect(qx_sin(-v, 16) == -s && qx_tan(-v, 16) == -t, v);
        range.expect(s >= -65536 && s <= 65536 && c >= -65536 && c <= 65536, v);
    }
}

// Across both pole windows the tangent saturates at exactly the four angles whose radix-24
// distance to the pole is below 512 (2^-15 rad), and stays odd, saturation included.
void pole_sweeps() {
    Sweep sat("qx_tan saturates only at the four angles next to a pole (input: v)"),
        odd("qx_tan odd across the pole windows (input: v)");
    for (int32_t g = 100896; g <= 104992; ++g) {
        const int32_t t = qx_tan(g, 16);
        sat.expect(is_pole(t) == (g >= 102942 && g <= 102945), g);
        odd.expect(qx_tan(-g, 16) == -t, g);
    }
    for (int32_t g = 306783; g <= 310879; ++g) {
        const int32_t t = qx_tan(g, 16);
        sat.expect(is_pole(t) == (g >= 308830 && g <= 308833), g);
        odd.expect(qx_tan(-g, 16) == -t, g);
    }
}

// Radix-16 degrees across four turns each way: sine and cosine within -1.0 .. 1.0.
void degree_range() {
    Sweep range("qx_sin_deg, qx_cos_deg within -65536 .. 65536 (input: v)");
    const int32_t lim = 4 * kDegTurn16;
    for (int32_t v = -lim; v <= lim; v += 997) {
        const int32_t s = qx_sin_deg(v, 16), c = qx_cos_deg(v, 16);
        range.expect(s >= -65536 && s <= 65536 && c >= -65536 && c <= 65536, v);
    }
}

// At radix 0 the degree functions are the whole-degree forms, over -32767 .. 32767, and
// across the whole int32 range (every 65521st count from INT32_MIN, both ends, and the
// counts next to a multiple of 90 near each end), where QX_SinI and QX_CosI reduce by a
// division.
void radix_zero_sweeps() {
    Sweep sw("qx_sin_deg, qx_cos_deg, qx_tan_deg at radix 0 == QX_SinI, QX_CosI, QX_TanI");
    for (int32_t d = -32767; d <= 32767; ++d) {
        const int32_t od = opaque(d);
        sw.expect(qx_sin_deg(d, 0) == QX_SinI(od) && qx_cos_deg(d, 0) == QX_CosI(od) &&
                      qx_tan_deg(d, 0) == QX_TanI(d),
                  d);
    }
    Sweep wide("qx_sin_deg, qx_cos_deg at radix 0 == QX_SinI, QX_CosI over the int32 range");
    const int32_t ends[] = {INT32_MIN,   INT32_MIN + 1, INT32_MAX,  INT32_MAX - 1,
                            -2147483610, -2147483520,   2147483610, 2147483520,
                            -2147483611, 2147483611,    -32768,     32768};
    for (const int32_t d : ends) {
        const int32_t od = opaque(d);
        wide.expect(qx_sin_deg(d, 0) == QX_SinI(od) && qx_cos_deg(d, 0) == QX_CosI(od), d);
    }
    for (uint32_t k = 0; k < 65546u; ++k) {
        const int32_t d = (int32_t)(0x80000000u + k * 65521u); // wraps through INT32_MAX
        const int32_t od = opaque(d);
        wide.expect(qx_sin_deg(d, 0) == QX_SinI(od) && qx_cos_deg(d, 0) == QX_CosI(od), d);
    }
}

// A whole degree count d at radix r is d << r: from radix 1 up to the largest radix at which
// it is representable all three functions give the radix-1 result. Every count in
// -1440 .. 1440, every 61st beyond, and both ends (-32768.0 degrees is INT32_MIN from radix
// 16 up; above radix 22 the tangent takes its 64-bit turn). Failing inputs: r * 2^32 + d.
void whole_degree_radixes() {
    Sweep sw("qx_sin_deg, qx_cos_deg, qx_tan_deg of d << r == at radix 1 (r << 32 | d)");
    for (int32_t d = -32768; d <= 32767; ++d) {
        if ((d < -1440 || d > 1440) && d % 61 != 0 && d != -32768 && d != 32767) continue;
        const int32_t s1 = qx_sin_deg(d * 2, 1);
        const int32_t c1 = qx_cos_deg(d * 2, 1);
        const int32_t t1 = qx_tan_deg(d * 2, 1);
        for (uint32_t r = 2; r <= 31; ++r) {
            const int64_t a = (int64_t)d * ((int64_t)1 << r);
            if (a < INT32_MIN || a > INT32_MAX) break;
            const auto ar = (int32_t)a;
            sw.expect(qx_sin_deg(ar, r) == s1 && qx_cos_deg(ar, r) == c1 && qx_tan_deg(ar, r) == t1,
                      (int64_t)r * 4294967296 + d);
        }
    }
}

// -32768.0 degrees keeps its sign: at radixes 1 .. 16 it gives the results of -8 degrees
// (32768 = 91 * 360 + 8), a sine below -9000 (-sin 8 degrees is -9121 steps); from radix 17
// up INT32_MIN is -2^(47 - r) degrees at radix 16. The index is the radix.
void most_negative_angle() {
    const int32_t minus8 = -8 * 65536;
    for (uint32_t r = 1; r <= 16; ++r) {
        const auto a = (int32_t)((uint32_t)-32768 << r);
        check_eq(qx_sin_deg(a, r), qx_sin_deg(minus8, 16), "qx_sin_deg(-32768.0 deg) == -8 deg", r);
        check_eq(qx_cos_deg(a, r), qx_cos_deg(minus8, 16), "qx_cos_deg(-32768.0 deg) == -8 deg", r);
        check_eq(qx_tan_deg(a, r), qx_tan_deg(minus8, 16), "qx_tan_deg(-32768.0 deg) == -8 deg", r);
    }
    check_eq(qx_sin_deg(INT32_MIN, 16) < -9000, true, "qx_sin_deg(INT32_MIN, 16) < -9000", 0);
    for (uint32_t r = 17; r <= 31; ++r) {
        const int32_t v = -(int32_t)((uint32_t)1 << (47u - r));
        check_eq(qx_sin_deg(INT32_MIN, r), qx_sin_deg(v, 16), "qx_sin_deg(INT32_MIN, r)", r);
        check_eq(qx_cos_deg(INT32_MIN, r), qx_cos_deg(v, 16), "qx_cos_deg(INT32_MIN, r)", r);
        check_eq(qx_tan_deg(INT32_MIN, r), qx_tan_deg(v, 16), "qx_tan_deg(INT32_MIN, r)", r);
    }
}

// Moving the binary point changes nothing: f(x << k, 16 + k) == f(x, 16) and
// f(y, 16 - k) == f(y << k, 16) wherever the shifted value fits (radix 0 of the degree
// functions excepted: the whole-degree conversion). Above radix 22 this takes qx_tan_deg's
// 64-bit turn on fractional angles. Failing inputs: function * 2^40 + k * 2^32 + x (or y).
void binary_point_sweeps() {
    Sweep up("f(x << k, 16 + k) == f(x, 16), every function"),
        down("f(y, 16 - k) == f(y << k, 16), every function");
    for (unsigned i = 0; i < kFnCount; ++i) {
        const AngleFnEntry& f = kAllFns[i];
        for (int64_t x = -3 * (int64_t)kDegTurn16; x <= 3 * (int64_t)kDegTurn16;
             x += qx_check::stride(4999)) {
            const auto x16 = (int32_t)x;
            const int32_t ref = f.fn(x16, 16);
            for (uint32_t k = 1; k <= 15; ++k) {
                const int64_t hi = x * ((int64_t)1 << k);
                if (hi < INT32_MIN || hi > INT32_MAX) break;
                up.expect(f.fn((int32_t)hi, 16 + k) == ref, fn_input(i, k, x16));
            }
        }
        const uint32_t kmax = f.degrees ? 15u : 16u;
        for (int32_t y = -32768; y <= 32767; y += (int32_t)qx_check::stride(13)) {
            for (uint32_t k = 1; k <= kmax; ++k) {
                const int64_t y16 = (int64_t)y * ((int64_t)1 << k);
                if (y16 < INT32_MIN || y16 > INT32_MAX) break;
                down.expect(f.fn(y, 16 - k) == f.fn((int32_t)y16, 16), fn_input(i, k, y));
            }
        }
    }
}

// Every function at every radix on a stride over all of int32_t and at the extreme raw
// values: radixes above 31 give the same results as their low five bits, and at the
// extremes sine and cosine stay within -1.0 .. 1.0. A processor fault would end the run.
// Failing inputs: function * 2^40 + radix * 2^32 + (uint32) angle.
void every_argument() {
    const int32_t edges[] = {INT32_MIN, INT32_MIN + 1, -65536,        -1,
                             1,         65536,         INT32_MAX - 1, INT32_MAX};
    const unsigned n_edges = sizeof edges / sizeof edges[0];
    Sweep modulo("f(a, r + 32) and f(a, r | 0xFFFFFFE0) == f(a, r), every function"),
        range("sine and cosine within -65536 .. 65536 at the extremes, every radix");
    for (unsigned i = 0; i < kFnCount; ++i) {
        const AngleFn fn = kAllFns[i].fn;
        for (uint32_t r = 0; r < 32; ++r) {
            for (int64_t x = INT32_MIN; x <= INT32_MAX; x += qx_check::stride(1048573)) {
                const auto a = (int32_t)x;
                modulo.expect(fn(a, r + 32) == fn(a, r), fn_input(i, r, a));
            }
            for (unsigned e = 0; e < n_edges; ++e) {
                const int32_t a = edges[e];
                modulo.expect(fn(a, r | 0xFFFFFFE0u) == fn(a, r), fn_input(i, r, a));
            }
        }
    }
    const unsigned bounded[] = {2, 3, 5, 6}; // qx_sin, qx_cos, qx_sin_deg, qx_cos_deg
    for (const unsigned i : bounded) {
        for (uint32_t r = 0; r < 32; ++r) {
            for (unsigned e = 0; e < n_edges; ++e) {
                const int32_t v = kAllFns[i].fn(edges[e], r);
                range.expect(v >= -65536 && v <= 65536, fn_input(i, r, edges[e]));
            }
        }
    }
}

#if QX_CHECK_HAS_DOUBLE
// ---- Accuracy against double precision ----------------------------------------------------

constexpr double kPi = 3.141592653589793;

// ---- Error bounds at radix 16 ------------------------------------------------------------
//
// Angle error: the conversion to BAM lands within 0.57 of a step of the exactly scaled
// angle, 0.57 * 2pi/65536 rad = 3.58 s15.16 steps of angle. The radian reduction subtracts
// 411775 per turn, 0.17 steps more than 2pi, so each turn removed adds 0.17 steps.
// Evaluation: qx_sin_bam is within 3.24 steps (analytic; 2.88 measured); qx_tan_bam within
// 6 steps below 45 degrees and 1e-4 * |T| relative above (its own header figures).
//  - sine, cosine: |error| <= 3.58 + 3.24 + 0.17 * turns.
//  - tangent: an angle error e moves the tangent by (1 + T^2) e, so
//      |T| <= 1: |error| <= 2 * (3.58 + 0.17 * turns) + 6 steps;
//      |T| >= 1: relative error <= (1 + T^2)/|T| * e + 1e-4 |T| <= |T| * (2e + 1e-4), with e
//                in radians: 2 * 5.46e-5 + 1e-4 = 2.1e-4, plus 2 * 2.6e-6 per turn.
//    The pole windows (1/d from a radix-24 distance) fall well inside the same bound: the
//    neglected d/3 of cot d is a relative 3.3e-4 at the window edge where |T| = 32.
//  - Away from zeros and poles (0.1 <= |T| <= 10) both give a relative error below 0.1%.
constexpr int kSweepTurns = 4;
constexpr double kSinBound = kBoundSinAngle;          // 3.58 + 3.24
constexpr double kTanAbsBound = kBoundTanAngleAbs;    // 2 * 3.58 + 6.0, stated as 13.2
constexpr double kTanRelPerT = kBoundTanAngleRelPerT; // 2 * 5.46e-5 + 1e-4
constexpr double kTurnAngleSteps = kBoundSinAnglePerTurn;
constexpr double kTurnAngleRad = 2.6e-6;
constexpr double kTanMidRelBound = kBoundTanAngleMidRel; // 0.1 <= |T| <= 10

struct ErrorStats {
    double sin = 0, cos = 0, tan_abs = 0, tan_rel_per_t = 0, tan_mid_rel = 0;
};

// Checks one angle (x radians, the real argument) of a radix-16 sweep against double
// precision, `turns` the number of whole turns the library may have removed.
void check_against_double(double x, int32_t s, int32_t c, int32_t t, double turns, ErrorStats& st,
                          const char* what, int32_t v) {
    const double es = fabs(s - 65536.0 * sin(x));
    const double ec = fabs(c - 65536.0 * cos(x));
    QX_ASSERT_LE(es, kSinBound + kTurnAngleSteps * turns) << what << " sin " << v;
    QX_ASSERT_LE(ec, kSinBound + kTurnAngleSteps * turns) << what << " cos " << v;
    QX_ASSERT_TRUE(s >= -65536 && s <= 65536) << what << " " << v;
    QX_ASSERT_TRUE(c >= -65536 && c <= 65536) << what << " " << v;
    st.sin = fmax(st.sin, es);
    st.cos = fmax(st.cos, ec);
    const double T = tan(x);
    if (is_pole(t)) { // saturation only within about 2^-15 rad of a pole
        QX_ASSERT_GT(fabs(T), 16000.0) << what << " tan " << v;
        return;
    }
    const double r = t / 65536.0;
    if (fabs(T) <= 1.0) {
        const double e = fabs(r - T) * 65536.0;
        QX_ASSERT_LE(e, kTanAbsBound + 2 * kTurnAngleSteps * turns) << what << " tan " << v;
        st.tan_abs = fmax(st.tan_abs, e);
    } else {
        const double rel = fabs(r / T - 1.0);
        QX_ASSERT_LE(rel, (kTanRelPerT + 2 * kTurnAngleRad * turns) * fabs(T))
            << what << " tan " << v;
        st.tan_rel_per_t = fmax(st.tan_rel_per_t, rel / fabs(T));
    }
    if (fabs(T) >= 0.1 && fabs(T) <= 10.0) {
        const double rel = fabs(r / T - 1.0);
        QX_ASSERT_LE(rel, kTanMidRelBound) << what << " tan " << v;
        st.tan_mid_rel = fmax(st.tan_mid_rel, rel);
    }
}

// Every third radix-16 angle across four turns each way, against double precision; sine
// and tangent are exactly odd.
void radian_accuracy() {
    ErrorStats st;
    const int32_t lim = kSweepTurns * kRadTurn16;
    for (int32_t v = -lim; v <= lim; v += (int32_t)qx_check::stride(3)) {
        const double x = v / 65536.0;
        // Turns of 411775 removed: up to one more than whole turns for a negative angle.
        const double turns = floor(fabs(x) / (2.0 * kPi)) + 1.0;
        const int32_t s = qx_sin(v, 16), t = qx_tan(v, 16);
        check_against_double(x, s, qx_cos(v, 16), t, turns, st, "rad", v);
        QX_ASSERT_EQ(qx_sin(-v, 16), -s) << v; // odd: the sign is applied after the reduction
        QX_ASSERT_EQ(qx_tan(-v, 16), -t) << v;
    }
    // Measured: sin 5.5, cos 5.9, tan 12.6 steps, 2.0e-4 * |T|, 0.074% in the middle band.
    QX_EXPECT_LT(st.sin, 6.0);
    QX_EXPECT_LT(st.cos, 6.2);
    QX_EXPECT_LT(st.tan_abs, 13.0);
    QX_EXPECT_LT(st.tan_mid_rel, 8e-4);
}

// Radix-16 angles across four turns each way, against double precision. The reduction by
// 360 degrees is exact, so no per-turn term applies.
void degree_accuracy() {
    ErrorStats st;
    const int32_t lim = kSweepTurns * kDegTurn16;
    for (int32_t v = -lim; v <= lim; v += (int32_t)qx_check::stride(89)) {
        const double x = v / 65536.0 * kPi / 180.0;
        check_against_double(x, qx_sin_deg(v, 16), qx_cos_deg(v, 16), qx_tan_deg(v, 16), 0.0, st,
                             "deg", v);
    }
    // Measured: sin 5.0, cos 5.3, tan 11.8 steps, 1.8e-4 * |T|, 0.072% in the middle band.
    QX_EXPECT_LT(st.sin, 5.5);
    QX_EXPECT_LT(st.cos, 5.8);
    QX_EXPECT_LT(st.tan_abs, 12.5);
    QX_EXPECT_LT(st.tan_mid_rel, 8e-4);
}

// Within 13999 radix-16 steps of a zero the tangent (at 0, 180 and 360 degrees) and the
// cosine (at 90 and 270) are the linear term: within 0.6 of a step of the true value (half a
// step of rounding, 0.04 from the stated pi/180, the neglected cubic below 0.001), where the
// BAM route, quantised to 1/65536 of a turn, is off by up to 3 steps. Both signs of the
// argument.
void linear_windows() {
    QX_SWEEP(tan_w, "qx_tan_deg within 0.6 steps next to 0, 180, 360 degrees (input: angle)");
    QX_SWEEP(cos_w, "qx_cos_deg within 0.6 steps next to 90, 270 degrees (input: angle)");
    const int32_t tan_zeros[] = {0, 180 * 65536, 360 * 65536};
    const int32_t cos_zeros[] = {90 * 65536, 270 * 65536};
    for (int32_t d = -13999; d <= 13999; d += (int32_t)qx_check::stride(1)) {
        for (int32_t z : tan_zeros) {
            for (int32_t sign = -1; sign <= 1; sign += 2) {
                const int32_t v = sign * (z + d);
                const double x = v / 65536.0 * kPi / 180.0;
                tan_w.expect(fabs(qx_tan_deg(v, 16) - 65536.0 * tan(x)) <= 0.6, v);
            }
        }
        for (int32_t z : cos_zeros) {
            for (int32_t sign = -1; sign <= 1; sign += 2) {
                const int32_t v = sign * (z + d);
                const double x = v / 65536.0 * kPi / 180.0;
                cos_w.expect(fabs(qx_cos_deg(v, 16) - 65536.0 * cos(x)) <= 0.6, v);
            }
        }
    }
}

// The radian cosine takes its BAM angle from its own reduced angle instead of a second
// qx_rad_to_bam: outside the two windows it must still equal the sine of
// qx_rad_to_bam(angle, radix) plus a quarter turn, for every radix and sign.
void radian_cosine_outside_windows() {
    constexpr int64_t kTurn = 411775;
    auto check = [](int32_t angle, uint32_t r) {
        const int32_t v = r > 16 ? angle >> (r - 16) : (int32_t)((uint32_t)angle << (16 - r));
        const int64_t mag = v < 0 ? -(int64_t)v : v;
        const int64_t g = mag >= 2 * kTurn + 1 ? mag % kTurn : mag > kTurn ? mag - kTurn : mag;
        int32_t expected;
        if (angle == 0) {
            expected = 65536;
        } else if (g >= 102944 - 256 && g <= 102944 + 256) {
            expected = (int32_t)(102944 - g);
        } else if (g >= 308831 - 256 && g <= 308831 + 256) {
            expected = (int32_t)(g - 308831);
        } else {
            expected = qx_sin_bam((uint16_t)(qx_rad_to_bam(angle, r) + 0x4000u));
        }
        QX_ASSERT_EQ(qx_cos(angle, r), expected) << angle << " r=" << r;
    };
    // Radix 16: every angle within four turns either way, then a stride over all int32.
    for (int32_t a = -4 * (int32_t)kTurn; a <= 4 * (int32_t)kTurn;
         a += (int32_t)qx_check::stride(1))
        check(a, 16);
    for (int64_t a = INT32_MIN; a <= INT32_MAX; a += qx_check::stride(4093))
        check((int32_t)a, 16);
    // Whole turns and their neighbours, where the reduced angle is 0 or 2pi.
    for (int64_t k = -5215; k <= 5215; ++k)
        for (int64_t d = -1; d <= 1; ++d)
            if (k * kTurn + d >= INT32_MIN && k * kTurn + d <= INT32_MAX)
                check((int32_t)(k * kTurn + d), 16);
    // Every other radix: a stride and the ends of the range.
    each_radix_over_int32(check);
}

#endif

} // namespace

namespace {

// Bits 16..31 of the shift-and-add BAM scaling of radix-16 radians m: m * 10430 + m/256 +
// m/2 - m/16384 - m/8 - m/2048 + 0x8000 (flooring shifts), in 32-bit words.
uint16_t scaled_bam(int32_t m) {
    return (uint16_t)(((uint32_t)m * 10430u + (uint32_t)(m >> 8) + (uint32_t)(m >> 1) -
                       (uint32_t)(m >> 14) - (uint32_t)(m >> 3) - (uint32_t)(m >> 11) + 32768u) >>
                      16);
}

// The radian conversion, sine and cosine against their definitions in plain 32-bit words,
// on every target: the angle brought to radix 16 (v), g = |v| mod 411775 by the % operator,
// the linear windows, and otherwise qx_sin_bam of the scaled BAM angle of g within -pi..pi
// (sine) or of g (2pi - g for a negative v) folded by a half turn into -pi/2..pi/2
// (conversion and cosine). Every radix over a stride of every int32, and at radix 16 every
// angle of two turns either way and the whole turns and their neighbours.
void radian_definitions() {
    QX_SWEEP(conv, "qx_rad_to_bam against its definition (input: radix << 32 | angle)");
    QX_SWEEP(sine, "qx_sin against its definition (input: radix << 32 | angle)");
    QX_SWEEP(cosine, "qx_cos against its definition (input: radix << 32 | angle)");
    auto check = [&](int32_t angle, uint32_t r) {
        const int32_t v = r > 16 ? angle >> (r - 16) : (int32_t)((uint32_t)angle << (16 - r));
        const uint32_t mag = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
        const int32_t g = (int32_t)(mag % 411775u);
        const int32_t a = v < 0 ? 411775 - g : g; // 0..411775
        const uint16_t bam = a >= 102944 && a <= 308830
                                 ? (uint16_t)(scaled_bam(a - 205887) + 0x8000u)
                                 : scaled_bam(a >= 308831 ? a - 411775 : a);
        int32_t s;
        if (g <= 255)
            s = g;
        else if (g >= 205631 && g <= 206143)
            s = 205887 - g;
        else if (g >= 411520)
            s = g - 411775;
        else
            s = qx_sin_bam(scaled_bam(g > 205887 ? g - 411775 : g));
        if (v < 0) s = -s;
        int32_t c;
        if (g >= 102688 && g <= 103200)
            c = 102944 - g;
        else if (g >= 308575 && g <= 309087)
            c = g - 308831;
        else
            c = qx_sin_bam((uint16_t)(bam + 0x4000u));
        const int64_t in = (int64_t)((uint64_t)r << 32 | (uint32_t)angle);
        conv.expect(qx_rad_to_bam(angle, r) == bam, in);
        sine.expect(qx_sin(angle, r) == s, in);
        cosine.expect(qx_cos(angle, r) == c, in);
    };
    each_radix_over_int32(check);
    for (int32_t a = -2 * 411775; a <= 2 * 411775; a += (int32_t)qx_check::stride(3))
        check(a, 16);
    for (int32_t k = -5215; k <= 5215; k += (int32_t)qx_check::stride(1))
        for (int32_t d = -1; d <= 1; ++d)
            check((int32_t)((uint32_t)k * 411775u + (uint32_t)d), 16);
}

// Whole degrees without a division: the residue modulo 360 of every word below 2^22 and of a
// stride through the rest (each fold step and the reciprocal quotient are exercised at their
// edges: multiples of 2^15, 360 k - 1, 360 k), and the nearest BAM step of every whole degree
// count against the header's division form.
void whole_degrees_without_division() {
    QX_SWEEP(res, "qx_internal::mod360 against % 360 (input: word)");
    for (uint32_t w = 0; w < qx_check::points(UINT32_C(1) << 22); ++w)
        res.expect(qx_internal::mod360(w) == w % 360u, w);
    for (uint64_t w = UINT64_C(1) << 22; w <= UINT32_MAX; w += qx_check::stride(4093))
        res.expect(qx_internal::mod360((uint32_t)w) == (uint32_t)w % 360u, (int64_t)w);
    for (uint32_t k = 0; k < 32; ++k) {
        const uint32_t edges[4] = {(UINT32_C(1) << 15) * ((UINT32_C(1) << 17) - 1 - k),
                                   UINT32_MAX - k, UINT32_C(360) * (UINT32_C(11930464) - k),
                                   UINT32_C(360) * (UINT32_C(11930464) - k) - 1};
        for (const uint32_t w : edges)
            res.expect(qx_internal::mod360(w) == w % 360u, w);
    }
    Sweep whole16("qx_internal::deg_whole_to_bam16 == nearest step, 0..359 (input: degrees)");
    for (uint32_t d = 0; d < 360u; ++d) {
        const uint16_t want = (uint16_t)((d * 131072u + 360u) / 720u); // round(d * 65536 / 360)
        whole16.expect(qx_internal::deg_whole_to_bam16((uint16_t)d) == want, d);
    }
    QX_SWEEP(bam, "qx_internal::deg_int_to_bam against qx_deg_int_to_bam (input: degrees)");
    const int32_t span = (int32_t)qx_check::points(800000);
    for (int32_t d = -span; d <= span; ++d)
        bam.expect(qx_internal::deg_int_to_bam(d) == qx_deg_int_to_bam(d), d);
    for (int64_t d = INT32_MIN; d <= INT32_MAX; d += qx_check::stride(65521))
        bam.expect(qx_internal::deg_int_to_bam((int32_t)d) == qx_deg_int_to_bam((int32_t)d), d);
    const int32_t ends[6] = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, -32768, 32768};
    for (const int32_t d : ends)
        bam.expect(qx_internal::deg_int_to_bam(d) == qx_deg_int_to_bam(d), d);
}

} // namespace

namespace {

// Whole turns come off large radian angles without a division: every radix-16 angle must
// give what its exact remainder modulo 411775 gives (the functions depend only on that
// remainder and the sign). Checked at both ends of every turn up to 32768 rad (of every
// 2^QX_CHECK_THIN-th on a target), where an estimate of the turn count one too large or too
// small shows, and on a stride through the whole range.
void radian_reduction_by_exact_remainder() {
    QX_SWEEP(sw, "radian functions of v against those of v mod 411775 (input: v)");
    const auto check = [&sw](int64_t m) {
        if (m > INT32_MAX) return;
        const int32_t v = (int32_t)m;
        const int32_t g = (int32_t)(m % 411775); // exact, 0..411774
        sw.expect(qx_rad_to_bam(v, 16) == qx_rad_to_bam(g, 16) &&
                      qx_rad_to_bam(-v, 16) == qx_rad_to_bam(-g, 16) &&
                      qx_sin(v, 16) == qx_sin(g, 16) && qx_sin(-v, 16) == -qx_sin(g, 16) &&
                      qx_cos(v, 16) == qx_cos(g, 16) && qx_tan(v, 16) == qx_tan(g, 16),
                  v);
    };
    for (int64_t k = 0; k * 411775 <= INT32_MAX; k += qx_check::stride(1)) {
        for (int64_t d = -40; d <= 40; ++d)
            check(k * 411775 + d < 0 ? 0 : k * 411775 + d);
        for (int64_t d = 102944 - 40; d <= 102944 + 40; d += 8) // near pi/2 of each turn
            check(k * 411775 + d);
    }
    for (int64_t m = 0; m <= INT32_MAX; m += qx_check::stride(4099))
        check(m);
    // INT32_MIN: magnitude 2^31.
    const int32_t g = (int32_t)((INT64_C(1) << 31) % 411775);
    QX_EXPECT_EQ(qx_sin(INT32_MIN, 16), -qx_sin(g, 16));
    QX_EXPECT_EQ(qx_cos(INT32_MIN, 16), qx_cos(-g, 16));
    QX_EXPECT_EQ(qx_tan(INT32_MIN, 16), -qx_tan(g, 16));
}

// The 16-bit-product forms of the radian reduction and scaling and of the degree scaling
// (the library's code where a multiply is a library call) against the exact remainder and the
// defining shift-and-add sums (32-bit arithmetic only, so that the AVR image stays small):
//  - the reduction against % 411775 over every magnitude of the first four turns (the path
//    without a product ends at 786432), both sides of every turn and both ends of every 2^16
//    block (where the quotient estimate is off most), and a stride through the whole range;
//  - the radian scaling against bits 16..31 of m * 10430 + m/256 + m/2 - m/16384 - m/8 -
//    m/2048 + 2^15 (flooring shifts; bits 16..31 of the sum modulo 2^32 are those of the
//    exact sum) over every m of -pi..pi;
//  - the degree scaling against bits 16..31 of m * 182 + m/32 + m/64 - m/512 + 2^15 for
//    m = W * 65536 + F, every W of -180..180 and every F.
void narrow_radian_forms() {
    QX_SWEEP(red, "qx_internal::reduce_rad_narrow against % 411775 (input: magnitude)");
    const auto check = [&red](uint32_t mag) {
        red.expect(qx_internal::reduce_rad_narrow(mag) == mag % 411775u, mag);
    };
    for (uint32_t m = 0; m <= 4u * 411775u; m += qx_check::stride(1))
        check(m);
    for (uint32_t k = 1; k <= 5215u; ++k)
        for (uint32_t d = 0; d <= 4u; ++d)
            check(k * 411775u + d - 2u);
    for (uint32_t h = 0; h <= 32768u; ++h) { // 2^31 last
        check(h << 16);
        if (h < 32768u) check((h << 16) | 0xFFFFu);
    }
    for (uint32_t m = 0; m < UINT32_C(0x80000000); m += qx_check::stride(7919))
        check(m);

    QX_SWEEP(scale, "qx_internal::rad_scale_bam_narrow against the shift-and-add sum (input: m)");
    for (int32_t m = -205887; m <= 205887; m += (int32_t)qx_check::stride(1)) {
        const uint32_t sum = (uint32_t)m * 10430u + (uint32_t)(m >> 8) + (uint32_t)(m >> 1) -
                             (uint32_t)(m >> 14) - (uint32_t)(m >> 3) - (uint32_t)(m >> 11) +
                             32768u;
        scale.expect(qx_internal::rad_scale_bam_narrow(m) == (uint16_t)(sum >> 16), m);
    }

    QX_SWEEP(deg, "qx_internal::deg_scale_bam_narrow against the shift-and-add sum (input: m)");
    for (int32_t w = -180; w <= 180; ++w) {
        for (int32_t f = 0; f < 65536; f += (int32_t)qx_check::stride(1)) {
            const int32_t m = w * 65536 + f;
            const uint32_t sum = (uint32_t)m * 182u + (uint32_t)(m >> 5) + (uint32_t)(m >> 6) -
                                 (uint32_t)(m >> 9) + 32768u;
            deg.expect(qx_internal::deg_scale_bam_narrow((int16_t)w, (uint16_t)f) ==
                           (uint16_t)(sum >> 16),
                       m);
        }
    }
}

} // namespace

QX_SUITE(trig_angle) {
    QX_RUN(listed);
    QX_RUN(degree_conversions_differ);
    QX_RUN(conversion_sweeps);
    QX_RUN(radian_sweeps);
    QX_RUN(pole_sweeps);
    QX_RUN(degree_range);
    QX_RUN(radix_zero_sweeps);
    QX_RUN(whole_degree_radixes);
    QX_RUN(most_negative_angle);
    QX_RUN(binary_point_sweeps);
    QX_RUN(every_argument);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(radian_accuracy);
    QX_RUN(degree_accuracy);
    QX_RUN(linear_windows);
    QX_RUN(radian_cosine_outside_windows);
#endif
    QX_RUN(whole_degrees_without_division);
    QX_RUN(radian_reduction_by_exact_remainder);
    QX_RUN(narrow_radian_forms);
    QX_RUN(radian_definitions);
}
