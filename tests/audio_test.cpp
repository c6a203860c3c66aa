// Audio blocks: oscillators, band-limited waves, envelopes over buffers, gain, mix, biquads
// and their design, against double-precision and exact wide-integer references.
#include "qx_math.h"
#include "cases/audio_cases.h"
#include "support/audio_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Renderer = void (*)(qx_osc_t*, int16_t*, size_t);

// ---- Oscillators ---------------------------------------------------------------------------

TEST(Oscillator, ListedIncrements) {
    for (const auto& c : kIncrementCases)
        EXPECT_EQ(qx_osc_increment(c.freq, c.radix, c.sample_rate), c.expected)
            << c.freq << " at radix " << c.radix << ", " << c.sample_rate << " Hz";
}

// The increment is the nearest one to the exact ratio (exact quotient and remainder in 64 bits), so
// the frequency error is at most sample_rate / 2^33.
TEST(Oscillator, IncrementIsNearest) {
    const uint32_t rates[] = {8000, 44100, 48000, 96000, 1, 0xFFFFFFFFu};
    const uint32_t radixes[] = {0, 8, 16, 24, 31};
    for (uint32_t rate : rates) {
        for (uint32_t r : radixes) {
            for (int32_t f = 1; f > 0 && f < 0x7FFFFFFF; f = (int32_t)(f * 3LL / 2 + 7)) {
                const uint64_t num = (uint64_t)f << 32, den = (uint64_t)rate << r;
                const uint64_t rem = num % den; // round half up: up when 2 rem >= den
                const uint32_t want = (uint32_t)(num / den + (rem >= den - rem ? 1 : 0));
                ASSERT_EQ(qx_osc_increment(f, r, rate), want) << f << " " << r << " " << rate;
                ASSERT_EQ(qx_osc_increment(-f, r, rate), 0u - want) << f << " " << r;
            }
        }
    }
}

TEST(Oscillator, InitAndSetFrequency) {
    qx_osc_t o{123u, 456u};
    qx_osc_set_freq(&o, 440, 0, 48000);
    EXPECT_EQ(o.phase, 123u);
    EXPECT_EQ(o.inc, 39370534u);
    qx_osc_init(&o, 1000, 0, 48000);
    EXPECT_EQ(o.phase, 0u);
    EXPECT_EQ(o.inc, 89478485u);
    qx_osc_init(nullptr, 1000, 0, 48000);
    qx_osc_set_freq(nullptr, 1000, 0, 48000);
}

TEST(Oscillator, ListedSines) {
    for (const auto& c : kSineCases) {
        qx_osc_t o{c.phase, 0};
        int16_t s = 1;
        qx_osc_sine(&o, &s, 1);
        EXPECT_EQ(s, c.expected) << std::hex << c.phase;
    }
}

// 2^24 phases spread over the cycle with every low-bit pattern moving: within 2.2 Q15 steps
// of 32768 sin (clamped to 32767), odd, and within 1 step of qx_sin_bam / 2 on the BAM grid.
TEST(Oscillator, SineAgainstDouble) {
    const size_t n = 1u << 16;
    std::vector<int16_t> buf(n);
    double worst = 0;
    qx_osc_t o{0x1234u, 0x10000u * 0x100u + 0x9Du}; // 256 passes of 2^16 samples
    for (int pass = 0; pass < 256; ++pass) {
        const uint32_t start = o.phase;
        qx_osc_sine(&o, buf.data(), n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = start + (uint32_t)i * (0x10000u * 0x100u + 0x9Du);
            const double want = std::min(32767.0, 32768.0 * std::sin(2 * kPi * p / 4294967296.0));
            const double want_c = std::max(-32767.0, want);
            worst = std::max(worst, std::fabs(buf[i] - want_c));
            ASSERT_LE(std::fabs(buf[i] - want_c), 2.2) << std::hex << p;
        }
    }
    RecordProperty("worst_sine_error_q15", std::to_string(worst));
    for (uint32_t top = 0; top < 0x10000; ++top) {
        int16_t a, b;
        qx_osc_t o1{top << 16, 0}, o2{(top << 16) ^ 0x80000000u, 0};
        qx_osc_sine(&o1, &a, 1);
        qx_osc_sine(&o2, &b, 1);
        ASSERT_EQ(a, -b) << top;
        ASSERT_LE(std::abs(2 * a - qx_sin_bam((uint16_t)top)), 3) << top;
    }
}

// The naive renderers equal the single-sample generators of phase >> 16 at every one of the
// 65536 top halves, with the low half moving too.
TEST(Oscillator, NaiveWavesMatchGenerators) {
    const size_t n = 0x10000;
    std::vector<int16_t> buf(n);
    const uint32_t inc = 0x10001u, start = 0xFFFF8000u;
    auto check = [&](const char* name, Renderer r, int16_t (*g)(uint16_t)) {
        qx_osc_t o{start, inc};
        r(&o, buf.data(), n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = start + (uint32_t)i * inc;
            ASSERT_EQ(buf[i], g((uint16_t)(p >> 16))) << name << " " << std::hex << p;
        }
        EXPECT_EQ(o.phase, start + (uint32_t)n * inc) << name;
    };
    check("saw", qx_osc_saw, qx_wave_saw);
    check("square", qx_osc_square, qx_wave_sqr);
    check("tri", qx_osc_tri, qx_wave_tri);
    for (uint16_t w : {0x0000, 0x0001, 0x4000, 0x8000, 0xC000, 0xFFFF}) {
        qx_osc_t o{start, inc};
        qx_osc_pulse(&o, buf.data(), n, w);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = start + (uint32_t)i * inc;
            ASSERT_EQ(buf[i], qx_wave_pwm((uint16_t)(p >> 16), w)) << w << " " << std::hex << p;
        }
    }
}

void pulse_quarter(qx_osc_t* o, int16_t* out, size_t n) {
    qx_osc_pulse(o, out, n, 0x4000);
}
void pulse_quarter_bl(qx_osc_t* o, int16_t* out, size_t n) {
    qx_osc_pulse_bl(o, out, n, 0x4000);
}

const Renderer kRenderers[] = {qx_osc_sine,   qx_osc_saw,    qx_osc_square,    qx_osc_tri,
                               pulse_quarter, qx_osc_saw_bl, qx_osc_square_bl, pulse_quarter_bl};

// A block rendered in pieces of any length equals the block rendered at once; n = 0 and null
// arguments change nothing.
TEST(Oscillator, BlocksJoinAndNullsAreSafe) {
    const uint32_t incs[] = {39370534u,   447392427u,  0x40000000u, 0x7FFFFFFFu,
                             0x80000000u, 0xFFFF0000u, 1u,          0u};
    for (Renderer r : kRenderers) {
        for (uint32_t inc : incs) {
            std::vector<int16_t> whole(1000), parts(1000);
            qx_osc_t a{0x89ABCDEFu, inc}, b = a;
            r(&a, whole.data(), whole.size());
            size_t at = 0, len = 0;
            while (at < parts.size()) {
                len = std::min(parts.size() - at, len % 67 + 1);
                r(&b, parts.data() + at, len);
                at += len;
                len = len * 7 + 3;
            }
            ASSERT_EQ(whole, parts) << inc;
            ASSERT_EQ(a.phase, 0x89ABCDEFu + 1000u * inc);
            ASSERT_EQ(b.phase, a.phase);
            for (int16_t s : whole)
                ASSERT_TRUE(s >= -32767 && s <= 32767) << inc;
        }
        qx_osc_t o{5u, 7u};
        int16_t s = 99;
        r(&o, nullptr, 0);
        r(&o, nullptr, 10);
        r(&o, &s, 0);
        r(nullptr, &s, 1);
        r(nullptr, nullptr, 0);
        EXPECT_EQ(o.phase, 5u);
        EXPECT_EQ(s, 99);
    }
}

// ---- Band-limited waves --------------------------------------------------------------------

// Power of the component at `freq` Hz of a signal at 48 kHz (DFT at one frequency).
double power_at(const std::vector<int16_t>& x, double freq) {
    double re = 0, im = 0;
    const double w = 2 * kPi * freq / 48000.0;
    for (size_t i = 0; i < x.size(); ++i) {
        re += x[i] * std::cos(w * (double)i);
        im += x[i] * std::sin(w * (double)i);
    }
    return (re * re + im * im) / ((double)x.size() * x.size());
}

// At 48 kHz a 5 kHz wave has its harmonics and all its aliases on the 1 kHz grid: 4800
// samples hold exactly 500 cycles. Harmonics are the multiples of 5 kHz below 24 kHz; every
// other grid line below 24 kHz holds only folded (aliased) energy.
struct Spectrum {
    double harmonic = 0, aliased = 0;
};

Spectrum spectrum(Renderer r, uint32_t start) {
    std::vector<int16_t> x(4800);
    qx_osc_t o{start, qx_osc_increment(5000, 0, 48000)};
    r(&o, x.data(), x.size());
    Spectrum s;
    for (int k = 1; k < 24; ++k)
        (k % 5 == 0 ? s.harmonic : s.aliased) += power_at(x, 1000.0 * k);
    return s;
}

TEST(BandLimited, AliasingAtLeast20dBBelowNaive) {
    struct Pair {
        const char* name;
        Renderer naive, limited;
    };
    const Pair pairs[] = {{"saw", qx_osc_saw, qx_osc_saw_bl},
                          {"square", qx_osc_square, qx_osc_square_bl},
                          {"pulse 25%", pulse_quarter, pulse_quarter_bl}};
    for (const Pair& p : pairs) {
        for (uint32_t start : {0u, 0x12345678u, 0x9E3779B9u}) {
            const Spectrum a = spectrum(p.naive, start), b = spectrum(p.limited, start);
            const double gain_db = 10 * std::log10(b.aliased / a.aliased);
            const double harm_db = 10 * std::log10(b.harmonic / a.harmonic);
            RecordProperty(std::string(p.name) + "_aliasing_change_db", std::to_string(gain_db));
            std::printf("%-9s start %08x: aliased energy %6.1f dB (naive %6.1f dB) re full "
                        "scale, %5.1f dB change; harmonics %4.1f dB change\n",
                        p.name, start, 10 * std::log10(b.aliased / 1073741824.0),
                        10 * std::log10(a.aliased / 1073741824.0), gain_db, harm_db);
            EXPECT_LE(gain_db, -20.0) << p.name << " start " << start;
            EXPECT_GE(harm_db, -3.0) << p.name; // the harmonics themselves stay
        }
    }
}

// Away from the jumps (more than two samples) the band-limited waves are the naive ones;
// near them they stay between the two sides of the jump.
TEST(BandLimited, NaiveAwayFromJumps) {
    const uint32_t incs[] = {89478485u, 447392427u, 0x3FFFFFFFu, 12345u, 0x2000000u};
    for (uint32_t inc : incs) {
        const size_t n = 4096;
        std::vector<int16_t> a(n), b(n);
        for (uint16_t w : {0x8000, 0x4000, 0x0100, 0xFF00, 0x0000, 0xFFFF}) {
            qx_osc_t o1{0x7000000u, inc}, o2 = o1;
            qx_osc_pulse(&o1, a.data(), n, w);
            qx_osc_pulse_bl(&o2, b.data(), n, w);
            for (size_t i = 0; i < n; ++i) {
                const uint32_t p = 0x7000000u + (uint32_t)i * inc, e = (uint32_t)w << 16;
                const auto far = [&](uint32_t d) { return d / 2 >= inc && (0u - d) / 2 >= inc; };
                if (far(p) && far(p - e)) {
                    ASSERT_EQ(a[i], b[i]) << inc << " " << i;
                }
            }
            if (w == 0x0000 || w == 0xFFFF) continue;
        }
        qx_osc_t o1{0x7000000u, inc}, o2 = o1;
        qx_osc_saw(&o1, a.data(), n);
        qx_osc_saw_bl(&o2, b.data(), n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = 0x7000000u + (uint32_t)i * inc;
            if (p / 2 >= inc && (0u - p) / 2 >= inc) {
                ASSERT_EQ(a[i], b[i]) << inc << " " << i;
            }
        }
    }
    // Width 0 has coinciding rising and falling jumps: the residuals cancel.
    std::vector<int16_t> a(512), b(512);
    qx_osc_t o1{0, 447392427u}, o2 = o1;
    qx_osc_pulse(&o1, a.data(), a.size(), 0);
    qx_osc_pulse_bl(&o2, b.data(), b.size(), 0);
    EXPECT_EQ(a, b);
}

// The residual shape against the B-spline step in double: a band-limited saw sampled right
// at its jump sits at the midpoint, and each sample lies within 8 steps of the smoothed step.
TEST(BandLimited, ResidualAgainstDouble) {
    auto cdf = [](double u) {      // integral of the cubic B-spline on [-2, 2], from -2 to u
        auto half = [](double v) { // v >= 0
            if (v >= 2) return 1.0;
            if (v >= 1) return 1 - std::pow(2 - v, 4) / 24;
            return 0.5 + 2 * v / 3 - v * v * v / 3 + v * v * v * v / 8;
        };
        return u >= 0 ? half(u) : 1 - half(-u);
    };
    const uint32_t incs[] = {447392427u, 89478485u, 0x30000000u, 40000u};
    for (uint32_t inc : incs) {
        std::vector<int16_t> s(600);
        qx_osc_t o{0x9E3779B9u, inc};
        qx_osc_saw_bl(&o, s.data(), s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const uint32_t p = 0x9E3779B9u + (uint32_t)i * inc;
            // Naive saw plus the smoothed step minus the ideal one, at the nearest jumps.
            const double naive = qx_wave_saw((uint16_t)(p >> 16));
            const double after = (double)p / inc, before = (double)(0u - p) / inc;
            double v = naive;
            if (after < 2) v += 65534 * (1 - cdf(after));
            if (p != 0 && before < 2) v -= 65534 * cdf(-before);
            v = std::clamp(v, -32767.0, 32767.0);
            ASSERT_NEAR(s[i], v, 8.0) << inc << " " << i;
        }
    }
}

// ---- Envelope over a buffer ----------------------------------------------------------------

// Renders of every length, through every stage and weird records, against n single steps.
TEST(Envelope, RenderEqualsSteps) {
    struct Params {
        uint32_t a;
        int32_t d, s;
        uint32_t r;
    };
    const Params params[] = {{64, 32, 0x4000, 64},
                             {3, 5, 0x4000, 7},
                             {0, 0, 0x4000, 0},
                             {2, 2, -5, 2},
                             {1000, 300, 0, 50},
                             {7, 9, 32768, 11},
                             {5, 0x7FFFFFFF, 100, 0xFFFFFFFFu}};
    for (const Params& pr : params) {
        for (size_t block : {1u, 2u, 3u, 7u, 64u, 1000u}) {
            qx_adsr_t a, b;
            qx_adsr_init(&a, pr.a, pr.d, pr.s, pr.r);
            b = a;
            std::vector<int16_t> out(block);
            for (int round = 0; round < 60; ++round) {
                if (round == 1) qx_adsr_trigger(&a), qx_adsr_trigger(&b);
                if (round == 40) qx_adsr_release(&a), qx_adsr_release(&b);
                if (round == 47) qx_adsr_trigger(&a), qx_adsr_trigger(&b);
                if (round == 52) qx_adsr_release(&a), qx_adsr_release(&b);
                qx_adsr_render(&a, out.data(), block);
                for (size_t i = 0; i < block; ++i)
                    ASSERT_EQ(out[i], qx_adsr_step(&b)) << pr.a << " block " << block << " " << i;
                ASSERT_EQ(a.state, b.state);
                ASSERT_EQ(a.level, b.level);
            }
        }
    }
    // Records with extreme words in every stage, also outside the five.
    const int32_t words[] = {INT32_MIN, -1, 0, 1, 0x3FFFFFFF, QX_ADSR_FULL, INT32_MAX};
    for (uint8_t st : {0, 1, 2, 3, 4, 5, 0xFF}) {
        for (int32_t l : words) {
            for (int32_t r : words) {
                qx_adsr_t a{st, l, r, r, r, r}, b = a;
                int16_t out[5];
                qx_adsr_render(&a, out, 5);
                for (int i = 0; i < 5; ++i)
                    ASSERT_EQ(out[i], qx_adsr_step(&b)) << (int)st << " " << l << " " << r;
                ASSERT_EQ(a.state, b.state);
                ASSERT_EQ(a.level, b.level);
            }
        }
    }
}

TEST(Envelope, ApplyAndNulls) {
    qx_adsr_t a, b;
    qx_adsr_init(&a, 50, 40, 20000, 30);
    qx_adsr_trigger(&a);
    b = a;
    std::vector<int16_t> in(300), out(300);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (int16_t)(i % 3 == 0   ? -32768
                          : i % 3 == 1 ? 32767
                                       : (int)(i * 997 % 65536) - 32768);
    qx_adsr_apply(&a, in.data(), out.data(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const int32_t e = qx_adsr_step(&b);
        const double exact = in[i] * (double)e / 32768.0;
        ASSERT_EQ(out[i], (int16_t)std::floor(exact + 0.5)) << i;
    }
    ASSERT_EQ(a.level, b.level);
    // In place.
    std::vector<int16_t> buf = in;
    qx_adsr_t c;
    qx_adsr_init(&c, 50, 40, 20000, 30);
    qx_adsr_trigger(&c);
    qx_adsr_t d = c;
    qx_adsr_apply(&c, buf.data(), buf.data(), buf.size());
    qx_adsr_apply(&d, in.data(), out.data(), in.size());
    EXPECT_EQ(buf, out);

    int16_t z[4] = {1, 2, 3, 4};
    qx_adsr_render(nullptr, z, 4);
    EXPECT_EQ(z[0] | z[1] | z[2] | z[3], 0);
    qx_adsr_t e = a;
    qx_adsr_render(&e, nullptr, 4);
    qx_adsr_render(&e, nullptr, 0);
    qx_adsr_apply(&e, nullptr, z, 4);
    qx_adsr_apply(&e, z, nullptr, 4);
    EXPECT_EQ(e.level, a.level);
    EXPECT_EQ(e.state, a.state);
    int16_t one = 1000;
    qx_adsr_apply(nullptr, &one, &one, 1);
    EXPECT_EQ(one, 0);
}

// ---- Gain and mix --------------------------------------------------------------------------

int16_t sat(int64_t v) {
    return (int16_t)std::clamp<int64_t>(v, -32768, 32767);
}

TEST(GainMix, ListedEdges) {
    for (const auto& c : kGainCases) {
        int16_t out = 7;
        qx_gain(&c.in, &out, 1, c.gain, c.shift);
        EXPECT_EQ(out, c.expected) << c.in << " * " << c.gain << " << " << c.shift;
    }
    for (const auto& c : kMixCases) {
        int16_t acc = c.acc;
        qx_mix(&c.in, &acc, 1, c.gain);
        EXPECT_EQ(acc, c.expected) << c.acc << " + " << c.in << " * " << c.gain;
    }
}

// Every input sample against floor((in * gain * 2^shift + 2^14) / 2^15), saturated, in 64 bits.
TEST(GainMix, GainEveryInput) {
    std::vector<int16_t> in(0x10000), out(0x10000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (int16_t)((int)i - 32768);
    const int16_t gains[] = {-32768, -32767, -16384, -1, 0, 1, 12345, 16384, 32767};
    for (int16_t g : gains) {
        for (uint32_t sh : {0u, 1u, 3u, 14u, 15u}) {
            qx_gain(in.data(), out.data(), in.size(), g, sh);
            for (size_t i = 0; i < in.size(); ++i) {
                const int64_t prod = (int64_t)in[i] * g * ((int64_t)1 << sh);
                const int64_t want = (prod + 16384) >> 15; // floor
                ASSERT_EQ(out[i], sat(want)) << in[i] << " " << g << " " << sh;
            }
        }
    }
    std::vector<int16_t> same = in;
    qx_gain(same.data(), same.data(), same.size(), -20000, 2);
    qx_gain(in.data(), out.data(), in.size(), -20000, 2);
    EXPECT_EQ(same, out);
}

TEST(GainMix, MixEveryInputAndAccumulator) {
    std::vector<int16_t> in(0x10000), acc(0x10000);
    const int16_t accs[] = {-32768, -32767, -1, 0, 1, 16384, 32766, 32767};
    for (int16_t g : {(int16_t)-32768, (int16_t)-1, (int16_t)16384, (int16_t)32767}) {
        for (int16_t a0 : accs) {
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = (int16_t)((int)i - 32768);
            std::fill(acc.begin(), acc.end(), a0);
            qx_mix(in.data(), acc.data(), in.size(), g);
            for (size_t i = 0; i < in.size(); ++i) {
                const int64_t want = a0 + (((int64_t)in[i] * g + 16384) >> 15);
                ASSERT_EQ(acc[i], sat(want)) << in[i] << " " << g << " " << a0;
            }
        }
    }
}

TEST(GainMix, NullsAreSafe) {
    int16_t x = 5;
    qx_gain(nullptr, nullptr, 0, 1, 0);
    qx_gain(nullptr, &x, 1, 1, 0);
    qx_gain(&x, nullptr, 1, 1, 0);
    qx_mix(nullptr, &x, 1, 1);
    qx_mix(&x, nullptr, 1, 1);
    qx_mix(nullptr, nullptr, 0, 1);
    EXPECT_EQ(x, 5);
}

// ---- Biquad sections -----------------------------------------------------------------------

// Each output against the exact sum of the products (in double, exact for these magnitudes)
// over the section's own past outputs, rounded and saturated: within 0.5 + 5 * 4 / 2^14 of a
// step from the exact value, and saturation exactly where the exact value leaves the range.
void check_section(const qx_biquad_coef_t& c, const std::vector<int16_t>& x) {
    qx_biquad_state_t s;
    qx_biquad_reset(&s);
    std::vector<int16_t> y(x.size());
    qx_biquad_run(&c, &s, x.data(), y.data(), x.size());
    for (size_t n = 0; n < x.size(); ++n) {
        auto at = [](const std::vector<int16_t>& v, size_t k, size_t back) {
            return k >= back ? (double)v[k - back] : 0.0;
        };
        const double exact = (c.b0 * at(x, n, 0) + c.b1 * at(x, n, 1) + c.b2 * at(x, n, 2) -
                              c.a1 * at(y, n, 1) - c.a2 * at(y, n, 2)) /
                             16384.0;
        const double want = std::clamp(exact, -32768.0, 32767.0);
        ASSERT_LE(std::fabs(y[n] - want), 0.5 + 20.0 / 16384) << n << " exact " << exact;
    }
    EXPECT_EQ(s.x1, x.size() >= 1 ? x[x.size() - 1] : 0);
    EXPECT_EQ(s.y1, y.back());
    EXPECT_EQ(s.y2, y[y.size() - 2]);
}

std::vector<int16_t> test_signal(size_t n, uint32_t seed) {
    std::vector<int16_t> x(n);
    uint32_t s = seed;
    for (size_t i = 0; i < n; ++i) {
        s = s * 1664525u + 1013904223u;
        const uint32_t k = s >> 29;
        x[i] = k == 0 ? -32768 : k == 1 ? 32767 : (int16_t)(s >> 16);
    }
    return x;
}

TEST(Biquad, ExactSumRoundedAndSaturated) {
    const qx_biquad_coef_t coefs[] = {
        {16384, 0, 0, 0, 0},                    // pass-through
        {-32768, -32768, -32768, 32767, 32767}, // every product at its extreme
        {-32768, -32768, -32768, -32768, -32768},
        {32767, 32767, 32767, -32768, 32767},
        {1234, 2468, 1234, -29000, 12900},     // a stable low-pass
        {15000, -30000, 15000, -30000, 13800}, // a high-pass: large partial sums
        {1, -1, 1, -1, 1},
    };
    for (const auto& c : coefs)
        for (uint32_t seed : {1u, 99u, 0xDEADBEEFu})
            check_section(c, test_signal(3000, seed));
}

TEST(Biquad, CascadeAndInPlace) {
    const qx_biquad_coef_t c[3] = {{1234, 2468, 1234, -29000, 12900},
                                   {15000, -30000, 15000, -30000, 13800},
                                   {20000, 1000, -3000, 4000, -2000}};
    const auto x = test_signal(777, 5u);
    qx_biquad_state_t st[3], ref[3];
    qx_biquad_cascade_t cas;
    qx_cascade_init(&cas, c, st, 3);
    std::vector<int16_t> y(x.size()), r = x;
    qx_cascade_run(&cas, x.data(), y.data(), 300);
    qx_cascade_run(&cas, x.data() + 300, y.data() + 300, x.size() - 300);
    for (int k = 0; k < 3; ++k) {
        qx_biquad_reset(&ref[k]);
        qx_biquad_run(&c[k], &ref[k], r.data(), r.data(), r.size()); // in place
    }
    EXPECT_EQ(y, r);
    EXPECT_EQ(st[2].y1, ref[2].y1);

    qx_biquad_cascade_t empty;
    qx_cascade_init(&empty, nullptr, st, 3);
    EXPECT_EQ(empty.sections, 0u);
    std::vector<int16_t> copy(x.size());
    qx_cascade_run(&empty, x.data(), copy.data(), x.size());
    EXPECT_EQ(copy, x);

    qx_cascade_init(nullptr, c, st, 3);
    qx_cascade_run(nullptr, x.data(), copy.data(), 1);
    qx_cascade_run(&cas, nullptr, copy.data(), 1);
    qx_biquad_run(nullptr, st, x.data(), copy.data(), 1);
    qx_biquad_run(c, nullptr, x.data(), copy.data(), 1);
    qx_biquad_run(c, st, nullptr, nullptr, 0);
    qx_biquad_reset(nullptr);
    EXPECT_EQ(copy, x);
}

// ---- Filter design -------------------------------------------------------------------------

struct Design {
    double b0, b1, b2, a1, a2; // normalised by a0
};

Design design_double(uint32_t type, double f, double q, double gain_db, double fs) {
    const double w = 2 * kPi * f / fs, cs = std::cos(w), sn = std::sin(w);
    const double alpha = sn / (2 * q), A = std::pow(10.0, gain_db / 40),
                 ra = 2 * std::sqrt(A) * alpha;
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1 + alpha, a1 = -2 * cs, a2 = 1 - alpha;
    switch (type) {
    case QX_BIQUAD_LOWPASS:
        b0 = b2 = (1 - cs) / 2, b1 = 1 - cs;
        break;
    case QX_BIQUAD_HIGHPASS:
        b0 = b2 = (1 + cs) / 2, b1 = -(1 + cs);
        break;
    case QX_BIQUAD_BANDPASS:
        b0 = alpha, b2 = -alpha;
        break;
    case QX_BIQUAD_NOTCH:
        b0 = b2 = 1, b1 = -2 * cs;
        break;
    case QX_BIQUAD_PEAKING:
        b0 = 1 + alpha * A, b1 = -2 * cs, b2 = 1 - alpha * A;
        a0 = 1 + alpha / A, a2 = 1 - alpha / A;
        break;
    case QX_BIQUAD_LOWSHELF:
        b0 = A * ((A + 1) - (A - 1) * cs + ra), b1 = 2 * A * ((A - 1) - (A + 1) * cs);
        b2 = A * ((A + 1) - (A - 1) * cs - ra);
        a0 = (A + 1) + (A - 1) * cs + ra, a1 = -2 * ((A - 1) + (A + 1) * cs);
        a2 = (A + 1) + (A - 1) * cs - ra;
        break;
    default:
        b0 = A * ((A + 1) + (A - 1) * cs + ra), b1 = -2 * A * ((A - 1) + (A + 1) * cs);
        b2 = A * ((A + 1) + (A - 1) * cs - ra);
        a0 = (A + 1) - (A - 1) * cs + ra, a1 = 2 * ((A - 1) - (A + 1) * cs);
        a2 = (A + 1) - (A - 1) * cs - ra;
        break;
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

double response_db(const Design& d, double f, double fs) {
    const double w = 2 * kPi * f / fs;
    const double nr = d.b0 + d.b1 * std::cos(w) + d.b2 * std::cos(2 * w);
    const double ni = -d.b1 * std::sin(w) - d.b2 * std::sin(2 * w);
    const double dr = 1 + d.a1 * std::cos(w) + d.a2 * std::cos(2 * w);
    const double di = -d.a1 * std::sin(w) - d.a2 * std::sin(2 * w);
    return 10 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
}

// The pass band of each shape, where the response must follow the double design: below the
// corner (low-pass), above it (high-pass), near the centre (band-pass), away from it (notch,
// and the two flat sides of the shelves); everywhere for peaking.
bool in_passband(uint32_t type, double f, double f0, double fs) {
    switch (type) {
    case QX_BIQUAD_LOWPASS:
        return f <= f0;
    case QX_BIQUAD_HIGHPASS:
        return f >= f0;
    case QX_BIQUAD_BANDPASS:
        return f >= f0 / 1.1 && f <= f0 * 1.1;
    case QX_BIQUAD_NOTCH:
    case QX_BIQUAD_LOWSHELF:
    case QX_BIQUAD_HIGHSHELF:
        return f <= f0 / 2 || f >= f0 * 2;
    default:
        return f > 0 && f < fs / 2;
    }
}

TEST(BiquadDesign, WithinOneStepAndATenthOfADecibel) {
    const double fs = 48000;
    const double freqs[] = {100, 250, 1000, 3000, 8000, 15000, 20000};
    const double qs[] = {0.5, 0.7071, 1.5, 4};
    const double gains[] = {-12, -3, 0.5, 6};
    double worst_step = 0, worst_db = 0, worst_by_corner[7] = {};
    int designed = 0, refused = 0;
    const char* const names[] = {"low-pass", "high-pass", "band-pass", "notch",
                                 "peaking",  "low shelf", "high shelf"};
    std::printf("| shape | designs | refused | worst coefficient error (Q2.14 steps) | worst "
                "pass-band error (dB, corners from 1 kHz) |\n|---|---:|---:|---:|---:|\n");
    for (uint32_t type = QX_BIQUAD_LOWPASS; type <= QX_BIQUAD_HIGHSHELF; ++type) {
        const double step_before = worst_step, db_before = worst_db;
        const int designed_before = designed, refused_before = refused;
        worst_step = worst_db = 0;
        const bool has_gain = type >= QX_BIQUAD_PEAKING;
        for (double f : freqs) {
            for (double q : qs) {
                for (double g : gains) {
                    if (!has_gain && g != gains[0]) continue;
                    const double gain = has_gain ? g : 0;
                    const int32_t fr = (int32_t)std::lround(f * 65536),
                                  qr = (int32_t)std::lround(q * 65536);
                    const int32_t gr = (int32_t)std::lround(gain * 65536);
                    qx_biquad_coef_t c;
                    const int32_t rc = qx_biquad_design(&c, type, fr, qr, gr, 16, 48000);
                    const Design d =
                        design_double(type, fr / 65536.0, qr / 65536.0, gr / 65536.0, fs);
                    const double want[5] = {d.b0, d.b1, d.b2, d.a1, d.a2};
                    const int16_t got[5] = {c.b0, c.b1, c.b2, c.a1, c.a2};
                    bool fits = true;
                    for (double v : want)
                        fits = fits && v * 16384 >= -32768.5 && v * 16384 < 32767.5;
                    if (rc != 0) {
                        ++refused;
                        EXPECT_FALSE(fits) << type << " " << f << " " << q << " " << g;
                        EXPECT_EQ(c.b0, 16384);
                        EXPECT_EQ(c.b1 | c.b2 | c.a1 | c.a2, 0);
                        continue;
                    }
                    ++designed;
                    for (int k = 0; k < 5; ++k) {
                        const double e = std::fabs(got[k] - want[k] * 16384);
                        worst_step = std::max(worst_step, e);
                        EXPECT_LE(e, 1.0) << type << " " << f << " " << q << " " << g << " k " << k;
                    }
                    const Design fx{c.b0 / 16384.0, c.b1 / 16384.0, c.b2 / 16384.0, c.a1 / 16384.0,
                                    c.a2 / 16384.0};
                    for (double t = 20; t < 24000; t *= 1.02) {
                        if (!in_passband(type, t, f, fs)) continue;
                        const double e = std::fabs(response_db(fx, t, fs) - response_db(d, t, fs));
                        double& corner = worst_by_corner[std::find(freqs, freqs + 7, f) - freqs];
                        corner = std::max(corner, e);
                        if (f < fs / 48) continue; // below, 14 fraction bits move the poles
                        worst_db = std::max(worst_db, e);
                        EXPECT_LE(e, 0.1)
                            << type << " " << f << " " << q << " " << g << " at " << t;
                    }
                }
            }
        }
        std::printf("| %s | %d | %d | %.3f | %.4f |\n", names[type], designed - designed_before,
                    refused - refused_before, worst_step, worst_db);
        worst_step = std::max(worst_step, step_before);
        worst_db = std::max(worst_db, db_before);
    }
    std::printf("worst pass-band error by corner (all shapes):");
    for (int k = 0; k < 7; ++k)
        std::printf(" %g Hz %.3f dB%s", freqs[k], worst_by_corner[k], k < 6 ? "," : "\n");
    RecordProperty("worst_coefficient_error_steps", std::to_string(worst_step));
    RecordProperty("worst_passband_error_db", std::to_string(worst_db));
    EXPECT_GT(designed, 100);
    std::printf("designed %d, refused %d; worst coefficient error %.3f steps, worst pass-band "
                "error %.4f dB\n",
                designed, refused, worst_step, worst_db);
}

TEST(BiquadDesign, RefusesBadArguments) {
    struct Bad {
        uint32_t type;
        int32_t f, q, g;
        uint32_t radix, fs;
    };
    const Bad bad[] = {
        {7, 1000, 1, 0, 0, 48000},
        {QX_BIQUAD_LOWPASS, 0, 1, 0, 0, 48000},
        {QX_BIQUAD_LOWPASS, -5, 1, 0, 0, 48000},
        {QX_BIQUAD_LOWPASS, 24000, 1, 0, 0, 48000},
        {QX_BIQUAD_LOWPASS, 1000, 1, 0, 0, 0},
        {QX_BIQUAD_LOWPASS, 1000, 0, 0, 0, 48000},
        {QX_BIQUAD_LOWPASS, 1000 << 8, 31, 0, 8, 48000}, // q 31/256 < 1/8
        {QX_BIQUAD_PEAKING, 1000, 1, 49, 0, 48000},
        {QX_BIQUAD_PEAKING, 1000, 1, -49, 0, 48000},
        {QX_BIQUAD_PEAKING, 1000, 1, INT32_MIN, 0, 48000},
        {QX_BIQUAD_PEAKING, 1000, 1, 48, 0, 48000}, // b0 = 2.02 does not fit
    };
    for (const Bad& b : bad) {
        qx_biquad_coef_t c{1, 2, 3, 4, 5};
        EXPECT_EQ(qx_biquad_design(&c, b.type, b.f, b.q, b.g, b.radix, b.fs), -1) << b.f;
        EXPECT_EQ(c.b0, 16384);
        EXPECT_EQ(c.b1 | c.b2 | c.a1 | c.a2, 0);
    }
    EXPECT_EQ(qx_biquad_design(nullptr, 0, 1000, 1, 0, 0, 48000), -1);
    qx_biquad_coef_t c;
    EXPECT_EQ(qx_biquad_design(&c, QX_BIQUAD_LOWPASS, 23999, 1, 0, 0, 48000), 0);
    EXPECT_EQ(qx_biquad_design(&c, QX_BIQUAD_PEAKING, 1000, 1, 24, 0, 48000), 0);
    // Extreme but valid: 1 Hz (2^31 - 1 at radix 31) at the largest rate, q and gain near 1.
    EXPECT_EQ(
        qx_biquad_design(&c, QX_BIQUAD_PEAKING, INT32_MAX, INT32_MAX, INT32_MAX, 31, 0xFFFFFFFFu),
        0);
    EXPECT_EQ(c.a1, -32768); // -2 cos(w0), w0 about 1.5e-9
    EXPECT_EQ(c.a2, 16384);
}

// Fixed scenarios of every block give the listed digests: the same samples on every target.
TEST(AudioDigests, SameOnEveryTarget) {
    static_assert(sizeof kAudioDigests / sizeof kAudioDigests[0] == qx_ref::kAudioScenarios);
    for (unsigned k = 0; k < qx_ref::kAudioScenarios; ++k)
        EXPECT_EQ(qx_ref::audio_digest(k), kAudioDigests[k]) << "scenario " << k;
}

} // namespace
