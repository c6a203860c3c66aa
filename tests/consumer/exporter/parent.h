/* The parent's own library: the hypotenuse of a right triangle through QX_Math. */
#ifndef QX_PARENT_H
#define QX_PARENT_H

#include <stdint.h>

int32_t parent_hypot(int32_t x, int32_t y);

#endif
