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
};
struct Point {
    Eval qx, lfm;
    double in0 = 0, in1 = 0; // the inputs (raw), for the worst-case report
};

enum class BoundKind { None, Raw, Rel };
struct Bound {
    BoundKind kind;
    double value;     // raw units, or a fraction of the exact value
    const char* text; // as stated beside the declaration
};

struct Sweep {
    const char* name;   // the library function (with its fixed arguments)
    const char* domain; // what is swept
    const char* lfm;    // libfixmath's counterpart, or nullptr
    uint64_t count;     // points of the full sweep
    Bound bound;
    void (*eval)(uint64_t i, Point& p);
    double rel_floor = 256; // relative errors only where |exact| >= this many raw units
};

struct Stats {
    uint64_t n = 0, n_rel = 0;
    double sum_abs = 0, max_abs = 0, sum_rel = 0, max_rel = 0;
    double worst_in0 = 0, worst_in1 = 0, worst_got = 0, worst_exact = 0;
    double worst_rel_in0 = 0, worst_rel_in1 = 0;

    void add(const Eval& e, const Point& p, double rel_floor) {
        if (!e.ok) return;
        double err = std::fabs(e.got - e.exact);
        ++n;
        sum_abs += err;
        if (err > max_abs) {
            max_abs = err;
            worst_in0 = p.in0;
            worst_in1 = p.in1;
            worst_got = e.got;
            worst_exact = e.exact;
        }
        if (std::fabs(e.exact) >= rel_floor) {
            double rel = err / std::fabs(e.exact);
            ++n_rel;
            sum_rel += rel;
            if (rel > max_rel) {
                max_rel = rel;
                worst_rel_in0 = p.in0;
                worst_rel_in1 = p.in1;
            }
        }
    }
    // Merging in chunk order keeps the figures identical whatever the thread count.
    void merge(const Stats& o) {
        if (o.max_abs > max_abs) {
            max_abs = o.max_abs;
            worst_in0 = o.worst_in0;
            worst_in1 = o.worst_in1;
            worst_got = o.worst_got;
            worst_exact = o.worst_exact;
        }
        if (o.max_rel > max_rel) {
            max_rel = o.max_rel;
            worst_rel_in0 = o.worst_rel_in0;
            worst_rel_in1 = o.worst_rel_in1;
        }
        n += o.n;
        n_rel += o.n_rel;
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
                Point p;
                s.eval(j * stride, p);
                qx[c].add(p.qx, p, s.rel_floor);
                lfm[c].add(p.lfm, p, s.rel_floor);
            }
        }
    };
    unsigned threads =
        std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), (unsigned)chunks));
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
    const double slack = 1e-9;
    if (s.bound.kind == BoundKind::Raw) r.within_bound = r.qx.max_abs <= s.bound.value + slack;
    if (s.bound.kind == BoundKind::Rel) r.within_bound = r.qx.max_rel <= s.bound.value + slack;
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

// ---- The table of sweeps ---------------------------------------------------------------
// clang-format off
const Sweep kSweeps[] = {
    // Fixed-point core.
    {"QX_FixMuls", "2^24 operand pairs, log-uniform magnitudes, product within s15.16",
     "fix16_mul", 1u << 24, {BoundKind::Raw, 0.5, "rounded to nearest"}, eval_muls},
    {"QX_FixMulSat", "2^24 operand pairs over the whole 32-bit range (saturating)",
     "fix16_smul", 1u << 24, {BoundKind::Raw, 0.5, "rounded to nearest, saturated"},
     eval_mulsat},
    {"QX_FixAddSat", "2^24 operand pairs over the whole 32-bit range", "fix16_sadd", 1u << 24,
     {BoundKind::Raw, 0, "exact, saturated"}, eval_addsat},
    {"QX_DIV(a, b, 16)", "2^24 operand pairs, quotient within s15.16", "fix16_div", 1u << 24,
     {BoundKind::Raw, 0.5, "rounded to nearest"}, eval_div},
    {"QX_DIV32(a, b, 16)", "2^24 operand pairs, |a| < 2^15 raw (a * 2^16 fits)", nullptr,
     1u << 24, {BoundKind::Raw, 1, "truncated toward zero"}, eval_div32},

    // Text.
    {"QX_printNumF(x, 16, prec 16)", "2^24 values over the whole 32-bit range, read back",
     nullptr, 1u << 24, {BoundKind::Raw, 0, "every printed digit exact"}, eval_printf16},
    {"QX_printNumF(x, 16, prec 5)", "2^24 values over the whole 32-bit range, read back",
     "fix16_to_str(x, 5)", 1u << 24,
     {BoundKind::Raw, 0.65536, "truncated to 5 digits: below 10^-5"}, eval_printf5},
    {"QX_printNumD(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     {BoundKind::Raw, 0, "exact"}, eval_printd},
    {"QX_printNumH(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     {BoundKind::Raw, 0, "exact"}, eval_printh},
    {"QX_numstr(text, 16)", "2^24 texts with 5 fraction digits, -32768 .. 32767.99999",
     "fix16_from_str", 1u << 24, {BoundKind::Raw, 1, "truncated toward zero"}, eval_numstr5},
    {"QX_numstr(text, 16)", "2^24 texts with 8 fraction digits, -32768 .. 32767.99999999",
     "fix16_from_str", 1u << 24, {BoundKind::Raw, 1, "truncated toward zero"}, eval_numstr8},
};
// clang-format on

// ---- Plot data ------------------------------------------------------------------------
struct Plot {
    const char* file; // data file written into the plot directory
    void (*write)(FILE* out);
};
const Plot kPlots[] = {{nullptr, nullptr}};

// ---- Output ---------------------------------------------------------------------------
const char* bound_text(const Sweep& s, char* buf, std::size_t n) {
    switch (s.bound.kind) {
    case BoundKind::None:
        return "none stated";
    case BoundKind::Raw:
        std::snprintf(buf, n, "%g raw (%s)", s.bound.value, s.bound.text);
        break;
    case BoundKind::Rel:
        std::snprintf(buf, n, "%g rel. (%s)", s.bound.value, s.bound.text);
        break;
    }
    return buf;
}

void print_text(const Result& r) {
    const Sweep& s = *r.sweep;
    char b[128];
    std::printf("%-30s %-9llu max %10.3f raw  mean %8.4f raw  max rel %9.3e  mean rel %9.3e  "
                "bound %s: %s\n",
                s.name, (unsigned long long)r.points, r.qx.max_abs, r.qx.mean_abs(), r.qx.max_rel,
                r.qx.mean_rel(), bound_text(s, b, sizeof b),
                s.bound.kind == BoundKind::None ? "-"
                : r.within_bound                ? "ok"
                                                : "EXCEEDED");
    if (!r.within_bound)
        std::printf("    worst input %.0f, %.0f: got %.0f, exact %.4f\n", r.qx.worst_in0,
                    r.qx.worst_in1, r.qx.worst_got, r.qx.worst_exact);
    if (s.lfm)
        std::printf("  %-28s %-9s max %10.3f raw  mean %8.4f raw  max rel %9.3e  mean rel %9.3e\n",
                    s.lfm, "", r.lfm.max_abs, r.lfm.mean_abs(), r.lfm.max_rel, r.lfm.mean_rel());
}

void write_markdown(const std::vector<Result>& results, FILE* out) {
    std::fprintf(out, "| function | domain | points | max error (raw) | mean error (raw) | "
                      "max rel. error | mean rel. error | stated bound | within |\n");
    std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---|---|\n");
    for (const Result& r : results) {
        const Sweep& s = *r.sweep;
        char b[128];
        auto row = [&](const char* name, const Stats& st, const char* bound, const char* ok) {
            std::fprintf(out, "| %s | %s | %llu | %.3f | %.4f | %.3e | %.3e | %s | %s |\n", name,
                         s.domain, (unsigned long long)st.n, st.max_abs, st.mean_abs(), st.max_rel,
                         st.mean_rel(), bound, ok);
        };
        std::string qx = std::string("`") + s.name + "`";
        row(qx.c_str(), r.qx, bound_text(s, b, sizeof b),
            s.bound.kind == BoundKind::None ? ""
            : r.within_bound                ? "yes"
                                            : "**no**");
        if (s.lfm) {
            std::string lfm = std::string("`") + s.lfm + "` (libfixmath)";
            row(lfm.c_str(), r.lfm, "", "");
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
    for (const Sweep& s : kSweeps) {
        if (only && std::strstr(s.name, only) == nullptr) continue;
        results.push_back(run_sweep(s, smoke));
        print_text(results.back());
        ok = ok && results.back().within_bound;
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
