#include "settings/win32/settings_place.h"

#include <windows.h>

#include <shlobj.h>

#include "settings/settings_place.h"
#include "settings/win32/file_text.h"
#include "settings/win32/folder_access.h"
#include "settings/win32/left_files.h"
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

bool HoldsText(FileKind kind) {
    return kind == FileKind::Replaceable || kind == FileKind::Readable;
}

bool TakesSave(FileKind kind) {
    return kind == FileKind::Missing || kind == FileKind::Replaceable;
}

}  // namespace

SettingsPaths SettingsPathsFor(const std::wstring& beside, const std::wstring& user) {
    // What writers that died in their saves left is taken up first.
    const std::wstring besideRead = SettingsFileToRead(beside);
    const std::wstring userRead = user.empty() ? user : SettingsFileToRead(user);
    const FileKind kind = KindOfFile(beside);
    const bool replaceable = TakesSave(kind) && FolderLooksWritable(FolderOf(beside));
    // A per-user entry with no settings text (a folder, a link loop, UTF-16) neither hides the
    // file beside the program nor takes a save; one that cannot be replaced (read-only, linked,
    // nearly full) is read and takes none.
    const FileKind userKind = user.empty() ? FileKind::Unusable : KindOfFile(user);
    const SettingsPlaces places =
        ChooseSettingsPlaces({replaceable, !user.empty(), HoldsText(userKind)});
    const std::wstring takingUser = TakesSave(userKind) ? user : std::wstring();
    const auto path = [&](SettingsPlace place) {
        return place == SettingsPlace::User ? user : beside;
    };
    SettingsPaths paths{places.read == SettingsPlace::User ? userRead : besideRead,
                        path(places.write), L""};
    if (places.write == SettingsPlace::User) paths.write = takingUser;
    if (places.write == SettingsPlace::Beside) {
        paths.fallback = takingUser;
        // A folder that looked writable and refused the save's new file: that save went to the
        // per-user file, which is read while there is still no file beside the program.
        if (kind == FileKind::Missing && HoldsText(userKind)) paths.read = userRead;
    }
    return paths;
}

SettingsPaths CurrentSettingsPaths() {
    return SettingsPathsFor(SettingsFileBeside(ModulePath()), UserSettingsFile());
}
