#include "settings/win32/settings_place.h"

#include <windows.h>

#include <shlobj.h>

#include "settings/settings_place.h"
#include "settings/win32/file_text.h"
#include "settings/win32/folder_access.h"
#include "settings/win32/module_path.h"

namespace {

// %APPDATA%\Tarnel\tarnel.ini, or nothing where the folder is unknown.
std::wstring UserSettingsFile() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder)))
        path = std::wstring(folder) + L"\\Tarnel\\tarnel.ini";
    CoTaskMemFree(folder);
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

SettingsPaths SettingsPathsFor(const std::wstring& beside, const std::wstring& user) {
    const FileKind kind = KindOfFile(beside);
    const bool replaceable = (kind == FileKind::Missing || kind == FileKind::Replaceable) &&
                             FolderLooksWritable(FolderOf(beside));
    const bool userExists = !user.empty() && Exists(user);
    const SettingsPlaces places = ChooseSettingsPlaces({replaceable, !user.empty(), userExists});
    const auto path = [&](SettingsPlace place) {
        return place == SettingsPlace::User ? user : beside;
    };
    SettingsPaths paths{path(places.read), path(places.write), L""};
    if (places.write == SettingsPlace::Beside) {
        paths.fallback = user;
        // A folder that looked writable and refused the save's new file: that save went to the
        // per-user file, which is read while there is still no file beside the program.
        if (kind == FileKind::Missing && userExists) paths.read = user;
    }
    return paths;
}

SettingsPaths CurrentSettingsPaths() {
    return SettingsPathsFor(SettingsFileBeside(ModulePath()), UserSettingsFile());
}
