// signal.cpp - waveform generators and the ADSR envelope.
//
// Phases, duties and break points enter as their unsigned 16-bit values and are worked on
// in 32-bit integers, so no intermediate can overflow. Bipolar outputs are pulled in to
// -32767..32767; the envelope works on a 2^30 level scale with wrapping arithmetic done in
// uint32_t, so a record with arbitrary contents still gives defined (if meaningless) levels.
#include "qx_internal.h"

namespace {

constexpr int32_t kWaveMax = 32767;

// Map a 16-bit word to a bipolar sample by inverting bit 15 (u - 32768); u == 0 would give
// -32768 and is taken as 1, so the result is -32767..32767.
inline int16_t offset_sample(uint16_t u) {
    if (u == 0) u = 1;
    return (int16_t)((int32_t)u - 32768);
}

// Level (2^30 = full) to output sample: 0 .. full - 1 give level >> 15, negative levels 0,
// full level and above 32767.
inline int16_t level_to_sample(int32_t level) {
    if ((uint32_t)level < (uint32_t)QX_ADSR_FULL) return (int16_t)(level >> 15);
    return (int16_t)(level < 0 ? 0 : kWaveMax);
}

inline int32_t wrap_add(int32_t a, int32_t b) {
    return (int32_t)((uint32_t)a + (uint32_t)b);
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
    return (int32_t)((uint32_t)a - (uint32_t)b);
}

// The per-step change of a level moving over span (at most QX_ADSR_FULL) in n steps, floored;
// n = 0 gives span, a one-step stage. Out of line: one copy of the division for the three
// stages.
__attribute__((noinline)) uint32_t per_step(uint32_t span, uint32_t n) {
    return n == 0u ? span : qx_internal::udiv32(span, n);
}

#if defined(__AVR__)
// *field, a duration, replaced by the per-step change over span in that many steps.
__attribute__((noinline)) void set_rate(int32_t* field, uint32_t span) {
    *field = (int32_t)per_step(span, (uint32_t)*field);
}

// The rates of qx_adsr_init from the raw arguments that its AVR entry has stored in the record
// (sustain, and the three durations in the rate fields), with the C form's clamps and results.
__attribute__((noinline, used)) void adsr_setup(qx_adsr_t* env) {
    int32_t sustain = env->sustain;
    if (sustain < 0) sustain = 0;
    if (sustain > 32768) sustain = 32768;
    // sustain << 15 (0 .. 2^30) as a 16-bit shift into the high word, then one right shift.
    const uint32_t sus = ((uint32_t)(uint16_t)sustain << 16) >> 1;
    env->sustain = (int32_t)sus;
    if (env->decay_dec < 0) env->decay_dec = 0;
    set_rate(&env->decay_dec, (uint32_t)QX_ADSR_FULL - sus);
    set_rate(&env->attack_inc, (uint32_t)QX_ADSR_FULL);
    set_rate(&env->release_dec, (uint32_t)QX_ADSR_FULL);
}
#endif

constexpr uint32_t kNoiseMask = 0xD0000001u; // maximal-length feedback taps (period 2^32 - 1)

} // namespace

extern "C" {

int16_t qx_wave_sqr(uint16_t phase) {
    return (int16_t)((phase & 0x8000u) ? -kWaveMax : kWaveMax);
}

int16_t qx_wave_pwm(uint16_t phase, uint16_t duty) {
    return (int16_t)(phase < duty ? kWaveMax : -kWaveMax);
}

int16_t qx_wave_saw(uint16_t phase) {
    return offset_sample(phase);
}

int16_t qx_wave_tri(uint16_t phase) {
    // The second half is the first negated: with q the phase within its half (0..0x7FFF), the
    // magnitude rises 0 -> 0x8000 over the first quarter of the half and falls back to 2 at
    // 0x7FFF, pulled in to 32767 at the peak.
    const uint32_t q = phase & 0x7FFFu;
    uint32_t v = q < 0x4000u ? 2u * q : 0x10000u - 2u * q;
    if (v > (uint32_t)kWaveMax) v = (uint32_t)kWaveMax;
    return (int16_t)((phase & 0x8000u) ? -(int32_t)v : (int32_t)v);
}

int16_t qx_wave_tri_morph(uint16_t phase, uint16_t brk) {
    // One ramp as num * 32767 / den: rising p / b below the break, falling (0xFFFF - p) /
    // (0xFFFF - b) from it (the 16-bit complements). num <= den <= 0xFFFF, so the product is
    // below 2^31 and the quotient at most 32767. Only phase 0xFFFF with brk 0xFFFF reaches
    // den = 0: the peak.
    uint16_t num = phase, den = brk == 0 ? (uint16_t)1u : brk;
    if (num >= den) {
        num = (uint16_t)~num;
        den = (uint16_t)~den;
        if (den == 0u) return (int16_t)kWaveMax;
    }
    return (int16_t)qx_internal::udiv32((uint32_t)num * 32767u, den);
}

int16_t qx_wave_noise(uint32_t* state) {
    if (state == nullptr) return 0;
    uint32_t s = *state;
    const uint32_t out = s & 1u;
    s >>= 1;
    if (out) s ^= kNoiseMask;
    *state = s;
    return offset_sample((uint16_t)(s >> 16));
}

#if defined(__AVR__)
// 8-bit AVR: avr-gcc 5.4 saves and restores every call-saved register that carries an
// argument (r8..r17 here) even where the function only reads it; this entry stores the raw
// arguments into the record with no frame (state and level 0, sustain, attack, decay and
// release in their fields) and jumps to adsr_setup, which turns them into the C form's values.
__attribute__((naked)) void qx_adsr_init(qx_adsr_t*, uint32_t, int32_t, int32_t, uint32_t) {
    __asm__("sbiw r24, 0\n\t" // env == NULL: nothing
            "breq 1f\n\t"
            "movw r30, r24\n\t"
            "st Z, r1\n\t" // state: QX_ADSR_IDLE
            "std Z+%[lv], r1\n\t"
            "std Z+%[lv]+1, r1\n\t"
            "std Z+%[lv]+2, r1\n\t"
            "std Z+%[lv]+3, r1\n\t"
            "std Z+%[su], r12\n\t"
            "std Z+%[su]+1, r13\n\t"
            "std Z+%[su]+2, r14\n\t"
            "std Z+%[su]+3, r15\n\t"
            "std Z+%[at], r20\n\t"
            "std Z+%[at]+1, r21\n\t"
            "std Z+%[at]+2, r22\n\t"
            "std Z+%[at]+3, r23\n\t"
            "std Z+%[de], r16\n\t"
            "std Z+%[de]+1, r17\n\t"
            "std Z+%[de]+2, r18\n\t"
            "std Z+%[de]+3, r19\n\t"
            "std Z+%[re], r8\n\t"
            "std Z+%[re]+1, r9\n\t"
            "std Z+%[re]+2, r10\n\t"
            "std Z+%[re]+3, r11\n\t"
            "%~jmp %x[setup]\n"
            "1:\n\t"
            "ret" ::[lv] "i"(offsetof(qx_adsr_t, level)),
            [su] "i"(offsetof(qx_adsr_t, sustain)), [at] "i"(offsetof(qx_adsr_t, attack_inc)),
            [de] "i"(offsetof(qx_adsr_t, decay_dec)), [re] "i"(offsetof(qx_adsr_t, release_dec)),
            [setup] "i"(adsr_setup));
}
#else
void qx_adsr_init(qx_adsr_t* env, uint32_t attack, int32_t decay, int32_t sustain,
                  uint32_t release) {
    if (env == nullptr) return;
    // Sustain on the sample scale, limited to 0..32768 so that << 15 stays within 0..2^30.
    if (sustain < 0) sustain = 0;
    if (sustain > 32768) sustain = 32768;
    // A negative decay duration would make the rate negative (a decay that rises without
    // end); it is taken as 0, a one-step decay.
    if (decay < 0) decay = 0;
    const uint32_t full = (uint32_t)QX_ADSR_FULL;
    const int32_t sus = (int32_t)((uint32_t)(uint16_t)sustain << 15); // 0 .. 2^30
    env->state = QX_ADSR_IDLE;
    env->level = 0;
    env->sustain = sus;
    env->attack_inc = (int32_t)per_step(full, attack);
    env->decay_dec = (int32_t)per_step(full - (uint32_t)sus, (uint32_t)decay); // sus <= full
    env->release_dec = (int32_t)per_step(full, release);
}
#endif

void qx_adsr_trigger(qx_adsr_t* env) {
    if (env == nullptr) return;
    env->state = QX_ADSR_ATTACK;
    env->level = 0;
}

void qx_adsr_release(qx_adsr_t* env) {
    if (env == nullptr) return;
    env->state = QX_ADSR_RELEASE;
}

int16_t qx_adsr_step(qx_adsr_t* env) {
    if (env == nullptr) return 0;
    int32_t level = env->level;
    const uint8_t stage = env->state;
    if (stage == QX_ADSR_ATTACK) {
        // From a level below full plus a rate of at most full: below 2^31, no wrap.
        level = wrap_add(level, env->attack_inc);
        if (level >= QX_ADSR_FULL) {
            level = QX_ADSR_FULL;
            env->state = QX_ADSR_DECAY;
        }
    } else if (stage == QX_ADSR_DECAY) {
        level = wrap_sub(level, env->decay_dec);
        if (level <= env->sustain) {
            level = env->sustain;
            env->state = QX_ADSR_SUSTAIN;
        }
    } else if (stage == QX_ADSR_SUSTAIN) {
        level = env->sustain;
    } else if (stage == QX_ADSR_RELEASE && level > env->release_dec) {
        level = wrap_sub(level, env->release_dec);
    } else {
        // The end of a release, idle, and any value outside the five stages.
        if (stage == QX_ADSR_RELEASE) env->state = QX_ADSR_IDLE;
        level = 0;
    }
    env->level = level;
    return level_to_sample(level);
}

} // extern "C"
