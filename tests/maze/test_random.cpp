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
