// runner.cpp - the check layer on a target (tests/check/check.h): runs every suite of the
// image in order, prints a line per suite and "N passed, M failed", and returns non-zero on
// any failure or when no check ran. Its only contact with the platform is semihost.h: write
// a string, exit with a status (start-up code returns main's status through the latter).
#include "check/check.h"

#include "semihost.h"

namespace qx_check {

// One declaration per suite, from the image's list (qx_add_runner in CMakeLists.txt).
#define QX_SUITE_ENTRY(name) void name##_suite();
#include "qx_suites.inc"
#undef QX_SUITE_ENTRY

namespace {

struct Suite {
    const char* name;
    void (*run)();
};

constexpr Suite kSuites[] = {
#define QX_SUITE_ENTRY(name) {#name, &name##_suite},
#include "qx_suites.inc"
#undef QX_SUITE_ENTRY
};

uint32_t g_passed = 0, g_failed = 0;

void print(const char* text) {
    qx_semihost_write(text);
}

// Decimal text of v (int64 covers every int32_t and uint32_t).
void print_int(int64_t v) {
    char buf[24];
    char* p = buf + sizeof buf;
    *--p = '\0';
    // Work on the magnitude as unsigned: -INT64_MIN does not fit in int64_t.
    uint64_t m = v < 0 ? 0u - (uint64_t)v : (uint64_t)v;
    do {
        *--p = (char)('0' + (int)(m % 10u));
        m /= 10u;
    } while (m != 0u);
    if (v < 0) *--p = '-';
    print(p);
}

void report_failure(const char* table, uint32_t index) {
    print("FAIL ");
    print(table);
    print("[");
    print_int(index);
    print("]: got ");
}

bool same_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace

void check_eq(int64_t got, int64_t expected, const char* table, uint32_t index) {
    if (got == expected) {
        ++g_passed;
        return;
    }
    ++g_failed;
    report_failure(table, index);
    print_int(got);
    print(", expected ");
    print_int(expected);
    print("\n");
}

void check_str(const char* got, const char* expected, const char* table, uint32_t index) {
    if (same_text(got, expected)) {
        ++g_passed;
        return;
    }
    ++g_failed;
    report_failure(table, index);
    print("\"");
    print(got);
    print("\", expected \"");
    print(expected);
    print("\"\n");
}

bool check_that(bool ok, const char* expression, const char* file, uint32_t line) {
    if (ok) {
        ++g_passed;
        return true;
    }
    ++g_failed;
    print("FAIL ");
    print(file);
    print(":");
    print_int(line);
    print(": ");
    print(expression);
    print("\n");
    return false;
}

void check_sweep(const char* name, uint32_t points, uint32_t mismatches, int64_t first_input) {
    if (points != 0 && mismatches == 0) {
        ++g_passed;
        return;
    }
    ++g_failed;
    print("FAIL sweep ");
    print(name);
    print(": ");
    print_int(mismatches);
    print(" of ");
    print_int(points);
    print(" points");
    if (mismatches != 0) {
        print(", first at ");
        print_int(first_input);
    }
    print("\n");
}

// A check function runs at once; its checks count towards the current suite.
void run(const char*, const char*, void (*check)()) {
    check();
}

} // namespace qx_check

int main() {
    using namespace qx_check;
    for (const Suite& suite : kSuites) {
        const uint32_t passed0 = g_passed, failed0 = g_failed;
        suite.run();
        print(suite.name);
        print(": ");
        print_int(g_passed - passed0);
        print(" passed, ");
        print_int(g_failed - failed0);
        print(" failed\n");
    }
    print_int(g_passed);
    print(" passed, ");
    print_int(g_failed);
    print(" failed\n");
    return (g_failed != 0 || g_passed == 0) ? 1 : 0;
}
