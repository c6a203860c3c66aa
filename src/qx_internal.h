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

namespace qx_internal {
// Radians at radix 16 in 0..411775 (0 to 2pi) to BAM: folded by a half turn into -pi/2..pi/2
// and scaled by a shift-and-add 65536/(2pi), rounded; lands within 0.57 of a step of the
// exactly scaled angle. Defined for every int32_t (outside the range the angle wraps).
// Used by qx_tan; declared here so that the tests can reach it.
uint16_t rad_r16_to_bam(int32_t a);
} // namespace qx_internal

// ---- Roots (roots.cpp) -------------------------------------------------------------------

namespace qx_internal {

// sqrt(a) rounded to the nearest integer (an exact half cannot occur), by the bit-pair
// method: at most 32 compare-subtract-shift steps, no multiplication or division.
// a below 2^64 - 2^32 + 1 gives the exact rounded root (at most 0xFFFFFFFF); a larger a,
// whose rounded root 2^32 does not fit, saturates to 0xFFFFFFFF.
uint32_t qx_isqrt64(uint64_t a);

} // namespace qx_internal

// ---- Logarithms (logexp.cpp) ---------------------------------------------------------------

extern "C" {
// round(65536 * 2^(i / 64)), i = 0..64 (s15.16).
extern const int32_t gQX_POW2_FRAC_TAB[65];
// round(65536 * log2(1 + i / 64)), i = 0..64 (s15.16).
extern const int32_t gQX_LOG2_MANT_TAB[65];
}

// ---- Text (text.cpp) ---------------------------------------------------------------------

// ---- Signals (signal.cpp) ----------------------------------------------------------------

#endif // QX_INTERNAL_H
