// bench_main.cpp - wall-clock benchmarks of every kernel, side by side in one run.
//
//   qx_bench [--qx_markdown=FILE] [Google Benchmark flags]
//
// Each benchmark iteration is one pass over the kernel's whole input set; the reported
// figure is nanoseconds per call. With --qx_markdown the program also writes the grouped
// table (ns per call, libfixmath's time divided by each row's time) and the speed targets
// to FILE. Times are facts of one machine and one run: nothing here fails on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kernels.h"

namespace {

using qx_bench::Impl;
using qx_bench::Kernel;

// Console output as usual, and the fastest repetition of each kernel kept for the table.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns_per_call;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            auto c = run.counters.find("calls");
            if (c == run.counters.end()) continue;
            double ns = run.real_accumulated_time * 1e9 / ((double)run.iterations * c->second);
            std::string name = run.run_name.function_name;
            auto it = ns_per_call.find(name);
            if (it == ns_per_call.end() || ns < it->second) ns_per_call[name] = ns;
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

// Groups in which the library must be at least `factor` times as fast as libfixmath.
struct Target {
    const char* group;
    double factor;
};
constexpr Target kTargets[] = {{"sin", 2}, {"cos", 2}, {"tan", 2},    {"atan2", 2},    {"sqrt", 2},
                               {"exp", 2}, {"log", 2}, {"to_str", 2}, {"from_str", 2}, {"mul", 1}};

void write_markdown(const Collector& c, FILE* out) {
    std::vector<std::string> groups;
    for (const Kernel& k : qx_bench::kernels())
        if (std::find(groups.begin(), groups.end(), k.group) == groups.end())
            groups.push_back(k.group);

    auto lfm_time = [&](const std::string& group) -> double {
        for (const Kernel& k : qx_bench::kernels())
            if (group == k.group && k.impl == Impl::Libfixmath) {
                auto it = c.ns_per_call.find(k.name);
                if (it != c.ns_per_call.end()) return it->second;
            }
        return 0;
    };

    std::fprintf(out, "| group | call | implementation | ns per call | libfixmath time / this |\n");
    std::fprintf(out, "|---|---|---|---:|---:|\n");
    for (const std::string& g : groups) {
        double lfm = lfm_time(g);
        for (const Kernel& k : qx_bench::kernels()) {
            if (g != k.group) continue;
            auto it = c.ns_per_call.find(k.name);
            if (it == c.ns_per_call.end()) continue;
            char ratio[32] = "";
            if (lfm > 0) std::snprintf(ratio, sizeof ratio, "%.2f", lfm / it->second);
            std::fprintf(out, "| %s | `%s` | %s | %.2f | %s |\n", g.c_str(), k.call,
                         qx_bench::impl_name(k.impl), it->second, ratio);
        }
    }

    std::fprintf(out, "\n| target | call | libfixmath time / QX_Math time | result |\n");
    std::fprintf(out, "|---|---|---:|---|\n");
    for (const Target& t : kTargets) {
        double lfm = lfm_time(t.group);
        bool any = false;
        for (const Kernel& k : qx_bench::kernels()) {
            if (std::strcmp(k.group, t.group) != 0 || k.impl != Impl::QX) continue;
            auto it = c.ns_per_call.find(k.name);
            if (it == c.ns_per_call.end() || lfm <= 0) continue;
            any = true;
            double r = lfm / it->second;
            std::fprintf(out, "| %s: at least %gx | `%s` | %.2f | %s |\n", t.group, t.factor,
                         k.call, r, r >= t.factor ? "met" : "**missed**");
        }
        if (!any)
            std::fprintf(out, "| %s: at least %gx | (no library function yet) | | not measured |\n",
                         t.group, t.factor);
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
