// audio_bench.cpp - wall-clock nanoseconds per sample of the audio blocks, each beside a plain
// float implementation of the same operation, in the same run (Google Benchmark).
//
//   qx_audio_bench [Google Benchmark flags]
//
// Every iteration processes one block of 64 samples; the counter ns/sample is the time per
// sample. Inputs: oscillators at 100 Hz, 1 kHz, 5 kHz and 12 kHz (48 kHz rate), gain, mix
// and the biquad on uniform noise and on full-scale input, the envelope through all stages.
// Times are facts of one machine and one run: nothing here fails on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qx_math.h"

namespace {

constexpr size_t kN = 64;
constexpr float kTwoPi = 6.28318530718f;

void per_sample(benchmark::State& st) {
    st.counters["ns/sample"] = benchmark::Counter(
        (double)st.iterations() * kN, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<int16_t> noise(uint32_t seed) {
    std::vector<int16_t> x(kN);
    for (auto& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v = (int16_t)(seed >> 16);
    }
    return x;
}

std::vector<int16_t> full_scale() {
    std::vector<int16_t> x(kN);
    for (size_t i = 0; i < kN; ++i)
        x[i] = (i & 8) ? 32767 : -32768;
    return x;
}

const std::vector<int16_t>& input(int64_t kind) {
    static const std::vector<int16_t> a = noise(12345u), b = full_scale();
    return kind == 0 ? a : b;
}

// Float to Q15 as plain float code does it: scale, clamp, truncate.
int16_t to_q15(float v) {
    return (int16_t)(int32_t)std::clamp(v * 32768.0f, -32768.0f, 32767.0f);
}

// ---- Oscillators: QX against a float phase accumulator --------------------------------------

template <void (*Render)(qx_osc_t*, int16_t*, size_t)> void BM_qx_osc(benchmark::State& st) {
    qx_osc_t o;
    qx_osc_init(&o, (int32_t)st.range(0), 0, 48000);
    int16_t out[kN];
    for (auto _ : st) {
        Render(&o, out, kN);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}

// Float residual of the four-sample B-spline step, u in samples (0 <= u < 2).
float bspline_residual(float u) {
    if (u < 1) return 0.5f - u * (2.0f / 3 - u * u * (1.0f / 3 - u / 8));
    const float v = 2 - u;
    return v * v * v * v / 24;
}

enum class Wave { Sine, Saw, SawBl };

template <Wave W> void BM_float_osc(benchmark::State& st) {
    const float dt = (float)st.range(0) / 48000.0f;
    float t = 0;
    int16_t out[kN];
    for (auto _ : st) {
        for (size_t i = 0; i < kN; ++i) {
            float v;
            if (W == Wave::Sine) {
                v = std::sin(kTwoPi * t);
            } else {
                v = 2 * t - 1;
                if (W == Wave::SawBl) {
                    if (t < 2 * dt) v += 2 * bspline_residual(t / dt);
                    if (1 - t < 2 * dt) v -= 2 * bspline_residual((1 - t) / dt);
                }
            }
            out[i] = to_q15(v);
            t += dt;
            if (t >= 1) t -= 1;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}

void osc_args(benchmark::internal::Benchmark* b) {
    for (int64_t f : {100, 1000, 5000, 12000})
        b->Arg(f);
}

BENCHMARK(BM_qx_osc<qx_osc_sine>)->Name("qx_osc_sine")->Apply(osc_args);
BENCHMARK(BM_float_osc<Wave::Sine>)->Name("float_sine")->Apply(osc_args);
BENCHMARK(BM_qx_osc<qx_osc_saw>)->Name("qx_osc_saw")->Apply(osc_args);
BENCHMARK(BM_float_osc<Wave::Saw>)->Name("float_saw")->Apply(osc_args);
BENCHMARK(BM_qx_osc<qx_osc_saw_bl>)->Name("qx_osc_saw_bl")->Apply(osc_args);
BENCHMARK(BM_float_osc<Wave::SawBl>)->Name("float_saw_bl")->Apply(osc_args);
BENCHMARK(BM_qx_osc<qx_osc_square_bl>)->Name("qx_osc_square_bl")->Apply(osc_args);

// ---- Envelope -------------------------------------------------------------------------------

// A note cycle of 4096 samples (attack 400, decay 400, sustain, release at 3000 over 600),
// rendered in blocks: the average over every stage.
void BM_qx_adsr(benchmark::State& st) {
    qx_adsr_t e;
    qx_adsr_init(&e, 400, 400, 16384, 600);
    int16_t out[kN];
    unsigned at = 0;
    for (auto _ : st) {
        if (at == 0) qx_adsr_trigger(&e);
        if (at == 3008) qx_adsr_release(&e);
        qx_adsr_render(&e, out, kN);
        at = (at + kN) % 4096;
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
BENCHMARK(BM_qx_adsr)->Name("qx_adsr_render");

void BM_float_adsr(benchmark::State& st) {
    int stage = 0;
    float level = 0;
    int16_t out[kN];
    unsigned at = 0;
    for (auto _ : st) {
        if (at == 0) stage = 1, level = 0;
        if (at == 3008) stage = 4;
        for (size_t i = 0; i < kN; ++i) {
            switch (stage) {
            case 1:
                level += 1.0f / 400;
                if (level >= 1) level = 1, stage = 2;
                break;
            case 2:
                level -= 0.5f / 400;
                if (level <= 0.5f) level = 0.5f, stage = 3;
                break;
            case 3:
                break;
            case 4:
                level -= 1.0f / 600;
                if (level <= 0) level = 0, stage = 0;
                break;
            default:
                level = 0;
                break;
            }
            out[i] = to_q15(level);
        }
        at = (at + kN) % 4096;
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
BENCHMARK(BM_float_adsr)->Name("float_adsr");

// ---- Gain and mix (arg: 0 noise, 1 full scale) -----------------------------------------------

void BM_qx_gain(benchmark::State& st) {
    const auto& in = input(st.range(0));
    int16_t out[kN];
    for (auto _ : st) {
        qx_gain(in.data(), out, kN, 16384, 3); // x4: saturates on loud input
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
void BM_float_gain(benchmark::State& st) {
    const auto& in = input(st.range(0));
    int16_t out[kN];
    for (auto _ : st) {
        for (size_t i = 0; i < kN; ++i)
            out[i] = to_q15(in[i] / 32768.0f * 4.0f);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
void BM_qx_mix(benchmark::State& st) {
    const auto& in = input(st.range(0));
    int16_t acc[kN];
    for (auto _ : st) {
        std::copy(in.begin(), in.end(), acc);
        qx_mix(in.data(), acc, kN, 22938);
        benchmark::DoNotOptimize(acc);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
void BM_float_mix(benchmark::State& st) {
    const auto& in = input(st.range(0));
    int16_t acc[kN];
    for (auto _ : st) {
        std::copy(in.begin(), in.end(), acc);
        for (size_t i = 0; i < kN; ++i)
            acc[i] = to_q15(acc[i] / 32768.0f + in[i] / 32768.0f * 0.7f);
        benchmark::DoNotOptimize(acc);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
BENCHMARK(BM_qx_gain)->Name("qx_gain")->Arg(0)->Arg(1);
BENCHMARK(BM_float_gain)->Name("float_gain")->Arg(0)->Arg(1);
BENCHMARK(BM_qx_mix)->Name("qx_mix")->Arg(0)->Arg(1);
BENCHMARK(BM_float_mix)->Name("float_mix")->Arg(0)->Arg(1);

// ---- Biquad: one 1 kHz low-pass section ------------------------------------------------------

void BM_qx_biquad(benchmark::State& st) {
    const auto& in = input(st.range(0));
    qx_biquad_coef_t c;
    qx_biquad_design(&c, QX_BIQUAD_LOWPASS, 1000 << 16, 46341, 0, 16, 48000);
    qx_biquad_state_t s;
    qx_biquad_reset(&s);
    int16_t out[kN];
    for (auto _ : st) {
        qx_biquad_run(&c, &s, in.data(), out, kN);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
void BM_float_biquad(benchmark::State& st) {
    const auto& in = input(st.range(0));
    const float w = kTwoPi * 1000 / 48000, cs = std::cos(w), al = std::sin(w) / (2 * 0.7071f);
    const float a0 = 1 + al, b0 = (1 - cs) / 2 / a0, b1 = (1 - cs) / a0, b2 = b0;
    const float a1 = -2 * cs / a0, a2 = (1 - al) / a0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int16_t out[kN];
    for (auto _ : st) {
        for (size_t i = 0; i < kN; ++i) {
            const float x0 = in[i] / 32768.0f;
            const float y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x0, y2 = y1, y1 = y0;
            out[i] = to_q15(y0);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
BENCHMARK(BM_qx_biquad)->Name("qx_biquad_run")->Arg(0)->Arg(1);
BENCHMARK(BM_float_biquad)->Name("float_biquad")->Arg(0)->Arg(1);

// ---- High-precision biquad: one section, a 100 Hz and a 1 kHz low-pass ----------------------
// (the float biquad above is the same operation; its corner does not change its time)

void BM_qx_biquad32(benchmark::State& st) {
    const auto& in = input(st.range(0));
    qx_biquad32_coef_t c;
    qx_biquad32_design(&c, QX_BIQUAD_LOWPASS, (int32_t)st.range(1) << 16, 46341, 0, 16, 48000);
    qx_biquad32_state_t s;
    qx_biquad32_reset(&s);
    int16_t out[kN];
    for (auto _ : st) {
        qx_biquad32_run(&c, &s, in.data(), out, kN);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    per_sample(st);
}
BENCHMARK(BM_qx_biquad32)
    ->Name("qx_biquad32_run")
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 1000})
    ->Args({1, 1000});
// End of the high-precision biquad.

} // namespace

BENCHMARK_MAIN();
