// A stored window frame held within the screens' available areas, its title bar reachable.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "settings/reachable_frame.h"

namespace {

constexpr PixelSize Minimum{160, 120};
// Available areas: primary 1920 x 1080 at the origin, a second 1280 x 800 to its right.
const std::vector<PixelRect> Screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 800}};

struct Row {
    const char* name;
    StoredFrame stored;
    PixelRect frame;
};

const Row Rows[] = {
    {"default", {100, 100, 490, 350}, {100, 100, 490, 350}},
    {"partly off left and top", {-8, -8, 490, 350}, {-8, -8, 490, 350}},
    {"mostly off left", {-480, 10, 490, 350}, {-480, 10, 490, 350}},
    {"on second screen", {2000, 100, 490, 350}, {2000, 100, 490, 350}},
    {"beyond right", {3200, 100, 490, 350}, {100, 100, 490, 350}},
    {"above", {0, -400, 490, 350}, {100, 100, 490, 350}},
    {"in the gap below screen 2", {1920, 900, 400, 120}, {100, 100, 400, 120}},
    {"extreme place", {INT32_MIN, INT32_MAX, 490, 350}, {100, 100, 490, 350}},
    {"too small", {50, 50, 0, -5}, {50, 50, 160, 120}},
    {"too large", {0, 0, 100000, INT32_MAX}, {0, 0, 1920, 1080}},
    {"taller than its screen", {100, 100, 490, 5000}, {100, 100, 490, 1080}},
    {"huge on second screen", {2000, 100, 16384, 16384}, {2000, 100, 1280, 800}},
    {"title bar above the top", {100, -30, 490, 350}, {100, 0, 490, 350}},
    {"title bar at the bottom", {100, 1075, 490, 350}, {100, 730, 490, 350}},
    {"title bar a sliver on the left", {-484, 100, 490, 350}, {0, 100, 490, 350}},
    // Each bound of a reachable title bar exactly met, then missed by one pixel.
    {"grip exactly on the left", {-482, 100, 490, 350}, {-482, 100, 490, 350}},
    {"grip one short on the left", {-483, 100, 490, 350}, {0, 100, 490, 350}},
    {"title bar exactly the slack above", {100, -10, 490, 350}, {100, -10, 490, 350}},
    {"title bar one beyond the slack", {100, -11, 490, 350}, {100, 0, 490, 350}},
    {"grip exactly at the bottom", {100, 1072, 490, 350}, {100, 1072, 490, 350}},
    {"grip one short at the bottom", {100, 1073, 490, 350}, {100, 730, 490, 350}},
};

}  // namespace

TEST(ReachableFrame, HeldOnTheScreensWithItsTitleBarReachable) {
    for (const Row& r : Rows)
        EXPECT_EQ(ReachableFrame(r.stored, Minimum, Screens), r.frame) << r.name;
}

TEST(ReachableFrame, WithoutScreensOnlyTheSizeBounds) {
    for (const Row& r : Rows) {
        const PixelRect bounded = ReachableFrame(r.stored, Minimum, {});
        EXPECT_GE(bounded.width, Minimum.width) << r.name;
        EXPECT_GE(bounded.height, Minimum.height) << r.name;
        EXPECT_LE(bounded.width, MaxFrameExtent) << r.name;
        EXPECT_LE(bounded.height, MaxFrameExtent) << r.name;
        EXPECT_GE(bounded.width, r.frame.width) << r.name;
        EXPECT_GE(bounded.height, r.frame.height) << r.name;
    }
}

TEST(ReachableFrame, ALargerMinimumRaisesTheSize) {
    // The Windows edition's minimum is as wide as its toolbar.
    const PixelRect frame = ReachableFrame({100, 100, 200, 100}, {330, 127}, Screens);
    EXPECT_EQ(frame, (PixelRect{100, 100, 330, 127}));
}
