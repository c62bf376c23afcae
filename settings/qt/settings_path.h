// Where the settings file lives: beside the executable, or for an installed copy in the user's
// configuration folder.
#pragma once

#include <QString>

// The file beside the executable, named after it with ".ini": "/opt/t/my.maze" gives
// "/opt/t/my.maze.ini", and on Windows "C:/t/my.maze.exe" gives "C:/t/my.maze.ini".
QString SettingsFileBeside(const QString& executablePath);

// What the choice of place looks at.
struct SettingsPlaceProbe {
    bool fileExists;      // the file beside the executable exists
    bool folderWritable;  // the executable's folder can be written
};

// The file system as it is now, for the file at besidePath.
SettingsPlaceProbe ProbeSettingsPlace(const QString& besidePath);

// The file beside the executable when it exists or its folder can be written; otherwise the file
// of the same name in configFolder.
QString ChooseSettingsPath(const QString& besidePath, const SettingsPlaceProbe& probe,
                           const QString& configFolder);

// The rule applied to the running executable and the file system as it is now.
QString SettingsFilePath();
