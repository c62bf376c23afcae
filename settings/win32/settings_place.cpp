#include "settings/win32/settings_place.h"

#include <windows.h>

#include <shlobj.h>

#include "settings/settings_place.h"
#include "settings/win32/file_text.h"
#include "settings/win32/folder_access.h"
#include "settings/win32/left_files.h"
#include "settings/win32/long_path.h"
#include "settings/win32/module_path.h"
#include "settings/win32/save_probe.h"
#include "settings/win32/writer_files.h"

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

bool HoldsText(FileKind kind) {
    return kind == FileKind::Replaceable || kind == FileKind::Readable;
}

bool TakesSave(FileKind kind) {
    return kind == FileKind::Missing || kind == FileKind::Replaceable;
}

FILETIME LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(LongPathForm(path).c_str(), GetFileExInfoStandard, &data)) return {};
    return data.ftLastWriteTime;
}

// True when the file at later was last written after the one at earlier.
bool WrittenAfter(const std::wstring& later, const std::wstring& earlier) {
    return Newer(LastWritten(later), LastWritten(earlier));
}

}  // namespace

SettingsPaths SettingsPathsFor(const std::wstring& beside, const std::wstring& user) {
    // What writers that died in their saves left is taken up first.
    const std::wstring besideRead = SettingsFileToRead(beside);
    const std::wstring userRead = user.empty() ? user : SettingsFileToRead(user);
    const FileKind kind = KindOfFile(beside);
    // The folder's rights, then the save's own steps tried, since a volume may take no files
    // while claiming it does.
    const bool replaceable =
        TakesSave(kind) && FolderLooksWritable(FolderOf(beside)) && SaveCanReplace(beside);
    // A per-user entry with no settings text (a folder, a link loop, UTF-16) neither hides the
    // file beside the program nor takes a save; one that cannot be replaced (read-only, linked,
    // nearly full) is read and takes none.
    const FileKind userKind = user.empty() ? FileKind::Unusable : KindOfFile(user);
    const SettingsPlaces places =
        ChooseSettingsPlaces({replaceable, !user.empty(), HoldsText(userKind), HoldsText(kind),
                              HoldsText(userKind) && WrittenAfter(userRead, besideRead)});
    const std::wstring takingUser = TakesSave(userKind) ? user : std::wstring();
    SettingsPaths paths{places.read == SettingsPlace::User ? userRead : besideRead,
                        places.write == SettingsPlace::User ? takingUser : beside, L""};
    if (places.write == SettingsPlace::Beside) paths.fallback = takingUser;
    return paths;
}

SettingsPaths CurrentSettingsPaths() {
    return SettingsPathsFor(SettingsFileBeside(ModulePath()), UserSettingsFile());
}
