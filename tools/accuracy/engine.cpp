// engine.cpp - the accuracy tool: error sweeps of every library function against double
// precision, with libfixmath's counterpart on the same sweep.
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
// Every sweep carries the error bound the library's header states for the function (the
// figures themselves in tests/cases/bounds.h, shared with the tests); the tool exits with
// status 1 when a measured error exceeds it. --smoke thins every sweep to at most 65536
// points (the BAM sweeps stay exhaustive) for the test suite.
//
// This file is the engine: statistics, the threaded sweep runner, the text and Markdown
// reports and the command line. The sweeps themselves are one file per subsystem.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine.h"

namespace {

using namespace qx_accuracy;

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

// The subsystems in the order of the tables.
const Subsystem* const kSubsystems[] = {&kCore,    &kTrigBam, &kTrigAngle, &kRoots,
                                        &kInverse, &kLogExp,  &kSignal,    &kText};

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
    std::vector<Sweep> sweeps;
    for (const Subsystem* sub : kSubsystems)
        sweeps.insert(sweeps.end(), sub->sweeps, sub->sweeps + sub->sweep_count);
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
        for (const Subsystem* sub : kSubsystems) {
            for (std::size_t k = 0; k < sub->plot_count; ++k) {
                const Plot& p = sub->plots[k];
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
    }
    if (!ok) std::printf("FAILED: a function exceeds its stated error bound\n");
    return ok ? 0 : 1;
}
