// Fuzzes the settings file's text handling: any file text, any number text. Writing a key and
// reading it back must give the written value and leave the other keys as they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/ini_text.h"
#include "settings/number_text.h"
#include "settings/settings_keys.h"

namespace {

// The file's 28 keys in their order and the variable each holds (none for the four frame keys):
// the format the program must read and write.
struct FileKey {
    std::string name;
    int32_t* variable;
};

std::vector<FileKey> MakeFileKeys() {
    std::vector<FileKey> keys{{"Left", nullptr},           {"Top", nullptr},
                              {"Width", nullptr},          {"Height", nullptr},
                              {"LockSize", &LockSize},     {"WallSize", &WallSize},
                              {"WallColor", &WallColor},   {"BGColor", &BGColor},
                              {"MazeX", &MazeX},           {"MazeY", &MazeY},
                              {"StartColor", &StartColor}, {"StopColor", &StopColor}};
    for (size_t i = 0; i < CustomColors.size(); ++i)
        keys.push_back(
            {(i < 10 ? "CustomColorC0" : "CustomColorC") + std::to_string(i), &CustomColors[i]});
    return keys;
}

const std::vector<FileKey> FileKeys = MakeFileKeys();
constexpr size_t FrameKeys = 4;

void Check(bool condition) {
    if (!condition) std::abort();
}

int32_t TakeInt(std::string_view& in) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && !in.empty(); ++i, in.remove_prefix(1))
        value = value << 8 | static_cast<unsigned char>(in.front());
    return static_cast<int32_t>(value);
}

// The value text a read gives for a written value: without the blanks around it.
std::string ReadForm(std::string_view value) {
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return std::string(value.substr(first, value.find_last_not_of(" \t") - first + 1));
}

// A value as the service may be given one: one line of at most 259 characters.
std::string OneLineValue(std::string_view in) {
    std::string value(in.substr(0, IniValueLimit));
    for (char& c : value)
        if (c == '\n' || c == '\r') c = '_';
    return value;
}

// Writes one key, checks it and two others; gives the text written.
std::string CheckOneKey(std::string text, std::string_view name, const std::string& value,
                        std::array<std::string_view, 2> others) {
    std::array<std::optional<std::string>, 2> before;
    for (size_t i = 0; i < others.size(); ++i)
        before[i] = IniReadValue(text, "All", others[i]);
    IniWriteValue(text, "All", name, value);
    Check(IniReadValue(text, "All", name) == ReadForm(value));
    for (size_t i = 0; i < others.size(); ++i)
        if (others[i] != name) Check(IniReadValue(text, "All", others[i]) == before[i]);
    return text;
}

// Stores every variable and the frame, checks each key's text, then loads them back.
void CheckWholeFile(std::string text, std::string_view seed) {
    std::array<int32_t, 28> values{};
    for (int32_t& v : values)
        v = TakeInt(seed);
    for (size_t i = FrameKeys; i < FileKeys.size(); ++i)
        *FileKeys[i].variable = values[i];
    const StoredFrame frame{values[0], values[1], values[2], values[3]};
    WriteSettingsText(text, frame);
    for (size_t i = 0; i < FileKeys.size(); ++i)
        Check(IniReadValue(text, "All", FileKeys[i].name) == ReadForm(NumberText(values[i])));
    for (size_t i = FrameKeys; i < FileKeys.size(); ++i)
        *FileKeys[i].variable = ~values[i];
    Check(ReadSettingsText(text) == frame);
    for (size_t i = FrameKeys; i < FileKeys.size(); ++i)
        Check(*FileKeys[i].variable == values[i]);
}

}  // namespace

// Input: key byte (high bit: also store and load the whole table), other-key byte, value length,
// four bytes of a number, the value's bytes, then the file text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    NumberOfText(in);
    if (in.size() < 7) return 0;
    const auto& keys = FileKeys;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
    const size_t key = (byte(0) & 0x7F) % keys.size();
    const bool wholeFile = byte(0) & 0x80;
    const std::array<std::string_view, 2> others{keys[byte(1) % keys.size()].name,
                                                 keys[(key + 1) % keys.size()].name};
    const size_t valueLength = byte(2);
    in.remove_prefix(3);
    const int32_t number = TakeInt(in);
    const std::string_view valueBytes = in.substr(0, std::min(valueLength, in.size()));
    in.remove_prefix(valueBytes.size());
    const std::string text(in);

    const std::string written = CheckOneKey(text, keys[key].name, NumberText(number), others);
    Check(NumberOfText(*IniReadValue(written, "All", keys[key].name)) == number);
    CheckOneKey(text, keys[key].name, OneLineValue(valueBytes), others);
    if (wholeFile) CheckWholeFile(text, valueBytes);
    return 0;
}
