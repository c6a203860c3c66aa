// Waveform generators and the ADSR envelope.
#include "qx_math.h"
#include "cases/signal_cases.h"
#include "support/signal_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using qx_ref::kDuties;

TEST(Waves, ListedSamples) {
    for (const auto& c : kSqrCases)
        EXPECT_EQ(qx_wave_sqr(c.phase), c.expected) << c.phase;
    for (const auto& c : kSawCases)
        EXPECT_EQ(qx_wave_saw(c.phase), c.expected) << c.phase;
    for (const auto& c : kTriCases)
        EXPECT_EQ(qx_wave_tri(c.phase), c.expected) << c.phase;
    for (const auto& c : kPwmCases)
        EXPECT_EQ(qx_wave_pwm(c.phase, c.arg), c.expected) << c.phase << " duty " << c.arg;
    for (const auto& c : kTriMorphCases)
        EXPECT_EQ(qx_wave_tri_morph(c.phase, c.arg), c.expected) << c.phase << " brk " << c.arg;
}

// Every phase: the bipolar generators stay in -32767..32767 and follow their defining rule.
TEST(Waves, AllPhasesBipolarAndExact) {
    for (uint32_t p = 0; p < 0x10000; ++p) {
        const auto ph = (uint16_t)p;
        const int sqr = qx_wave_sqr(ph), saw = qx_wave_saw(ph), tri = qx_wave_tri(ph);
        ASSERT_EQ(sqr, p < 0x8000 ? 32767 : -32767) << p;
        ASSERT_EQ(sqr, qx_wave_pwm(ph, 0x8000)) << p; // 50 % pulse is the square
        ASSERT_EQ(saw, p == 0 ? -32767 : (int)p - 32768) << p;
        ASSERT_GE(tri, -32767) << p;
        ASSERT_LE(tri, 32767) << p;
        for (uint16_t d : kDuties) {
            ASSERT_EQ(qx_wave_pwm(ph, d), p < d ? 32767 : -32767) << p << " duty " << d;
        }
    }
}

TEST(Waves, TriangleSymmetryAndSlope) {
    for (uint32_t p = 0; p <= 0x8000; ++p) {
        // Mirror about the peak in the first half...
        ASSERT_EQ(qx_wave_tri((uint16_t)p), qx_wave_tri((uint16_t)(0x8000 - p))) << p;
        // ...and the second half is the first one negated.
        if (p < 0x8000) {
            ASSERT_EQ(qx_wave_tri((uint16_t)(0x8000 + p)), -qx_wave_tri((uint16_t)p)) << p;
        }
    }
    // Slope 2 everywhere but the four steps into and out of the clamped peaks.
    for (uint32_t p = 0; p < 0x10000; ++p) {
        const int d = qx_wave_tri((uint16_t)(p + 1)) - qx_wave_tri((uint16_t)p);
        const bool at_peak = p == 0x3FFF || p == 0x4000 || p == 0xBFFF || p == 0xC000;
        ASSERT_EQ(std::abs(d), at_peak ? 1 : 2) << p;
    }
}

TEST(Waves, TriMorphShapeForManyBreakPoints) {
    // Every 251st break point plus the edges; every phase for each.
    uint32_t brks[300];
    int n = 0;
    for (uint32_t b = 0; b < 0x10000; b += 251)
        brks[n++] = b;
    for (uint32_t b : {1u, 2u, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu})
        brks[n++] = b;
    for (int k = 0; k < n; ++k) {
        const uint32_t brk = brks[k], b = brk == 0 ? 1 : brk;
        int prev = -1;
        for (uint32_t p = 0; p < 0x10000; ++p) {
            const int v = qx_wave_tri_morph((uint16_t)p, (uint16_t)brk);
            ASSERT_GE(v, 0) << p << " brk " << brk;
            ASSERT_LE(v, 32767) << p << " brk " << brk;
            // Exact value of the truncated ramps (computed in 64 bits here).
            int64_t want = p < b         ? (int64_t)p * 32767 / b
                           : b == 0xFFFF ? 32767
                                         : (int64_t)(0xFFFF - p) * 32767 / (0xFFFF - b);
            ASSERT_EQ(v, want) << p << " brk " << brk;
            // Rises up to the break point, falls after it.
            if (p > 0 && p <= b) {
                ASSERT_GE(v, prev) << p << " brk " << brk;
            } else if (p > b) {
                ASSERT_LE(v, prev) << p << " brk " << brk;
            }
            prev = v;
        }
        EXPECT_EQ(qx_wave_tri_morph((uint16_t)b, (uint16_t)brk), 32767) << brk;
        EXPECT_EQ(qx_wave_tri_morph(0, (uint16_t)brk), 0) << brk;
    }
}

TEST(Noise, ListedSequences) {
    uint32_t s = kNoiseSeedDeadBeef;
    for (const auto& st : kNoiseFromDeadBeef) {
        EXPECT_EQ(qx_wave_noise(&s), st.sample);
        EXPECT_EQ(s, st.state);
    }
    for (int16_t want : kNoiseFromDeadBeefNext)
        EXPECT_EQ(qx_wave_noise(&s), want);

    s = 1;
    for (const auto& st : kNoiseFromOne) {
        EXPECT_EQ(qx_wave_noise(&s), st.sample);
        EXPECT_EQ(s, st.state);
    }
    s = 0;
    for (const auto& st : kNoiseFromZero) {
        EXPECT_EQ(qx_wave_noise(&s), st.sample);
        EXPECT_EQ(s, st.state);
    }
    EXPECT_EQ(qx_wave_noise(nullptr), 0);
}

TEST(Noise, StepIsTheShiftRegisterAndNeverMinus32768) {
    // Against an independent formulation of the step (feedback as a masked subtraction) and
    // through states whose top half is 0, where the sample would be -32768.
    const uint32_t seeds[] = {0xDEADBEEFu, 1u,          0x0000FFFFu, 0x00010000u,
                              0x0001FFFEu, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        uint32_t s = seed, ref = seed;
        for (int i = 0; i < 20000; ++i) {
            ref = (ref >> 1) ^ (0xD0000001u & (0u - (ref & 1u)));
            const int v = qx_wave_noise(&s);
            ASSERT_EQ(s, ref) << seed << " step " << i;
            const int top = (int)(ref >> 16);
            ASSERT_EQ(v, top == 0 ? -32767 : top - 32768) << seed << " step " << i;
        }
    }
    // A state with top half 0 after the step: 0x0001FFFE shifts to 0x0000FFFF.
    uint32_t s = 0x0001FFFEu;
    EXPECT_EQ(qx_wave_noise(&s), -32767);
    EXPECT_EQ(s, 0x0000FFFFu);
    // Copying the word forks the sequence; restoring the seed replays it.
    uint32_t a = 0x12345678u, b = a;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(qx_wave_noise(&a), qx_wave_noise(&b));
}

TEST(Adsr, InitFields) {
    for (const auto& c : kAdsrInitCases) {
        qx_adsr_t e;
        e.state = 99;
        e.level = 12345;
        qx_adsr_init(&e, c.p.attack, c.p.decay, c.p.sustain, c.p.release);
        SCOPED_TRACE(testing::Message()
                     << c.p.attack << " " << c.p.decay << " " << c.p.sustain << " " << c.p.release);
        EXPECT_EQ(e.state, QX_ADSR_IDLE);
        EXPECT_EQ(e.level, 0);
        EXPECT_EQ(e.sustain, c.sustain);
        EXPECT_EQ(e.attack_inc, c.attack_inc);
        EXPECT_EQ(e.decay_dec, c.decay_dec);
        EXPECT_EQ(e.release_dec, c.release_dec);
    }
}

TEST(Adsr, Scenarios) {
    for (const auto& sc : kAdsrScenarios) {
        SCOPED_TRACE(sc.name);
        // The first failing step of a scenario ends its replay.
        qx_ref::replay_adsr(
            sc, [](uint16_t n, int32_t out, int32_t want, uint8_t state, uint8_t want_state) {
                EXPECT_EQ(out, want) << "step " << n;
                EXPECT_EQ(state, want_state) << "step " << n;
                return out == want && state == want_state;
            });
    }
}

// Sustain level mapping over the whole argument scale: s << 15 for 0..32768, output s
// clamped to 32767, and the first decay step enters sustain at exactly that output.
TEST(Adsr, SustainScale) {
    for (int32_t s = -3; s <= 32771; ++s) {
        qx_adsr_t e;
        qx_adsr_init(&e, 0, 0, s, 0);
        const int32_t c = s < 0 ? 0 : s > 32768 ? 32768 : s;
        ASSERT_EQ(e.sustain, c << 15) << s;
        qx_adsr_trigger(&e);
        ASSERT_EQ(qx_adsr_step(&e), 32767) << s;
        ASSERT_EQ(qx_adsr_step(&e), c > 32767 ? 32767 : c) << s;
        ASSERT_EQ(e.state, QX_ADSR_SUSTAIN) << s;
    }
}

TEST(Adsr, NullRecord) {
    qx_adsr_init(nullptr, 64, 32, 0x4000, 64);
    qx_adsr_trigger(nullptr);
    qx_adsr_release(nullptr);
    EXPECT_EQ(qx_adsr_step(nullptr), 0);
}

TEST(Adsr, UnknownStateIsIdle) {
    qx_adsr_t e;
    qx_adsr_init(&e, 64, 32, 0x4000, 64);
    for (uint8_t st : {(uint8_t)5, (uint8_t)0x80, (uint8_t)0xFF}) {
        e.state = st;
        e.level = 0x30000000;
        EXPECT_EQ(qx_adsr_step(&e), 0) << (int)st;
        EXPECT_EQ(e.level, 0) << (int)st;
        EXPECT_EQ(e.state, st) << (int)st; // left as it was
    }
}

// A record filled with extreme words by the caller: every stage keeps to defined arithmetic
// (the sanitizer build checks) and the output stays within 0..32767.
TEST(Adsr, ExtremeRecordContentsStayDefined) {
    const int32_t words[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, QX_ADSR_FULL, INT32_MAX};
    for (uint8_t st = 0; st <= 4; ++st) {
        for (int32_t level : words) {
            for (int32_t rate : words) {
                qx_adsr_t e{st, level, words[(unsigned)rate & 3], rate, rate, rate};
                for (int k = 0; k < 3; ++k) {
                    const int out = qx_adsr_step(&e);
                    ASSERT_GE(out, 0);
                    ASSERT_LE(out, 32767);
                }
            }
        }
    }
}

} // namespace
