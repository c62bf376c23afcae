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

// The step table's draw takes the whole part of 4 * real() from the output's top two bits; it
// must be the same number as the arithmetic in doubles, at the edges between the four values
// and over a long run of the seeded source.
TEST(RandomSource, FourTimesRealIsTheWholePartOfTheProduct) {
    const auto inDoubles = [](RandomSource source) {
        return static_cast<int>(4.0 * source.real());
    };
    const uint64_t quarter = uint64_t(1) << 62;
    for (uint64_t output : {uint64_t(0), quarter - 1, quarter, 2 * quarter - 1, 2 * quarter,
                            3 * quarter - 1, 3 * quarter, ~uint64_t(0), uint64_t(2047)}) {
        RandomSource source{{output, 0, 0, 0}};  // the next output is s[0] + s[3]
        EXPECT_EQ(source.fourTimesReal(), inDoubles(RandomSource{{output, 0, 0, 0}})) << output;
    }
    SeedRandom(12345.678);
    RandomSource source = Random;
    for (int i = 0; i < 100000; ++i) {
        const int expected = inDoubles(source);
        ASSERT_EQ(source.fourTimesReal(), expected) << "draw " << i;
    }
}
