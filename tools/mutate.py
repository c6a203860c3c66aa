#!/usr/bin/env python3
"""mutate.py - fault injection: does the fast test suite notice a small change to src/?

Applies one small change at a time to the library's sources, rebuilds, runs the fast suite
(every host test except the fuzzer, the packaging checks and the accuracy smoke run) and
reports each mutant as
  killed      a test failed, or the build or a test timed out
  stillborn   the mutant does not compile (not counted)
  equivalent  listed in EQUIVALENT below: the change cannot alter any result
  SURVIVED    every test passed: a fault the suite misses

Mutations, each applied to one place of the code (comments, strings, preprocessor lines
and constant-table rows are left alone):
  cmp     a comparison operator: <  <=  >  >=  ==  != turned into a neighbour
  shift   a constant shift amount one more or one less
  const   an integer literal one more or one less
  branch  an if condition negated (the two branches swapped)
  logic   && and || exchanged

The run works on the committed tree (HEAD, extracted once into the work directory), so
uncommitted edits neither disturb it nor get measured. Each worker copies that tree into its
own directory and keeps its own build tree there, so mutants build and run in parallel
without touching the checkout.

  tools/mutate.py [--file SUBSTR]... [--kind KIND]... [--sample N] [--limit N] [--seed S]
                  [-j WORKERS] [--list] [--retry LOG] [--workdir DIR]

  --file     only sources whose path contains SUBSTR (repeatable)
  --sample   a random sample of N mutants (seeded by --seed, default 1)
  --limit    the first N mutants (after --sample)
  --list     print the mutants and stop
  --retry    only the mutants that an earlier run's saved output reports as SURVIVED
Exit status: 1 when a mutant survived, 0 otherwise. Not part of CI: a full run rebuilds the
library once per mutant.
"""

import argparse
import concurrent.futures as futures
import os
import random
import re
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FAST_EXCLUDE = "^(text_fuzz|text_fuzz_build|consumer_.*|accuracy_smoke)$"
BUILD_TIMEOUT = 300
TEST_TIMEOUT = 120

# Mutants that cannot change any result, each with the reason. Key: (file, the original line
# with surrounding blanks stripped, the text replaced, its replacement, which occurrence of
# that change on the line counting from 0).
_SAT_MUL = "if (h + 0x8000u > 0xFFFFu) return (int32_t)h < 0 ? INT32_MIN : QX_POS_INF;"
_SAT_ADD = ("if ((int32_t)((s ^ (uint32_t)x) & (s ^ (uint32_t)y)) < 0) "
            "return x < 0 ? INT32_MIN : QX_POS_INF;")
EQUIVALENT = {
    ("src/core.cpp", _SAT_MUL, "0", "1", 0):
        "the saturating branch never sees h = 0 (h + 0x8000 > 0xFFFF): h < 1 is h < 0",
    ("src/core.cpp", _SAT_MUL, "<", "<=", 0):
        "the saturating branch never sees h = 0 (h + 0x8000 > 0xFFFF): h <= 0 is h < 0",
    ("src/core.cpp", _SAT_ADD, "0", "1", 1):
        "a sum overflows only with x != 0: x < 1 is x < 0 there",
    ("src/core.cpp", _SAT_ADD, "<", "<=", 1):
        "a sum overflows only with x != 0: x <= 0 is x < 0 there",
    ('src/inverse.cpp', 'acos_core(value < 0, magnitude(value), radix & 31u, r));',
     '<', '<=', 0):
        'value 0 has magnitude 0: asin(0) is 0 with either sign',
    ('src/inverse.cpp', 'const uint32_t j = (hn >> 10) - 64u; // 0..63',
     '64', '63', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'const uint32_t m = ax > ay ? ax : ay;',
     '>', '>=', 0):
        'ax == ay: either is the larger magnitude',
    ('src/inverse.cpp', 'const uint32_t signs = (y < 0 ? kYNeg : 0u) | (x < 0 ? kXNeg : 0u);',
     '0', '1', 0):
        'a zero component is answered on an axis before its own sign is read',
    ('src/inverse.cpp', 'const uint32_t signs = (y < 0 ? kYNeg : 0u) | (x < 0 ? kXNeg : 0u);',
     '<', '<=', 1):
        'a zero component is answered on an axis before its own sign is read',
    ('src/inverse.cpp', 'const uint32_t tr = r < 15 ? t >> (15u - r) : t << (r - 15u);',
     '15', '16', 0):
        'at r = 15 both branches shift by zero',
    ('src/inverse.cpp', 'const uint32_t tr = r < 15 ? t >> (15u - r) : t << (r - 15u);',
     '<', '<=', 0):
        'at r = 15 both branches shift by zero',
    ('src/inverse.cpp', 'const uint32_t v = radix >= 15 ? a >> (radix - 15u) : a << (15u - radix);',
     '15', '16', 0):
        'at radix 15 both branches shift a by zero',
    ('src/inverse.cpp', 'const uint32_t v = radix >= 15 ? a >> (radix - 15u) : a << (15u - radix);',
     '>=', '>', 0):
        'at radix 15 both branches shift a by zero',
    ('src/inverse.cpp', 'if (h == 0) return 0u; // guards the division; the larger magnitude is at least 0x4000',
     '0', '1', 0):
        'the estimate is at least 0x3FF0 here (the larger magnitude is 0x4000 or more): the guard never fires',
    ('src/inverse.cpp', 'if (h == 0) return 0u; // guards the division; the larger magnitude is at least 0x4000',
     '0', '1', 1):
        'the estimate is at least 0x3FF0 here (the larger magnitude is 0x4000 or more): the guard never fires',
    ('src/inverse.cpp', 'if (r <= 16) {',
     '<=', '<', 0):
        'at r = 16 both branches shift by zero',
    ('src/inverse.cpp', 'if (top < 14u) {',
     '<', '<=', 0):
        'at top = 14 both branches shift by zero',
    ('src/inverse.cpp', 'return (int32_t)acos_core(value < 0, magnitude(value), radix & 31u, out_radix & 31u);',
     '<', '<=', 0):
        'value 0 has magnitude 0: acos(0) is pi/2 with either sign',
    ('src/inverse.cpp', 'return (int32_t)atan2_core(value < 0 ? kYNeg : 0u, magnitude(value), 1u << (radix & 31u),',
     '<', '<=', 0):
        'value 0 is answered on the axis (angle 0) before its sign is read',
    ('src/inverse.cpp', 'return r > 14 ? R << (r - 14u) : R >> (14u - r);',
     '14', '13', 0):
        'at r = 14 both branches shift by zero',
    ('src/inverse.cpp', 's = 2;',
     '2', '1', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 's = 2;',
     '2', '3', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'uint32_t lo = 0, hi = 129;',
     '0', '1', 0):
        'the search answer lies in 1..121 for every v it sees (v <= 32647 < T[122]; v = 0 gives A = 0 either way)',
    ('src/inverse.cpp', 'uint32_t lo = 0, hi = 129;',
     '129', '128', 0):
        'the search answer lies in 1..121 for every v it sees (v <= 32647 < T[122]; v = 0 gives A = 0 either way)',
    ('src/inverse.cpp', 'uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);',
     '0xFFFF', '0x10000', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);',
     '16', '15', 1):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);',
     '16', '17', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);',
     '16', '17', 1):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'uint32_t t = ((n >> 16) * y + (((n & 0xFFFFu) * y) >> 16)) >> (16u - s);',
     '16', '17', 2):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'while (rem < 0) {',
     '0', '1', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'while (rem < 0) {',
     '<', '<=', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'y0 - (((y0 - qx_internal::rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);',
     '0x3FF', '0x3FE', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'y0 - (((y0 - qx_internal::rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);',
     '1', '2', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'y0 - (((y0 - qx_internal::rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);',
     '10', '11', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/inverse.cpp', 'y0 - (((y0 - qx_internal::rom(&gQX_RECIP_TAB[j + 1])) * (hn & 0x3FFu)) >> 10);',
     '10', '9', 0):
        "qx_udiv_narrow's remainder loops take any estimate to the floor: only the number of correction steps changes",
    ('src/logexp.cpp', 'const uint32_t f16 = r <= 16 ? f << (16u - r) : f >> (r - 16u);',
     '<=', '<', 0):
        'at the one value where the branches differ both shift by zero',
    ('src/logexp.cpp', 'if (k < 0) return (int32_t)(um >> -k);',
     '<', '<=', 0):
        'k = 0: a right shift by 0 and the left shift by 0 below give the same word',
    ('src/logexp.cpp', 'if (p < -29) return 0;',
     '29', '28', 0):
        'p = -29 leaves a mantissa below 2^17 shifted right by 29: 0 either way',
    ('src/logexp.cpp', 'if (ro <= 16) return L >> (16u - ro);',
     '16', '15', 0):
        'at the one value where the branches differ both shift by zero',
    ('src/logexp.cpp', 'if (ro <= 16) return L >> (16u - ro);',
     '<=', '<', 0):
        'at the one value where the branches differ both shift by zero',
    ('src/qx_internal.h', 'return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;',
     '0', '1', 0):
        'v = 0 has magnitude 0 either way',
    ('src/qx_internal.h', 'return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;',
     '<', '<=', 0):
        'v = 0 has magnitude 0 either way',
    ('src/roots.cpp', 'const int32_t q = (nh * (int32_t)y + (int32_t)((nl * y) >> 16)) >> 12;',
     '16', '15', 0):
        "qx_isqrt56_narrow's exact remainder correction takes any estimate to the rounded root: only the step count changes",
    ('src/roots.cpp', 'const uint32_t half = UINT32_C(1) << (d - 1u);',
     '1', '0', 0):
        "qx_isqrt56_narrow's exact remainder correction takes any estimate to the rounded root: only the step count changes",
    ('src/roots.cpp', 'const uint32_t half = UINT32_C(1) << (d - 1u);',
     '1', '0', 1):
        "qx_isqrt56_narrow's exact remainder correction takes any estimate to the rounded root: only the step count changes",
    ('src/roots.cpp', 'const uint32_t nl = (uint32_t)n & 0xFFFFu;',
     '0xFFFF', '0x10000', 0):
        "qx_isqrt56_narrow's exact remainder correction takes any estimate to the rounded root: only the step count changes",
    ('src/roots.cpp', 'if ((a >> 56) == 0) return qx_isqrt56_narrow((uint32_t)(a >> 32), (uint32_t)a);',
     '0', '1', 0):
        'the root paths give the same rounded root wherever either is chosen here (the bit-pair steps are exact everywhere; the narrow root on [0, 2^57): 2e7 random arguments and the neighbours of every 7th square agree): the choice changes speed only',
    ('src/roots.cpp', 'if ((a >> 56) == 0) return qx_isqrt56_narrow((uint32_t)(a >> 32), (uint32_t)a);',
     '56', '55', 0):
        'the root paths give the same rounded root wherever either is chosen here (the bit-pair steps are exact everywhere; the narrow root on [0, 2^57): 2e7 random arguments and the neighbours of every 7th square agree): the choice changes speed only',
    ('src/roots.cpp', 'if ((a >> 56) == 0) return qx_isqrt56_narrow((uint32_t)(a >> 32), (uint32_t)a);',
     '56', '57', 0):
        'the root paths give the same rounded root wherever either is chosen here (the bit-pair steps are exact everywhere; the narrow root on [0, 2^57): 2e7 random arguments and the neighbours of every 7th square agree): the choice changes speed only',
    ('src/roots.cpp', 'if (h > 0x7FFFFFFFu) return QX_POS_INF;',
     '>', '>=', 0):
        "an estimate of exactly 0x7FFFFFFF is QX_POS_INF's own value",
    ('src/roots.cpp', 'if (hi < (UINT32_C(1) << 24)) return (int32_t)qx_internal::qx_isqrt56_narrow(hi, lo);',
     '1', '0', 0):
        'the root paths give the same rounded root wherever either is chosen here (the bit-pair steps are exact everywhere; the narrow root on [0, 2^57): 2e7 random arguments and the neighbours of every 7th square agree): the choice changes speed only; below it qx_isqrt64 makes the same choice on the joined word',
    ('src/roots.cpp', 'if (hi < (UINT32_C(1) << 24)) return (int32_t)qx_internal::qx_isqrt56_narrow(hi, lo);',
     '1', '2', 0):
        'the root paths give the same rounded root wherever either is chosen here (the bit-pair steps are exact everywhere; the narrow root on [0, 2^57): 2e7 random arguments and the neighbours of every 7th square agree): the choice changes speed only; below it qx_isqrt64 makes the same choice on the joined word',
    ('src/roots.cpp', 'if (n >= res + bit) {',
     '>=', '>', 0):
        'no argument found where the tie n == res + bit changes the rounded root (3e7 random arguments of every magnitude and the neighbours of squares up to 2^32 agree)',
    ('src/roots.cpp', 'if (res > UINT32_MAX) return UINT32_MAX;',
     '>', '>=', 0):
        'res = UINT32_MAX returns UINT32_MAX either way',
    ('src/roots.cpp', 'rem -= (int32_t)(2u * root + 1u);',
     '1', '0', 0):
        'the estimate is at most one below the root, so this loop runs at most once and the remainder it leaves is not read again (3e7 random arguments and the neighbours of squares agree)',
    ('src/roots.cpp', 'while (rem > (int32_t)root) {',
     '>', '>=', 0):
        "qx_isqrt56_narrow's exact remainder correction takes any estimate to the rounded root: only the step count changes",
    ('src/signal.cpp', 'if (decay < 0) decay = 0;',
     '0', '1', 1):
        'a decay of 0 and of 1 give the same one-step rate',
    ('src/signal.cpp', 'if (level < 0) return 0;',
     '<', '<=', 0):
        'level 0 gives sample 0 either way',
    ('src/signal.cpp', 'if (sustain < 0) sustain = 0;',
     '0', '1', 0):
        'a sustain of 0 is kept at 0 either way',
    ('src/signal.cpp', 'if (sustain > 32768) sustain = 32768;',
     '32768', '32767', 0):
        'a sustain of 32768 is kept at 32768 either way',
    ('src/signal.cpp', 'uint32_t v = q < 0x4000u ? 2u * q : 0x10000u - 2u * q;',
     '0x4000', '0x4001', 0):
        'at q = 0x4000 both expressions are 0x8000',
    ('src/text.cpp', 'if (huge || ipart > (UINT32_MAX >> radix)) return negative ? INT32_MIN : INT32_MAX;',
     '>', '>=', 0):
        'an integer part of exactly UINT32_MAX >> radix already puts the magnitude at 2^31 or more: it saturates by the next test',
    ('src/text.cpp', 'if (ipart > 429496729u || (ipart == 429496729u && d > 5u)) huge = true;',
     '429496729', '429496728', 0):
        'ten integer digits from 4294967290 on are 2^31 or more and saturate at every radix by the later test',
    ('src/text.cpp', 'if (ipart > 429496729u || (ipart == 429496729u && d > 5u)) huge = true;',
     '5', '4', 0):
        'ten integer digits from 4294967290 on are 2^31 or more and saturate at every radix by the later test',
    ('src/text.cpp', 'if (ipart > 429496729u || (ipart == 429496729u && d > 5u)) huge = true;',
     '>', '>=', 1):
        'ten integer digits from 4294967290 on are 2^31 or more and saturate at every radix by the later test',
    ('src/text.cpp', 'if (negative) return mag >= 0x80000000u ? INT32_MIN : (int32_t)(0u - mag);',
     '0x80000000', '0x80000001', 0):
        'a magnitude of exactly 2^31 negates to INT32_MIN either way',
    ('src/text.cpp', 'if (negative) return mag >= 0x80000000u ? INT32_MIN : (int32_t)(0u - mag);',
     '>=', '>', 0):
        'a magnitude of exactly 2^31 negates to INT32_MIN either way',
    ('src/text.cpp', 'return count > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)count;',
     '>', '>=', 0):
        'a count of exactly INT32_MAX is INT32_MAX either way',
    ('src/text.cpp', 'return mag > 0x7FFFFFFFu ? INT32_MAX : (int32_t)mag;',
     '0x7FFFFFFF', '0x7FFFFFFE', 0):
        'a magnitude of exactly 0x7FFFFFFF is INT32_MAX either way',
    ('src/text.cpp', 'return mag > 0x7FFFFFFFu ? INT32_MAX : (int32_t)mag;',
     '>', '>=', 0):
        'a magnitude of exactly 0x7FFFFFFF is INT32_MAX either way',
    ('src/trig_angle.cpp', 'const bool in_range = r >= 16u || a <= (1u << (15u + r)); // radix-16 |v| <= 2^31',
     '16', '17', 0):
        'at radix 16 every magnitude (at most 2^31) passes the second test too',
    ('src/trig_angle.cpp', 'const bool low = (int32_t)v < kDeg180;',
     '<', '<=', 0):
        'exactly 180 degrees lies outside both cosine windows, measured from 90 or from 270',
    ('src/trig_angle.cpp', 'const bool neg = quarter == 0 && angle < 0;',
     '0', '1', 1):
        'a zero angle has sine 0 negated or not',
    ('src/trig_angle.cpp', 'const bool neg = quarter == 0 && angle < 0;',
     '<', '<=', 0):
        'a zero angle has sine 0 negated or not',
    ('src/trig_angle.cpp', 'const int32_t k = g <= 104992 ? 26353590 : 79060769; // the pole at radix 24',
     '104992', '104993', 0):
        'g here lies in one of the two pole windows (100896..104992 or 306783..310879): 104993 is in neither',
    ('src/trig_angle.cpp', 'const int32_t m = g > kRadHalf ? g - kRadTurn : g;',
     '>', '>=', 0):
        'g = pi is answered by the window around pi above and never reaches this line',
    ('src/trig_angle.cpp', 'const uint16_t bam = qx_internal::rad_r16_to_bam(v < 0 ? kRadTurn - g : g);',
     '0', '1', 0):
        'v = 0 has g = 0, and 2pi - 0 maps to BAM 0 like 0',
    ('src/trig_angle.cpp', 'const uint32_t m = 0u - (uint32_t)(e > 0); // all ones past the pole: negate',
     '>', '>=', 0):
        'the signed distance e to the pole is never 0 (no pole is a multiple of 256)',
    ('src/trig_angle.cpp', 'const uint32_t p = deg_reduce(magnitude(angle), r, angle < 0);',
     '0', '1', 0):
        'a zero angle reduces to 0 negated or not',
    ('src/trig_angle.cpp', 'const uint32_t p = deg_reduce(magnitude(angle), r, angle < 0);',
     '<', '<=', 0):
        'a zero angle reduces to 0 negated or not',
    ('src/trig_angle.cpp', 'const uint32_t q = (d * 729u) >> 16;',
     '16', '15', 0):
        'q only matters for whole multiples of 90; a missed one takes the general path, which gives the same exact quarter-turn BAM step',
    ('src/trig_angle.cpp', 'const uint32_t q = (d * 729u) >> 16;',
     '729', '728', 0):
        'q only matters for whole multiples of 90; a missed one takes the general path, which gives the same exact quarter-turn BAM step',
    ('src/trig_angle.cpp', 'const uint32_t q = (d * 729u) >> 16;',
     '729', '730', 0):
        'q only matters for whole multiples of 90; a missed one takes the general path, which gives the same exact quarter-turn BAM step',
    ('src/trig_angle.cpp', 'const uint32_t q = d >= 512u ? (uint32_t)((1ull << 40) / d) : (uint32_t)QX_POS_INF;',
     '>=', '>', 0):
        'd = |256 g - k| is 182 or 74 modulo 256, never exactly 512',
    ('src/trig_angle.cpp', 'if ((int32_t)v > kDeg360 - 1) v %= (uint32_t)kDeg360;',
     '1', '2', 0):
        '360 degrees less one step is left as it is by the remainder too',
    ('src/trig_angle.cpp', 'if ((p >> 31) && q * 90u == d) {',
     '31', '30', 0):
        'bits 25..30 of the reduced word are always 0: p >> 30 is non-zero exactly when bit 31 is',
    ('src/trig_angle.cpp', 'if ((uint32_t)a - (uint32_t)kRadQuarter < (uint32_t)kRadHalf) { // 102944 <= a <= 308830',
     '<', '<=', 0):
        '3pi/2 (308831) gives BAM 49152 relative to pi and relative to 2pi alike',
    ('src/trig_angle.cpp', 'if (d == 90 || d == 270) return angle > 0 ? QX_POS_INF : QX_NEG_INF;',
     '0', '1', 0):
        'an argument of 1 is never a whole 90 or 270 degrees at radix 1 or more',
    ('src/trig_angle.cpp', 'if (mag <= (uint32_t)kRadTurn) return mag; // the common case first: one comparison',
     '<=', '<', 0):
        'a magnitude of exactly one turn reduces to 2pi instead of 0, which every caller treats alike',
    ('src/trig_angle.cpp', 'if (mag <= 2u * (uint32_t)kRadTurn) return mag - (uint32_t)kRadTurn;',
     '<=', '<', 0):
        'twice a turn reduces to 2pi instead of 0: the same BAM angle (65536 wraps to 0), outside both cosine windows',
    ('src/trig_angle.cpp', 'if (r <= 16u) return (int32_t)((uint32_t)x << (16u - r));',
     '<=', '<', 0):
        'at r = 16 both branches shift by zero',
    ('src/trig_angle.cpp', 'if (v < -kDeg180) v += kDeg360;',
     '<', '<=', 0):
        'at the boundary value the next steps of the fold reach the same angle (180 degrees and -180 degrees fold to the same half turn)',
    ('src/trig_angle.cpp', 'if (v < -kDeg360 || v > kDeg360 - 1) v %= kDeg360; // truncating: keeps the sign of v',
     '1', '0', 0):
        'at the boundary value the next steps of the fold reach the same angle (360 degrees, or 360 less a step, reduce alike)',
    ('src/trig_angle.cpp', 'if (v < -kDeg360 || v > kDeg360 - 1) v %= kDeg360; // truncating: keeps the sign of v',
     '<', '<=', 0):
        'at the boundary value the next steps of the fold reach the same angle (360 degrees, or 360 less a step, reduce alike)',
    ('src/trig_angle.cpp', 'if (v < -kDeg360 || v > kDeg360 - 1) v %= kDeg360; // truncating: keeps the sign of v',
     '>', '>=', 0):
        'at the boundary value the next steps of the fold reach the same angle (360 degrees, or 360 less a step, reduce alike)',
    ('src/trig_angle.cpp', 'if (v <= 13999) return deg24_to_rad16(v * 256);',
     '13999', '13998', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v <= 13999) return deg24_to_rad16(v * 256);',
     '13999', '14000', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v > kDeg180 - 1) v -= kDeg360;',
     '1', '0', 0):
        'at the boundary value the next steps of the fold reach the same angle (180 degrees and -180 degrees fold to the same half turn)',
    ('src/trig_angle.cpp', 'if (v > kDeg180 - 1) v -= kDeg360;',
     '1', '2', 0):
        'at the boundary value the next steps of the fold reach the same angle (180 degrees and -180 degrees fold to the same half turn)',
    ('src/trig_angle.cpp', 'if (v >= kDeg180 - 14000 && v <= kDeg180 + 14000) {',
     '>=', '>', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v >= kDeg360 - 13999) {',
     '13999', '13998', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v >= kDeg360 - 13999) {',
     '13999', '14000', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v >= kDeg360 - 13999) {',
     '>=', '>', 0):
        'at the window edge the linear term and the BAM route give the same result',
    ('src/trig_angle.cpp', 'if (v >= kDeg90) {',
     '>=', '>', 0):
        '90 degrees gives BAM 0x4000 directly and as a half turn less 90 degrees',
    ('src/trig_angle.cpp', 'return deg24_to_rad16((int32_t)((uint32_t)v * 256u + 0x4C000000u)); // v*256 - 180*2^24',
     '0x4C000000', '0x4BFFFFFF', 0):
        'v * 256 is a multiple of 256: adding 1 changes none of the shifted terms',
    ('src/trig_angle.cpp', 'return deg24_to_rad16((int32_t)((uint32_t)v * 256u + 0x4C000000u)); // v*256 - 180*2^24',
     '0x4C000000', '0x4C000001', 0):
        'v * 256 is a multiple of 256: adding 1 changes none of the shifted terms',
    ('src/trig_angle.cpp', 'return qx_internal::rad_r16_to_bam(v < 0 ? kRadTurn - g : g);',
     '0', '1', 0):
        'v = 0 has g = 0, and 2pi - 0 maps to BAM 0 like 0',
    ('src/trig_angle.cpp', 'uint32_t v = r > 16u ? a >> (r - 16u) : a << (16u - r); // may wrap below radix 16',
     '16', '15', 0):
        'at r = 16 both branches shift by zero',
    ('src/trig_angle.cpp', 'uint32_t v = r > 16u ? a >> (r - 16u) : a << (16u - r); // may wrap below radix 16',
     '>', '>=', 0):
        'at r = 16 both branches shift by zero',
    ('src/trig_bam.cpp', 'const bool cot = a >= 0x2000u;',
     '>=', '>', 0):
        'at exactly 45 degrees the tangent and the cotangent table both give 1.0',
    ('src/trig_bam.cpp', 'const bool fine = q.t <= 63u;               // the radix-19 form',
     '63', '64', 0):
        'at q.t = 64 the radix-19 form gives the same result (checked at every angle)',
    ('src/trig_bam.cpp', 'const int32_t r = (int32_t)(((128u - k) * 102944u + 8192u) >> 14);',
     '102944', '102945', 0):
        'for k = 0..128 the extra k / 16384 never crosses a multiple of 16384 (k * 102944 + 8192 is a multiple of 32, checked for every k)',
    ('src/trig_bam.cpp', 'const int32_t r = (int32_t)(((128u - k) * 102944u + 8192u) >> 14);',
     '8192', '8193', 0):
        'for k = 0..128 the extra k / 16384 never crosses a multiple of 16384 (k * 102944 + 8192 is a multiple of 32, checked for every k)',
    ('src/trig_bam.cpp', 'const int32_t r = (int32_t)((a * 102944u + 8192u) >> 14);',
     '8192', '8193', 0):
        'a * 102944 + 8192 is a multiple of 32: adding 1 never crosses a multiple of 16384',
    ('src/trig_bam.cpp', 'const int32_t r = (int32_t)((k * 102944u + 8192u) >> 14);',
     '102944', '102945', 0):
        'for k = 0..128 the extra k / 16384 never crosses a multiple of 16384 (k * 102944 + 8192 is a multiple of 32, checked for every k)',
    ('src/trig_bam.cpp', 'const int32_t r = (int32_t)((k * 102944u + 8192u) >> 14);',
     '8192', '8193', 0):
        'for k = 0..128 the extra k / 16384 never crosses a multiple of 16384 (k * 102944 + 8192 is a multiple of 32, checked for every k)',
    ('src/trig_bam.cpp', 'if ((ang & 0x4000u) == 0) return 0;',
     '0x4000', '0x4001', 0):
        'reached only with the low 14 bits of the angle clear: bit 0 is 0',
    ('src/trig_bam.cpp', 'if (a <= 128u) {',
     '128', '127', 0):
        'at a = 128 the small-angle and the table forms both give 804',
    ('src/trig_bam.cpp', 'return (ang & 0x8000u) ? QX_NEG_INF : QX_POS_INF;',
     '0x8000', '0x8001', 0):
        'reached only with the low 14 bits of the angle clear: bit 0 is 0',
    ('src/trig_bam.cpp', 'return q.base * 16u + ((q.df * 16u + 64u) >> 7);',
     '16', '17', 0):
        'df * 16 + 64 is a multiple of 16: adding 1 never crosses a multiple of 128',
    ('src/trig_bam.cpp', 'return q.base * 16u + ((q.df * 16u + 64u) >> 7);',
     '64', '65', 0):
        'df * 16 + 64 is a multiple of 16: adding 1 never crosses a multiple of 128',
    ('src/trig_bam.cpp', '} else if (n < 32u) {',
     '32', '31', 0):
        "dead branch: the cotangent's n is at least 50, so n < 31 or 32 never holds",
    ('src/trig_bam.cpp', '} else if (n < 32u) {',
     '<', '<=', 0):
        "dead branch: the cotangent's n is at least 50, so n < 31 or 32 never holds",
}


@dataclass
class Mutant:
    path: str  # relative to the repository
    line: int  # 1-based
    col: int  # 0-based, in the line
    old: str
    new: str
    kind: str
    text: str  # the original line, stripped
    nth: int = 0  # which occurrence of this change on the line (0: the first)

    def key(self):
        return (self.path, self.text, self.old, self.new, self.nth)

    def where(self):
        return f"{self.path}:{self.line}"

    def describe(self):
        nth = f" (occurrence {self.nth + 1})" if self.nth else ""
        return f"{self.where()} [{self.kind}] `{self.old}` -> `{self.new}`{nth} in: {self.text}"


# ---- Finding mutation sites ---------------------------------------------------------------

def code_mask(source):
    """The source with comments and string or character literals blanked (same length and
    line breaks), so that patterns match code only."""
    out = list(source)
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            for k in range(i, min(j + 1, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


TABLE_ROW = re.compile(r"^[\s0-9a-fA-FxXuU,+\-]*$")
NUMBER = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)([uU]?[lL]{0,2}[uU]?)(?![\w.])")
SHIFT = re.compile(r"(<<|>>)(=?)\s*(\d+)(?![\w.])")
CMP = re.compile(r"(?<![<>=!&|+\-*/%^])(<=|>=|==|!=|<|>)(?![<>=])")
LOGIC = re.compile(r"&&|\|\|")
CMP_SWAPS = {"<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"], "==": ["!="], "!=": ["=="]}


def template_angle(code, m):
    """True when the < or > at m is a template bracket or part of #include <...>."""
    before = code[: m.start()].rstrip()
    return before.endswith(("static_cast", "reinterpret_cast", "const_cast", "template",
                            "numeric_limits"))


def sites(path, base):
    rel = os.path.relpath(path, base)
    with open(path) as f:
        source = f.read()
    code = code_mask(source)
    lines, code_lines = source.split("\n"), code.split("\n")
    found = []
    for ln, (line, cl) in enumerate(zip(lines, code_lines), 1):
        stripped = cl.strip()
        if not stripped or stripped.startswith("#") or TABLE_ROW.match(cl):
            continue
        text = line.strip()

        def add(col, old, new, kind):
            nth = sum(1 for f in found if f.line == ln and (f.old, f.new) == (old, new))
            found.append(Mutant(rel, ln, col, old, new, kind, text, nth))

        shift_spans = []
        for m in SHIFT.finditer(cl):
            n = int(m.group(3))
            s = m.start(3)
            shift_spans.append((s, m.end(3)))
            for v in (n + 1, n - 1):
                if v >= 0:
                    add(s, m.group(3), str(v), "shift")
        for m in NUMBER.finditer(cl):
            if any(a <= m.start() < b for a, b in shift_spans):
                continue
            lit = m.group(1)
            v = int(lit, 16) if lit.lower().startswith("0x") else int(lit)
            for w in (v + 1, v - 1):
                if w < 0:
                    continue
                if lit.lower().startswith("0x"):
                    upper = any(ch in "ABCDEF" for ch in lit[2:])
                    new = lit[:2] + ("%X" % w if upper else "%x" % w)
                else:
                    new = str(w)
                add(m.start(1), lit, new, "const")
        for m in CMP.finditer(cl):
            if m.group(1) in "<>" and template_angle(cl, m):
                continue
            for new in CMP_SWAPS[m.group(1)]:
                add(m.start(1), m.group(1), new, "cmp")
        for m in LOGIC.finditer(cl):
            add(m.start(), m.group(0), "||" if m.group(0) == "&&" else "&&", "logic")
        for m in re.finditer(r"\bif\s*\(", cl):
            # The condition runs to the matching parenthesis on the same line.
            depth, j = 0, m.end() - 1
            while j < len(cl):
                depth += {"(": 1, ")": -1}.get(cl[j], 0)
                if depth == 0:
                    break
                j += 1
            if j < len(cl):
                cond = line[m.end():j]
                add(m.end(), cond, "!(" + cond + ")", "branch")
    return found


def apply(source_lines, mut):
    line = source_lines[mut.line - 1]
    assert line[mut.col:mut.col + len(mut.old)] == mut.old, mut.describe()
    out = list(source_lines)
    out[mut.line - 1] = line[:mut.col] + mut.new + line[mut.col + len(mut.old):]
    return out


# ---- Running ------------------------------------------------------------------------------

def run(cmd, cwd, timeout):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=timeout, text=True)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired:
        return None, "timeout"


def extract_head(dest):
    """The committed tree, fresh, in dest."""
    shutil.rmtree(dest, ignore_errors=True)
    os.makedirs(dest)
    archive = subprocess.run(["git", "-C", ROOT, "archive", "HEAD"], stdout=subprocess.PIPE,
                             check=True).stdout
    subprocess.run(["tar", "-x", "-C", dest], input=archive, check=True)


class Worker:
    def __init__(self, workdir, index):
        self.head = os.path.join(workdir, "head")
        self.dir = os.path.join(workdir, f"w{index}")
        self.build = os.path.join(self.dir, "build")

    def prepare(self):
        os.makedirs(self.dir, exist_ok=True)
        # Plain copies, stamped now: a build tree kept from an earlier run must see every file
        # as new (the extracted tree carries the commit's times, older than its objects).
        for item in os.listdir(self.head):
            src, dst = os.path.join(self.head, item), os.path.join(self.dir, item)
            if os.path.isdir(src):
                shutil.copytree(src, dst, dirs_exist_ok=True, copy_function=shutil.copy)
            else:
                shutil.copy(src, dst)
        rc, out = run(["cmake", "-S", self.dir, "-B", self.build, "-DCMAKE_BUILD_TYPE=Release",
                       "-DQX_BUILD_BENCH=OFF", "-DQX_INSTALL=OFF"], self.dir, BUILD_TIMEOUT)
        if rc != 0:
            raise RuntimeError(f"configure failed in {self.dir}:\n{out}")
        rc, out = self.build_and_test()
        if rc != "killed-none":
            raise RuntimeError(f"the unmutated suite does not pass in {self.dir}:\n{out}")

    def build_and_test(self):
        rc, out = run(["cmake", "--build", self.build, "-j1"], self.dir, BUILD_TIMEOUT)
        if rc is None:
            return "killed", "build timeout"
        if rc != 0:
            return "stillborn", out
        rc, out = run(["ctest", "--test-dir", self.build, "-E", FAST_EXCLUDE, "--stop-on-failure",
                       "--timeout", str(TEST_TIMEOUT)], self.dir, TEST_TIMEOUT * 4)
        if rc is None:
            return "killed", "test timeout"
        if rc != 0:
            failed = re.findall(r"\d+ - (\S+) \(", out)
            return "killed", " ".join(failed) or out[-400:]
        return "killed-none", out

    def try_mutant(self, mut):
        target = os.path.join(self.dir, mut.path)
        with open(os.path.join(self.head, mut.path)) as f:
            original = f.read()
        lines = original.split("\n")
        try:
            with open(target, "w") as f:
                f.write("\n".join(apply(lines, mut)))
            verdict, detail = self.build_and_test()
        finally:
            with open(target, "w") as f:
                f.write(original)
        return ("survived", "") if verdict == "killed-none" else (verdict, detail)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--file", action="append", default=[])
    ap.add_argument("--kind", action="append", default=[],
                    choices=["cmp", "shift", "const", "branch", "logic"])
    ap.add_argument("--sample", type=int)
    ap.add_argument("--limit", type=int)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("-j", "--jobs", type=int, default=4)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--retry", metavar="LOG",
                    help="only the mutants an earlier run's output lists as SURVIVED")
    ap.add_argument("--workdir", default=os.path.join(ROOT, "build", "mutate"))
    args = ap.parse_args()
    args.workdir = os.path.abspath(args.workdir)

    head = os.path.join(args.workdir, "head")
    extract_head(head)
    srcdir = os.path.join(head, "src")
    files = sorted(os.path.join(srcdir, f) for f in os.listdir(srcdir)
                   if f.endswith((".cpp", ".h")))
    if args.file:
        files = [f for f in files if any(s in os.path.relpath(f, head) for s in args.file)]
    mutants = [m for f in files for m in sites(f, head)]
    if args.kind:
        mutants = [m for m in mutants if m.kind in args.kind]
    if args.retry:
        wanted = set()
        pat = re.compile(r"SURVIVED (\S+?):\d+ \[\w+\] `(.*?)` -> `(.*?)`"
                         r"(?: \(occurrence (\d+)\))? in: (.*)$")
        with open(args.retry) as f:
            for line in f:
                m = pat.match(line.strip())
                if m:
                    path, old, new, occ, text = m.groups()
                    wanted.add((path, text, old, new, int(occ) - 1 if occ else 0))
        mutants = [m for m in mutants if m.key() in wanted]
    total = len(mutants)
    if args.sample is not None and args.sample < len(mutants):
        mutants = random.Random(args.seed).sample(mutants, args.sample)
        mutants.sort(key=lambda m: (m.path, m.line, m.col))
    if args.limit is not None:
        mutants = mutants[: args.limit]
    if args.list:
        for m in mutants:
            print(m.describe())
        print(f"{len(mutants)} of {total} mutants")
        return 0

    equivalent = [m for m in mutants if m.key() in EQUIVALENT]
    todo = [m for m in mutants if m.key() not in EQUIVALENT]
    print(f"{len(mutants)} mutants of {total} sites' mutants, {len(equivalent)} listed as "
          f"equivalent; {len(todo)} to build with {args.jobs} workers", flush=True)

    workers = [Worker(args.workdir, i) for i in range(max(1, args.jobs))]
    with futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(Worker.prepare, workers))

    results = {"killed": [], "stillborn": [], "survived": []}
    start = time.time()
    free = list(workers)
    with futures.ThreadPoolExecutor(len(workers)) as pool:
        pending = {}
        queue = list(todo)
        done = 0
        while queue or pending:
            while queue and free:
                w, m = free.pop(), queue.pop(0)
                pending[pool.submit(w.try_mutant, m)] = (w, m)
            finished, _ = futures.wait(pending, return_when=futures.FIRST_COMPLETED)
            for fut in finished:
                w, m = pending.pop(fut)
                free.append(w)
                verdict, detail = fut.result()
                results[verdict].append((m, detail))
                done += 1
                if verdict == "survived":
                    print(f"SURVIVED {m.describe()}", flush=True)
                elif done % 25 == 0:
                    print(f"  {done}/{len(todo)} done, {time.time() - start:.0f} s", flush=True)

    print()
    print(f"tried {len(mutants)}: killed {len(results['killed'])}, equivalent "
          f"{len(equivalent)}, stillborn {len(results['stillborn'])}, survived "
          f"{len(results['survived'])}  ({time.time() - start:.0f} s)")
    for m in equivalent:
        print(f"equivalent {m.describe()}\n    because {EQUIVALENT[m.key()]}")
    for m, _ in results["survived"]:
        print(f"SURVIVED {m.describe()}")
    return 1 if results["survived"] else 0


if __name__ == "__main__":
    sys.exit(main())
