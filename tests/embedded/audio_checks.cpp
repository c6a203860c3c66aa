// audio_checks.cpp - the audio blocks on the target: the listed increments, sines, gain and
// mix edges of tests/cases/audio_cases.h, the scenario digests of every block, and the
// bit-exact sweeps: naive waves against the single-sample generators at every 16-bit phase,
// the envelope render against single steps, gain against exact 32-bit products.
#include "runner.h"

#include "cases/audio_cases.h"
#include "support/audio_reference.h"
#include "qx_math.h"

namespace qx_embedded {

namespace {

void listed_checks() {
    for (unsigned i = 0; i < sizeof kIncrementCases / sizeof kIncrementCases[0]; ++i) {
        const QxIncrementCase& c = kIncrementCases[i];
        check_eq(qx_osc_increment(opaque(c.freq), c.radix, c.sample_rate), c.expected,
                 "kIncrementCases", i);
    }
    for (unsigned i = 0; i < sizeof kSineCases / sizeof kSineCases[0]; ++i) {
        qx_osc_t o = {opaque(kSineCases[i].phase), 0u};
        int16_t s = 1;
        qx_osc_sine(&o, &s, 1);
        check_eq(s, kSineCases[i].expected, "kSineCases", i);
    }
    for (unsigned i = 0; i < sizeof kGainCases / sizeof kGainCases[0]; ++i) {
        const QxGainCase& c = kGainCases[i];
        int16_t out = 7;
        qx_gain(&c.in, &out, 1, c.gain, c.shift);
        check_eq(out, c.expected, "kGainCases", i);
    }
    for (unsigned i = 0; i < sizeof kMixCases / sizeof kMixCases[0]; ++i) {
        const QxMixCase& c = kMixCases[i];
        int16_t acc = c.acc;
        qx_mix(&c.in, &acc, 1, c.gain);
        check_eq(acc, c.expected, "kMixCases", i);
    }
    for (unsigned k = 0; k < qx_ref::kAudioScenarios; ++k)
        check_eq(qx_ref::audio_digest(k), kAudioDigests[k], "kAudioDigests", k);
}

// Every 16-bit phase in blocks of 256, with the low half moving: the naive renderers equal
// the generators of phase >> 16.
void naive_sweep() {
    Sweep saw("qx_osc_saw == qx_wave_saw(phase >> 16)"), sqr("qx_osc_square == qx_wave_sqr"),
        tri("qx_osc_tri == qx_wave_tri"), pwm("qx_osc_pulse == qx_wave_pwm (width 0x3001)");
    const uint32_t inc = 0x10001u;
    qx_osc_t a = {0xFFFF8000u, inc}, b = a, c = a, d = a;
    int16_t s1[256], s2[256], s3[256], s4[256];
    for (uint32_t blk = 0; blk < 256; ++blk) {
        const uint32_t start = a.phase;
        qx_osc_saw(&a, s1, 256);
        qx_osc_square(&b, s2, 256);
        qx_osc_tri(&c, s3, 256);
        qx_osc_pulse(&d, s4, 256, 0x3001);
        for (uint32_t i = 0; i < 256; ++i) {
            const uint32_t p = start + i * inc;
            const uint16_t h = (uint16_t)(p >> 16);
            saw.expect(s1[i] == qx_wave_saw(h), p);
            sqr.expect(s2[i] == qx_wave_sqr(h), p);
            tri.expect(s3[i] == qx_wave_tri(h), p);
            pwm.expect(s4[i] == qx_wave_pwm(h, 0x3001), p);
        }
    }
}

// Renders of several block lengths through every stage against single steps.
void envelope_sweep() {
    Sweep sw("qx_adsr_render == qx_adsr_step, sample for sample (block * 100000 + sample)");
    const unsigned blocks[] = {1, 3, 64, 250};
    for (unsigned bi = 0; bi < 4; ++bi) {
        qx_adsr_t a, b;
        qx_adsr_init(&a, 37, 51, 9000, 77);
        qx_adsr_trigger(&a);
        b = a;
        int16_t out[250];
        unsigned at = 0;
        for (int round = 0; round < 8; ++round) {
            if (round == 3) qx_adsr_release(&a), qx_adsr_release(&b);
            if (round == 6) qx_adsr_trigger(&a), qx_adsr_trigger(&b);
            qx_adsr_render(&a, out, blocks[bi]);
            for (unsigned i = 0; i < blocks[bi]; ++i, ++at)
                sw.expect(out[i] == qx_adsr_step(&b), bi * 100000 + at);
            sw.expect(a.level == b.level && a.state == b.state, bi * 100000 + at);
        }
    }
}

// Gain at every input sample against floor((in * gain * 2^shift + 2^14) / 2^15) saturated,
// the product exact in 64 bits.
void gain_sweep() {
    Sweep sw("qx_gain exact rounded and saturated (gain index * 2^20 + shift * 2^16 + in)");
    const int16_t gains[] = {-32768, -16384, -1, 1, 23170, 32767};
    int16_t in[256], out[256];
    for (unsigned g = 0; g < 6; ++g) {
        for (uint32_t sh = 0; sh <= 15; sh += 5) {
            for (int32_t base = -32768; base < 32768; base += 256) {
                for (int i = 0; i < 256; ++i)
                    in[i] = (int16_t)(base + i);
                qx_gain(in, out, 256, opaque(gains[g]), sh);
                for (int i = 0; i < 256; ++i) {
                    const int64_t v =
                        ((int64_t)in[i] * gains[g] * ((int64_t)1 << sh) + 16384) >> 15;
                    const int64_t want = v > 32767 ? 32767 : v < -32768 ? -32768 : v;
                    sw.expect(out[i] == want,
                              (int64_t)g * 1048576 + sh * 65536 + (base + i + 32768));
                }
            }
        }
    }
}

} // namespace

void audio_checks() {
    listed_checks();
    naive_sweep();
    envelope_sweep();
    gain_sweep();
}

} // namespace qx_embedded
