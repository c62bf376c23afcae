// Where the settings file lives: beside the executable, or in the user's configuration folder.
#pragma once

#include <QString>

#include "settings/qt/settings_store.h"

// The file beside the executable, named after it with ".ini": "/opt/t/my.maze" gives
// "/opt/t/my.maze.ini", and on Windows "C:/t/my.maze.exe" gives "C:/t/my.maze.ini".
QString SettingsFileBeside(const QString& executablePath);

// The file of the same name in configFolder.
QString PerUserSettingsFile(const QString& besidePath, const QString& configFolder);

// The file beside the running executable.
QString SettingsFilePath();

// Both places for the running executable and user: the per-user file lies in the user's
// configuration folder for this program (~/.config/tarnel).
SettingsPaths CurrentSettingsPaths();
