// inverse.cpp - arc cosine, arc sine, arc tangent and the angle of a vector, in radians at a
// caller-chosen output radix.
//
// The inverse trigonometry inverts the quarter-wave sine table (a start table and a short
// scan find the interval, a reciprocal table interpolates within it; on AVR, in assembly, a
// restoring division does), uses the square root
// near +-1 and divides by the hypotenuse estimate to turn a vector into a sine or cosine.
// The angle of a vector comes in radians at any radix or as a BAM turn.
#include "qx_internal.h"

using qx_internal::magnitude;
using qx_internal::word16;

extern "C" {

// Start of the arc sine search: gQX_ASIN_IDX_TAB[k] is the smallest i with
// gQX_SIN_TAB_Q[i] >= 512 * k, k = 0..63. The smallest i with T[i] >= v is then found by
// stepping up from entry v >> 9: at most 7 steps for v <= 32647, 2 for v <= 23170.
const uint8_t gQX_ASIN_IDX_TAB[64] QX_ROM = {
    0,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 20, 21,  22,  24,  25,  26, 28,
    29, 30, 32, 33, 35, 36, 37, 39, 40, 42, 43, 45, 46, 48, 49, 51, 52,  54,  56,  57,  59, 61,
    62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 85, 87, 90, 93, 96, 100, 103, 108, 114,
};

// Reciprocal of each sine-table interval, for the arc sine's interpolation:
// gQX_ASIN_RECIP_TAB[i] = ceil(2^21 / d) with d = gQX_SIN_TAB_Q[i + 1] - gQX_SIN_TAB_Q[i],
// i = 0..120 (d from 402 down to 37). For 0 <= n < 2^16, floor(n * entry / 2^21) is
// floor(n / d) or one more: the entry exceeds 2^21 / d by under 1, which adds under
// n / 2^21 < 1/32 to the quotient. Every product is below 2^29.
const uint16_t gQX_ASIN_RECIP_TAB[121] QX_ROM = {
    5217,  5217,  5217,  5217,  5230,  5217,  5243,  5230,  5243,  5257,  5257,  5270,  5283,
    5283,  5296,  5310,  5323,  5337,  5364,  5364,  5392,  5392,  5419,  5448,  5462,  5476,
    5505,  5534,  5549,  5578,  5608,  5623,  5668,  5684,  5715,  5762,  5778,  5826,  5858,
    5891,  5941,  5975,  6010,  6062,  6097,  6151,  6205,  6242,  6298,  6356,  6414,  6453,
    6534,  6575,  6658,  6701,  6787,  6854,  6922,  6991,  7085,  7158,  7257,  7333,  7411,
    7517,  7599,  7739,  7797,  7944,  8036,  8161,  8290,  8389,  8560,  8666,  8849,  8963,
    9158,  9280,  9490,  9665,  9846,  10035, 10231, 10486, 10700, 10923, 11215, 11460, 11716,
    12053, 12337, 12711, 13026, 13444, 13889, 14267, 14666, 15197, 15769, 16384, 16913, 17624,
    18397, 19066, 19973, 20972, 22076, 23046, 24386, 26215, 27595, 29128, 31776, 34380, 36793,
    40330, 45591, 49933, 56680,
};

#if QX_SMALL_CORE
// Reciprocal, for the arc tangent's division on cores without a divide instruction:
// gQX_RECIP_TAB[j] = round(65536 / (1 + j/64)), j = 0..64 (x from 1.0 to 2.0 in steps of
// 1/64), except entry 0 (65536), stored as 65535. Falling; neighbours differ by at most
// 1007. Linear interpolation over 10 fraction bits is within 9 units (1.4e-4 relative).
const uint16_t gQX_RECIP_TAB[65] QX_ROM = {
    65535, 64528, 63550, 62602, 61681, 60787, 59919, 59075, 58254, 57456, 56680, 55924, 55188,
    54471, 53773, 53092, 52429, 51782, 51150, 50534, 49932, 49345, 48771, 48210, 47663, 47127,
    46603, 46091, 45590, 45100, 44620, 44151, 43691, 43240, 42799, 42367, 41943, 41528, 41121,
    40721, 40330, 39946, 39569, 39199, 38836, 38480, 38130, 37787, 37449, 37118, 36792, 36472,
    36158, 35849, 35545, 35246, 34953, 34664, 34380, 34100, 33825, 33554, 33288, 33026, 32768,
};
#endif

} // extern "C"

#if defined(__AVR__)
// The arc tangent's division and nearer-axis sine on AVR in assembly (the estimate is
// qx_hypot8_avr, roots.cpp).
__asm__(R"(
    .pushsection .text.qx_nearer_axis_avr,"ax",@progbits

; qx_div_q15_avr(mn, h) = floor(mn * 2^15 / h) for mn < h < 2^18: 15 restoring steps on the
; remainder r26:r19:r18 (below 2^19 after each doubling), h in r22:r21:r20 (its top byte r23 is
; zero). Each step's quotient bit enters q (r25:r24) as the comparison's borrow, the
; complement of the bit; one COM at the end restores them (bit 15, the complement of the
; initial zero, is cleared). Count in r27.
    .global qx_div_q15_avr
    .type qx_div_q15_avr, @function
qx_div_q15_avr:
    movw r18, r24
    clr r26
    ldi r27, 15
1:  lsl r18
    rol r19
    rol r26
    cp r18, r20
    cpc r19, r21
    cpc r26, r22
    brcs 2f
    sub r18, r20
    sbc r19, r21
    sbc r26, r22
2:  rol r24
    rol r25
    dec r27
    brne 1b
    com r24
    com r25
    andi r25, 0x7F
    ret
    .size qx_div_q15_avr, .-qx_div_q15_avr

; qx_nearer_axis_avr(ay, ax) = nearer_axis_sine(ay, ax) for non-zero magnitudes up to 2^31:
; the pair scaled by the highest set bit of ay | ax (that of the larger): right by a byte
; when that bit is at 24 or above, then by bits until it is below 16; or, below 16, left by
; a byte when it is below 7, then by bits until it is at 14 or 15 (the same floors and
; shifts as the C++ form). Then the steep swap, the estimate (qx_hypot8_avr, roots.cpp, on
; the zero-extended pair) and the division above, which shares this section so that RCALL
; reaches it.
; avr-gcc ABI: ay in r25:r22, ax in r21:r18, the result in r25:r22. The guide ay | ax is in
; r31:r30:r27:r26; min and steepness are kept across the calls in r17:r16 and r15 (saved).
    .global qx_nearer_axis_avr
    .type qx_nearer_axis_avr, @function
qx_nearer_axis_avr:
    push r15
    push r16
    push r17
    movw r26, r22
    movw r30, r24
    or r26, r18
    or r27, r19
    or r30, r20
    or r31, r21
    tst r31
    breq 2f
    mov r22, r23
    mov r23, r24
    mov r24, r25
    mov r18, r19
    mov r19, r20
    mov r20, r21
    mov r30, r31
2:  tst r30
    breq 4f
3:  lsr r24
    ror r23
    ror r22
    lsr r20
    ror r19
    ror r18
    lsr r30
    brne 3b
    rjmp 6f
    ; below 2^16: left by a byte below 2^7, then by bits below 2^14
4:  tst r27
    brne 5f
    cpi r26, 0x80
    brsh 5f
    mov r23, r22
    clr r22
    mov r19, r18
    clr r18
    mov r27, r26
    clr r26
5:  cpi r27, 0x40
    brsh 6f
    lsl r22
    rol r23
    lsl r18
    rol r19
    lsl r26
    rol r27
    rjmp 5b
    ; sy in r23:r22, sx in r19:r18; steep when sy > sx: max in r25:r24, min in r23:r22
6:  clr r15
    cp r18, r22
    cpc r19, r23
    brsh 7f
    inc r15
    movw r24, r22
    movw r22, r18
    rjmp 8f
7:  movw r24, r18
8:  movw r16, r22
    movw r18, r22
    clr r20
    clr r21
    movw r22, r24
    clr r24
    clr r25
    )" QX_AVR_CALL R"(qx_hypot8_avr
    movw r20, r22
    movw r22, r24
    movw r24, r16
    rcall qx_div_q15_avr
    movw r22, r24
    mov r24, r15
    clr r25
    pop r17
    pop r16
    pop r15
    ret
    .size qx_nearer_axis_avr, .-qx_nearer_axis_avr
    .popsection
)");
extern "C" uint32_t qx_nearer_axis_avr(uint32_t ay, uint32_t ax);
#endif

#if QX_HYPOT8_BRANCH_FREE
namespace qx_internal {
// The arc sine of the arc tangent's sines on 64-bit hosts, by buckets of 256: entry k covers
// v = 256 (k + 10) .. 256 (k + 10) + 255. Every interval of the sine table there rises by at
// least 279, so a bucket holds at most one entry T[i] of gQX_SIN_TAB_Q; split is that entry
// (0xFFFF where there is none), and v belongs to interval j (T[j] < v <= T[j + 1]) of index
// 0 for v <= split and 1 above it. For each, with d = T[j + 1] - T[j] and R = ceil(2^32 / d):
//   a = 128 R, b = ((128 T[j] - floor(d / 2)) R - j 2^39) modulo 2^64,
// and asin_bam15(v) = ((v a - b) modulo 2^64) >> 32, exactly: that is j 128 + floor(n R / 2^32)
// with n = 128 (v - T[j]) + floor(d / 2) < 2^16, and R = (2^32 + e) / d with 0 <= e < d adds
// n e / (d 2^32) < 1/d to n / d, whose fraction is at most (d - 1) / d, so the floor is
// floor(n / d), the quotient asin_bam15 interpolates with.
const AtanAsinBucket kAtanAsinBuckets[82] = {
    {{0x0000000305224BE8, 0x00000000C73099F0}, {1374389632, 1370962176}, 2811},
    {{0x00000000C73099F0, 0x00000000C73099F0}, {1370962176, 1370962176}, 65535},
    {{0x00000000C73099F0, 0x00000003570F0168}, {1370962176, 1374389632}, 3212},
    {{0x00000003570F0168, 0x00000003570F0168}, {1374389632, 1374389632}, 65535},
    {{0x00000003570F0168, 0x000000063CFA6B5A}, {1374389632, 1377834240}, 3612},
    {{0x000000063CFA6B5A, 0x000000063CFB265A}, {1377834240, 1377834240}, 4011},
    {{0x000000063CFB265A, 0x000000063CFB265A}, {1377834240, 1377834240}, 65535},
    {{0x000000063CFB265A, 0x00000009CAA48F50}, {1377834240, 1381296128}, 4410},
    {{0x00000009CAA48F50, 0x0000000DB00FC18C}, {1381296128, 1384775424}, 4808},
    {{0x0000000DB00FC18C, 0x0000000DB00FC18C}, {1384775424, 1384775424}, 65535},
    {{0x0000000DB00FC18C, 0x0000000DB010348C}, {1384775424, 1384775424}, 5205},
    {{0x0000000DB010348C, 0x000000123F65553C}, {1384775424, 1388272384}, 5602},
    {{0x000000123F65553C, 0x000000123F65553C}, {1388272384, 1388272384}, 65535},
    {{0x000000123F65553C, 0x00000017282F85ED}, {1388272384, 1391786880}, 5998},
    {{0x00000017282F85ED, 0x0000001C69F24DE7}, {1391786880, 1395319424}, 6393},
    {{0x0000001C69F24DE7, 0x0000001C69F24DE7}, {1395319424, 1395319424}, 65535},
    {{0x0000001C69F24DE7, 0x0000002206840E08}, {1395319424, 1398869760}, 6787},
    {{0x0000002206840E08, 0x0000002206840E08}, {1398869760, 1398869760}, 65535},
    {{0x0000002206840E08, 0x0000002DFCC6B58C}, {1398869760, 1406025216}, 7180},
    {{0x0000002DFCC6B58C, 0x0000002DFCC7678C}, {1406025216, 1406025216}, 7571},
    {{0x0000002DFCC7678C, 0x0000002DFCC7678C}, {1406025216, 1406025216}, 65535},
    {{0x0000002DFCC7678C, 0x0000003B636E73D0}, {1406025216, 1413254144}, 7962},
    {{0x0000003B636E73D0, 0x0000003B636F2FD0}, {1413254144, 1413254144}, 8351},
    {{0x0000003B636F2FD0, 0x0000003B636F2FD0}, {1413254144, 1413254144}, 65535},
    {{0x0000003B636F2FD0, 0x0000004A402F51C5}, {1413254144, 1420557696}, 8740},
    {{0x0000004A402F51C5, 0x00000059EEC44400}, {1420557696, 1427937280}, 9127},
    {{0x00000059EEC44400, 0x00000059EEC44400}, {1427937280, 1427937280}, 65535},
    {{0x00000059EEC44400, 0x000000622AB0DBC0}, {1427937280, 1431655808}, 9512},
    {{0x000000622AB0DBC0, 0x0000006AC7DDE63E}, {1431655808, 1435393792}, 9896},
    {{0x0000006AC7DDE63E, 0x0000006AC7DDE63E}, {1435393792, 1435393792}, 65535},
    {{0x0000006AC7DDE63E, 0x0000007CD05E7C22}, {1435393792, 1442928768}, 10279},
    {{0x0000007CD05E7C22, 0x0000008FB6699530}, {1442928768, 1450543104}, 10660},
    {{0x0000008FB6699530, 0x0000008FB6699530}, {1450543104, 1450543104}, 65535},
    {{0x0000008FB6699530, 0x000000999304A984}, {1450543104, 1454380544}, 11039},
    {{0x000000999304A984, 0x000000AE2375B888}, {1454380544, 1462116608}, 11417},
    {{0x000000AE2375B888, 0x000000AE2375B888}, {1462116608, 1462116608}, 65535},
    {{0x000000AE2375B888, 0x000000C39B665ED6}, {1462116608, 1469935360}, 11793},
    {{0x000000C39B665ED6, 0x000000CEC5B2504C}, {1469935360, 1473876224}, 12167},
    {{0x000000CEC5B2504C, 0x000000F1A98A57CC}, {1473876224, 1485826560}, 12540},
    {{0x000000F1A98A57CC, 0x000000F1A98A57CC}, {1485826560, 1485826560}, 65535},
    {{0x000000F1A98A57CC, 0x000000FDC45BE730}, {1485826560, 1489853184}, 12910},
    {{0x000000FDC45BE730, 0x00000116DE9A3A25}, {1489853184, 1497972352}, 13279},
    {{0x00000116DE9A3A25, 0x00000116DE9A3A25}, {1497972352, 1497972352}, 65535},
    {{0x00000116DE9A3A25, 0x0000013E17F166CA}, {1497972352, 1510318208}, 13646},
    {{0x0000013E17F166CA, 0x0000014BAAAF56FE}, {1510318208, 1514478848}, 14010},
    {{0x0000014BAAAF56FE, 0x0000014BAAAF56FE}, {1514478848, 1514478848}, 65535},
    {{0x0000014BAAAF56FE, 0x00000175E66E824C}, {1514478848, 1527099520}, 14373},
    {{0x00000175E66E824C, 0x000001932A43458C}, {1527099520, 1535630848}, 14733},
    {{0x000001932A43458C, 0x000001B17A42EC6A}, {1535630848, 1544257920}, 15091},
    {{0x000001B17A42EC6A, 0x000001B17A42EC6A}, {1544257920, 1544257920}, 65535},
    {{0x000001B17A42EC6A, 0x000001E0AE2643B0}, {1544257920, 1557382016}, 15447},
    {{0x000001E0AE2643B0, 0x0000020153421E87}, {1557382016, 1566256000}, 15800},
    {{0x0000020153421E87, 0x0000020153421E87}, {1566256000, 1566256000}, 65535},
    {{0x0000020153421E87, 0x0000022313DC4F52}, {1566256000, 1575231616}, 16151},
    {{0x0000022313DC4F52, 0x000002578BEDD983}, {1575231616, 1588889728}, 16500},
    {{0x000002578BEDD983, 0x0000027BC7907C5C}, {1588889728, 1598127488}, 16846},
    {{0x0000027BC7907C5C, 0x0000027BC7907C5C}, {1598127488, 1598127488}, 65535},
    {{0x0000027BC7907C5C, 0x000002B40DA48E5E}, {1598127488, 1612187264}, 17190},
    {{0x000002B40DA48E5E, 0x000002EE756B29E4}, {1612187264, 1626496512}, 17531},
    {{0x000002EE756B29E4, 0x00000316BCFC1E58}, {1626496512, 1636178048}, 17869},
    {{0x00000316BCFC1E58, 0x00000316BCFC1E58}, {1636178048, 1636178048}, 65535},
    {{0x00000316BCFC1E58, 0x000003553829DAD0}, {1636178048, 1650918400}, 18205},
    {{0x000003553829DAD0, 0x00000395FF4EB09F}, {1650918400, 1665926784}, 18538},
    {{0x00000395FF4EB09F, 0x000003D924133EF5}, {1665926784, 1681210496}, 18868},
    {{0x000003D924133EF5, 0x0000040760E35118}, {1681210496, 1691556352}, 19195},
    {{0x0000040760E35118, 0x0000040760E35118}, {1691556352, 1691556352}, 65535},
    {{0x0000040760E35118, 0x000004672D8B3460}, {1691556352, 1712635008}, 19520},
    {{0x000004672D8B3460, 0x00000498C7ED4C28}, {1712635008, 1723372544}, 19841},
    {{0x00000498C7ED4C28, 0x000004FF806F6663}, {1723372544, 1745256576}, 20160},
    {{0x000004FF806F6663, 0x00000534AA3D5BB4}, {1745256576, 1756408448}, 20475},
    {{0x00000534AA3D5BB4, 0x00000534AA3D5BB4}, {1756408448, 1756408448}, 65535},
    {{0x00000534AA3D5BB4, 0x000005A2B656B952}, {1756408448, 1779145088}, 20788},
    {{0x000005A2B656B952, 0x000005F86394F467}, {1779145088, 1796587648}, 21097},
    {{0x000005F86394F467, 0x00000651088563EA}, {1796587648, 1814375680}, 21403},
    {{0x00000651088563EA, 0x000006ACBA1585CC}, {1814375680, 1832519424}, 21706},
    {{0x000006ACBA1585CC, 0x0000072B9BBC12CC}, {1832519424, 1857283200}, 22006},
    {{0x0000072B9BBC12CC, 0x0000072B9BBC12CC}, {1857283200, 1857283200}, 65535},
    {{0x0000072B9BBC12CC, 0x0000078E5AF5B5C0}, {1857283200, 1876299776}, 22302},
    {{0x0000078E5AF5B5C0, 0x00000816F9E13C90}, {1876299776, 1902269312}, 22595},
    {{0x00000816F9E13C90, 0x000008814A706189}, {1902269312, 1922223232}, 22884},
    {{0x000008814A706189, 0x000008EF381AFCA9}, {1922223232, 1942600064}, 23170},
    {{0x000008EF381AFCA9, 0x000009874D406AA9}, {1942600064, 1970451072}, 23453},
};

// The eight regions of the hypot8_sorted estimate for the arc tangent's scaled pairs, term
// for term kHypot8Regions (roots.cpp) with each multiplier 2^(32 - s) given as its shift s
// (63 for an unused term, whose 64-bit shift then gives 0): on 64-bit hosts a shift by a
// count read from the table takes one cycle where the product takes three.
#define N UINT32_C(0xFFFFFFFF)
const AtanHypotRegion kAtanHypotRegions[8] = {
    {{10, 63, 63, 4, 11, 63, 63}, 2, {N, 0, 0, 0, N, 0, 0}}, // 1: q in [0, 1/8]
    {{6, 11, 63, 2, 4, 8, 12}, 4, {N, N, 0, 0, N, N, 0}},    // 2: q in (1/8, 1/4]
    {{4, 6, 9, 2, 4, 6, 9}, 2, {N, 0, 0, 0, 0, N, 0}},       // 3: q in (1/4, 3/8]
    {{4, 6, 8, 1, 3, 5, 7}, 5, {N, N, N, 0, N, 0, N}},       // 4: q in (3/8, 1/2]
    {{3, 9, 12, 1, 6, 8, 10}, 4, {N, N, N, 0, N, 0, 0}},     // 5: q in (1/2, 5/8]
    {{2, 4, 6, 1, 4, 11, 63}, 1, {N, 0, 0, 0, 0, 0, 0}},     // 6: q in (5/8, 3/4]
    {{2, 5, 10, 1, 3, 10, 12}, 2, {N, 0, N, 0, 0, 0, 0}},    // 7: q in (3/4, 7/8]
    {{2, 6, 8, 0, 2, 4, 8}, 6, {N, N, N, 0, N, N, N}},       // 8: q in (7/8, 1]
};
#undef N
} // namespace qx_internal
#endif

// Every result is computed as an unsigned 32-bit word: the steps are additions,
// subtractions and left shifts modulo 2^32, so a result that fits the signed 32-bit range
// at the output radix is exact whatever the intermediates did, and one that does not fit
// (only possible at output radixes 30 and 31) wraps modulo 2^32 like any left-shifting
// radix change. Right shifts are only applied to non-negative quantities (floors).

namespace {

constexpr uint32_t kPiQ16 = 205887;     // round(pi * 65536): 3.1415863 (true 205887.42)
constexpr uint32_t kHalfPiQ16 = 102944; // round(pi/2 * 65536): 1.5707932 (true 102943.71)

// The largest radix-15 magnitude that the arc sine finds in the sine table: gQX_SIN_TAB_Q[121]
// (0.99634). Above it the table rises by under 37 per interval, and the arc cosine is taken
// from the square root instead.
constexpr uint32_t kAsinTableTop = 32647;

// Below this radix-15 sine (0.084) the arc tangent takes the angle equal to its sine: the
// difference is below t^3/6, 1e-4 rad.
constexpr uint32_t kSmallAngleSine = 2752;

// A radix (0..31) and a signed shift count (-31..31): bytes on 8-bit AVR, words elsewhere.
#if defined(__AVR__)
typedef uint8_t count_t;
typedef int8_t shift_t;
#else
typedef uint32_t count_t;
typedef int32_t shift_t;
#endif

// A helper with several callers: out of line on AVR, where every inline copy of its shifts
// costs tens of bytes, inline elsewhere.
#if defined(__AVR__)
#define QX_AVR_OUTLINE __attribute__((noinline))
#else
#define QX_AVR_OUTLINE QX_HOT_INLINE
#endif

// x * 2^k for k = -31..31: a left shift modulo 2^32 for k >= 0, a floor (right shift) below.
// Out of line on AVR, which shifts one bit per instruction: one copy serves every radix
// change of the inverse functions there, whole words and bytes by register moves and at
// most seven single-bit steps.
#if defined(__AVR__)
// In assembly: x in r25:r22, k in r20, the result in r25:r22.
extern "C" uint32_t qx_scale_pow2_avr(uint32_t x, int8_t k);
__asm__(R"(
    .pushsection .text.qx_scale_pow2_avr,"ax",@progbits
    .global qx_scale_pow2_avr
    .type qx_scale_pow2_avr, @function
qx_scale_pow2_avr:
    tst r20
    brmi 5f
    sbrs r20, 4
    rjmp 1f
    movw r24, r22
    clr r22
    clr r23
1:  sbrs r20, 3
    rjmp 2f
    mov r25, r24
    mov r24, r23
    mov r23, r22
    clr r22
2:  andi r20, 7
    breq 4f
3:  lsl r22
    rol r23
    rol r24
    rol r25
    dec r20
    brne 3b
4:  ret
5:  neg r20
    sbrs r20, 4
    rjmp 6f
    movw r22, r24
    clr r24
    clr r25
6:  sbrs r20, 3
    rjmp 7f
    mov r22, r23
    mov r23, r24
    mov r24, r25
    clr r25
7:  andi r20, 7
    breq 4b
8:  lsr r25
    ror r24
    ror r23
    ror r22
    dec r20
    brne 8b
    ret
    .size qx_scale_pow2_avr, .-qx_scale_pow2_avr
    .popsection
)");
QX_HOT_INLINE uint32_t scale_pow2(uint32_t x, shift_t k) {
    return qx_scale_pow2_avr(x, k);
}
#endif

#if defined(__AVR__)
// A non-negative x at radix `from` (0..31) moved to radix `to` (0..31): a floor (right shift)
// to a lower radix, a left shift modulo 2^32 to a higher one.
QX_HOT_INLINE uint32_t move_radix(uint32_t x, count_t from, count_t to) {
    return scale_pow2(x, (shift_t)(to - from));
}
#endif

// A non-negative s15.16 constant at radix r (0..31): floor for r <= 16, a left shift above
// (modulo 2^32: pi wraps at radix 30 and 31, pi/2 at radix 31).
QX_HOT_INLINE uint32_t const_at(uint32_t c16, count_t r) {
#if defined(__AVR__)
    return move_radix(c16, 16, r);
#else
    return r <= 16 ? c16 >> (16u - r) : c16 << (r - 16u);
#endif
}

// The arc tangent's step: one out-of-line copy for its two callers where code size counts,
// inline on 64-bit hosts (below), where the call's register saves and argument moves measure
// slower. The arc sine's step for QX_acos stays out of line everywhere.

// asin(v / 32768) as a BAM angle, 0..0x3C80, for v = 0..kAsinTableTop: the sine-table
// interval T[i-1] < v <= T[i] is found by a short upward scan from gQX_ASIN_IDX_TAB, and the
// position within it interpolated to the nearest of its 128 BAM steps, rounding
// floor((128 * (v - T[i-1]) + floor(d / 2)) / d) with d = T[i] - T[i-1] (37..402); the
// division is a multiply by gQX_ASIN_RECIP_TAB with one correction.
#if defined(__AVR__)
// On AVR the same steps in assembly, the division by d in 8 restoring steps (no reciprocal
// table): n < 256 d, so the remainder starts as n / 2^8 (below d) and each step brings in
// one bit of n's low byte. avr-gcc ABI: v in r25:r24, the result in r25:r24. Registers: i in
// r26, T[i] in r21:r20 (then d), T[i-1] in r19:r18, n in r24:r23, the remainder r25:r24,
// the quotient's complement r18, count r22.
extern "C" uint16_t qx_asin_bam15_avr(uint16_t v);
__asm__(R"(
    .pushsection .text.qx_asin_bam15_avr,"ax",@progbits
    .global qx_asin_bam15_avr
    .type qx_asin_bam15_avr, @function
qx_asin_bam15_avr:
    mov r30, r25
    lsr r30
    clr r31
    subi r30, lo8(-(gQX_ASIN_IDX_TAB))
    sbci r31, hi8(-(gQX_ASIN_IDX_TAB))
    lpm r26, Z
    mov r30, r26
    clr r31
    lsl r30
    rol r31
    subi r30, lo8(-(gQX_SIN_TAB_Q))
    sbci r31, hi8(-(gQX_SIN_TAB_Q))
    ; up from the start entry to the first T[i] >= v
1:  lpm r20, Z+
    lpm r21, Z+
    cp r20, r24
    cpc r21, r25
    brsh 2f
    inc r26
    rjmp 1b
    ; i == 0 only for v == 0
2:  tst r26
    breq 9f
    sbiw r30, 4
    lpm r18, Z+
    lpm r19, Z
    sub r20, r18
    sbc r21, r19
    sub r24, r18
    sbc r25, r19
    ; n = 128 (v - T[i-1]) + floor(d / 2), below 2^16
    lsr r25
    ror r24
    clr r23
    ror r23
    movw r18, r20
    lsr r19
    ror r18
    add r23, r18
    adc r24, r1
    clr r25
    ldi r22, 8
3:  lsl r23
    rol r24
    rol r25
    cp r24, r20
    cpc r25, r21
    brcs 4f
    sub r24, r20
    sbc r25, r21
4:  rol r18
    dec r22
    brne 3b
    com r18
    ; (i - 1) * 128 + q
    dec r26
    mov r25, r26
    clr r24
    lsr r25
    ror r24
    add r24, r18
    adc r25, r1
    ret
9:  clr r24
    clr r25
    ret
    .size qx_asin_bam15_avr, .-qx_asin_bam15_avr
    .popsection
)");
#endif

word16 asin_bam15(word16 v) {
#if defined(__AVR__)
    return qx_asin_bam15_avr((uint16_t)v);
#else
    const uint16_t* const T = gQX_SIN_TAB_Q;
    // The first step is taken without a branch: it is the one an arc tangent (v <= 23300)
    // needs about half the time, and a second is rare.
    word16 i = qx_internal::rom(&gQX_ASIN_IDX_TAB[v >> 9]);
    i += (word16)(qx_internal::rom(T + i) < v);
    while (qx_internal::rom(T + i) < v)
        ++i;
    if (i == 0) return 0; // v == 0
    const word16 below = qx_internal::rom(T + i - 1u);
    const word16 d = qx_internal::rom(T + i) - below;
    const word16 n = ((v - below) << 7) + (d >> 1); // 128 + 18 .. 128 * 402 + 201 < 2^16
    // n * entry < 2^29; its bits from 2^16 up, then 5 more: the product's floor by 2^21.
    word16 q = (word16)(((uint32_t)n * qx_internal::rom(&gQX_ASIN_RECIP_TAB[i - 1u])) >> 16) >> 5;
    if (q * d > n) --q; // q is now floor(n / d), 1..128; q * d <= n + d < 2^16
    return (i - 1u) * 128u + q;
#endif
}

#if QX_HYPOT8_BRANCH_FREE
// asin_bam15 for the arc tangent's sines v = 2560..23551 on 64-bit hosts, where the steps
// form one chain of latencies: both candidate intervals' products of the bucket are formed
// at once and the comparison with its split selects one by a mask.
QX_HOT_INLINE word16 asin_bam15_atan(word16 v) {
    const qx_internal::AtanAsinBucket& e = qx_internal::kAtanAsinBuckets[(v >> 8) - 10u];
    const uint64_t lo = (uint64_t)v * e.a[0] - e.b[0], hi = (uint64_t)v * e.a[1] - e.b[1];
    const uint64_t above = 0u - (uint64_t)(v > e.split ? 1u : 0u);
    return (word16)((lo ^ ((lo ^ hi) & above)) >> 32);
}
#define QX_ATAN_ASIN asin_bam15_atan
#else
#define QX_ATAN_ASIN asin_bam15
#endif

// A BAM angle B (0..0x8000, up to a half turn) in radians at radix r (0..31): B times
// 1 + 1/2 + 1/16 + 1/128 + 1/2048 = 1.5708008 (pi/2 = 1.5707963 per quarter turn 0x4000) at
// radix 14, each term truncated on its own (at most 51471), then floored or shifted left to r.
QX_AVR_OUTLINE uint32_t bam_to_rad(word16 B, count_t r) {
    const word16 R = B + (B >> 1) + (B >> 4) + (B >> 7) + (B >> 11); // below 2^16
#if defined(__AVR__)
    return move_radix(R, 14, r);
#else
    return r > 14 ? (uint32_t)R << (r - 14u) : (uint32_t)R >> (14u - r);
#endif
}

// For non-zero magnitudes ax, ay (1..2^31): the sine t at radix 15 of the first-quadrant
// angle measured from the nearer axis (from the x axis for a flat vector, from the y axis
// for a steep one), 0..23300, with bit 16 set for a steep vector.
//  - The larger magnitude is scaled by a power of two to 0x4000..0xFFFF (a right shift drops
//    low bits: the smaller component loses under one unit in at least 0x8000, under 3.1e-5
//    rad); steep means the scaled ay exceeds the scaled ax.
//  - h, the QX_hypot_fast8 estimate of the scaled pair, is then 0x3FF0..0x16A0A, and
//    t = smaller * 32768 / h (floor; the dividend is below 2^31). Its relative error is that
//    of the estimate (-0.12 % .. +0.14 %).
#if QX_HYPOT8_BRANCH_FREE
// 64-bit hosts: the larger and the smaller magnitude scaled by one 64-bit shift each, left by
// 15 and right by top + 1 below 2^15 (net: left by 14 - top), by top from there (net: right by
// top - 15). Scaling keeps the order, and a steep pair stays steep unless its scaled
// components are equal. The estimate is hypot8_sorted's, its terms shifted by the counts of
// kAtanHypotRegions (both magnitudes are below 2^16, so the shift by 63 of an unused term
// gives 0); steep (0 or 1) is returned apart from t, so that the fold by the signs need not
// wait for the division.
QX_HOT_INLINE uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax, uint32_t& steep) {
    const uint32_t m = ax > ay ? ax : ay;
    const uint32_t top = 31u - qx_internal::clz32(m); // highest set bit, 0..31
    const uint32_t s = top + (top < 15 ? 1u : 0u);
    const uint32_t mx = (uint32_t)(((uint64_t)m << 15) >> s);
    const uint32_t mn = (uint32_t)(((uint64_t)(ax > ay ? ay : ax) << 15) >> s);
    steep = (ay > ax ? 1u : 0u) & (mx != mn ? 1u : 0u);
    const uint32_t half = mx >> 1, quarter = mx >> 2, eighth = mx >> 3;
    const uint32_t k = (((uint32_t)(mn > eighth) + (uint32_t)(mn > quarter)) +
                        ((uint32_t)(mn > half - eighth) + (uint32_t)(mn > half))) +
                       (((uint32_t)(mn > (mx - half) + eighth) + (uint32_t)(mn > mx - quarter)) +
                        (uint32_t)(mn > mx - eighth));
    const qx_internal::AtanHypotRegion& g = qx_internal::kAtanHypotRegions[k];
    const uint64_t x = mx, n = mn;
    const uint32_t h =
        (((uint32_t)(x >> g.shift[0]) ^ g.mask[0]) + ((uint32_t)(x >> g.shift[1]) ^ g.mask[1])) +
        (((uint32_t)(x >> g.shift[2]) ^ g.mask[2]) + (mx + g.bias)) +
        ((((uint32_t)(n >> g.shift[3]) ^ g.mask[3]) + ((uint32_t)(n >> g.shift[4]) ^ g.mask[4])) +
         (((uint32_t)(n >> g.shift[5]) ^ g.mask[5]) + ((uint32_t)(n >> g.shift[6]) ^ g.mask[6])));
    return (mn * 32768u) / h;
}
// The packed form for qx_atan2_bam: t, with bit 16 set for a steep vector.
QX_HOT_INLINE uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax) {
    uint32_t steep;
    const uint32_t t = nearer_axis_sine(ay, ax, steep);
    return t | (steep << 16);
}
#elif !QX_NO_MULTIPLY
uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax) {
    const uint32_t m = ax > ay ? ax : ay;
    const uint32_t top = 31u - qx_internal::clz32(m); // highest set bit, 0..31
    // Shift left by max(14 - top, 0), right by max(top - 15, 0); both counts and the swap
    // of a steep pair are formed without branches (each would be mispredicted half the time
    // on cores that predict).
    int32_t up = 14 - (int32_t)top, down = (int32_t)top - 15;
    up &= ~(up >> 31);
    down &= ~(down >> 31);
    ax = (ax << up) >> down;
    ay = (ay << up) >> down;
    const uint32_t steep = ay > ax ? 1u : 0u;
    const uint32_t swap = (ax ^ ay) & (0u - steep);
    const uint32_t mx = ax ^ swap, mn = ay ^ swap;
    const uint32_t h = qx_internal::hypot8_sorted(mx, mn);
    return qx_internal::udiv_q16(mn * 32768u, h) | (steep << 16);
}
#else
// Where a multiply is a library call (8-bit AVR, RV32I): the same steps in 16-bit words once
// the pair is scaled. The scaling shifts by whole bytes first (register moves on 8-bit cores),
// the estimate is hypot8_w16 and the division takes 15 restoring steps.
uint32_t nearer_axis_sine(uint32_t ay, uint32_t ax) {
#if defined(__AVR__)
    // The same steps in assembly (qx_nearer_axis_avr).
    return qx_nearer_axis_avr(ay, ax);
#else
    const uint32_t m = ax > ay ? ax : ay;
    const uint8_t top = (uint8_t)(31u - qx_internal::clz32(m)); // highest set bit, 0..31
    word16 sx, sy;
    if (top >= 15) {
        // Right by top - 15 (0..16): floor(floor(a / 2^j) / 2^k) = floor(a / 2^(j + k)).
        uint8_t down = (uint8_t)(top - 15u);
        if (down >= 8) {
            ax >>= 8;
            ay >>= 8;
            down = (uint8_t)(down - 8u);
        }
        if (down >= 8) {
            ax >>= 8;
            ay >>= 8;
            down = (uint8_t)(down - 8u);
        }
        sx = (word16)(ax >> down);
        sy = (word16)(ay >> down);
    } else {
        const uint8_t up = (uint8_t)(14u - top); // 0..14, and both magnitudes are below 2^15
        sx = (word16)((word16)ax << up);
        sy = (word16)((word16)ay << up);
    }
    const bool steep = sy > sx;
    const word16 mx = steep ? sy : sx, mn = steep ? sx : sy;
    const uint32_t h = qx_internal::hypot8_w16(mx, mn);
    return qx_internal::div_q15_restoring(mn, h) | (steep ? (uint32_t)1 << 16 : 0u);
#endif
}
#endif

} // namespace

extern "C" {

// The value's sign and exact magnitude a (0..2^31) at radix `radix` (0..31), radians at
// radix r (0..31), 0..pi:
//  - |value| >= 1.0: 0 or pi_r.
//  - v = |value| at radix 15 (truncated), 0..32767.
//  - v > kAsinTableTop (|value| >= 0.99634): acos(1 - d) ~ sqrt(2d) with d = 1 - |value|
//    taken at the full input precision; the neglected term is sqrt(2d) * d / 12, below
//    2.6e-5 rad.
//  - Otherwise the BAM angle asin(v) from asin_bam15, complemented to the arc cosine and
//    converted by bam_to_rad.
int32_t QX_acos(int32_t value, uint32_t radix, uint32_t out_radix) {
#if defined(__AVR__)
    // AVR: byte counts, the shared shift for every radix change, the root of the shifted
    // argument in the root's own registers.
    const uint32_t a = magnitude(value);
    const count_t rx = (count_t)(radix & 31u), r = (count_t)(out_radix & 31u);
    const uint32_t one = (uint32_t)1 << rx; // 2^31 at radix 31 fits the unsigned word

    // For a < 2^radix, v < 32768 either way (a larger a wraps harmlessly: it is not used).
    const uint32_t v = move_radix(a, rx, 15);

    if (a >= one || v > kAsinTableTop) {
        // acos is 0 (or pi) at |value| >= 1.0. Otherwise 2 * (1 - |value|) is at most
        // 2^radix * 240/32768: positive and far from overflow; its root is below 0.0856 (at
        // most 5609 at radix 16), QX_sqrt's: the root of 2 * (one - a) * 2^radix.
        uint32_t c = 0;
        if (a < one) c = move_radix(qx_internal::qx_isqrt_shl_avr(2u * (one - a), rx), rx, r);
        return (int32_t)(value < 0 ? const_at(kPiQ16, r) - c : c);
    }
    const word16 A = asin_bam15((word16)v);
    return (int32_t)bam_to_rad(value < 0 ? 0x4000u + A : 0x4000u - A, r); // acos in BAM
#else
    const uint32_t a = magnitude(value), rx = radix & 31u, r = out_radix & 31u;
    const uint32_t one = (uint32_t)1 << rx; // 2^31 at radix 31 fits the unsigned word

    // For a < 2^radix, v < 32768 either way (a larger a wraps harmlessly: it is not used).
    const uint32_t v = rx >= 15 ? a >> (rx - 15u) : a << (15u - rx);

    if (a >= one || v > kAsinTableTop) {
        // acos is 0 (or pi) at |value| >= 1.0. Otherwise 2 * (1 - |value|) is at most
        // 2^radix * 240/32768: positive and far from overflow; its root is below 0.0856 (at
        // most 5609 at radix 16), QX_sqrt's: the root of 2 * (one - a) * 2^radix, whose
        // words are formed without a 64-bit shift.
        uint32_t c = 0;
        if (a < one) {
            const uint32_t x = 2u * (one - a);
            const uint32_t hi = qx_internal::shr_32_minus(x, rx);
            const uint32_t root = qx_internal::qx_isqrt64_words(hi, x << rx);
            c = r > rx ? root << (r - rx) : root >> (rx - r);
        }
        return (int32_t)(value < 0 ? const_at(kPiQ16, r) - c : c);
    }
    const word16 A = asin_bam15((word16)v);
    return (int32_t)bam_to_rad(value < 0 ? 0x4000u + A : 0x4000u - A, r); // acos in BAM
#endif
}

int32_t QX_asin(int32_t value, uint32_t radix, uint32_t out_radix) {
    // pi/2 minus the arc cosine. The two constants are rounded separately, so asin(-1.0)
    // at radix 16 is 102944 - 205887 = -102943, one step above -pi/2.
#if defined(__AVR__)
    // AVR: the arc cosine first, so that only it waits across the shift's call.
    const uint32_t c = (uint32_t)QX_acos(value, radix, out_radix);
    return (int32_t)(const_at(kHalfPiQ16, (count_t)(out_radix & 31u)) - c);
#else
    const uint32_t r = out_radix & 31u;
    return (int32_t)(const_at(kHalfPiQ16, r) - (uint32_t)QX_acos(value, radix, out_radix));
#endif
}

} // extern "C"

namespace {

#if defined(__AVR__)
// The angle of (ax, ay) from the positive x axis, 0..pi/2 at radix r, for magnitudes up to
// 2^31: atan2_at's first-quadrant step. theta is u, or pi/2 - u where `from_y`.
__attribute__((noinline)) uint32_t first_quadrant_angle(uint32_t ay, uint32_t ax, count_t r) {
    if (ay == 0) return 0;                       // the x axes and the zero vector
    if (ax == 0) return const_at(kHalfPiQ16, r); // the y axes
    const uint32_t s = nearer_axis_sine(ay, ax);
    const word16 t = (word16)s;
    bool from_y = (uint8_t)(s >> 16) != 0;
    uint32_t u;
    if (t > kSmallAngleSine) {
        u = bam_to_rad(0x4000u - asin_bam15(t), r); // acos(t)
        from_y = !from_y;
    } else {
        u = move_radix(t, 15, r);
    }
    return from_y ? const_at(kHalfPiQ16, r) - u : u;
}
#endif

// Axes and the zero vector are answered exactly (pi for the negative x axis). Otherwise t
// from nearer_axis_sine: above kSmallAngleSine the angle from the nearer axis is
// asin(t) = pi/2 - acos(t) by the arc sine's table, below it the angle is taken equal to its
// sine; a steep vector's angle from the x axis is the complement, then the signs fold it
// out to the quadrant.
QX_HOT_INLINE int32_t atan2_at(int32_t y, int32_t x, uint32_t out_radix) {
#if QX_HYPOT8_BRANCH_FREE
    // 64-bit hosts: the sign masks form the magnitudes (|v| = (v ^ m) - m, exact for
    // INT32_MIN). The first-quadrant angle is u or pi/2 - u, chosen by a mask; the sign
    // masks then take pi minus it for a negative x and negate it for a negative y, so that
    // no path splits on a sign or on steepness.
    const uint32_t xm = 0u - ((uint32_t)x >> 31), ym = 0u - ((uint32_t)y >> 31);
    const uint32_t ay = ((uint32_t)y ^ ym) - ym, ax = ((uint32_t)x ^ xm) - xm;
    const uint32_t r = out_radix & 31u;
    const uint32_t half_pi = const_at(kHalfPiQ16, r), pi = const_at(kPiQ16, r);
    uint32_t u = 0, w = 0; // the angle is u (w = 0) or pi/2 - u (w = 1)
    if (ay == 0) {
        // the x axes and the zero vector: 0
    } else if (ax == 0) {
        w = 1; // the y axes: pi/2
    } else {
        uint32_t steep;
        const uint32_t t = nearer_axis_sine(ay, ax, steep);
        if (t > kSmallAngleSine) {
            u = bam_to_rad(0x4000u - asin_bam15_atan((word16)t), r); // acos(t)
            w = steep ^ 1u;
        } else {
            u = r < 15 ? t >> (15u - r) : t << (r - 15u);
            w = steep;
        }
    }
    const uint32_t wm = 0u - w;
    uint32_t theta = ((u ^ wm) - wm) + (half_pi & wm);
    theta = ((theta ^ xm) - xm) + (pi & xm); // pi - theta for a negative x
    theta = (theta ^ ym) - ym;               // negated for a negative y
    return (int32_t)theta;
#elif defined(__AVR__)
    // AVR, which shifts one bit per instruction: pi/2 and pi at radix r are formed by the
    // shared shift, each only on the paths that take it; the first-quadrant angle out of line.
    const count_t r = (count_t)(out_radix & 31u);
    uint32_t theta = first_quadrant_angle(magnitude(y), magnitude(x), r);
    if (x < 0) theta = const_at(kPiQ16, r) - theta;
    if (y < 0) theta = 0u - theta;
    return (int32_t)theta;
#else
    const uint32_t ay = magnitude(y), ax = magnitude(x), r = out_radix & 31u;
    // pi/2 and pi at radix r, as const_at gives them, sharing one shift.
    uint32_t half_pi = kHalfPiQ16, pi = kPiQ16;
    if (r <= 16) {
        half_pi >>= 16u - r;
        pi >>= 16u - r;
    } else {
        half_pi <<= r - 16u;
        pi <<= r - 16u;
    }
    uint32_t theta; // angle from the positive x axis in the first quadrant, 0..pi/2
    if (ay == 0) {
        theta = 0; // the x axes and the zero vector
    } else if (ax == 0) {
        theta = half_pi; // the y axes
    } else {
        const uint32_t s = nearer_axis_sine(ay, ax);
        const uint32_t t = s & 0xFFFFu;
        const bool steep = (s >> 16) != 0;
        if (t > kSmallAngleSine) {
            const uint32_t acos_t = bam_to_rad(0x4000u - asin_bam15((word16)t), r);
            theta = steep ? acos_t : half_pi - acos_t;
        } else {
            const uint32_t tr = r < 15 ? t >> (15u - r) : t << (r - 15u);
            theta = steep ? half_pi - tr : tr;
        }
    }
    if (x < 0) theta = pi - theta;
    if (y < 0) theta = 0u - theta;
    return (int32_t)theta;
#endif
}

// The arc tangent's body for QX_atan: an inline copy on 64-bit hosts, where that measures
// faster than the call into the large body; elsewhere a call of QX_atan2, which then holds
// the only copy.
QX_HOT_INLINE int32_t atan_of_pair(int32_t y, int32_t x, uint32_t out_radix) {
#if QX_HYPOT8_BRANCH_FREE
    return atan2_at(y, x, out_radix);
#else
    return QX_atan2(y, x, out_radix);
#endif
}

} // namespace

extern "C" {

int32_t QX_atan2(int32_t y, int32_t x, uint32_t out_radix) {
    return atan2_at(y, x, out_radix);
}

int32_t QX_atan(int32_t value, uint32_t radix, uint32_t out_radix) {
    // The angle of (1.0, value). At radix 31, where 1.0 = 2^31 has no int32 form, both
    // components are halved: the angle is the same, and the arc tangent's scaling to 16 bits
    // drops that bit from both anyway, so the result is that of (2^31, value) exactly. The
    // halved value is value / 2 rounded towards zero (|value| / 2 floored, with its sign).
#if defined(__AVR__)
    // AVR: one path, the unit from the shared shift.
    count_t r = (count_t)(radix & 31u);
    if (r == 31) {
        const uint32_t v = (uint32_t)value;
        value = (int32_t)(v + (v >> 31)) >> 1;
        r = 30;
    }
    return atan_of_pair(value, (int32_t)scale_pow2(1, (shift_t)r), out_radix); // the shared shift
#else
    const uint32_t r = radix & 31u;
    if (r == 31) {
        const uint32_t v = (uint32_t)value;
        return atan_of_pair((int32_t)(v + (v >> 31)) >> 1, (int32_t)1 << 30, out_radix);
    }
    return atan_of_pair(value, (int32_t)1 << r, out_radix);
#endif
}

// The first-quadrant angle from the nearer axis in BAM steps: asin(t) from the table
// (already whole steps), or for t <= kSmallAngleSine the angle t / 32768 rad itself times
// 65536 / (2 pi), that is t / pi, as floor((t * 20861 + 2^15) / 2^16) (20861 / 65536 =
// 0.3183136, 1/pi = 0.3183099; t / pi <= 877). Then folded out to the quadrant modulo 2^16.
uint16_t qx_atan2_bam(int32_t y, int32_t x) {
    // The sign masks also form the magnitudes (|v| = (v ^ m) - m, exact for INT32_MIN).
    const uint32_t xm = 0u - ((uint32_t)x >> 31), ym = 0u - ((uint32_t)y >> 31);
    const uint32_t ay = ((uint32_t)y ^ ym) - ym, ax = ((uint32_t)x ^ xm) - xm;
    uint32_t a;
    if (ay == 0) {
        a = 0; // the x axes and the zero vector
    } else if (ax == 0) {
        a = 0x4000u; // the y axes
    } else {
        const uint32_t s = nearer_axis_sine(ay, ax);
        const uint32_t t = s & 0xFFFFu;
        a = t > kSmallAngleSine ? QX_ATAN_ASIN((word16)t) : (t * 20861u + 0x8000u) >> 16;
        // 0x4000 - a for a steep vector, by a mask (no branch to mispredict).
        const uint32_t sm = 0u - (s >> 16);
        a = ((a ^ sm) - sm) + (0x4000u & sm);
    }
    // 0x8000 - a for a negative x, then the negation for a negative y, likewise.
    a = ((a ^ xm) - xm) + (0x8000u & xm);
    return (uint16_t)((a ^ ym) - ym);
}

} // extern "C"
