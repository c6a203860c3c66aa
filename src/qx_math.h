/* qx_math.h - the public header, include/qx_math.h, where tools that put only src/ on the
 * include path (the Arduino library format) find it. */
#include "../include/qx_math.h"
