// bench_main.cpp - wall-clock benchmarks of every kernel, side by side in one run.
//
//   qx_bench [--qx_markdown=FILE] [Google Benchmark flags]
//
// Each benchmark iteration is one pass over the kernel's whole input set; the reported
// figure is nanoseconds per call. With --qx_markdown the program also writes to FILE the
// table of every function and distribution (the median over the repetitions of each
// kernel, libfixmath's and the float function's time divided by the library's) and the
// speed targets. Times are facts of one machine and one run: nothing here fails on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kernels.h"

namespace {

using qx_bench::Impl;
using qx_bench::Kernel;

// Console output as usual, and every repetition's time per call kept for the table.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, std::vector<double>> ns_per_call;

    double median(const std::string& name) const {
        auto it = ns_per_call.find(name);
        if (it == ns_per_call.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            auto c = run.counters.find("calls");
            if (c == run.counters.end()) continue;
            double ns = run.real_accumulated_time * 1e9 / ((double)run.iterations * c->second);
            ns_per_call[run.run_name.function_name].push_back(ns);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void run_kernel(benchmark::State& state, const Kernel* k) {
    k->prepare();
    const double calls = (double)k->count();
    uint64_t sink = 0;
    for (auto _ : state) {
        sink += k->run();
        benchmark::DoNotOptimize(sink);
    }
    state.counters["calls"] = calls;
    state.counters["ns/call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The speed targets: on every distribution, libfixmath's time at least kLfmFactor times the
// library's; for the functions listed here also the float function's time at least the
// library's (no slower than the float function).
constexpr double kLfmFactor = 2;
constexpr const char* kFloatTargets[] = {"QX_atan2"};

bool float_target(const std::string& group) {
    for (const char* g : kFloatTargets)
        if (group == g) return true;
    return false;
}

// One row: a group (library function) on one distribution, with its counterparts.
struct Row {
    std::string group, dist;
    const Kernel *qx = nullptr, *lfm = nullptr, *flt = nullptr, *libc = nullptr;
};

std::vector<Row> rows(const Collector& c) {
    std::vector<Row> out;
    for (const Kernel& k : qx_bench::kernels()) {
        if (!c.ns_per_call.count(k.name)) continue; // not run (--benchmark_filter)
        auto it = std::find_if(out.begin(), out.end(), [&](const Row& r) {
            return r.group == k.group && r.dist == k.dist;
        });
        if (it == out.end()) it = out.insert(out.end(), Row{k.group, k.dist});
        (k.impl == Impl::QX           ? it->qx
         : k.impl == Impl::Libfixmath ? it->lfm
         : k.impl == Impl::Float      ? it->flt
                                      : it->libc) = &k;
    }
    return out;
}

void write_markdown(const Collector& c, FILE* out) {
    auto ns = [&](const Kernel* k) { return k ? c.median(k->name) : 0.0; };
    auto cell = [](double v) {
        char b[32] = "";
        if (v > 0) std::snprintf(b, sizeof b, "%.2f", v);
        return std::string(b);
    };
    auto ratio = [&](double num, double den) { return num > 0 && den > 0 ? num / den : 0.0; };

    // Targets: per function, the rows meeting them and the lowest ratio.
    struct Summary {
        int rows = 0, met = 0;
        double worst_lfm = 0, worst_flt = 0;
        std::string worst_lfm_dist, worst_flt_dist;
    };
    std::vector<std::pair<std::string, Summary>> summary;
    auto summary_of = [&](const std::string& g) -> Summary& {
        for (auto& [name, s] : summary)
            if (name == g) return s;
        summary.emplace_back(g, Summary{});
        return summary.back().second;
    };

    std::fprintf(out, "| function | inputs | QX_Math ns | libfixmath ns | libfixmath / QX_Math | "
                      "float ns | float / QX_Math | target |\n");
    std::fprintf(out, "|---|---|---:|---:|---:|---:|---:|---|\n");
    for (const Row& r : rows(c)) {
        const double q = ns(r.qx), l = ns(r.lfm), f = ns(r.flt);
        const double rl = ratio(l, q), rf = ratio(f, q);
        std::string verdict;
        if (r.qx && (r.lfm || (r.flt && float_target(r.group)))) {
            bool ok = !r.lfm || rl >= kLfmFactor;
            if (r.flt && float_target(r.group)) ok = ok && rf >= 1;
            verdict = ok ? "met" : "**missed**";
            Summary& s = summary_of(r.group);
            ++s.rows;
            s.met += ok;
            if (r.lfm && (s.worst_lfm == 0 || rl < s.worst_lfm)) {
                s.worst_lfm = rl;
                s.worst_lfm_dist = r.dist;
            }
            if (r.flt && float_target(r.group) && (s.worst_flt == 0 || rf < s.worst_flt)) {
                s.worst_flt = rf;
                s.worst_flt_dist = r.dist;
            }
        }
        std::fprintf(out, "| `%s` | %s | %s | %s | %s | %s | %s | %s |\n", r.group.c_str(),
                     r.dist.c_str(), cell(q).c_str(), cell(l).c_str(), cell(rl).c_str(),
                     cell(f).c_str(), cell(rf).c_str(), verdict.c_str());
    }

    std::fprintf(out, "\nThe C library's text functions on the same inputs:\n\n");
    std::fprintf(out, "| function | inputs | QX_Math ns | C library call | C library ns |\n");
    std::fprintf(out, "|---|---|---:|---|---:|\n");
    for (const Row& r : rows(c))
        if (r.libc)
            std::fprintf(out, "| `%s` | %s | %s | `%s` | %s |\n", r.group.c_str(), r.dist.c_str(),
                         cell(ns(r.qx)).c_str(), r.libc->call, cell(ns(r.libc)).c_str());

    std::fprintf(out, "\n| function | distributions meeting the target | lowest libfixmath / "
                      "QX_Math (on) | lowest float / QX_Math (on) |\n");
    std::fprintf(out, "|---|---:|---|---|\n");
    for (const auto& [g, s] : summary) {
        char lf[160] = "", ff[160] = "";
        if (s.worst_lfm > 0)
            std::snprintf(lf, sizeof lf, "%.2f (%s)", s.worst_lfm, s.worst_lfm_dist.c_str());
        if (s.worst_flt > 0)
            std::snprintf(ff, sizeof ff, "%.2f (%s)", s.worst_flt, s.worst_flt_dist.c_str());
        std::fprintf(out, "| `%s` | %d of %d | %s | %s |\n", g.c_str(), s.met, s.rows, lf, ff);
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* markdown = nullptr;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--qx_markdown=", 14) == 0)
            markdown = argv[i] + 14;
        else
            args.push_back(argv[i]);
    }
    int n = (int)args.size();
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;

    for (const Kernel& k : qx_bench::kernels())
        benchmark::RegisterBenchmark(k.name, run_kernel, &k)->Unit(benchmark::kMicrosecond);

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    if (markdown) {
        FILE* out = std::fopen(markdown, "w");
        if (!out) {
            std::perror(markdown);
            return 1;
        }
        write_markdown(collector, out);
        std::fclose(out);
    }
    return 0;
}
