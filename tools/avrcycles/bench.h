/* bench.h - the firmware side of the ATmega328P cycle benches (run.sh builds and runs them
 * under tests/embedded/platform/avr/simavr_run, which counts the cycles).
 *
 * A timed call is QX_BENCH_CALL(result, call): the call's arguments are forced into
 * registers first, then a write of 1 to GPIOR2 starts the count, the call runs, and a write
 * of 2 stops it; simavr_run sees both writes. bench_series(name) prints the series' name
 * and writes 3: simavr_run appends the count, mean, minimum and maximum of the calls since
 * the last series. bench_calibrate() first times empty mark pairs and writes 4: that mean
 * (the marks' own cost) is subtracted from every later call, so a figure is the call with
 * its argument set-up, the call and the return.
 * Inputs come from a 32-bit linear congruential sequence, drawn before the first mark. */
#ifndef QX_AVRCYCLES_BENCH_H
#define QX_AVRCYCLES_BENCH_H

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

#define QX_BENCH_MARK(v)                                                                           \
    __asm__ volatile("out %0, %1" ::"I"(_SFR_IO_ADDR(GPIOR2)), "r"((uint8_t)(v)) : "memory")

/* Keeps v in registers and hides its value from the compiler. */
#define QX_BENCH_OPAQUE(v) __asm__ volatile("" : "+r"(v))

#define QX_BENCH_CALL(result, call)                                                                \
    do {                                                                                           \
        QX_BENCH_MARK(1);                                                                          \
        result = (call);                                                                           \
        QX_BENCH_MARK(2);                                                                          \
        QX_BENCH_OPAQUE(result);                                                                   \
    } while (0)

/* Calls per series. */
#define QX_BENCH_N 256

static uint32_t bench_state = 12345u;

static inline uint32_t bench_next(void) {
    bench_state = bench_state * 1664525u + 1013904223u;
    return bench_state;
}

/* A 32-bit word with its magnitude spread evenly over the bit lengths 0..31 (log-uniform). */
static inline uint32_t bench_log_uniform(void) {
    const uint32_t r = bench_next();
    return (r >> 1) >> (bench_next() >> 27);
}

static inline void bench_print(const char* text) {
    while (*text != '\0')
        GPIOR0 = (uint8_t)*text++;
}

static inline void bench_series(const char* name) {
    bench_print(name);
    QX_BENCH_MARK(3);
}

static inline void bench_calibrate(void) {
    for (int i = 0; i < QX_BENCH_N; ++i) {
        QX_BENCH_MARK(1);
        QX_BENCH_MARK(2);
    }
    bench_print("marks");
    QX_BENCH_MARK(4);
}

static inline void bench_exit(void) {
    GPIOR1 = 0;
    cli();
    for (;;)
        sleep_cpu();
}

#endif
