// Where the settings file lives: beside the executable, or in the user's configuration folder.
#pragma once

#include <QString>
#include <string>

#include "settings/qt/settings_store.h"

// The file beside the executable, named after it with ".ini": "/opt/t/my.maze" gives
// "/opt/t/my.maze.ini"; the path is file-system bytes. Empty for an executable not found.
std::string SettingsFileBeside(const std::string& executablePath);

// Both places for an executable (empty: not found) and a configuration folder (empty: none):
// the per-user file lies in the program's folder there, programFolder, under the name the file
// beside the executable has.
SettingsPaths SettingsPathsFor(const std::string& executablePath, const std::string& configFolder,
                               const std::string& programFolder);

// The file beside the running executable, for display and tests.
QString SettingsFilePath();

// Both places for the running executable and user: the per-user file lies in the user's
// configuration folder for this program (~/.config/tarnel).
SettingsPaths CurrentSettingsPaths();
