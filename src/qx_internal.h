// qx_internal.h - declarations shared between the library's sources; not installed.
//
// Everything here has C++ linkage inside namespace qx_internal (or is a constant table
// with extern "C" linkage where noted) and is not part of the public interface.
#ifndef QX_INTERNAL_H
#define QX_INTERNAL_H

#include "qx_math.h"

// ---- Trigonometry tables (trig.cpp) ------------------------------------------------------

extern "C" {
// Quarter-wave sine, Q15: entry i = round(32768 * sin(pi/2 * i/128)), i = 0..128.
extern const uint16_t gQX_SIN_TAB_Q[129];
// First-octant tangent, Q15: entry i = round(32768 * tan(pi/4 * i/64)), i = 0..64.
extern const uint16_t gQX_TAN_TAB_O[65];
}

// ---- Roots (roots.cpp) -------------------------------------------------------------------

// ---- Logarithms (logexp.cpp) ---------------------------------------------------------------

// ---- Text (text.cpp) ---------------------------------------------------------------------

// ---- Signals (signal.cpp) ----------------------------------------------------------------

#endif // QX_INTERNAL_H
