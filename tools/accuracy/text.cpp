// text.cpp - the accuracy tool's sweeps of the printers and the parser (printed text read back).
#include "engine.h"

namespace {

using namespace qx_accuracy;

// The printers write through a sink without context: each sweep thread collects its
// characters in a buffer of its own.
thread_local char t_text[64];
thread_local int t_len;
int collect(char c) {
    if (t_len < (int)sizeof t_text - 1) t_text[t_len++] = c;
    t_text[t_len] = 0;
    return c;
}
// The value of the printed text in raw units of radix 16. Texts with at most 16 fraction
// digits of a value at radix 16 are exact decimals of a double, so strtod reads them back
// without rounding.
double printed_r16(int32_t x, int prec) {
    t_len = 0;
    t_text[0] = 0;
    QX_printNumF(collect, x, 16, 0, prec);
    return std::strtod(t_text, nullptr) * kStep16;
}

// prec 16 prints every fraction digit of a radix-16 value: the text must be exact.
void eval_printf16(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707266);
    p.in0 = x;
    p.qx = {true, printed_r16(x, 16), (double)x};
}

// prec 5 truncates toward zero: the error stays below 10^-5 (0.65536 raw).
void eval_printf5(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707235);
    p.in0 = x;
    p.qx = {true, printed_r16(x, 5), (double)x};
    char buf[16];
    fix16_to_str(x, buf, 5);
    p.lfm = {true, std::strtod(buf, nullptr) * kStep16, (double)x};
}

void eval_printd(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707264);
    p.in0 = x;
    t_len = 0;
    QX_printNumD(collect, x, 0);
    p.qx = {true, (double)std::strtoll(t_text, nullptr, 10), (double)x};
}

void eval_printh(uint64_t i, Point& p) {
    int32_t x = (int32_t)(uint32_t)mix(i ^ 0x707268);
    p.in0 = x;
    t_len = 0;
    QX_printNumH(collect, x, 0);
    p.qx = {true, (double)(int32_t)(uint32_t)std::strtoull(t_text, nullptr, 16), (double)x};
}

// Decimal texts of `digits` fraction digits of a value inside the s15.16 range; the
// exact value is the decimal itself (strtod is within 2^-36 raw of it).
void numstr_point(uint64_t i, Point& p, int digits) {
    uint64_t h = mix(i ^ 0x6E756D);
    double v = (double)(int64_t)(h % 6553600000000ull) / 1e8 - 32768.0; // -32768 .. 32767.99
    if (digits < 8) v = std::trunc(v * std::pow(10, digits)) / std::pow(10, digits);
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    double exact = std::strtod(text, nullptr) * kStep16;
    p.in0 = exact;
    p.qx = {true, (double)QX_numstr(text, 16), exact};
    p.lfm = {true, (double)fix16_from_str(text), exact};
}
void eval_numstr5(uint64_t i, Point& p) {
    numstr_point(i, p, 5);
}
void eval_numstr8(uint64_t i, Point& p) {
    numstr_point(i, p, 8);
}

// clang-format off
const Sweep kSweeps[] = {
    // Text.
    {"QX_printNumF(x, 16, prec 16)", "2^24 values over the whole 32-bit range, read back",
     nullptr, 1u << 24, raw(0, "every printed digit exact"), eval_printf16},
    {"QX_printNumF(x, 16, prec 5)", "2^24 values over the whole 32-bit range, read back",
     "fix16_to_str(x, 5)", 1u << 24,
     raw(0.65536, "truncated to 5 digits: below 10^-5"), eval_printf5},
    {"QX_printNumD(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     raw(0, "exact"), eval_printd},
    {"QX_printNumH(x)", "2^24 values over the whole 32-bit range, read back", nullptr, 1u << 24,
     raw(0, "exact"), eval_printh},
    {"QX_numstr(text, 16)", "2^24 texts with 5 fraction digits, -32768 .. 32767.99999",
     "fix16_from_str", 1u << 24, raw(1, "truncated toward zero"), eval_numstr5},
    {"QX_numstr(text, 16)", "2^24 texts with 8 fraction digits, -32768 .. 32767.99999999",
     "fix16_from_str", 1u << 24, raw(1, "truncated toward zero"), eval_numstr8},
};
// clang-format on

} // namespace

namespace qx_accuracy {
const Subsystem kText = {"text", kSweeps, std::size(kSweeps), nullptr, 0};
} // namespace qx_accuracy
