// Audio blocks: oscillators, band-limited waves, envelopes over buffers, gain, mix, biquads
// and their design. Listed results and scenario digests (the same samples on every target);
// the naive waves, envelope render and apply, gain, mix and biquad sections against exact
// wide-integer references; the sine, the band-limited residual, the spectrum of the
// band-limited waves and the filter design against double.
#include "check/check.h"
#include "cases/audio_cases.h"
#include "support/audio_reference.h"
#include "qx_math.h"

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#if QX_CHECK_HOST
#include <stdio.h>

#include <string>
#endif

namespace {

using Renderer = void (*)(qx_osc_t*, int16_t*, size_t);

constexpr double kPi = 3.14159265358979323846;

// Scratch buffers of the checks (static: the bare-metal stack need not hold them).
int16_t g_a[4800], g_b[4800];

int16_t sat16(int64_t v) {
    return (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// floor(v / 2^s) without relying on the right shift of a negative value.
int64_t floor_shr(int64_t v, unsigned s) {
    return v >= 0 ? v >> s : -((-(v + 1)) >> s) - 1;
}

// Sample-for-sample equality of two buffers, as one sweep (input: sample index).
void expect_same(const char* name, const int16_t* got, const int16_t* want, uint32_t n) {
    QX_SWEEP(sw, name);
    for (uint32_t i = 0; i < n; ++i)
        sw.expect(got[i] == want[i], i);
}

#if QX_CHECK_HOST
// A measured figure, kept with the test's result (GoogleTest's XML output).
void record(const std::string& key, double v) {
    testing::Test::RecordProperty(key, std::to_string(v));
}
#endif

// ---- Listed results --------------------------------------------------------------------------

void listed() {
    QX_TABLE(kIncrementCases, [](const QxIncrementCase& c) {
        return qx_osc_increment(qx_check::opaque(c.freq), c.radix, c.sample_rate);
    });
    QX_TABLE(kSineCases, [](const QxPhaseCase& c) {
        qx_osc_t o = {qx_check::opaque(c.phase), 0u};
        int16_t s = 1;
        qx_osc_sine(&o, &s, 1);
        return s;
    });
    QX_TABLE(kGainCases, [](const QxGainCase& c) {
        int16_t out = 7;
        qx_gain(&c.in, &out, 1, c.gain, c.shift);
        return out;
    });
    QX_TABLE(kMixCases, [](const QxMixCase& c) {
        int16_t acc = c.acc;
        qx_mix(&c.in, &acc, 1, c.gain);
        return acc;
    });
}

// Fixed scenarios of every block give the listed digests: the same samples on every target.
void digests() {
    static_assert(sizeof kAudioDigests / sizeof kAudioDigests[0] == qx_ref::kAudioScenarios,
                  "one digest per scenario");
    for (unsigned k = 0; k < qx_ref::kAudioScenarios; ++k)
        qx_check::check_eq(qx_ref::audio_digest(k), kAudioDigests[k], "kAudioDigests", k);
}

// ---- Oscillators -----------------------------------------------------------------------------

// The increment is the nearest one to the exact ratio (exact quotient and remainder in 64
// bits, ties up), so the frequency error is at most sample_rate / 2^33; a negative frequency
// gives the negated step.
void increment_is_nearest() {
    const uint32_t rates[] = {8000, 44100, 48000, 96000, 1, 0xFFFFFFFFu};
    const uint32_t radixes[] = {0, 8, 16, 24, 31};
    QX_SWEEP(near, "qx_osc_increment nearest (input: (rate index * 5 + radix index) * 2^32 + f)");
    QX_SWEEP(neg, "qx_osc_increment(-f) == -qx_osc_increment(f) (input: as above)");
    for (unsigned ri = 0; ri < 6; ++ri) {
        for (unsigned xi = 0; xi < 5; ++xi) {
            const uint32_t rate = rates[ri], r = radixes[xi];
            for (int64_t f = 1; f < 0x7FFFFFFF; f = f * 3 / 2 + 7) {
                const uint64_t num = (uint64_t)f << 32, den = (uint64_t)rate << r;
                const uint64_t rem = num % den; // round half up: up when 2 rem >= den
                const uint32_t want = (uint32_t)(num / den + (rem >= den - rem ? 1u : 0u));
                const int64_t at = (int64_t)(ri * 5u + xi) * ((int64_t)1 << 32) + f;
                near.expect(qx_osc_increment((int32_t)f, r, rate) == want, at);
                neg.expect(qx_osc_increment((int32_t)-f, r, rate) == (uint32_t)0 - want, at);
            }
        }
    }
}

void init_and_set_frequency() {
    qx_osc_t o = {123u, 456u};
    qx_osc_set_freq(&o, 440, 0, 48000);
    QX_EXPECT_EQ(o.phase, 123u);
    QX_EXPECT_EQ(o.inc, 39370534u);
    qx_osc_init(&o, 1000, 0, 48000);
    QX_EXPECT_EQ(o.phase, 0u);
    QX_EXPECT_EQ(o.inc, 89478485u);
    qx_osc_init(nullptr, 1000, 0, 48000);
    qx_osc_set_freq(nullptr, 1000, 0, 48000);
}

// Every top half of the phase: exactly odd, and within 1 step of qx_sin_bam / 2 on the BAM
// grid.
void sine_odd_and_on_the_bam_grid() {
    QX_SWEEP(odd, "qx_osc_sine odd (input: phase >> 16)");
    QX_SWEEP(bam, "qx_osc_sine within 1.5 steps of qx_sin_bam / 2 (input: phase >> 16)");
    for (uint32_t top = 0; top < 0x10000u; ++top) {
        int16_t a, b;
        qx_osc_t o1 = {top << 16, 0u}, o2 = {(top << 16) ^ 0x80000000u, 0u};
        qx_osc_sine(&o1, &a, 1);
        qx_osc_sine(&o2, &b, 1);
        odd.expect(a == -b, top);
        const int32_t d = 2 * (int32_t)a - qx_sin_bam((uint16_t)top);
        bam.expect(d >= -3 && d <= 3, top);
    }
}

#if QX_CHECK_HAS_DOUBLE
// 2^24 phases spread over the cycle with every low-bit pattern moving (blocks of 1024 of a
// run with a step just above 2^24): within 2.2 Q15 steps of 32768 sin (clamped to 32767 and
// -32767). The reference turns cos and sin of the block's first phase by the exact step.
void sine_against_double() {
    const uint32_t inc = 0x10000u * 0x100u + 0x9Du, block = 1024;
    const double turn = 2 * kPi / 4294967296.0, cd = cos(turn * inc), sd = sin(turn * inc);
    double worst = 0;
    QX_SWEEP(sw, "qx_osc_sine within 2.2 steps of 32768 sin (input: phase)");
    for (uint32_t b = 0; b < 0x4000u; b += qx_check::stride(1)) {
        const uint32_t start = 0x1234u + b * block * inc;
        qx_osc_t o = {start, inc};
        qx_osc_sine(&o, g_a, block);
        double s = sin(turn * start), c = cos(turn * start);
        for (uint32_t i = 0; i < block; ++i) {
            double want = 32768.0 * s;
            want = want > 32767.0 ? 32767.0 : want < -32767.0 ? -32767.0 : want;
            const double e = fabs(g_a[i] - want);
            worst = e > worst ? e : worst;
            sw.expect(e <= 2.2, start + i * inc);
            const double s1 = s * cd + c * sd;
            c = c * cd - s * sd;
            s = s1;
        }
    }
#if QX_CHECK_HOST
    record("worst_sine_error_q15", worst);
#endif
}
#endif

// The naive renderers equal the single-sample generators of phase >> 16 at every one of the
// 65536 top halves, with the low half moving too; the phase advances by n * inc.
const uint32_t kNaiveInc = 0x10001u, kNaiveStart = 0xFFFF8000u;

template <typename Render, typename Wave>
void expect_naive(qx_check::Sweep& sw, int64_t tag, Render render, Wave wave) {
    const uint32_t block = 4096;
    qx_osc_t o = {kNaiveStart, kNaiveInc};
    for (uint32_t at = 0; at < 0x10000u; at += block) {
        render(&o, g_a, block);
        for (uint32_t i = 0; i < block; ++i) {
            const uint32_t p = kNaiveStart + (at + i) * kNaiveInc;
            sw.expect(g_a[i] == wave((uint16_t)(p >> 16)), tag * ((int64_t)1 << 32) + p);
        }
    }
    QX_EXPECT_EQ(o.phase, kNaiveStart + 0x10000u * kNaiveInc);
}

void naive_waves_match_generators() {
    {
        QX_SWEEP(sw, "qx_osc_saw, _square, _tri == qx_wave_saw, _sqr, _tri of phase >> 16 "
                     "(input: wave * 2^32 + phase, saw 0, square 1, tri 2)");
        expect_naive(sw, 0, qx_osc_saw, qx_wave_saw);
        expect_naive(sw, 1, qx_osc_square, qx_wave_sqr);
        expect_naive(sw, 2, qx_osc_tri, qx_wave_tri);
    }
    QX_SWEEP(sw, "qx_osc_pulse == qx_wave_pwm(phase >> 16, width) (input: width * 2^32 + phase)");
    const uint16_t widths[] = {0x0000, 0x0001, 0x3001, 0x4000, 0x8000, 0xC000, 0xFFFF};
    for (uint16_t w : widths) {
        expect_naive(
            sw, w, [w](qx_osc_t* o, int16_t* out, size_t n) { qx_osc_pulse(o, out, n, w); },
            [w](uint16_t h) { return qx_wave_pwm(h, w); });
    }
}

// The naive renderers against the single-sample generators at increments of every kind: below
// one top-half step (several samples on one phase, both peaks of the triangle held), one step,
// audio rates, a quarter and a half cycle and either side of them, negative frequencies; from
// start phases at and beside the triangle's peaks and the saw's and square's jumps. Blocks of
// 8, 64 and 71 samples (whole passes of the unrolled loops, and a tail).
void naive_waves_at_any_increment() {
    const uint32_t incs[] = {0u,          1u,          0xFFFFu,     0x10000u,    0x10001u,
                             39370534u,   447392427u,  0x3FFFFFFFu, 0x40000000u, 0x40000001u,
                             0x7FFF0000u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xBFFFFFFFu,
                             0xFFFF0000u, 0xFFFFFFFFu, 0xFFFE0001u, 0xFA000000u};
    const uint32_t starts[] = {0u,          0x3FFF0000u, 0x3FFFFFFFu, 0x40000000u,
                               0x4000FFFFu, 0xBFFF0000u, 0xC0000000u, 0xC000FFFFu,
                               0x7FFFFFFFu, 0xFFFFFFFFu, 0x9E3779B9u};
    const uint32_t lengths[] = {8, 64, 71};
    QX_SWEEP(sw, "qx_osc_saw, _square, _tri, _pulse == the generators of phase >> 16 (input: "
                 "((wave * 19 + inc index) * 11 + start index) * 3 + length index)");
    for (unsigned w = 0; w < 4; ++w) {
        for (unsigned k = 0; k < sizeof incs / sizeof incs[0]; ++k) {
            for (unsigned s = 0; s < sizeof starts / sizeof starts[0]; ++s) {
                for (unsigned l = 0; l < 3; ++l) {
                    const uint32_t inc = incs[k], n = lengths[l];
                    qx_osc_t o = {starts[s], inc};
                    switch (w) {
                    case 0:
                        qx_osc_saw(&o, g_a, n);
                        break;
                    case 1:
                        qx_osc_square(&o, g_a, n);
                        break;
                    case 2:
                        qx_osc_tri(&o, g_a, n);
                        break;
                    default:
                        qx_osc_pulse(&o, g_a, n, 0x5555);
                        break;
                    }
                    bool ok = o.phase == starts[s] + n * inc;
                    for (uint32_t i = 0; i < n; ++i) {
                        const uint16_t h = (uint16_t)((starts[s] + i * inc) >> 16);
                        const int16_t want = w == 0   ? qx_wave_saw(h)
                                             : w == 1 ? qx_wave_sqr(h)
                                             : w == 2 ? qx_wave_tri(h)
                                                      : qx_wave_pwm(h, 0x5555);
                        ok = ok && g_a[i] == want;
                    }
                    sw.expect(ok, (((int64_t)w * 19 + k) * 11 + s) * 3 + l);
                }
            }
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

// A block rendered in pieces of any length equals the block rendered at once, every sample
// in -32767..32767; n = 0 and null arguments change nothing.
void blocks_join_and_nulls_are_safe() {
    const uint32_t incs[] = {39370534u,   447392427u,  0x40000000u, 0x7FFFFFFFu,
                             0x80000000u, 0xFFFF0000u, 1u,          0u};
    const uint32_t n = 1000;
    QX_SWEEP(join, "renderer in pieces == at once (input: (renderer * 8 + inc index) * 1000 + "
                   "sample)");
    QX_SWEEP(range, "renderer output in -32767..32767, never -32768 (input: as above)");
    for (unsigned r = 0; r < 8; ++r) {
        for (unsigned k = 0; k < 8; ++k) {
            const uint32_t inc = incs[k];
            qx_osc_t a = {0x89ABCDEFu, inc}, b = a;
            kRenderers[r](&a, g_a, n);
            size_t at = 0, len = 0;
            while (at < n) {
                len = n - at < len % 67 + 1 ? n - at : len % 67 + 1;
                kRenderers[r](&b, g_b + at, len);
                at += len;
                len = len * 7 + 3;
            }
            for (uint32_t i = 0; i < n; ++i) {
                const int64_t tag = (int64_t)(r * 8u + k) * 1000 + i;
                join.expect(g_a[i] == g_b[i], tag);
                range.expect(g_a[i] != -32768, tag);
            }
            QX_EXPECT_EQ(a.phase, 0x89ABCDEFu + n * inc) << r << " " << inc;
            QX_EXPECT_EQ(b.phase, a.phase) << r << " " << inc;
        }
        qx_osc_t o = {5u, 7u};
        int16_t s = 99;
        kRenderers[r](&o, nullptr, 0);
        kRenderers[r](&o, nullptr, 10);
        kRenderers[r](&o, &s, 0);
        kRenderers[r](nullptr, &s, 1);
        kRenderers[r](nullptr, nullptr, 0);
        QX_EXPECT_EQ(o.phase, 5u) << r;
        QX_EXPECT_EQ(s, 99) << r;
    }
}

// ---- Band-limited waves ----------------------------------------------------------------------

// Away from the jumps (more than two samples) the band-limited waves are the naive ones.
void band_limited_naive_away_from_jumps() {
    const uint32_t incs[] = {89478485u, 447392427u, 0x3FFFFFFFu, 12345u, 0x2000000u};
    const uint16_t widths[] = {0x8000, 0x4000, 0x0100, 0xFF00, 0x0000, 0xFFFF};
    const uint32_t n = 4096, start = 0x7000000u;
    QX_SWEEP(pulse, "qx_osc_pulse_bl == qx_osc_pulse away from both jumps (input: (inc index * "
                    "6 + width index) * 4096 + sample)");
    QX_SWEEP(saw, "qx_osc_saw_bl == qx_osc_saw away from the jump (input: inc index * 4096 + "
                  "sample)");
    for (unsigned k = 0; k < 5; ++k) {
        const uint32_t inc = incs[k];
        const auto far = [inc](uint32_t d) { return d / 2 >= inc && (0u - d) / 2 >= inc; };
        for (unsigned wi = 0; wi < 6; ++wi) {
            const uint16_t w = widths[wi];
            qx_osc_t o1 = {start, inc}, o2 = o1;
            qx_osc_pulse(&o1, g_a, n, w);
            qx_osc_pulse_bl(&o2, g_b, n, w);
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t p = start + i * inc, e = (uint32_t)w << 16;
                if (far(p) && far(p - e))
                    pulse.expect(g_a[i] == g_b[i], (int64_t)(k * 6u + wi) * n + i);
            }
        }
        qx_osc_t o1 = {start, inc}, o2 = o1;
        qx_osc_saw(&o1, g_a, n);
        qx_osc_saw_bl(&o2, g_b, n);
        for (uint32_t i = 0; i < n; ++i) {
            if (far(start + i * inc)) saw.expect(g_a[i] == g_b[i], (int64_t)k * n + i);
        }
    }
    // Width 0 has coinciding rising and falling jumps: the residuals cancel.
    qx_osc_t o1 = {0u, 447392427u}, o2 = o1;
    qx_osc_pulse(&o1, g_a, 512, 0);
    qx_osc_pulse_bl(&o2, g_b, 512, 0);
    expect_same("qx_osc_pulse_bl == qx_osc_pulse at width 0 (input: sample)", g_b, g_a, 512);
}

// The band-limited waves at increments of every kind (a few phase units, audio rates, a
// quarter cycle and either side of it, above it up to half the rate) from start phases on and
// beside the jumps and the edges of their windows (0, +-1, +-inc, +-2 inc, a Q15 sample step
// from the jump, each also from the falling jump of the pulse), 37 samples each, hashed per
// wave and increment: the same digests on every target (kBandLimitedDigests), whichever loop
// renders them.
uint32_t band_limited_digest(unsigned wave, uint32_t inc) {
    const uint16_t widths[6] = {0, 0x8000, 0x3000, 0xF000, 0x0400, 0xFE00};
    const uint32_t edge = (uint32_t)widths[wave] << 16;
    const uint32_t offsets[16] = {0u,
                                  1u,
                                  0xFFFFFFFFu,
                                  inc,
                                  0u - inc,
                                  2u * inc,
                                  0u - 2u * inc,
                                  2u * inc - 1u,
                                  0u - 2u * inc - 1u,
                                  0u - 2u * inc + 1u,
                                  inc >> 15,
                                  0u - (inc >> 15),
                                  0x8000u,
                                  0x7FFFFFFFu,
                                  0x80000000u,
                                  0x9E3779B9u};
    uint32_t h = qx_ref::kFnvStart;
    for (unsigned s = 0; s < 32; ++s) {
        qx_osc_t o = {offsets[s & 15u] + (s < 16 ? 0u : edge), inc};
        const uint32_t n = 37;
        switch (wave) {
        case 0:
            qx_osc_saw_bl(&o, g_a, n);
            break;
        case 1:
            qx_osc_square_bl(&o, g_a, n);
            break;
        default:
            qx_osc_pulse_bl(&o, g_a, n, widths[wave]);
            break;
        }
        const int16_t tail[2] = {(int16_t)(o.phase >> 16), (int16_t)o.phase};
        h = qx_ref::fnv_samples(qx_ref::fnv_samples(h, g_a, n), tail, 2);
    }
    return h;
}

void band_limited_digests() {
    static_assert(sizeof kBandLimitedDigests / sizeof kBandLimitedDigests[0] ==
                      6 * sizeof kBandLimitedIncs / sizeof kBandLimitedIncs[0],
                  "one digest per wave and increment");
    const unsigned incs = sizeof kBandLimitedIncs / sizeof kBandLimitedIncs[0];
    for (unsigned w = 0; w < 6; ++w) {
        for (unsigned k = 0; k < incs; ++k) {
            const uint32_t d = band_limited_digest(w, qx_check::opaque(kBandLimitedIncs[k]));
            qx_check::check_eq(d, kBandLimitedDigests[w * incs + k], "kBandLimitedDigests",
                               w * incs + k);
        }
    }
}

#if QX_CHECK_HAS_DOUBLE
// Integral from -2 to u of the cubic B-spline on [-2, 2].
double bspline_cdf(double u) {
    const double v = u >= 0 ? u : -u;
    double half; // the integral from -2 to v, v >= 0
    if (v >= 2) {
        half = 1.0;
    } else if (v >= 1) {
        const double t = 2 - v;
        half = 1 - t * t * t * t / 24;
    } else {
        half = 0.5 + 2 * v / 3 - v * v * v / 3 + v * v * v * v / 8;
    }
    return u >= 0 ? half : 1 - half;
}

// The residual shape against the B-spline step in double: a band-limited saw sampled right
// at its jump sits at the midpoint, and each sample lies within 8 steps of the smoothed step.
void band_limited_residual_against_double() {
    const uint32_t incs[] = {447392427u, 89478485u, 0x30000000u, 40000u};
    const uint32_t n = 600, start = 0x9E3779B9u;
    QX_SWEEP(sw, "qx_osc_saw_bl within 8 steps of the B-spline step (input: inc index * 600 + "
                 "sample)");
    for (unsigned k = 0; k < 4; ++k) {
        const uint32_t inc = incs[k];
        qx_osc_t o = {start, inc};
        qx_osc_saw_bl(&o, g_a, n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t p = start + i * inc;
            // Naive saw plus the smoothed step minus the ideal one, at the nearest jumps.
            const double after = (double)p / inc, before = (double)(0u - p) / inc;
            double v = qx_wave_saw((uint16_t)(p >> 16));
            if (after < 2) v += 65534 * (1 - bspline_cdf(after));
            if (p != 0 && before < 2) v -= 65534 * bspline_cdf(-before);
            v = v > 32767.0 ? 32767.0 : v < -32767.0 ? -32767.0 : v;
            sw.expect(fabs(g_a[i] - v) <= 8.0, (int64_t)k * n + i);
        }
    }
}

// Power of the component at `freq` Hz of n samples at 48 kHz, normalised by n^2: the squared
// magnitude of the DFT at one frequency (Goertzel's recurrence).
double power_at(const int16_t* x, uint32_t n, double freq) {
    const double c2 = 2 * cos(2 * kPi * freq / 48000.0);
    double s1 = 0, s2 = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const double s0 = x[i] + c2 * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - c2 * s1 * s2) / ((double)n * n);
}

// At 48 kHz a 5 kHz wave has its harmonics and all its aliases on the 1 kHz grid: 4800
// samples hold exactly 500 cycles. Harmonics are the multiples of 5 kHz below 24 kHz; every
// other grid line below 24 kHz holds only folded (aliased) energy.
struct Spectrum {
    double harmonic, aliased;
};

Spectrum spectrum(Renderer r, uint32_t start) {
    const uint32_t n = 4800;
    qx_osc_t o = {start, qx_osc_increment(5000, 0, 48000)};
    r(&o, g_a, n);
    Spectrum s = {0, 0};
    for (int k = 1; k < 24; ++k)
        (k % 5 == 0 ? s.harmonic : s.aliased) += power_at(g_a, n, 1000.0 * k);
    return s;
}

// The band-limited saw, square and 25 % pulse: aliased energy at least 20 dB below the naive
// wave's, harmonics within 3 dB of it, for three start phases (thinned on targets: the
// first).
void band_limited_aliasing() {
    struct Pair {
        const char* name;
        Renderer naive, limited;
    };
    const Pair pairs[] = {{"saw", qx_osc_saw, qx_osc_saw_bl},
                          {"square", qx_osc_square, qx_osc_square_bl},
                          {"pulse 25%", pulse_quarter, pulse_quarter_bl}};
    const uint32_t starts[] = {0u, 0x12345678u, 0x9E3779B9u};
    for (const Pair& p : pairs) {
        for (uint32_t si = 0; si < qx_check::points(3); ++si) {
            const uint32_t start = starts[si];
            const Spectrum a = spectrum(p.naive, start), b = spectrum(p.limited, start);
            const double gain_db = 10 * log10(b.aliased / a.aliased);
            const double harm_db = 10 * log10(b.harmonic / a.harmonic);
#if QX_CHECK_HOST
            record(std::string(p.name) + "_aliasing_change_db", gain_db);
            printf("%-9s start %08x: aliased energy %6.1f dB (naive %6.1f dB) re full "
                   "scale, %5.1f dB change; harmonics %4.1f dB change\n",
                   p.name, (unsigned)start, 10 * log10(b.aliased / 1073741824.0),
                   10 * log10(a.aliased / 1073741824.0), gain_db, harm_db);
#endif
            QX_EXPECT_LE(gain_db, -20.0) << p.name << " start " << start;
            QX_EXPECT_GE(harm_db, -3.0) << p.name << " start " << start;
        }
    }
}
#endif

// ---- Envelope over a buffer ------------------------------------------------------------------

// Renders of every length, through every stage (trigger, release in attack, decay or
// sustain, retrigger), against the same number of single steps.
void envelope_render_equals_steps() {
    struct Params {
        uint32_t a;
        int32_t d, s;
        uint32_t r;
    };
    const Params params[] = {{64, 32, 0x4000, 64}, {3, 5, 0x4000, 7},
                             {0, 0, 0x4000, 0},    {2, 2, -5, 2},
                             {1000, 300, 0, 50},   {7, 9, 32768, 11},
                             {37, 51, 9000, 77},   {5, 0x7FFFFFFF, 100, 0xFFFFFFFFu}};
    const uint32_t blocks[] = {1, 2, 3, 7, 64, 250, 1000};
    QX_SWEEP(sw, "qx_adsr_render == qx_adsr_step, sample for sample, and the same record after "
                 "each block (input: (params * 7 + block index) * 2^16 + round * 1024 + sample)");
    for (unsigned pi = 0; pi < 8; ++pi) {
        const Params& pr = params[pi];
        for (unsigned bi = 0; bi < 7; ++bi) {
            const uint32_t block = blocks[bi];
            qx_adsr_t a, b;
            qx_adsr_init(&a, pr.a, pr.d, pr.s, pr.r);
            b = a;
            for (uint32_t round = 0; round < 60; ++round) {
                if (round == 1 || round == 47) qx_adsr_trigger(&a), qx_adsr_trigger(&b);
                if (round == 40 || round == 52) qx_adsr_release(&a), qx_adsr_release(&b);
                qx_adsr_render(&a, g_a, block);
                const int64_t tag = ((int64_t)(pi * 7u + bi) << 16) + round * 1024;
                for (uint32_t i = 0; i < block; ++i)
                    sw.expect(g_a[i] == qx_adsr_step(&b), tag + i);
                sw.expect(a.state == b.state && a.level == b.level, tag + 1023);
            }
        }
    }
}

// Records with extreme words in every stage, also outside the five: the render is the steps.
void envelope_extreme_records() {
    const int32_t words[] = {INT32_MIN, -1, 0, 1, 0x3FFFFFFF, QX_ADSR_FULL, INT32_MAX};
    const uint8_t states[] = {0, 1, 2, 3, 4, 5, 0xFF};
    QX_SWEEP(sw, "qx_adsr_render == qx_adsr_step from extreme records (input: (state index * 7 "
                 "+ level index) * 7 + rate index)");
    for (unsigned si = 0; si < 7; ++si) {
        for (unsigned li = 0; li < 7; ++li) {
            for (unsigned ri = 0; ri < 7; ++ri) {
                const int32_t l = words[li], r = words[ri];
                qx_adsr_t a = {states[si], l, r, r, r, r}, b = a;
                int16_t out[5];
                qx_adsr_render(&a, out, 5);
                bool same = true;
                for (int i = 0; i < 5; ++i)
                    same = out[i] == qx_adsr_step(&b) && same;
                sw.expect(same && a.state == b.state && a.level == b.level,
                          (int64_t)(si * 7u + li) * 7 + ri);
            }
        }
    }
}

// qx_adsr_apply: each sample times the envelope step, (in * e + 2^14) >> 15 exactly, also in
// place; null records and buffers.
void envelope_apply_and_nulls() {
    const uint32_t n = 300;
    qx_adsr_t a, b;
    qx_adsr_init(&a, 50, 40, 20000, 30);
    qx_adsr_trigger(&a);
    b = a;
    static int16_t in[300];
    for (uint32_t i = 0; i < n; ++i)
        in[i] = (int16_t)(i % 3 == 0   ? -32768
                          : i % 3 == 1 ? 32767
                                       : (int32_t)(i * 997u % 65536u) - 32768);
    qx_adsr_apply(&a, in, g_a, n);
    {
        QX_SWEEP(sw, "qx_adsr_apply == (in * step + 2^14) >> 15 (input: sample)");
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t e = qx_adsr_step(&b);
            sw.expect(g_a[i] == floor_shr((int64_t)in[i] * e + 16384, 15), i);
        }
    }
    QX_EXPECT_EQ(a.level, b.level);
    QX_EXPECT_EQ(a.state, b.state);
    // In place.
    qx_adsr_t c, d;
    qx_adsr_init(&c, 50, 40, 20000, 30);
    qx_adsr_trigger(&c);
    d = c;
    for (uint32_t i = 0; i < n; ++i)
        g_b[i] = in[i];
    qx_adsr_apply(&c, g_b, g_b, n);
    qx_adsr_apply(&d, in, g_a, n);
    expect_same("qx_adsr_apply in place == into another buffer (input: sample)", g_b, g_a, n);

    // Every input sample at constant envelope samples (a record held in sustain), the rounding
    // ties among them (e = 16384 and odd inputs).
    {
        QX_SWEEP(sw, "qx_adsr_apply at a constant envelope == (in * e + 2^14) >> 15 (input: e "
                     "index * 2^16 + in + 32768)");
        const int32_t levels[] = {0, 1, 12345, 16384, 32767};
        const uint32_t block = 4096;
        for (unsigned li = 0; li < 5; ++li) {
            const int32_t e = levels[li];
            qx_adsr_t held = {QX_ADSR_SUSTAIN, e << 15, e << 15, 0, 0, 0};
            for (int32_t base = -32768; base < 32768; base += (int32_t)block) {
                for (uint32_t i = 0; i < block; ++i)
                    g_b[i] = (int16_t)(base + (int32_t)i);
                qx_adsr_apply(&held, g_b, g_a, block);
                for (uint32_t i = 0; i < block; ++i)
                    sw.expect(g_a[i] == floor_shr((int64_t)g_b[i] * e + 16384, 15),
                              ((int64_t)li << 16) + base + (int32_t)i + 32768);
            }
        }
    }

    int16_t z[4] = {1, 2, 3, 4};
    qx_adsr_render(nullptr, z, 4);
    QX_EXPECT_EQ(z[0] | z[1] | z[2] | z[3], 0);
    qx_adsr_t e = a;
    qx_adsr_render(&e, nullptr, 4);
    qx_adsr_render(&e, nullptr, 0);
    qx_adsr_apply(&e, nullptr, z, 4);
    qx_adsr_apply(&e, z, nullptr, 4);
    QX_EXPECT_EQ(e.level, a.level);
    QX_EXPECT_EQ(e.state, a.state);
    int16_t one = 1000;
    qx_adsr_apply(nullptr, &one, &one, 1);
    QX_EXPECT_EQ(one, 0);
}

// ---- Gain and mix ----------------------------------------------------------------------------

// Every input sample against floor((in * gain * 2^shift + 2^14) / 2^15), saturated, with the
// product exact in 64 bits; in place gives the same.
void gain_every_input() {
    const int16_t gains[] = {-32768, -32767, -16384, -1, 0, 1, 12345, 16384, 23170, 32767};
    const uint32_t shifts[] = {0, 1, 3, 5, 10, 14, 15};
    const uint32_t block = 4096;
    QX_SWEEP(sw, "qx_gain exact, rounded and saturated (input: (gain index * 7 + shift index) "
                 "* 2^16 + in + 32768)");
    for (unsigned gi = 0; gi < 10; ++gi) {
        for (unsigned si = 0; si < 7; ++si) {
            const int64_t scale = (int64_t)gains[gi] * ((int64_t)1 << shifts[si]);
            for (int32_t base = -32768; base < 32768; base += (int32_t)block) {
                for (uint32_t i = 0; i < block; ++i)
                    g_b[i] = (int16_t)(base + (int32_t)i);
                qx_gain(g_b, g_a, block, qx_check::opaque(gains[gi]), shifts[si]);
                for (uint32_t i = 0; i < block; ++i) {
                    const int64_t want = sat16(floor_shr(g_b[i] * scale + 16384, 15));
                    sw.expect(g_a[i] == want,
                              ((int64_t)(gi * 7u + si) << 16) + base + (int32_t)i + 32768);
                }
            }
        }
    }
    QX_SWEEP(same, "qx_gain in place == into another buffer (input: in + 32768)");
    for (int32_t base = -32768; base < 32768; base += (int32_t)block) {
        for (uint32_t i = 0; i < block; ++i)
            g_b[i] = (int16_t)(base + (int32_t)i);
        qx_gain(g_b, g_a, block, -20000, 2);
        qx_gain(g_b, g_b, block, -20000, 2);
        for (uint32_t i = 0; i < block; ++i)
            same.expect(g_b[i] == g_a[i], base + (int32_t)i + 32768);
    }
}

void mix_every_input_and_accumulator() {
    const int16_t gains[] = {-32768, -1, 16384, 32767};
    const int16_t accs[] = {-32768, -32767, -1, 0, 1, 16384, 32766, 32767};
    const uint32_t block = 4096;
    QX_SWEEP(sw, "qx_mix exact, rounded and saturated (input: (gain index * 8 + acc index) * "
                 "2^16 + in + 32768)");
    for (unsigned gi = 0; gi < 4; ++gi) {
        for (unsigned ai = 0; ai < 8; ++ai) {
            for (int32_t base = -32768; base < 32768; base += (int32_t)block) {
                for (uint32_t i = 0; i < block; ++i) {
                    g_b[i] = (int16_t)(base + (int32_t)i);
                    g_a[i] = accs[ai];
                }
                qx_mix(g_b, g_a, block, qx_check::opaque(gains[gi]));
                for (uint32_t i = 0; i < block; ++i) {
                    const int64_t want =
                        accs[ai] + floor_shr((int64_t)g_b[i] * gains[gi] + 16384, 15);
                    sw.expect(g_a[i] == sat16(want),
                              ((int64_t)(gi * 8u + ai) << 16) + base + (int32_t)i + 32768);
                }
            }
        }
    }
}

// Every start offset of the input and of the output (or accumulator) within a word and every
// length up to 13 (the word loops, their head sample and their tail), saturating and exact
// gains, against the exact reference; buffers outside the block untouched.
void gain_mix_any_alignment_and_length() {
    QX_SWEEP(sw, "qx_gain and qx_mix at every alignment and length (input: ((function * 4 + "
                 "in offset) * 4 + out offset) * 16 + n)");
    const int16_t gains[] = {-32768, 23170, 16384};
    const uint32_t shifts[] = {0, 3};
    for (unsigned fn = 0; fn < 3 * 2 + 3; ++fn) {
        for (unsigned oi = 0; oi < 4; ++oi) {
            for (unsigned oo = 0; oo < 4; ++oo) {
                for (uint32_t n = 1; n <= 13; ++n) {
                    uint32_t s = 7u + fn * 131u + oi * 17u + oo * 5u + n;
                    for (uint32_t i = 0; i < 32; ++i) {
                        s = s * 1664525u + 1013904223u;
                        g_b[i] = (int16_t)(s >> 16);
                        g_a[i] = (int16_t)(s >> 8);
                        g_a[100 + i] = g_a[i];
                    }
                    bool ok = true;
                    if (fn < 6) { // gain: fn = gain index * 2 + shift index
                        const int16_t g = gains[fn / 2];
                        const uint32_t sh = shifts[fn % 2];
                        qx_gain(g_b + oi, g_a + oo, n, qx_check::opaque(g), sh);
                        for (uint32_t i = 0; i < 32; ++i) {
                            int64_t want = g_a[100 + i];
                            if (i >= oo && i < oo + n)
                                want = sat16(floor_shr(
                                    (int64_t)g_b[oi + i - oo] * g * ((int64_t)1 << sh) + 16384,
                                    15));
                            ok = ok && g_a[i] == want;
                        }
                    } else { // mix
                        const int16_t g = gains[fn - 6];
                        qx_mix(g_b + oi, g_a + oo, n, qx_check::opaque(g));
                        for (uint32_t i = 0; i < 32; ++i) {
                            int64_t want = g_a[100 + i];
                            if (i >= oo && i < oo + n)
                                want = sat16(want +
                                             floor_shr((int64_t)g_b[oi + i - oo] * g + 16384, 15));
                            ok = ok && g_a[i] == want;
                        }
                    }
                    sw.expect(ok, (((int64_t)(fn * 4u + oi) * 4 + oo) << 4) + n);
                }
            }
        }
    }
}

// A quiet block with one loud sample, at every position of every length up to 24 and of
// either sign, in 4-byte aligned buffers: the word loops leave for the saturating loops at
// every pair and either half of a pass, from either start (blocks of 8m and of 8m + 4
// samples), and every sample after the loud one is still exact; samples past the block are
// untouched.
void gain_mix_one_loud_sample_anywhere() {
    QX_SWEEP(sw, "qx_gain x4, x-4 and qx_mix with one loud sample (input: ((function * 2 + "
                 "sign) * 32 + n) * 32 + position)");
    int16_t* const in = g_b + (((uintptr_t)g_b & 2u) != 0u);
    int16_t* const out = g_a + (((uintptr_t)g_a & 2u) != 0u);
    const int16_t gains[] = {16384, -16384, 22938}; // x4 and x-4 at shift 3; mix 0.7
    for (unsigned fn = 0; fn < 3; ++fn) {
        for (unsigned sign = 0; sign < 2; ++sign) {
            for (uint32_t n = 1; n <= 24; ++n) {
                for (uint32_t pos = 0; pos < n; ++pos) {
                    int16_t before[32];
                    uint32_t s = fn * 977u + sign * 131u + n * 31u + pos;
                    for (uint32_t i = 0; i < 32; ++i) {
                        s = s * 1664525u + 1013904223u;
                        in[i] = (int16_t)((int32_t)(s >> 19) - 4096); // |in| <= 4096
                        out[i] = (int16_t)((int32_t)((s >> 4) & 0xfffu) - 2048);
                    }
                    in[pos] = (int16_t)(sign ? -30000 : 30000);
                    if (fn == 2) out[pos] = in[pos]; // the accumulator of the same sign
                    for (uint32_t i = 0; i < 32; ++i)
                        before[i] = out[i];
                    const int16_t g = gains[fn];
                    if (fn < 2)
                        qx_gain(in, out, n, qx_check::opaque(g), 3);
                    else
                        qx_mix(in, out, n, qx_check::opaque(g));
                    bool ok = true;
                    for (uint32_t i = 0; i < 32; ++i) {
                        int64_t want = before[i];
                        if (i < n)
                            want = fn < 2 ? sat16(floor_shr((int64_t)in[i] * g * 8 + 16384, 15))
                                          : sat16(want + floor_shr((int64_t)in[i] * g + 16384, 15));
                        ok = ok && out[i] == want;
                    }
                    sw.expect(ok, (((int64_t)(fn * 2u + sign) * 32 + n) << 5) + pos);
                }
            }
        }
    }
}

void gain_mix_nulls_are_safe() {
    int16_t x = 5;
    qx_gain(nullptr, nullptr, 0, 1, 0);
    qx_gain(nullptr, &x, 1, 1, 0);
    qx_gain(&x, nullptr, 1, 1, 0);
    qx_mix(nullptr, &x, 1, 1);
    qx_mix(&x, nullptr, 1, 1);
    qx_mix(nullptr, nullptr, 0, 1);
    QX_EXPECT_EQ(x, 5);
}

// ---- Biquad sections -------------------------------------------------------------------------

// A test signal: pseudo-random samples with full-scale ones mixed in.
void test_signal(int16_t* x, uint32_t n, uint32_t seed) {
    uint32_t s = seed;
    for (uint32_t i = 0; i < n; ++i) {
        s = s * 1664525u + 1013904223u;
        const uint32_t k = s >> 29;
        x[i] = k == 0 ? -32768 : k == 1 ? 32767 : (int16_t)(uint16_t)(s >> 16);
    }
}

// Each output against the exact sum of the products over the section's own past outputs
// (64-bit integers, in units of 2^-14 of a step): within 0.5 + 5 * 4 / 2^14 of a step from the
// exact value, saturated exactly where the exact value leaves the range.
void expect_section(qx_check::Sweep& sw, int64_t tag, const qx_biquad_coef_t& c, const int16_t* x,
                    uint32_t n) {
    qx_biquad_state_t s;
    qx_biquad_reset(&s);
    qx_biquad_run(&c, &s, x, g_a, n);
    const int16_t* y = g_a;
    for (uint32_t k = 0; k < n; ++k) {
        const auto at = [k](const int16_t* v, uint32_t back) -> int64_t {
            return k >= back ? v[k - back] : 0;
        };
        int64_t exact =
            c.b0 * at(x, 0) + c.b1 * at(x, 1) + c.b2 * at(x, 2) - c.a1 * at(y, 1) - c.a2 * at(y, 2);
        const int64_t lo = (int64_t)-32768 * 16384, hi = (int64_t)32767 * 16384;
        exact = exact < lo ? lo : exact > hi ? hi : exact;
        const int64_t d = y[k] * (int64_t)16384 - exact;
        sw.expect(d >= -(8192 + 20) && d <= 8192 + 20, tag + k);
    }
    QX_EXPECT_EQ(s.x1, x[n - 1]);
    QX_EXPECT_EQ(s.x2, x[n - 2]);
    QX_EXPECT_EQ(s.y1, y[n - 1]);
    QX_EXPECT_EQ(s.y2, y[n - 2]);
}

void biquad_exact_sum_rounded_and_saturated() {
    const qx_biquad_coef_t coefs[] = {
        {16384, 0, 0, 0, 0},                    // pass-through
        {-32768, -32768, -32768, 32767, 32767}, // every product at its extreme
        {-32768, -32768, -32768, -32768, -32768},
        {32767, 32767, 32767, -32768, 32767},
        {1234, 2468, 1234, -29000, 12900},     // a stable low-pass
        {15000, -30000, 15000, -30000, 13800}, // a high-pass: large partial sums
        {1, -1, 1, -1, 1},
    };
    const uint32_t seeds[] = {1u, 99u, 0xDEADBEEFu};
    const uint32_t n = 3000;
    QX_SWEEP(sw, "qx_biquad_run == the exact sum rounded and saturated (input: (coefficients "
                 "* 3 + seed index) * 2^12 + sample)");
    for (unsigned ci = 0; ci < 7; ++ci) {
        for (unsigned si = 0; si < 3; ++si) {
            test_signal(g_b, n, seeds[si]);
            expect_section(sw, (int64_t)(ci * 3u + si) << 12, coefs[ci], g_b, n);
        }
    }
}

void biquad_cascade_and_in_place() {
    const qx_biquad_coef_t c[3] = {{1234, 2468, 1234, -29000, 12900},
                                   {15000, -30000, 15000, -30000, 13800},
                                   {20000, 1000, -3000, 4000, -2000}};
    const uint32_t n = 777;
    static int16_t x[777];
    test_signal(x, n, 5u);
    qx_biquad_state_t st[3], ref[3];
    qx_biquad_cascade_t cas;
    qx_cascade_init(&cas, c, st, 3);
    qx_cascade_run(&cas, x, g_a, 300);
    qx_cascade_run(&cas, x + 300, g_a + 300, n - 300);
    for (uint32_t i = 0; i < n; ++i)
        g_b[i] = x[i];
    for (int k = 0; k < 3; ++k) {
        qx_biquad_reset(&ref[k]);
        qx_biquad_run(&c[k], &ref[k], g_b, g_b, n); // in place
    }
    expect_same("cascade in two blocks == three sections in place (input: sample)", g_a, g_b, n);
    QX_EXPECT_EQ(st[2].y1, ref[2].y1);

    qx_biquad_cascade_t empty;
    qx_cascade_init(&empty, nullptr, st, 3);
    QX_EXPECT_EQ(empty.sections, 0u);
    qx_cascade_run(&empty, x, g_b, n);
    expect_same("empty cascade copies (input: sample)", g_b, x, n);

    qx_cascade_init(nullptr, c, st, 3);
    qx_cascade_run(nullptr, x, g_b, 1);
    qx_cascade_run(&cas, nullptr, g_b, 1);
    qx_biquad_run(nullptr, st, x, g_b, 1);
    qx_biquad_run(c, nullptr, x, g_b, 1);
    qx_biquad_run(c, st, nullptr, nullptr, 0);
    qx_biquad_reset(nullptr);
    expect_same("null arguments leave the output (input: sample)", g_b, x, n);
}

// ---- Filter design ---------------------------------------------------------------------------

// Listed refusals (-1 and the pass-through section) and accepted extremes.
void design_listed() {
    QX_TABLE(kDesignCases, [](const QxDesignCase& c) {
        qx_biquad_coef_t k = {1, 2, 3, 4, 5};
        return qx_biquad_design(&k, c.type, qx_check::opaque(c.freq), c.q, c.gain, c.radix,
                                c.sample_rate);
    });
    for (const QxDesignCase& c : kDesignCases) {
        if (c.expected != -1) continue;
        qx_biquad_coef_t k = {1, 2, 3, 4, 5};
        qx_biquad_design(&k, c.type, c.freq, c.q, c.gain, c.radix, c.sample_rate);
        QX_EXPECT_EQ(k.b0, 16384) << c.freq;
        QX_EXPECT_EQ(k.b1 | k.b2 | k.a1 | k.a2, 0) << c.freq;
    }
    QX_EXPECT_EQ(qx_biquad_design(nullptr, 0, 1000, 1, 0, 0, 48000), -1);
    // Extreme but valid: 1 Hz (2^31 - 1 at radix 31) at the largest rate, q and gain near 1.
    qx_biquad_coef_t c;
    QX_EXPECT_EQ(
        qx_biquad_design(&c, QX_BIQUAD_PEAKING, INT32_MAX, INT32_MAX, INT32_MAX, 31, 0xFFFFFFFFu),
        0);
    QX_EXPECT_EQ(c.a1, -32768); // -2 cos(w0), w0 about 1.5e-9
    QX_EXPECT_EQ(c.a2, 16384);
}

#if QX_CHECK_HAS_DOUBLE
struct Design {
    double b0, b1, b2, a1, a2; // normalised by a0
};

Design design_double(uint32_t type, double f, double q, double gain_db, double fs) {
    const double w = 2 * kPi * f / fs, cs = cos(w), sn = sin(w);
    const double alpha = sn / (2 * q), A = pow(10.0, gain_db / 40), ra = 2 * sqrt(A) * alpha;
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
    const Design d = {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    return d;
}

// e^-jw and e^-2jw at one frequency, shared by the responses compared there.
struct Unit {
    double c1, s1, c2, s2;
};

double response_db(const Design& d, const Unit& u) {
    const double nr = d.b0 + d.b1 * u.c1 + d.b2 * u.c2, ni = -d.b1 * u.s1 - d.b2 * u.s2;
    const double dr = 1 + d.a1 * u.c1 + d.a2 * u.c2, di = -d.a1 * u.s1 - d.a2 * u.s2;
    return 10 * log10((nr * nr + ni * ni) / (dr * dr + di * di));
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

// Every shape over a grid of corners, q and gains: refused exactly when a coefficient of the
// double design does not fit Q2.14 (and then the pass-through section), otherwise every
// coefficient within one Q2.14 step of the double design and, for corners from fs / 48, the
// pass-band response within 0.1 dB of it (response points every 2 %, thinned on targets).
void design_against_double() {
    const double fs = 48000;
    const double freqs[] = {100, 250, 1000, 3000, 8000, 15000, 20000};
    const double qs[] = {0.5, 0.7071, 1.5, 4};
    const double gains[] = {-12, -3, 0.5, 6};
    double worst_step = 0, worst_db = 0, worst_by_corner[7] = {0, 0, 0, 0, 0, 0, 0};
    int designed = 0, refused = 0;
    QX_SWEEP(refusal, "refused only when the double design does not fit, then pass-through "
                      "(input: ((type * 7 + corner) * 4 + q) * 4 + gain index)");
    QX_SWEEP(step, "coefficients within one Q2.14 step of the double design (input: as above, "
                   "* 8 + coefficient)");
    QX_SWEEP(db, "pass-band response within 0.1 dB of the double design (input: design as "
                 "above * 1024 + response point)");
#if QX_CHECK_HOST
    const char* const names[] = {"low-pass", "high-pass", "band-pass", "notch",
                                 "peaking",  "low shelf", "high shelf"};
    printf("| shape | designs | refused | worst coefficient error (Q2.14 steps) | worst "
           "pass-band error (dB, corners from 1 kHz) |\n|---|---:|---:|---:|---:|\n");
#endif
    for (uint32_t type = QX_BIQUAD_LOWPASS; type <= QX_BIQUAD_HIGHSHELF; ++type) {
        double shape_step = 0, shape_db = 0;
        int shape_designed = 0, shape_refused = 0;
        const bool has_gain = type >= QX_BIQUAD_PEAKING;
        for (unsigned fi = 0; fi < 7; ++fi) {
            for (unsigned qi = 0; qi < 4; ++qi) {
                for (unsigned gi = 0; gi < (has_gain ? 4u : 1u); ++gi) {
                    const double f = freqs[fi], gain = has_gain ? gains[gi] : 0;
                    const int64_t tag = (((int64_t)(type * 7u + fi) * 4 + qi) * 4 + gi);
                    const int32_t fr = (int32_t)lround(f * 65536),
                                  qr = (int32_t)lround(qs[qi] * 65536),
                                  gr = (int32_t)lround(gain * 65536);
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
                        ++shape_refused;
                        refusal.expect(rc == -1 && !fits && c.b0 == 16384 &&
                                           (c.b1 | c.b2 | c.a1 | c.a2) == 0,
                                       tag);
                        continue;
                    }
                    refusal.expect(fits, tag);
                    ++shape_designed;
                    for (int k = 0; k < 5; ++k) {
                        const double e = fabs(got[k] - want[k] * 16384);
                        shape_step = e > shape_step ? e : shape_step;
                        step.expect(e <= 1.0, tag * 8 + k);
                    }
                    const Design fx = {c.b0 / 16384.0, c.b1 / 16384.0, c.b2 / 16384.0,
                                       c.a1 / 16384.0, c.a2 / 16384.0};
                    uint32_t point = 0;
                    for (double t = 20; t < 24000; t *= 1.02, ++point) {
                        if (point % qx_check::stride(1) != 0 || !in_passband(type, t, f, fs))
                            continue;
                        const double w = 2 * kPi * t / fs;
                        const Unit u = {cos(w), sin(w), cos(2 * w), sin(2 * w)};
                        const double e = fabs(response_db(fx, u) - response_db(d, u));
                        double& corner = worst_by_corner[fi];
                        corner = e > corner ? e : corner;
                        if (f < fs / 48) continue; // below, 14 fraction bits move the poles
                        shape_db = e > shape_db ? e : shape_db;
                        db.expect(e <= 0.1, tag * 1024 + point);
                    }
                }
            }
        }
#if QX_CHECK_HOST
        printf("| %s | %d | %d | %.3f | %.4f |\n", names[type], shape_designed, shape_refused,
               shape_step, shape_db);
#endif
        designed += shape_designed;
        refused += shape_refused;
        worst_step = shape_step > worst_step ? shape_step : worst_step;
        worst_db = shape_db > worst_db ? shape_db : worst_db;
    }
    QX_EXPECT_GT(designed, 100);
#if QX_CHECK_HOST
    printf("worst pass-band error by corner (all shapes):");
    for (int k = 0; k < 7; ++k)
        printf(" %g Hz %.3f dB%s", freqs[k], worst_by_corner[k], k < 6 ? "," : "\n");
    record("worst_coefficient_error_steps", worst_step);
    record("worst_passband_error_db", worst_db);
    printf("designed %d, refused %d; worst coefficient error %.3f steps, worst pass-band "
           "error %.4f dB\n",
           designed, refused, worst_step, worst_db);
#endif
}
#endif

// ---- High-precision biquad sections ---------------------------------------------------------

// The section's arithmetic in plain 64-bit integers: each product taken whole (|b x| <= 2^46,
// |a y| <= 2^62), the y products floored at 2^-43, the Q31 state rounded and clamped, the
// output the state rounded to Q15 and clamped.
struct Wide32 {
    int64_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int16_t step(const qx_biquad32_coef_t& c, int16_t x0) {
        const int64_t acc = c.b0 * (int64_t)x0 + c.b1 * x1 + c.b2 * x2 - floor_shr(c.a1 * y1, 16) -
                            floor_shr(c.a2 * y2, 16);
        int64_t y0 = floor_shr(acc + 2048, 12);
        y0 = y0 > INT32_MAX ? INT32_MAX : y0 < INT32_MIN ? INT32_MIN : y0;
        x2 = x1, x1 = x0, y2 = y1, y1 = y0;
        return sat16(floor_shr(y0 + 32768, 16));
    }
};

// n samples of x through qx_biquad32_run (in blocks of 1, 2, 3, ... samples, the last block
// in place) against Wide32, sample for sample, and the state left after them.
void expect_section32(qx_check::Sweep& sw, int64_t tag, const qx_biquad32_coef_t& c,
                      const int16_t* x, uint32_t n) {
    qx_biquad32_state_t s;
    qx_biquad32_reset(&s);
    Wide32 ref;
    uint32_t i = 0;
    for (uint32_t len = 1; i < n; ++len) {
        const uint32_t k = len < n - i ? len : n - i;
        for (uint32_t j = 0; j < k; ++j)
            g_a[i + j] = x[i + j];
        qx_biquad32_run(&c, &s, g_a + i, g_a + i, k); // in place
        i += k;
    }
    for (uint32_t k = 0; k < n; ++k)
        sw.expect(g_a[k] == ref.step(c, x[k]), tag + k);
    QX_EXPECT_EQ(s.x1, ref.x1);
    QX_EXPECT_EQ(s.x2, ref.x2);
    QX_EXPECT_EQ(s.y1, ref.y1);
    QX_EXPECT_EQ(s.y2, ref.y2);
}

// Coefficient sets at every extreme (each product at its largest, both signs, the states
// driven to both rails), a low corner that the Q2.14 section cannot hold, and random words.
void biquad32_against_wide_reference() {
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    qx_biquad32_coef_t coefs[12] = {
        {(int32_t)1 << 28, 0, 0, 0, 0}, // pass-through
        {lo, lo, lo, hi, hi},           // every product at its extreme
        {lo, lo, lo, lo, lo},
        {hi, hi, hi, lo, hi},
        {hi, -1, 1, lo, lo},
        {1, -1, 1, -1, 1},
        {(int32_t)1 << 29, 0, 0, -((int32_t)1 << 28), 0}, // y[n] = 2 x[n] + y[n-1]: to a rail
        {1833, 3666, 1833, -534883211, 266455087},        // low-pass, 40 Hz at 48 kHz, q 0.7071
    };
    uint32_t r = 12345u;
    for (unsigned k = 8; k < 12; ++k) {
        int32_t w[5];
        for (int32_t& v : w) {
            r = r * 1664525u + 1013904223u;
            v = (int32_t)(r ^ (r >> 13) * 2654435761u);
        }
        coefs[k] = {w[0], w[1], w[2], w[3], w[4]};
    }
    const uint32_t seeds[] = {7u, 1234u, 0xC0FFEEu};
    const uint32_t n = 3000;
    QX_SWEEP(sw, "qx_biquad32_run == the 64-bit sum, rounded and saturated (input: "
                 "(coefficients * 3 + seed index) * 2^12 + sample)");
    for (unsigned ci = 0; ci < 12; ++ci) {
        for (unsigned si = 0; si < 3; ++si) {
            test_signal(g_b, n, seeds[si]);
            expect_section32(sw, (int64_t)(ci * 3u + si) << 12, coefs[ci], g_b, n);
        }
    }
}

// A gain b0 alone, every input sample: the output is round(b0 x / 2^28) saturated, through
// the Q31 state (round(b0 x / 2^12), saturated to 2^31 - 1), so the output saturates exactly
// from b0 x >= 2^43 - 2^27, where the state rounds to 32768 Q15 steps or more.
void biquad32_gain_every_sample() {
    const int32_t gains[] = {(int32_t)1 << 28,
                             ((int32_t)1 << 28) + 1,
                             ((int32_t)1 << 28) - 1,
                             ((int32_t)1 << 28) + 4096,
                             -((int32_t)1 << 28),
                             (int32_t)3 << 27,
                             INT32_MAX,
                             INT32_MIN,
                             12345,
                             -1};
    QX_SWEEP(sw, "qx_biquad32_run of a gain == round(b0 x / 2^28) saturated, every sample "
                 "(input: gain index * 65536 + x + 32768)");
    for (unsigned gi = 0; gi < 10; ++gi) {
        const qx_biquad32_coef_t c = {gains[gi], 0, 0, 0, 0};
        for (int32_t x = -32768; x <= 32767; x += 4800) {
            const uint32_t k = (uint32_t)(32767 - x) < 4800u ? (uint32_t)(32768 - x) : 4800u;
            for (uint32_t j = 0; j < k; ++j)
                g_b[j] = (int16_t)(x + (int32_t)j);
            qx_biquad32_state_t s;
            qx_biquad32_reset(&s);
            qx_biquad32_run(&c, &s, g_b, g_a, k);
            for (uint32_t j = 0; j < k; ++j) {
                const int64_t p = (int64_t)gains[gi] * (x + (int32_t)j);
                int64_t y = floor_shr(p + 2048, 12);
                y = y > INT32_MAX ? INT32_MAX : y < INT32_MIN ? INT32_MIN : y;
                const int64_t want = floor_shr(y + 32768, 16);
                sw.expect(g_a[j] == sat16(want), (int64_t)gi * 65536 + x + (int32_t)j + 32768);
            }
        }
    }
}

void biquad32_cascade_and_nulls() {
    const qx_biquad32_coef_t c[3] = {{1833, 3666, 1833, -534883211, 266455087},
                                     {267938988, -535877976, 267938988, -535877058, 267443439},
                                     {300000000, 10000000, -40000000, 60000000, -30000000}};
    const uint32_t n = 777;
    static int16_t x[777];
    test_signal(x, n, 11u);
    qx_biquad32_state_t st[3], ref[3];
    qx_biquad32_cascade_t cas;
    qx_cascade32_init(&cas, c, st, 3);
    qx_cascade32_run(&cas, x, g_a, 300);
    qx_cascade32_run(&cas, x + 300, g_a + 300, n - 300);
    for (uint32_t i = 0; i < n; ++i)
        g_b[i] = x[i];
    for (int k = 0; k < 3; ++k) {
        qx_biquad32_reset(&ref[k]);
        qx_biquad32_run(&c[k], &ref[k], g_b, g_b, n);
    }
    expect_same("qx_cascade32_run in two blocks == three sections in place (input: sample)", g_a,
                g_b, n);
    for (int k = 0; k < 3; ++k) {
        QX_EXPECT_EQ(st[k].y1, ref[k].y1);
        QX_EXPECT_EQ(st[k].y2, ref[k].y2);
    }

    qx_biquad32_cascade_t empty;
    qx_cascade32_init(&empty, c, nullptr, 3);
    QX_EXPECT_EQ(empty.sections, 0u);
    qx_cascade32_run(&empty, x, g_b, n);
    expect_same("empty qx_cascade32 copies (input: sample)", g_b, x, n);

    qx_cascade32_init(nullptr, c, st, 3);
    qx_cascade32_run(nullptr, x, g_b, 1);
    qx_cascade32_run(&cas, x, nullptr, 1);
    qx_biquad32_run(nullptr, st, x, g_b, 1);
    qx_biquad32_run(c, nullptr, x, g_b, 1);
    qx_biquad32_run(c, st, x, nullptr, 1);
    qx_biquad32_run(c, st, nullptr, nullptr, 0);
    qx_biquad32_reset(nullptr);
    expect_same("null arguments leave the output (input: sample)", g_b, x, n);
}

// Refusals (-1 and the pass-through section) and the wider range of Q4.28.
void design32_listed() {
    struct Case {
        uint32_t type;
        int32_t freq, q, gain;
        uint32_t radix, sample_rate;
        int32_t expected;
    };
    const Case cases[] = {
        {QX_BIQUAD_LOWPASS, 0, 1, 0, 0, 48000, -1},
        {QX_BIQUAD_LOWPASS, 24000, 1, 0, 0, 48000, -1}, // half the rate
        {QX_BIQUAD_LOWPASS, 23999, 1, 0, 0, 48000, 0},
        {QX_BIQUAD_LOWPASS, 1000, 1, 0, 0, 0, -1},        // no sample rate
        {QX_BIQUAD_LOWPASS, 256000, 31, 0, 8, 48000, -1}, // q 31/256 < 1/8
        {QX_BIQUAD_LOWPASS, 256000, 32, 0, 8, 48000, 0},
        {7, 1000, 1, 0, 0, 48000, -1}, // unknown shape
        {QX_BIQUAD_PEAKING, 1000, 1, 49, 0, 48000, -1},
        {QX_BIQUAD_PEAKING, 1000, 1, 48, 0, 48000, 0},    // b0 = 2.02: fits Q4.28
        {QX_BIQUAD_HIGHSHELF, 1000, 1, 48, 0, 48000, -1}, // b0 = 192
        {QX_BIQUAD_LOWSHELF, 1, 1, -48, 0, 48000, 0},
        {QX_BIQUAD_LOWPASS, INT32_MAX, INT32_MAX, 0, 31, 0xFFFFFFFFu, 0}, // 1 Hz, q 1
    };
    for (const Case& c : cases) {
        qx_biquad32_coef_t k = {1, 2, 3, 4, 5};
        const int32_t rc = qx_biquad32_design(&k, c.type, qx_check::opaque(c.freq), c.q, c.gain,
                                              c.radix, c.sample_rate);
        QX_EXPECT_EQ(rc, c.expected) << c.type << " " << c.freq;
        if (rc != 0) {
            QX_EXPECT_EQ(k.b0, (int32_t)1 << 28) << c.freq;
            QX_EXPECT_EQ(k.b1 | k.b2 | k.a1 | k.a2, 0) << c.freq;
        }
    }
    QX_EXPECT_EQ(qx_biquad32_design(nullptr, 0, 1000, 1, 0, 0, 48000), -1);
}

#if QX_CHECK_HAS_DOUBLE
// The grid of design_against_double with two more gains (-48 and 24 dB): refused exactly
// when a coefficient of the double design does not fit Q4.28, otherwise every coefficient
// within one Q4.28 step of the double design and the pass-band response within 0.1 dB of it
// at every corner, 100 Hz included.
void design32_against_double() {
    const double fs = 48000, one = 268435456.0;
    const double freqs[] = {100, 250, 1000, 3000, 8000, 15000, 20000};
    const double qs[] = {0.5, 0.7071, 1.5, 4};
    const double gains[] = {-48, -12, -3, 0.5, 6, 24};
    double worst_step = 0, worst_db = 0, worst_by_corner[7] = {0, 0, 0, 0, 0, 0, 0};
    int designed = 0, refused = 0;
    QX_SWEEP(refusal, "qx_biquad32_design refused only when the double design does not fit "
                      "Q4.28, then pass-through (input: ((type * 7 + corner) * 4 + q) * 6 + "
                      "gain index)");
    QX_SWEEP(step, "qx_biquad32_design within one Q4.28 step of the double design (input: as "
                   "above, * 8 + coefficient)");
    QX_SWEEP(db, "qx_biquad32_design pass-band response within 0.1 dB of the double design "
                 "(input: design as above * 1024 + response point)");
#if QX_CHECK_HOST
    const char* const names[] = {"low-pass", "high-pass", "band-pass", "notch",
                                 "peaking",  "low shelf", "high shelf"};
    printf("| shape | designs | refused | worst coefficient error (Q4.28 steps) | worst "
           "pass-band error (dB, every corner) |\n|---|---:|---:|---:|---:|\n");
#endif
    for (uint32_t type = QX_BIQUAD_LOWPASS; type <= QX_BIQUAD_HIGHSHELF; ++type) {
        double shape_step = 0, shape_db = 0;
        int shape_designed = 0, shape_refused = 0;
        const bool has_gain = type >= QX_BIQUAD_PEAKING;
        for (unsigned fi = 0; fi < 7; ++fi) {
            for (unsigned qi = 0; qi < 4; ++qi) {
                for (unsigned gi = 0; gi < (has_gain ? 6u : 1u); ++gi) {
                    const double f = freqs[fi], gain = has_gain ? gains[gi] : 0;
                    const int64_t tag = (((int64_t)(type * 7u + fi) * 4 + qi) * 6 + gi);
                    const int32_t fr = (int32_t)lround(f * 65536),
                                  qr = (int32_t)lround(qs[qi] * 65536),
                                  gr = (int32_t)lround(gain * 65536);
                    qx_biquad32_coef_t c;
                    const int32_t rc = qx_biquad32_design(&c, type, fr, qr, gr, 16, 48000);
                    const Design d =
                        design_double(type, fr / 65536.0, qr / 65536.0, gr / 65536.0, fs);
                    const double want[5] = {d.b0, d.b1, d.b2, d.a1, d.a2};
                    const int32_t got[5] = {c.b0, c.b1, c.b2, c.a1, c.a2};
                    bool fits = true;
                    for (double v : want)
                        fits = fits && v * one >= -2147483648.5 && v * one < 2147483647.5;
                    if (rc != 0) {
                        ++shape_refused;
                        refusal.expect(rc == -1 && !fits && c.b0 == (int32_t)1 << 28 &&
                                           (c.b1 | c.b2 | c.a1 | c.a2) == 0,
                                       tag);
                        continue;
                    }
                    refusal.expect(fits, tag);
                    ++shape_designed;
                    for (int k = 0; k < 5; ++k) {
                        const double e = fabs(got[k] - want[k] * one);
                        shape_step = e > shape_step ? e : shape_step;
                        step.expect(e <= 1.0, tag * 8 + k);
                    }
                    const Design fx = {c.b0 / one, c.b1 / one, c.b2 / one, c.a1 / one, c.a2 / one};
                    uint32_t point = 0;
                    for (double t = 5; t < 24000; t *= 1.02, ++point) {
                        if (point % qx_check::stride(1) != 0 || !in_passband(type, t, f, fs))
                            continue;
                        const double w = 2 * kPi * t / fs;
                        const Unit u = {cos(w), sin(w), cos(2 * w), sin(2 * w)};
                        const double e = fabs(response_db(fx, u) - response_db(d, u));
                        double& corner = worst_by_corner[fi];
                        corner = e > corner ? e : corner;
                        shape_db = e > shape_db ? e : shape_db;
                        db.expect(e <= 0.1, tag * 1024 + point);
                    }
                }
            }
        }
#if QX_CHECK_HOST
        printf("| %s | %d | %d | %.3f | %.2g |\n", names[type], shape_designed, shape_refused,
               shape_step, shape_db);
#endif
        designed += shape_designed;
        refused += shape_refused;
        worst_step = shape_step > worst_step ? shape_step : worst_step;
        worst_db = shape_db > worst_db ? shape_db : worst_db;
    }
    QX_EXPECT_GT(designed, 100);
#if QX_CHECK_HOST
    printf("worst pass-band error by corner (all shapes):");
    for (int k = 0; k < 7; ++k)
        printf(" %g Hz %.2g dB%s", freqs[k], worst_by_corner[k], k < 6 ? "," : "\n");
    record("worst_coefficient_error_steps_q28", worst_step);
    record("worst_passband_error_db_q28", worst_db);
    printf("designed %d, refused %d; worst coefficient error %.3f steps, worst pass-band "
           "error %.2g dB\n",
           designed, refused, worst_step, worst_db);
#endif
}

// Corners every 7 % from 10 Hz to 23.9 kHz at 48 kHz, q from 1/8 to 8 and gains from -48 to
// 12 dB: every coefficient that qx_biquad32_design gives lies within 0.5 + 1/16 of a Q4.28
// step of the double design (the rounding and at most 2^-32 of the design arithmetic), and a
// design is refused only when the double design does not fit.
void design32_rounded_on_dense_corners() {
    const double one = 268435456.0;
    const double qs[] = {0.125, 0.7071, 8};
    const double gains[] = {-48, -6, 12};
    double worst = 0;
    QX_SWEEP(sw, "qx_biquad32_design within 0.5625 Q4.28 steps of double, refused only when "
                 "it does not fit (input: ((type * 128 + corner) * 3 + q) * 3 + gain index)");
    for (uint32_t type = QX_BIQUAD_LOWPASS; type <= QX_BIQUAD_HIGHSHELF; ++type) {
        uint32_t fi = 0;
        for (double f = 10; f < 23900; f *= 1.07, ++fi) {
            if (fi % qx_check::stride(1) != 0) continue;
            for (unsigned qi = 0; qi < 3; ++qi) {
                for (unsigned gi = 0; gi < (type >= QX_BIQUAD_PEAKING ? 3u : 1u); ++gi) {
                    const int64_t tag = ((int64_t)(type * 128u + fi) * 3 + qi) * 3 + gi;
                    const int32_t fr = (int32_t)lround(f * 65536),
                                  qr = (int32_t)lround(qs[qi] * 65536),
                                  gr = type >= QX_BIQUAD_PEAKING ? (int32_t)gains[gi] << 16 : 0;
                    qx_biquad32_coef_t c;
                    const int32_t rc = qx_biquad32_design(&c, type, fr, qr, gr, 16, 48000);
                    const Design d =
                        design_double(type, fr / 65536.0, qr / 65536.0, gr / 65536.0, 48000);
                    const double want[5] = {d.b0, d.b1, d.b2, d.a1, d.a2};
                    const int32_t got[5] = {c.b0, c.b1, c.b2, c.a1, c.a2};
                    bool fits = true, near = true;
                    for (int k = 0; k < 5; ++k) {
                        fits =
                            fits && want[k] * one >= -2147483648.5 && want[k] * one < 2147483647.5;
                        const double e = fabs(got[k] - want[k] * one);
                        near = near && e <= 0.5625;
                        if (rc == 0) worst = e > worst ? e : worst;
                    }
                    sw.expect(rc == 0 ? fits && near : !fits, tag);
                }
            }
        }
    }
#if QX_CHECK_HOST
    printf("dense corners: worst coefficient error %.4f Q4.28 steps\n", worst);
#endif
}

// The running section at low corners: a sine of amplitude 16384 at a pass-band frequency
// through qx_biquad32_run, its amplitude after the transient (a correlation over whole
// cycles) within 0.1 dB of the double design's response, and a constant input through a
// low-pass coming out at its DC gain. The Q2.14 section's figures are printed beside.
void biquad32_low_corners_end_to_end() {
    struct Case {
        uint32_t type;
        int32_t corner, gain;
        uint32_t f; // test frequency, Hz: 48000 / f samples a cycle
    };
    const Case cases[] = {
        {QX_BIQUAD_LOWPASS, 40, 0, 20},    {QX_BIQUAD_LOWPASS, 100, 0, 50},
        {QX_BIQUAD_LOWPASS, 100, 0, 100},  {QX_BIQUAD_HIGHPASS, 100, 0, 400},
        {QX_BIQUAD_HIGHPASS, 20, 0, 100},  {QX_BIQUAD_PEAKING, 100, 6, 100},
        {QX_BIQUAD_LOWSHELF, 100, 6, 25},  {QX_BIQUAD_HIGHSHELF, 60, -6, 400},
        {QX_BIQUAD_BANDPASS, 100, 0, 100}, {QX_BIQUAD_NOTCH, 100, 0, 400},
    };
    const uint32_t n = 4800;
    QX_SWEEP(sw, "qx_biquad32_run amplitude within 0.1 dB of the double response (input: case)");
    for (unsigned ci = 0; ci < sizeof cases / sizeof cases[0]; ++ci) {
        const Case& k = cases[ci];
        const uint32_t period = 48000 / k.f, from = n - (n / 2 / period) * period;
        for (uint32_t i = 0; i < n; ++i)
            g_b[i] = (int16_t)lround(16384 * sin(2 * kPi * (double)(i % period) / period));
        const Design d = design_double(k.type, k.corner, 0.7071, k.gain, 48000);
        const double w = 2 * kPi * k.f / 48000;
        const Unit u = {cos(w), sin(w), cos(2 * w), sin(2 * w)};
        const double want = response_db(d, u);
        double got[2];
        for (int section = 0; section < 2; ++section) {
            if (section == 0) {
                qx_biquad32_coef_t c;
                qx_biquad32_design(&c, k.type, k.corner << 16, 46341, k.gain << 16, 16, 48000);
                qx_biquad32_state_t s;
                qx_biquad32_reset(&s);
                qx_biquad32_run(&c, &s, g_b, g_a, n);
            } else {
                qx_biquad_coef_t c;
                qx_biquad_design(&c, k.type, k.corner << 16, 46341, k.gain << 16, 16, 48000);
                qx_biquad_state_t s;
                qx_biquad_reset(&s);
                qx_biquad_run(&c, &s, g_b, g_a, n);
            }
            double re = 0, im = 0;
            for (uint32_t i = from; i < n; ++i) {
                const double t = 2 * kPi * (double)(i % period) / period;
                re += g_a[i] * sin(t);
                im += g_a[i] * cos(t);
            }
            const double amp = 2 * sqrt(re * re + im * im) / (n - from);
            got[section] = 20 * log10(amp / 16384);
        }
        sw.expect(fabs(got[0] - want) <= 0.1, ci);
#if QX_CHECK_HOST
        printf("type %u, corner %d Hz, %u Hz: double %.3f dB, qx_biquad32_run %.3f dB, "
               "qx_biquad_run %.3f dB\n",
               k.type, k.corner, k.f, want, got[0], got[1]);
#endif
    }
    // DC through a 20 Hz low-pass settles within one step of the input times the DC gain
    // of the rounded coefficients, (b0 + b1 + b2) / (1 + a1 + a2) (0.9995 here: b0 is some
    // 460 Q4.28 steps, so its rounding, not the kept state, sets the gain).
    qx_biquad32_coef_t c;
    qx_biquad32_design(&c, QX_BIQUAD_LOWPASS, 20 << 16, 46341, 0, 16, 48000);
    const double dc = ((double)c.b0 + c.b1 + c.b2) / (268435456.0 + c.a1 + c.a2);
    qx_biquad32_state_t s;
    qx_biquad32_reset(&s);
    for (uint32_t i = 0; i < n; ++i)
        g_b[i] = 12345;
    qx_biquad32_run(&c, &s, g_b, g_a, n);
    qx_biquad32_run(&c, &s, g_b, g_a, n);
    QX_EXPECT_LE(fabs(g_a[n - 1] - 12345 * dc), 1.0);
#if QX_CHECK_HOST
    printf("DC 12345 through a 20 Hz low-pass: %d (DC gain of the coefficients %.6f)\n", g_a[n - 1],
           dc);
#endif
}
#endif

// ---- End of the high-precision biquad sections ----------------------------------------------

// The checks in four groups, each also a suite of its own: the whole suite does not fit the
// flash of the smallest target (ATmega328P, 32 KB) in one image, so its runner runs the groups
// as separate images (tests/embedded/CMakeLists.txt). Every other target runs the whole suite.
void waves(const char* qx_suite_name) {
    QX_RUN(listed);
    QX_RUN(increment_is_nearest);
    QX_RUN(init_and_set_frequency);
    QX_RUN(sine_odd_and_on_the_bam_grid);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(sine_against_double);
#endif
    QX_RUN(naive_waves_match_generators);
    QX_RUN(naive_waves_at_any_increment);
    QX_RUN(blocks_join_and_nulls_are_safe);
    QX_RUN(band_limited_naive_away_from_jumps);
    QX_RUN(band_limited_digests);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(band_limited_residual_against_double);
    QX_RUN(band_limited_aliasing);
#endif
}

void blocks(const char* qx_suite_name) {
    QX_RUN(envelope_render_equals_steps);
    QX_RUN(envelope_extreme_records);
    QX_RUN(envelope_apply_and_nulls);
    QX_RUN(gain_every_input);
    QX_RUN(mix_every_input_and_accumulator);
    QX_RUN(gain_mix_any_alignment_and_length);
    QX_RUN(gain_mix_one_loud_sample_anywhere);
    QX_RUN(gain_mix_nulls_are_safe);
    QX_RUN(biquad_exact_sum_rounded_and_saturated);
    QX_RUN(biquad_cascade_and_in_place);
}

void design(const char* qx_suite_name) {
    QX_RUN(digests);
    QX_RUN(design_listed);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(design_against_double);
#endif
}

// The high-precision sections and their design, a fourth group (a fourth ATmega328P image).
void precise(const char* qx_suite_name) {
    QX_RUN(biquad32_against_wide_reference);
    QX_RUN(biquad32_gain_every_sample);
    QX_RUN(biquad32_cascade_and_nulls);
    QX_RUN(design32_listed);
#if QX_CHECK_HAS_DOUBLE
    QX_RUN(design32_against_double);
    QX_RUN(design32_rounded_on_dense_corners);
    QX_RUN(biquad32_low_corners_end_to_end);
#endif
}

} // namespace

QX_SUITE(audio) {
    waves(qx_suite_name);
    blocks(qx_suite_name);
    design(qx_suite_name);
    precise(qx_suite_name);
}

QX_SUITE(audio_waves) {
    waves(qx_suite_name);
}

QX_SUITE(audio_blocks) {
    blocks(qx_suite_name);
}

QX_SUITE(audio_design) {
    design(qx_suite_name);
}

QX_SUITE(audio_precise) {
    precise(qx_suite_name);
}
