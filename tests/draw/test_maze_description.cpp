// The maze described in words: the sentence a screen reader speaks, and the colour names.
#include <gtest/gtest.h>

#include "draw/maze_description.h"
#include "settings/colors.h"

// The two cases differ in more than numbers: a way of 0 cells drops the phrase about its length,
// and the lock flag changes the last sentence.
TEST(MazeDescription, SaysSizeWayColoursAndLock) {
    const struct {
        MazeFacts facts;
        const char* expected;
    } cases[] = {
        {{39, 27, 10, 211, DefaultWallColor, DefaultBGColor, false},
         "Maze of 39 by 27 cells, 10 pixels each. Entrance at the top left, exit at the bottom "
         "right, the way through 211 cells long. Blue walls on yellow. Not locked."},
        {{5, 3, 40, 0, DefaultBGColor, DefaultWallColor, true},
         "Maze of 5 by 3 cells, 40 pixels each. Entrance at the top left, exit at the bottom "
         "right. Yellow walls on blue. Locked."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MazeDescription(c.facts), c.expected);
}

// Exact colours keep their name and others take a close one: 0x00A0FF is red 255, green 160, blue
// 0 and becomes orange. The last value reduces to 0x7F000000, whose low 24 bits are zero, hence
// black.
TEST(MazeDescription, ColoursByTheNearestBasicName) {
    const struct {
        int32_t color;  // 0x00BBGGRR
        const char* name;
    } cases[] = {
        {0x000000, "black"},
        {0xFFFFFF, "white"},
        {0x0000FF, "red"},
        {0x00FF00, "green"},
        {0xFF0000, "blue"},
        {0x00FFFF, "yellow"},
        {0x101010, "black"},
        {0x0000E0, "red"},
        {0x7F7F7F, "grey"},
        {0x00A0FF, "orange"},
        {0x008000, "dark green"},
        {0x7FFFFFFF & ~0x00FFFFFF, "black"},  // only the low 24 bits count
    };
    // Prints the colour in hexadecimal on failure, so the row can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ(ColorName(c.color), c.name) << std::hex << c.color;
}
