// audio_reference.h - fixed scenarios of the audio blocks reduced to one 32-bit digest each,
// shared by the host tests and the bare-metal runner (C headers only, no std::). The digests
// listed in tests/cases/audio_cases.h hold on every target: the blocks are bit-identical.
#ifndef QX_TEST_AUDIO_REFERENCE_H
#define QX_TEST_AUDIO_REFERENCE_H

#include <stddef.h>
#include <stdint.h>

#include "qx_math.h"

namespace qx_ref {

// FNV-1a over the bytes of the samples, low byte first.
inline uint32_t fnv_samples(uint32_t h, const int16_t* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = (uint16_t)s[i];
        h = (h ^ (v & 0xFFu)) * 16777619u;
        h = (h ^ (v >> 8)) * 16777619u;
    }
    return h;
}

constexpr uint32_t kFnvStart = 2166136261u;

// Scenario k (0 .. kAudioScenarios - 1): 16 blocks of 64 samples of one block function from
// fixed records, hashed block by block, the record's final words hashed last.
constexpr unsigned kAudioScenarios = 9;

inline uint32_t audio_digest(unsigned k) {
    int16_t buf[64], src[64];
    uint32_t h = kFnvStart;
    qx_osc_t o = {0x9E3779B9u, qx_osc_increment(5000, 0, 48000)};
    qx_osc_t slow = {0x12345678u, qx_osc_increment(23456789, 16, 44100)};
    qx_adsr_t env;
    qx_adsr_init(&env, 100, 200, 12000, 300);
    qx_adsr_trigger(&env);
    qx_biquad_coef_t c[2];
    qx_biquad_design(&c[0], QX_BIQUAD_LOWPASS, (int32_t)1000 << 16, 46341, 0, 16, 48000);
    qx_biquad_design(&c[1], QX_BIQUAD_PEAKING, (int32_t)3000 << 16, (int32_t)65536 * 2,
                     (int32_t)6 << 16, 16, 48000);
    qx_biquad_state_t st[2];
    qx_biquad_cascade_t cas;
    qx_cascade_init(&cas, c, st, 2);
    for (unsigned b = 0; b < 16; ++b) {
        qx_osc_square_bl(&slow, src, 64); // an input signal for the processing blocks
        switch (k) {
        case 0:
            qx_osc_sine(&o, buf, 64);
            break;
        case 1:
            qx_osc_saw_bl(&o, buf, 64);
            break;
        case 2:
            qx_osc_square_bl(&o, buf, 64);
            break;
        case 3:
            qx_osc_pulse_bl(&o, buf, 64, 0x3000);
            break;
        case 4:
            qx_osc_tri(&o, buf, 64);
            break;
        case 5:
            if (b == 9) qx_adsr_release(&env);
            qx_adsr_apply(&env, src, buf, 64);
            break;
        case 6:
            qx_gain(src, buf, 64, -23170, 2);
            qx_mix(src, buf, 64, 30000);
            break;
        case 7:
            qx_cascade_run(&cas, src, buf, 64);
            break;
        default: // the designed coefficients of every shape
            for (unsigned t = 0; t < 7; ++t) {
                qx_biquad_coef_t d;
                qx_biquad_design(&d, t, (int32_t)(150u + 1400u * b) << 16,
                                 60000 + 4000 * (int32_t)t, (int32_t)b * 65536 - 8 * 65536, 16,
                                 48000);
                const int16_t w[5] = {d.b0, d.b1, d.b2, d.a1, d.a2};
                h = fnv_samples(h, w, 5);
            }
            continue;
        }
        h = fnv_samples(h, buf, 64);
    }
    const int16_t tail[4] = {(int16_t)(o.phase >> 16), (int16_t)o.phase, (int16_t)(env.level >> 15),
                             st[1].y1};
    return fnv_samples(h, tail, 4);
}

} // namespace qx_ref

#endif
