// Forming the settings file's path, the same for reading and for writing.
#include "settings/qt/settings_path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The executable's name without its extension. Only Windows executables carry one; elsewhere a
// dot belongs to the name ("tarnel-1.10", "my.maze").
QString ProgramName(const QFileInfo& exe) {
#ifdef _WIN32
    return exe.completeBaseName();
#else
    return exe.fileName();
#endif
}

}  // namespace

QString SettingsFileBeside(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    return exe.path() + "/" + ProgramName(exe) + ".ini";
}

QString ChooseSettingsPath(const QString& besidePath, const SettingsPlaceProbe& probe,
                           const QString& configFolder) {
    if (probe.fileExists || probe.folderWritable) return besidePath;
    return configFolder + "/" + QFileInfo(besidePath).fileName();
}

SettingsPlaceProbe ProbeSettingsPlace(const QString& besidePath) {
    const QFileInfo file(besidePath);
    return {file.exists(), QFileInfo(file.path()).isWritable()};
}

QString SettingsFilePath() {
    const QString beside = SettingsFileBeside(QCoreApplication::applicationFilePath());
    return ChooseSettingsPath(beside, ProbeSettingsPlace(beside),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}
