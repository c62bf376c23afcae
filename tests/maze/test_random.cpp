// The seed GENERATE takes from the time of day.
#include <gtest/gtest.h>

#include "maze/random.h"

TEST(TimeOfDaySeed, SecondsSinceMidnightWithMilliseconds) {
    const struct {
        int hour, minute, second, millisecond;
        float seconds;
    } rows[] = {
        {0, 0, 0, 0, 0.0f},
        {0, 0, 0, 250, 0.25f},
        {0, 0, 1, 0, 1.0f},
        {0, 1, 0, 0, 60.0f},
        {1, 0, 0, 0, 3600.0f},
        {12, 34, 56, 789, 45296.789f},
        {23, 59, 59, 999, 86399.999f},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SecondsSinceMidnight(r.hour, r.minute, r.second, r.millisecond), r.seconds)
            << r.hour << ":" << r.minute << ":" << r.second << "." << r.millisecond;
}

TEST(TimeOfDaySeed, NowIsWithinTheDay) {
    const float now = SecondsSinceMidnight();
    EXPECT_GE(now, 0.0f);
    EXPECT_LT(now, 86400.0f);
}

// The source is wyrand from the splitmix64 of the seed's bits, so a seed gives the same sequence
// on every platform: its first outputs, worked out apart from this code from the two published
// algorithms.
TEST(RandomSource, SeededSequenceIsTheSameEverywhere) {
    const struct {
        double seed;
        uint64_t outputs[3];
    } rows[] = {
        {0.0, {0x7950d340a3b9a42dull, 0xbe1a790822323877ull, 0xdc8864b58f7f72c8ull}},
        {-0.0, {0x7950d340a3b9a42dull, 0xbe1a790822323877ull, 0xdc8864b58f7f72c8ull}},  // as 0
        {12345.678, {0xc99198d9d2520b65ull, 0xc8ec5ebafd1b3636ull, 0x2811f7450963971dull}},
    };
    for (const auto& r : rows) {
        SeedRandom(r.seed);
        for (uint64_t expected : r.outputs)
            EXPECT_EQ(Random.next(), expected) << r.seed;
    }
}

// The step table's draw takes the whole part of 4 * real() from the output's top two bits; it
// must be the same number as the arithmetic in doubles, at the edges between the four values
// and over a long run of the seeded source.
TEST(RandomSource, FourTimesRealIsTheWholePartOfTheProduct) {
    const auto inDoubles = [](uint64_t output) {
        return static_cast<int>(4.0 * RandomSource::Real(output));
    };
    const uint64_t quarter = uint64_t(1) << 62;
    for (uint64_t output : {uint64_t(0), quarter - 1, quarter, 2 * quarter - 1, 2 * quarter,
                            3 * quarter - 1, 3 * quarter, ~uint64_t(0), uint64_t(2047)})
        EXPECT_EQ(RandomSource::FourTimesReal(output), inDoubles(output)) << output;
    SeedRandom(12345.678);
    RandomSource source = Random;
    for (int i = 0; i < 100000; ++i) {
        RandomSource copy = source;
        const int expected = inDoubles(copy.next());
        ASSERT_EQ(source.fourTimesReal(), expected) << "draw " << i;
    }
}

// A probe's room index is the whole part of r * n in exact arithmetic. Just below a whole
// number k the product in doubles can round up to k; the exact one must give k - 1 there and k
// from the first draw that reaches it, for narrow and wide mazes alike, in both forms where the
// small one applies.
TEST(RandomSource, WholePartOfProductIsExactAtEveryEdge) {
    // The least 53-bit m with m * n >= k * 2^53, found by division rather than by product.
    const auto firstReaching = [](uint64_t k, uint64_t n) {
        const unsigned __int128 edge = static_cast<unsigned __int128>(k) << 53;
        return static_cast<uint64_t>((edge + n - 1) / n);
    };
    const auto check = [](uint64_t output, uint64_t n, uint64_t expected) {
        EXPECT_EQ(RandomSource::WholePartOfProduct(output, n), expected) << n << " " << output;
        if (n <= RandomSource::SmallFactor) {
            EXPECT_EQ(RandomSource::WholePartOfSmallProduct(output, n), expected)
                << n << " " << output;
        }
    };
    for (uint64_t n : {uint64_t(3), uint64_t(767), uint64_t(1535), uint64_t(2047), uint64_t(2048),
                       uint64_t(4095), uint64_t(1073741823)}) {
        for (uint64_t k : {uint64_t(1), uint64_t(2), n / 3, n / 2 + 1, n - 2, n - 1}) {
            const uint64_t m = firstReaching(k, n);
            check(m << 11, n, k);
            check((m - 1) << 11 | 0x7FF, n, k - 1);  // the 11 bits below the 53 are not drawn
        }
        check(0, n, 0);
        check(~uint64_t(0), n, n - 1);  // r just below 1
    }
}
