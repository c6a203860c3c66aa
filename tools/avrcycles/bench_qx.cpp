// bench_qx.cpp - cycles per call of the main functions of the library on the ATmega328P,
// each on several input distributions (see bench.h for the method). Radix 16 unless a series
// names another radix.
#include "bench.h"
#include "qx_math.h"

namespace {

// Holds the longest text the benches ask for: -32768 with 12 decimals takes 19 characters, plus
// the terminator.
char g_text[24];
// Next write position of sink, global because the printer's callback receives only the character.
// It must be set back to g_text before each print, or the texts would run on past the buffer.
char* g_out;
// Stores without a bounds check or a terminator, to add little to the timed prints, whose figures
// include these calls.
int sink(char c) {
    *g_out++ = c;
    return 0;
}

// Signed, uniform in -span..span.
int32_t uniform(uint32_t span) {
    // The modulus 2 * span + 1 makes both ends reachable: a span of 256 gives 0 .. 512, shifted to
    // -256 .. 256. The doubled span must fit 32 bits; the largest one used here, 105414357, does.
    return (int32_t)(bench_next() % (2u * span + 1u)) - (int32_t)span;
}
int32_t log_signed() {
    // The magnitude is below 2^31, so neither the cast nor the negation below can overflow. Zero
    // is possible.
    const int32_t m = (int32_t)bench_log_uniform();
    return (bench_next() & 0x80000000u) ? -m : m;
}

// Decimal text of v / 65536 with `digits` fraction digits (truncated), for the parser.
void make_text(int32_t v, int digits) {
    // Each text overwrites the one before, so a caller must parse it before making the next.
    g_out = g_text;
    // Digits beyond the requested count are cut: v = 1 is 0.0000152... and with 5 digits becomes
    // 0.00001. The sink stores no terminator, so it is added afterwards.
    QX_printNumF(sink, v, 16, 0, digits);
    *g_out = '\0';
}

} // namespace

// Each block below draws its inputs by case d, times QX_BENCH_N calls and closes the series with a
// name picked by the same d. The case lists for inputs, radix and name must stay in step, or a
// figure is printed under the wrong name.
int main() {
    bench_calibrate();
    int32_t r;
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // The second case takes one of the four axes from the top two bits and adds -64 .. 63.
            // The cast wraps below zero, so axis 0 with offset -64 becomes 65472, just short of a
            // full turn.
            uint16_t a =
                d == 0 ? (uint16_t)(bench_next() >> 16)
                       : (uint16_t)((bench_next() >> 16 & 0xC000u) + (bench_next() >> 25) - 64u);
            QX_BENCH_OPAQUE(a);
            QX_BENCH_CALL(r, qx_sin_bam(a));
        }
        bench_series(d == 0 ? "qx_sin_bam|uniform 0..65535" : "qx_sin_bam|within 64 of an axis");
    }
    for (int d = 0; d < 5; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // At radix 16, 411775 is 2pi and 102944 is pi/2, so the third case lies within 256 raw
            // steps of k * pi/2 for k = 0 .. 3. The whole-range case reaches 32768 radians, over
            // 5000 turns, and so exercises the reduction of large angles.
            int32_t a = d == 0   ? uniform(411775)
                        : d == 1 ? log_signed()
                        : d == 2 ? (int32_t)((bench_next() >> 30) * 102944u) + uniform(256)
                        : d == 3 ? (int32_t)bench_next()
                                 : uniform(105414357); // -2pi..2pi at radix 24
            uint32_t radix = d == 4 ? 24u : 16u;
            QX_BENCH_OPAQUE(a);
            // Hiding the radix as well makes the compiler pass it as a run-time value instead of
            // specialising the call for a constant.
            QX_BENCH_OPAQUE(radix);
            QX_BENCH_CALL(r, qx_sin(a, radix));
        }
        bench_series(d == 0   ? "qx_sin|uniform -2pi..2pi"
                     : d == 1 ? "qx_sin|log-uniform, any sign"
                     : d == 2 ? "qx_sin|within 256 of k pi/2"
                     : d == 3 ? "qx_sin|whole int32 range"
                              : "qx_sin|uniform -2pi..2pi at radix 24");
    }
    for (int d = 0; d < 5; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // 1048576 is 16.0 at radix 16 and 16777216 is 1.0 at radix 24. In the third case y
            // stays within 64 raw steps, about 0.001, while x keeps its full span, which puts the
            // angle near 0 or +-pi.
            int32_t y = d == 0   ? uniform(1048576)
                        : d == 1 ? log_signed()
                        : d == 2 ? uniform(64)
                        : d == 3 ? (int32_t)bench_next()
                                 : uniform(16777216);
            int32_t x = d == 0   ? uniform(1048576)
                        : d == 1 ? log_signed()
                        : d == 2 ? uniform(1048576)
                        : d == 3 ? (int32_t)bench_next()
                                 : uniform(16777216);
            uint32_t radix = d == 4 ? 24u : 16u;
            QX_BENCH_OPAQUE(y);
            QX_BENCH_OPAQUE(x);
            QX_BENCH_OPAQUE(radix);
            QX_BENCH_CALL(r, QX_atan2(y, x, radix));
        }
        bench_series(d == 0   ? "QX_atan2|uniform -16..16 each"
                     : d == 1 ? "QX_atan2|log-uniform each, any sign"
                     : d == 2 ? "QX_atan2|near the x axis"
                     : d == 3 ? "QX_atan2|whole int32 range each"
                              : "QX_atan2|uniform -1..1 each at radix 24");
    }
    for (int d = 0; d < 7; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // Every case is non-negative, as the square root needs. The first and the last two
            // draw the same raw range, 0 .. 2^31 - 1, and differ only in the radix, which turns it
            // into 32768, 128 or 2. In the third, a shift by 22 leaves 0 .. 1023, below 1024/65536
            // = 1/64.
            int32_t v = d == 0   ? (int32_t)(bench_next() >> 1)
                        : d == 1 ? (int32_t)bench_log_uniform()
                        : d == 2 ? (int32_t)(bench_next() >> 22)
                        : d == 3 ? (int32_t)(65536u + (bench_next() >> 20))     // 1.0 .. 1.0625
                        : d == 4 ? (int32_t)(0x40000000u + (bench_next() >> 2)) // 16384 .. 32768
                        : d == 5 ? (int32_t)(bench_next() >> 1)  // 0..128 at radix 24
                                 : (int32_t)(bench_next() >> 1); // 0..2 at radix 30
            uint32_t radix = d == 5 ? 24u : d == 6 ? 30u : 16u;
            QX_BENCH_OPAQUE(v);
            QX_BENCH_OPAQUE(radix);
            QX_BENCH_CALL(r, QX_sqrt(v, radix));
        }
        bench_series(d == 0   ? "QX_sqrt|uniform 0..32768"
                     : d == 1 ? "QX_sqrt|log-uniform"
                     : d == 2 ? "QX_sqrt|below 1/64"
                     : d == 3 ? "QX_sqrt|1.0 .. 1.0625"
                     : d == 4 ? "QX_sqrt|16384 .. 32768"
                     : d == 5 ? "QX_sqrt|uniform 0..128 at radix 24"
                              : "QX_sqrt|uniform 0..2 at radix 30");
    }
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // 655360 is 10.0, and e^10 is about 22026, which still fits below 32768. In the second
            // case the shift by 11 leaves less than 2^20 raw, or 16.0. Its sign comes from the
            // lowest generator bit, which flips on each draw; with three draws per pass the signs
            // strictly alternate.
            int32_t v = d == 0 ? uniform(655360)
                        : d == 1
                            ? (int32_t)(bench_log_uniform() >> 11) * ((bench_next() & 1u) ? -1 : 1)
                            : uniform(256);
            QX_BENCH_OPAQUE(v);
            QX_BENCH_CALL(r, QX_EXP(v, 16));
        }
        bench_series(d == 0   ? "QX_EXP|uniform -10..10"
                     : d == 1 ? "QX_EXP|log-uniform below 16, any sign"
                              : "QX_EXP|within 256 of 0");
    }
    for (int d = 0; d < 2; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // Radix 24: uniform -5.0..5.0 (the result fits below 128.0); radix 31: -1.0..0.
            int32_t v = d == 0 ? uniform(83886080) : -(int32_t)(bench_next() >> 1);
            QX_BENCH_OPAQUE(v);
            // The choice between the two calls is made outside the marks, so it costs no counted
            // cycles. Each call has its radix as a literal, unlike the benches that pass it
            // through an opaque variable.
            if (d == 0) {
                QX_BENCH_CALL(r, QX_EXP(v, 24));
            } else {
                QX_BENCH_CALL(r, QX_EXP(v, 31));
            }
        }
        bench_series(d == 0 ? "QX_EXP|uniform -5..5 at radix 24"
                            : "QX_EXP|uniform -1..0 at radix 31");
    }
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            int32_t v = d == 0   ? (int32_t)(bench_next() >> 1) + 1
                        : d == 1 ? (int32_t)bench_log_uniform() + 1
                        : d == 2 ? 65536 + uniform(1024)
                                 : (int32_t)(bench_next() >> 1) + 1; // 0..128 at radix 24
            // The last case draws its raw values like the first, so those two series differ by the
            // radix and not by the distribution of the bits.
            uint32_t radix = d == 3 ? 24u : 16u;
            QX_BENCH_OPAQUE(v);
            QX_BENCH_OPAQUE(radix);
            QX_BENCH_CALL(r, QX_ln(v, radix, radix));
        }
        bench_series(d == 0   ? "QX_ln|uniform 0..32768"
                     : d == 1 ? "QX_ln|log-uniform"
                     : d == 2 ? "QX_ln|within 1/64 of 1.0"
                              : "QX_ln|uniform 0..128 at radix 24");
    }
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // 65536 is 1.0, so products in the third case stay within -1 .. 1. Full-range operands
            // can exceed the result format, as 200.0 * 200.0 = 40000 does, so the first series
            // includes such products.
            int32_t x = d == 0 ? (int32_t)bench_next() : d == 1 ? log_signed() : uniform(65536);
            int32_t y = d == 0 ? (int32_t)bench_next() : d == 1 ? log_signed() : uniform(65536);
            QX_BENCH_OPAQUE(x);
            QX_BENCH_OPAQUE(y);
            QX_BENCH_CALL(r, QX_FixMuls(x, y));
        }
        bench_series(d == 0   ? "QX_FixMuls|uniform 32-bit each"
                     : d == 1 ? "QX_FixMuls|log-uniform each, any sign"
                              : "QX_FixMuls|within -1..1 each");
    }
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // The first and last cases share one distribution and differ in the number of
            // decimals, 5 against 8, so comparing them shows the cost of extra digits.
            int32_t v = d == 0 || d == 3 ? (int32_t)bench_next()
                        : d == 1         ? log_signed()
                                         : uniform(65536);
            int32_t prec = d == 3 ? 8 : 5;
            QX_BENCH_OPAQUE(v);
            QX_BENCH_OPAQUE(prec);
            // Rewinds the buffer before the first mark. No terminator is written here because
            // nothing reads the text.
            g_out = g_text;
            QX_BENCH_CALL(r, QX_printNumF(sink, v, 16, 0, prec));
        }
        bench_series(d == 0   ? "QX_printNumF|uniform 32-bit, 5 decimals"
                     : d == 1 ? "QX_printNumF|log-uniform, 5 decimals"
                     : d == 2 ? "QX_printNumF|within -1..1, 5 decimals"
                              : "QX_printNumF|uniform 32-bit, 8 decimals");
    }
    for (int d = 0; d < 6; ++d) {
        for (int i = 0; i < QX_BENCH_N; ++i) {
            // The text is printed before the first mark, so only the parsing is timed. In the
            // integer case 1000 * 65536 = 65536000 fits 32 bits, and no fraction digits are
            // requested.
            if (d == 0)
                make_text((int32_t)bench_next(), 5);
            else if (d == 1)
                make_text(log_signed(), 5);
            else if (d == 2)
                make_text(uniform(1000) * 65536, 0);
            else if (d == 3)
                make_text((int32_t)bench_next(), 8);
            else if (d == 4)
                make_text(log_signed(), 8);
            else
                make_text((int32_t)bench_next(), 12);
            const char* t = g_text;
            // Hides only the pointer; the memory clobber in the first mark is what makes the
            // compiler finish writing the characters before the count starts.
            QX_BENCH_OPAQUE(t);
            QX_BENCH_CALL(r, QX_numstr(t, 16));
        }
        bench_series(d == 0   ? "QX_numstr|uniform 32-bit, 5 decimals"
                     : d == 1 ? "QX_numstr|log-uniform, 5 decimals"
                     : d == 2 ? "QX_numstr|integers -1000..1000"
                     : d == 3 ? "QX_numstr|uniform 32-bit, 8 decimals"
                     : d == 4 ? "QX_numstr|log-uniform, 8 decimals"
                              : "QX_numstr|uniform 32-bit, 12 decimals");
    }
    bench_exit();
}
