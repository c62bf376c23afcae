// Fuzzes the settings file's text handling: any file text, any number text. Writing a key and
// reading it back must give the written value and leave every other key as it was.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_text.h"
#include "settings/number_text.h"
#include "settings/settings_keys.h"

namespace {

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

// Writes one key, checks it and every other key of the table; gives the text written.
std::string CheckOneKey(std::string text, std::string_view name, const std::string& value) {
    std::array<std::optional<std::string>, 28> before;
    const auto keys = SettingKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        before[i] = IniReadValue(text, "All", keys[i].name);
    IniWriteValue(text, "All", name, value);
    Check(IniReadValue(text, "All", name) == ReadForm(value));
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].name != name) Check(IniReadValue(text, "All", keys[i].name) == before[i]);
    return text;
}

// Stores every variable and the frame, then loads them back.
void CheckWholeFile(std::string text, std::string_view seed) {
    std::array<int32_t, 28> values{};
    for (int32_t& v : values)
        v = TakeInt(seed);
    const auto keys = SettingKeys();
    for (size_t i = 4; i < keys.size(); ++i)
        *keys[i].variable = values[i];
    const StoredFrame frame{values[0], values[1], values[2], values[3]};
    WriteSettingsText(text, frame);
    for (size_t i = 4; i < keys.size(); ++i)
        *keys[i].variable = ~values[i];
    Check(ReadSettingsText(text) == frame);
    for (size_t i = 4; i < keys.size(); ++i)
        Check(*keys[i].variable == values[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    NumberOfText(in);
    if (in.size() < 6) return 0;
    const auto keys = SettingKeys();
    const std::string_view name = keys[static_cast<unsigned char>(in[0]) % keys.size()].name;
    const size_t valueLength = static_cast<unsigned char>(in[1]) % 256;
    in.remove_prefix(2);
    const int32_t number = TakeInt(in);
    const std::string_view valueBytes = in.substr(0, std::min(valueLength, in.size()));
    in.remove_prefix(valueBytes.size());
    const std::string text(in);

    const std::string written = CheckOneKey(text, name, NumberText(number));
    Check(NumberOfText(*IniReadValue(written, "All", name)) == number);
    CheckOneKey(text, name, OneLineValue(valueBytes));
    CheckWholeFile(text, valueBytes);
    return 0;
}
