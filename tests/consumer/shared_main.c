/* Calls into the consumer's shared library: the square root of 2.0 at radix 16. */
#include <stdio.h>

#include "shared.h"

int main(void) {
    const int32_t got = consumer_shared_sqrt(131072);
    printf("shared library: QX_sqrt(2.0) = %ld (expected 92682)\n", (long)got);
    return got != 92682;
}
