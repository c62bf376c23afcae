// Forming the settings file's path, the same for reading and for writing.
#include "settings/qt/settings_path.h"

#include <QCoreApplication>
#include <QFile>

#include "core/qt/program_path.h"
#include "settings/qt/config_folder.h"

std::string SettingsFileBeside(const std::string& executablePath) {
    // A dot belongs to the name ("tarnel-1.10", "my.maze"): programs carry no extension here.
    return executablePath.empty() ? std::string() : executablePath + ".ini";
}

SettingsPaths SettingsPathsFor(const std::string& executablePath, const std::string& configFolder,
                               const std::string& programFolder) {
    const std::string beside = SettingsFileBeside(executablePath);
    if (configFolder.empty() || programFolder.empty()) return {beside, {}};
    const std::string name =
        beside.empty() ? programFolder + ".ini" : beside.substr(beside.rfind('/') + 1);
    return {beside, configFolder + "/" + programFolder + "/" + name};
}

QString SettingsFilePath() {
    return QFile::decodeName(QByteArray::fromStdString(SettingsFileBeside(ProgramPath())));
}

SettingsPaths CurrentSettingsPaths() {
    return SettingsPathsFor(ProgramPath(), ConfigFolder(),
                            QFile::encodeName(QCoreApplication::applicationName()).toStdString());
}
