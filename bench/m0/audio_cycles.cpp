// audio_cycles.cpp - Cortex-M0/M0+ cycles per sample of the audio blocks at n = 64, for
// tools/m0cycles: each region is one call on a 64-sample buffer, reported per sample.
//   python3 tools/m0cycles/m0build.py -o build/m0/audio.elf -I include bench/m0/audio_cycles.cpp
//           build/cortex-m0/qx_math/libqx_math.a
//   python3 tools/m0cycles/m0cycles.py build/m0/audio.elf --core m0plus
// Several inputs per block: oscillators at 100 Hz, 1 kHz, 5 kHz and 12 kHz (48 kHz rate; the
// band-limited waves cost more the more samples lie near a jump), the envelope in each stage,
// gain, mix and biquads on uniform noise, on quiet noise and on full-scale input that
// saturates; gain and mix also on moderate noise, loud enough that x4 reaches 80 % of full
// scale without saturating.
#include <stddef.h>
#include <stdint.h>

#include "m0cycles.h"
#include "qx_math.h"

namespace {

constexpr unsigned kN = 64;
int16_t g_out[kN], g_in[kN], g_loud[kN], g_quiet[kN], g_moderate[kN];

// Uniform noise from a linear congruential generator; the quiet input is it / 64, the
// moderate one it / 5 (|x| <= 6553).
void make_inputs() {
    uint32_t s = 12345u;
    for (unsigned i = 0; i < kN; ++i) {
        s = s * 1664525u + 1013904223u;
        g_in[i] = (int16_t)(s >> 16);
        g_quiet[i] = (int16_t)(g_in[i] / 64);
        g_moderate[i] = (int16_t)(g_in[i] / 5);
        g_loud[i] = (int16_t)((i & 8u) ? 32767 : -32768);
    }
}

int16_t* opaque(int16_t* p) {
    __asm__("" : "+r"(p));
    return p;
}

struct Freq {
    const char* tag;
    int32_t hz;
};

const Freq kFreqs[] = {{"100 Hz", 100}, {"1 kHz", 1000}, {"5 kHz", 5000}, {"12 kHz", 12000}};

template <typename F> void osc_bench(const char* const names[4], F render) {
    for (unsigned k = 0; k < 4; ++k) {
        qx_osc_t o;
        qx_osc_init(&o, kFreqs[k].hz, 0, 48000);
        o.phase = 0x9E3779B9u;
        render(&o, opaque(g_out), (size_t)kN / 4); // a first block: the phase is anywhere
        m0_mark_begin(names[k], kN);
        render(&o, opaque(g_out), (size_t)kN);
        m0_mark_end();
    }
}

void pulse_quarter_bl(qx_osc_t* o, int16_t* out, size_t n) {
    qx_osc_pulse_bl(o, out, n, 0x4000);
}
void pulse_quarter(qx_osc_t* o, int16_t* out, size_t n) {
    qx_osc_pulse(o, out, n, 0x4000);
}

#define OSC_NAMES(f)                                                                               \
    { f " 100 Hz", f " 1 kHz", f " 5 kHz", f " 12 kHz" }

} // namespace

int main() {
    make_inputs();
    static const char* const sine[4] = OSC_NAMES("qx_osc_sine");
    static const char* const saw[4] = OSC_NAMES("qx_osc_saw");
    static const char* const sqr[4] = OSC_NAMES("qx_osc_square");
    static const char* const tri[4] = OSC_NAMES("qx_osc_tri");
    static const char* const pul[4] = OSC_NAMES("qx_osc_pulse");
    static const char* const sawbl[4] = OSC_NAMES("qx_osc_saw_bl");
    static const char* const sqrbl[4] = OSC_NAMES("qx_osc_square_bl");
    static const char* const pulbl[4] = OSC_NAMES("qx_osc_pulse_bl");
    osc_bench(sine, qx_osc_sine);
    osc_bench(saw, qx_osc_saw);
    osc_bench(sqr, qx_osc_square);
    osc_bench(tri, qx_osc_tri);
    {
        // A negative frequency (an increment of 2^31 or more) takes the triangle's C loop.
        qx_osc_t o;
        qx_osc_init(&o, -1000, 0, 48000);
        o.phase = 0x9E3779B9u;
        m0_mark_begin("qx_osc_tri -1 kHz", kN);
        qx_osc_tri(&o, opaque(g_out), (size_t)kN);
        m0_mark_end();
    }
    osc_bench(pul, pulse_quarter);
    osc_bench(sawbl, qx_osc_saw_bl);
    osc_bench(sqrbl, qx_osc_square_bl);
    osc_bench(pulbl, pulse_quarter_bl);

    // Envelope: a block inside the attack, one crossing attack -> decay -> sustain, one in
    // the sustain, one in the release.
    qx_adsr_t env;
    qx_adsr_init(&env, 1000, 40, 16384, 1000);
    qx_adsr_trigger(&env);
    m0_mark_begin("qx_adsr_render attack", kN);
    qx_adsr_render(&env, opaque(g_out), kN);
    m0_mark_end();
    qx_adsr_init(&env, 10, 20, 16384, 1000);
    qx_adsr_trigger(&env);
    m0_mark_begin("qx_adsr_render attack-decay-sustain", kN);
    qx_adsr_render(&env, opaque(g_out), kN);
    m0_mark_end();
    m0_mark_begin("qx_adsr_render sustain", kN);
    qx_adsr_render(&env, opaque(g_out), kN);
    m0_mark_end();
    qx_adsr_release(&env);
    m0_mark_begin("qx_adsr_render release", kN);
    qx_adsr_render(&env, opaque(g_out), kN);
    m0_mark_end();
    qx_adsr_init(&env, 1000, 40, 16384, 1000);
    qx_adsr_trigger(&env);
    m0_mark_begin("qx_adsr_apply attack", kN);
    qx_adsr_apply(&env, opaque(g_in), opaque(g_out), kN);
    m0_mark_end();

    // Gain (0.7 and x4) and mix on noise, quiet noise, saturating input and moderate noise.
    int16_t* const inputs[4] = {g_in, g_quiet, g_loud, g_moderate};
    static const char* const gain_names[4] = {"qx_gain 0.7 noise", "qx_gain 0.7 quiet",
                                              "qx_gain 0.7 full scale", "qx_gain 0.7 moderate"};
    static const char* const gain4_names[4] = {"qx_gain x4 noise", "qx_gain x4 quiet",
                                               "qx_gain x4 full scale (saturates)",
                                               "qx_gain x4 moderate (none saturates)"};
    static const char* const mix_names[4] = {"qx_mix 0.7 noise", "qx_mix 0.7 quiet",
                                             "qx_mix 0.7 full scale (saturates)",
                                             "qx_mix 0.7 moderate (none saturates)"};
    for (unsigned k = 0; k < 4; ++k) {
        m0_mark_begin(gain_names[k], kN);
        qx_gain(opaque(inputs[k]), opaque(g_out), kN, 22938, 0);
        m0_mark_end();
        m0_mark_begin(gain4_names[k], kN);
        qx_gain(opaque(inputs[k]), opaque(g_out), kN, 16384, 3);
        m0_mark_end();
        for (unsigned i = 0; i < kN; ++i)
            g_out[i] = inputs[k][i];
        m0_mark_begin(mix_names[k], kN);
        qx_mix(opaque(inputs[k]), opaque(g_out), kN, 22938);
        m0_mark_end();
    }

    // Biquads: one section (1 kHz low-pass) and a two-section cascade (low-pass, peaking).
    qx_biquad_coef_t c[2];
    qx_biquad_design(&c[0], QX_BIQUAD_LOWPASS, 1000 << 16, 46341, 0, 16, 48000);
    qx_biquad_design(&c[1], QX_BIQUAD_PEAKING, 3000 << 16, 2 << 16, 6 << 16, 16, 48000);
    static const char* const bq_names[3] = {"qx_biquad_run noise", "qx_biquad_run quiet",
                                            "qx_biquad_run full scale"};
    static const char* const cas_names[3] = {"qx_cascade_run 2 sections noise",
                                             "qx_cascade_run 2 sections quiet",
                                             "qx_cascade_run 2 sections full scale"};
    for (unsigned k = 0; k < 3; ++k) {
        qx_biquad_state_t st[2];
        qx_biquad_reset(&st[0]);
        m0_mark_begin(bq_names[k], kN);
        qx_biquad_run(&c[0], &st[0], opaque(inputs[k]), opaque(g_out), kN);
        m0_mark_end();
        qx_biquad_cascade_t cas;
        qx_cascade_init(&cas, c, st, 2);
        m0_mark_begin(cas_names[k], kN);
        qx_cascade_run(&cas, opaque(inputs[k]), opaque(g_out), kN);
        m0_mark_end();
    }
    // A peaking section (+12 dB at 3 kHz) that the full-scale input drives to saturation.
    qx_biquad_coef_t loud;
    qx_biquad_design(&loud, QX_BIQUAD_PEAKING, 3000 << 16, 1 << 16, 12 << 16, 16, 48000);
    qx_biquad_state_t loud_state;
    qx_biquad_reset(&loud_state);
    m0_mark_begin("qx_biquad_run peaking full scale (saturates)", kN);
    qx_biquad_run(&loud, &loud_state, opaque(g_loud), opaque(g_out), kN);
    m0_mark_end();

    // High-precision sections: one section (a 100 Hz low-pass, and a 1 kHz low-pass beside
    // the Q2.14 one) and a two-section cascade, on the same three inputs; and a peaking
    // section (+12 dB at 3 kHz) that the full-scale input drives to saturation on every sample.
    qx_biquad32_coef_t h[3];
    qx_biquad32_design(&h[0], QX_BIQUAD_LOWPASS, 100 << 16, 46341, 0, 16, 48000);
    qx_biquad32_design(&h[1], QX_BIQUAD_LOWPASS, 1000 << 16, 46341, 0, 16, 48000);
    qx_biquad32_design(&h[2], QX_BIQUAD_PEAKING, 3000 << 16, 1 << 16, 12 << 16, 16, 48000);
    static const char* const h100_names[3] = {"qx_biquad32_run 100 Hz noise",
                                              "qx_biquad32_run 100 Hz quiet",
                                              "qx_biquad32_run 100 Hz full scale"};
    static const char* const h1k_names[3] = {"qx_biquad32_run 1 kHz noise",
                                             "qx_biquad32_run 1 kHz quiet",
                                             "qx_biquad32_run 1 kHz full scale"};
    static const char* const hcas_names[3] = {"qx_cascade32_run 2 sections noise",
                                              "qx_cascade32_run 2 sections quiet",
                                              "qx_cascade32_run 2 sections full scale"};
    for (unsigned k = 0; k < 3; ++k) {
        qx_biquad32_state_t st[2];
        qx_biquad32_reset(&st[0]);
        m0_mark_begin(h100_names[k], kN);
        qx_biquad32_run(&h[0], &st[0], opaque(inputs[k]), opaque(g_out), kN);
        m0_mark_end();
        qx_biquad32_reset(&st[1]);
        m0_mark_begin(h1k_names[k], kN);
        qx_biquad32_run(&h[1], &st[1], opaque(inputs[k]), opaque(g_out), kN);
        m0_mark_end();
        qx_biquad32_cascade_t cas;
        qx_cascade32_init(&cas, h, st, 2);
        m0_mark_begin(hcas_names[k], kN);
        qx_cascade32_run(&cas, opaque(inputs[k]), opaque(g_out), kN);
        m0_mark_end();
    }
    qx_biquad32_state_t sat;
    qx_biquad32_reset(&sat);
    m0_mark_begin("qx_biquad32_run peaking full scale (saturates)", kN);
    qx_biquad32_run(&h[2], &sat, opaque(g_loud), opaque(g_out), kN);
    m0_mark_end();
    // End of the high-precision sections.
    return 0;
}
