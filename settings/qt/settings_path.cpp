// Forming the settings file's path, the same for reading and for writing.
#include "settings/qt/settings_path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The executable's file name. A dot belongs to the name ("tarnel-1.10", "my.maze"): programs
// carry no extension here.
QString ExecutableName(const QFileInfo& exe) {
    return exe.fileName();
}

}  // namespace

QString SettingsFileBeside(const QString& executablePath) {
    const QFileInfo exe(executablePath);
    return exe.path() + "/" + ExecutableName(exe) + ".ini";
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
