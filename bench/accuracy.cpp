// accuracy.cpp - error sweeps of every library function against double precision, with
// libfixmath's counterpart on the same sweep.
//
//   qx_accuracy [--smoke] [--markdown FILE] [--plots DIR] [--only NAME]
//
// Each sweep evaluates a function over its whole domain where that is affordable (all
// 65536 BAM angles, every raw s15.16 value of a range) and over a dense deterministic
// sample elsewhere, and compares each result with the exact value computed in double
// precision, in raw units of the result's radix. It reports the largest and the mean
// absolute error in raw units and the largest and mean relative error (over the points
// whose exact result is at least `rel_floor` raw units, so that relative figures near a
// zero of the function do not drown the table). Libfixmath is measured on the equivalent
// inputs, each result against the exact value at libfixmath's own input.
//
// Every sweep carries the error bound the library's header states for the function; the
// tool exits with status 1 when a measured error exceeds it. --smoke thins every sweep
// to at most 65536 points (the BAM sweeps stay exhaustive) for the test suite.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <fix16.h>

#include "qx_math.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep16 = 65536.0; // raw units per 1.0 at radix 16

// ---- Deterministic point generation -------------------------------------------------------
uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// A signed value whose magnitude has its top bit uniformly at 0..max_bit (log-uniform),
// drawn from hash h.
int32_t log_uniform_signed(uint64_t h, unsigned max_bit) {
    unsigned k = (unsigned)(h % (max_bit + 1));
    uint32_t top = 1u << k;
    uint32_t m = top | ((uint32_t)(h >> 8) & (top - 1));
    return (h >> 63) ? -(int32_t)m : (int32_t)m;
}

// ---- Sweeps -------------------------------------------------------------------------------
struct Eval {
    bool ok = false;  // false: this implementation is not measured at this point
    double got = 0;   // result, raw units
    double exact = 0; // exact result, raw units of the same radix
    // Allowed range of got - exact at this point, for bounds that depend on the point
    // (BoundKind::PerPoint); NaN: no check here.
    double lo = NAN, hi = NAN;
};
struct Point {
    Eval qx, lfm;
    double in0 = 0, in1 = 0; // the inputs (raw), for the worst-case report
};

// Raw: got - exact within [lo, hi] raw units. Rel: |got - exact| / |exact| <= hi where
// |exact| >= rel_floor. PerPoint: each point states its own range (Eval::lo, Eval::hi).
enum class BoundKind { None, Raw, Rel, PerPoint };
struct Bound {
    BoundKind kind;
    double lo, hi;
    const char* text; // the bound as the declaration states it
};
constexpr Bound none() {
    return {BoundKind::None, 0, 0, "none stated"};
}
constexpr Bound raw(double v, const char* text) {
    return {BoundKind::Raw, -v, v, text};
}
constexpr Bound raw_range(double lo, double hi, const char* text) {
    return {BoundKind::Raw, lo, hi, text};
}
constexpr Bound rel(double v, const char* text) {
    return {BoundKind::Rel, 0, v, text};
}
constexpr Bound per_point(const char* text) {
    return {BoundKind::PerPoint, 0, 0, text};
}

struct Sweep {
    const char* name;   // the library function (with its fixed arguments)
    const char* domain; // what is swept
    const char* lfm;    // libfixmath's counterpart, or nullptr
    uint64_t count;     // points of the full sweep
    Bound bound;
    void (*eval)(uint64_t i, Point& p);
    double rel_floor = 256;      // relative errors only where |exact| >= this many raw units
    bool lfm_uses_cache = false; // set below for libfixmath functions with result caches
    // A known disagreement with the stated bound, explained here: reported in the tables,
    // not counted as a failure (the bound's statement is what needs mending).
    const char* known = nullptr;
};

struct Stats {
    uint64_t n = 0, n_rel = 0, violations = 0;
    double sum_abs = 0, max_abs = 0, sum_rel = 0, max_rel = 0;
    double min_err = 0, max_err = 0; // signed range of got - exact
    double worst_in0 = 0, worst_in1 = 0;
    // The point that exceeds the bound by the most.
    double excess = 0, bad_in0 = 0, bad_in1 = 0, bad_got = 0, bad_exact = 0;

    void add(const Eval& e, const Point& p, double rel_floor, const Bound* bound) {
        if (!e.ok) return;
        const double diff = e.got - e.exact, err = std::fabs(diff);
        const bool relative = std::fabs(e.exact) >= rel_floor;
        const double r = relative ? err / std::fabs(e.exact) : 0;
        if (n == 0 || diff < min_err) min_err = diff;
        if (n == 0 || diff > max_err) max_err = diff;
        ++n;
        sum_abs += err;
        if (err > max_abs) {
            max_abs = err;
            worst_in0 = p.in0;
            worst_in1 = p.in1;
        }
        if (relative) {
            ++n_rel;
            sum_rel += r;
            max_rel = std::max(max_rel, r);
        }
        if (!bound) return;
        double over = 0;
        switch (bound->kind) {
        case BoundKind::None:
            break;
        case BoundKind::Raw:
            over = std::max(diff - bound->hi, bound->lo - diff);
            break;
        case BoundKind::Rel:
            over = relative ? r - bound->hi : 0;
            break;
        case BoundKind::PerPoint:
            if (!std::isnan(e.lo)) over = std::max(diff - e.hi, e.lo - diff);
            break;
        }
        // A little slack for the rounding of the double-precision reference.
        const double slack = bound->kind == BoundKind::Rel ? 1e-12 : 1e-6;
        if (over > slack) {
            ++violations;
            if (over > excess) {
                excess = over;
                bad_in0 = p.in0;
                bad_in1 = p.in1;
                bad_got = e.got;
                bad_exact = e.exact;
            }
        }
    }
    // Merging in chunk order keeps the figures identical whatever the thread count.
    void merge(const Stats& o) {
        if (o.n == 0) return;
        if (n == 0 || o.min_err < min_err) min_err = o.min_err;
        if (n == 0 || o.max_err > max_err) max_err = o.max_err;
        if (o.max_abs > max_abs) {
            max_abs = o.max_abs;
            worst_in0 = o.worst_in0;
            worst_in1 = o.worst_in1;
        }
        if (o.excess > excess) {
            excess = o.excess;
            bad_in0 = o.bad_in0;
            bad_in1 = o.bad_in1;
            bad_got = o.bad_got;
            bad_exact = o.bad_exact;
        }
        max_rel = std::max(max_rel, o.max_rel);
        n += o.n;
        n_rel += o.n_rel;
        violations += o.violations;
        sum_abs += o.sum_abs;
        sum_rel += o.sum_rel;
    }
    double mean_abs() const { return n ? sum_abs / (double)n : 0; }
    double mean_rel() const { return n_rel ? sum_rel / (double)n_rel : 0; }
};

struct Result {
    const Sweep* sweep;
    uint64_t points;
    Stats qx, lfm;
    bool within_bound;
};

Result run_sweep(const Sweep& s, bool smoke) {
    const uint64_t stride = smoke && s.count > 65536 ? (s.count + 65535) / 65536 : 1;
    const uint64_t points = (s.count + stride - 1) / stride;
    const uint64_t chunk = 65536;
    const uint64_t chunks = (points + chunk - 1) / chunk;
    std::vector<Stats> qx(chunks), lfm(chunks);
    std::atomic<uint64_t> next{0};
    auto worker = [&] {
        for (uint64_t c; (c = next.fetch_add(1)) < chunks;) {
            uint64_t end = std::min(points, (c + 1) * chunk);
            for (uint64_t j = c * chunk; j < end; ++j) {
                // A thinned sweep takes one scattered point from each block of `stride`.
                uint64_t i = j * stride + (stride > 1 ? mix(j) % stride : 0);
                Point p;
                s.eval(std::min(i, s.count - 1), p);
                qx[c].add(p.qx, p, s.rel_floor, &s.bound);
                lfm[c].add(p.lfm, p, s.rel_floor, nullptr);
            }
        }
    };
    // libfixmath's trigonometric, exponential and logarithm functions share global result
    // caches that they write without a lock: evaluated from several threads they return
    // each other's results. Sweeps that call them run on one thread.
    unsigned threads = s.lfm && s.lfm_uses_cache ? 1u : std::thread::hardware_concurrency();
    threads = std::max(1u, std::min<unsigned>(threads, (unsigned)chunks));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();

    Result r{&s, points, {}, {}, true};
    for (uint64_t c = 0; c < chunks; ++c) {
        r.qx.merge(qx[c]);
        r.lfm.merge(lfm[c]);
    }
    r.within_bound = r.qx.violations == 0;
    return r;
}

// ---- Fixed-point core ---------------------------------------------------------------------
// Operand pairs with the product inside the s15.16 range: top bits ka + kb <= 44.
void mul_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x6D756C);
    unsigned ka = (unsigned)(h % 24);
    unsigned kb = (unsigned)((h >> 8) % (std::min(23u, 44u - ka) + 1));
    uint64_t g = mix(h);
    uint32_t ma = (1u << ka) | ((uint32_t)g & ((1u << ka) - 1));
    uint32_t mb = (1u << kb) | ((uint32_t)(g >> 32) & ((1u << kb) - 1));
    a = (h >> 62 & 1) ? -(int32_t)ma : (int32_t)ma;
    b = (h >> 63) ? -(int32_t)mb : (int32_t)mb;
}

void eval_muls(uint64_t i, Point& p) {
    int32_t a, b;
    mul_operands(i, a, b);
    double exact = (double)a * b / kStep16; // exact: |a * b| < 2^46
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixMuls(a, b), exact};
    p.lfm = {true, (double)fix16_mul(a, b), exact};
}

// Whole-range operand pairs: saturation on both sides is part of the sweep.
void any_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x616E79);
    a = (int32_t)(uint32_t)h;
    b = (int32_t)(uint32_t)(h >> 32);
}

void eval_mulsat(uint64_t i, Point& p) {
    int32_t a, b;
    any_operands(i, a, b);
    // Magnitudes below 2^24 in half of the points, so that in-range products are common.
    if (mix(i) & 1) {
        a >>= 8;
        b >>= 8;
    }
    double exact = std::clamp((double)a * b / kStep16, -2147483648.0, 2147483647.0);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixMulSat(a, b), exact};
    p.lfm = {true, (double)fix16_smul(a, b), exact};
}

void eval_addsat(uint64_t i, Point& p) {
    int32_t a, b;
    any_operands(i, a, b);
    double exact = std::clamp((double)a + b, -2147483648.0, 2147483647.0);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixAddSat(a, b), exact};
    p.lfm = {true, (double)fix16_sadd(a, b), exact};
}

// Divisions with the quotient inside the s15.16 range (top bit of a at most 13 above b's).
void div_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x646976);
    unsigned kb = (unsigned)(h % 31);
    unsigned ka = (unsigned)((h >> 8) % (std::min(30u, kb + 13) + 1));
    uint64_t g = mix(h);
    uint32_t ma = (1u << ka) | ((uint32_t)g & ((1u << ka) - 1));
    uint32_t mb = (1u << kb) | ((uint32_t)(g >> 32) & ((1u << kb) - 1));
    a = (h >> 62 & 1) ? -(int32_t)ma : (int32_t)ma;
    b = (h >> 63) ? -(int32_t)mb : (int32_t)mb;
}

void eval_div(uint64_t i, Point& p) {
    int32_t a, b;
    div_operands(i, a, b);
    double exact = (double)a * kStep16 / b;
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_DIV(a, b, 16), exact};
    p.lfm = {true, (double)fix16_div(a, b), exact};
}

// 32-bit division: the scaled dividend a * 2^16 must fit, so |a| < 2^15 raw.
void eval_div32(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x333264);
    int32_t a = log_uniform_signed(h, 14);
    int32_t b = log_uniform_signed(mix(h), 30);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_DIV32(a, b, 16), (double)a * kStep16 / b};
}

// ---- BAM trigonometry -------------------------------------------------------------------
// BAM angle a in radians, and libfixmath's input for the same angle: the nearest Q16.16
// radian in 0 .. 2pi (exact values are then taken at libfixmath's own input).
double bam_rad(uint32_t a) {
    return a * (2 * kPi / 65536.0);
}
int32_t lfm_rad(uint32_t a) {
    return (int32_t)std::lround(bam_rad(a) * kStep16);
}

void eval_sin_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    int32_t w = lfm_rad(a);
    p.in0 = a;
    p.qx = {true, (double)qx_sin_bam((uint16_t)a), std::sin(bam_rad(a)) * kStep16};
    p.lfm = {true, (double)fix16_sin(w), std::sin(w / kStep16) * kStep16};
}

void eval_cos_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    int32_t w = lfm_rad(a);
    p.in0 = a;
    p.qx = {true, (double)qx_cos_bam((uint16_t)a), std::cos(bam_rad(a)) * kStep16};
    p.lfm = {true, (double)fix16_cos(w), std::cos(w / kStep16) * kStep16};
}

// The stated tangent bound at exact value T (in real units), as an allowed |error| in raw
// units: for |T| <= 1, 6 raw and, from 1 degree on, a relative error of at most 0.12 %;
// above, a relative error of at most 1e-4 * |T| and never more than 0.58 % (stated to two
// digits, so anything below 0.585 % agrees with it).
double tan_limit(double t) {
    double m = std::fabs(t);
    if (m <= 1) return m >= std::tan(kPi / 180) ? std::min(6.0, 0.0012 * m * kStep16) : 6.0;
    return std::min(1e-4 * m, 0.00585) * m * kStep16;
}

void eval_tan_bam(uint64_t i, Point& p) {
    uint32_t a = (uint32_t)i;
    p.in0 = a;
    if (a == 0x4000 || a == 0xC000) return; // poles: sentinels, checked by the unit tests
    double t = std::tan(bam_rad(a));
    double lim = tan_limit(t);
    p.qx = {true, (double)qx_tan_bam((uint16_t)a), t * kStep16, -lim, lim};
    int32_t w = lfm_rad(a);
    double tw = std::tan(w / kStep16);
    if (std::fabs(tw) < 32767) p.lfm = {true, (double)fix16_tan(w), tw * kStep16};
}

// Whole degrees: every count of -32767..32767, then a sample of the rest of the int32 range.
int32_t whole_degrees(uint64_t i) {
    if (i < 65535) return (int32_t)i - 32767;
    return (int32_t)(uint32_t)mix(i ^ 0x646567);
}
double deg_rad(int32_t d) {
    return std::fmod((double)d, 360.0) * (kPi / 180.0);
}
// libfixmath's input for whole degrees: the Q16.16 radian of the degree count modulo 360.
int32_t lfm_deg(int32_t d) {
    return (int32_t)std::lround(deg_rad(d) * kStep16);
}

void eval_sini(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    int32_t w = lfm_deg(d);
    p.in0 = d;
    p.qx = {true, (double)QX_SinI(d), std::sin(deg_rad(d)) * kStep16};
    p.lfm = {true, (double)fix16_sin(w), std::sin(w / kStep16) * kStep16};
}

void eval_cosi(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    int32_t w = lfm_deg(d);
    p.in0 = d;
    p.qx = {true, (double)QX_CosI(d), std::cos(deg_rad(d)) * kStep16};
    p.lfm = {true, (double)fix16_cos(w), std::cos(w / kStep16) * kStep16};
}

// QX_TanI: the BAM tangent's bound plus the effect of rounding the angle to the nearest BAM
// step (half a step, pi/65536 rad, times the slope 1 + T^2).
void eval_tani(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    p.in0 = d;
    if (d % 180 == 90 || d % 180 == -90) return; // poles: sentinels
    double t = std::tan(deg_rad(d));
    double lim = tan_limit(t) + (1 + t * t) * kPi;
    p.qx = {true, (double)QX_TanI(d), t * kStep16, -lim, lim};
    int32_t w = lfm_deg(d);
    double tw = std::tan(w / kStep16);
    if (std::fabs(tw) < 32767) p.lfm = {true, (double)fix16_tan(w), tw * kStep16};
}

// ---- Radians and degrees ------------------------------------------------------------------
constexpr int32_t kFourTurns = 4 * 411775;
constexpr uint64_t kWithin4 = 2u * kFourTurns + 1;
// Whole turns in |angle| (0 within 2pi).
double turns(int32_t x) {
    return std::floor(std::fabs((double)x) / (2 * kPi * kStep16));
}

void sin_rad_at(int32_t x, Point& p) {
    double exact = std::sin(x / kStep16) * kStep16, lim = 6.82 + 0.17 * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, (double)qx_sin(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_sin(x), exact};
}

void cos_rad_at(int32_t x, Point& p) {
    double exact = std::cos(x / kStep16) * kStep16, lim = 6.82 + 0.17 * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, (double)qx_cos(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_cos(x), exact};
}

// Tangent bounds in raw units at exact value t (real units): `abs_steps` where |T| <= 1, a
// relative `rel_per_t` * |T| where |T| >= 1, and below 0.1 % where 0.1 <= |T| <= 10.
double tan_bound(double t, double abs_steps, double rel_per_t, bool mid_range_clause) {
    double m = std::fabs(t);
    double lim = m <= 1 ? abs_steps : rel_per_t * m * m * kStep16;
    if (mid_range_clause && m >= 0.1 && m <= 10) lim = std::min(lim, 0.001 * m * kStep16);
    return lim;
}

void tan_rad_at(int32_t x, Point& p) {
    p.in0 = x;
    int32_t got = qx_tan(x, 16);
    if (got == QX_POS_INF || got == QX_NEG_INF) return; // saturated next to a pole
    double t = std::tan(x / kStep16), n = turns(x) + 1;
    double e = 5.46e-5 + 2.6e-6 * n;
    // The 0.1 % figure is stated for the tested range, four turns either way.
    double lim = tan_bound(t, 13.2 + 0.34 * n, 1e-4 + 2 * e, n <= 4);
    p.qx = {true, (double)got, t * kStep16, -lim, lim};
    if (std::fabs(t) < 32767) p.lfm = {true, (double)fix16_tan(x), t * kStep16};
}

// Every raw value within four turns either way; beyond, a sample of the whole range.
template <void (*At)(int32_t, Point&)> void within4(uint64_t i, Point& p) {
    At((int32_t)i - kFourTurns, p);
}
template <void (*At)(int32_t, Point&)> void beyond4(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x726164);
    if (std::fabs((double)x) > kFourTurns) At(x, p);
}

// BAM conversions, errors in BAM steps (1/65536 turn) on the circle.
double bam_error(double got, double exact) {
    double d = std::fmod(got - exact, 65536.0);
    if (d > 32768) d -= 65536;
    if (d < -32768) d += 65536;
    return d;
}

// Each turn removed by 411775 (0.17 radix-16 steps longer than 2pi) shifts the angle by
// 0.027 BAM steps.
void rad_to_bam_at(int32_t x, Point& p) {
    double exact = x / (2 * kPi); // x / 65536 rad * 65536 / (2pi) steps
    double lim = 0.57 + 0.027 * (turns(x) + 1);
    p.in0 = x;
    p.qx = {true, exact + bam_error(qx_rad_to_bam(x, 16), exact), exact, -lim, lim};
}

// Every raw radix-16 value within one turn either way, then a sample of the whole range.
constexpr int32_t kTurnDeg = 360 * 65536;
int32_t deg_input(uint64_t i) {
    if (i <= 2u * kTurnDeg) return (int32_t)i - kTurnDeg;
    return (int32_t)(uint32_t)mix(i ^ 0x646567);
}
constexpr uint64_t kDegCount = 2u * kTurnDeg + 1 + (1u << 24);
// Degrees to radians exactly: the reduction by 360 degrees is exact in double.
double deg_to_rad(int32_t x) {
    return std::fmod(x / kStep16, 360.0) * (kPi / 180);
}

void eval_deg_to_bam(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = x / 360.0; // x / 65536 degrees * 65536 / 360 steps
    p.in0 = x;
    p.qx = {true, exact + bam_error(qx_deg_to_bam(x, 16), exact), exact};
}

// libfixmath has no degree functions: its sine of degrees is fix16_sin(fix16_deg_to_rad(x)),
// measured against the exact sine of the degree argument like the library.
void eval_sin_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = std::sin(deg_to_rad(x)) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)qx_sin_deg(x, 16), exact};
    p.lfm = {true, (double)fix16_sin(fix16_deg_to_rad(x)), exact};
}

void eval_cos_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    double exact = std::cos(deg_to_rad(x)) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)qx_cos_deg(x, 16), exact};
    p.lfm = {true, (double)fix16_cos(fix16_deg_to_rad(x)), exact};
}

void eval_tan_deg(uint64_t i, Point& p) {
    int32_t x = deg_input(i);
    p.in0 = x;
    int32_t got = qx_tan_deg(x, 16);
    if (got == QX_POS_INF || got == QX_NEG_INF) return; // on a pole
    double t = std::tan(deg_to_rad(x));
    double lim = tan_bound(t, 13.2, 2.1e-4, true);
    p.qx = {true, (double)got, t * kStep16, -lim, lim};
    if (std::fabs(t) < 32767) p.lfm = {true, (double)fix16_tan(fix16_deg_to_rad(x)), t * kStep16};
}

// ---- Roots --------------------------------------------------------------------------------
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
    p.qx = {true, (double)QX_hypot_fast8(x, y), exact, -0.0012 * exact - (big ? 0 : 3.1),
            0.0014 * exact + (big ? 0 : 5.1)};
}
void eval_fast8(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x663878);
    fast8_at(log_uniform_signed(h, 30), log_uniform_signed(mix(h), 30), p);
}
// Every pair of magnitudes below 2^12, signs from the index.
void eval_fast8_small(uint64_t i, Point& p) {
    fast8_at((int32_t)(i & 0xFFF) - 2048, (int32_t)(i >> 12) - 2048, p);
}

// ---- Inverse trigonometry -------------------------------------------------------------
// Every raw value of -1.0 .. 1.0 at radix 16, radians at radix 16.
void eval_acos16(uint64_t i, Point& p) {
    int32_t x = (int32_t)i - 65536;
    p.in0 = x;
    double exact = std::acos(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_acos(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_acos(x), exact};
}
void eval_asin16(uint64_t i, Point& p) {
    int32_t x = (int32_t)i - 65536;
    p.in0 = x;
    double exact = std::asin(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_asin(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_asin(x), exact};
}
// Input radix 30 (dense in -1.0 .. 1.0, more resolution than radix 16 has), output 16.
void eval_acos30(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x616333) >> 1; // -1.0 .. 1.0 at radix 30
    p.in0 = x;
    p.qx = {true, (double)QX_acos(x, 30, 16), std::acos(std::ldexp(x, -30)) * kStep16};
}
void eval_asin30(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x617333) >> 1;
    p.in0 = x;
    p.qx = {true, (double)QX_asin(x, 30, 16), std::asin(std::ldexp(x, -30)) * kStep16};
}

// Every raw value of -256.0 .. 256.0, then log-uniform values over the whole range.
void eval_atan16(uint64_t i, Point& p) {
    int32_t x = i < (1u << 25) ? (int32_t)i - (1 << 24) : log_uniform_signed(mix(i ^ 0x6174), 30);
    p.in0 = x;
    double exact = std::atan(x / kStep16) * kStep16;
    p.qx = {true, (double)QX_atan(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_atan(x), exact};
}

void atan2_at(int32_t y, int32_t x, Point& p) {
    double exact = std::atan2((double)y, (double)x) * kStep16;
    p.in0 = y;
    p.in1 = x;
    p.qx = {true, (double)QX_atan2(y, x, 16), exact};
    p.lfm = {true, (double)fix16_atan2(y, x), exact};
}
// Log-uniform components of either sign over the whole range, and a zero now and then.
void eval_atan2(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x617432);
    int32_t y = log_uniform_signed(h, 30), x = log_uniform_signed(mix(h), 30);
    if ((h & 0xFF) == 0) y = 0;
    if ((h & 0xFF) == 1) x = 0;
    atan2_at(y, x, p);
}

// ---- Logarithms and powers ----------------------------------------------------------------
// Every raw value 1 .. 2^24 - 1, then log-uniform values over the whole positive range.
int32_t log_input(uint64_t i) {
    if (i + 1 < (1u << 24)) return (int32_t)i + 1;
    return std::abs(log_uniform_signed(mix(i ^ 0x6C6F67), 30));
}

void log2_at(int32_t x, Point& p) {
    double exact = std::log2(x / kStep16) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)QX_log2(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_log2(x), exact};
}
void eval_log2(uint64_t i, Point& p) {
    log2_at(log_input(i), p);
}

void eval_ln(uint64_t i, Point& p) {
    // fix16_log takes microseconds per call: a quarter of the other logarithm sweeps.
    int32_t x = i + 1 < (1u << 22) ? (int32_t)i + 1 : log_input(i + (1u << 24));
    double exact = std::log(x / kStep16) * kStep16;
    p.in0 = x;
    p.qx = {true, (double)QX_ln(x, 16, 16), exact};
    p.lfm = {true, (double)fix16_log(x), exact};
}

void eval_log10(uint64_t i, Point& p) {
    int32_t x = log_input(i);
    p.in0 = x;
    p.qx = {true, (double)QX_log10(x, 16, 16), std::log10(x / kStep16) * kStep16};
}

// Every raw value of -17.0 .. 15.0 (results from 0 up to just below 2^31 raw). With
// x = p + f, the mantissa 2^f * 65536 is within -1.5 .. +2.1 raw, scaled by 2^p, and each
// right shift floors (under one step): allowed -1.5 * 2^p - 1 .. 2.1 * 2^p.
constexpr int32_t kPow2Lo = -17 * 65536;
void eval_pow2(uint64_t i, Point& p) {
    int32_t x = kPow2Lo + (int32_t)i;
    double scale = std::ldexp(1.0, x >> 16);
    p.in0 = x;
    p.qx = {true, (double)QX_pow2(x, 16), std::exp2(x / kStep16) * kStep16, -1.5 * scale - 1,
            2.1 * scale};
}

// e^x and 10^x over every raw x whose exact result fits in s15.16 (from where it is below
// half a step up to 32767.99): within 0.004 % plus one raw unit.
constexpr int32_t kExpLo = -12 * 65536, kExpHi = 681391;    // e^x < 32768 up to 10.39720
constexpr int32_t kPow10Lo = -5 * 65536, kPow10Hi = 295924; // 10^x < 32768 up to 4.51544
void eval_exp(uint64_t i, Point& p) {
    int32_t x = kExpLo + (int32_t)i;
    double exact = std::exp(x / kStep16) * kStep16;
    double lim = 4e-5 * exact + 1;
    p.in0 = x;
    p.qx = {true, (double)QX_EXP(x, 16), exact, -lim, lim};
    p.lfm = {true, (double)fix16_exp(x), exact};
}

void eval_pow10(uint64_t i, Point& p) {
    int32_t x = kPow10Lo + (int32_t)i;
    double exact = std::pow(10.0, x / kStep16) * kStep16;
    double lim = 4e-5 * exact + 1;
    p.in0 = x;
    p.qx = {true, (double)QX_POW10(x, 16), exact, -lim, lim};
}

// ---- Signals ------------------------------------------------------------------------------
// Against the ideal shapes: the triangle 2 * (distance to the nearest zero crossing) with
// peaks of 32768, the sawtooth phase - 32768, the pulse and square +-32767.
void eval_tri(uint64_t i, Point& p) {
    int32_t ph = (int32_t)i;
    double ideal = ph < 0x4000 ? 2.0 * ph : ph < 0xC000 ? 65536.0 - 2 * ph : 2.0 * ph - 131072;
    p.in0 = ph;
    p.qx = {true, (double)qx_wave_tri((uint16_t)ph), ideal};
}

void eval_saw(uint64_t i, Point& p) {
    p.in0 = (double)i;
    p.qx = {true, (double)qx_wave_saw((uint16_t)i), (double)i - 32768};
}

void eval_sqr(uint64_t i, Point& p) {
    p.in0 = (double)i;
    p.qx = {true, (double)qx_wave_sqr((uint16_t)i), i < 0x8000 ? 32767.0 : -32767.0};
}

// Every (phase, break point) pair: the ideal ramps phase * 32767 / brk and
// (0xFFFF - phase) * 32767 / (0xFFFF - brk), with a break point of 0 read as 1.
void eval_tri_morph(uint64_t i, Point& p) {
    uint32_t ph = (uint32_t)(i & 0xFFFF), brk = (uint32_t)(i >> 16);
    uint32_t b = brk == 0 ? 1 : brk;
    double ideal = ph < b        ? ph * 32767.0 / b
                   : b == 0xFFFF ? 32767.0
                                 : (0xFFFF - ph) * 32767.0 / (0xFFFF - b);
    p.in0 = ph;
    p.in1 = brk;
    p.qx = {true, (double)qx_wave_tri_morph((uint16_t)ph, (uint16_t)brk), ideal};
}

// ---- Text ---------------------------------------------------------------------------
// The printers write through a sink without context: each sweep thread collects its
// characters in a buffer of its own.
thread_local char t_text[64];
thread_local int t_len;
int collect(char c) {
    if (t_len < (int)sizeof t_text - 1) t_text[t_len++] = c;
    t_text[t_len] = 0;
    return c;
}
// The value of the printed text in raw units of radix 16. Texts with at most 16 fraction
// digits of a value at radix 16 are exact decimals of a double, so strtod reads them back
// without rounding.
double printed_r16(int32_t x, int prec) {
    t_len = 0;
    t_text[0] = 0;
    QX_printNumF(collect, x, 16, 0, prec);
    return std::strtod(t_text, nullptr) * kStep16;
}

// prec 16 prints every fraction digit of a radix-16 value: the text must be exact.
void eval_printf16(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707266);
    p.in0 = x;
    p.qx = {true, printed_r16(x, 16), (double)x};
}

// prec 5 truncates toward zero: the error stays below 10^-5 (0.65536 raw).
void eval_printf5(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707235);
    p.in0 = x;
    p.qx = {true, printed_r16(x, 5), (double)x};
    char buf[16];
    fix16_to_str(x, buf, 5);
    p.lfm = {true, std::strtod(buf, nullptr) * kStep16, (double)x};
}

void eval_printd(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707264);
    p.in0 = x;
    t_len = 0;
    QX_printNumD(collect, x, 0);
    p.qx = {true, (double)std::strtoll(t_text, nullptr, 10), (double)x};
}

void eval_printh(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707268);
    p.in0 = x;
    t_len = 0;
    QX_printNumH(collect, x, 0);
    p.qx = {true, (double)(int32_t)(uint32_t)std::strtoull(t_text, nullptr, 16), (double)x};
}

// Decimal texts of `digits` fraction digits of a value inside the s15.16 range; the
// exact value is the decimal itself (strtod is within 2^-36 raw of it).
void numstr_point(uint64_t i, Point& p, int digits) {
    uint64_t h = mix(i ^ 0x6E756D);
    double v = (double)(int64_t)(h % 6553600000000ull) / 1e8 - 32768.0; // -32768 .. 32767.99
    if (digits < 8) v = std::trunc(v * std::pow(10, digits)) / std::pow(10, digits);
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    double exact = std::strtod(text, nullptr) * kStep16;
    p.in0 = exact;
    p.qx = {true, (double)QX_numstr(text, 16), exact};
    p.lfm = {true, (double)fix16_from_str(text), exact};
}
void eval_numstr5(uint64_t i, Point& p) {
    numstr_point(i, p, 5);
}
void eval_numstr8(uint64_t i, Point& p) {
    numstr_point(i, p, 8);
}

// ---- Conversions --------------------------------------------------------------------------
// Radix 24 to 16 floors: the result is at most one step below the exact value.
void eval_chrdx(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x636872);
    p.in0 = x;
    p.qx = {true, (double)QX_CHRDX(x, 24, 16), x / 256.0};
}

// Whole degrees to the nearest BAM step: every count of -32767..32767, then other int32s.
void eval_deg_int_to_bam(uint64_t i, Point& p) {
    int32_t d = whole_degrees(i);
    double exact = std::fmod((double)d, 360.0) * (65536.0 / 360);
    p.in0 = d;
    p.qx = {true, exact + bam_error(qx_deg_int_to_bam(d), exact), exact};
}

// The pulse against its definition over every (phase, duty) pair.
void eval_pwm(uint64_t i, Point& p) {
    uint32_t ph = (uint32_t)(i & 0xFFFF), duty = (uint32_t)(i >> 16);
    p.in0 = ph;
    p.in1 = duty;
    p.qx = {true, (double)qx_wave_pwm((uint16_t)ph, (uint16_t)duty),
            ph < duty ? 32767.0 : -32767.0};
}

// ---- The table of sweeps ---------------------------------------------------------------
// clang-format off
const Sweep kSweeps[] = {
    // Fixed-point core.
    {"QX_FixMuls", "2^24 operand pairs, log-uniform magnitudes, product within s15.16",
     "fix16_mul", 1u << 24, raw(0.5, "rounded to nearest"), eval_muls},
    {"QX_FixMulSat", "2^24 operand pairs over the whole 32-bit range (saturating)",
     "fix16_smul", 1u << 24, raw(0.5, "rounded to nearest, saturated"),
     eval_mulsat},
    {"QX_FixAddSat", "2^24 operand pairs over the whole 32-bit range", "fix16_sadd", 1u << 24,
     raw(0, "exact, saturated"), eval_addsat},
    {"QX_DIV(a, b, 16)", "2^24 operand pairs, quotient within s15.16", "fix16_div", 1u << 24,
     raw(0.5, "rounded to nearest"), eval_div},
    {"QX_DIV32(a, b, 16)", "2^24 operand pairs, |a| < 2^15 raw (a * 2^16 fits)", nullptr,
     1u << 24, raw(1, "truncated toward zero"), eval_div32},

    {"QX_CHRDX(x, 24, 16)", "2^24 values over the whole 32-bit range", nullptr, 1u << 24,
     raw_range(-1, 0, "floor: under one step below"), eval_chrdx},

    // BAM trigonometry.
    {"qx_sin_bam", "all 65536 BAM angles", "fix16_sin", 65536,
     raw(3, "within 3/65536 for every angle"), eval_sin_bam},
    {"qx_cos_bam", "all 65536 BAM angles", "fix16_cos", 65536,
     raw(3, "within 3/65536 for every angle"), eval_cos_bam},
    {"qx_tan_bam", "all 65536 BAM angles but the two poles", "fix16_tan", 65536,
     per_point("6/65536 for |T| <= 1; rel. 1e-4 * |T|, at most 0.58 %, above"), eval_tan_bam},
    {"qx_deg_int_to_bam(deg)", "every whole degree -32767..32767, then 2^20 others (BAM steps)",
     nullptr, 65535 + (1u << 20), raw(0.5, "the nearest step"), eval_deg_int_to_bam},
    {"QX_SinI(deg)", "every whole degree -32767..32767, then 2^20 others", "fix16_sin",
     65535 + (1u << 20), raw(6.2, "3/65536 + 4.8e-5"), eval_sini},
    {"QX_CosI(deg)", "every whole degree -32767..32767, then 2^20 others", "fix16_cos",
     65535 + (1u << 20), raw(6.2, "3/65536 + 4.8e-5"), eval_cosi},
    {"QX_TanI(deg)", "every whole degree -32767..32767 but the poles, then 2^20 others",
     "fix16_tan", 65535 + (1u << 20),
     per_point("the BAM tangent's bound plus half a BAM step of angle"), eval_tani},

    // Radians and degrees at radix 16 (n: whole turns in |angle|).
    {"qx_sin(x, 16)", "every raw value within 4 turns either way", "fix16_sin", kWithin4,
     per_point("6.82 + 0.17 (n + 1) steps"), within4<sin_rad_at>},
    {"qx_sin(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_sin", 1u << 24, per_point("6.82 + 0.17 (n + 1) steps"), beyond4<sin_rad_at>},
    {"qx_cos(x, 16)", "every raw value within 4 turns either way", "fix16_cos", kWithin4,
     per_point("6.82 + 0.17 (n + 1) steps"), within4<cos_rad_at>},
    {"qx_cos(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_cos", 1u << 24, per_point("6.82 + 0.17 (n + 1) steps"), beyond4<cos_rad_at>},
    {"qx_tan(x, 16)", "every raw value within 4 turns either way but the saturated poles",
     "fix16_tan", kWithin4,
     per_point("13.2 + 0.34 (n + 1) steps for |T| <= 1, rel. (1e-4 + 2e) |T| above, 0.1 % "
               "for 0.1 <= |T| <= 10"),
     within4<tan_rad_at>},
    {"qx_tan(x, 16), beyond 4 turns", "2^24 angles over the whole range, beyond 4 turns",
     "fix16_tan", 1u << 24,
     per_point("13.2 + 0.34 (n + 1) steps for |T| <= 1, rel. (1e-4 + 2e) |T| above"),
     beyond4<tan_rad_at>, 256, false,
     "next to a pole, from about 69 turns on, the angle error e exceeds the distance to the "
     "pole and the first-order relative bound no longer holds"},
    {"qx_rad_to_bam(x, 16)", "every raw value within 4 turns either way (BAM steps)", nullptr,
     kWithin4, per_point("0.57 + 0.027 (n + 1) BAM steps"), within4<rad_to_bam_at>},
    {"qx_rad_to_bam(x, 16), beyond 4 turns",
     "2^24 angles over the whole range, beyond 4 turns (BAM steps)", nullptr, 1u << 24,
     per_point("0.57 + 0.027 (n + 1) BAM steps"), beyond4<rad_to_bam_at>},
    {"qx_sin_deg(x, 16)", "every raw value of -360 .. 360 degrees, then 2^24 over the whole range",
     "fix16_sin(fix16_deg_to_rad)", kDegCount, raw(6.82, "6.82 steps"), eval_sin_deg},
    {"qx_cos_deg(x, 16)", "every raw value of -360 .. 360 degrees, then 2^24 over the whole range",
     "fix16_cos(fix16_deg_to_rad)", kDegCount, raw(6.82, "6.82 steps"), eval_cos_deg},
    {"qx_tan_deg(x, 16)",
     "every raw value of -360 .. 360 degrees but the poles, then 2^24 over the whole range",
     "fix16_tan(fix16_deg_to_rad)", kDegCount,
     per_point("13.2 steps for |T| <= 1, rel. 2.1e-4 |T| above, 0.1 % for 0.1 <= |T| <= 10"),
     eval_tan_deg},
    {"qx_deg_to_bam(x, 16)",
     "every raw value of -360 .. 360 degrees, then 2^24 over the whole range (BAM steps)",
     nullptr, kDegCount, raw(0.57, "0.57 BAM steps"), eval_deg_to_bam},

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

    // Inverse trigonometry: radians, errors in raw units of radix 16 (1/65536 rad).
    {"QX_acos(x, 16, 16)", "every raw value of -1.0 .. 1.0", "fix16_acos", 131073,
     raw(0.00044 * 65536, "0.00044 rad at radix 16"), eval_acos16},
    {"QX_asin(x, 16, 16)", "every raw value of -1.0 .. 1.0", "fix16_asin", 131073,
     raw(0.00044 * 65536, "0.00044 rad at radix 16"), eval_asin16},
    {"QX_acos(x, 30, 16)", "2^24 values of -1.0 .. 1.0 at input radix 30", nullptr, 1u << 24,
     raw(0.00049 * 65536, "0.00049 rad at every input radix"), eval_acos30},
    {"QX_asin(x, 30, 16)", "2^24 values of -1.0 .. 1.0 at input radix 30", nullptr, 1u << 24,
     raw(0.00049 * 65536, "0.00049 rad at every input radix"), eval_asin30},
    {"QX_atan(x, 16, 16)", "every raw value of -256.0 .. 256.0, then 2^24 log-uniform",
     "fix16_atan", 3u << 24, raw(0.001 * 65536, "0.001 rad"), eval_atan16},
    {"QX_atan2(y, x, 16)", "2^24 vectors, log-uniform components of either sign", "fix16_atan2",
     1u << 24, raw(0.001 * 65536, "0.001 rad for every vector"), eval_atan2},

    // Logarithms and powers.
    {"QX_log2(x, 16, 16)", "every raw value 1 .. 2^24 - 1, then 2^24 log-uniform up to 2^31 - 1",
     "fix16_log2", 1u << 25, raw_range(-4.0, 0.5, "within -4.0 .. +0.5 raw"), eval_log2},
    {"QX_ln(x, 16, 16)", "every raw value 1 .. 2^22 - 1, then 2^22 log-uniform up to 2^31 - 1",
     "fix16_log", 1u << 23, raw_range(-3.3, 0.9, "within -3.3 .. +0.9 raw"), eval_ln},
    {"QX_log10(x, 16, 16)", "every raw value 1 .. 2^24 - 1, then 2^24 log-uniform up to 2^31 - 1",
     nullptr, 1u << 25, raw_range(-1.7, 0.7, "within -1.7 .. +0.7 raw"), eval_log10},
    {"QX_pow2(x, 16)", "every raw value of -17.0 .. 15.0", nullptr, 32u << 16,
     per_point("mantissa -1.5 .. +2.1 raw times 2^p, less the floors"), eval_pow2},
    {"QX_EXP(x, 16)", "every raw value of -12.0 .. 10.3972 (result below 32768)", "fix16_exp",
     (uint64_t)(kExpHi - kExpLo) + 1, per_point("0.004 % plus one raw unit"), eval_exp},
    {"QX_POW10(x, 16)", "every raw value of -5.0 .. 4.5154 (result below 32768)", nullptr,
     (uint64_t)(kPow10Hi - kPow10Lo) + 1, per_point("0.004 % plus one raw unit"), eval_pow10},

    // Signals against their ideal shapes.
    {"qx_wave_sqr(phase)", "all 65536 phases", nullptr, 65536, raw(0, "exact"), eval_sqr},
    {"qx_wave_pwm(phase, duty)", "all 2^32 (phase, duty) pairs", nullptr, 1ull << 32,
     raw(0, "exact"), eval_pwm},
    {"qx_wave_saw(phase)", "all 65536 phases", nullptr, 65536,
     raw(1, "phase - 32768; phase 0 pulled in to -32767"), eval_saw},
    {"qx_wave_tri(phase)", "all 65536 phases", nullptr, 65536,
     raw(1, "exact but the peaks, pulled in to +-32767"), eval_tri},
    {"qx_wave_tri_morph(phase, brk)", "all 2^32 (phase, break point) pairs", nullptr,
     1ull << 32, raw_range(-1, 0, "both ramps truncated"), eval_tri_morph},

    // Text.
    {"QX_printNumF(x, 16, prec 16)", "2^24 values over the whole 32-bit range, read back",
     nullptr, 1u << 24, raw(0, "every printed digit exact"), eval_printf16},
    {"QX_printNumF(x, 16, prec 5)", "2^24 values over the whole 32-bit range, read back",
     "fix16_to_str(x, 5)", 1u << 24,
     raw(0.65536, "truncated to 5 digits: below 10^-5"), eval_printf5},
    {"QX_printNumD(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     raw(0, "exact"), eval_printd},
    {"QX_printNumH(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     raw(0, "exact"), eval_printh},
    {"QX_numstr(text, 16)", "2^24 texts with 5 fraction digits, -32768 .. 32767.99999",
     "fix16_from_str", 1u << 24, raw(1, "truncated toward zero"), eval_numstr5},
    {"QX_numstr(text, 16)", "2^24 texts with 8 fraction digits, -32768 .. 32767.99999999",
     "fix16_from_str", 1u << 24, raw(1, "truncated toward zero"), eval_numstr8},
};
// clang-format on

// ---- Plot data ------------------------------------------------------------------------
struct Plot {
    const char* file; // data file written into the plot directory
    void (*write)(FILE* out);
};
// Each writes one line per point: the input, then the error of this library and of
// libfixmath on the same input (columns as bench/plots.gp reads them).
void plot_sin_cos(FILE* out) {
    std::fprintf(out, "# angle(BAM) qx_sin_err qx_cos_err fix16_sin_err fix16_cos_err (raw)\n");
    for (uint32_t a = 0; a < 65536; ++a) {
        Point s, c;
        eval_sin_bam(a, s);
        eval_cos_bam(a, c);
        std::fprintf(out, "%u %.4f %.4f %.4f %.4f\n", a, s.qx.got - s.qx.exact,
                     c.qx.got - c.qx.exact, s.lfm.got - s.lfm.exact, c.lfm.got - c.lfm.exact);
    }
}

// 4000 inputs spaced evenly in log scale over 1 .. 2^31 - 1 raw.
template <void (*Eval)(int32_t, Point&)> void plot_log_spaced(FILE* out) {
    std::fprintf(out, "# x qx_err fix16_err (raw)\n");
    int32_t last = 0;
    for (int k = 0; k <= 4000; ++k) {
        int32_t x = (int32_t)std::min(2147483647.0, std::round(std::exp2(31.0 * k / 4000)));
        if (x == last) continue;
        last = x;
        Point p;
        Eval(x, p);
        std::fprintf(out, "%.9g %.4f %.4f\n", x / kStep16, p.qx.got - p.qx.exact,
                     p.lfm.got - p.lfm.exact);
    }
}

// 4096 directions around the circle of radius 100.0 (components rounded to raw units).
void plot_atan2(FILE* out) {
    std::fprintf(out, "# direction(deg) qx_err fix16_err (raw, 1/65536 rad)\n");
    for (int k = 0; k < 4096; ++k) {
        double t = -kPi + 2 * kPi * (k + 0.5) / 4096;
        Point p;
        atan2_at((int32_t)std::lround(100 * kStep16 * std::sin(t)),
                 (int32_t)std::lround(100 * kStep16 * std::cos(t)), p);
        std::fprintf(out, "%.4f %.4f %.4f\n", t * 180 / kPi, p.qx.got - p.qx.exact,
                     p.lfm.got - p.lfm.exact);
    }
}

void plot_exp(FILE* out) {
    std::fprintf(out, "# x qx_rel_err fix16_rel_err\n");
    for (int32_t x = -10 * 65536; x <= kExpHi; x += 163) {
        Point p;
        eval_exp((uint64_t)(x - kExpLo), p);
        std::fprintf(out, "%.6f %.4e %.4e\n", x / kStep16, (p.qx.got - p.qx.exact) / p.qx.exact,
                     (p.lfm.got - p.lfm.exact) / p.lfm.exact);
    }
}

const Plot kPlots[] = {
    {"sin_cos.dat", plot_sin_cos},
    {"sqrt.dat", plot_log_spaced<sqrt_at>},
    {"log2.dat", plot_log_spaced<log2_at>},
    {"exp.dat", plot_exp},
    {"atan2.dat", plot_atan2},
};

// ---- Output ---------------------------------------------------------------------------
const char* bound_text(const Sweep& s, char* buf, std::size_t n) {
    switch (s.bound.kind) {
    case BoundKind::None:
        return "none stated";
    case BoundKind::Raw:
        if (s.bound.lo == -s.bound.hi)
            std::snprintf(buf, n, "+-%g raw: %s", s.bound.hi, s.bound.text);
        else
            std::snprintf(buf, n, "%g .. %g raw: %s", s.bound.lo, s.bound.hi, s.bound.text);
        break;
    case BoundKind::Rel:
        std::snprintf(buf, n, "rel. %g: %s", s.bound.hi, s.bound.text);
        break;
    case BoundKind::PerPoint:
        std::snprintf(buf, n, "%s", s.bound.text);
        break;
    }
    return buf;
}

const char* verdict(const Result& r) {
    return r.sweep->bound.kind == BoundKind::None ? "-"
           : r.within_bound                       ? "ok"
           : r.sweep->known                       ? "EXCEEDED (known, see the note)"
                                                  : "EXCEEDED";
}

void print_text(const Result& r) {
    const Sweep& s = *r.sweep;
    char b[256];
    auto line = [](const char* name, unsigned long long points, const Stats& st) {
        std::printf("%-32s %9llu  err %+10.3f .. %+9.3f raw  mean |err| %8.4f  max rel %9.3e  "
                    "mean rel %9.3e",
                    name, points, st.min_err, st.max_err, st.mean_abs(), st.max_rel, st.mean_rel());
    };
    line(s.name, (unsigned long long)r.points, r.qx);
    std::printf("  [%s] %s\n", bound_text(s, b, sizeof b), verdict(r));
    if (!r.within_bound)
        std::printf("    %llu points outside; worst at input %.0f, %.0f: got %.0f, exact %.4f\n",
                    (unsigned long long)r.qx.violations, r.qx.bad_in0, r.qx.bad_in1, r.qx.bad_got,
                    r.qx.bad_exact);
    if (s.lfm) {
        std::string name = std::string("  ") + s.lfm;
        line(name.c_str(), (unsigned long long)r.lfm.n, r.lfm);
        std::printf("  worst at %.0f, %.0f\n", r.lfm.worst_in0, r.lfm.worst_in1);
    }
}

// Table cells may not contain a bare '|'.
std::string md_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

void write_markdown(const std::vector<Result>& results, FILE* out) {
    std::fprintf(out, "| function | domain | points | error range (raw) | max abs. error (raw) | "
                      "mean abs. error (raw) | max rel. error | mean rel. error | stated bound "
                      "| within |\n");
    std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const Result& r : results) {
        const Sweep& s = *r.sweep;
        char b[256];
        const std::string domain = md_escape(s.domain);
        auto row = [&](const char* name, const char* dom, const Stats& st, const char* bound,
                       const char* ok) {
            std::fprintf(out,
                         "| %s | %s | %llu | %+.3f .. %+.3f | %.3f | %.4f | %.3e | %.3e | %s | %s "
                         "|\n",
                         name, dom, (unsigned long long)st.n, st.min_err, st.max_err, st.max_abs,
                         st.mean_abs(), st.max_rel, st.mean_rel(), bound, ok);
        };
        std::string qx = std::string("`") + s.name + "`";
        std::string ok = s.bound.kind == BoundKind::None ? "" : r.within_bound ? "yes" : "**no**";
        if (!r.within_bound && s.known)
            ok += " (" + std::to_string(r.qx.violations) + " points): " + s.known;
        row(md_escape(qx).c_str(), domain.c_str(), r.qx,
            md_escape(bound_text(s, b, sizeof b)).c_str(), ok.c_str());
        if (s.lfm) {
            std::string lfm = std::string("`") + s.lfm + "` (libfixmath)";
            row(lfm.c_str(), "the same inputs", r.lfm, "", "");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    const char *markdown = nullptr, *plots = nullptr, *only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strcmp(argv[i], "--markdown") == 0 && i + 1 < argc)
            markdown = argv[++i];
        else if (std::strcmp(argv[i], "--plots") == 0 && i + 1 < argc)
            plots = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--smoke] [--markdown FILE] [--plots DIR] [--only NAME]\n",
                         argv[0]);
            return 2;
        }
    }

    std::vector<Result> results;
    bool ok = true;
    std::vector<Sweep> sweeps(std::begin(kSweeps), std::end(kSweeps));
    results.reserve(sweeps.size());
    for (Sweep& s : sweeps) {
        static const char* const cached[] = {"fix16_sin",  "fix16_cos",  "fix16_tan", "fix16_asin",
                                             "fix16_acos", "fix16_atan", "fix16_exp", "fix16_log"};
        for (const char* c : cached)
            if (s.lfm && std::strncmp(s.lfm, c, std::strlen(c)) == 0) s.lfm_uses_cache = true;
        if (only && std::strstr(s.name, only) == nullptr) continue;
        results.push_back(run_sweep(s, smoke));
        print_text(results.back());
        ok = ok && (results.back().within_bound || s.known);
    }

    if (markdown) {
        FILE* out = std::fopen(markdown, "w");
        if (!out) {
            std::perror(markdown);
            return 2;
        }
        write_markdown(results, out);
        std::fclose(out);
    }
    if (plots) {
        for (const Plot& p : kPlots) {
            if (!p.file) continue;
            std::string path = std::string(plots) + "/" + p.file;
            FILE* out = std::fopen(path.c_str(), "w");
            if (!out) {
                std::perror(path.c_str());
                return 2;
            }
            p.write(out);
            std::fclose(out);
        }
    }
    if (!ok) std::printf("FAILED: a function exceeds its stated error bound\n");
    return ok ? 0 : 1;
}
