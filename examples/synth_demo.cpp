// synth_demo - a short melody from the audio blocks, written as a 48 kHz 16-bit mono WAV file.
//
//   synth_demo <output.wav>
//
// Each note is one voice: a band-limited saw and a band-limited 25 % pulse at the note's
// pitch, mixed, shaped by an ADSR envelope, then the whole track goes through a two-section
// Butterworth low-pass (4 kHz, 24 dB per octave). Rendering is in blocks of 64 samples, as
// firmware would from a DMA interrupt. The program prints each note it rendered (name,
// frequency, first and last sample) and the file's size; it exits with status 1 and a
// message on standard error when the file cannot be written completely.
#include "qx_math.h"

#include "output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kRate = 48000;
constexpr size_t kBlock = 64;
constexpr size_t kNoteSamples = 12000; // 0.25 s per note slot
constexpr size_t kHeld = 9000;         // samples before the release
constexpr size_t kRest = 1200;         // trailing silence of the track

struct Note {
    const char* name;
    int32_t freq_r16; // Hz at radix 16
};

// A rising and falling arpeggio in C major; equal temperament, A4 = 440 Hz.
const Note kMelody[] = {
    {"C4", 17145893}, // 261.626 Hz
    {"E4", 21602472}, // 329.628 Hz
    {"G4", 25689813}, // 391.995 Hz
    {"C5", 34291786}, // 523.251 Hz
    {"G4", 25689813}, {"E4", 21602472}, {"C4", 17145893},
};
constexpr size_t kNotes = sizeof kMelody / sizeof kMelody[0];
constexpr size_t kTotal = kNotes * kNoteSamples + kRest;

// Little-endian fields of the 44-byte RIFF/WAVE header.
void put16(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)(v & 0xFFu);
    p[1] = (unsigned char)((v >> 8) & 0xFFu);
}
void put32(unsigned char* p, uint32_t v) {
    put16(p, v & 0xFFFFu);
    put16(p + 2, v >> 16);
}

class Wav {
  public:
    explicit Wav(const char* path) : f_(std::fopen(path, "wb")) {}
    ~Wav() {
        if (f_ != nullptr) std::fclose(f_);
    }
    Wav(const Wav&) = delete;
    Wav& operator=(const Wav&) = delete;

    bool header(uint32_t samples) {
        unsigned char h[44];
        std::memcpy(h, "RIFF", 4);
        put32(h + 4, 36u + 2u * samples);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put32(h + 16, 16);         // fmt chunk size
        put16(h + 20, 1);          // PCM
        put16(h + 22, 1);          // mono
        put32(h + 24, kRate);      // sample rate
        put32(h + 28, kRate * 2u); // bytes per second
        put16(h + 32, 2);          // bytes per frame
        put16(h + 34, 16);         // bits per sample
        std::memcpy(h + 36, "data", 4);
        put32(h + 40, 2u * samples);
        return write(h, sizeof h);
    }
    bool samples(const int16_t* s, size_t n) {
        unsigned char b[2 * kBlock];
        for (size_t i = 0; i < n; ++i)
            put16(b + 2 * i, (uint16_t)s[i]);
        return write(b, 2 * n);
    }
    bool close() {
        if (f_ == nullptr) return false;
        const bool ok = std::fclose(f_) == 0;
        f_ = nullptr;
        return ok;
    }
    bool opened() const { return f_ != nullptr; }

  private:
    bool write(const unsigned char* p, size_t n) {
        return f_ != nullptr && std::fwrite(p, 1, n, f_) == n;
    }
    std::FILE* f_;
};

struct Voice {
    qx_osc_t saw, pulse;
    qx_adsr_t env;
};

// One block of the voice into out: saw at 0.45, pulse at 0.3, then the envelope.
void render_voice(Voice& v, int16_t* out, size_t n) {
    int16_t a[kBlock], b[kBlock];
    qx_osc_saw_bl(&v.saw, a, n);
    qx_osc_pulse_bl(&v.pulse, b, n, 0x4000);
    qx_gain(a, out, n, 14746, 0); // 0.45
    qx_mix(b, out, n, 9830);      // + 0.3
    qx_adsr_apply(&v.env, out, out, n);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_demo <output.wav>\n");
        return 2;
    }
    Wav wav(argv[1]);
    if (!wav.opened()) {
        std::fprintf(stderr, "synth_demo: cannot open %s for writing\n", argv[1]);
        return 1;
    }
    bool ok = wav.header((uint32_t)kTotal);

    qx_biquad_coef_t lp[2];
    // Butterworth fourth order as two sections: q = 1 / (2 cos(pi/8)), 1 / (2 cos(3 pi/8)).
    const int32_t qs[2] = {35468, 85627}; // 0.5412, 1.3066 at radix 16
    for (int k = 0; k < 2; ++k)
        qx_biquad_design(&lp[k], QX_BIQUAD_LOWPASS, 4000 << 16, qs[k], 0, 16, kRate);
    qx_biquad_state_t lp_state[2];
    qx_biquad_cascade_t filter;
    qx_cascade_init(&filter, lp, lp_state, 2);

    std::printf("synth_demo: %u Hz, 16-bit mono, %u notes of %u samples, low-pass 4000 Hz\n",
                (unsigned)kRate, (unsigned)kNotes, (unsigned)kNoteSamples);
    int16_t block[kBlock];
    int peak = 0;
    for (size_t k = 0; k < kNotes && ok; ++k) {
        Voice v;
        qx_osc_init(&v.saw, kMelody[k].freq_r16, 16, kRate);
        qx_osc_init(&v.pulse, kMelody[k].freq_r16, 16, kRate);
        v.pulse.phase = 0x40000000u;                  // a quarter cycle apart
        qx_adsr_init(&v.env, 480, 2400, 22000, 2400); // 10 ms, 50 ms, 0.67, 50 ms
        qx_adsr_trigger(&v.env);
        for (size_t at = 0; at < kNoteSamples && ok; at += kBlock) {
            const size_t n = kNoteSamples - at < kBlock ? kNoteSamples - at : kBlock;
            if (at == kHeld) qx_adsr_release(&v.env);
            render_voice(v, block, n);
            qx_cascade_run(&filter, block, block, n);
            for (size_t i = 0; i < n; ++i)
                peak = block[i] > peak ? block[i] : -block[i] > peak ? -block[i] : peak;
            ok = wav.samples(block, n);
        }
        const double hz = kMelody[k].freq_r16 / 65536.0;
        std::printf("note %u: %-2s %8.3f Hz, samples %u..%u\n", (unsigned)(k + 1), kMelody[k].name,
                    hz, (unsigned)(k * kNoteSamples), (unsigned)((k + 1) * kNoteSamples - 1));
    }
    for (size_t at = 0; at < kRest && ok; at += kBlock) {
        const size_t n = kRest - at < kBlock ? kRest - at : kBlock;
        for (size_t i = 0; i < n; ++i)
            block[i] = 0;
        qx_cascade_run(&filter, block, block, n);
        ok = wav.samples(block, n);
    }
    ok = wav.close() && ok;
    if (!ok) {
        std::fprintf(stderr, "synth_demo: writing %s failed\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %u samples (%.3f s), %u bytes, peak %d\n", argv[1], (unsigned)kTotal,
                (double)kTotal / kRate, (unsigned)(44 + 2 * kTotal), peak);
    return finish_output("synth_demo");
}
