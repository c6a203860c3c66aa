// A C++ consumer built with strict warnings as errors (-Wold-style-cast -Wuseless-cast
// -Wpadded -Wconversion -Wsign-conversion, or clang's -Weverything): every macro of the
// header expanded in the caller's code, at run time on opaque operands and at compile time.
#include <qx_math.h>

#include <stdio.h>

// Constant expressions, including the radix masking of the macros (radix 40 is radix 8).
static_assert(QX_CHRDX(1, 40, 16) == 256, "QX_CHRDX masks the source radix");
static_assert(QX_CHRDX(1 << 20, 20, 40) == 256, "QX_CHRDX masks the target radix");
static_assert(QX_ADD(0, 16, 256, 40) == 65536, "QX_ADD masks the radix of b");
static_assert(QX_DIV(22, 7, 16) == 205970, "QX_DIV rounds");
static_assert(QX_NUM(3.14159, 12) == 12867, "QX_NUM truncates");
static_assert(QX_MATH_VERSION_NUMBER >= 20008L, "version number");

namespace {
// Operands the compiler cannot see.
volatile int32_t g_a = 327680; // 5.0 at radix 16
volatile int32_t g_b = 131072; // 2.0 at radix 16
volatile uint32_t g_r = 16;

struct Check {
    const char* what;
    int32_t got, expected;
};
} // namespace

int main() {
    const int32_t a = g_a, b = g_b;
    const uint32_t r = g_r;
    const Check checks[] = {
        {"I2QX", I2QX(5, r), 327680},
        {"QX2I", QX2I(a, r), 5},
        {"QX_NUM", QX_NUM(2.5, r), 163840},
        {"QX_CHRDX", QX_CHRDX(a, r, r + 32u), a},
        {"QX_ADD", QX_ADD(a, r, b, r), 458752},
        {"QX_SUB", QX_SUB(a, r, b, r), 196608},
        {"QX_DIV", QX_DIV(a, b, r), 163840},
        {"QX_DIV32", QX_DIV32(a, b, 4u), 40},
        {"QX_SinI", QX_SinI(30), 32766},
        {"QX_CosI", QX_CosI(360), 65536},
        {"QX_EXP", QX_EXP(65536, r), 178146},
        {"QX_POW10", QX_POW10(65536, r), 655368},
        {"QX_ln of 0", QX_ln(0, r, r), QX_LN_MIN},
        {"QX_log10 of 0", QX_log10(0, r, r), QX_LOG10_MIN},
        {"QX_log2 of 0", QX_log2(0, r, r), QX_LOG2_MIN},
        {"QX_DIV by 0", QX_DIV(a, 0, r), QX_POS_INF},
        {"QX_DIV32 by 0", QX_DIV32(-a, 0, r), QX_NEG_INF},
        {"QX_sqrt(-1)", QX_sqrt(-1, r), QX_DOMAIN_ERROR},
    };
    int failed = 0;
    for (const Check& c : checks) {
        if (c.got != c.expected) {
            printf("FAIL %s: got %ld, expected %ld\n", c.what, static_cast<long>(c.got),
                   static_cast<long>(c.expected));
            ++failed;
        }
    }
    qx_adsr_t env;
    qx_adsr_init(&env, 4, 4, 16384, 4);
    qx_adsr_trigger(&env);
    if (qx_adsr_step(&env) <= 0) {
        printf("FAIL qx_adsr_step\n");
        ++failed;
    }
    printf("strict C++ consumer: %d failed\n", failed);
    return failed != 0;
}
