// audio_cases.h - listed results of the audio blocks, shared by the host tests and the
// bare-metal runner. Data only: no test framework, no std::.
#ifndef QX_CASES_AUDIO_H
#define QX_CASES_AUDIO_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

// qx_osc_increment(freq, radix, sample_rate) == expected: round(freq * 2^32 / (rate * 2^radix))
// to nearest, modulo 2^32, negated for a negative frequency.
struct QxIncrementCase {
    int32_t freq;
    uint32_t radix, sample_rate, expected;
};

QX_CASES_TABLE QxIncrementCase kIncrementCases[] = {
    {28835840, 16, 48000, 39370534u}, // 440 Hz: 39370533.55 rounds up
    {440, 0, 48000, 39370534u},
    {1000, 0, 48000, 89478485u},    // 89478485.33
    {12000, 0, 48000, 0x40000000u}, // a quarter of the rate: exact
    {24000, 0, 48000, 0x80000000u}, // half the rate
    {48000, 0, 48000, 0u},          // the rate itself wraps to 0
    {72000, 0, 48000, 0x80000000u}, // 1.5 times the rate aliases to a half
    {-1000, 0, 48000, 0xFAAAAAABu}, // backwards: -89478485 mod 2^32
    {1, 0, 48000, 89478u},          // 89478.49 rounds down
    {1, 31, 1, 2u},                 // 2^-31 Hz at 1 Hz: 2^32 * 2^-31
    {INT32_MIN, 0, 1, 0u},          // -2^31 cycles per sample: a whole number of turns
    {1000, 0, 0, 0u},               // no sample rate
    {1000, 32, 48000, 89478485u},   // radix 32 is radix 0
    {3, 1, 4, 0x60000000u},         // 1.5 Hz at 4 Hz: 3/8 of a turn
};

// qx_osc_sine: the sample at a 32-bit phase (table entries, interpolation floored).
struct QxPhaseCase {
    uint32_t phase;
    int16_t expected;
};

QX_CASES_TABLE QxPhaseCase kSineCases[] = {
    {0x00000000u, 0},      {0x40000000u, 32767}, {0x80000000u, 0},   {0xC0000000u, -32767},
    {0x3FFFFFFFu, 32767},  {0x20000000u, 23170}, // 45 degrees: table entry 64
    {0xE0000000u, -23169}, // mirrored quadrant: one 2^-32 turn below entry 64, floored
    {0x15555555u, 16383},  {0x00800000u, 402},   {0x00400000u, 201}, {0x80800000u, -402},
    {0xBFFFFFFFu, -32767}, {0x7FFFFFFFu, 0},     {0xFFFFFFFFu, 0},   {0x00000001u, 0},
    {0x0AAAAAABu, 8480},
};

// qx_gain(in, gain, shift) and qx_mix(in, acc, gain): every saturation edge and rounding tie.
struct QxGainCase {
    int16_t in, gain;
    uint32_t shift;
    int16_t expected;
};

QX_CASES_TABLE QxGainCase kGainCases[] = {
    {-32768, -32768, 0, 32767}, // +1.0 does not fit: saturates
    {-32768, 32767, 0, -32767}, // -0.99997
    {32767, -32768, 0, -32767},
    {32767, 32767, 0, 32766},
    {-32768, 16384, 1, -32768}, // exactly -1.0 fits
    {-32768, -16384, 1, 32767}, // exactly +1.0 saturates
    {16384, 16384, 1, 16384},
    {16384, 16384, 2, 32767},
    {-16384, 16384, 2, -32768},
    {16385, 16384, 2, 32767},
    {-16385, 16384, 2, -32768}, // just past the range
    {16383, 16384, 2, 32766},
    {-16383, 16384, 2, -32766},
    {1, 16384, 0, 1},   // 0.5 rounds up
    {-1, 16384, 0, 0},  // -0.5 rounds up
    {3, 16384, 0, 2},   // 1.5
    {-3, 16384, 0, -1}, // -1.5
    {1, 1, 15, 1},
    {1, 1, 99, 1}, // shift above 15 counts as 15
    {2, 32767, 15, 32767},
    {-2, 32767, 15, -32768},
    {0, -32768, 15, 0},
    {12345, 0, 7, 0},
};

struct QxMixCase {
    int16_t in, acc, gain, expected;
};

QX_CASES_TABLE QxMixCase kMixCases[] = {
    {32767, 32767, 32767, 32767},    // 32767 + 32766 saturates
    {-32768, -32768, 32767, -32768}, // -32768 - 32767 saturates
    {-32768, -32768, -32768, 0},     // -32768 + 32768
    {-32768, 0, -32768, 32767},      // +1.0 alone saturates
    {-32768, -1, -32768, 32767},     // 32767 exactly
    {-32768, 1, -32768, 32767},      {32767, 0, 32767, 32766},
    {1, 32767, 16384, 32767},    // 32767 + 1 (0.5 rounds up)
    {-1, -32768, 16384, -32768}, // -0.5 rounds to 0
    {-3, -32767, 16384, -32768}, // -1.5 rounds to -1
    {-3, -32766, 16384, -32767},     {100, -200, -32768, -300},
};

// qx_biquad_design(coef, type, freq, q, gain_db, radix, sample_rate) == expected: -1 (and the
// pass-through section) for each argument out of its range, 0 at the edges still inside.
struct QxDesignCase {
    uint32_t type;
    int32_t freq, q, gain;
    uint32_t radix, sample_rate;
    int32_t expected;
};

QX_CASES_TABLE QxDesignCase kDesignCases[] = {
    {7, 1000, 1, 0, 0, 48000, -1}, // unknown shape
    {QX_BIQUAD_LOWPASS, 0, 1, 0, 0, 48000, -1},
    {QX_BIQUAD_LOWPASS, -5, 1, 0, 0, 48000, -1},
    {QX_BIQUAD_LOWPASS, 24000, 1, 0, 0, 48000, -1}, // half the rate
    {QX_BIQUAD_LOWPASS, 23999, 1, 0, 0, 48000, 0},
    {QX_BIQUAD_LOWPASS, 1000, 1, 0, 0, 0, -1}, // no sample rate
    {QX_BIQUAD_LOWPASS, 1000, 0, 0, 0, 48000, -1},
    {QX_BIQUAD_LOWPASS, 256000, 31, 0, 8, 48000, -1}, // 1000 Hz, q 31/256 < 1/8
    {QX_BIQUAD_LOWPASS, 256000, 32, 0, 8, 48000, 0},  // q 1/8
    {QX_BIQUAD_PEAKING, 1000, 1, 49, 0, 48000, -1},
    {QX_BIQUAD_PEAKING, 1000, 1, -49, 0, 48000, -1},
    {QX_BIQUAD_PEAKING, 1000, 1, INT32_MIN, 0, 48000, -1},
    {QX_BIQUAD_PEAKING, 1000, 1, 48, 0, 48000, -1}, // b0 = 2.02 does not fit
    {QX_BIQUAD_PEAKING, 1000, 1, 24, 0, 48000, 0},
};

// The digests of qx_ref::audio_digest(k) (tests/support/audio_reference.h): sine, band-limited
// saw, square and 0x3000 pulse, triangle, envelope applied, gain then mix, a two-section
// cascade, and the coefficients of every design shape. The same on every target.
QX_CASES_TABLE uint32_t kAudioDigests[] = {
    0x7C83305Du, 0x224FDEA3u, 0x14B4F09Du, 0xBE7387F3u, 0xC1BFBBBBu,
    0x04119C28u, 0x590DEAFCu, 0x3E50166Eu, 0x0C5D344Au,
};

// The increments of the band-limited sweep (audio_test.cpp, band_limited_digests): a few phase
// units, audio rates (440 Hz, 1 kHz, 5 kHz at 48 kHz), a quarter cycle (12 kHz) and either side
// of it, up to just below half a cycle; 0x20007FFF has a sample two samples after the jump
// (2 inc - 1) whose distance in samples rounds to 2 (the residual 0).
QX_CASES_TABLE uint32_t kBandLimitedIncs[] = {
    1u,          40000u,      0x7FFFu,     0x8000u,     0x10000u,    39370534u,
    89478485u,   447392427u,  0x1FFFFFFFu, 0x20000000u, 0x30000000u, 0x3FFFFFFFu,
    0x40000000u, 0x40000001u, 0x60000000u, 0x7FFFFFFFu, 0x20007FFFu,
};

// Their digests, per wave (saw, square, pulses 0x3000, 0xF000, 0x0400 and 0xFE00, the last two
// narrow enough for both jumps to act on one sample and the sum to need its limit) and
// increment.
QX_CASES_TABLE uint32_t kBandLimitedDigests[] = {
    0xA9BDA559u, 0x645BA959u, 0xA85EE805u, 0xFE1B8075u, 0xAE6E9891u, 0xD8AC5051u, 0x276133B1u,
    0x9B7C4D6Du, 0x06030211u, 0xEB17651Du, 0x76669E99u, 0x4727CB9Du, 0x8AF0F75Du, 0xC2CE6DB9u,
    0xA8B89899u, 0x1E9D933Du, 0x1F7B995Du, 0x2B6B1AD5u, 0xBCD0005Eu, 0xC72F8A76u, 0xE222B8EEu,
    0x0D674002u, 0x4D36C2C2u, 0xF02908E2u, 0x6BB73F5Au, 0x7318173Du, 0x9CBBA79Au, 0xD9CCD645u,
    0xB143E04Eu, 0x080243FEu, 0x1AD9473Au, 0x2C844C4Eu, 0x22EC8C7Cu, 0xFF8EC6B5u, 0xC511AE42u,
    0xC99189ADu, 0xD553E5ADu, 0x3C68B8B5u, 0x073B4341u, 0x3A598451u, 0xE5159CE8u, 0x19162158u,
    0x69F24D6Fu, 0x07DCC1C7u, 0xC675B325u, 0x2EF5AFAEu, 0x3A9A4AB4u, 0x9FB3134Eu, 0x472CD2D0u,
    0xFDFE94F2u, 0x349E40EBu, 0x03DA3892u, 0x9A507C3Du, 0x61227A45u, 0x61476FE9u, 0x41D48951u,
    0xC70B194Fu, 0x346833A0u, 0xAB12B7ABu, 0x68742732u, 0xC846D732u, 0x16A524B6u, 0x182CA1DCu,
    0xCFE4471Eu, 0xB6F29060u, 0x747CD466u, 0xBC472489u, 0x41C07AD5u, 0x4C8AAB12u, 0x2B1974EDu,
    0x083DC8E5u, 0x781B8BDDu, 0xC755A979u, 0xAD4B4387u, 0xE582FAC6u, 0x4875EB0Fu, 0x088B665Au,
    0xF55DDA98u, 0xDAA41848u, 0x6FCADA18u, 0xB0816B12u, 0xA6B3208Eu, 0xBD98D7DAu, 0x94959818u,
    0x7AA1F984u, 0xC92A2996u, 0xBEE0B931u, 0x7ED54C29u, 0x5B5E2B31u, 0x4BE4BE45u, 0xBA5AB781u,
    0xF38A4C05u, 0x4A0D6384u, 0x1DA56E90u, 0xE97B159Au, 0x3E1DF184u, 0xB79B5106u, 0xDE468F62u,
    0x5674FF60u, 0x39330F95u, 0x26E3DB55u, 0x7FCF84D4u,
};

#endif
