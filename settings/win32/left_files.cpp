#include "settings/win32/left_files.h"

#include <windows.h>

#include "settings/ini_text.h"
#include "settings/settings_keys.h"
#include "settings/win32/file_text.h"
#include "settings/win32/long_path.h"
#include "settings/win32/writer_files.h"

namespace {

// A file of ours that a replace parked under a name of its own holds the section and one of
// the keys every save writes.
bool HoldsSettings(const std::wstring& path) {
    return IniReadValue(ReadFileText(path), SettingsSection, "WallSize").has_value();
}

std::wstring LeftByDeadWriter(const std::wstring& path) {
    const std::wstring complete = NewestCompleteFileLeft(path);
    if (!complete.empty()) return complete;
    return NewestFileMatching(FolderOf(path), L"rf*.tmp", HoldsSettings);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::wstring SettingsFileToRead(const std::wstring& path) {
    if (Exists(path) || GetLastError() != ERROR_FILE_NOT_FOUND) return path;
    const std::wstring left = LeftByDeadWriter(path);
    if (left.empty()) return path;
    // Never over a file that came meanwhile; read where it lies when the folder takes no renames.
    if (MoveFileExW(LongPathForm(left).c_str(), LongPathForm(path).c_str(),
                    MOVEFILE_WRITE_THROUGH) ||
        Exists(path))
        return path;
    return left;
}
