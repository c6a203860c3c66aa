// radix_primer - a walk through the number model in eight sections: one raw integer at
// radixes 0-15, integer conversions, constants, aligned addition, multiplication at doubled
// radix, division, saturation and fixed-point printing through a character sink.
// Takes no arguments, writes only to standard output, exits with status 0.
#include "qx_math.h"
#include "output.h"
#include "section.h"

#include <cstdint>
#include <cstdio>

namespace {

// The character sink handed to QX_printNumF: one character to standard output.
int put_char(char c) {
    // Goes through the same stdout buffer as the printf calls, so the digits appear right after
    // the label printed before them.
    return std::putchar((unsigned char)c);
}

void section_a() {
    section("A. Same integer at radixes 0-15");
    const int32_t raw = 1234;
    std::printf("  Raw integer value: %d\n\n", (int)raw);
    std::puts("  radix  float-equiv    precision (1/2^r)");
    std::puts("  -----  -----------    -------------------");
    for (int r = 0; r <= 15; ++r) {
        // The raw integer stays at 1234 while the scale doubles, so each row shows half the value
        // of the one before: 1234 at radix 0, 617 at radix 1, 77.125 at radix 4.
        const int scale = 1 << r;
        std::printf("  %5d  %11.5f    1/%-5d = %.8f\n", r, raw / (double)scale, scale, 1.0 / scale);
    }
}

void section_b() {
    section("B. I2QX / QX2I round-trip conversions");
    // At radix 12 an int32_t has room for integers up to 524287, so even 32767, raw 134213632,
    // fits.
    const int32_t ints[] = {0, 1, -1, 42, -100, 32767};
    std::printf("  Radix = %d\n\n", 12);
    std::printf("  int   ->  I2QX(int,%d)  ->  QX2I(qx,%d)  ->  float-equiv\n", 12, 12);
    std::puts("  ----      -----------       -----------       -----------");
    for (int32_t i : ints) {
        const int32_t qx = I2QX(i, 12);
        // The divisor 4096 is 2^12 and must follow the radix literal 12 used in this section.
        std::printf("  %6d    %11d       %11d       %11.4f\n", (int)i, (int)qx, (int)QX2I(qx, 12),
                    qx / 4096.0);
    }
}

void section_c() {
    section("C. QX_NUM — construct fractional constants");
    // The same constant is built at two radixes to show the resolution: a step is 1/4096, about
    // 0.00024, at radix 12 but 1/65536, about 0.000015, at radix 16. The value -0.5 is exact, raw
    // -2048.
    const int32_t pi12 = QX_NUM(3.14159, 12);
    const int32_t half12 = QX_NUM(-0.5, 12);
    const int32_t pi16 = QX_NUM(3.14159, 16);
    std::printf("  pi at radix %d:   raw = %d,  float = %.6f  (ref %.6f)\n", 12, (int)pi12,
                pi12 / 4096.0, 3.14159);
    std::printf("  -0.5 at radix %d: raw = %d,  float = %.6f\n", 12, (int)half12, half12 / 4096.0);
    std::printf("  pi at radix %d:  raw = %d,  float = %.6f  (ref %.6f)\n", 16, (int)pi16,
                pi16 / 65536.0, 3.14159);
}

void section_d() {
    section("D. Addition / subtraction with radix alignment");
    const int32_t a10 = QX_NUM(2.5, 10), b10 = QX_NUM(1.25, 10);
    // With equal radixes the raw values add directly: 2560 + 1280 = 3840, and 3840 / 1024 = 3.75.
    const int32_t sum10 = QX_ADD(a10, 10, b10, 10);
    std::printf("  Same radix (%d):\n", 10);
    std::printf("    2.5 + 1.25 = %.4f  (raw: %d + %d = %d)\n", sum10 / 1024.0, (int)a10, (int)b10,
                (int)sum10);

    const int32_t a8 = QX_NUM(2.5, 8), b12 = QX_NUM(1.25, 12);
    // Adds 640 (2.5 at radix 8) to 5120 (1.25 at radix 12). The sum 5760 read at radix 8 shows
    // 22.5 instead of 3.75.
    const int32_t wrong = a8 + b12; // raw values at different radixes: meaningless sum
    // The result is read at radix 8, that of the first operand. There 1.25 is 320 rather than
    // 5120, so the sum is 640 + 320 = 960, or 3.75.
    const int32_t right = QX_ADD(a8, 8, b12, 12);
    std::printf("\n  Different radixes (a=r%d, b=r%d):\n", 8, 12);
    // The backslash between the question marks keeps them and the parenthesis from forming a
    // trigraph, which older C++ standards replace with a closing bracket.
    std::printf("    WRONG (no align):   raw %d + %d = %d  (%.4f ?\?)\n", (int)a8, (int)b12,
                (int)wrong, wrong / 256.0);
    std::printf("    RIGHT (QX_ADD):     result raw = %d  (%.4f)\n", (int)right, right / 256.0);
}

void section_e() {
    section("E. Multiply — precision doubling, QX_CHRDX");
    const int32_t a = QX_NUM(3.5, 12), b = QX_NUM(2.25, 12);
    // The factors are 14336 and 9216. At radix 24 an int32_t only holds values below 128, so
    // larger operands would need a 64-bit product.
    const int32_t product = a * b; // radix 12 + 12 = 24; 132120576 fits in 32 bits
    // Going back to radix 12 divides by 2^12: 132120576 / 4096 = 32256, which is exactly 7.875, so
    // no bits are lost here.
    const int32_t back = QX_CHRDX(product, 24, 12);
    std::printf("  3.5 * 2.25 at radix %d:\n", 12);
    std::printf("    a = %d (%.4f), b = %d (%.4f)\n", (int)a, a / 4096.0, (int)b, b / 4096.0);
    std::printf("    product raw = %d  at radix %d  (%.6f)\n", (int)product, 24,
                product / 16777216.0);
    std::printf("    ref = %.6f\n", 3.5 * 2.25);
    std::printf("    QX_CHRDX to radix %d: %d (%.4f)\n", 12, (int)back, back / 4096.0);
}

void section_f() {
    section("F. Division (QX_DIV, QX_DIV32)");
    // Dividing the raw values alone would cancel the scale and leave 2. Scaling the dividend
    // 458752 by 2^16 first needs more than 32 bits; the quotient is then about 152917.33, which
    // rounds to 152917.
    const int32_t q16 = QX_DIV(I2QX(7, 16), I2QX(3, 16), 16);
    std::printf("  7 / 3 at radix %d:\n", 16);
    std::printf("    QX_DIV  (64-bit, rounded):   %d  (%.6f)\n", (int)q16, q16 / 65536.0);
    std::printf("    ref = %.6f\n", 7.0 / 3.0);

    // Radix 8 keeps the scaled dividend small: 1792 * 256 = 458752 fits in 32 bits. The price is a
    // coarser step of 1/256.
    const int32_t q8 = QX_DIV32(I2QX(7, 8), I2QX(3, 8), 8);
    std::printf("\n  7 / 3 at radix %d (QX_DIV32, 32-bit only):\n", 8);
    std::printf("    QX_DIV32: %d  (%.6f)   ref = %.6f\n", (int)q8, q8 / 256.0, 7.0 / 3.0);

    const int32_t q22 = QX_DIV(I2QX(22, 16), I2QX(7, 16), 16);
    std::printf("\n  22 / 7 at radix %d:\n", 16);
    std::printf("    QX_DIV:  %d  (%.6f)   ref = %.6f\n", (int)q22, q22 / 65536.0, 22.0 / 7.0);
}

void section_g() {
    section("G. Saturation (QX_FixAddSat, QX_FixMulSat)");
    const int32_t x = 0x70000000, y = 0x20000000;
    const int32_t sat_sum = QX_FixAddSat(x, y);
    // Added as unsigned because signed overflow is undefined in C++, while unsigned arithmetic
    // wraps modulo 2^32. Read back as signed, the sum is -1879048192.
    const uint32_t raw_sum = (uint32_t)x + (uint32_t)y; // wraps to 0x90000000
    std::puts("  Addition overflow:");
    std::printf("    0x%08X + 0x%08X\n", (unsigned)x, (unsigned)y);
    std::printf("    raw add:       0x%08X  (%d) — OVERFLOW!\n", (unsigned)raw_sum,
                (int)(int32_t)raw_sum);
    std::printf("    QX_FixAddSat:  0x%08X  (%d) — saturated\n", (unsigned)sat_sum, (int)sat_sum);

    const int32_t m = 50000;
    const int32_t sat_mul = QX_FixMulSat(m, m);
    // The product exceeds the int32_t maximum of 2147483647 but still fits in uint32_t.
    // Reinterpreted as signed it prints as 2500000000 - 4294967296 = -1794967296.
    const uint32_t raw_mul = (uint32_t)m * (uint32_t)m; // 2500000000 wraps as int32
    std::puts("\n  Multiply overflow (as s15.16):");
    std::printf("    %d * %d\n", (int)m, (int)m);
    std::printf("    raw mul:       %d — OVERFLOW!\n", (int)(int32_t)raw_mul);
    std::printf("    QX_FixMulSat:  %d  (%.4f as s15.16) — saturated\n", (int)sat_mul,
                sat_mul / 65536.0);
}

void section_h() {
    section("H. QX_printNumF — formatted fixed-point printing");
    const int32_t z = 1011351; // 123.4559326171875 at radix 13
    const int32_t zn = -z;
    std::printf("  z  = %d (raw), float = %.4f\n", (int)z, z / 8192.0);
    std::printf("  zn = %d (raw), float = %.4f\n\n", (int)zn, zn / 8192.0);

    // Each label is itself a printf format with exactly one %d, filled with the radix. The pad and
    // prec written in its text are plain characters, so they must be kept equal to the fields
    // beside them.
    struct Row {
        const char* label;
        int32_t value, pad, prec;
    };
    const Row rows[] = {
        {"  QX_printNumF(z,  r=%d, pad=6, prec=3): ", z, 6, 3},
        {"  QX_printNumF(zn, r=%d, pad=6, prec=3): ", zn, 6, 3},
        {"  QX_printNumF(z,  r=%d, pad=8, prec=5): ", z, 8, 5},
        {"  QX_printNumF(zn, r=%d, pad=8, prec=5): ", zn, 8, 5},
    };
    for (const Row& row : rows) {
        std::printf(row.label, 13);
        // The radix 13 has to agree with the divisor 8192 = 2^13 used for the float values above.
        QX_printNumF(put_char, row.value, 13, row.pad, row.prec);
        std::putchar('\n');
    }
}

} // namespace

int main() {
    std::printf("QX_Math — Radix Primer  (v%s)\n", QX_MATH_VERSION);
    section_a();
    section_b();
    section_c();
    section_d();
    section_e();
    section_f();
    section_g();
    section_h();
    std::puts("\n--- end ---");
    // Nothing may be printed after this call, since it closes standard output and reports a failed
    // write through the exit status.
    return finish_output("radix_primer");
}
