// runner.h - the bare-metal test harness: checks, counts and failure reports through
// semihosting. No GoogleTest, no heap, no printf, no C++ runtime.
//
// Each subsystem has one <name>_checks.cpp defining qx_embedded::<name>_checks(), which runs
// that subsystem's tables of cases from tests/cases/; the suite list in CMakeLists.txt puts it
// into the runner.
#ifndef QX_EMBEDDED_RUNNER_H
#define QX_EMBEDDED_RUNNER_H

#include <stdint.h>

namespace qx_embedded {

// Records one check of table[index]: passes when got == expected, otherwise reports
//   FAIL <table>[<index>]: got <got>, expected <expected>
void check_eq(int64_t got, int64_t expected, const char* table, unsigned index);

// Records one check of table[index] comparing two NUL-terminated strings.
void check_str(const char* got, const char* expected, const char* table, unsigned index);

// Records the outcome of a sweep: passes when it covered at least one point and none failed,
// otherwise reports
//   FAIL sweep <name>: <mismatches> of <points> points, first at <first_input>
// Counts are 32-bit words: a sweep over every 16-bit input has 65536 points, which a 16-bit
// unsigned (AVR) would count as 0.
void check_sweep(const char* name, uint32_t points, uint32_t mismatches, int64_t first_input);

// A property checked over many inputs, counted as one check: expect() each point, and the
// destructor records the result, naming the first input that failed.
//   Sweep sw("qx_sin_bam odd");
//   for (...) sw.expect(qx_sin_bam(-a) == -qx_sin_bam(a), a);
class Sweep {
  public:
    explicit Sweep(const char* name) : name_(name) {}
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;
    ~Sweep() { check_sweep(name_, points_, bad_, first_); }

    // Returns ok, so a caller can skip dependent checks after a failure.
    bool expect(bool ok, int64_t input) {
        ++points_;
        if (!ok && bad_++ == 0) first_ = input;
        return ok;
    }

  private:
    const char* name_;
    uint32_t points_ = 0, bad_ = 0;
    int64_t first_ = 0;
};

// Returns v unchanged, but the compiler cannot see through it: macro arguments pass through
// here so that the macros are evaluated by the target's code, not folded at compile time.
// Any integer type (note: int32_t is long, not int, on arm-none-eabi).
template <typename T> inline T opaque(T v) {
    __asm__ volatile("" : "+r"(v));
    return v;
}

// Runs f on every case of a table whose cases have an integer member `expected`.
template <typename Case, unsigned N, typename F>
void run_table(const char* table, const Case (&cases)[N], F f) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(f(cases[i]), cases[i].expected, table, i);
}

} // namespace qx_embedded

#endif
