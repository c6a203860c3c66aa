// Statements of the public header checked against independent references: the radix
// macros' modulo-32 rule, the version macros, the named logarithm sentinels, QX_pow2 above
// radix 16, the angle functions above radix 16, qx_tan_deg's pole window and the ADSR
// stage lengths.
#include <gtest/gtest.h>
#include <qx_math.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Radix change by the header's rule in exact 64-bit arithmetic: floor division by a power of
// two to a lower radix, multiplication modulo 2^32 to a higher one.
int32_t chrdx_reference(int32_t x, uint32_t from, uint32_t to) {
    const int f = static_cast<int>(from % 32), t = static_cast<int>(to % 32);
    if (t < f) {
        const int64_t d = int64_t{1} << (f - t);
        const int64_t q = x / d;
        return static_cast<int32_t>((x % d != 0 && x < 0) ? q - 1 : q);
    }
    const uint64_t wide = static_cast<uint64_t>(static_cast<int64_t>(x)) << (t - f);
    return static_cast<int32_t>(static_cast<uint32_t>(wide));
}

const int32_t kValues[] = {0,         1,         -1,         3,          -3,
                           256,       1 << 20,   -(1 << 20), 0x12345678, -0x12345678,
                           INT32_MAX, INT32_MIN, 65536,      -65536,     0x40000000};

TEST(RadixMacros, EveryRadixIsTakenModulo32) {
    for (const int32_t x : kValues) {
        for (uint32_t from = 0; from < 96; ++from) {
            for (uint32_t to = 0; to < 96; ++to) {
                const int32_t want = chrdx_reference(x, from, to);
                ASSERT_EQ(QX_CHRDX(x, from, to), want) << x << " from " << from << " to " << to;
                const uint32_t sum = static_cast<uint32_t>(0x1234) + static_cast<uint32_t>(want);
                const uint32_t diff = static_cast<uint32_t>(0x1234) - static_cast<uint32_t>(want);
                ASSERT_EQ(QX_ADD(0x1234, to, x, from), static_cast<int32_t>(sum));
                ASSERT_EQ(QX_SUB(0x1234, to, x, from), static_cast<int32_t>(diff));
            }
            ASSERT_EQ(I2QX(x, from), chrdx_reference(x, 0, from)) << x << " radix " << from;
            ASSERT_EQ(QX2I(x, from), chrdx_reference(x, from, 0)) << x << " radix " << from;
            // The divisions use the low five bits of the radix like everything else.
            ASSERT_EQ(QX_DIV(x, 7, from), QX_DIV(x, 7, from % 32)) << x << " radix " << from;
            ASSERT_EQ(QX_DIV32(x, 7, from), QX_DIV32(x, 7, from % 32)) << x << " radix " << from;
        }
    }
}

TEST(RadixMacros, ListedCases) {
    struct Case {
        const char* what;
        int32_t got, expected;
    };
    const Case cases[] = {
        {"QX_CHRDX(1, 40, 16)", QX_CHRDX(1, 40, 16), 256},
        {"QX_CHRDX(1 << 20, 20, 40)", QX_CHRDX(1 << 20, 20, 40), 256},
        {"QX_ADD(0, 16, 256, 40)", QX_ADD(0, 16, 256, 40), 65536},
        {"QX_CHRDX(-3, 17, 16)", QX_CHRDX(-3, 17, 16), -2},
        {"QX_CHRDX(-1, 56, 48)", QX_CHRDX(-1, 56, 48), -1},
        {"I2QX(1, 48)", I2QX(1, 48), 65536},
        {"QX_NUM(1.0, 48)", QX_NUM(1.0, 48), 65536},
        {"QX_NUM(NaN, 16)", QX_NUM(std::nan(""), 16), 0},
        {"QX_NUM(1e300, 16)", QX_NUM(1e300, 16), QX_POS_INF},
        {"QX_NUM(-1e300, 16)", QX_NUM(-1e300, 16), QX_DOMAIN_ERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Version, MacrosAgree) {
    EXPECT_EQ(QX_MATH_VERSION_NUMBER, QX_MATH_VERSION_MAJOR * 10000L +
                                          QX_MATH_VERSION_MINOR * 100L + QX_MATH_VERSION_PATCH);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", QX_MATH_VERSION_MAJOR, QX_MATH_VERSION_MINOR,
                  QX_MATH_VERSION_PATCH);
    EXPECT_EQ(std::string(text), QX_MATH_VERSION);
#if QX_MATH_VERSION_NUMBER < 20008L
    FAIL() << "QX_MATH_VERSION_NUMBER is not usable in #if";
#endif
}

TEST(LogSentinels, NamedValuesAtEveryRadix) {
    // QX_LOG2_MIN times the radix-28 constants, rounded half up, in exact 64-bit arithmetic.
    const int64_t log2_min = -32767LL * 65536;
    const int64_t half = int64_t{1} << 27;
    EXPECT_EQ(QX_LN_MIN, static_cast<int32_t>((log2_min * 186065279 + half) >> 28));
    EXPECT_EQ(QX_LOG10_MIN, static_cast<int32_t>((log2_min * 80807124 + half) >> 28));
    EXPECT_NEAR(QX_LN_MIN / 65536.0, -32767.0 * std::log(2.0), 1e-3);
    EXPECT_NEAR(QX_LOG10_MIN / 65536.0, -32767.0 * std::log10(2.0), 1e-3);
    for (const int32_t v : {0, -1, INT32_MIN, -65536}) {
        for (uint32_t r = 0; r < 40; ++r) {
            for (uint32_t o = 0; o < 40; ++o) {
                ASSERT_EQ(QX_ln(v, r, o), QX_LN_MIN) << v << " " << r << " " << o;
                ASSERT_EQ(QX_log10(v, r, o), QX_LOG10_MIN) << v << " " << r << " " << o;
            }
        }
    }
}

// QX_pow2 at radixes 16..31: a multiple of one radix-16 step, within -(2.9 * 2^p + 1) ..
// +2.1 * 2^p radix-16 steps of 2^x (p = floor(x)), and 0 for every x below -16.0.
TEST(Pow2AboveRadix16, FloorIsOneRadix16Step) {
    for (uint32_t r = 16; r <= 31; ++r) {
        const double step16 = std::ldexp(1.0, static_cast<int>(r) - 16); // steps per radix-16 step
        int64_t zero_with_true_result_above_one_step = 0;
        auto check = [&](int64_t raw) {
            const int32_t x = static_cast<int32_t>(raw);
            const int32_t got = QX_pow2(x, r);
            const double xr = std::ldexp(static_cast<double>(x), -static_cast<int>(r));
            if (xr < -16.0) {
                ASSERT_EQ(got, 0) << x << " at radix " << r;
                if (std::exp2(xr) * std::ldexp(1.0, static_cast<int>(r)) >= 1.0)
                    ++zero_with_true_result_above_one_step;
                return;
            }
            if (got == QX_POS_INF) return;
            ASSERT_EQ(std::fmod(static_cast<double>(got), step16), 0.0) << x << " at radix " << r;
            const double p2 = std::exp2(std::floor(xr));
            const double err16 = got / step16 - std::exp2(xr) * 65536.0; // radix-16 steps
            ASSERT_GE(err16, -(2.9 * p2 + 1.0) - 1e-9) << x << " at radix " << r;
            ASSERT_LE(err16, 2.1 * p2 + 1e-9) << x << " at radix " << r;
        };
        for (int64_t raw = INT32_MIN; raw <= INT32_MAX; raw += 65521)
            check(raw);
        // Densely across -16.0, where the radix-16 result reaches its last step.
        const int64_t edge = -(int64_t{16} << r);
        for (int64_t d = -20000; d <= 20000; ++d) {
            if (edge + d >= INT32_MIN) check(edge + d);
        }
        if (r >= 17 && r <= 26) {
            EXPECT_GT(zero_with_true_result_above_one_step, 0) << "radix " << r;
        }
    }
    // The listed case: -16.000977 at radix 26 gives 0 where 2^x is 1023.3 raw units.
    const int32_t x = static_cast<int32_t>(std::lround(-16.000977 * std::ldexp(1.0, 26)));
    EXPECT_EQ(QX_pow2(x, 26), 0);
    EXPECT_NEAR(std::exp2(-16.000977) * std::ldexp(1.0, 26), 1023.3, 0.05);
}

// Above radix 16 the radian functions evaluate the argument floored to radix 16, so their
// bounds hold against that argument; against the exact one the floored fraction adds under
// one step for sine and cosine.
TEST(AnglesAboveRadix16, FlooredToRadix16) {
    for (uint32_t r = 17; r <= 31; ++r) {
        double worst_sin = 0;
        for (int64_t raw = INT32_MIN; raw <= INT32_MAX; raw += 2147483 + static_cast<int64_t>(r)) {
            const int32_t a = static_cast<int32_t>(raw);
            const int32_t a16 = chrdx_reference(a, r, 16);
            ASSERT_EQ(qx_sin(a, r), qx_sin(a16, 16)) << a << " at radix " << r;
            ASSERT_EQ(qx_cos(a, r), qx_cos(a16, 16)) << a << " at radix " << r;
            ASSERT_EQ(qx_tan(a, r), qx_tan(a16, 16)) << a << " at radix " << r;
            const double x = std::ldexp(static_cast<double>(a), -static_cast<int>(r));
            if (std::fabs(x) < 6.283185307179586 * 4) {
                // Within four turns: 6.82 + 0.17 * (n + 1) steps of the floored argument, n <= 3.
                const double e = std::fabs(qx_sin(a, r) - 65536.0 * std::sin(x));
                if (e > worst_sin) worst_sin = e;
            }
        }
        EXPECT_LT(worst_sin, 6.82 + 0.17 * 4 + 1.0) << "radix " << r;
    }
    // The listed tangent: 14.03 steps from the exact argument's tangent, 12.05 from the
    // floored argument's, whose bound (13.2 + 0.34 steps within one turn) it meets.
    const int32_t a = -2105933863;
    const double exact = std::ldexp(static_cast<double>(a), -29);
    const double floored = std::ldexp(std::floor(std::ldexp(static_cast<double>(a), -13)), -16);
    const int32_t t = qx_tan(a, 29);
    EXPECT_NEAR(t - 65536.0 * std::tan(exact), -14.03, 0.01);
    EXPECT_NEAR(t - 65536.0 * std::tan(floored), -12.05, 0.01);
    EXPECT_LE(std::fabs(t - 65536.0 * std::tan(floored)), 13.2 + 0.34);
}

// qx_tan_deg's pole window: from radix 16 up, every angle closer than 0.00297 degrees to
// a pole gives a sentinel and none farther than 0.00300 degrees does; the widest lies at
// 0.00298 degrees.
TEST(TanDegPoleWindow, Within0_00298Degrees) {
    for (uint32_t r = 12; r <= 24; ++r) {
        const double unit = std::ldexp(1.0, -static_cast<int>(r));
        double widest = 0;
        for (const int pole : {90, 270, -90, -270, 450, 3690}) {
            const int64_t centre = static_cast<int64_t>(pole) << r;
            const int64_t span = static_cast<int64_t>(0.0035 / unit) + 1;
            for (int64_t d = -span; d <= span; ++d) {
                const int64_t raw = centre + d;
                if (raw < INT32_MIN || raw > INT32_MAX) continue;
                const int32_t t = qx_tan_deg(static_cast<int32_t>(raw), r);
                const bool sentinel = t == QX_POS_INF || t == QX_NEG_INF;
                const double distance = std::fabs(static_cast<double>(d) * unit);
                if (sentinel) {
                    ASSERT_LE(distance, 0.00300) << pole << " + " << d << " at radix " << r;
                    if (distance > widest) widest = distance;
                } else if (r >= 16) {
                    ASSERT_GE(distance, 0.00297) << pole << " + " << d << " at radix " << r;
                }
            }
        }
        if (r >= 16) {
            EXPECT_NEAR(widest, 0.00298, 0.00002) << "radix " << r;
        }
    }
}

// Steps of a full-range attack (0 to full) or release (full to 0) of duration d, by running
// the envelope.
int64_t attack_steps(uint32_t d) {
    qx_adsr_t env;
    qx_adsr_init(&env, d, 1, 0, d);
    qx_adsr_trigger(&env);
    int64_t n = 0;
    while (env.state == QX_ADSR_ATTACK && n < 100000000) {
        qx_adsr_step(&env);
        ++n;
    }
    return n;
}

int64_t release_steps(uint32_t d) {
    qx_adsr_t env;
    qx_adsr_init(&env, 1, 1, 32768, d);
    qx_adsr_trigger(&env);
    qx_adsr_step(&env); // full in one step
    qx_adsr_release(&env);
    int64_t n = 0;
    while (env.state == QX_ADSR_RELEASE && n < 100000000) {
        qx_adsr_step(&env);
        ++n;
    }
    return n;
}

// ceil(2^30 / floor(2^30 / d)) in exact integer arithmetic.
int64_t stage_steps(uint64_t d) {
    const uint64_t full = uint64_t{1} << 30, rate = full / d;
    return static_cast<int64_t>((full + rate - 1) / rate);
}

TEST(AdsrStageLength, ListedDurations) {
    struct Case {
        uint32_t duration;
        int64_t steps;
    };
    const Case cases[] = {{1, 1},         {2, 2},         {3, 4},
                          {1000, 1001},   {65536, 65536}, {32948, 32949},
                          {32949, 32951}, {48000, 48002}, {10000000, 10034971}};
    for (const Case& c : cases) {
        EXPECT_EQ(attack_steps(c.duration), c.steps) << "attack of " << c.duration;
        EXPECT_EQ(release_steps(c.duration), c.steps) << "release of " << c.duration;
        EXPECT_EQ(stage_steps(c.duration), c.steps) << c.duration;
    }
    EXPECT_EQ(stage_steps((uint64_t{1} << 29) + 1), int64_t{1} << 30);
    EXPECT_EQ(stage_steps(uint64_t{1} << 30), 1 << 30);
}

TEST(AdsrStageLength, AtMostOneStepMoreBelow32949) {
    // The envelope against the formula at a stride, the formula over every duration.
    for (uint32_t d = 1; d < 40000; d += 97)
        ASSERT_EQ(attack_steps(d), stage_steps(d)) << d;
    for (uint64_t d = 1; d < 32949; ++d) {
        ASSERT_GE(stage_steps(d), static_cast<int64_t>(d)) << d;
        ASSERT_LE(stage_steps(d), static_cast<int64_t>(d) + 1) << d;
    }
    EXPECT_EQ(stage_steps(32949), 32949 + 2);
    // Beyond: fewer than d^2 / (2^30 - d) + 1 steps more, up to 2^29.
    for (uint64_t d = 32949; d <= (uint64_t{1} << 29); d += d / 64 + 1) {
        const double excess = static_cast<double>(stage_steps(d) - static_cast<int64_t>(d));
        const double dd = static_cast<double>(d);
        ASSERT_LT(excess, dd * dd / (1073741824.0 - dd) + 1.0) << d;
    }
}

} // namespace
