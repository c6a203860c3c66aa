// engine.h - the accuracy tool's engine, shared by its evaluator files: deterministic point
// generators, what one evaluation yields (Eval, Point), the error bounds a sweep states, the
// sweep and plot records, and one list of them per subsystem (tools/accuracy/<subsystem>.cpp,
// the same names as src/ and tests/).
#ifndef QX_ACCURACY_ENGINE_H
#define QX_ACCURACY_ENGINE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <numbers>

#include <fix16.h>

#include "cases/bounds.h"
#include "qx_math.h"

namespace qx_accuracy {

constexpr double kPi = std::numbers::pi;
constexpr double kStep16 = 65536.0; // raw units per 1.0 at radix 16

// ---- Deterministic point generation -------------------------------------------------------
inline uint64_t mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// A signed value whose magnitude has its top bit uniformly at 0..max_bit (log-uniform),
// drawn from hash h.
inline int32_t log_uniform_signed(uint64_t h, unsigned max_bit) {
    unsigned k = (unsigned)(h % (max_bit + 1));
    uint32_t top = 1u << k;
    uint32_t m = top | ((uint32_t)(h >> 8) & (top - 1));
    return (h >> 63) ? -(int32_t)m : (int32_t)m;
}

// ---- Sweeps and plots ------------------------------------------------------------------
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

// BAM conversions, errors in BAM steps (1/65536 turn) on the circle.
inline double bam_error(double got, double exact) {
    double d = std::fmod(got - exact, 65536.0);
    if (d > 32768) d -= 65536;
    if (d < -32768) d += 65536;
    return d;
}

// Plot data: each writer prints one line per point, the input, then the error of this
// library and of libfixmath on the same input (columns as plots.gp reads them).
struct Plot {
    const char* file; // data file written into the plot directory
    void (*write)(FILE* out);
};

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

// One subsystem's sweeps and plots, in the order the tables list them.
struct Subsystem {
    const char* name;
    const Sweep* sweeps;
    std::size_t sweep_count;
    const Plot* plots;
    std::size_t plot_count;
};

extern const Subsystem kCore, kTrigBam, kTrigAngle, kRoots, kInverse, kLogExp, kSignal, kText;

} // namespace qx_accuracy

#endif
