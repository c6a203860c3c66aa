// Waveform generators, the noise generator and the ADSR envelope: listed samples and
// envelope scenarios, every phase against the defining rule of each wave, the noise step
// against an independent formulation of its shift register, and defined results for any
// record contents.
#include "check/check.h"
#include "cases/signal_cases.h"
#include "support/signal_reference.h"
#include "qx_math.h"

#include <stdint.h>

namespace {

using qx_ref::kDuties;

void waves_listed() {
    QX_TABLE(kSqrCases, [](const QxWaveCase& c) { return qx_wave_sqr(c.phase); });
    QX_TABLE(kSawCases, [](const QxWaveCase& c) { return qx_wave_saw(c.phase); });
    QX_TABLE(kTriCases, [](const QxWaveCase& c) { return qx_wave_tri(c.phase); });
    QX_TABLE(kPwmCases, [](const QxWave2Case& c) { return qx_wave_pwm(c.phase, c.arg); });
    QX_TABLE(kTriMorphCases,
             [](const QxWave2Case& c) { return qx_wave_tri_morph(c.phase, c.arg); });
}

// Every phase: the bipolar generators stay in -32767..32767 and follow their defining rule.
void waves_every_phase() {
    QX_SWEEP(sw, "square, saw, triangle range and pulse at every phase (input: phase)");
    for (uint32_t p = 0; p < 0x10000; ++p) {
        const auto ph = (uint16_t)p;
        const int sqr = qx_wave_sqr(ph), saw = qx_wave_saw(ph), tri = qx_wave_tri(ph);
        bool ok = sqr == (p < 0x8000 ? 32767 : -32767) &&
                  sqr == qx_wave_pwm(ph, 0x8000) && // 50 % pulse is the square
                  saw == (p == 0 ? -32767 : (int32_t)p - 32768) && tri >= -32767 && tri <= 32767;
        for (uint16_t d : kDuties)
            ok = ok && qx_wave_pwm(ph, d) == (p < d ? 32767 : -32767);
        sw.expect(ok, p);
    }
}

void triangle_symmetry_and_slope() {
    for (uint32_t p = 0; p <= 0x8000; ++p) {
        // Mirror about the peak in the first half...
        QX_ASSERT_EQ(qx_wave_tri((uint16_t)p), qx_wave_tri((uint16_t)(0x8000 - p))) << p;
        // ...and the second half is the first one negated.
        if (p < 0x8000) {
            QX_ASSERT_EQ(qx_wave_tri((uint16_t)(0x8000 + p)), -qx_wave_tri((uint16_t)p)) << p;
        }
    }
    // Slope 2 everywhere but the four steps into and out of the clamped peaks.
    for (uint32_t p = 0; p < 0x10000; ++p) {
        const int d = qx_wave_tri((uint16_t)(p + 1)) - qx_wave_tri((uint16_t)p);
        const bool at_peak = p == 0x3FFF || p == 0x4000 || p == 0xBFFF || p == 0xC000;
        QX_ASSERT_EQ(d < 0 ? -d : d, at_peak ? 1 : 2) << p;
    }
}

void tri_morph_shape() {
    // Every 251st break point (thinned on targets) plus the edges; every phase for each.
    uint32_t brks[300];
    int n = 0;
    for (uint32_t b = 0; b < 0x10000; b += qx_check::stride(251))
        brks[n++] = b;
    const uint32_t edges[] = {1u, 2u, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu};
    for (uint32_t b : edges)
        brks[n++] = b;
    for (int k = 0; k < n; ++k) {
        const uint32_t brk = brks[k], b = brk == 0 ? 1 : brk;
        int prev = -1;
        QX_SWEEP(sw,
                 "qx_wave_tri_morph exact ramps, rising then falling (input: brk << 16 | phase)");
        for (uint32_t p = 0; p < 0x10000; ++p) {
            const int v = qx_wave_tri_morph((uint16_t)p, (uint16_t)brk);
            // Exact value of the truncated ramps (computed in 64 bits here).
            const int64_t want = p < b         ? (int64_t)p * 32767 / b
                                 : b == 0xFFFF ? 32767
                                               : (int64_t)(0xFFFF - p) * 32767 / (0xFFFF - b);
            // Rises up to the break point, falls after it.
            const bool shape = p == 0 || (p <= b ? v >= prev : v <= prev);
            sw.expect(v >= 0 && v <= 32767 && v == want && shape, (int64_t)(brk << 16 | p));
            prev = v;
        }
        QX_EXPECT_EQ(qx_wave_tri_morph((uint16_t)b, (uint16_t)brk), 32767) << brk;
        QX_EXPECT_EQ(qx_wave_tri_morph(0, (uint16_t)brk), 0) << brk;
    }
}

void noise_listed() {
    uint32_t s = kNoiseSeedDeadBeef;
    for (const auto& st : kNoiseFromDeadBeef) {
        QX_EXPECT_EQ(qx_wave_noise(&s), st.sample);
        QX_EXPECT_EQ(s, st.state);
    }
    for (int16_t want : kNoiseFromDeadBeefNext)
        QX_EXPECT_EQ(qx_wave_noise(&s), want);

    s = 1;
    for (const auto& st : kNoiseFromOne) {
        QX_EXPECT_EQ(qx_wave_noise(&s), st.sample);
        QX_EXPECT_EQ(s, st.state);
    }
    s = 0;
    for (const auto& st : kNoiseFromZero) {
        QX_EXPECT_EQ(qx_wave_noise(&s), st.sample);
        QX_EXPECT_EQ(s, st.state);
    }
    QX_EXPECT_EQ(qx_wave_noise(nullptr), 0);
}

void noise_shift_register() {
    // Against an independent formulation of the step (feedback as a masked subtraction) and
    // through states whose top half is 0, where the sample would be -32768.
    const uint32_t seeds[] = {0xDEADBEEFu, 1u,          0x0000FFFFu, 0x00010000u,
                              0x0001FFFEu, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        uint32_t s = seed, ref = seed;
        for (int i = 0; i < 20000; ++i) {
            ref = (ref >> 1) ^ (0xD0000001u & (0u - (ref & 1u)));
            const int v = qx_wave_noise(&s);
            QX_ASSERT_EQ(s, ref) << seed << " step " << i;
            const int32_t top = (int32_t)(ref >> 16);
            QX_ASSERT_EQ(v, top == 0 ? -32767 : top - 32768) << seed << " step " << i;
        }
    }
    // A state with top half 0 after the step: 0x0001FFFE shifts to 0x0000FFFF.
    uint32_t s = 0x0001FFFEu;
    QX_EXPECT_EQ(qx_wave_noise(&s), -32767);
    QX_EXPECT_EQ(s, 0x0000FFFFu);
    // Copying the word forks the sequence; restoring the seed replays it.
    uint32_t a = 0x12345678u, b = a;
    for (int i = 0; i < 100; ++i)
        QX_ASSERT_EQ(qx_wave_noise(&a), qx_wave_noise(&b));
}

void adsr_init_fields() {
    for (const auto& c : kAdsrInitCases) {
        qx_adsr_t e;
        e.state = 99;
        e.level = 12345;
        qx_adsr_init(&e, c.p.attack, c.p.decay, c.p.sustain, c.p.release);
        QX_EXPECT_EQ(e.state, QX_ADSR_IDLE);
        QX_EXPECT_EQ(e.level, 0);
        QX_EXPECT_EQ(e.sustain, c.sustain);
        QX_EXPECT_EQ(e.attack_inc, c.attack_inc);
        QX_EXPECT_EQ(e.decay_dec, c.decay_dec);
        QX_EXPECT_EQ(e.release_dec, c.release_dec);
    }
}

// The three rates against exact 64-bit division, for durations of every size (a random word
// shifted right by a random count, so every magnitude from 1 to 2^32 - 1 occurs) and every
// sustain level class: the division that some targets do without a divide instruction.
void adsr_rates_exact() {
    QX_SWEEP(sw, "qx_adsr_init rates against exact division (input: k)");
    uint32_t s = 2024u;
    const auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        const uint32_t w = s;
        s = s * 1664525u + 1013904223u;
        return w >> (s >> 27);
    };
    for (uint32_t k = 0; k < qx_check::points(30000); ++k) {
        const uint32_t attack = next(), release = next();
        const int32_t decay = (int32_t)next(), sustain = (int32_t)(next() % 40000u) - 1000;
        qx_adsr_t e;
        qx_adsr_init(&e, attack, decay, sustain, release);
        const int64_t full = INT64_C(1) << 30;
        const int64_t sus = (int64_t)(sustain < 0 ? 0 : sustain > 32768 ? 32768 : sustain) << 15;
        const int64_t d = decay < 0 ? 0 : decay;
        const bool ok = e.sustain == sus && e.attack_inc == (attack == 0 ? full : full / attack) &&
                        e.decay_dec == (d == 0 ? full - sus : (full - sus) / d) &&
                        e.release_dec == (release == 0 ? full : full / release);
        sw.expect(ok, k);
    }
}

void adsr_scenarios() {
    for (const auto& sc : kAdsrScenarios) {
        // The first failing step of a scenario ends its replay.
        qx_ref::replay_adsr(
            sc, [](uint16_t n, int32_t out, int32_t want, uint8_t state, uint8_t want_state) {
                QX_EXPECT_EQ(out, want) << "step " << n;
                QX_EXPECT_EQ(state, want_state) << "step " << n;
                return out == want && state == want_state;
            });
    }
}

// Sustain level mapping over the whole argument scale: s << 15 for 0..32768, output s
// clamped to 32767, and the first decay step enters sustain at exactly that output.
void adsr_sustain_scale() {
    for (int32_t s = -3; s <= 32771; ++s) {
        qx_adsr_t e;
        qx_adsr_init(&e, 0, 0, s, 0);
        const int32_t c = s < 0 ? 0 : s > 32768 ? 32768 : s;
        QX_ASSERT_EQ(e.sustain, c << 15) << s;
        qx_adsr_trigger(&e);
        QX_ASSERT_EQ(qx_adsr_step(&e), 32767) << s;
        QX_ASSERT_EQ(qx_adsr_step(&e), c > 32767 ? 32767 : c) << s;
        QX_ASSERT_EQ(e.state, QX_ADSR_SUSTAIN) << s;
    }
}

void adsr_null_record() {
    qx_adsr_init(nullptr, 64, 32, 0x4000, 64);
    qx_adsr_trigger(nullptr);
    qx_adsr_release(nullptr);
    QX_EXPECT_EQ(qx_adsr_step(nullptr), 0);
}

void adsr_unknown_state() {
    qx_adsr_t e;
    qx_adsr_init(&e, 64, 32, 0x4000, 64);
    const uint8_t unknown[] = {5, 0x80, 0xFF};
    for (uint8_t st : unknown) {
        e.state = st;
        e.level = 0x30000000;
        QX_EXPECT_EQ(qx_adsr_step(&e), 0) << (int)st;
        QX_EXPECT_EQ(e.level, 0) << (int)st;
        QX_EXPECT_EQ(e.state, st) << (int)st; // left as it was
    }
}

// A record filled with extreme words by the caller: every stage keeps to defined arithmetic
// (the sanitizer build checks) and the output stays within 0..32767.
void adsr_extreme_records() {
    const int32_t words[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, QX_ADSR_FULL, INT32_MAX};
    for (uint8_t st = 0; st <= 4; ++st) {
        for (int32_t level : words) {
            for (int32_t rate : words) {
                qx_adsr_t e{st, level, words[(unsigned)rate & 3], rate, rate, rate};
                for (int k = 0; k < 3; ++k) {
                    const int out = qx_adsr_step(&e);
                    QX_ASSERT_GE(out, 0);
                    QX_ASSERT_LE(out, 32767);
                }
            }
        }
    }
}

} // namespace

QX_SUITE(signal) {
    QX_RUN(waves_listed);
    QX_RUN(waves_every_phase);
    QX_RUN(triangle_symmetry_and_slope);
    QX_RUN(tri_morph_shape);
    QX_RUN(noise_listed);
    QX_RUN(noise_shift_register);
    QX_RUN(adsr_init_fields);
    QX_RUN(adsr_rates_exact);
    QX_RUN(adsr_scenarios);
    QX_RUN(adsr_sustain_scale);
    QX_RUN(adsr_null_record);
    QX_RUN(adsr_unknown_state);
    QX_RUN(adsr_extreme_records);
}
