// signal_cases.h - listed results of the waveform generators and the ADSR envelope, shared by
// the host tests and the bare-metal runner. Data only: no test framework, no std::.
#ifndef QX_CASES_SIGNAL_H
#define QX_CASES_SIGNAL_H

#include <stdint.h>

#include "cases_table.h"

#include "qx_math.h"

struct QxWaveCase { // f(phase) == expected
    uint16_t phase;
    int16_t expected;
};

struct QxWave2Case { // f(phase, arg) == expected; arg is the duty or the break point
    uint16_t phase;
    uint16_t arg;
    int16_t expected;
};

QX_CASES_TABLE QxWaveCase kSqrCases[] = {
    {0x0000, 32767},  {0x7FFF, 32767}, {0x8000, -32767},
    {0xFFFF, -32767}, {0x4000, 32767}, {0xC000, -32767},
};

QX_CASES_TABLE QxWave2Case kPwmCases[] = {
    {0xBFFF, 0xC000, 32767},                            // last high phase at 75 %
    {0xC000, 0xC000, -32767},                           // phase == duty is low
    {0x0000, 0xC000, 32767},  {0x0000, 0x0000, -32767}, // duty 0: low for the whole cycle
    {0xFFFF, 0x0000, -32767}, {0xFFFE, 0xFFFF, 32767},  // duty 0xFFFF: high everywhere but 0xFFFF
    {0xFFFF, 0xFFFF, -32767}, {0x0000, 0x0001, 32767},  // duty 1: high at phase 0 only
    {0x0001, 0x0001, -32767},
};

QX_CASES_TABLE QxWaveCase kSawCases[] = {
    {0x0000, -32767}, // would be -32768: pulled in
    {0x0001, -32767}, {0x0002, -32766}, {0x7FFF, -1}, {0x8000, 0}, {0xC000, 16384}, {0xFFFF, 32767},
};

QX_CASES_TABLE QxWaveCase kTriCases[] = {
    {0x0000, 0},      {0x0001, 2},      {0x2000, 16384},  {0x3FFF, 32766},
    {0x4000, 32767}, // would be 32768: pulled in
    {0x4001, 32766},  {0x7FFF, 2},      {0x8000, 0},      {0x8001, -2},
    {0xA000, -16384}, {0xBFFF, -32766}, {0xC000, -32767}, // would be -32768: pulled in
    {0xC001, -32766}, {0xFFFF, -2},
};

// qx_wave_tri_morph(phase, break point).
QX_CASES_TABLE QxWave2Case kTriMorphCases[] = {
    // Symmetric at break point 0x8000.
    {0x0000, 0x8000, 0},
    {0x4000, 0x8000, 16383},
    {0x7FFF, 0x8000, 32766},
    {0x8000, 0x8000, 32767},
    {0xC000, 0x8000, 16383},
    {0xFFFE, 0x8000, 1},
    {0xFFFF, 0x8000, 0},
    // Break point 0 behaves as 1: a falling ramp.
    {0x0000, 0x0000, 0},
    {0x0001, 0x0000, 32767},
    {0x8000, 0x0000, 16383},
    {0xFFFF, 0x0000, 0},
    {0x0000, 0x0001, 0},
    {0x0001, 0x0001, 32767},
    {0x8000, 0x0001, 16383},
    // Break point 0xFFFF: a rising ramp whose peak is the last phase.
    {0x0000, 0xFFFF, 0},
    {0x8000, 0xFFFF, 16383},
    {0xFFFE, 0xFFFF, 32766},
    {0xFFFF, 0xFFFF, 32767},
    // Break point 0xFFFE: the one falling step from the peak to 0.
    {0xFFFE, 0xFFFE, 32767},
    {0xFFFF, 0xFFFE, 0},
};

// qx_wave_noise: from a seed, the state after each call and the sample returned.
struct QxNoiseStep {
    uint32_t state;
    int16_t sample;
};

QX_CASES_TABLE uint32_t kNoiseSeedDeadBeef = 0xDEADBEEFu;
QX_CASES_TABLE QxNoiseStep kNoiseFromDeadBeef[] = {
    {0xBF56DF76u, 16214},
    {0x5FAB6FBBu, -8277},
    {0xFFD5B7DCu, 32725},
    {0x7FEADBEEu, -22},
};
// The next four samples after kNoiseFromDeadBeef (states not listed).
QX_CASES_TABLE int16_t kNoiseFromDeadBeefNext[] = {-16395, 20474, -6147, 25598};

QX_CASES_TABLE QxNoiseStep kNoiseFromOne[] = {{0xD0000001u, 20480}};
QX_CASES_TABLE QxNoiseStep kNoiseFromZero[] = {{0u, -32767}, {0u, -32767}};

// qx_adsr_init: the arguments and the record fields they give.
struct QxAdsrParams {
    uint32_t attack;
    int32_t decay;
    int32_t sustain;
    uint32_t release;
};

struct QxAdsrInitCase {
    QxAdsrParams p;
    int32_t sustain, attack_inc, decay_dec, release_dec;
};

QX_CASES_TABLE QxAdsrInitCase kAdsrInitCases[] = {
    {{64, 32, 0x4000, 64}, 0x20000000, 0x1000000, 0x1000000, 0x1000000},
    {{3, 5, 0x4000, 0}, 0x20000000, 0x15555555, 107374182, 0x40000000},
    {{0, 0, 0x4000, 0}, 0x20000000, 0x40000000, 0x20000000, 0x40000000},
    {{0, 0, 32767, 0}, 0x3FFF8000, 0x40000000, 0x8000, 0x40000000},
    {{0, 0, 32768, 0}, 0x40000000, 0x40000000, 0, 0x40000000},
    {{2, 2, -5, 2}, 0, 0x20000000, 0x20000000, 0x20000000}, // negative sustain counts as 0
    {{2, 2, INT32_MIN, 2}, 0, 0x20000000, 0x20000000, 0x20000000},
    // Durations above 2^30 give a rate of 0; exactly 2^30 gives 1.
    {{0x40000001u, 0x20000001, 0x4000, 0xFFFFFFFFu}, 0x20000000, 0, 0, 0},
    {{0x40000000u, 0x20000000, 0x4000, 0x40000000u}, 0x20000000, 1, 1, 1},
    {{0xFFFFFFFFu, INT32_MAX, 0, 0x80000000u}, 0, 0, 0, 0},
    // A negative decay duration is taken as 0: the whole distance in one step.
    {{0, -5, 0x4000, 0}, 0x20000000, 0x40000000, 0x20000000, 0x40000000},
    {{0, -1, 0, 0}, 0, 0x40000000, 0x40000000, 0x40000000},
    {{0, INT32_MIN, 0x4000, 0}, 0x20000000, 0x40000000, 0x20000000, 0x40000000},
    // A sustain above 32768 is taken as 32768 (full level).
    {{0, 4, 32769, 0}, 0x40000000, 0x40000000, 0, 0x40000000},
    {{0, 4, 40000, 0}, 0x40000000, 0x40000000, 0, 0x40000000},
    {{0, 4, 0x10000, 0}, 0x40000000, 0x40000000, 0, 0x40000000},
    {{0, 4, INT32_MAX, 0}, 0x40000000, 0x40000000, 0, 0x40000000},
};

// An ADSR run: qx_adsr_init with p, then for step n = 1, 2, ... up to the last listed step:
// qx_adsr_trigger first when n is trigger_before or retrigger_before, qx_adsr_release first
// when n is release_before (0: never), then qx_adsr_step. Steps outside the runs are not
// checked. Expected: runs of steps first..last whose outputs start at `out` and
// change by `delta` per step, with the record in stage `state` after each of them.
struct QxAdsrRun {
    uint16_t first, last;
    int16_t out, delta;
    uint8_t state;
};

struct QxAdsrScenario {
    const char* name;
    QxAdsrParams p;
    uint16_t trigger_before, release_before, retrigger_before;
    const QxAdsrRun* runs;
    uint16_t run_count;
};

// Attack 64, decay 32, sustain half, release 64: every rate is 2^24 (512 per step).
QX_CASES_TABLE QxAdsrRun kAdsrRunsFull[] = {
    {1, 63, 512, 512, QX_ADSR_ATTACK},        // 512 * k
    {64, 64, 32767, 0, QX_ADSR_DECAY},        // full level reached
    {65, 95, 32256, -512, QX_ADSR_DECAY},     // 32256 .. 16896
    {96, 256, 16384, 0, QX_ADSR_SUSTAIN},     // sustain reached and held
    {257, 287, 15872, -512, QX_ADSR_RELEASE}, // 15872 .. 512
    {288, 300, 0, 0, QX_ADSR_IDLE},           // 32nd release step ends it
};
// Same parameters, release after step 10 (output 5120), during the attack.
QX_CASES_TABLE QxAdsrRun kAdsrRunsReleaseInAttack[] = {
    {1, 10, 512, 512, QX_ADSR_ATTACK},
    {11, 19, 4608, -512, QX_ADSR_RELEASE},
    {20, 24, 0, 0, QX_ADSR_IDLE},
};
// Same parameters, release during the decay (after step 70, output 29696).
QX_CASES_TABLE QxAdsrRun kAdsrRunsReleaseInDecay[] = {
    {65, 70, 32256, -512, QX_ADSR_DECAY},
    {71, 127, 29184, -512, QX_ADSR_RELEASE}, // falls from the decay level
    {128, 130, 0, 0, QX_ADSR_IDLE},
};
// Same parameters, retriggered before step 151, in the sustain: the attack restarts from
// silence.
QX_CASES_TABLE QxAdsrRun kAdsrRunsRetrigger[] = {
    {96, 150, 16384, 0, QX_ADSR_SUSTAIN},
    {151, 213, 512, 512, QX_ADSR_ATTACK},
    {214, 214, 32767, 0, QX_ADSR_DECAY},
};
// All durations 0, sustain half: one step per stage.
QX_CASES_TABLE QxAdsrRun kAdsrRunsZero[] = {
    {1, 1, 32767, 0, QX_ADSR_DECAY},
    {2, 5, 16384, 0, QX_ADSR_SUSTAIN},
    {6, 8, 0, 0, QX_ADSR_IDLE}, // released before step 6
};
// Attack 3 (rate 0x15555555, truncated), decay 5: the attack takes a fourth step to clamp.
QX_CASES_TABLE QxAdsrRun kAdsrRunsTruncated[] = {
    {1, 1, 10922, 0, QX_ADSR_ATTACK}, {2, 2, 21845, 0, QX_ADSR_ATTACK},
    {3, 3, 32767, 0, QX_ADSR_ATTACK}, {4, 4, 32767, 0, QX_ADSR_DECAY},
    {5, 5, 29491, 0, QX_ADSR_DECAY},  {6, 6, 26214, 0, QX_ADSR_DECAY},
    {7, 7, 22937, 0, QX_ADSR_DECAY},  {8, 8, 19660, 0, QX_ADSR_DECAY},
    {9, 9, 16384, 0, QX_ADSR_DECAY},  {10, 12, 16384, 0, QX_ADSR_SUSTAIN},
};
// Sustain 32767: held just below full.
QX_CASES_TABLE QxAdsrRun kAdsrRunsSustainMax[] = {
    {1, 1, 32767, 0, QX_ADSR_DECAY},
    {2, 4, 32767, 0, QX_ADSR_SUSTAIN},
};
// Sustain 32768 (and anything above, taken as 32768): decay rate 0, the first decay step
// already reaches the sustain level.
QX_CASES_TABLE QxAdsrRun kAdsrRunsSustainFull[] = {
    {1, 1, 32767, 0, QX_ADSR_DECAY},
    {2, 4, 32767, 0, QX_ADSR_SUSTAIN},
};
// Sustain -5 counts as 0; attack 2, decay 2.
QX_CASES_TABLE QxAdsrRun kAdsrRunsSustainNegative[] = {
    {1, 1, 16384, 0, QX_ADSR_ATTACK},
    {2, 2, 32767, 0, QX_ADSR_DECAY},
    {3, 3, 16384, 0, QX_ADSR_DECAY},
    {4, 6, 0, 0, QX_ADSR_SUSTAIN},
};
// A negative decay duration is a one-step decay (the level never rises above full).
QX_CASES_TABLE QxAdsrRun kAdsrRunsDecayNegative[] = {
    {1, 1, 32767, 0, QX_ADSR_DECAY},
    {2, 4, 16384, 0, QX_ADSR_SUSTAIN},
};
// No trigger: idle throughout, with or without a release.
QX_CASES_TABLE QxAdsrRun kAdsrRunsSilent[] = {
    {1, 4, 0, 0, QX_ADSR_IDLE},
};
// Attack longer than 2^30 samples: rate 0, the attack stays at 0.
QX_CASES_TABLE QxAdsrRun kAdsrRunsEndlessAttack[] = {
    {1, 5, 0, 0, QX_ADSR_ATTACK},
};
// Release longer than 2^30 samples: rate 0, the release holds the level.
QX_CASES_TABLE QxAdsrRun kAdsrRunsEndlessRelease[] = {
    {1, 1, 32767, 0, QX_ADSR_DECAY},
    {2, 2, 16384, 0, QX_ADSR_SUSTAIN},
    {3, 6, 16384, 0, QX_ADSR_RELEASE},
};
// Decay longer than the distance to sustain in level units: rate 0, full level held.
QX_CASES_TABLE QxAdsrRun kAdsrRunsEndlessDecay[] = {
    {1, 6, 32767, 0, QX_ADSR_DECAY},
};

#define QX_ADSR_RUNS(a) a, (uint16_t)(sizeof(a) / sizeof((a)[0]))

QX_CASES_TABLE QxAdsrScenario kAdsrScenarios[] = {
    {"full note", {64, 32, 0x4000, 64}, 1, 257, 0, QX_ADSR_RUNS(kAdsrRunsFull)},
    {"release in attack", {64, 32, 0x4000, 64}, 1, 11, 0, QX_ADSR_RUNS(kAdsrRunsReleaseInAttack)},
    {"release in decay", {64, 32, 0x4000, 64}, 1, 71, 0, QX_ADSR_RUNS(kAdsrRunsReleaseInDecay)},
    {"retrigger in sustain", {64, 32, 0x4000, 64}, 1, 0, 151, QX_ADSR_RUNS(kAdsrRunsRetrigger)},
    {"zero durations", {0, 0, 0x4000, 0}, 1, 6, 0, QX_ADSR_RUNS(kAdsrRunsZero)},
    {"truncated rates", {3, 5, 0x4000, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsTruncated)},
    {"sustain 32767", {0, 0, 32767, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsSustainMax)},
    {"sustain 32768", {0, 10, 32768, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsSustainFull)},
    {"sustain above full", {0, 10, 40000, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsSustainFull)},
    {"sustain negative", {2, 2, -5, 2}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsSustainNegative)},
    {"decay negative", {0, -5, 0x4000, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsDecayNegative)},
    {"decay most negative",
     {0, INT32_MIN, 0x4000, 0},
     1,
     0,
     0,
     QX_ADSR_RUNS(kAdsrRunsDecayNegative)},
    {"step without trigger", {64, 32, 0x4000, 64}, 0, 0, 0, QX_ADSR_RUNS(kAdsrRunsSilent)},
    {"release without trigger", {64, 32, 0x4000, 64}, 0, 1, 0, QX_ADSR_RUNS(kAdsrRunsSilent)},
    {"endless attack",
     {0x40000001u, 32, 0x4000, 64},
     1,
     0,
     0,
     QX_ADSR_RUNS(kAdsrRunsEndlessAttack)},
    {"endless release",
     {0, 0, 0x4000, 0x40000001u},
     1,
     3,
     0,
     QX_ADSR_RUNS(kAdsrRunsEndlessRelease)},
    {"endless decay", {0, 0x20000001, 0x4000, 0}, 1, 0, 0, QX_ADSR_RUNS(kAdsrRunsEndlessDecay)},
};

#undef QX_ADSR_RUNS

#endif
