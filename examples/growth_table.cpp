// growth_table - the library's logarithms, exponentials and square root at radix 16 against
// the platform's double-precision mathematics, in three tables with error summaries.
#include "qx_math.h"
#include "output.h"
#include "section.h"

#include <cmath>
#include <cstdio>

namespace {

// The literal 65536 in to_qx and from_qx is 2^16, so this radix and those two factors have to
// change together. With another value here alone, the library would read each raw input at the
// wrong scale.
constexpr int kRadix = 16;

// A point as s15.16, truncated toward zero (every point used is exact at radix 16).
int32_t to_qx(double d) {
    // For example 0.25 becomes 16384 and -3.0 becomes -196608. The magnitude of d must stay below
    // 32768, because converting an out-of-range double to int32_t is undefined.
    return (int32_t)(d * 65536.0);
}

// A double holds any int32_t exactly and the divisor is a power of two, so this step adds no error
// of its own to the comparison.
double from_qx(int32_t r) {
    return r / 65536.0;
}

// Signed error percentage of v against ref; a reference of (nearly) 0 counts |v| instead.
double err_pct(double v, double ref) {
    // The logarithms of 1.0 reach this branch, since their reference is 0 and a relative error
    // would divide by zero. One raw step away from zero, 1/65536, would count as about 0.0015
    // percent.
    if (std::fabs(ref) < 1e-12) return std::fabs(v) * 100.0;
    return (v - ref) / ref * 100.0;
}

// Largest and summed absolute error percentage of one function over one table.
struct Stats {
    double max_abs = 0.0;
    double sum_abs = 0.0;

    // Takes the signed error that the row prints, but sums magnitudes, so that errors of opposite
    // sign cannot cancel in the average.
    void add(double e) {
        const double a = std::fabs(e);
        if (a > max_abs) max_abs = a;
        sum_abs += a;
    }
};

// count must be non-zero and equal to the number of add calls made on s, because Stats keeps no
// count itself.
void summary(const char* label, const Stats& s, int count) {
    std::printf("  %s  max |err|: %.4f%%   avg |err|: %.4f%%   (%d points)\n", label, s.max_abs,
                s.sum_abs / count, count);
}

void three_column_header(const char* f1, const char* r1, const char* f2, const char* r2,
                         const char* f3, const char* r3) {
    // The widths mirror the data rows: 12 matches %12.6f, and 8 matches %7.3f followed by its
    // percent sign.
    std::printf("  %-8s | %-12s %-12s %-8s | %-12s %-12s %-8s | %-12s %-12s %-8s\n", "input", f1,
                r1, "err%", f2, r2, "err%", f3, r3, "err%");
    std::printf("  %-8s-+-%-12s-%-12s-%-8s-+-%-12s-%-12s-%-8s-+-%-12s-%-12s-%-8s\n", "--------",
                "------------", "------------", "--------", "------------", "------------",
                "--------", "------------", "------------", "--------");
}

void log_table() {
    static const double points[] = {0.25, 0.5, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10.0};
    // Derived from the array, so the average stays right when a point is added or removed.
    const int count = (int)(sizeof points / sizeof points[0]);
    Stats s2, se, s10;

    section("Log functions (input > 0)");
    three_column_header("QX_log2", "ref_log2", "QX_ln", "ref_ln", "QX_log10", "ref_log10");
    for (double d : points) {
        const int32_t x = to_qx(d);
        // Both radix arguments are 16, which is what lets from_qx scale the result by 65536.
        const double v2 = from_qx(QX_log2(x, kRadix, kRadix));
        const double ve = from_qx(QX_ln(x, kRadix, kRadix));
        const double v10 = from_qx(QX_log10(x, kRadix, kRadix));
        const double r2 = std::log2(d), re = std::log(d), r10 = std::log10(d);
        const double e2 = err_pct(v2, r2), ee = err_pct(ve, re), e10 = err_pct(v10, r10);
        std::printf("  %-8.4f | %12.6f %12.6f %7.3f%% | %12.6f %12.6f %7.3f%% | %12.6f %12.6f "
                    "%7.3f%%\n",
                    d, v2, r2, e2, ve, re, ee, v10, r10, e10);
        s2.add(e2);
        se.add(ee);
        s10.add(e10);
    }
    std::putchar('\n');
    summary("QX_log2 ", s2, count);
    summary("QX_ln   ", se, count);
    summary("QX_log10", s10, count);
}

void exp_table() {
    const int count = 13; // -3.0 to 3.0 in steps of 0.5
    Stats s2, se, s10;

    section("Exp functions (input -3.0 to 3.0)");
    three_column_header("QX_pow2", "ref_pow2", "QX_EXP", "ref_exp", "QX_POW10", "ref_pow10");
    double d = -3.0;
    // Steps of 0.5 are exact in binary, so the running sum does not drift: d is exactly 0.0 at k =
    // 6 and 3.0 at k = 12.
    for (int k = 0; k < count; ++k, d += 0.5) {
        const int32_t x = to_qx(d);
        const double v2 = from_qx(QX_pow2(x, kRadix));
        const double ve = from_qx(QX_EXP(x, kRadix));
        // The range suits s15.16 at the top, where 10^3 = 1000 is far below 32768. At the bottom
        // 10^-3 is only about 65.5 raw steps, so a single step is already an error of about 1.5
        // percent.
        const double v10 = from_qx(QX_POW10(x, kRadix));
        // exp10 is an extension of the GNU C library rather than standard C++, hence the call
        // without std::.
        const double r2 = std::exp2(d), re = std::exp(d), r10 = exp10(d);
        const double e2 = err_pct(v2, r2), ee = err_pct(ve, re), e10 = err_pct(v10, r10);
        std::printf("  %-8.2f | %12.6f %12.6f %7.3f%% | %12.6f %12.6f %7.3f%% | %12.6f %12.6f "
                    "%7.3f%%\n",
                    d, v2, r2, e2, ve, re, ee, v10, r10, e10);
        s2.add(e2);
        se.add(ee);
        s10.add(e10);
    }
    std::putchar('\n');
    summary("QX_pow2 ", s2, count);
    summary("QX_EXP  ", se, count);
    summary("QX_POW10", s10, count);
}

void sqrt_table() {
    // The points are all positive, so the reference is at least 0.5 and each error in this table
    // is relative.
    static const double points[] = {0.25, 0.5,  1.0,  2.0,  3.0,  4.0,  5.0,  7.0,
                                    9.0,  10.0, 16.0, 25.0, 50.0, 64.0, 100.0};
    const int count = (int)(sizeof points / sizeof points[0]);
    Stats s;

    section("Square root (QX_sqrt)");
    std::printf("  %-10s | %-14s %-14s %-8s\n", "input", "QX_sqrt", "ref_sqrt", "err%");
    std::printf("  %-10s-+-%-14s-%-14s-%-8s\n", "----------", "--------------", "--------------",
                "--------");
    for (double d : points) {
        const double v = from_qx(QX_sqrt(to_qx(d), kRadix));
        const double ref = std::sqrt(d);
        const double e = err_pct(v, ref);
        std::printf("  %-10.4f | %14.6f %14.6f %7.3f%%\n", d, v, ref, e);
        s.add(e);
    }
    std::putchar('\n');
    summary("QX_sqrt ", s, count);
}

} // namespace

int main() {
    std::printf("QX_Math — Log / Exp / Sqrt Curves  (v%s, radix=%d)\n", QX_MATH_VERSION, kRadix);
    log_table();
    exp_table();
    sqrt_table();
    std::puts("\n--- end ---");
    // Must come last, as it closes standard output; its result becomes the exit status.
    return finish_output("growth_table");
}
