/* A consumer of the library, written in C and linked by the C compiler: the library needs
 * no C++ runtime. Prints "N passed, M failed" and exits non-zero on a failure. */
#include <qx_math.h>

#include <stdio.h>

struct check {
    const char* what;
    int32_t got, expected;
};

int main(void) {
    const struct check checks[] = {
        {"QX_FixMuls(3, 32768)", QX_FixMuls(3, 32768), 2},
        {"QX_FixMulSat(200.0, 200.0)", QX_FixMulSat(13107200, 13107200), QX_POS_INF},
        {"QX_FixAddSat(0x70000000, 0x20000000)", QX_FixAddSat(0x70000000, 0x20000000), QX_POS_INF},
        {"QX_DIV(22, 7, 16)", QX_DIV(22, 7, 16), 205970},
        {"QX_CHRDX(-3, 17, 16)", QX_CHRDX(-3, 17, 16), -2},
    };
    const int n = (int)(sizeof checks / sizeof checks[0]);
    int failed = 0, i;
    for (i = 0; i < n; ++i) {
        if (checks[i].got != checks[i].expected) {
            printf("FAIL %s: got %ld, expected %ld\n", checks[i].what, (long)checks[i].got,
                   (long)checks[i].expected);
            ++failed;
        }
    }
    printf("QX_Math %s: %d passed, %d failed\n", QX_MATH_VERSION, n - failed, failed);
    return failed != 0;
}
