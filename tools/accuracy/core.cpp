// core.cpp - the accuracy tool's sweeps of the fixed-point core: products, sums, divisions and the
// radix change.
#include "engine.h"

namespace {

using namespace qx_accuracy;

// Operand pairs with the product inside the s15.16 range: top bits ka + kb <= 44.
void mul_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x6D756C);
    unsigned ka = (unsigned)(h % 24);
    unsigned kb = (unsigned)((h >> 8) % (std::min(23u, 44u - ka) + 1));
    uint64_t g = mix(h);
    uint32_t ma = (1u << ka) | ((uint32_t)g & ((1u << ka) - 1));
    uint32_t mb = (1u << kb) | ((uint32_t)(g >> 32) & ((1u << kb) - 1));
    a = (h >> 62 & 1) ? -(int32_t)ma : (int32_t)ma;
    b = (h >> 63) ? -(int32_t)mb : (int32_t)mb;
}

void eval_muls(uint64_t i, Point& p) {
    int32_t a, b;
    mul_operands(i, a, b);
    double exact = (double)a * b / kStep16; // exact: |a * b| < 2^46
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixMuls(a, b), exact};
    p.lfm = {true, (double)fix16_mul(a, b), exact};
}

// Whole-range operand pairs: saturation on both sides is part of the sweep.
void any_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x616E79);
    a = (int32_t)(uint32_t)h;
    b = (int32_t)(uint32_t)(h >> 32);
}

void eval_mulsat(uint64_t i, Point& p) {
    int32_t a, b;
    any_operands(i, a, b);
    // Magnitudes below 2^24 in half of the points, so that in-range products are common.
    if (mix(i) & 1) {
        a >>= 8;
        b >>= 8;
    }
    double exact = std::clamp((double)a * b / kStep16, -2147483648.0, 2147483647.0);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixMulSat(a, b), exact};
    p.lfm = {true, (double)fix16_smul(a, b), exact};
}

void eval_addsat(uint64_t i, Point& p) {
    int32_t a, b;
    any_operands(i, a, b);
    double exact = std::clamp((double)a + b, -2147483648.0, 2147483647.0);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_FixAddSat(a, b), exact};
    p.lfm = {true, (double)fix16_sadd(a, b), exact};
}

// Divisions with the quotient inside the s15.16 range (top bit of a at most 13 above b's).
void div_operands(uint64_t i, int32_t& a, int32_t& b) {
    uint64_t h = mix(i ^ 0x646976);
    unsigned kb = (unsigned)(h % 31);
    unsigned ka = (unsigned)((h >> 8) % (std::min(30u, kb + 13) + 1));
    uint64_t g = mix(h);
    uint32_t ma = (1u << ka) | ((uint32_t)g & ((1u << ka) - 1));
    uint32_t mb = (1u << kb) | ((uint32_t)(g >> 32) & ((1u << kb) - 1));
    a = (h >> 62 & 1) ? -(int32_t)ma : (int32_t)ma;
    b = (h >> 63) ? -(int32_t)mb : (int32_t)mb;
}

void eval_div(uint64_t i, Point& p) {
    int32_t a, b;
    div_operands(i, a, b);
    double exact = (double)a * kStep16 / b;
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_DIV(a, b, 16), exact};
    p.lfm = {true, (double)fix16_div(a, b), exact};
}

// 32-bit division: the scaled dividend a * 2^16 must fit, so |a| < 2^15 raw.
void eval_div32(uint64_t i, Point& p) {
    uint64_t h = mix(i ^ 0x333264);
    int32_t a = log_uniform_signed(h, 14);
    int32_t b = log_uniform_signed(mix(h), 30);
    p.in0 = a;
    p.in1 = b;
    p.qx = {true, (double)QX_DIV32(a, b, 16), (double)a * kStep16 / b};
}

// Radix 24 to 16 floors: the result is at most one step below the exact value.
void eval_chrdx(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x636872);
    p.in0 = x;
    p.qx = {true, (double)QX_CHRDX(x, 24, 16), x / 256.0};
}

// clang-format off
const Sweep kSweeps[] = {
    // Fixed-point core.
    {"QX_FixMuls", "2^24 operand pairs, log-uniform magnitudes, product within s15.16",
     "fix16_mul", 1u << 24, raw(kBoundRounded, "rounded to nearest"), eval_muls},
    {"QX_FixMulSat", "2^24 operand pairs over the whole 32-bit range (saturating)",
     "fix16_smul", 1u << 24, raw(kBoundRounded, "rounded to nearest, saturated"),
     eval_mulsat},
    {"QX_FixAddSat", "2^24 operand pairs over the whole 32-bit range", "fix16_sadd", 1u << 24,
     raw(0, "exact, saturated"), eval_addsat},
    {"QX_DIV(a, b, 16)", "2^24 operand pairs, quotient within s15.16", "fix16_div", 1u << 24,
     raw(kBoundRounded, "rounded to nearest"), eval_div},
    {"QX_DIV32(a, b, 16)", "2^24 operand pairs, |a| < 2^15 raw (a * 2^16 fits)", nullptr,
     1u << 24, raw(1, "truncated toward zero"), eval_div32},

    {"QX_CHRDX(x, 24, 16)", "2^24 values over the whole 32-bit range", nullptr, 1u << 24,
     raw_range(-1, 0, "floor: under one step below"), eval_chrdx},
};
// clang-format on

} // namespace

namespace qx_accuracy {
const Subsystem kCore = {"core", kSweeps, std::size(kSweeps), nullptr, 0};
} // namespace qx_accuracy
