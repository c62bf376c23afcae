// The program's only outputs are its settings file, the clipboard and the page: Qt's own dialogs
// keep nothing of theirs in the user's folders, whichever dialog comes first in a run.
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/qt/main_window.h"
#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/qt/handles.h"

namespace {

// Every file below a folder, relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

}  // namespace

class TestLeavesNoFiles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void printDialogFileChooserFirst();

  private:
    QTemporaryDir home_;
};

void TestLeavesNoFiles::initTestCase() {
    // Where Qt would keep user settings of its own; set before anything asks for it.
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toLocal8Bit());
}

void TestLeavesNoFiles::printDialogFileChooserFirst() {
    QVERIFY(StartProgram());
    // Print, open the dialog's file chooser, cancel both.
    bool chooserSeen = false;
    bool browsed = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooserSeen = true;
            chooser->reject();
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            auto* browse = print->findChild<QToolButton*>(QStringLiteral("fileBrowser"));
            if (browsed || !browse || !browse->isEnabled()) {
                print->reject();
                return;
            }
            browsed = true;
            QTimer::singleShot(0, browse, &QToolButton::click);  // its loop runs the chooser
        }
    });
    answer.start(20);
    SendToMainWindow(WM_COMMAND, MakeCommandParam(ID_PRINT, false), 0);
    answer.stop();
    QVERIFY(chooserSeen);
    StopProgram();
    QCOMPARE(FilesBelow(home_.path()), QStringList());
}

QTEST_MAIN(TestLeavesNoFiles)
#include "test_leaves_no_files.moc"
