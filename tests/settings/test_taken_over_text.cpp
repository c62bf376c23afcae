// The text a file gets when it takes the settings over from another one: never so large that a
// later save finds no room in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/settings_keys.h"
#include "settings/settings_place.h"

namespace {

// The user's own lines up to size bytes, then the settings section with every key.
std::string UserLinesThenSettings(size_t size) {
    const std::string line = "; a line of the user's own\n";
    std::string text;
    while (text.size() + line.size() <= size)
        text += line;
    WriteSettingsText(text, StoredFrame{});
    return text;
}

void SetEveryValue(int32_t value) {
    LockSize = WallSize = WallColor = BGColor = MazeX = MazeY = StartColor = StopColor = value;
    CustomColors.fill(value);
}

}  // namespace

TEST(TakenOverText, LeavesRoomForEveryLaterSave) {
    const struct {
        const char* name;
        size_t userLines;
        bool whole;  // the text is taken over as it is
    } rows[] = {
        {"small", 100, true},
        {"at the room", MaxSettingsFileSize - 2 * SaveGrowthBound - 1024, true},
        {"within 1 KiB of the bound", MaxSettingsFileSize - 1500, false},
        {"at the bound", MaxSettingsFileSize - 600, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetEveryValue(17);
        const std::string text = UserLinesThenSettings(r.userLines);
        std::string taken = SettingsTextWithRoom(text);
        EXPECT_EQ(taken == text, r.whole);
        EXPECT_LE(taken.size(), MaxSettingsFileSize - 2 * SaveGrowthBound);
        EXPECT_EQ(taken.substr(0, 27), "; a line of the user's own\n");
        SetEveryValue(0);
        ReadSettingsText(taken);
        EXPECT_EQ(WallSize, 17);
        EXPECT_EQ(CustomColors[15], 17);
        // Every later save, with every value at its longest, leaves the file one that takes saves.
        constexpr int32_t Longest = std::numeric_limits<int32_t>::min();  // "-2147483648"
        SetEveryValue(Longest);
        WriteSettingsText(taken, StoredFrame{Longest, Longest, Longest, Longest});
        EXPECT_LE(taken.size(), MaxSettingsFileSize - SaveGrowthBound);
    }
}
