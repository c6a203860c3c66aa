// trig_bam_cycles.cpp - Cortex-M0 cycles of the BAM sine, cosine and tangent and of the
// whole-degree functions (QX_SinI, QX_CosI, QX_TanI, qx_deg_int_to_bam).
// Distributions: every BAM angle uniform; near the axes (multiples of 0x4000, where the
// results are exact or the tangent has its poles, and the last 20 steps before a pole, where
// the tangent takes its finer cotangent); whole degrees within one turn, within
// the straight range +-32767 and over the whole int32_t range (reduced modulo 360 first).
#include "m0bench.hpp"
#include "qx_math.h"

namespace {
using namespace m0b;

constexpr uint32_t kAxes[] = {0, 0x4000, 0x8000, 0xC000};
constexpr uint32_t kPoles[] = {0x4000, 0xC000};

M0B_NOINLINE int32_t sin_i(int32_t d) {
    return QX_SinI(d);
}
M0B_NOINLINE int32_t cos_i(int32_t d) {
    return QX_CosI(d);
}
M0B_NOINLINE uint16_t deg_int_to_bam(int32_t d) {
    return qx_deg_int_to_bam(d);
}
} // namespace

int main() {
    B1("qx_sin_bam | uniform 0..65535", m0::uniform_u16<N>(0, 65535, 1), qx_sin_bam(x));
    B1("qx_sin_bam | within 64 steps of the axes", near_bam(kAxes, 64, 2), qx_sin_bam(x));
    B1("qx_cos_bam | uniform 0..65535", m0::uniform_u16<N>(0, 65535, 3), qx_cos_bam(x));
    B1("qx_cos_bam | within 64 steps of the axes", near_bam(kAxes, 64, 4), qx_cos_bam(x));
    B1("qx_tan_bam | uniform 0..65535", m0::uniform_u16<N>(0, 65535, 5), qx_tan_bam(x));
    B1("qx_tan_bam | within 64 steps of 0 and 180 degrees", near_bam(kAxes, 64, 6), qx_tan_bam(x));
    B1("qx_tan_bam | within 64 steps of the poles", near_bam(kPoles, 64, 7), qx_tan_bam(x));
    B1("qx_tan_bam | within 20 steps of the poles (radix-19 cotangent)", near_bam(kPoles, 20, 19),
       qx_tan_bam(x));

    B1("QX_SinI | uniform -360..360", m0::uniform_i32<N>(-360, 360, 8), sin_i(x));
    B1("QX_SinI | uniform -32767..32767", m0::uniform_i32<N>(-32767, 32767, 9), sin_i(x));
    B1("QX_SinI | whole int32 range", any_i32(10), sin_i(x));
    B1("QX_CosI | uniform -360..360", m0::uniform_i32<N>(-360, 360, 11), cos_i(x));
    B1("QX_CosI | uniform -32767..32767", m0::uniform_i32<N>(-32767, 32767, 12), cos_i(x));
    B1("QX_CosI | whole int32 range", any_i32(13), cos_i(x));
    B1("QX_TanI | uniform -360..360", m0::uniform_i32<N>(-360, 360, 14), QX_TanI(x));
    B1("QX_TanI | uniform -32767..32767", m0::uniform_i32<N>(-32767, 32767, 15), QX_TanI(x));
    B1("QX_TanI | whole int32 range", any_i32(16), QX_TanI(x));
    B1("qx_deg_int_to_bam | uniform -32767..32767", m0::uniform_i32<N>(-32767, 32767, 17),
       deg_int_to_bam(x));
    B1("qx_deg_int_to_bam | whole int32 range", any_i32(18), deg_int_to_bam(x));
    return 0;
}
