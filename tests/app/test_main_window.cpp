// The main window's life cycle: start-up with and without a settings file, the one fit per size
// change, and saving the settings on close.
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/error_guard.h"
#include "app/qt/main_window.h"
#include "app/qt/modal_run.h"
#include "app/qt/toolbar.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "settings/colors.h"
#include "settings/qt/window_placement.h"

namespace {

MazeSize FittedToWindow() {
    return FitMazeSize(MainWindow->width(), MainWindow->height(), WallSize);
}

const char* LockedFile = "[All]\nLockSize= 1\nMazeX= 21\nMazeY= 15\n";

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { StopProgram(); }
    void startsWithDefaultsWithoutFile();
    void laterEventsAddNoFit();
    void lockedStartShowsBackgroundOnly();
    void sizeChangesFitOncePerChange_data();
    void sizeChangesFitOncePerChange();
    void minimiseAndRestoreMakeNewMazes();
    void lockedResizeKeepsTheMaze();
    void closeSavesTheSettings();
    void closeWhileMaximisedKeepsStoredGeometry();
    void closeWhileOpeningEndsTheRunAndSaves();
    void smallestWindowShowsTheWholeToolbar();
};

void TestMainWindow::startsWithDefaultsWithoutFile() {
    QVERIFY(StartProgram());
    QCOMPARE(MainWindow->frameGeometry(), QRect(100, 100, 490, 350));
    QCOMPARE(MainWindow->windowTitle(), QString("Tarnel   v1.10            Border Size:  10"));
    QVERIFY(!MainWindow->isMaximized() && !MainWindow->isMinimized());
    QCOMPARE(SizeNotificationCount, 1);
    QCOMPARE(WallSize, 10);
    QCOMPARE(LockSize, 0);
    QCOMPARE((MazeSize{MazeX, MazeY}), FittedToWindow());
    QCOMPARE(PerfectMazeFault(), QString());
    QCOMPARE(PictureFault(), QString());
    QCOMPARE(RgbOf(WallColor), qRgb(0, 0, 255));
    QCOMPARE(RgbOf(BGColor), qRgb(255, 255, 0));
    // The graphic control fills the client area below the 60-pixel band and holds the focus.
    SurfaceWidget* surface = SurfaceControl(MainWindow, ID_GRAPHIC);
    QVERIFY(surface);
    QCOMPARE(surface->geometry(), QRect(0, 60, MainWindow->width(), MainWindow->height() - 60));
    QCOMPARE(QApplication::focusWidget(), surface);
    QCOMPARE(ToolbarHandle->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(ToolbarHandle->width(), MainWindow->width());
    QVERIFY(!ToolbarButton(ID_LOCK)->isChecked());
}

// Qt's deferred resize at show and the frame correction must not make a second maze.
void TestMainWindow::laterEventsAddNoFit() {
    QVERIFY(StartProgram("[All]\nLeft= 40\nTop= 30\nWidth= 600\nHeight= 420\n"));
    QCOMPARE(MainWindow->frameGeometry(), QRect(40, 30, 600, 420));
    const uint64_t first = GridHash();
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 1);
    QCOMPARE(GridHash(), first);
    QCOMPARE((MazeSize{MazeX, MazeY}), FittedToWindow());
}

void TestMainWindow::lockedStartShowsBackgroundOnly() {
    QVERIFY(StartProgram(LockedFile));
    QCOMPARE(LockSize, 1);
    QVERIFY(ToolbarButton(ID_LOCK)->isChecked());
    QCOMPARE((MazeSize{MazeX, MazeY}), (MazeSize{21, 15}));
    QVERIFY(GridAllWalls());
    QVERIFY(PictureIsBackground());

    QTest::keyClick(MainWindow, Qt::Key_N, Qt::ControlModifier);  // refused while locked
    QCOMPARE(LastCommand, ID_NEW);
    QVERIFY(GridAllWalls());
    QVERIFY(PictureIsBackground());

    QTest::keyClick(MainWindow, Qt::Key_L, Qt::ControlModifier);  // unlock and draw the grid
    QCOMPARE(LockSize, 0);
    QVERIFY(!ToolbarButton(ID_LOCK)->isChecked());
    QVERIFY(GridAllWalls());
    QCOMPARE(PictureFault(), QString());  // all walls, with the two markers
    QVERIFY(!PictureIsBackground());

    QTest::keyClick(MainWindow, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE((MazeSize{MazeX, MazeY}), (MazeSize{21, 15}));
    QCOMPARE(PerfectMazeFault(), QString());
    QCOMPARE(PictureFault(), QString());
}

void TestMainWindow::sizeChangesFitOncePerChange_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("fits");
    QTest::newRow("same size") << QSize() << 0;
    QTest::newRow("wider") << QSize(600, 346) << 1;
    QTest::newRow("smaller") << QSize(200, 150) << 1;
    QTest::newRow("tiny") << QSize(30, 70) << 1;
}

void TestMainWindow::sizeChangesFitOncePerChange() {
    QFETCH(QSize, client);
    QFETCH(int, fits);
    QVERIFY(StartProgram());
    const uint64_t before = GridHash();
    MainWindow->resize(client.isValid() ? client : MainWindow->size());
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 1 + fits);
    QCOMPARE(GridHash() != before, fits > 0);
    QCOMPARE((MazeSize{MazeX, MazeY}), FittedToWindow());
    QCOMPARE(PerfectMazeFault(), QString());
    QCOMPARE(PictureFault(), QString());
    QCOMPARE(ToolbarHandle->width(), MainWindow->width());
    QCOMPARE(AttachedSurface()->size(),
             QSize(MainWindow->width(), std::max(1, MainWindow->height() - 60)));

    // Maximising makes exactly one more fit, at the maximised size.
    MainWindow->showMaximized();
    QTRY_VERIFY(MainWindow->isMaximized());
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 2 + fits);
    QCOMPARE((MazeSize{MazeX, MazeY}), FittedToWindow());
}

void TestMainWindow::minimiseAndRestoreMakeNewMazes() {
    QVERIFY(StartProgram());
    const uint64_t first = GridHash();
    MainWindow->showMinimized();
    QTRY_VERIFY(MainWindow->isMinimized());
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 2);
    const uint64_t minimised = GridHash();
    QVERIFY(minimised != first);
    MainWindow->showNormal();
    QTRY_VERIFY(!MainWindow->isMinimized());
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 3);
    QVERIFY(GridHash() != minimised);
    QCOMPARE((MazeSize{MazeX, MazeY}), FittedToWindow());
    QCOMPARE(PerfectMazeFault(), QString());
}

void TestMainWindow::lockedResizeKeepsTheMaze() {
    QVERIFY(StartProgram(LockedFile));
    QTest::keyClick(MainWindow, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(LockSize, 0);
    QTest::keyClick(MainWindow, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!GridAllWalls());
    QTest::keyClick(MainWindow, Qt::Key_L, Qt::ControlModifier);  // locked again, maze kept
    QCOMPARE(LockSize, 1);
    const uint64_t maze = GridHash();
    MarkPicture();
    MainWindow->resize(520, 300);
    RunPendingEvents();
    QCOMPARE(SizeNotificationCount, 2);
    QCOMPARE(GridHash(), maze);
    QCOMPARE((MazeSize{MazeX, MazeY}), (MazeSize{21, 15}));
    QVERIFY(PictureMarked());  // nothing redrawn
    QCOMPARE(AttachedSurface()->size(), QSize(520, 240));
}

void TestMainWindow::closeSavesTheSettings() {
    QVERIFY(StartProgram("[All]\nLeft= 60\nTop= 70\nWidth= 500\nHeight= 400\nWallSize= 12\n"));
    QTest::keyClick(MainWindow, Qt::Key_W, Qt::ControlModifier);
    MainWindow->move(80, 90);
    QTRY_COMPARE(MainWindow->frameGeometry().topLeft(), QPoint(80, 90));
    const MazeSize maze{MazeX, MazeY};
    QVERIFY(MainWindow->close());
    const QMap<QString, QString> saved = SettingsValues();
    QCOMPARE(saved.value("Left"), QString(" 80"));
    QCOMPARE(saved.value("Top"), QString(" 90"));
    QCOMPARE(saved.value("Width"), QString(" 500"));
    QCOMPARE(saved.value("Height"), QString(" 400"));
    QCOMPARE(saved.value("WallSize"), QString(" 13"));
    QCOMPARE(saved.value("LockSize"), QString(" 0"));
    QCOMPARE(saved.value("MazeX"), QString::number(maze.x).prepend(' '));
    QCOMPARE(saved.value("MazeY"), QString::number(maze.y).prepend(' '));
    QCOMPARE(saved.value("WallColor"), QString(" 16711680"));
    QCOMPARE(saved.value("CustomColorC15"), QString(" 0"));
}

void TestMainWindow::closeWhileMaximisedKeepsStoredGeometry() {
    QVERIFY(StartProgram("[All]\nLeft=120\nTop=130\nWidth=500\nHeight=380\n"));
    MainWindow->showMaximized();
    QTRY_VERIFY(MainWindow->isMaximized());
    QVERIFY(MainWindow->close());
    const QStringList lines = SettingsLines();
    for (const char* kept : {"Left=120", "Top=130", "Width=500", "Height=380"})
        QVERIFY2(lines.contains(kept), kept);
    QCOMPARE(SettingsValues().value("WallSize"), QString(" 10"));
}

// Toolbar items the toolbar does not show (hidden behind its overflow button).
QStringList HiddenToolbarItems() {
    QStringList hidden;
    for (QAction* action : ToolbarHandle->actions()) {
        QWidget* item = ToolbarHandle->widgetForAction(action);
        if (!item || !item->isVisible() || !ToolbarHandle->rect().contains(item->geometry()))
            hidden << (action->text().isEmpty() ? QStringLiteral("gap") : action->text());
    }
    return hidden;
}

void TestMainWindow::smallestWindowShowsTheWholeToolbar() {
    // A frame stored smaller than the window may be comes back at the smallest size, where all
    // nine toolbar items show; dragging smaller changes nothing; what is saved comes back.
    QVERIFY(StartProgram("[All]\nLeft=100\nTop=100\nWidth=102\nHeight=65\n"));
    const QRect smallest = MainWindow->frameGeometry();
    QCOMPARE(ToolbarHandle->actions().size(), 9);
    QCOMPARE(HiddenToolbarItems(), QStringList());
    MainWindow->resize(60, 40);
    QCoreApplication::processEvents();
    QCOMPARE(MainWindow->frameGeometry(), smallest);
    QCOMPARE(HiddenToolbarItems(), QStringList());

    QVERIFY(MainWindow->close());
    const QMap<QString, QString> saved = SettingsValues();
    const QString file = QStringLiteral("[All]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                             .arg(saved.value("Left"), saved.value("Top"), saved.value("Width"),
                                  saved.value("Height"));
    QCOMPARE(saved.value("Width").toInt(), smallest.width());
    QCOMPARE(saved.value("Height").toInt(), smallest.height());
    StopProgram();
    QVERIFY(StartProgram(file));
    QCOMPARE(RequestedFrame, smallest);
    QCOMPARE(MainWindow->frameGeometry(), smallest);
}

QTEST_MAIN(TestMainWindow)
// A close that comes while the window is still being opened (a quick Alt+F4, a busy machine)
// must still save and end the run; the event loop must not be left waiting for a window that is
// already gone.
void TestMainWindow::closeWhileOpeningEndsTheRunAndSaves() {
    QFile::remove(SettingsPath());
    StartMainWindow();
    QApplication::setQuitOnLastWindowClosed(true);
    bool closedWhileOpening = false;
    QTimer::singleShot(0, MainWindow, [&] {
        closedWhileOpening = !WindowHandlerAttached();
        MainWindow->close();
    });
    bool stuck = false;
    QTimer watchdog;  // ends a run that the close did not end
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        QApplication::quit();
    });
    watchdog.start(5000);
    RunModal(GuardedDLGPROC);
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(closedWhileOpening);
    QVERIFY2(!stuck, "the run went on after the window was closed");
    QVERIFY(!MainWindow->isVisible());
    QCOMPARE(SettingsValues().value("WallSize"), QString(" 10"));
}

#include "test_main_window.moc"
