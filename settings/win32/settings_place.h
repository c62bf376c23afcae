// Where the settings file lives on Windows: beside the executable, or, where that file cannot be
// replaced safely, %APPDATA%\Tarnel\tarnel.ini.
#pragma once

#include <string>

// The file beside the executable, named after it: its folder, the file name before its last ".",
// then ".ini". "C:\t\my.maze.exe" gives "C:\t\my.maze.ini", "C:\t\tarnel" gives "C:\t\tarnel.ini".
std::wstring SettingsFileBeside(const std::wstring& executablePath);

// The paths of one run: the file it reads, the file it writes (empty when neither place can take
// the settings), and where the save goes when the file beside the program turns out not to take
// it (empty when write is the per-user file or that file cannot take them).
struct SettingsPaths {
    std::wstring read;
    std::wstring write;
    std::wstring fallback;
};

// The choice between the file beside the program and the per-user file (empty where unknown),
// applied to the file system as it is now: the file beside the program takes saves when the
// save's own steps can be made there (tried without leaving a file behind), and a per-user file
// is read where it cannot or where it was written after the file beside. What dead writers left
// where a file is missing is taken up first.
SettingsPaths SettingsPathsFor(const std::wstring& beside, const std::wstring& user);

// SettingsPathsFor the running executable's file and %APPDATA%\Tarnel\tarnel.ini.
SettingsPaths CurrentSettingsPaths();
