// inputs.cpp - generation of the fixed benchmark input sets.
#include "inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <unordered_set>

namespace qx_bench {
namespace {

constexpr std::size_t kSetSize = 65536;

// splitmix64: small, fast and good enough to scatter benchmark inputs; fixed seeds keep
// every set identical from run to run.
struct Rng {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return (uint32_t)(next() % n); }
    int32_t between(int32_t lo, int32_t hi) { // inclusive
        return (int32_t)((int64_t)lo + (int64_t)(next() % (uint64_t)((int64_t)hi - lo + 1)));
    }
    // A magnitude with its top bit at a uniformly chosen position 0..max_bit: log-uniform.
    uint32_t log_uniform(unsigned max_bit) {
        unsigned k = below(max_bit + 1);
        uint32_t top = 1u << k;
        return top | (uint32_t)(next() & (top - 1));
    }
};

template <class T> void shuffle(std::vector<T>& v, uint64_t seed) {
    Rng rng{seed};
    for (std::size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[rng.below((uint32_t)i)]);
}

// Draws until `n` distinct values are collected, keeping the order of first appearance.
template <class Gen> I32Set distinct(std::size_t n, Gen gen) {
    I32Set out;
    std::unordered_set<int32_t> seen;
    out.reserve(n);
    while (out.size() < n) {
        int32_t v = gen();
        if (seen.insert(v).second) out.push_back(v);
    }
    return out;
}

I32Set shuffled_range(int32_t lo, int32_t hi, uint64_t seed) {
    I32Set v;
    for (int64_t x = lo; x <= hi; ++x)
        v.push_back((int32_t)x);
    shuffle(v, seed);
    return v;
}

I32Set uniform(int32_t lo, int32_t hi, uint64_t seed) {
    Rng rng{seed};
    return distinct(kSetSize, [&] { return rng.between(lo, hi); });
}

} // namespace

const I32Set& bam_angles() {
    static const I32Set v = shuffled_range(0, 65535, 1);
    return v;
}

// BAM angle a (read as signed, -32768..32767) as s15.16 radians, rounded: distinct values
// because 2*pi > 1 step per angle.
const I32Set& rad_r16() {
    static const I32Set v = [] {
        I32Set r;
        for (int32_t a : bam_angles())
            r.push_back((int32_t)std::lround((int16_t)(uint16_t)a * 2.0 * std::numbers::pi));
        return r;
    }();
    return v;
}

const I32Set& deg_r16() {
    static const I32Set v = [] {
        I32Set r;
        for (int32_t a : bam_angles())
            r.push_back((int16_t)(uint16_t)a * 360);
        return r;
    }();
    return v;
}

const I32Set& deg_int() {
    static const I32Set v = shuffled_range(-32767, 32767, 2);
    return v;
}

const I32Set& unit_r16() {
    static const I32Set v = shuffled_range(-65536, 65536, 3);
    return v;
}

const I32Set& positive_r16() {
    static const I32Set v = [] {
        Rng rng{4};
        return distinct(kSetSize, [&] { return (int32_t)rng.log_uniform(30); });
    }();
    return v;
}

const I32Set& signed_r16() {
    static const I32Set v = [] {
        Rng rng{5};
        return distinct(kSetSize, [&] {
            int32_t m = (int32_t)rng.log_uniform(23);
            return (rng.next() & 1) ? -m : m;
        });
    }();
    return v;
}

const I32Set& exp_arg_r16() {
    static const I32Set v = uniform(-655360, 681000, 6);
    return v;
}

const I32Set& pow2_arg_r16() {
    static const I32Set v = uniform(-16 * 65536, 15 * 65536 - 1, 7);
    return v;
}

const I32Set& pow10_arg_r16() {
    static const I32Set v = uniform(-314573, 294912, 8);
    return v;
}

const I32Set& any_i32() {
    static const I32Set v = uniform(INT32_MIN, INT32_MAX, 9);
    return v;
}

namespace {
// Pairs from a generator, distinct as pairs (the first operand alone is also distinct).
template <class Gen> I32PairSet pairs(uint64_t seed, Gen gen) {
    Rng rng{seed};
    I32PairSet p;
    std::unordered_set<int32_t> seen;
    while (p.a.size() < kSetSize) {
        auto [a, b] = gen(rng);
        if (!seen.insert(a).second) continue;
        p.a.push_back(a);
        p.b.push_back(b);
    }
    return p;
}
int32_t with_sign(Rng& rng, uint32_t m) {
    return (rng.next() & 1) ? -(int32_t)m : (int32_t)m;
}
} // namespace

const I32PairSet& mul_pairs() {
    static const I32PairSet p = pairs(10, [](Rng& rng) {
        // |a| < 2^ka+1, |b| < 2^kb+1 with ka + kb <= 44: the product stays below 2^46,
        // so the s15.16 result stays below 2^30.
        unsigned ka = rng.below(24);
        unsigned kb = rng.below(std::min(23u, 44u - ka) + 1);
        uint32_t ma = (1u << ka) | (uint32_t)(rng.next() & ((1u << ka) - 1));
        uint32_t mb = (1u << kb) | (uint32_t)(rng.next() & ((1u << kb) - 1));
        return std::pair{with_sign(rng, ma), with_sign(rng, mb)};
    });
    return p;
}

const I32PairSet& any_pairs() {
    static const I32PairSet p = pairs(11, [](Rng& rng) {
        return std::pair{(int32_t)(uint32_t)rng.next(), (int32_t)(uint32_t)rng.next()};
    });
    return p;
}

const I32PairSet& div_pairs() {
    static const I32PairSet p = pairs(12, [](Rng& rng) {
        // quotient a / b * 2^16 below 2^30: top bit of a at most 13 above that of b.
        unsigned kb = rng.below(30);
        unsigned ka = rng.below(std::min(30u, kb + 13) + 1);
        uint32_t ma = (1u << ka) | (uint32_t)(rng.next() & ((1u << ka) - 1));
        uint32_t mb = (1u << kb) | (uint32_t)(rng.next() & ((1u << kb) - 1));
        return std::pair{with_sign(rng, ma), with_sign(rng, mb)};
    });
    return p;
}

const I32PairSet& atan2_pairs() {
    static const I32PairSet p = pairs(13, [](Rng& rng) {
        return std::pair{with_sign(rng, rng.log_uniform(23)), with_sign(rng, rng.log_uniform(23))};
    });
    return p;
}

const I32PairSet& hypot_pairs() {
    static const I32PairSet p = pairs(14, [](Rng& rng) {
        return std::pair{with_sign(rng, rng.log_uniform(28)), with_sign(rng, rng.log_uniform(28))};
    });
    return p;
}

const I32PairSet& morph_pairs() {
    static const I32PairSet p = [] {
        I32PairSet r;
        Rng rng{15};
        r.a = bam_angles();
        for (std::size_t i = 0; i < r.a.size(); ++i)
            r.b.push_back((int32_t)rng.below(65536));
        return r;
    }();
    return p;
}

// ---- Floating-point views ---------------------------------------------------------------
// Cached per source set; the map is only touched while preparing, never while timing.
const std::vector<double>& as_f64(const I32Set& set) {
    static std::map<const I32Set*, std::vector<double>> cache;
    auto [it, fresh] = cache.try_emplace(&set);
    if (fresh)
        for (int32_t x : set)
            it->second.push_back(x / 65536.0);
    return it->second;
}

const std::vector<float>& as_f32(const I32Set& set) {
    static std::map<const I32Set*, std::vector<float>> cache;
    auto [it, fresh] = cache.try_emplace(&set);
    if (fresh)
        for (int32_t x : set)
            it->second.push_back((float)(x / 65536.0));
    return it->second;
}

const F64PairSet& as_f64(const I32PairSet& set) {
    static std::map<const I32PairSet*, F64PairSet> cache;
    auto [it, fresh] = cache.try_emplace(&set);
    if (fresh)
        for (std::size_t i = 0; i < set.a.size(); ++i) {
            it->second.a.push_back(set.a[i] / 65536.0);
            it->second.b.push_back(set.b[i] / 65536.0);
        }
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

const std::vector<double>& deg_r16_as_rad_f64() {
    static const std::vector<double> v = [] {
        std::vector<double> r;
        for (int32_t x : deg_r16())
            r.push_back(x / 65536.0 * std::numbers::pi / 180.0);
        return r;
    }();
    return v;
}

const std::vector<float>& deg_r16_as_rad_f32() {
    static const std::vector<float> v = [] {
        std::vector<float> r;
        for (double x : deg_r16_as_rad_f64())
            r.push_back((float)x);
        return r;
    }();
    return v;
}

const std::vector<double>& deg_int_as_rad_f64() {
    static const std::vector<double> v = [] {
        std::vector<double> r;
        for (int32_t d : deg_int())
            r.push_back(d * std::numbers::pi / 180.0);
        return r;
    }();
    return v;
}

const TextSet& decimal_texts() {
    static const TextSet t = [] {
        TextSet s;
        for (int32_t x : any_i32()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.5f", x / 65536.0);
            s.text.emplace_back(buf);
        }
        for (const std::string& str : s.text)
            s.ptr.push_back(str.c_str());
        return s;
    }();
    return t;
}

} // namespace qx_bench
