// Where the settings file lives on Windows: beside the executable, or, where that file cannot be
// replaced safely, %APPDATA%\Tarnel\tarnel.ini.
#pragma once

#include <string>

// The file beside the executable, named after it: its folder, the file name before its last ".",
// then ".ini". "C:\t\my.maze.exe" gives "C:\t\my.maze.ini", "C:\t\tarnel" gives "C:\t\tarnel.ini".
std::wstring SettingsFileBeside(const std::wstring& executablePath);

// The paths of one run: the file it reads and the file it writes.
struct SettingsPaths {
    std::wstring read;
    std::wstring write;
};

// The choice applied to the running executable and the file system as it is now.
SettingsPaths CurrentSettingsPaths();
