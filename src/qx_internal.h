// qx_internal.h - declarations shared between the library's sources; not installed.
//
// Everything here has C++ linkage inside namespace qx_internal (or is a constant table
// with extern "C" linkage where noted) and is not part of the public interface.
#ifndef QX_INTERNAL_H
#define QX_INTERNAL_H

#include "qx_math.h"

// ---- Trigonometry tables (trig.cpp) ------------------------------------------------------

// ---- Roots (roots.cpp) -------------------------------------------------------------------

// ---- Logarithms (logexp.cpp) ---------------------------------------------------------------

// ---- Text (text.cpp) ---------------------------------------------------------------------

// ---- Signals (signal.cpp) ----------------------------------------------------------------

#endif // QX_INTERNAL_H
