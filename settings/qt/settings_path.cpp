// Forming the settings file's path, the same for reading and for writing.
#include "settings/qt/settings_path.h"

#include <QCoreApplication>
#include <QFile>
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

QString PerUserSettingsFile(const QString& besidePath, const QString& configFolder) {
    return configFolder + "/" + QFileInfo(besidePath).fileName();
}

QString SettingsFilePath() {
    return SettingsFileBeside(QCoreApplication::applicationFilePath());
}

SettingsPaths CurrentSettingsPaths() {
    const QString beside = SettingsFilePath();
    const QString perUser = PerUserSettingsFile(
        beside, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return {QFile::encodeName(beside).toStdString(), QFile::encodeName(perUser).toStdString()};
}
