// radix_primer: its whole standard output, byte for byte, against the walkthrough text
// written out here (the exit status 0 and an empty standard error are checked by the
// capture test).
#include "qx_math.h"
#include "support/capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Floating-point columns follow the C library's round-half-to-even of the exact binary
// value: 1234 / 2^7 = 9.640625 prints as 9.64062 and 2^-9 = 0.001953125 as 0.00195312.
const char* const kExpected = "\nQX_Math — Radix Primer  (v" QX_MATH_VERSION ")\n"
                              R"QX(
========================================
  A. Same integer at radixes 0-15
========================================

  Raw integer value: 1234

  radix  float-equiv    precision (1/2^r)
  -----  -----------    -------------------
      0   1234.00000    1/1     = 1.00000000
      1    617.00000    1/2     = 0.50000000
      2    308.50000    1/4     = 0.25000000
      3    154.25000    1/8     = 0.12500000
      4     77.12500    1/16    = 0.06250000
      5     38.56250    1/32    = 0.03125000
      6     19.28125    1/64    = 0.01562500
      7      9.64062    1/128   = 0.00781250
      8      4.82031    1/256   = 0.00390625
      9      2.41016    1/512   = 0.00195312
     10      1.20508    1/1024  = 0.00097656
     11      0.60254    1/2048  = 0.00048828
     12      0.30127    1/4096  = 0.00024414
     13      0.15063    1/8192  = 0.00012207
     14      0.07532    1/16384 = 0.00006104
     15      0.03766    1/32768 = 0.00003052

========================================
  B. I2QX / QX2I round-trip conversions
========================================

  Radix = 12

  int   ->  I2QX(int,12)  ->  QX2I(qx,12)  ->  float-equiv
  ----      -----------       -----------       -----------
       0              0                 0            0.0000
       1           4096                 1            1.0000
      -1          -4096                -1           -1.0000
      42         172032                42           42.0000
    -100        -409600              -100         -100.0000
   32767      134213632             32767        32767.0000

========================================
  C. QX_NUM — construct fractional constants
========================================

  pi at radix 12:   raw = 12867,  float = 3.141357  (ref 3.141590)
  -0.5 at radix 12: raw = -2048,  float = -0.500000
  pi at radix 16:  raw = 205887,  float = 3.141586  (ref 3.141590)

========================================
  D. Addition / subtraction with radix alignment
========================================

  Same radix (10):
    2.5 + 1.25 = 3.7500  (raw: 2560 + 1280 = 3840)

  Different radixes (a=r8, b=r12):
    WRONG (no align):   raw 640 + 5120 = 5760  (22.5000 ??)
    RIGHT (QX_ADD):     result raw = 960  (3.7500)

========================================
  E. Multiply — precision doubling, QX_CHRDX
========================================

  3.5 * 2.25 at radix 12:
    a = 14336 (3.5000), b = 9216 (2.2500)
    product raw = 132120576  at radix 24  (7.875000)
    ref = 7.875000
    QX_CHRDX to radix 12: 32256 (7.8750)

========================================
  F. Division (QX_DIV, QX_DIV32)
========================================

  7 / 3 at radix 16:
    QX_DIV  (64-bit, rounded):   152917  (2.333328)
    ref = 2.333333

  7 / 3 at radix 8 (QX_DIV32, 32-bit only):
    QX_DIV32: 597  (2.332031)   ref = 2.333333

  22 / 7 at radix 16:
    QX_DIV:  205970  (3.142853)   ref = 3.142857

========================================
  G. Saturation (QX_FixAddSat, QX_FixMulSat)
========================================

  Addition overflow:
    0x70000000 + 0x20000000
    raw add:       0x90000000  (-1879048192) — OVERFLOW!
    QX_FixAddSat:  0x7FFFFFFF  (2147483647) — saturated

  Multiply overflow (as s15.16):
    50000 * 50000
    raw mul:       -1794967296 — OVERFLOW!
    QX_FixMulSat:  38147  (0.5821 as s15.16) — saturated

========================================
  H. QX_printNumF — formatted fixed-point printing
========================================

  z  = 1011351 (raw), float = 123.4559
  zn = -1011351 (raw), float = -123.4559

  QX_printNumF(z,  r=13, pad=6, prec=3): 123.455
  QX_printNumF(zn, r=13, pad=6, prec=3): -123.455
  QX_printNumF(z,  r=13, pad=8, prec=5): 123.45593
  QX_printNumF(zn, r=13, pad=8, prec=5): -123.45593

--- end ---
)QX";

TEST(RadixPrimer, WholeOutputMatchesToTheByte) {
    const std::string out = qx_test::read_capture("radix_primer");
    // The literal above starts with a newline for readability; the output does not.
    const std::string want = std::string(kExpected).substr(1);
    const auto got_lines = qx_test::split_lines(out);
    const auto want_lines = qx_test::split_lines(want);
    for (size_t k = 0; k < std::min(got_lines.size(), want_lines.size()); ++k) {
        ASSERT_EQ(got_lines[k], want_lines[k]) << "line " << k + 1;
    }
    EXPECT_EQ(got_lines.size(), want_lines.size());
    EXPECT_EQ(out, want);
}

TEST(RadixPrimer, BannersCarryTheEmDashInUtf8) {
    const std::string out = qx_test::read_capture("radix_primer");
    EXPECT_EQ(out.rfind("QX_Math \xE2\x80\x94 Radix Primer  (v" QX_MATH_VERSION ")\n", 0), 0u);
    EXPECT_NE(out.find("  C. QX_NUM \xE2\x80\x94 construct fractional constants\n"),
              std::string::npos);
}

} // namespace
