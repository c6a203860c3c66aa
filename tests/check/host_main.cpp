// host_main.cpp - the check layer on the host: each QX_RUN becomes one GoogleTest test, and a
// failed check a non-fatal GoogleTest failure with the same text the bare-metal runner prints.
// The suites of the binary come from its generated qx_suites.inc (qx_add_suites in
// tests/CMakeLists.txt).
#include "check/check.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qx_check {

#define QX_SUITE_ENTRY(name) void name##_suite();
#include "qx_suites.inc"
#undef QX_SUITE_ENTRY

void check_eq(int64_t got, int64_t expected, const char* label, uint32_t index) {
    if (got != expected)
        ADD_FAILURE() << label << "[" << index << "]: got " << got << ", expected " << expected;
}

void check_str(const char* got, const char* expected, const char* label, uint32_t index) {
    if (std::strcmp(got, expected) != 0)
        ADD_FAILURE() << label << "[" << index << "]: got \"" << got << "\", expected \""
                      << expected << "\"";
}

bool check_that(bool ok, const char* expression, const char* file, uint32_t line) {
    if (!ok) ADD_FAILURE_AT(file, (int)line) << expression;
    return ok;
}

void check_sweep(const char* name, uint32_t points, uint32_t bad, int64_t first_input) {
    if (points == 0)
        ADD_FAILURE() << "sweep " << name << ": no points";
    else if (bad != 0)
        ADD_FAILURE() << "sweep " << name << ": " << bad << " of " << points << " points, first at "
                      << first_input;
}

void run(const char* suite, const char* name, void (*check)()) {
    class Check : public testing::Test {
      public:
        explicit Check(void (*f)()) : f_(f) {}
        void TestBody() override { f_(); }

      private:
        void (*f_)();
    };
    testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__,
                          [check]() -> testing::Test* { return new Check(check); });
}

} // namespace qx_check

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#define QX_SUITE_ENTRY(name) qx_check::name##_suite();
#include "qx_suites.inc"
#undef QX_SUITE_ENTRY
    return RUN_ALL_TESTS();
}
