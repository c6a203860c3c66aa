// A bare-metal translation unit using the C++ interface: compiled for Cortex-M0 by a
// compiler that has no C++ library headers (no <limits>, <system_error>, <compare>), so it
// shows the header is freestanding. Built as an object only.
#include "qx_math.hpp"

using qx::fixed;
using namespace qx::literals;

static_assert((1.5_q24 * 2.25_q24).raw() == 56623104, "compile-time product");
static_assert(qx::angle::degrees(30).bam() == 5461, "compile-time angle");

// A control step: error, clamped proportional term, and its text.
extern "C" int control_step(int32_t setpoint_raw, int32_t measured_raw, char* text, int size) {
    const fixed<16> setpoint = fixed<16>::from_raw(setpoint_raw);
    const fixed<16> measured = fixed<16>::from_raw(measured_raw);
    fixed<16> out = (setpoint - measured) * 0.75_q16 + fixed<16>(qx::sin(qx::angle::degrees(45)));
    out /= 2_q16;
    const auto r = qx::to_chars(text, text + size, out, 3);
    if (r.ec != qx::errc()) return -1;
    fixed<16> back;
    const auto p = qx::from_chars(text, r.ptr, back);
    return p.ec == qx::errc() && back > qx::sqrt(fixed<16>(0)) ? (int)(r.ptr - text) : 0;
}
