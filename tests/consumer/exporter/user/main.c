/* A program on the installed parent package: 3, 4, 5. */
#include <parent.h>

#include <stdio.h>

int main(void) {
    const int32_t got = parent_hypot(3, 4);
    printf("exported parent library: hypot(3, 4) = %ld (expected 5)\n", (long)got);
    return got != 5;
}
