// signal.cpp - the accuracy tool's sweeps of the waveforms against their ideal shapes.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// Against the ideal shapes: the triangle 2 * (distance to the nearest zero crossing) with
// peaks of 32768, the sawtooth phase - 32768, the pulse and square +-32767.
void eval_tri(uint64_t i, Point& p) {
    int32_t ph = (int32_t)i;
    double ideal = ph < 0x4000 ? 2.0 * ph : ph < 0xC000 ? 65536.0 - 2 * ph : 2.0 * ph - 131072;
    p.in0 = ph;
    p.qx = {true, (double)qx_wave_tri((uint16_t)ph), ideal};
}

void eval_saw(uint64_t i, Point& p) {
    p.in0 = (double)i;
    p.qx = {true, (double)qx_wave_saw((uint16_t)i), (double)i - 32768};
}

void eval_sqr(uint64_t i, Point& p) {
    p.in0 = (double)i;
    p.qx = {true, (double)qx_wave_sqr((uint16_t)i), i < 0x8000 ? 32767.0 : -32767.0};
}

// Every (phase, break point) pair: the ideal ramps phase * 32767 / brk and
// (0xFFFF - phase) * 32767 / (0xFFFF - brk), with a break point of 0 read as 1.
void eval_tri_morph(uint64_t i, Point& p) {
    uint32_t ph = (uint32_t)(i & 0xFFFF), brk = (uint32_t)(i >> 16);
    uint32_t b = brk == 0 ? 1 : brk;
    double ideal = ph < b        ? ph * 32767.0 / b
                   : b == 0xFFFF ? 32767.0
                                 : (0xFFFF - ph) * 32767.0 / (0xFFFF - b);
    p.in0 = ph;
    p.in1 = brk;
    p.qx = {true, (double)qx_wave_tri_morph((uint16_t)ph, (uint16_t)brk), ideal};
}

// The pulse against its definition over every (phase, duty) pair.
void eval_pwm(uint64_t i, Point& p) {
    uint32_t ph = (uint32_t)(i & 0xFFFF), duty = (uint32_t)(i >> 16);
    p.in0 = ph;
    p.in1 = duty;
    p.qx = {true, (double)qx_wave_pwm((uint16_t)ph, (uint16_t)duty),
            ph < duty ? 32767.0 : -32767.0};
}

// clang-format off
const Sweep kSweeps[] = {
    // Signals against their ideal shapes.
    {"qx_wave_sqr(phase)", "all 65536 phases", nullptr, 65536, raw(0, "exact"), eval_sqr},
    {"qx_wave_pwm(phase, duty)", "all 2^32 (phase, duty) pairs", nullptr, 1ull << 32,
     raw(0, "exact"), eval_pwm},
    {"qx_wave_saw(phase)", "all 65536 phases", nullptr, 65536,
     raw(1, "phase - 32768; phase 0 pulled in to -32767"), eval_saw},
    {"qx_wave_tri(phase)", "all 65536 phases", nullptr, 65536,
     raw(1, "exact but the peaks, pulled in to +-32767"), eval_tri},
    {"qx_wave_tri_morph(phase, brk)", "all 2^32 (phase, break point) pairs", nullptr,
     1ull << 32, raw_range(-1, 0, "both ramps truncated"), eval_tri_morph},
};
// clang-format on

} // namespace

namespace qx_accuracy {
const Subsystem kSignal = {"signal", kSweeps, std::size(kSweeps), nullptr, 0};
} // namespace qx_accuracy
