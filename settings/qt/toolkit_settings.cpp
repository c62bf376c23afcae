// The program keeps its state in its own settings file alone: the custom colours of the colour
// dialog included. Qt's dialogs would also keep theirs in ~/.config/QtProject.conf.
#include "settings/qt/toolkit_settings.h"

#include <QSettings>

void KeepToolkitSettingsOut() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
}
