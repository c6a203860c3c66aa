// synth_demo: the WAV file it wrote, read back against what it printed.
#include "support/capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t le16(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8;
}
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

struct Printed {
    double hz;
    unsigned first, last;
};

struct Demo {
    std::vector<Printed> notes;
    unsigned samples = 0;
    std::vector<unsigned char> file;
    std::vector<int16_t> pcm;
};

const Demo& demo() {
    static const Demo d = [] {
        Demo r;
        for (const std::string& line : qx_test::split_lines(qx_test::read_capture("synth_demo"))) {
            unsigned k, a, b;
            char name[8];
            double hz;
            if (std::sscanf(line.c_str(), "note %u: %7s %lf Hz, samples %u..%u", &k, name, &hz, &a,
                            &b) == 5)
                r.notes.push_back({hz, a, b});
            unsigned n;
            if (std::sscanf(line.c_str(), "wrote %*[^:]: %u samples", &n) == 1) r.samples = n;
        }
        std::ifstream in(std::string(QX_CAPTURE_DIR) + "/synth_demo.wav", std::ios::binary);
        r.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (size_t at = 44; at + 1 < r.file.size(); at += 2)
            r.pcm.push_back((int16_t)(uint16_t)le16(r.file, at));
        return r;
    }();
    return d;
}

TEST(SynthDemo, HeaderAndLength) {
    const Demo& d = demo();
    ASSERT_GE(d.file.size(), 44u);
    EXPECT_EQ(std::string(d.file.begin(), d.file.begin() + 4), "RIFF");
    EXPECT_EQ(le32(d.file, 4), d.file.size() - 8);
    EXPECT_EQ(std::string(d.file.begin() + 8, d.file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(d.file, 16), 16u);    // PCM fmt chunk
    EXPECT_EQ(le16(d.file, 20), 1u);     // PCM
    EXPECT_EQ(le16(d.file, 22), 1u);     // mono
    EXPECT_EQ(le32(d.file, 24), 48000u); // sample rate
    EXPECT_EQ(le32(d.file, 28), 96000u); // bytes per second
    EXPECT_EQ(le16(d.file, 32), 2u);     // bytes per frame
    EXPECT_EQ(le16(d.file, 34), 16u);    // bits
    EXPECT_EQ(std::string(d.file.begin() + 36, d.file.begin() + 40), "data");
    EXPECT_EQ(le32(d.file, 40), d.file.size() - 44);
    ASSERT_GT(d.samples, 0u);
    EXPECT_EQ(d.pcm.size(), d.samples);
    ASSERT_EQ(d.notes.size(), 7u);
    EXPECT_LT(d.notes.back().last, d.samples);
}

// No sample at either rail, and every note audible (its peak above a tenth of full scale).
TEST(SynthDemo, NoClippingAndEveryNoteSounds) {
    const Demo& d = demo();
    for (size_t i = 0; i < d.pcm.size(); ++i)
        ASSERT_TRUE(d.pcm[i] > -32767 && d.pcm[i] < 32767) << i;
    for (const Printed& n : d.notes) {
        int peak = 0;
        for (unsigned i = n.first; i <= n.last && i < d.pcm.size(); ++i)
            peak = std::max(peak, std::abs((int)d.pcm[i]));
        EXPECT_GT(peak, 3276) << n.hz;
    }
}

// Hann-windowed power of x at f Hz (one DFT bin at any frequency).
double power(const std::vector<double>& x, double f) {
    double re = 0, im = 0;
    const double w = 2 * kPi * f / 48000.0;
    for (size_t i = 0; i < x.size(); ++i) {
        re += x[i] * std::cos(w * (double)i);
        im += x[i] * std::sin(w * (double)i);
    }
    return re * re + im * im;
}

// The pitch of each note, found without its printed frequency: the strongest component from
// 50 Hz to 2 kHz in 1 Hz steps, refined in 0.01 Hz steps, over the note's held part.
TEST(SynthDemo, EachNoteWithinOneHertz) {
    const Demo& d = demo();
    for (const Printed& n : d.notes) {
        ASSERT_LT(n.first + 8000u, d.pcm.size());
        std::vector<double> x(6000);
        for (size_t i = 0; i < x.size(); ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * kPi * (double)i / (double)x.size());
            x[i] = hann * d.pcm[n.first + 2000 + i];
        }
        double best = 50, best_p = 0;
        for (double f = 50; f <= 2000; f += 1) {
            const double p = power(x, f);
            if (p > best_p) best = f, best_p = p;
        }
        const double lo = best - 1;
        for (double f = lo; f <= lo + 2; f += 0.01) {
            const double p = power(x, f);
            if (p > best_p) best = f, best_p = p;
        }
        EXPECT_NEAR(best, n.hz, 1.0) << "printed " << n.hz;
        std::printf("note at %.3f Hz: measured %.2f Hz\n", n.hz, best);
    }
}

} // namespace
