/* The parent's library, linking QX_Math. */
#include "parent.h"

#include <qx_math.h>

int32_t parent_hypot(int32_t x, int32_t y) {
    return QX_hypot(x, y);
}
