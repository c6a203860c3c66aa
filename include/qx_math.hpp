// qx_math.hpp - QX_Math for C++17 and later: fixed-point values with the radix in the type.
//
// Header-only, over the C functions of qx_math.h. Freestanding: it needs no C++ library
// (no exceptions, RTTI or allocation); std::numeric_limits, std::errc and operator<=> are
// provided where <limits>, <system_error> and <compare> exist.
//
//   qx::fixed<R>  one int32_t, the raw value, with R fraction bits (0..31): value = raw / 2^R.
//                 Trivially copyable, constexpr construction, saturating arithmetic whose
//                 products and quotients are those of qx_mul and qx_div.
//   qx::angle     a BAM turn (uint16_t, 65536 steps per turn, wrapping + and -).
//   qx::sin ... qx::pow10, qx::to_chars, qx::from_chars: the C functions with the radix
//                 taken from the type.
//   qx::literals  9.81_q16 (and _q0 .. _q31): fixed<R> constants.
//
// At run time every operator is the C call it stands for, inlined: a * b on fixed<16> is
// exactly qx_mul(a, b, 16). In a constant expression the same results come from inline
// 64-bit arithmetic.
#ifndef QX_MATH_HPP
#define QX_MATH_HPP

#include "qx_math.h"

#if defined(__has_include)
#if __has_include(<limits>)
#include <limits>
#define QX_HPP_HAS_LIMITS 1
#endif
#if __has_include(<system_error>)
#include <system_error>
#define QX_HPP_HAS_ERRC 1
#endif
#if defined(__cpp_impl_three_way_comparison) && __has_include(<compare>)
#include <compare>
#define QX_HPP_HAS_COMPARE 1
#endif
#endif

#if __cplusplus < 201703L
#error "qx_math.hpp needs C++17 or later"
#endif

namespace qx {

template <int R> class fixed;

namespace detail {

template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { using type = T; };

// Integer types (bool and the character types excluded) and floating types.
template <class T> struct is_int { static constexpr bool value = false; };
template <class T> struct is_float { static constexpr bool value = false; };
#define QX_HPP_TRAIT(trait, T)                                                                     \
    template <> struct trait<T> { static constexpr bool value = true; };
QX_HPP_TRAIT(is_int, signed char)
QX_HPP_TRAIT(is_int, unsigned char)
QX_HPP_TRAIT(is_int, short)
QX_HPP_TRAIT(is_int, unsigned short)
QX_HPP_TRAIT(is_int, int)
QX_HPP_TRAIT(is_int, unsigned int)
QX_HPP_TRAIT(is_int, long)
QX_HPP_TRAIT(is_int, unsigned long)
QX_HPP_TRAIT(is_int, long long)
QX_HPP_TRAIT(is_int, unsigned long long)
QX_HPP_TRAIT(is_float, float)
QX_HPP_TRAIT(is_float, double)
QX_HPP_TRAIT(is_float, long double)
#undef QX_HPP_TRAIT

template <class T> using if_int = typename enable_if<is_int<T>::value, int>::type;
template <class T> using if_float = typename enable_if<is_float<T>::value, int>::type;

// True while the compiler evaluates a constant expression. Without the built-in the inline
// forms below are used everywhere (same results).
constexpr bool constant_evaluated() noexcept {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_is_constant_evaluated();
#else
    return true;
#endif
}

constexpr int32_t sat64(int64_t v) noexcept {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// The two's-complement sum and difference, saturated (QX_FixAddSat's rule).
constexpr int32_t add_sat(int32_t a, int32_t b) noexcept {
    return sat64((int64_t)a + b);
}
constexpr int32_t sub_sat(int32_t a, int32_t b) noexcept {
    return sat64((int64_t)a - b);
}

// q = round(n / 2^k) for the exact 64-bit n, ties away from zero (k = 0..62).
constexpr int64_t shift_round(int64_t n, int k) noexcept {
    if (k == 0) return n;
    const uint64_t m = n < 0 ? 0u - (uint64_t)n : (uint64_t)n;
    const uint64_t q = (m + ((uint64_t)1 << (k - 1))) >> k;
    return n < 0 ? -(int64_t)q : (int64_t)q;
}

// qx_mul and qx_div in 64-bit arithmetic, for constant expressions.
constexpr int32_t mul_c(int32_t a, int32_t b, int r) noexcept {
    return sat64(shift_round((int64_t)a * b, r));
}
constexpr int32_t div_c(int32_t a, int32_t b, int r) noexcept {
    if (b == 0) return a < 0 ? QX_NEG_INF : QX_POS_INF;
    const uint64_t n = (a < 0 ? 0u - (uint64_t)(int64_t)a : (uint64_t)a) << r; // < 2^62
    const uint64_t d = b < 0 ? 0u - (uint64_t)(int64_t)b : (uint64_t)b;
    const uint64_t q = (n + d / 2) / d; // < 2^62
    return (a < 0) != (b < 0) ? sat64(-(int64_t)q) : sat64((int64_t)q);
}

// An integer at radix r, saturated: the representable integers are
// -(2^31 >> r) .. (2^31 - 1) >> r.
template <class I> constexpr int32_t int_to_raw(I i, int r) noexcept {
    const int64_t hi = (int64_t)(INT32_MAX >> r), lo = -(int64_t)(((int64_t)1 << 31) >> r);
    if (i > 0) {
        if ((unsigned long long)i > (unsigned long long)hi) return INT32_MAX;
    } else if ((long long)i < lo) {
        return INT32_MIN;
    }
    return (int32_t)((uint32_t)(int64_t)i << r);
}

// A floating value at radix r: x * 2^r (exact) rounded to nearest, ties away from zero;
// saturated beyond the 32-bit range, NaN gives 0.
template <class F> constexpr int32_t float_to_raw(F x, int r) noexcept {
    if (!(x == x)) return 0;
    const F t = x * (F)((uint64_t)1 << r);
    if (t >= (F)2147483648.0) return INT32_MAX;
    if (t <= (F)-2147483648.0) return INT32_MIN;
    int64_t i = (int64_t)t; // truncated; t - i is exact
    const F rest = t - (F)i;
    if (rest >= (F)0.5) ++i;
    if (rest <= (F)-0.5) --i;
    return sat64(i);
}

// Largest radix 0..31 not above r that holds every result of the inverse trigonometric
// functions (|result| <= pi < 4, radix 29) and of the logarithms (|result| < 32, radix 26).
constexpr int inverse_radix(int r) noexcept {
    return r < 29 ? r : 29;
}
constexpr int log_radix(int r) noexcept {
    return r < 26 ? r : 26;
}

} // namespace detail

// fixed<R>: a value at radix R (R fraction bits, 0..31) in one int32_t. Range
// -2^31 / 2^R .. (2^31 - 1) / 2^R, step 2^-R (fixed<16>: -32768.0 .. 32767.99998).
// Every operation is defined for every value: nothing wraps, nothing is undefined.
template <int R> class fixed {
    static_assert(R >= 0 && R <= 31, "qx::fixed<R>: the radix R must be 0..31");

  public:
    static constexpr int radix = R;

    // Zero.
    constexpr fixed() noexcept : v_(0) {}

    // The value with this raw int32_t (raw / 2^R), unchanged.
    static constexpr fixed from_raw(int32_t raw) noexcept {
        fixed f;
        f.v_ = raw;
        return f;
    }
    constexpr int32_t raw() const noexcept { return v_; }

    // From an integer: exact when it fits, otherwise saturated to the nearer bound
    // (fixed<16>(40000) is the largest value, 32767.99998).
    template <class I, detail::if_int<I> = 0>
    explicit constexpr fixed(I i) noexcept : v_(detail::int_to_raw(i, R)) {}

    // From a floating value: rounded to nearest, ties away from zero; saturated beyond the
    // range; NaN gives 0. Meant for constants (at run time it is floating-point code).
    template <class F, detail::if_float<F> = 0>
    explicit constexpr fixed(F x) noexcept : v_(detail::float_to_raw(x, R)) {}

    // From another radix S: to a higher radix exact when it fits, saturated otherwise; to a
    // lower radix rounded to nearest, ties away from zero. Never wraps.
    template <int S> explicit constexpr fixed(fixed<S> x) noexcept : v_(rescale<S>(x.raw())) {}

    // To floating point: double is exact; float is the raw value rounded to float
    // (nearest, ties to even), scaled exactly.
    explicit constexpr operator double() const noexcept {
        return (double)v_ / (double)((uint64_t)1 << R);
    }
    explicit constexpr operator float() const noexcept {
        return (float)v_ / (float)((uint64_t)1 << R);
    }

    // To an integer type: truncated toward zero (as a floating value converts), saturated
    // to the target's range (a negative value to an unsigned type gives 0).
    template <class I, detail::if_int<I> = 0> explicit constexpr operator I() const noexcept {
        const int64_t m = v_;
        const int64_t t = m >= 0 ? m >> R : -((-m) >> R);
        if (t < 0 && (I)-1 > (I)0) return (I)0;
        const unsigned bits = sizeof(I) * 8u - ((I)-1 < (I)0 ? 1u : 0u);
        if (bits < 32u) {
            const int64_t top = (int64_t)(((uint64_t)1 << bits) - 1u);
            const int64_t bottom = (I)-1 < (I)0 ? -top - 1 : 0;
            if (t > top) return (I)top;
            if (t < bottom) return (I)bottom;
        }
        return (I)t;
    }

    // Saturating arithmetic. + and - are exact or saturate; * is qx_mul and / is qx_div at R
    // (rounded to nearest, ties away from zero, saturated; x / 0 gives QX_POS_INF for
    // x >= 0 and QX_NEG_INF otherwise). Unary minus saturates: -lowest() is max().
    friend constexpr fixed operator+(fixed a, fixed b) noexcept {
        return from_raw(detail::add_sat(a.v_, b.v_));
    }
    friend constexpr fixed operator-(fixed a, fixed b) noexcept {
        return from_raw(detail::sub_sat(a.v_, b.v_));
    }
    friend constexpr fixed operator*(fixed a, fixed b) noexcept {
        return from_raw(detail::constant_evaluated() ? detail::mul_c(a.v_, b.v_, R)
                                                     : qx_mul(a.v_, b.v_, (uint32_t)R));
    }
    friend constexpr fixed operator/(fixed a, fixed b) noexcept {
        return from_raw(detail::constant_evaluated() ? detail::div_c(a.v_, b.v_, R)
                                                     : qx_div(a.v_, b.v_, (uint32_t)R));
    }
    constexpr fixed operator-() const noexcept {
        return from_raw(v_ == INT32_MIN ? INT32_MAX : -v_);
    }
    constexpr fixed operator+() const noexcept { return *this; }
    constexpr fixed& operator+=(fixed b) noexcept { return *this = *this + b; }
    constexpr fixed& operator-=(fixed b) noexcept { return *this = *this - b; }
    constexpr fixed& operator*=(fixed b) noexcept { return *this = *this * b; }
    constexpr fixed& operator/=(fixed b) noexcept { return *this = *this / b; }

    friend constexpr bool operator==(fixed a, fixed b) noexcept { return a.v_ == b.v_; }
    friend constexpr bool operator!=(fixed a, fixed b) noexcept { return a.v_ != b.v_; }
    friend constexpr bool operator<(fixed a, fixed b) noexcept { return a.v_ < b.v_; }
    friend constexpr bool operator<=(fixed a, fixed b) noexcept { return a.v_ <= b.v_; }
    friend constexpr bool operator>(fixed a, fixed b) noexcept { return a.v_ > b.v_; }
    friend constexpr bool operator>=(fixed a, fixed b) noexcept { return a.v_ >= b.v_; }
#if QX_HPP_HAS_COMPARE
    friend constexpr std::strong_ordering operator<=>(fixed a, fixed b) noexcept {
        return a.v_ <=> b.v_;
    }
#endif

  private:
    template <int S> static constexpr int32_t rescale(int32_t x) noexcept {
        if constexpr (S < R) {
            constexpr int k = R - S;
            if (x > (INT32_MAX >> k)) return INT32_MAX;
            if (x < (INT32_MIN >> k)) return INT32_MIN;
            return (int32_t)((uint32_t)x << k);
        } else {
            return (int32_t)detail::shift_round(x, S - R);
        }
    }

    int32_t v_;
};

// ---- Angles ------------------------------------------------------------------------------

// angle: a BAM turn, 65536 steps per turn (0x4000 is 90 degrees); + and - wrap modulo a
// turn, as every bit pattern is an angle.
class angle {
  public:
    constexpr angle() noexcept : bam_(0) {}
    static constexpr angle from_bam(uint16_t bam) noexcept {
        angle a;
        a.bam_ = bam;
        return a;
    }
    constexpr uint16_t bam() const noexcept { return bam_; }

    // Whole degrees (any int32_t) to the nearest step: qx_deg_int_to_bam, constexpr.
    static constexpr angle degrees(int32_t deg) noexcept {
        if ((uint32_t)deg + 32767u > 65534u) deg %= 360; // beyond +-32767: reduce first
        const int32_t scaled = deg * (int32_t)65536;     // |deg| <= 32767: fits
        return from_bam((uint16_t)((uint32_t)((deg >= 0 ? scaled + 180 : scaled - 180) / 360)));
    }
    // Degrees or radians at any radix: qx_deg_to_bam and qx_rad_to_bam (the argument range
    // and rounding documented there: within 0.57 of a step).
    template <int R> static angle degrees(fixed<R> deg) noexcept {
        return from_bam(qx_deg_to_bam(deg.raw(), (uint32_t)R));
    }
    template <int R> static angle radians(fixed<R> rad) noexcept {
        return from_bam(qx_rad_to_bam(rad.raw(), (uint32_t)R));
    }

    friend constexpr angle operator+(angle a, angle b) noexcept {
        return from_bam((uint16_t)(a.bam_ + b.bam_));
    }
    friend constexpr angle operator-(angle a, angle b) noexcept {
        return from_bam((uint16_t)(a.bam_ - b.bam_));
    }
    constexpr angle operator-() const noexcept { return from_bam((uint16_t)(0u - bam_)); }
    constexpr angle& operator+=(angle b) noexcept { return *this = *this + b; }
    constexpr angle& operator-=(angle b) noexcept { return *this = *this - b; }
    friend constexpr bool operator==(angle a, angle b) noexcept { return a.bam_ == b.bam_; }
    friend constexpr bool operator!=(angle a, angle b) noexcept { return a.bam_ != b.bam_; }

  private:
    uint16_t bam_;
};

// ---- Functions ---------------------------------------------------------------------------
// Each calls the C function named beside it with the radix of its argument type; accuracy,
// rounding and special values are those documented in qx_math.h.

// Sine, cosine, tangent of an angle: fixed<16> (qx_sin_bam, qx_cos_bam, qx_tan_bam; the
// tangent poles give QX_POS_INF / QX_NEG_INF raw).
inline fixed<16> sin(angle a) noexcept {
    return fixed<16>::from_raw(qx_sin_bam(a.bam()));
}
inline fixed<16> cos(angle a) noexcept {
    return fixed<16>::from_raw(qx_cos_bam(a.bam()));
}
inline fixed<16> tan(angle a) noexcept {
    return fixed<16>::from_raw(qx_tan_bam(a.bam()));
}

// Sine, cosine, tangent of radians at any radix: fixed<16> (qx_sin, qx_cos, qx_tan; the
// angle must lie within -32768.0 .. 32767.99998 rad, see there).
template <int R> fixed<16> sin(fixed<R> rad) noexcept {
    return fixed<16>::from_raw(qx_sin(rad.raw(), (uint32_t)R));
}
template <int R> fixed<16> cos(fixed<R> rad) noexcept {
    return fixed<16>::from_raw(qx_cos(rad.raw(), (uint32_t)R));
}
template <int R> fixed<16> tan(fixed<R> rad) noexcept {
    return fixed<16>::from_raw(qx_tan(rad.raw(), (uint32_t)R));
}

// Square root, fixed<R> (QX_sqrt, correctly rounded); a negative argument gives the raw
// QX_DOMAIN_ERROR, which is fixed<R>'s lowest value.
template <int R> fixed<R> sqrt(fixed<R> x) noexcept {
    return fixed<R>::from_raw(QX_sqrt(x.raw(), (uint32_t)R));
}
// Hypotenuse, fixed<R>: QX_hypot (correctly rounded; QX_POS_INF when it does not fit) and
// QX_hypot_fast8 (no multiplication, within -0.12% .. +0.14%).
template <int R> fixed<R> hypot(fixed<R> x, fixed<R> y) noexcept {
    return fixed<R>::from_raw(QX_hypot(x.raw(), y.raw()));
}
template <int R> fixed<R> hypot_fast(fixed<R> x, fixed<R> y) noexcept {
    return fixed<R>::from_raw(QX_hypot_fast8(x.raw(), y.raw()));
}

// Inverse trigonometry: radians as fixed<R> for R up to 29, as fixed<29> for R = 30 and 31
// (pi does not fit there), so no result wraps (QX_asin, QX_acos, QX_atan, QX_atan2).
template <int R> fixed<detail::inverse_radix(R)> asin(fixed<R> x) noexcept {
    constexpr int O = detail::inverse_radix(R);
    return fixed<O>::from_raw(QX_asin(x.raw(), (uint32_t)R, (uint32_t)O));
}
template <int R> fixed<detail::inverse_radix(R)> acos(fixed<R> x) noexcept {
    constexpr int O = detail::inverse_radix(R);
    return fixed<O>::from_raw(QX_acos(x.raw(), (uint32_t)R, (uint32_t)O));
}
template <int R> fixed<detail::inverse_radix(R)> atan(fixed<R> x) noexcept {
    constexpr int O = detail::inverse_radix(R);
    return fixed<O>::from_raw(QX_atan(x.raw(), (uint32_t)R, (uint32_t)O));
}
template <int R> fixed<detail::inverse_radix(R)> atan2(fixed<R> y, fixed<R> x) noexcept {
    constexpr int O = detail::inverse_radix(R);
    return fixed<O>::from_raw(QX_atan2(y.raw(), x.raw(), (uint32_t)O));
}

// Logarithms: fixed<R> for R up to 26, fixed<26> for R = 27..31 (|log2| < 32 fits there),
// so no result wraps (QX_log2, QX_ln, QX_log10). An argument of 0 or less gives the raw
// sentinel of the C function (QX_LOG2_MIN for log2: -32767.0 as fixed<16>).
template <int R> fixed<detail::log_radix(R)> log2(fixed<R> x) noexcept {
    constexpr int O = detail::log_radix(R);
    return fixed<O>::from_raw(QX_log2(x.raw(), (uint32_t)R, (uint32_t)O));
}
template <int R> fixed<detail::log_radix(R)> ln(fixed<R> x) noexcept {
    constexpr int O = detail::log_radix(R);
    return fixed<O>::from_raw(QX_ln(x.raw(), (uint32_t)R, (uint32_t)O));
}
template <int R> fixed<detail::log_radix(R)> log10(fixed<R> x) noexcept {
    constexpr int O = detail::log_radix(R);
    return fixed<O>::from_raw(QX_log10(x.raw(), (uint32_t)R, (uint32_t)O));
}

// Exponentials, fixed<R> (QX_EXP, QX_pow2, QX_POW10): a result too large for R gives
// QX_POS_INF raw (max()), one below a step gives 0.
template <int R> fixed<R> exp(fixed<R> x) noexcept {
    return fixed<R>::from_raw(QX_EXP(x.raw(), (uint32_t)R));
}
template <int R> fixed<R> pow2(fixed<R> x) noexcept {
    return fixed<R>::from_raw(QX_pow2(x.raw(), (uint32_t)R));
}
template <int R> fixed<R> pow10(fixed<R> x) noexcept {
    return fixed<R>::from_raw(QX_POW10(x.raw(), (uint32_t)R));
}

// ---- Text --------------------------------------------------------------------------------

#if QX_HPP_HAS_ERRC
using errc = std::errc;
#else
// The std::errc values that the text functions report (distinct and non-zero).
enum class errc : int { invalid_argument = 22, result_out_of_range = 34, value_too_large = 75 };
#endif

struct to_chars_result {
    char* ptr;
    errc ec;
};
struct from_chars_result {
    const char* ptr;
    errc ec;
};

// to_chars: v in decimal with prec fraction digits into [first, last), no NUL (the text of
// qx_format: rounded to nearest, ties away from zero, no "-0"). The default prec is
// QX_FORMAT_EXACT_PREC(R), the fewest digits that from_chars reads back to v. Success:
// {end of the text, errc()}. Too small a range: {last, errc::value_too_large}; prec outside
// 0 .. QX_FORMAT_PREC_MAX: {last, errc::invalid_argument}; the range's contents are then
// unspecified.
template <int R>
to_chars_result to_chars(char* first, char* last, fixed<R> v,
                         int prec = QX_FORMAT_EXACT_PREC(R)) noexcept {
    char text[1 + 10 + 1 + QX_FORMAT_PREC_MAX + 1];
    const int n = qx_format(text, sizeof text, v.raw(), (uint32_t)R, prec);
    if (n < 0) return {last, errc::invalid_argument};
    if (last - first < n) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = text[i];
    return {first + n, errc()};
}

// from_chars: a decimal number at the start of [first, last), as std::from_chars reads one:
// no leading white space and no '+'; then an optional '-' and the digits of qx_parse's
// grammar, rounded to nearest at R (ties away from zero) from all the digits.
// Success: v set, {after the number, errc()}. No number: v untouched,
// {first, errc::invalid_argument}. Out of range: v untouched,
// {after the number, errc::result_out_of_range}.
template <int R>
from_chars_result from_chars(const char* first, const char* last, fixed<R>& v) noexcept {
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const char* end = first;
    int status = QX_PARSE_NONE;
    const int32_t raw = qx_parse_range(first, last, &end, (uint32_t)R, &status);
    if (status == QX_PARSE_NONE) return {first, errc::invalid_argument};
    if (status == QX_PARSE_RANGE) return {end, errc::result_out_of_range};
    v = fixed<R>::from_raw(raw);
    return {end, errc()};
}

// ---- Literals ----------------------------------------------------------------------------
// using namespace qx::literals; 9.81_q16 is fixed<16>(9.81) and 3_q8 is fixed<8>(3),
// rounded and saturated like the constructors, at compile time.
namespace literals {
#define QX_HPP_LITERAL(R)                                                                          \
    constexpr fixed<R> operator""_q##R(long double x) noexcept {                                   \
        return fixed<R>(x);                                                                        \
    }                                                                                              \
    constexpr fixed<R> operator""_q##R(unsigned long long i) noexcept {                            \
        return fixed<R>(i);                                                                        \
    }
QX_HPP_LITERAL(0)
QX_HPP_LITERAL(1)
QX_HPP_LITERAL(2)
QX_HPP_LITERAL(3)
QX_HPP_LITERAL(4)
QX_HPP_LITERAL(5)
QX_HPP_LITERAL(6)
QX_HPP_LITERAL(7)
QX_HPP_LITERAL(8)
QX_HPP_LITERAL(9)
QX_HPP_LITERAL(10)
QX_HPP_LITERAL(11)
QX_HPP_LITERAL(12)
QX_HPP_LITERAL(13)
QX_HPP_LITERAL(14)
QX_HPP_LITERAL(15)
QX_HPP_LITERAL(16)
QX_HPP_LITERAL(17)
QX_HPP_LITERAL(18)
QX_HPP_LITERAL(19)
QX_HPP_LITERAL(20)
QX_HPP_LITERAL(21)
QX_HPP_LITERAL(22)
QX_HPP_LITERAL(23)
QX_HPP_LITERAL(24)
QX_HPP_LITERAL(25)
QX_HPP_LITERAL(26)
QX_HPP_LITERAL(27)
QX_HPP_LITERAL(28)
QX_HPP_LITERAL(29)
QX_HPP_LITERAL(30)
QX_HPP_LITERAL(31)
#undef QX_HPP_LITERAL
} // namespace literals

} // namespace qx

#if QX_HPP_HAS_LIMITS
// fixed<R> as a bounded, exact, signed binary type: lowest() and min() are the most
// negative value (raw INT32_MIN), max() raw INT32_MAX, epsilon() one step (raw 1).
namespace std {
template <int R> class numeric_limits<qx::fixed<R>> {
    using T = qx::fixed<R>;

  public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = R == 0;
    static constexpr bool is_exact = true;
    static constexpr bool has_infinity = false;
    static constexpr bool has_quiet_NaN = false;
    static constexpr bool has_signaling_NaN = false;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr int radix = 2;
    static constexpr int digits = 31;  // value bits
    static constexpr int digits10 = 9; // floor(31 * log10 2)
    static constexpr int min_exponent = 0;
    static constexpr int min_exponent10 = 0;
    static constexpr int max_exponent = 0;
    static constexpr int max_exponent10 = 0;
    static constexpr T min() noexcept { return T::from_raw(INT32_MIN); }
    static constexpr T lowest() noexcept { return T::from_raw(INT32_MIN); }
    static constexpr T max() noexcept { return T::from_raw(INT32_MAX); }
    static constexpr T epsilon() noexcept { return T::from_raw(1); }
    static constexpr T round_error() noexcept { return T::from_raw(1); }
    static constexpr T infinity() noexcept { return T(); }
    static constexpr T quiet_NaN() noexcept { return T(); }
    static constexpr T signaling_NaN() noexcept { return T(); }
    static constexpr T denorm_min() noexcept { return T::from_raw(1); }
};
} // namespace std
#endif

#endif // QX_MATH_HPP
