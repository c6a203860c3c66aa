// signal_checks.cpp - the waveform generators, the noise register and the ADSR envelope on
// the target: the listed samples, sequences, record fields and scenarios of
// tests/cases/signal_cases.h, and the exact shape of each waveform over all 65536 phases.
#include "runner.h"

#include "cases/signal_cases.h"
#include "support/signal_reference.h"
#include "qx_math.h"

namespace qx_embedded {

namespace {

template <unsigned N, typename F>
void check_waves(const char* name, const QxWaveCase (&cases)[N], F f) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(f(cases[i].phase), cases[i].expected, name, i);
}

template <unsigned N, typename F>
void check_waves2(const char* name, const QxWave2Case (&cases)[N], F f) {
    for (unsigned i = 0; i < N; ++i)
        check_eq(f(cases[i].phase, cases[i].arg), cases[i].expected, name, i);
}

template <unsigned N>
void check_noise(const char* name, uint32_t seed, const QxNoiseStep (&steps)[N],
                 uint32_t* state_out = nullptr) {
    uint32_t s = seed;
    for (unsigned i = 0; i < N; ++i) {
        check_eq(qx_wave_noise(&s), steps[i].sample, name, i);
        check_eq(s, steps[i].state, name, i);
    }
    if (state_out != nullptr) *state_out = s;
}

void listed_checks() {
    check_waves("kSqrCases", kSqrCases, qx_wave_sqr);
    check_waves("kSawCases", kSawCases, qx_wave_saw);
    check_waves("kTriCases", kTriCases, qx_wave_tri);
    check_waves2("kPwmCases", kPwmCases, qx_wave_pwm);
    check_waves2("kTriMorphCases", kTriMorphCases, qx_wave_tri_morph);

    uint32_t s = 0;
    check_noise("kNoiseFromDeadBeef", kNoiseSeedDeadBeef, kNoiseFromDeadBeef, &s);
    for (unsigned i = 0; i < sizeof kNoiseFromDeadBeefNext / sizeof kNoiseFromDeadBeefNext[0]; ++i)
        check_eq(qx_wave_noise(&s), kNoiseFromDeadBeefNext[i], "kNoiseFromDeadBeefNext", i);
    check_noise("kNoiseFromOne", 1u, kNoiseFromOne);
    check_noise("kNoiseFromZero", 0u, kNoiseFromZero);
    check_eq(qx_wave_noise(nullptr), 0, "qx_wave_noise without a state", 0);
}

void adsr_init_checks() {
    for (unsigned i = 0; i < sizeof kAdsrInitCases / sizeof kAdsrInitCases[0]; ++i) {
        const QxAdsrInitCase& c = kAdsrInitCases[i];
        qx_adsr_t e;
        e.state = 99; // init must overwrite whatever the record held
        e.level = 12345;
        qx_adsr_init(&e, c.p.attack, c.p.decay, c.p.sustain, c.p.release);
        check_eq(e.state, QX_ADSR_IDLE, "kAdsrInitCases.state", i);
        check_eq(e.level, 0, "kAdsrInitCases.level", i);
        check_eq(e.sustain, c.sustain, "kAdsrInitCases.sustain", i);
        check_eq(e.attack_inc, c.attack_inc, "kAdsrInitCases.attack_inc", i);
        check_eq(e.decay_dec, c.decay_dec, "kAdsrInitCases.decay_dec", i);
        check_eq(e.release_dec, c.release_dec, "kAdsrInitCases.release_dec", i);
    }
}

// Each scenario: init, then steps 1..last with the trigger, release and retrigger before the
// listed steps; every step inside a run is checked for its output and stage. One check per
// scenario, reporting the first failing step.
void adsr_scenarios() {
    for (unsigned i = 0; i < sizeof kAdsrScenarios / sizeof kAdsrScenarios[0]; ++i) {
        const QxAdsrScenario& sc = kAdsrScenarios[i];
        Sweep sw(sc.name);
        qx_ref::replay_adsr(
            sc, [&sw](uint16_t n, int32_t out, int32_t want, uint8_t state, uint8_t want_state) {
                sw.expect(out == want && state == want_state, n);
                return true;
            });
    }
}

void adsr_edges() {
    // Sustain mapping over the whole scale: s << 15 for 0..32768, clamped outside; the first
    // decay step enters the sustain stage at exactly that output (clamped to 32767).
    Sweep sustain("qx_adsr sustain scale -3..32771 (input: sustain)");
    for (int32_t s = -3; s <= 32771; ++s) {
        qx_adsr_t e;
        qx_adsr_init(&e, 0, 0, s, 0);
        const int32_t c = s < 0 ? 0 : s > 32768 ? 32768 : s;
        bool ok = e.sustain == c << 15;
        qx_adsr_trigger(&e);
        ok = ok && qx_adsr_step(&e) == 32767;
        ok = ok && qx_adsr_step(&e) == (c > 32767 ? 32767 : c) && e.state == QX_ADSR_SUSTAIN;
        sustain.expect(ok, s);
    }

    // No record: nothing happens, a step gives 0.
    qx_adsr_init(nullptr, 64, 32, 0x4000, 64);
    qx_adsr_trigger(nullptr);
    qx_adsr_release(nullptr);
    check_eq(qx_adsr_step(nullptr), 0, "qx_adsr_step without a record", 0);

    // An unknown stage is silent: output 0, level 0, the stage left as it was.
    const uint8_t unknown[] = {5, 0x80, 0xFF};
    for (unsigned i = 0; i < sizeof unknown; ++i) {
        qx_adsr_t e;
        qx_adsr_init(&e, 64, 32, 0x4000, 64);
        e.state = unknown[i];
        e.level = 0x30000000;
        check_eq(qx_adsr_step(&e), 0, "unknown stage: output", i);
        check_eq(e.level, 0, "unknown stage: level", i);
        check_eq(e.state, unknown[i], "unknown stage: stage kept", i);
    }

    // A record filled with extreme words by the caller: the output stays within 0..32767.
    const int32_t words[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, QX_ADSR_FULL, INT32_MAX};
    Sweep extreme("qx_adsr_step of extreme records within 0..32767 (stage * 100 + l * 10 + r)");
    for (uint8_t st = 0; st <= 4; ++st) {
        for (unsigned l = 0; l < 7; ++l) {
            for (unsigned r = 0; r < 7; ++r) {
                const int32_t rate = words[r];
                qx_adsr_t e{st, words[l], words[(unsigned)rate & 3u], rate, rate, rate};
                bool ok = true;
                for (int k = 0; k < 3; ++k) {
                    const int32_t out = qx_adsr_step(&e);
                    ok = ok && out >= 0 && out <= 32767;
                }
                extreme.expect(ok, st * 100 + l * 10 + r);
            }
        }
    }
}

// ---- Every phase ---------------------------------------------------------------------------

using qx_ref::kDuties;

void wave_sweeps() {
    Sweep sqr("qx_wave_sqr: +32767 below 0x8000, -32767 from it"),
        pwm("qx_wave_pwm: +32767 below the duty, -32767 from it; 0x8000 is the square"),
        saw("qx_wave_saw == phase - 32768, phase 0 pulled in to -32767"),
        tri_range("qx_wave_tri within -32767..32767"),
        tri_mirror("qx_wave_tri mirror about the peak, second half negated"),
        tri_slope("qx_wave_tri slope 2, 1 at the clamped peaks");
    for (uint32_t p = 0; p < 0x10000; ++p) {
        const auto ph = (uint16_t)p;
        const int32_t s = qx_wave_sqr(ph), w = qx_wave_saw(ph), t = qx_wave_tri(ph);
        sqr.expect(s == (p < 0x8000 ? 32767 : -32767), p);
        bool ok = s == qx_wave_pwm(ph, 0x8000);
        for (uint16_t d : kDuties)
            ok = ok && qx_wave_pwm(ph, d) == (p < d ? 32767 : -32767);
        pwm.expect(ok, p);
        saw.expect(w == (p == 0 ? -32767 : (int32_t)p - 32768), p);
        tri_range.expect(t >= -32767 && t <= 32767, p);
        if (p <= 0x8000) {
            const bool mirrored = qx_wave_tri((uint16_t)(0x8000 - p)) == t;
            tri_mirror.expect(
                mirrored && (p == 0x8000 || qx_wave_tri((uint16_t)(0x8000 + p)) == -t), p);
        }
        const int32_t d = qx_wave_tri((uint16_t)(p + 1)) - t;
        const bool at_peak = p == 0x3FFF || p == 0x4000 || p == 0xBFFF || p == 0xC000;
        tri_slope.expect((d < 0 ? -d : d) == (at_peak ? 1 : 2), p);
    }
}

// Break points spread over the range plus the edges, every phase for each: the exact
// truncated ramps (up to the break point, down after it), computed here in 64 bits. Each
// sample is one 32-bit division, a library call on Cortex-M0. Failing inputs are reported
// as break point * 65536 + phase.
void tri_morph_sweep() {
    Sweep sw("qx_wave_tri_morph exact ramps (brk << 16 | phase)");
    uint32_t brks[32];
    unsigned n = 0;
    for (uint32_t b = 0; b < 0x10000; b += 4093)
        brks[n++] = b;
    const uint32_t edges[] = {1u, 2u, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu};
    for (uint32_t b : edges)
        brks[n++] = b;
    for (unsigned k = 0; k < n; ++k) {
        const uint32_t brk = brks[k], b = brk == 0 ? 1 : brk;
        for (uint32_t p = 0; p < 0x10000; ++p) {
            const int32_t v = qx_wave_tri_morph((uint16_t)p, (uint16_t)brk);
            const int64_t want = p < b         ? (int64_t)p * 32767 / b
                                 : b == 0xFFFF ? 32767
                                               : (int64_t)(0xFFFF - p) * 32767 / (0xFFFF - b);
            sw.expect(v == want, (int64_t)brk * 65536 + p);
        }
    }
}

// The noise register against an independent form of its step (the feedback as a masked
// subtraction), through seeds whose states reach a zero top half (where the sample would be
// -32768 and is pulled in to -32767).
void noise_sweep() {
    Sweep sw("qx_wave_noise state and sample (seed index * 2^32 + step)");
    const uint32_t seeds[] = {0xDEADBEEFu, 1u,          0x0000FFFFu, 0x00010000u,
                              0x0001FFFEu, 0x80000000u, 0xFFFFFFFFu};
    for (unsigned i = 0; i < sizeof seeds / sizeof seeds[0]; ++i) {
        uint32_t s = seeds[i], ref = seeds[i];
        for (int k = 0; k < 4000; ++k) {
            ref = (ref >> 1) ^ (0xD0000001u & (0u - (ref & 1u)));
            const int32_t v = qx_wave_noise(&s);
            const int32_t top = (int32_t)(ref >> 16);
            sw.expect(s == ref && v == (top == 0 ? -32767 : top - 32768),
                      (int64_t)i * 4294967296 + k);
        }
    }
}

} // namespace

void signal_checks() {
    listed_checks();
    adsr_init_checks();
    adsr_scenarios();
    adsr_edges();
    wave_sweeps();
    tri_morph_sweep();
    noise_sweep();
}

} // namespace qx_embedded

QX_SUITE(signal) {
    QX_RUN(qx_embedded::signal_checks);
}
