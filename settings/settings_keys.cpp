// The settings key table and the two walks over it.
#include "settings/settings_keys.h"

#include <array>
#include <vector>

#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/ini_text.h"
#include "settings/number_text.h"
#include "settings/settings_place.h"

namespace {

// One row serves both directions: loading stores through variable and saving reads through the
// same pointer, so a new row needs no change in either function. The pointers must stay valid for
// the whole run, which is why the frame rows point into the file-level Frame and not into a
// caller's copy.
struct SettingKey {
    const char* name;
    int32_t* variable;
    int32_t fallback;  // the value of a missing key
    bool frame;        // one of the four keys of the window's place and size
};

// Where the frame keys are read into and written from.
StoredFrame Frame;

// The 28 keys in the order they are read and written.
const std::array<SettingKey, 28> Keys{{
    {"Left", &Frame.left, DefaultFrame.left, true},
    {"Top", &Frame.top, DefaultFrame.top, true},
    {"Width", &Frame.width, DefaultFrame.width, true},
    {"Height", &Frame.height, DefaultFrame.height, true},
    {"LockSize", &LockSize, 0, false},
    {"WallSize", &WallSize, 10, false},
    {"WallColor", &WallColor, DefaultWallColor, false},
    {"BGColor", &BGColor, DefaultBGColor, false},
    {"MazeX", &MazeX, 35, false},
    {"MazeY", &MazeY, 35, false},
    {"StartColor", &StartColor, DefaultStartColor, false},
    {"StopColor", &StopColor, DefaultStopColor, false},
    {"CustomColorC00", &CustomColors[0], 0, false},
    {"CustomColorC01", &CustomColors[1], 0, false},
    {"CustomColorC02", &CustomColors[2], 0, false},
    {"CustomColorC03", &CustomColors[3], 0, false},
    {"CustomColorC04", &CustomColors[4], 0, false},
    {"CustomColorC05", &CustomColors[5], 0, false},
    {"CustomColorC06", &CustomColors[6], 0, false},
    {"CustomColorC07", &CustomColors[7], 0, false},
    {"CustomColorC08", &CustomColors[8], 0, false},
    {"CustomColorC09", &CustomColors[9], 0, false},
    {"CustomColorC10", &CustomColors[10], 0, false},
    {"CustomColorC11", &CustomColors[11], 0, false},
    {"CustomColorC12", &CustomColors[12], 0, false},
    {"CustomColorC13", &CustomColors[13], 0, false},
    {"CustomColorC14", &CustomColors[14], 0, false},
    {"CustomColorC15", &CustomColors[15], 0, false},
}};

std::vector<std::string_view> KeyNames() {
    std::vector<std::string_view> names;
    for (const SettingKey& key : Keys)
        names.push_back(key.name);
    return names;
}

// The most a file that takes the settings over may hold: with every key there, a save adds at
// most SaveGrowthBound, and the file then still has that much room below the bound.
constexpr size_t TakenOverRoom = MaxSettingsFileSize - 2 * SaveGrowthBound;

}  // namespace

StoredFrame ReadSettingsText(std::string_view text) {
    const auto values = IniReadValues(text, SettingsSection, KeyNames());
    for (size_t i = 0; i < Keys.size(); ++i)
        *Keys[i].variable = values[i] ? NumberOfText(*values[i]) : Keys[i].fallback;
    return Frame;
}

void WriteSettingsText(std::string& text, const std::optional<StoredFrame>& frame,
                       std::string_view newLineEnd) {
    // The frame rows read from Frame, so it must take the caller's values before the loop converts
    // them.
    if (frame) Frame = *frame;
    std::vector<std::string> numbers;
    std::vector<IniEntry> entries;
    // Room for every row up front keeps the strings from moving while entries are built; a
    // reallocation would invalidate views of the earlier ones.
    numbers.reserve(Keys.size());
    for (const SettingKey& key : Keys) {
        // Without a frame, 24 of the 28 rows are passed on.
        if (key.frame && !frame) continue;
        numbers.push_back(NumberText(*key.variable));
        entries.push_back({key.name, numbers.back()});
    }
    IniWriteValues(text, SettingsSection, entries, newLineEnd);
}

std::string SettingsTextWithRoom(std::string text) {
    if (text.size() <= TakenOverRoom) return text;
    return IniKeepLinesWithin(text, SettingsSection, KeyNames(), TakenOverRoom);
}
