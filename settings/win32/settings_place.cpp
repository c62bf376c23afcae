#include "settings/win32/settings_place.h"

#include <windows.h>

#include <shlobj.h>

#include "settings/settings_place.h"
#include "settings/win32/file_text.h"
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

// A new file can be made in the folder: tried with a file that deletes itself when closed.
bool FolderTakesNewFiles(const std::wstring& folder) {
    const std::wstring probe =
        LongPathForm(folder + L"tarnel-" + std::to_wstring(GetCurrentProcessId()) + L".probe");
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(LongPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

SettingsPaths CurrentSettingsPaths() {
    const std::wstring beside = SettingsFileBeside(ModulePath());
    const std::wstring user = UserSettingsFile();
    const FileKind kind = KindOfFile(beside);
    const bool replaceable = (kind == FileKind::Missing || kind == FileKind::Replaceable) &&
                             FolderTakesNewFiles(FolderOf(beside));
    const SettingsPlaces places =
        ChooseSettingsPlaces({replaceable, !user.empty(), !user.empty() && Exists(user)});
    const auto path = [&](SettingsPlace place) {
        return place == SettingsPlace::User ? user : beside;
    };
    return {path(places.read), path(places.write)};
}
