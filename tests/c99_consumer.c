/* A C99 program using the public header and linking the library with the C compiler alone:
 * proves the header's C interface and that the library needs no C++ runtime. */
#include "qx_math.h"

#include <stdio.h>

/* The macros are integer constant expressions in C too. */
static const int32_t kPiAt12 = QX_NUM(3.14159, 12);
static const int32_t kSeven3rds = QX_DIV(7, 3, 16);
static char kCheckArray[I2QX(3, 2) == 12 ? 1 : -1];

int main(void) {
    int failures = 0;
    (void)kCheckArray;
    if (kPiAt12 != 12867) failures++;
    if (kSeven3rds != 152917) failures++;
    if (QX_FixMuls(3, 32768) != 2) failures++;
    if (QX_FixMulSat(13107200, 13107200) != QX_POS_INF) failures++;
    if (QX_FixAddSat(0x70000000, 0x20000000) != QX_POS_INF) failures++;
    printf("%d passed, %d failed\n", 5 - failures, failures);
    return failures != 0;
}
