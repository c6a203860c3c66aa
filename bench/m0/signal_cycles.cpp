// signal_cycles.cpp - Cortex-M0 cycles of the waveform generators and the ADSR envelope,
// per sample (one call). Phases uniform over 0..65535; the morphing triangle with uniform
// break points and with break points near the ends (steep ramps); noise from one running
// state; the envelope through each of its stages (attack, decay, sustain, release, idle)
// and its set-up with uniform durations and sustain levels.
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;
constexpr uint32_t kEnds[] = {0, 0xFFFF};

uint32_t g_noise = 0x12345678u;
qx_adsr_t g_env;
} // namespace

int main() {
    B1("qx_wave_sqr | uniform phase", m0::uniform_u16<N>(0, 65535, 1), qx_wave_sqr(x));
    B1("qx_wave_pwm | uniform phase, duty 0xC000", m0::uniform_u16<N>(0, 65535, 2),
       qx_wave_pwm(x, 0xC000));
    B1("qx_wave_saw | uniform phase", m0::uniform_u16<N>(0, 65535, 3), qx_wave_saw(x));
    B1("qx_wave_tri | uniform phase", m0::uniform_u16<N>(0, 65535, 4), qx_wave_tri(x));
    B2("qx_wave_tri_morph | uniform phase and break point", m0::uniform_u16<N>(0, 65535, 5),
       m0::uniform_u16<N>(0, 65535, 6), qx_wave_tri_morph(x, y));
    B2("qx_wave_tri_morph | break point within 64 of the ends", m0::uniform_u16<N>(0, 65535, 7),
       near_bam(kEnds, 64, 8), qx_wave_tri_morph(x, y));
    B1("qx_wave_noise | running state", m0::uniform_u16<N>(0, 65535, 9),
       ((void)x, qx_wave_noise(&g_noise)));

    // Attack over 64 samples, decay over 64 to half level, then sustain: 256 steps from the
    // trigger cover the three stages in the proportions 1:1:2.
    qx_adsr_init(&g_env, 64, 64, 16384, 128);
    qx_adsr_trigger(&g_env);
    B1("qx_adsr_step | attack, decay, sustain", m0::uniform_u16<N>(0, 65535, 10),
       ((void)x, qx_adsr_step(&g_env)));
    qx_adsr_release(&g_env);
    B1("qx_adsr_step | release, then idle", m0::uniform_u16<N>(0, 65535, 11),
       ((void)x, qx_adsr_step(&g_env)));
    B1("qx_adsr_init | uniform durations", m0::uniform_i32<N>(0, 1 << 20, 12),
       (qx_adsr_init(&g_env, (uint32_t)x, x >> 4, x & 0x7FFF, (uint32_t)x >> 2), 0));
    return 0;
}
