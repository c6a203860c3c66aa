// runner.cpp - runs every suite, prints a line per suite and "N passed, M failed", and
// returns non-zero (a failing exit through semihosting) on any failure or when no check ran.
#include "runner.h"

#include "semihost.h"

namespace qx_embedded {

// One declaration per suite, from the list in CMakeLists.txt.
#define QX_SUITE(name) void name##_checks();
#include "qx_suites.inc"
#undef QX_SUITE

namespace {

struct Suite {
    const char* name;
    void (*run)();
};

constexpr Suite kSuites[] = {
#define QX_SUITE(name) {#name, &name##_checks},
#include "qx_suites.inc"
#undef QX_SUITE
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

void report_failure(const char* table, unsigned index) {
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

void check_eq(int64_t got, int64_t expected, const char* table, unsigned index) {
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

void check_str(const char* got, const char* expected, const char* table, unsigned index) {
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

} // namespace qx_embedded

int main() {
    using namespace qx_embedded;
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
