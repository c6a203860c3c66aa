// inputs.cpp - generation of the benchmark input distributions.
#include "inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <unordered_set>

namespace qx_bench {
namespace {

// Length of the sets made by draw() and pairs(). every() ignores it and returns hi - lo + 1
// values, so unit_all has 131073 entries and degi_32767 has 65535.
constexpr std::size_t kSetSize = 65536;
constexpr double kPi = std::numbers::pi;

// splitmix64: small, fast and good enough to scatter benchmark inputs; fixed seeds keep
// every set identical from run to run.
struct Rng {
    uint64_t s;
    // Moves the state on by a fixed step and mixes a copy of it. The arithmetic is unsigned, so
    // overflow wraps as intended, and equal seeds give equal sequences.
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 .. n - 1; n must not be 0.
    uint32_t below(uint32_t n) { return (uint32_t)(next() % n); }
    int64_t between(int64_t lo, int64_t hi) { // inclusive
        // Needs lo <= hi. The width is computed in 64 bits because the whole int32_t range has
        // 2^32 values, one more than uint32_t can hold. For -360 .. 360 the draw is reduced modulo
        // 721 and shifted down by 360.
        return lo + (int64_t)(next() % (uint64_t)(hi - lo + 1));
    }
    // The shift leaves 53 bits, exactly what a double's significand holds, and the factor 2^-53
    // brings them into 0 .. 1 with 1 excluded.
    double real(double lo, double hi) { return lo + (hi - lo) * (double)(next() >> 11) * 0x1p-53; }
    // One draw decides the sign by its lowest bit. In sign(log_uniform(...)) the magnitude is
    // drawn first, as the argument is evaluated before the body runs; changing that order changes
    // the sets.
    int32_t sign(int32_t m) { return (next() & 1) ? -m : m; }
};

int32_t raw(double v) { // v at radix 16, rounded, clamped to the int32_t range
    const double s = std::round(v * 65536.0);
    // Clamping comes before the cast because converting an out-of-range double to int32_t is
    // undefined. raw(0.25) is 16384, while raw(32768.0) would be 2147483648 and becomes INT32_MAX.
    return s >= 2147483647.0 ? INT32_MAX : s <= -2147483648.0 ? INT32_MIN : (int32_t)s;
}

// Log-uniform magnitude in [lo, hi] (raw, 1 <= lo <= hi).
int32_t log_uniform(Rng& rng, double lo, double hi) {
    // A uniform draw between the logarithms gives each octave the same share of values.
    // exp(log(hi)) may round to just above hi, so the clamp keeps the result in range and the cast
    // defined.
    return (int32_t)std::clamp(std::round(std::exp(rng.real(std::log(lo), std::log(hi)))), lo, hi);
}

template <class T> void shuffle(std::vector<T>& v, uint64_t seed) {
    Rng rng{seed};
    // Fisher-Yates from the back: slot i - 1 swaps with one of the slots 0 .. i - 1, itself
    // included. Vectors of zero or one element are left alone.
    for (std::size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[rng.below((uint32_t)i)]);
}

// kSetSize draws, distinct as long as the distribution offers new values (after 8 draws
// in a row give only values already drawn, repeats are accepted), in the order drawn.
template <class Gen> I32Set draw(Gen gen) {
    I32Set out;
    std::unordered_set<int32_t> seen;
    out.reserve(kSetSize);
    int misses = 0;
    while (out.size() < kSetSize) {
        int32_t v = gen();
        // insert() runs first, so every value is recorded. Each output slot costs at most nine
        // draws, which guarantees an end even for degi_360, whose 721 values must fill 65536
        // slots.
        if (seen.insert(v).second || misses >= 8) {
            out.push_back(v);
            misses = 0;
        } else {
            ++misses;
        }
    }
    return out;
}

I32Set every(int64_t lo, int64_t hi, uint64_t seed) { // each value once, shuffled
    I32Set v;
    for (int64_t x = lo; x <= hi; ++x)
        v.push_back((int32_t)x);
    shuffle(v, seed);
    return v;
}

I32Set uniform(double lo, double hi, uint64_t seed) {
    Rng rng{seed};
    // raw() turns the bounds into integers first, so both ends can be drawn. The lambda holds rng
    // by reference, so its state advances from draw to draw.
    return draw([&] { return (int32_t)rng.between(raw(lo), raw(hi)); });
}

I32Set signed_log(double lo, double hi, uint64_t seed) {
    Rng rng{seed};
    // Bounds are scaled to raw units and the lower one is kept at 1 or more, so the logarithm is
    // never taken of 0 and no set made here contains 0.
    return draw([&] { return rng.sign(log_uniform(rng, std::max(1.0, lo * 65536), hi * 65536)); });
}

// Within +-spread raw units of one of the centres (each draw picks one uniformly).
I32Set near(const std::vector<double>& centres, int32_t spread, uint64_t seed) {
    Rng rng{seed};
    return draw([&] {
        const int64_t c = raw(centres[rng.below((uint32_t)centres.size())]);
        // The sum is formed in 64 bits and then clamped, so a centre near the end of the int32_t
        // range cannot overflow. With 17 centres and a spread of 256 there are 17 * 513 = 8721
        // possible values, so rad_zeros repeats some.
        return (int32_t)std::clamp<int64_t>(c + rng.between(-spread, spread), INT32_MIN, INT32_MAX);
    });
}

std::vector<double> multiples(double step, double offset, int k) { // offset + j*step, |j| <= k
    std::vector<double> c;
    // Yields 2k + 1 centres. multiples(180, 90, 8) runs from 90 - 1440 = -1350 to 90 + 1440 =
    // 1530.
    for (int j = -k; j <= k; ++j)
        c.push_back(offset + j * step);
    return c;
}

} // namespace

// The set is built on the first call and kept, so later calls return the same object. as_f32()
// depends on that, as it uses the set's address as its key.
#define QX_SET(name, ...)                                                                          \
    const I32Set& name() {                                                                         \
        static const I32Set v = __VA_ARGS__;                                                       \
        return v;                                                                                  \
    }

// The last number in these rows is the seed, and no two sets share one. Changing a seed changes
// the inputs and with them every figure measured on that set.
QX_SET(any_i32, uniform(-32768.0, 32768.0, 1))
QX_SET(rad_pi, uniform(-kPi, kPi, 2))
QX_SET(rad_64, uniform(-64, 64, 3))
QX_SET(rad_log, signed_log(1.0 / 4096, 64, 4))
QX_SET(rad_zeros, near(multiples(kPi, 0, 8), 256, 5))
QX_SET(rad_halves, near(multiples(kPi, kPi / 2, 8), 256, 6))
QX_SET(rad_poles, near(multiples(kPi, kPi / 2, 8), 2032, 7))
QX_SET(deg_180, uniform(-180, 180, 8))
QX_SET(deg_3600, uniform(-3600, 3600, 9))
QX_SET(deg_log, signed_log(1.0 / 256, 32767, 36))
QX_SET(deg_zeros, near(multiples(180, 0, 8), 14000, 10))
QX_SET(deg_halves, near(multiples(180, 90, 8), 14000, 11))
QX_SET(deg_poles, near(multiples(180, 90, 8), 32768, 12))
QX_SET(bam_all, every(0, 65535, 13))
QX_SET(bam_axes, [] {
    I32Set v = near({0, 0.25, 0.5, 0.75}, 1024, 14); // centres in raw units of 65536
    // Offsets around centre 0 go down to -1024. The mask wraps them to the top of the turn, so -1
    // becomes 65535.
    for (int32_t& a : v)
        a &= 0xFFFF;
    return v;
}())
QX_SET(bam_poles, [] {
    I32Set v = near({0.25, 0.75}, 1024, 15);
    for (int32_t& a : v)
        a &= 0xFFFF;
    return v;
}())
QX_SET(degi_360, [] {
    Rng rng{16};
    return draw([&] { return (int32_t)rng.between(-360, 360); });
}())
QX_SET(degi_32767, every(-32767, 32767, 17))
QX_SET(unit_all, every(-65536, 65536, 18))
QX_SET(unit_ends, [] {
    // 240 magnitudes with two signs make 480 different values, so this set consists mostly of
    // repeats.
    Rng rng{19};
    return draw([&] { return rng.sign((int32_t)rng.between(65297, 65536)); });
}())
QX_SET(unit_zero, uniform(-0.1, 0.1, 20))
QX_SET(atan_64, uniform(-64, 64, 21))
QX_SET(signed_log12, signed_log(1.0 / 4096, 4096, 22))
QX_SET(atan_zero, uniform(-0.084, 0.084, 23))
QX_SET(pos_uniform, uniform(0, 32768.0, 24))
QX_SET(pos_log, [] {
    Rng rng{25};
    return draw([&] { return log_uniform(rng, 1, 2147483647.0); });
}())
QX_SET(pos_small, [] {
    Rng rng{26};
    return draw([&] { return (int32_t)rng.between(0, 1023); });
}())
QX_SET(near_one, uniform(0.99, 1.01, 27))
QX_SET(exp_fit, uniform(-11, 10.4, 28))
QX_SET(exp_wide, uniform(-16, 15, 29))
QX_SET(near_zero, uniform(-0.01, 0.01, 30))
QX_SET(pow2_fit, uniform(-16, 15, 31))
QX_SET(pow2_whole, near(multiples(1, 0, 8), 64, 32))
QX_SET(pow10_fit, uniform(-4.8, 4.5, 33))
QX_SET(pow10_4, uniform(-4, 4, 34))
QX_SET(text_log, signed_log(1.0 / 65536, 32767, 35))

namespace {
// kSetSize pairs from a generator, the first operand distinct while it can be.
template <class Gen> I32PairSet pairs(uint64_t seed, Gen gen) {
    Rng rng{seed};
    I32PairSet p;
    std::unordered_set<int32_t> seen;
    int misses = 0;
    while (p.a.size() < kSetSize) {
        auto [a, b] = gen(rng);
        // Only the first operand is checked for repeats, and a rejected pair loses both operands.
        // As in draw(), the ninth repeat in a row is accepted.
        if (!seen.insert(a).second && misses++ < 8) continue;
        misses = 0;
        p.a.push_back(a);
        p.b.push_back(b);
    }
    return p;
}
int32_t uni(Rng& rng, double lo, double hi) {
    return (int32_t)rng.between(raw(lo), raw(hi));
}
} // namespace

// The expression is variadic because the commas inside std::pair{...} would otherwise split it
// into several macro arguments. Braces evaluate from left to right, so the first operand always
// takes its random numbers first.
#define QX_PAIRS(name, seed, ...)                                                                  \
    const I32PairSet& name() {                                                                     \
        static const I32PairSet p = pairs(seed, [](Rng& rng) { return __VA_ARGS__; });             \
        return p;                                                                                  \
    }

QX_PAIRS(any_pairs, 40, std::pair{(int32_t)(uint32_t)rng.next(), (int32_t)(uint32_t)rng.next()})
QX_PAIRS(square_100, 41, std::pair{uni(rng, -100, 100), uni(rng, -100, 100)})
QX_PAIRS(log12_pairs, 42,
         std::pair{rng.sign(log_uniform(rng, 16, 4096 * 65536.0)),
                   rng.sign(log_uniform(rng, 16, 4096 * 65536.0))})
QX_PAIRS(near_x_axis, 43, [&] {
    const int32_t x = uni(rng, -100, 100);
    // x / 256 is an integer division in raw units: x = 1000 gives 3, scaled by a factor in -1 .. 1
    // and truncated. For |x| below 256, y is 0.
    return std::pair{(int32_t)(x / 256 * (rng.real(-1, 1))), x};
}())
QX_PAIRS(near_diagonal, 44, [&] {
    const int32_t x = uni(rng, -100, 100);
    return std::pair{rng.sign((int32_t)(x * 0.999)), x};
}())
QX_PAIRS(mul_log, 45,
         std::pair{rng.sign(log_uniform(rng, 256, 128 * 65536.0)),
                   rng.sign(log_uniform(rng, 256, 128 * 65536.0))})
QX_PAIRS(mul_small, 46, std::pair{uni(rng, -2, 2), uni(rng, -2, 2)})
QX_PAIRS(div32_pairs, 47,
         std::pair{rng.sign(log_uniform(rng, 1, 32767)), rng.sign(log_uniform(rng, 1, 32767))})
QX_PAIRS(morph_pairs, 48, std::pair{(int32_t)rng.below(65536), (int32_t)rng.below(65536)})

// ---- Floating-point views ---------------------------------------------------------------
// Cached per source set; the map is only touched while preparing, never while timing.
const std::vector<float>& as_f32(const I32Set& set) {
    static std::map<const I32Set*, std::vector<float>> cache;
    // Keyed by address, so the argument must be a set that lives on unchanged, as those above do.
    // Map nodes do not move on later insertions, which keeps returned references valid.
    auto [it, fresh] = cache.try_emplace(&set);
    if (fresh)
        for (int32_t x : set)
            it->second.push_back((float)(x / 65536.0));
    return it->second;
}

const F32PairSet& as_f32(const I32PairSet& set) {
    static std::map<const I32PairSet*, F32PairSet> cache;
    auto [it, fresh] = cache.try_emplace(&set);
    if (fresh)
        for (std::size_t i = 0; i < set.a.size(); ++i) {
            it->second.a.push_back((float)(set.a[i] / 65536.0));
            it->second.b.push_back((float)(set.b[i] / 65536.0));
        }
    return it->second;
}

namespace {
TextSet texts(const I32Set& values) {
    TextSet s;
    for (int32_t x : values) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.5f", x / 65536.0);
        s.text.emplace_back(buf);
    }
    // Pointers are taken only once all strings are in place: growing the vector moves the strings,
    // and short ones keep their characters inside the object. Moving the finished TextSet keeps
    // the pointers valid; a copy's pointers would still refer to the source.
    for (const std::string& str : s.text)
        s.ptr.push_back(str.c_str());
    return s;
}
} // namespace

const TextSet& texts_any() {
    static const TextSet t = texts(any_i32());
    return t;
}
const TextSet& texts_log() {
    static const TextSet t = texts(text_log());
    return t;
}

} // namespace qx_bench
