// check.h - the check layer: a table check or a sweep is written once, against this header,
// and runs under GoogleTest on the host (tests/check/host_main.cpp) and in the bare-metal
// runner on targets (tests/embedded/runner.cpp). C headers only, no heap, no exceptions, no
// C++ runtime; it compiles as C++14 (avr-g++ 5.4) and with a 16-bit int.
//
// A suite is one file, tests/<subsystem>_test.cpp:
//
//   namespace {
//   void listed() {
//       QX_TABLE(kSqrtCases, [](const QxSqrtCase& c) { return QX_sqrt(c.value, c.radix); });
//   }
//   void rounded() {
//       QX_SWEEP(sw, "QX_sqrt correctly rounded (input: value)");
//       for (uint32_t v = 0; v < qx_check::points(65536); ++v)
//           sw.expect(is_rounded(v, QX_sqrt((int32_t)v, 0)), v);
//   }
//   } // namespace
//
//   QX_SUITE(roots) {
//       QX_RUN(listed);
//       QX_RUN(rounded);
//   }
//
// Each QX_RUN is one GoogleTest test (roots.listed) on the host and one step of the suite on
// a target. A check function left out of the list is an unused static function: a warning,
// fatal in this project, so the list cannot fall behind the file.
//
// Every label (table name, expression, sweep name) reaches the harness only through these
// macros, so a platform that keeps strings in program memory can change them in one place.
#ifndef QX_CHECK_H
#define QX_CHECK_H

#include <stdint.h>

// Sweep density: a target image built with QX_CHECK_THIN=k runs 1/2^k of the points of every
// thinned sweep (qx_check::points, qx_check::stride); the host builds with 0 and runs all.
#ifndef QX_CHECK_THIN
#define QX_CHECK_THIN 0
#endif

// 1 where double has 53 bits (every target except AVR, where double is a 32-bit float):
// checks against a double reference are compiled only then.
#if defined(__SIZEOF_DOUBLE__) && __SIZEOF_DOUBLE__ < 8
#define QX_CHECK_HAS_DOUBLE 0
#else
#define QX_CHECK_HAS_DOUBLE 1
#endif

namespace qx_check {

// ---- Harness interface: implemented once per harness ------------------------------------

// Records one comparison: passes when got == expected, otherwise reports
//   FAIL <label>[<index>]: got <got>, expected <expected>
// For a table, index is the row; for a string check (QX_EXPECT_STR), the source line.
void check_eq(int64_t got, int64_t expected, const char* label, uint32_t index);

// The same for two NUL-terminated strings.
void check_str(const char* got, const char* expected, const char* label, uint32_t index);

// Records a sweep: passes when it covered at least one point and none failed, otherwise
// reports
//   FAIL sweep <name>: <bad> of <points> points, first at <first_input>
void check_sweep(const char* name, uint32_t points, uint32_t bad, int64_t first_input);

// Runs (target) or registers as test <suite>.<name> (host) one check function of a suite.
void run(const char* suite, const char* name, void (*check)());

// Records one assertion of the QX_EXPECT_*/QX_ASSERT_* family on a target (on the host
// GoogleTest does this); returns ok. A failure reports
//   FAIL <file>:<line>: <expression>
bool check_that(bool ok, const char* expression, const char* file, uint32_t line);

// ---- Writing checks ---------------------------------------------------------------------

// Points of a thinned sweep: n on the host, n / 2^QX_CHECK_THIN on a target (at least 1).
constexpr uint32_t points(uint32_t n) {
    return (n >> QX_CHECK_THIN) != 0u ? n >> QX_CHECK_THIN : 1u;
}

// Step of a thinned strided sweep: s on the host, s * 2^QX_CHECK_THIN on a target.
constexpr uint32_t stride(uint32_t s) {
    return s << QX_CHECK_THIN;
}

// A property checked over many inputs, counted as one check: expect() each point; the
// destructor records the result, naming the first input that failed. Inputs of two operands
// are packed into the int64_t by the caller (the sweep's name says how).
class Sweep {
  public:
    explicit Sweep(const char* name) : name_(name) {}
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;
    ~Sweep() { check_sweep(name_, points_, bad_, first_); }

    // Returns ok, so that a caller can skip dependent checks after a failure.
    bool expect(bool ok, int64_t input) {
        ++points_;
        if (!ok && bad_++ == 0u) first_ = input;
        return ok;
    }

  private:
    const char* name_;
    uint32_t points_ = 0, bad_ = 0;
    int64_t first_ = 0;
};

// Returns v unchanged, but the compiler cannot see through it: arguments of inline
// functions and macros pass through here so that the target's code computes them rather
// than the compiler. Any integer type held in registers (int32_t is long on arm-none-eabi).
template <typename T> inline T opaque(T v) {
    __asm__ volatile("" : "+r"(v));
    return v;
}

// f(row) == row.expected for every row of a table.
template <typename Row, unsigned N, typename F>
void run_table(const char* label, const Row (&rows)[N], F f) {
    for (unsigned i = 0; i < N; ++i)
        check_eq((int64_t)f(rows[i]), (int64_t)rows[i].expected, label, i);
}

// get(row) == want(row) for every row: tables with more than one expected column.
template <typename Row, unsigned N, typename Get, typename Want>
void run_table(const char* label, const Row (&rows)[N], Get get, Want want) {
    for (unsigned i = 0; i < N; ++i)
        check_eq((int64_t)get(rows[i]), (int64_t)want(rows[i]), label, i);
}

} // namespace qx_check

// ---- Assertions with GoogleTest's names and meaning ---------------------------------------
// QX_EXPECT_TRUE/FALSE, QX_EXPECT_EQ/NE/LT/LE/GT/GE, QX_EXPECT_NEAR and their QX_ASSERT_ forms
// (which leave the check function on failure). Context may be streamed after them, as in
// GoogleTest: QX_ASSERT_EQ(f(x), y) << x; the host prints it, a target drops it. On the host
// they are GoogleTest's macros; on a target each is one counted check.
#if QX_CHECK_HOST
#include <gtest/gtest.h>
#define QX_EXPECT_TRUE  EXPECT_TRUE
#define QX_EXPECT_FALSE EXPECT_FALSE
#define QX_EXPECT_EQ    EXPECT_EQ
#define QX_EXPECT_NE    EXPECT_NE
#define QX_EXPECT_LT    EXPECT_LT
#define QX_EXPECT_LE    EXPECT_LE
#define QX_EXPECT_GT    EXPECT_GT
#define QX_EXPECT_GE    EXPECT_GE
#define QX_EXPECT_NEAR  EXPECT_NEAR
#define QX_ASSERT_TRUE  ASSERT_TRUE
#define QX_ASSERT_FALSE ASSERT_FALSE
#define QX_ASSERT_EQ    ASSERT_EQ
#define QX_ASSERT_NE    ASSERT_NE
#define QX_ASSERT_LT    ASSERT_LT
#define QX_ASSERT_LE    ASSERT_LE
#define QX_ASSERT_GT    ASSERT_GT
#define QX_ASSERT_GE    ASSERT_GE
#define QX_ASSERT_NEAR  ASSERT_NEAR
#else
namespace qx_check {
// Streamed context, dropped.
struct Note {
    template <typename T> Note& operator<<(const T&) { return *this; }
};
// Turns a streamed Note into void, so that an assertion can return from a void function.
struct Leave {
    void operator=(const Note&) const {}
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
template <typename A, typename B> bool eq(const A& a, const B& b) {
    return a == b;
}
template <typename A, typename B> bool lt(const A& a, const B& b) {
    return a < b;
}
template <typename A, typename B, typename T> bool near(const A& a, const B& b, const T& tol) {
    return (a > b ? a - b : b - a) <= tol; // NaN fails
}
#pragma GCC diagnostic pop
} // namespace qx_check

// switch (0) case 0: default: keeps an enclosing if/else unambiguous, as in GoogleTest.
#define QX_CHECK_EXPECT_(ok, text)                                                                 \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (::qx_check::check_that((ok), text, __FILE__, (uint32_t)__LINE__))                      \
            ;                                                                                      \
        else                                                                                       \
            ::qx_check::Note()
#define QX_CHECK_ASSERT_(ok, text)                                                                 \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (::qx_check::check_that((ok), text, __FILE__, (uint32_t)__LINE__))                      \
            ;                                                                                      \
        else                                                                                       \
            return ::qx_check::Leave() = ::qx_check::Note()
#define QX_EXPECT_TRUE(c)       QX_CHECK_EXPECT_(!!(c), #c)
#define QX_EXPECT_FALSE(c)      QX_CHECK_EXPECT_(!(c), "!(" #c ")")
#define QX_EXPECT_EQ(a, b)      QX_CHECK_EXPECT_(::qx_check::eq(a, b), #a " == " #b)
#define QX_EXPECT_NE(a, b)      QX_CHECK_EXPECT_(!::qx_check::eq(a, b), #a " != " #b)
#define QX_EXPECT_LT(a, b)      QX_CHECK_EXPECT_(::qx_check::lt(a, b), #a " < " #b)
#define QX_EXPECT_LE(a, b)      QX_CHECK_EXPECT_(!::qx_check::lt(b, a), #a " <= " #b)
#define QX_EXPECT_GT(a, b)      QX_CHECK_EXPECT_(::qx_check::lt(b, a), #a " > " #b)
#define QX_EXPECT_GE(a, b)      QX_CHECK_EXPECT_(!::qx_check::lt(a, b), #a " >= " #b)
#define QX_EXPECT_NEAR(a, b, t) QX_CHECK_EXPECT_(::qx_check::near(a, b, t), #a " ~ " #b)
#define QX_ASSERT_TRUE(c)       QX_CHECK_ASSERT_(!!(c), #c)
#define QX_ASSERT_FALSE(c)      QX_CHECK_ASSERT_(!(c), "!(" #c ")")
#define QX_ASSERT_EQ(a, b)      QX_CHECK_ASSERT_(::qx_check::eq(a, b), #a " == " #b)
#define QX_ASSERT_NE(a, b)      QX_CHECK_ASSERT_(!::qx_check::eq(a, b), #a " != " #b)
#define QX_ASSERT_LT(a, b)      QX_CHECK_ASSERT_(::qx_check::lt(a, b), #a " < " #b)
#define QX_ASSERT_LE(a, b)      QX_CHECK_ASSERT_(!::qx_check::lt(b, a), #a " <= " #b)
#define QX_ASSERT_GT(a, b)      QX_CHECK_ASSERT_(::qx_check::lt(b, a), #a " > " #b)
#define QX_ASSERT_GE(a, b)      QX_CHECK_ASSERT_(!::qx_check::lt(a, b), #a " >= " #b)
#define QX_ASSERT_NEAR(a, b, t) QX_CHECK_ASSERT_(::qx_check::near(a, b, t), #a " ~ " #b)
#endif

// Every row of a table of cases: QX_TABLE(kX, f) checks f(row) == row.expected;
// QX_TABLE(kX, get, want) checks get(row) == want(row). The label is the table's name.
#define QX_TABLE(table, ...)           ::qx_check::run_table(#table, table, __VA_ARGS__)
// The same with a label of one's own (a second pass over a table, e.g. swapped operands).
#define QX_TABLE_AS(label, table, ...) ::qx_check::run_table(label, table, __VA_ARGS__)

// One comparison of two strings; the label is the expression, the index its line.
#define QX_EXPECT_STR(got, expected)                                                               \
    ::qx_check::check_str((got), (expected), #got, (uint32_t)__LINE__)

// A sweep variable: QX_SWEEP(sw, "name (input: what the reported input is)").
#define QX_SWEEP(var, name) ::qx_check::Sweep var(name)

// A suite: QX_SUITE(<subsystem>) { QX_RUN(check); ... } defines qx_check::<subsystem>_suite().
#define QX_SUITE(name)                                                                             \
    static void qx_suite_body_##name(const char* qx_suite_name);                                   \
    namespace qx_check {                                                                           \
    void name##_suite();                                                                           \
    void name##_suite() {                                                                          \
        qx_suite_body_##name(#name);                                                               \
    }                                                                                              \
    }                                                                                              \
    static void qx_suite_body_##name(const char* qx_suite_name)
#define QX_RUN(check) ::qx_check::run(qx_suite_name, #check, &check)

#endif
