/* A shared library that links the static QX_Math into itself (needs position-independent
 * code in libqx_math.a) and exports one function of its own. */
#include <qx_math.h>

#include "shared.h"

int32_t consumer_shared_sqrt(int32_t value) {
    return QX_sqrt(value, 16);
}
