// tone_sketch - one cycle of the waveform generators and the BAM sine, one ADSR note, and the
// sine modulated by the envelope, printed as ASCII plots or, with --csv, as CSV.
//
// One cycle is 256 samples: sample i has phase 256 * i (modulo 65536).
#include "output.h"
#include "qx_math.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kCycle = 256;     // samples per cycle and in each waveform buffer
constexpr int kNote = 512;      // samples of the envelope and the modulated sine
constexpr int kReleaseAt = 256; // envelope sample at which the note is released
constexpr int kPhaseStep = 65536 / kCycle;
constexpr uint16_t kDuty = 0xC000; // 75 % high
constexpr uint32_t kNoiseSeed = 0xDEADBEEFu;

constexpr int kRows = 21;    // row 0 is +full scale, row 10 zero, row 20 -full scale
constexpr int kColumns = 64; // every 4th sample
constexpr int kStride = 4;

struct Buffers {
    int16_t sqr[kCycle], tri[kCycle], saw[kCycle], pwm[kCycle], sine[kCycle], noise[kCycle];
    int16_t envelope[kNote], combined[kNote];
};

uint16_t phase_of(int i) {
    return (uint16_t)((unsigned)i * kPhaseStep);
}

void compute(Buffers& b) {
    uint32_t noise_state = kNoiseSeed;
    for (int i = 0; i < kCycle; ++i) {
        const uint16_t ph = phase_of(i);
        b.sqr[i] = qx_wave_sqr(ph);
        b.tri[i] = qx_wave_tri(ph);
        b.saw[i] = qx_wave_saw(ph);
        b.pwm[i] = qx_wave_pwm(ph, kDuty);
        // s15.16 sine (-65536..65536) halved to the sample scale; +1.0 becomes 32767.
        const int32_t half = qx_sin_bam(ph) >> 1;
        b.sine[i] = (int16_t)(half > 32767 ? 32767 : half);
        b.noise[i] = qx_wave_noise(&noise_state);
    }

    qx_adsr_t env;
    qx_adsr_init(&env, 64, 32, 0x4000, 64);
    qx_adsr_trigger(&env);
    for (int i = 0; i < kNote; ++i) {
        if (i == kReleaseAt) qx_adsr_release(&env);
        b.envelope[i] = qx_adsr_step(&env);
    }

    // Full-scale sine times envelope: |65536 * 32767| < 2^31, so the product fits in 32 bits;
    // >> 16 brings it back to the sample scale (at most 32767), floored to at least -32767.
    for (int i = 0; i < kNote; ++i) {
        const int32_t m = (qx_sin_bam(phase_of(i)) * (int32_t)b.envelope[i]) >> 16;
        b.combined[i] = (int16_t)(m < -32767 ? -32767 : m);
    }
}

// Row for a sample: 20 - (20 v + 20 * 32767) / (2 * 32767), truncated. Every int16_t lands
// in 0..20 (only 32767 reaches row 0; -32768..-29491 share row 20), so no clamp is needed.
int row_of(int32_t v) {
    return 20 - (20 * v + 655340) / 65534;
}

using Grid = char[kRows][kColumns + 1];

void clear(Grid& g) {
    for (auto& row : g) {
        std::memset(row, ' ', kColumns);
        row[kColumns] = '\0';
    }
}

void print_grid(const Grid& g, const char* top, const char* mid, const char* bottom) {
    for (int r = 0; r < kRows; ++r) {
        const char* label = r == 0 ? top : r == 10 ? mid : r == 20 ? bottom : "";
        std::printf("  %5s |%s|\n", label, g[r]);
    }
}

// One bipolar plot: columns show samples 0, 4, 8, ... whatever the count, so a 512-sample
// buffer shows its first 256 samples.
void ascii_wave(const char* title, const int16_t* buf, int count) {
    std::printf("\n  %s (%d samples, showing %d columns)\n", title, count, kColumns);
    Grid g;
    clear(g);
    for (int k = 0; k < kColumns; ++k)
        g[row_of(buf[kStride * k])][k] = '*';
    print_grid(g, "+max", "   0", "-max");
}

// The unipolar envelope, stretched to the bipolar rows: 0 -> -32767, 32767 -> 32767.
void envelope_plot(const int16_t* env) {
    std::printf("\n  %s (%d samples, showing %d columns)\n", "ADSR Envelope (qx_adsr)", kNote,
                kColumns);
    Grid g;
    clear(g);
    for (int k = 0; k < kColumns; ++k) {
        const int32_t v = 2 * (int32_t)env[kStride * k] - 32767;
        g[row_of(v)][k] = '*';
    }
    print_grid(g, " 1.0", " 0.5", " 0.0");
}

void print_plots(const Buffers& b) {
    std::printf("QX_Math \xE2\x80\x94 Tone Sketch Demo  (v%s)\n", QX_MATH_VERSION);
    std::printf("  %d samples/cycle, BAM increment = %d\n", kCycle, kPhaseStep);
    ascii_wave("Square (qx_wave_sqr)", b.sqr, kCycle);
    ascii_wave("Triangle (qx_wave_tri)", b.tri, kCycle);
    ascii_wave("Sawtooth (qx_wave_saw)", b.saw, kCycle);
    ascii_wave("PWM 75% (qx_wave_pwm)", b.pwm, kCycle);
    ascii_wave("Sine (qx_sin_bam)", b.sine, kCycle);
    ascii_wave("Noise (qx_wave_noise)", b.noise, kCycle);
    std::printf("\n  ADSR params: attack=64, decay=32, sustain=50%%, release=64\n");
    std::printf("  Trigger at sample 0, release at sample %d, total %d samples\n", kReleaseAt,
                kNote);
    envelope_plot(b.envelope);
    ascii_wave("Sin * ADSR (amplitude modulation)", b.combined, kNote);
    std::printf("\n  Tip: run with --csv to get machine-readable output\n");
}

void print_csv(const Buffers& b) {
    std::printf("sample,sqr,tri,saw,pwm,sin,noise,envelope,combined\n");
    for (int i = 0; i < kNote; ++i) {
        // The waveform buffers hold one cycle; past it their columns read 0.
        auto wave = [&](const int16_t* buf) { return i < kCycle ? (int)buf[i] : 0; };
        std::printf("%d,%d,%d,%d,%d,%d,%d,%d,%d\n", i, wave(b.sqr), wave(b.tri), wave(b.saw),
                    wave(b.pwm), wave(b.sine), wave(b.noise), (int)b.envelope[i],
                    (int)b.combined[i]);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool csv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--csv") == 0) csv = true;
    }

    static Buffers buffers; // about 4 KiB: kept off the stack of small targets
    compute(buffers);
    if (csv) {
        print_csv(buffers);
    } else {
        print_plots(buffers);
    }
    std::printf("\n--- end ---\n");
    return finish_output("tone_sketch");
}
