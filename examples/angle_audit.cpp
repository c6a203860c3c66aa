// angle_audit - compares the library's whole-degree sine, cosine and tangent with
// libfixmath's fix16_sin/cos/tan and with IEEE-754 double precision for every degree from
// 0 to 360: one row per degree, then the largest and mean absolute error percentage of each
// of the six series.
#include "output.h"
#include "qx_math.h"

#include <fix16.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kRows = 361;

// Error of v against ref in percent: relative where the reference is non-zero, else the
// absolute deviation from zero (the 1e-12 guard covers the double residue of sin(pi) etc.).
double err_pct(double v, double ref) {
    if (std::fabs(ref) < 1e-12) return std::fabs(v) * 100.0;
    return (v - ref) / ref * 100.0;
}

struct Stat {
    double max = 0.0;
    double sum = 0.0;
    void add(double e) {
        const double a = std::fabs(e);
        if (a > max) max = a;
        sum += a;
    }
};

} // namespace

int main() {
    // The dash is U+2014 (em dash) in UTF-8.
    std::printf("QX_Math vs libfixmath \xE2\x80\x94 Angle Audit Comparison  (v%s)\n\n",
                QX_MATH_VERSION);
    std::printf("  deg | QX_sin    LFM_sin   ref_sin    QX_err%%  LFM_err%% | QX_cos    LFM_cos   "
                "ref_cos    QX_err%%  LFM_err%% | QX_tan      LFM_tan     ref_tan      QX_err%%   "
                "LFM_err%%\n");
    std::printf("  ----+");
    for (int k = 0; k < 3; ++k)
        std::printf("--------------------------------------------------------------+");
    std::printf("\n");

    Stat qx_sin, lfm_sin, qx_cos, lfm_cos, qx_tan, lfm_tan;
    double deg = 0.0;
    for (int d = 0; d < kRows; ++d, deg += 1.0) {
        const double x = deg * 3.141592653589793 / 180.0;
        const double ref_s = std::sin(x);
        const double ref_c = std::cos(x);
        const double ref_t = std::tan(x);

        const double q_s = QX_SinI(d) / 65536.0;
        const double q_c = QX_CosI(d) / 65536.0;
        const double q_t = QX_TanI(d) / 65536.0;

        const fix16_t w = (fix16_t)(x * 65536.0 + 0.5);
        const double l_s = fix16_sin(w) / 65536.0;
        const double l_c = fix16_cos(w) / 65536.0;
        const double l_t = fix16_tan(w) / 65536.0;

        const double e_qs = err_pct(q_s, ref_s), e_ls = err_pct(l_s, ref_s);
        const double e_qc = err_pct(q_c, ref_c), e_lc = err_pct(l_c, ref_c);
        const double e_qt = err_pct(q_t, ref_t), e_lt = err_pct(l_t, ref_t);

        std::printf("  %3d |", d);
        std::printf(" %8.5f %8.5f %8.5f %8.3f%% %8.3f%%", q_s, l_s, ref_s, e_qs, e_ls);
        std::printf(" |");
        std::printf(" %8.5f %8.5f %8.5f %8.3f%% %8.3f%%", q_c, l_c, ref_c, e_qc, e_lc);
        std::printf(" |");
        if (std::fabs(ref_t) > 1000.0)
            std::printf(" %10.1f  %10.1f  %10.1f  (pole)    (pole)", q_t, l_t, ref_t);
        else
            std::printf(" %10.5f %10.5f %10.5f %9.3f%% %9.3f%%", q_t, l_t, ref_t, e_qt, e_lt);
        std::printf("\n");

        // Pole rows count like every other row, with the errors computed above.
        qx_sin.add(e_qs);
        lfm_sin.add(e_ls);
        qx_cos.add(e_qc);
        lfm_cos.add(e_lc);
        qx_tan.add(e_qt);
        lfm_tan.add(e_lt);
    }

    std::puts("\n  ============================================================");
    std::puts("  Summary");
    std::puts("  ============================================================\n");
    std::printf("  %-10s | %12s %12s | %12s %12s\n", "function", "QX_max%", "QX_avg%", "LFM_max%",
                "LFM_avg%");
    std::printf("  %-10s-+-%-12s-%-12s-+-%-12s-%-12s\n", "----------", "------------",
                "------------", "------------", "------------");
    const struct {
        const char* name;
        const Stat* qx;
        const Stat* lfm;
    } lines[] = {
        {"sin", &qx_sin, &lfm_sin}, {"cos", &qx_cos, &lfm_cos}, {"tan", &qx_tan, &lfm_tan}};
    for (const auto& l : lines)
        std::printf("  %-10s | %11.4f%% %11.4f%% | %11.4f%% %11.4f%%\n", l.name, l.qx->max,
                    l.qx->sum / kRows, l.lfm->max, l.lfm->sum / kRows);

    std::puts("\n  QX_math:    QX_SinI/QX_CosI/QX_TanI  (integer degrees, s15.16 output)");
    std::puts("  libfixmath: fix16_sin/cos/tan         (fix16_t radians, Q16.16 output)");
    std::puts("  Reference:  IEEE 754 double sin/cos/tan");
    std::puts("\n--- end ---");
    return finish_output("angle_audit");
}
