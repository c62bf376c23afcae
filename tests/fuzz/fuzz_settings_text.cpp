// Fuzzes the settings file's text handling: any file text, any number text. Writing a key and
// reading it back must give the written value, leave the other keys as they were and every other
// line byte for byte; writing all keys in one pass must equal writing them one by one; loaded
// values, however damaged, must come out in the range the program works in.
#include <algorithm>
#include <array>
#include <cctype>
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
#include "settings/loaded_values.h"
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

// A value as the service may be given one: one line of at most 259 characters, without a NUL
// byte (which would make its line a damaged one).
std::string OneLineValue(std::string_view in) {
    std::string value(in.substr(0, IniValueLimit));
    for (char& c : value)
        if (c == '\n' || c == '\r' || c == '\0') c = '_';
    return value;
}

// The lines of a text without their line endings ("\n", "\r\n" or a lone "\r"); a byte order
// mark is a line of its own. A text's last line reads the same whether or not it is ended, as a
// write that adds a line after it must end it.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.starts_with("\xEF\xBB\xBF")) {
        lines.push_back(text.substr(0, 3));
        text.remove_prefix(3);
    }
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        const bool crlf = text.substr(end).starts_with("\r\n");
        text.remove_prefix(std::min(end + (crlf ? 2 : 1), text.size()));
    }
    return lines;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The key name of a line "name = value", blanks around the name dropped.
std::string_view NameOf(std::string_view line) {
    line = line.substr(0, line.find('='));
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// One write changed at most the one line of its key, and added only that line (after the section
// header where the section was new): every other line kept its bytes.
void CheckOtherLinesKept(std::string_view before, std::string_view after, std::string_view name,
                         std::string_view value) {
    const auto old = LinesOf(before), now = LinesOf(after);
    size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head])
        ++head;
    size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const size_t removed = old.size() - head - tail, added = now.size() - head - tail;
    Check(removed <= 1 && added >= removed && added <= 2);
    if (removed == 1) Check(added == 1 && SameName(NameOf(old[head]), name));
    if (added == 0) return;  // the key line already read as written
    Check(now[head + added - 1] == std::string(name) + "=" + std::string(value));
    if (added == 2) Check(SameName(now[head], "[All]"));
}

// Loading any text gives values the program works in; values already in range stay as read.
void CheckLoadedValuesUsable(std::string_view text) {
    ReadSettingsText(text);
    const std::array<int32_t, 4> read{LockSize, WallSize, MazeX, MazeY};
    MakeLoadedValuesUsable();
    Check(LockSize == (read[0] == 0 ? 0 : 1));
    Check(WallSize >= MinWallSize && WallSize <= MaxWallSize);
    if (read[1] >= MinWallSize && read[1] <= MaxWallSize) Check(WallSize == read[1]);
    for (size_t i = 0; i < 2; ++i) {
        const int32_t size = i == 0 ? MazeX : MazeY, stored = read[2 + i];
        Check(size >= 3 && size <= MaxMazeSize && size % 2 == 1);
        if (stored >= 3 && stored <= MaxMazeSize) Check(size == stored || size == stored - 1);
    }
}

// Writing every key of the file one by one, as the one-pass write must match.
std::string WrittenKeyByKey(std::string text, const std::optional<StoredFrame>& frame) {
    const std::array<int32_t, FrameKeys> place{frame ? frame->left : 0, frame ? frame->top : 0,
                                               frame ? frame->width : 0, frame ? frame->height : 0};
    for (size_t i = 0; i < FileKeys.size(); ++i) {
        if (i < FrameKeys && !frame) continue;
        const int32_t value = i < FrameKeys ? place[i] : *FileKeys[i].variable;
        IniWriteValue(text, "All", FileKeys[i].name, NumberText(value));
    }
    return text;
}

// Writes one key, checks it and two others; gives the text written.
std::string CheckOneKey(std::string text, std::string_view name, const std::string& value,
                        std::array<std::string_view, 2> others) {
    std::array<std::optional<std::string>, 2> before;
    for (size_t i = 0; i < others.size(); ++i)
        before[i] = IniReadValue(text, "All", others[i]);
    const std::string original = text;
    IniWriteValue(text, "All", name, value);
    Check(IniReadValue(text, "All", name) == ReadForm(value));
    CheckOtherLinesKept(original, text, name, value);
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
    std::string withoutFrame = text;
    WriteSettingsText(withoutFrame, std::nullopt);
    Check(withoutFrame == WrittenKeyByKey(text, std::nullopt));
    const std::string keyByKey = WrittenKeyByKey(text, frame);
    WriteSettingsText(text, frame);
    Check(text == keyByKey);
    for (size_t i = 0; i < FileKeys.size(); ++i)
        Check(IniReadValue(text, "All", FileKeys[i].name) == ReadForm(NumberText(values[i])));
    for (size_t i = FrameKeys; i < FileKeys.size(); ++i)
        *FileKeys[i].variable = ~values[i];
    Check(ReadSettingsText(text) == frame);
    for (size_t i = FrameKeys; i < FileKeys.size(); ++i)
        Check(*FileKeys[i].variable == values[i]);
}

// Cut to a room, the text reads every key as before and holds nothing but lines of its own in
// their order; a text within the room is kept whole.
void CheckKeptWithin(const std::string& text, size_t room) {
    std::vector<std::string_view> names;
    for (const FileKey& key : FileKeys)
        names.push_back(key.name);
    const std::string kept = IniKeepLinesWithin(text, "All", names, room);
    Check(IniReadValues(kept, "All", names) == IniReadValues(text, "All", names));
    Check(kept.size() <= text.size());
    if (text.size() <= room) Check(kept == text);
    const auto lines = LinesOf(text);
    size_t at = 0;
    for (const std::string_view line : LinesOf(kept)) {
        while (at < lines.size() && lines[at] != line)
            ++at;
        Check(at < lines.size());
        ++at;
    }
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
    const size_t valueLength = byte(2), roomShare = byte(1);
    in.remove_prefix(3);
    const int32_t number = TakeInt(in);
    const std::string_view valueBytes = in.substr(0, std::min(valueLength, in.size()));
    in.remove_prefix(valueBytes.size());
    const std::string text(in);
    CheckLoadedValuesUsable(text);
    CheckKeptWithin(text, text.size() * roomShare / 255);

    const std::string written = CheckOneKey(text, keys[key].name, NumberText(number), others);
    Check(NumberOfText(*IniReadValue(written, "All", keys[key].name)) == number);
    CheckOneKey(text, keys[key].name, OneLineValue(valueBytes), others);
    if (wholeFile) CheckWholeFile(text, valueBytes);
    return 0;
}
