#include "settings/win32/settings_store.h"

#include <optional>
#include <utility>

#include "settings/settings_keys.h"
#include "settings/settings_place.h"
#include "settings/win32/file_text.h"

namespace {

// The edited text of the file read; where it goes into another file (the per-user one), only as
// much of it as leaves that file room for every later save (the lines of a large file beside the
// program that do not fit stay beside it). A file replaced in place has that room already; nothing
// when the text would still be too large to be read again.
std::optional<std::string> TextFor(const std::wstring& written, const std::wstring& readPath,
                                   const std::string& read,
                                   const std::function<void(std::string&)>& edit) {
    std::string text = read;
    edit(text);
    if (written != readPath) text = SettingsTextWithRoom(std::move(text));
    if (text.size() > MaxSettingsFileSize) return std::nullopt;
    return text;
}

bool StoreInto(const std::wstring& written, const std::wstring& readPath, const std::string& read,
               const std::function<void(std::string&)>& edit) {
    if (written.empty()) return false;
    const std::optional<std::string> text = TextFor(written, readPath, read, edit);
    return text && ReplaceFileText(written, *text);
}

}  // namespace

bool StoreSettingsText(const SettingsPaths& paths, const std::function<void(std::string&)>& edit) {
    const std::string read = ReadFileText(paths.read);
    // The save's own new file shows whether the folder takes files after all.
    return StoreInto(paths.write, paths.read, read, edit) ||
           StoreInto(paths.fallback, paths.read, read, edit);
}
