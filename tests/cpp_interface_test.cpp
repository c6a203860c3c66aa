// The C++ interface (qx_math.hpp): compile-time construction and arithmetic, the operators
// against exact wide arithmetic at several radixes, conversions, angles, the functions with
// the radix from the type, and the text functions. Built as C++17 and as C++20.
#include "qx_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

using qx::fixed;
using namespace qx::literals;

// ---- Compile time

static_assert(sizeof(fixed<16>) == 4 && std::is_trivially_copyable_v<fixed<16>>);
// An angle fills exactly 16 bits, so a full turn is 65536 steps and sums wrap modulo one turn
// where fixed values saturate.
static_assert(std::is_trivially_copyable_v<qx::angle> && sizeof(qx::angle) == 2);
static_assert((9.81_q16).raw() == 642908); // 642908.16 rounded
static_assert(fixed<16>(-2.5).raw() == -163840);
static_assert(fixed<0>(2.5).raw() == 3 && fixed<0>(-2.5).raw() == -3); // ties away from zero
static_assert(fixed<0>(0.49999999999999994).raw() == 0);               // no double-rounding to 1
static_assert(fixed<16>(40000).raw() == INT32_MAX);                    // integers saturate
static_assert(fixed<16>(-40000).raw() == INT32_MIN);
static_assert(fixed<16>(-32768).raw() == INT32_MIN); // exactly the bottom
// Radix 31 covers -1 up to just below 1, so +1 saturates one step short while -1 is exactly
// representable.
static_assert(fixed<31>(1).raw() == INT32_MAX && fixed<31>(-1).raw() == INT32_MIN);
static_assert(fixed<16>(1e30).raw() == INT32_MAX && fixed<16>(-1e30).raw() == INT32_MIN);
// NaN fails ordinary comparisons, so a range clamp alone would not settle it; the constructor must
// give a definite 0.
static_assert(fixed<16>(std::numeric_limits<double>::quiet_NaN()).raw() == 0);
// The largest unsigned 64-bit value would read as -1 if it were narrowed to a signed type before
// the range check.
static_assert(fixed<16>(18446744073709551615ull).raw() == INT32_MAX);
static_assert((3_q8).raw() == 768 && (0.5_q31).raw() == 0x40000000);
static_assert((1.5_q24 * 2.25_q24).raw() == 56623104); // 3.375, no wrap at radix 24
static_assert((7_q16 / 3_q16).raw() == 152917);
// A zero divisor gives the infinity value with the sign of the dividend. The minus applies to the
// finished literal, so the second case divides fixed -1 by 0.
static_assert((1_q16 / 0_q16).raw() == QX_POS_INF && (-1_q16 / 0_q16).raw() == QX_NEG_INF);
static_assert((200_q16 * 200_q16).raw() == INT32_MAX);
static_assert((30000_q16 + 30000_q16).raw() == INT32_MAX);
static_assert((-30000_q16 - 30000_q16).raw() == INT32_MIN);
// INT32_MIN has no positive counterpart in 32 bits, so negation saturates instead of overflowing.
static_assert((-fixed<16>::from_raw(INT32_MIN)).raw() == INT32_MAX);
// The raw product is -98304, which is -1.5 steps after dividing by 65536; the tie goes away from
// zero to -2, where a plain arithmetic shift would round every tie upward.
static_assert(fixed<16>::from_raw(-3) * fixed<16>::from_raw(32768) == fixed<16>::from_raw(-2));
static_assert(fixed<8>(fixed<16>::from_raw(0x180)).raw() == 2); // 1.5 steps: away from 0
static_assert(fixed<8>(fixed<16>::from_raw(-0x180)).raw() == -2);
static_assert(fixed<24>(fixed<16>(200)).raw() == INT32_MAX); // no wrap upward
// -128 times 2^24 is exactly INT32_MIN, so this is the lowest value that widens to radix 24
// without saturating.
static_assert(fixed<24>(fixed<16>(-128)).raw() == INT32_MIN);
static_assert((int)fixed<16>(-2.75) == -2 && (int)fixed<16>(2.75) == 2); // toward zero
static_assert((int8_t)fixed<16>(300) == 127 && (uint8_t)fixed<16>(-5) == 0);
static_assert((double)fixed<16>::from_raw(1) == 1.0 / 65536);
static_assert(fixed<16>(1.5) > fixed<16>(1) && fixed<16>(1) != fixed<16>(2));
// One degree is 65536/360 steps, about 182.04. Thirty degrees is 5461.33, rounded to 5461, and -1
// degree is -182, which wraps to 65354.
static_assert(qx::angle::degrees(30).bam() == 5461 && qx::angle::degrees(-1).bam() == 65354);
static_assert(qx::angle::degrees(90).bam() == 16384 && qx::angle::degrees(360).bam() == 0);
static_assert((qx::angle::from_bam(0xC000) + qx::angle::from_bam(0x8000)).bam() == 0x4000);
static_assert((-qx::angle::from_bam(1)).bam() == 0xFFFF);
// The result radix of the inverse functions is capped at 29 because pi must fit: pi times 2^29 is
// about 1.69e9, below 2^31, while at radix 30 it would overflow.
static_assert(std::is_same_v<decltype(qx::asin(fixed<31>())), fixed<29>>);
static_assert(std::is_same_v<decltype(qx::atan2(fixed<12>(), fixed<12>())), fixed<12>>);
// The logarithm of the smallest radix 31 step is -31, so the result radix is capped at 26, whose
// range is -32 up to just below 32.
static_assert(std::is_same_v<decltype(qx::log2(fixed<30>())), fixed<26>>);
static_assert(std::is_same_v<decltype(qx::sin(fixed<8>())), fixed<16>>);
static_assert(std::numeric_limits<fixed<16>>::max().raw() == INT32_MAX);
static_assert(std::numeric_limits<fixed<16>>::lowest().raw() == INT32_MIN);
static_assert(std::numeric_limits<fixed<16>>::epsilon().raw() == 1);
#if defined(__cpp_impl_three_way_comparison)
static_assert((1_q16 <=> 2_q16) < 0 && (2_q16 <=> 2_q16) == 0);
#endif

// A constexpr array of products and quotients, computed by the compiler, is compared below
// with the same operations at run time (the qx_mul / qx_div calls).
constexpr int32_t kPairs[][2] = {
    {3, 32768},     {-3, 32768},       {INT32_MIN, INT32_MIN}, {INT32_MAX, -1},
    {65536, 65535}, {-65536, 1},       {123456789, 7},         {-7, 0},
    {0, 0},         {1000003, -99991}, {INT32_MIN, -65536}};
// The constructor evaluates each pair in kPairs at radix R. The array length 11 must match the
// number of pairs, here and in check_folded.
template <int R> struct Folded {
    int32_t mul[11], div[11];
    // C++17 requires a constexpr constructor to initialise every member, hence the explicit mul()
    // and div() before the loop fills them.
    constexpr Folded() : mul(), div() {
        for (int i = 0; i < 11; ++i) {
            mul[i] = (fixed<R>::from_raw(kPairs[i][0]) * fixed<R>::from_raw(kPairs[i][1])).raw();
            div[i] = (fixed<R>::from_raw(kPairs[i][0]) / fixed<R>::from_raw(kPairs[i][1])).raw();
        }
    }
};

// ---- References in exact wide arithmetic

int64_t clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
}
// Works on the magnitude so that both signs round alike: n = -98304 with k = 16 gives (98304 +
// 32768) >> 16 = 2, then -2. The early return for k = 0 avoids a shift by -1.
int64_t round_shift(int64_t n, int k) { // n / 2^k, ties away from zero
    if (k == 0) return n;
    const int64_t m = n < 0 ? -n : n;
    const int64_t q = (m + (INT64_C(1) << (k - 1))) >> k;
    return n < 0 ? -q : q;
}
// Scales the dividend by 2^r before dividing; even INT32_MIN at r = 31 reaches just 2^62, so 64
// bits suffice. The quotient goes up by one when twice the remainder reaches the divisor: raw 1 /
// 2 at r = 0 gives 1. Zero over zero counts as positive.
int64_t ref_div(int32_t a, int32_t b, int r) {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const int64_t n = (int64_t)a * (INT64_C(1) << r), an = n < 0 ? -n : n;
    const int64_t bd = b < 0 ? -(int64_t)b : b;
    const int64_t q = an / bd + (2 * (an % bd) >= bd ? 1 : 0);
    return clamp32((n < 0) != (b < 0) ? -q : q);
}

// A repeatable generator: a fixed seed gives the same operands on each run, so a failure can be
// reproduced. Unsigned arithmetic makes the wrap modulo 2^32 well defined.
struct Lcg {
    uint32_t s;
    int32_t next() { // magnitudes spread over every size
        s = s * 1664525u + 1013904223u;
        const uint32_t hi = s;
        s = s * 1664525u + 1013904223u;
        // The top five bits of the second draw give a shift of 0 to 31, so small operands turn up
        // as often as large ones. Unshifted draws would nearly all be huge, and most products
        // would just saturate.
        return (int32_t)hi >> (s >> 27);
    }
};

// Eighteen values at the sign, 16-bit and 32-bit limits; loops elsewhere use k < 18 to run through
// them first, so that bound must follow the array size. 46341 is the smallest integer whose square
// exceeds INT32_MAX.
const int32_t kEdges[] = {
    0,          1,          -1,     2,     -2,        32767,     32768,         -32768,
    65535,      65536,      -65536, 46341, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1,
    0x40000000, -0x40000000};

template <int R> void check_operators() {
    using F = fixed<R>;
    // The seed depends on the radix, so each instantiation sees a different operand sequence.
    Lcg g{(uint32_t)R * 7919u + 1u};
    // A failed ASSERT returns from this lambda alone, so the loops below carry on with the next
    // pair.
    auto check = [](int32_t a, int32_t b) {
        const F x = F::from_raw(a), y = F::from_raw(b);
        ASSERT_EQ((x + y).raw(), clamp32((int64_t)a + b)) << a << "+" << b << " R=" << R;
        ASSERT_EQ((x - y).raw(), clamp32((int64_t)a - b)) << a << "-" << b << " R=" << R;
        // The exact product is at most 2^62 in magnitude, so rounding and then clamping in 64 bits
        // loses nothing. Rounding comes first because it can push a value over the limit.
        ASSERT_EQ((x * y).raw(), clamp32(round_shift((int64_t)a * b, R))) << a << "*" << b;
        ASSERT_EQ((x / y).raw(), ref_div(a, b, R)) << a << "/" << b << " R=" << R;
        ASSERT_EQ((-x).raw(), clamp32(-(int64_t)a));
        // Each compound assignment starts again from x and must match its binary operator, which
        // the lines above have already tied to the reference.
        F z = x;
        z += y;
        ASSERT_EQ(z, x + y);
        z = x;
        z -= y;
        ASSERT_EQ(z, x - y);
        z = x;
        z *= y;
        ASSERT_EQ(z, x * y);
        z = x;
        z /= y;
        ASSERT_EQ(z, x / y);
        ASSERT_EQ(x < y, a < b);
        ASSERT_EQ(x <= y, a <= b);
        ASSERT_EQ(x > y, a > b);
        ASSERT_EQ(x >= y, a >= b);
        ASSERT_EQ(x == y, a == b);
#if defined(__cpp_impl_three_way_comparison)
        ASSERT_EQ((x <=> y) < 0, a < b);
#endif
    };
    // All 324 ordered pairs of edge values, so both operand orders are covered for subtraction and
    // division.
    for (int32_t a : kEdges)
        for (int32_t b : kEdges)
            check(a, b);
    for (int k = 0; k < 50000; ++k)
        check(g.next(), g.next());
}

TEST(Fixed, OperatorsAgainstWideArithmetic) {
    // Radixes 0 and 31 are the extremes: no rounding shift at all for products, and the largest
    // shift.
    check_operators<0>();
    check_operators<1>();
    check_operators<8>();
    check_operators<15>();
    check_operators<16>();
    check_operators<24>();
    check_operators<30>();
    check_operators<31>();
}

template <int R> void check_folded() {
    // Declaring the table constexpr forces compile-time evaluation; the operands in the loop
    // depend on i and are computed at run time.
    static constexpr Folded<R> folded;
    for (int i = 0; i < 11; ++i) {
        const fixed<R> a = fixed<R>::from_raw(kPairs[i][0]), b = fixed<R>::from_raw(kPairs[i][1]);
        EXPECT_EQ(folded.mul[i], (a * b).raw()) << i << " R=" << R;
        EXPECT_EQ(folded.div[i], (a / b).raw()) << i << " R=" << R;
    }
}

TEST(Fixed, CompileTimeAndRunTimeResultsAgree) {
    check_folded<0>();
    check_folded<16>();
    check_folded<31>();
}

template <int S, int R> void check_rescale() {
    Lcg g{(uint32_t)(S * 32 + R)};
    for (int k = 0; k < 4000; ++k) {
        const int32_t v = k < 18 ? kEdges[k] : g.next();
        // Widening multiplies by up to 2^31 and may need the clamp. Narrowing drops at least one
        // bit, so its rounded result fits in 32 bits without one.
        const int64_t want =
            R >= S ? clamp32((int64_t)v * (INT64_C(1) << (R - S))) : round_shift(v, S - R);
        ASSERT_EQ(fixed<R>(fixed<S>::from_raw(v)).raw(), want) << v << " " << S << "->" << R;
    }
}

TEST(Fixed, RadixConversionRoundsOrSaturates) {
    check_rescale<16, 8>();
    check_rescale<8, 16>();
    check_rescale<31, 0>();
    check_rescale<0, 31>();
    check_rescale<16, 16>();
    // Dropping a single bit makes every odd raw value a tie, which exercises the rounding
    // direction most heavily.
    check_rescale<20, 19>();
}

TEST(Fixed, ConversionsToFloatingAndIntegers) {
    Lcg g{5};
    for (int k = 0; k < 20000; ++k) {
        const int32_t v = k < 18 ? kEdges[k] : g.next();
        const fixed<16> x = fixed<16>::from_raw(v);
        ASSERT_EQ((double)x, std::ldexp((double)v, -16));                       // exact
        ASSERT_EQ((float)x, std::ldexp((float)v, -16));                         // rounded once
        ASSERT_EQ((int32_t)x, (int32_t)std::trunc(std::ldexp((double)v, -16))); // toward zero
        ASSERT_EQ((int64_t)x, (int64_t)(int32_t)x);
        const double t = std::trunc((double)x);
        // Whole parts at radix 16 lie between -32768 and 32767, so int16_t holds them all; for
        // uint16_t just the negative side needs clamping, to 0.
        ASSERT_EQ((int16_t)x, (int16_t)std::fmax(-32768.0, std::fmin(32767.0, t)));
        ASSERT_EQ((uint16_t)x, (uint16_t)std::fmax(0.0, t));
        // From double back: the nearest value, ties away from zero.
        const double d = std::ldexp((double)v, -17); // a half step of radix 16 when v is odd
        // Here d * 65536 is exactly v / 2 in double, so std::round sees true ties: v = 3 gives 1.5
        // and then 2, and v = -3 gives -2.
        const double want =
            std::fmax(-2147483648.0, std::fmin(2147483647.0, std::round(d * 65536)));
        ASSERT_EQ(fixed<16>(d).raw(), (int32_t)want) << d;
    }
    // At radix 0 the whole part spans the full int32_t range, so the signed conversion must keep
    // the minimum and the unsigned one must clamp it.
    EXPECT_EQ((int)fixed<0>::from_raw(INT32_MIN), INT32_MIN);
    EXPECT_EQ((unsigned)fixed<0>::from_raw(INT32_MIN), 0u);
}

// ---- Angles and functions

TEST(Angle, WholeDegreesMatchTheCFunction) {
    // Covers more than 2000 turns in each direction, so the reduction to one turn is tested as
    // well as the rounding.
    for (int32_t d = -800000; d <= 800000; ++d)
        ASSERT_EQ(qx::angle::degrees(d).bam(), qx_deg_int_to_bam(d)) << d;
    for (int32_t d : {INT32_MAX, INT32_MIN, INT32_MIN + 1, 32767, -32767, 32768, -32768})
        EXPECT_EQ(qx::angle::degrees(d).bam(), qx_deg_int_to_bam(d)) << d;
    EXPECT_EQ(qx::angle::degrees(fixed<20>(90)).bam(), 16384);
    // 102944 is pi/2 times 65536, rounded to the nearest step, and must land exactly on a quarter
    // turn.
    EXPECT_EQ(qx::angle::radians(fixed<16>::from_raw(102944)).bam(), 16384);
    qx::angle a = qx::angle::from_bam(0xF000);
    // 0xF000 + 0x2000 is 0x11000, which wraps to 0x1000; the subtraction then crosses zero the
    // other way and restores the start.
    a += qx::angle::from_bam(0x2000);
    EXPECT_EQ(a.bam(), 0x1000);
    a -= qx::angle::from_bam(0x2000);
    EXPECT_EQ(a, qx::angle::from_bam(0xF000));
}

// Compares each wrapper with the C function on the same raw values, so it checks the radix
// arguments and operand order rather than numerical accuracy. EXPECT lets the remaining functions
// run after a mismatch.
template <int R> void check_functions(int32_t raw, int32_t raw2) {
    constexpr uint32_t u = (uint32_t)R;
    // Repeats the result radix rule of the inverse functions and logarithms, min(R, 29) and min(R,
    // 26); change these together with the header.
    constexpr uint32_t inv = R < 29 ? u : 29u, lg = R < 26 ? u : 26u;
    const fixed<R> x = fixed<R>::from_raw(raw), y = fixed<R>::from_raw(raw2);
    EXPECT_EQ(qx::sin(x).raw(), qx_sin(raw, u));
    EXPECT_EQ(qx::cos(x).raw(), qx_cos(raw, u));
    EXPECT_EQ(qx::tan(x).raw(), qx_tan(raw, u));
    EXPECT_EQ(qx::sqrt(x).raw(), QX_sqrt(raw, u));
    // No radix is passed: the length of two values with a common scale has that same scale.
    EXPECT_EQ(qx::hypot(x, y).raw(), QX_hypot(raw, raw2));
    EXPECT_EQ(qx::hypot_fast(x, y).raw(), QX_hypot_fast8(raw, raw2));
    EXPECT_EQ(qx::asin(x).raw(), QX_asin(raw, u, inv));
    EXPECT_EQ(qx::acos(x).raw(), QX_acos(raw, u, inv));
    EXPECT_EQ(qx::atan(x).raw(), QX_atan(raw, u, inv));
    // The ratio of the operands cancels their radix, so only the result radix is needed.
    EXPECT_EQ(qx::atan2(x, y).raw(), QX_atan2(raw, raw2, inv));
    EXPECT_EQ(qx::log2(x).raw(), QX_log2(raw, u, lg));
    EXPECT_EQ(qx::ln(x).raw(), QX_ln(raw, u, lg));
    EXPECT_EQ(qx::log10(x).raw(), QX_log10(raw, u, lg));
    EXPECT_EQ(qx::exp(x).raw(), QX_EXP(raw, u));
    EXPECT_EQ(qx::pow2(x).raw(), QX_pow2(raw, u));
    EXPECT_EQ(qx::pow10(x).raw(), QX_POW10(raw, u));
}

TEST(Functions, CallTheCFunctionsWithTheRadixOfTheType) {
    // Zero and negative inputs also reach the roots and logarithms; there the wrapper must just
    // return whatever the C function returns.
    for (int32_t raw : {0, 1, -1, 32768, 65536, -65536, 205887, 0x7FFFFFFF, INT32_MIN}) {
        check_functions<0>(raw, 3);
        check_functions<16>(raw, -65536);
        check_functions<28>(raw, 7);
        check_functions<31>(raw, INT32_MIN);
    }
    for (uint16_t b : {0, 1, 0x2000, 0x4000, 0x8000, 0xC000, 0xFFFF}) {
        EXPECT_EQ(qx::sin(qx::angle::from_bam(b)).raw(), qx_sin_bam(b));
        EXPECT_EQ(qx::cos(qx::angle::from_bam(b)).raw(), qx_cos_bam(b));
        EXPECT_EQ(qx::tan(qx::angle::from_bam(b)).raw(), qx_tan_bam(b));
    }
    // The inverse functions never wrap at radixes 30 and 31: pi as fixed<29>.
    EXPECT_NEAR((double)qx::acos(fixed<31>(-1)), 3.14159265, 0.0005);
    EXPECT_NEAR((double)qx::acos(fixed<30>(-1)), 3.14159265, 0.0005);
    // Raw 1 at radix 31 is 2^-31, the most negative logarithm a positive input can give.
    EXPECT_NEAR((double)qx::log2(fixed<31>::from_raw(1)), -31.0, 0.0001);
}

// ---- Text

TEST(Text, ToCharsRoundTripsWithTheDefaultPrecision) {
    Lcg g{11};
    for (int k = 0; k < 20000; ++k) {
        const fixed<16> v = fixed<16>::from_raw(k < 18 ? kEdges[k] : g.next());
        char buf[24];
        const auto r = qx::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(r.ec, qx::errc());
        char text[64];
        // Five decimals are enough to restore any radix 16 value: the text is off by at most
        // 0.000005, less than half a step of about 0.0000076.
        const int n = qx_format(text, sizeof text, v.raw(), 16, 5);
        // to_chars output has no terminator, so the string must be built from the returned end
        // pointer.
        ASSERT_EQ(std::string(buf, r.ptr), std::string(text, (size_t)n));
        fixed<16> back;
        const auto p = qx::from_chars(buf, r.ptr, back);
        ASSERT_EQ(p.ec, qx::errc());
        ASSERT_EQ(p.ptr, r.ptr);
        ASSERT_EQ(back, v);
    }
}

TEST(Text, ToCharsAndFromCharsErrors) {
    char buf[8];
    // Exactly fitting (no NUL written) and one character short.
    auto r = qx::to_chars(buf, buf + 7, fixed<16>(-12.25), 3); // "-12.250"
    EXPECT_EQ(r.ec, qx::errc());
    EXPECT_EQ(std::string(buf, r.ptr), "-12.250");
    r = qx::to_chars(buf, buf + 6, fixed<16>(-12.25), 3);
    // When the text does not fit, the returned pointer is the end of the given range, so it cannot
    // be used as the end of valid text.
    EXPECT_EQ(r.ec, qx::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + 6);
    r = qx::to_chars(buf, buf + 8, fixed<16>(1), -1);
    EXPECT_EQ(r.ec, qx::errc::invalid_argument);

    // used is the number of characters consumed. On a syntax error it is 0; when the number is out
    // of range it still spans the whole number, so a caller can skip it.
    struct Case {
        const char* text;
        qx::errc ec;
        int used;
        int32_t raw; // the value after the call (7 when untouched)
    };
    const Case cases[] = {
        {"1.5", qx::errc(), 3, 98304},
        {"-0.25x", qx::errc(), 5, -16384},
        {"5.", qx::errc(), 2, 327680},
        {" 1", qx::errc::invalid_argument, 0, 7},
        {"+1", qx::errc::invalid_argument, 0, 7},
        {"", qx::errc::invalid_argument, 0, 7},
        {"-", qx::errc::invalid_argument, 0, 7},
        {"x", qx::errc::invalid_argument, 0, 7},
        {"\n1", qx::errc::invalid_argument, 0, 7},
        {"40000", qx::errc::result_out_of_range, 5, 7},
        {"-32768.5", qx::errc::result_out_of_range, 8, 7},
    };
    for (const auto& c : cases) {
        // The starting raw value 7 differs from every parsed result in the table, so a failing
        // call that writes to v is noticed.
        fixed<16> v = fixed<16>::from_raw(7);
        const size_t n = std::strlen(c.text);
        const auto p = qx::from_chars(c.text, c.text + n, v);
        EXPECT_EQ(p.ec, c.ec) << c.text;
        EXPECT_EQ(p.ptr - c.text, c.used) << c.text;
        EXPECT_EQ(v.raw(), c.raw) << c.text;
    }
    // The range bounds the number: "12" of "12.5".
    fixed<16> v;
    // The character after the range is a valid continuation of the number, so reading past the end
    // would show as a longer match.
    const char* t = "12.5";
    EXPECT_EQ(qx::from_chars(t, t + 2, v).ptr, t + 2);
    EXPECT_EQ(v, fixed<16>(12));
}

} // namespace
