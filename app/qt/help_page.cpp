// Finding the help page (a build setting, or the page that ships with the program) and opening
// it in the default browser.
#include "app/qt/help_page.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QFile>

#include "core/qt/path_parts.h"
#include "core/qt/program_path.h"

#ifndef TARNEL_HELP_URL
#define TARNEL_HELP_URL ""
#endif

namespace {

// A file address for a path of file-system bytes; bytes that are no text stay as they are,
// percent-encoded.
QUrl FileAddress(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes) return QUrl::fromLocalFile(text);
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
}

}  // namespace

QUrl HelpAddress() {
    return HelpAddressFor(QString::fromUtf8(TARNEL_HELP_URL), FolderOf(ProgramPath()));
}

void OpenHelpPage() {
    QDesktopServices::openUrl(HelpAddress());
}

QUrl HelpAddressFor(const QString& configured, const std::string& executableDir) {
    if (!configured.isEmpty()) return QUrl::fromUserInput(configured);
    const std::string beside = executableDir + "/help.html";
    const std::string parent = FolderOf(executableDir);
    const std::string installed = (parent == "/" ? "" : parent) + "/share/doc/tarnel/help.html";
    return FileAddress(access(beside.c_str(), F_OK) == 0 ? beside : installed);
}
