// Finding the help page (a build setting, or the page that ships with the program) and opening
// it in the default browser.
#include "app/qt/help_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#ifndef TARNEL_HELP_URL
#define TARNEL_HELP_URL ""
#endif

QUrl HelpAddress() {
    return HelpAddressFor(QString::fromUtf8(TARNEL_HELP_URL),
                          QCoreApplication::applicationDirPath());
}

void OpenHelpPage() {
    QDesktopServices::openUrl(HelpAddress());
}

QUrl HelpAddressFor(const QString& configured, const QString& executableDir) {
    if (!configured.isEmpty()) return QUrl::fromUserInput(configured);
    const QDir dir(executableDir);
    const QString beside = dir.absoluteFilePath(QStringLiteral("help.html"));
    const QString installed =
        QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/doc/tarnel/help.html")));
    return QUrl::fromLocalFile(QFileInfo::exists(beside) ? beside : installed);
}
