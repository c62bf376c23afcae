// The run-time error guard: the message text, the message box, OK going on and Cancel ending the
// process with exit code 255 (in a child process running this test program).
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "app/qt/dlgproc.h"
#include "app/qt/error_guard.h"
#include "app/qt/main_window.h"
#include "app/qt/modal_run.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"

namespace {

constexpr const char* ChildArgument = "--out-of-memory-then-cancel";

const QString OutOfMemoryAfterGenerate =
    "Untrapped Error #7 (Out of memory)\nhas occurred following execution of GENERATE\n\n"
    "Press OK to continue, Cancel to terminate";

struct BoxSeen {
    bool shown = false;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with the given button and records what it showed.
void AnswerNextBox(BoxSeen& seen, QMessageBox::StandardButton answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->deleteLater();
        seen = {true, box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        if (answer == QMessageBox::Cancel) {
            std::fputs(box->text().toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
    timer->start(10);
}

constexpr const char* WentOn = "went on after OK\n";

void FailInGenerate() {
    ENTER_PROCEDURE("GENERATE");
    throw std::bad_alloc();
}

// The child: an allocation failure inside a guarded handler of the running program answered
// with OK, which goes on to the next message; a second one answered with Cancel.
int RunChild(int argc, char** argv) {
    QApplication app(argc, argv);
    StartMainWindow();
    OpenMainWindow(GuardedDLGPROC);
    BoxSeen first, second;
    AnswerNextBox(first, QMessageBox::Ok);
    QTimer::singleShot(0, [&] {
        RunGuarded(FailInGenerate);
        if (!first.shown) return;
        std::fputs(WentOn, stdout);
        std::fflush(stdout);
        AnswerNextBox(second, QMessageBox::Cancel);
        QTimer::singleShot(0, [] { RunGuarded(FailInGenerate); });
    });
    QTimer::singleShot(5000, &app, [] { QApplication::exit(0); });
    app.exec();
    return 0;  // reached only when Cancel did not end the process
}

}  // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { StopProgram(); }
    void okGoesOn_data();
    void okGoesOn();
    void handlerErrorIsReported();
    void okGoesOnAndCancelEndsWith255();
};

void TestErrorGuard::okGoesOn_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QString oom = OutOfMemoryAfterGenerate;
    QTest::newRow("bad_alloc") << 0 << oom;
    QTest::newRow("error 7") << 1 << oom;
    QTest::newRow("too large a container") << 2 << oom;
    QTest::newRow("error 5") << 3
                             << "Untrapped Error #5 (Illegal function call)\nhas occurred "
                                "following execution of GENERATE\n\nPress OK to continue, "
                                "Cancel to terminate";
}

void TestErrorGuard::okGoesOn() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    BoxSeen seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    RunGuarded([kind] {
        ENTER_PROCEDURE("GENERATE");
        if (kind == 0) throw std::bad_alloc();
        if (kind == 1) RaiseError(ErrOutOfMemory);
        if (kind == 2) std::vector<int64_t>(std::vector<int64_t>().max_size() + 1);
        RaiseError(ErrIllegalFunctionCall);
    });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, QString());
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
}

// A real error inside the handler: initialising without a graphic control is error 5.
void TestErrorGuard::handlerErrorIsReported() {
    QVERIFY(StartProgram());
    delete SurfaceControl(MainWindow, ID_GRAPHIC);
    BoxSeen seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    QCOMPARE(GuardedDLGPROC(MainWindow, WM_INITDIALOG, 0, 0), 0);
    QVERIFY(seen.shown);
    QVERIFY2(seen.text.startsWith("Untrapped Error #5 (Illegal function call)\nhas occurred "
                                  "following execution of "),
             qPrintable(seen.text));
    QVERIFY(seen.text.endsWith("\n\nPress OK to continue, Cancel to terminate"));
    QVERIFY(MainWindow->isVisible());
}

// In a child process: after OK the program handles its next message; Cancel ends it with 255.
void TestErrorGuard::okGoesOnAndCancelEndsWith255() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {ChildArgument});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), UntrappedErrorExitCode);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), WentOn + OutOfMemoryAfterGenerate);
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], ChildArgument) == 0) return RunChild(argc, argv);
    QApplication app(argc, argv);
    TestErrorGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_guard.moc"
