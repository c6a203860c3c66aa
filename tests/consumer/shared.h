/* The interface of the consumer's shared library (shared.c). */
#ifndef QX_CONSUMER_SHARED_H
#define QX_CONSUMER_SHARED_H

#include <stdint.h>

/* QX_sqrt at radix 16, from inside the shared library. */
int32_t consumer_shared_sqrt(int32_t value);

#endif
