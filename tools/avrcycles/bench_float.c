/* bench_float.c - avr-libc's soft float on the same distributions as bench_qx.cpp, for the
 * comparison column (see bench.h for the method). */
#include <math.h>

#include "bench.h"

/* The top 24 bits of a draw convert to float exactly, so the result runs from -span up to, but not
   including, span. A draw of 0x80000000 becomes 8388608 / 16777216 = 0.5 and so 0. */
static float uniform_f(float span) {
    return ((float)(bench_next() >> 8) / 16777216.0f * 2.0f - 1.0f) * span;
}
/* Magnitude log-uniform over 2^-16 .. 2^15, any sign. */
static float log_f(void) {
    /* 23 random bits plus 1.0 form a mantissa of 1.0 up to just below 2.0 without rounding, and
       the top five bits of another draw pick the exponent, -16 .. 15. The value is therefore never
       zero. */
    const float m =
        ldexpf((float)(bench_next() >> 9) / 8388608.0f + 1.0f, (int)(bench_next() >> 27) - 16);
    /* The sign takes the top bit because the lowest bit of this generator merely alternates from
       draw to draw. */
    return (bench_next() & 0x80000000u) ? -m : m;
}

int main(void) {
    bench_calibrate();
    float r;
    int d, i;
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            /* The third case lands within 0.0039, about 256/65536, of k * pi/2 for k = 0 .. 3,
               where the sine is near 0 or +-1. */
            float a = d == 0   ? uniform_f(6.2831853f)
                      : d == 1 ? log_f()
                               : (float)(bench_next() >> 30) * 1.5707963f + uniform_f(0.0039f);
            /* Forces the argument to be finished before the first mark, so the draws and
               conversions stay out of the count. */
            QX_BENCH_OPAQUE(a);
            QX_BENCH_CALL(r, sinf(a));
        }
        bench_series(d == 0   ? "sinf|uniform -2pi..2pi"
                     : d == 1 ? "sinf|log-uniform, any sign"
                              : "sinf|within 256 of k pi/2");
    }
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            /* In the third case |y| stays within 0.001 while x reaches 16, so the angle is close
               to 0 or +-pi unless x is tiny too. */
            float y = d == 0 ? uniform_f(16.0f) : d == 1 ? log_f() : uniform_f(0.001f);
            float x = d == 0 ? uniform_f(16.0f) : d == 1 ? log_f() : uniform_f(16.0f);
            QX_BENCH_OPAQUE(y);
            QX_BENCH_OPAQUE(x);
            QX_BENCH_CALL(r, atan2f(y, x));
        }
        bench_series(d == 0   ? "atan2f|uniform -16..16 each"
                     : d == 1 ? "atan2f|log-uniform each, any sign"
                              : "atan2f|near the x axis");
    }
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            /* fabsf keeps the argument in the domain of the square root; a negative one would give
               NaN. */
            float v = d == 0   ? fabsf(uniform_f(32768.0f))
                      : d == 1 ? fabsf(log_f())
                               : fabsf(uniform_f(0.0156f));
            QX_BENCH_OPAQUE(v);
            QX_BENCH_CALL(r, sqrtf(v));
        }
        bench_series(d == 0   ? "sqrtf|uniform 0..32768"
                     : d == 1 ? "sqrtf|log-uniform"
                              : "sqrtf|below 1/64");
    }
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            float v = d == 0   ? uniform_f(10.0f)
                      : d == 1 ? ldexpf(log_f(), -11)
                               : uniform_f(0.0039f);
            QX_BENCH_OPAQUE(v);
            QX_BENCH_CALL(r, expf(v));
        }
        bench_series(d == 0   ? "expf|uniform -10..10"
                     : d == 1 ? "expf|log-uniform below 16, any sign"
                              : "expf|within 256 of 0");
    }
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            /* uniform_f can return 0, where the logarithm is infinite, so the first case adds
               about one radix-16 step (1/65536 = 1.53e-5). log_f needs no such offset. */
            float v = d == 0   ? fabsf(uniform_f(32768.0f)) + 1.5e-5f
                      : d == 1 ? fabsf(log_f())
                               : 1.0f + uniform_f(0.0156f);
            QX_BENCH_OPAQUE(v);
            QX_BENCH_CALL(r, logf(v));
        }
        bench_series(d == 0   ? "logf|uniform 0..32768"
                     : d == 1 ? "logf|log-uniform"
                              : "logf|within 1/64 of 1.0");
    }
    for (d = 0; d < 3; ++d) {
        for (i = 0; i < QX_BENCH_N; ++i) {
            float x = d == 0 ? uniform_f(32768.0f) : d == 1 ? log_f() : uniform_f(1.0f);
            float y = d == 0 ? uniform_f(32768.0f) : d == 1 ? log_f() : uniform_f(1.0f);
            QX_BENCH_OPAQUE(x);
            QX_BENCH_OPAQUE(y);
            /* The timed expression is an operator, which the AVR carries out in a soft-float
               library routine. Both operands are opaque, so the product cannot be folded at
               compile time. */
            QX_BENCH_CALL(r, x * y);
        }
        bench_series(d == 0   ? "float multiply|uniform 32-bit each"
                     : d == 1 ? "float multiply|log-uniform each, any sign"
                              : "float multiply|within -1..1 each");
    }
    /* Sleeps forever with interrupts off, so main has no return. */
    bench_exit();
}
