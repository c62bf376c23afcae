// Every command from every source, locked and unlocked; keys that must do nothing; the handler's
// treatment of command values and notifications.
#include <algorithm>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/command_table.h"
#include "app/qt/dlgproc.h"
#include "app/qt/error_guard.h"
#include "app/qt/help_page.h"
#include "app/qt/main_window.h"
#include "app/qt/send_message.h"
#include "app/qt/toolbar.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "responder.h"
#include "settings/colors.h"

namespace {

enum class Source { Key, Button, MenuItem };

// Only one of command and key is used: key rows leave command at 0, and button and menu rows leave
// key empty.
struct Trigger {
    Source source;
    int command;          // button or menu item command
    QKeyCombination key;  // for Source::Key
};

// What a trigger should do, apart from where it came from, so that a key and a button can share
// one expectation. The two lock effects are separate because the key redraws the maze and the
// button does not.
enum class Effect {
    NewMaze,
    Copy,
    LockButton,
    Print,
    Swap,
    Help,
    ChooseBG,
    ChooseWall,
    LockKey,
    Defaults,
    Border
};

// The state a command could touch, copied by value so that it can be compared after the command
// has run. The grid is kept only as its hash, and marked tells whether the picture has been
// redrawn since MarkPicture.
struct Snapshot {
    uint64_t grid;
    MazeSize maze;
    int32_t wallSize, lockSize, wall, bg, start, stop;
    bool lockChecked, marked;
    int fits;
};

// The values are matched to Snapshot's fields by position alone. Many neighbours are int32_t, so a
// field added or moved in one place only would compile and compare the wrong values. The window
// must be open, as the Lock button is read.
Snapshot Take() {
    return {GridHash(),
            {MazeX, MazeY},
            WallSize,
            LockSize,
            WallColor,
            BGColor,
            StartColor,
            StopColor,
            ToolbarButton(ID_LOCK)->isChecked(),
            PictureMarked(),
            SizeNotificationCount};
}

// Non-default colours, so that Default Colors shows its effect.
const char* ColoredFile =
    "[All]\nWallColor= 4227072\nBGColor= 16777215\nStartColor= 8421376\nStopColor= 65535\n";

// Stored colours have red in the lowest byte: red 12, green 34 and blue 56 become 0x563412.
constexpr int32_t ChosenBgr = 0x563412;  // Responder's chosen colour #123456

// Performs the trigger as a user would, with real key and mouse events. A failed check in here
// only leaves this function, so the caller has to ask currentTestFailed afterwards.
void Fire(const Trigger& trigger, Responder& responder) {
    if (trigger.source == Source::Key) {
        QTest::keyClick(MainWindow, trigger.key.key(), trigger.key.keyboardModifiers());
        return;
    }
    // A menu item is reached through the Settings button, whose arrow opens the menu.
    const int command = trigger.source == Source::MenuItem ? ID_SETTINGS : trigger.command;
    QToolButton* button = ToolbarButton(command);
    QVERIFY(button);
    // Set before the click, because the responder reads it while the menu is open. For plain
    // buttons it is 0, so a menu that opens by mistake is dismissed and still recorded in seen.
    responder.menuCommand = trigger.source == Source::MenuItem ? trigger.command : 0;
    // The Settings button's main part is at its left, its arrow at its right.
    const int x = trigger.source == Source::MenuItem ? button->width() - 3 : 4;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
    // A menu item's command is posted; it runs once the menu has closed.
    if (trigger.source == Source::MenuItem) QCoreApplication::processEvents();
}

// Each flag frees a whole group: grid covers the hash, the maze size and the wall size; colors the
// wall and background colours; lock the lock value and the button. A caller that frees a group
// checks its members itself. The start and stop colours must hold for every command, and marked
// and fits are left to the callers.
void CheckUnchangedBut(const Snapshot& a, const Snapshot& b, bool grid, bool colors, bool lock) {
    if (!grid) QCOMPARE(b.grid, a.grid);
    if (!grid) QCOMPARE(b.maze, a.maze);
    if (!grid) QCOMPARE(b.wallSize, a.wallSize);
    if (!colors) QCOMPARE(b.wall, a.wall);
    if (!colors) QCOMPARE(b.bg, a.bg);
    if (!lock) QCOMPARE(b.lockSize, a.lockSize);
    if (!lock) QCOMPARE(b.lockChecked, a.lockChecked);
    QCOMPARE(b.start, a.start);
    QCOMPARE(b.stop, a.stop);
}

// What one command changed between the snapshots a and b, and what it opened.
void CheckEffect(Effect effect, bool locked, const Snapshot& a, const Snapshot& b,
                 const QStringList& seen, const QStringList& menu, const QList<QUrl>& opened) {
    // a is the state before the command and b the state after it. Every case first rules out side
    // effects, then checks the intended change, then whether the picture was redrawn.
    switch (effect) {
        case Effect::NewMaze:
            CheckUnchangedBut(a, b, true, false, false);
            // Freeing the grid group also freed the maze size, which a new maze must keep.
            QCOMPARE(b.maze, a.maze);
            // Compares two truths: the grid differs exactly when the maze is unlocked.
            QCOMPARE(b.grid != a.grid, !locked);
            QCOMPARE(b.marked, locked);  // no redraw at all while locked
            break;
        case Effect::Copy: {
            CheckUnchangedBut(a, b, false, false, false);
            QVERIFY(b.marked);
            const QImage image = QGuiApplication::clipboard()->image();
            // The copied image covers the maze alone, without margins. The clipboard is emptied
            // before each test, so an image left by an earlier one cannot pass.
            QCOMPARE(image.size(), QSize(MazeX * WallSize, MazeY * WallSize));
            break;
        }
        case Effect::LockButton:
            CheckUnchangedBut(a, b, false, false, true);
            // These rows start from 0 or 1, so flipping the lowest bit swaps the two; other values
            // are covered by lockKeyFlipsOnlyTheLowestBit.
            QCOMPARE(b.lockSize, a.lockSize ^ 1);
            QCOMPARE(b.lockChecked, b.lockSize == 1);
            QVERIFY(b.marked);  // nothing redrawn
            break;
        case Effect::Print:
            CheckUnchangedBut(a, b, false, false, false);
            QCOMPARE(seen, QStringList{"print"});
            QVERIFY(b.marked);
            break;
        case Effect::Swap:
            CheckUnchangedBut(a, b, false, true, false);
            QCOMPARE(b.wall, a.bg);
            QCOMPARE(b.bg, a.wall);
            QVERIFY(!b.marked);
            break;
        case Effect::Help:
            CheckUnchangedBut(a, b, false, false, false);
            QCOMPARE(opened, QList<QUrl>{HelpAddress()});
            QVERIFY(b.marked);
            break;
        case Effect::ChooseBG:
        case Effect::ChooseWall:
            CheckUnchangedBut(a, b, false, true, false);
            // The order counts: a menu item's colour dialog appears after the menu.
            QCOMPARE(seen, menu + QStringList{"color"});
            // Only the chosen colour may change; the other is held to its earlier value.
            QCOMPARE(b.bg, effect == Effect::ChooseBG ? ChosenBgr : a.bg);
            QCOMPARE(b.wall, effect == Effect::ChooseWall ? ChosenBgr : a.wall);
            QVERIFY(!b.marked);
            break;
        case Effect::LockKey:
            CheckUnchangedBut(a, b, false, false, true);
            QCOMPARE(b.lockSize, a.lockSize ^ 1);
            QCOMPARE(b.lockChecked, b.lockSize == 1);
            QVERIFY(!b.marked);  // the same maze redrawn
            break;
        case Effect::Defaults:
            CheckUnchangedBut(a, b, false, true, false);
            // With red in the lowest byte, these are blue walls on a yellow background, both
            // different from ColoredFile's colours.
            QCOMPARE(b.wall, 0xFF0000);
            QCOMPARE(b.bg, 0x00FFFF);
            QVERIFY(!b.marked);
            break;
        case Effect::Border:
            CheckUnchangedBut(a, b, true, false, false);
            // Holds only while the wall size is below its wrap at 40; increaseBorderSize covers
            // the wrap.
            QCOMPARE(b.wallSize, a.wallSize + 1);
            // Locked, the maze keeps its size and its walls just grow thicker; unlocked, it is
            // fitted anew to the window at the new wall size.
            QCOMPARE(b.maze,
                     locked ? a.maze
                            : FitMazeSize(MainWindow->width(), MainWindow->height(), b.wallSize));
            QCOMPARE(b.grid != a.grid, !locked);
            QVERIFY(!b.marked);
            break;
    }
}

}  // namespace

// Both types travel through test data columns, which store them as QVariant; without these
// declarations addColumn and QFETCH would not compile.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Effect)

class TestCommands : public QObject {
    Q_OBJECT
  public slots:
    // Qt calls this by the name given as text in init, so a renamed slot would still compile but
    // no longer receive the address.
    void openUrl(const QUrl& url) { opened << url; }

  private slots:
    void init();
    void cleanup();
    void everySource_data();
    void everySource();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void lockKeyFlipsOnlyTheLowestBit();
    void increaseBorderSize_data();
    void increaseBorderSize();
    void commandValueIsTheLow16Bits();
    void dropDownOnlyFromToolbarForSettings_data();
    void dropDownOnlyFromToolbarForSettings();

  private:
    QList<QUrl> opened;
};

void TestCommands::init() {
    opened.clear();
    // Catches the help page's address in this object, so the Help rows open no browser.
    QDesktopServices::setUrlHandler(HelpAddress().scheme(), this, "openUrl");
    QGuiApplication::clipboard()->clear();
}

void TestCommands::cleanup() {
    QDesktopServices::unsetUrlHandler(HelpAddress().scheme());
    StopProgram();
}

// Runs every trigger twice, unlocked and locked: 16 rows make 32 runs. The tag carries the lock
// state to the test.
void TestCommands::everySource_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<Effect>("effect");
    const struct {
        const char* name;
        Trigger trigger;
        Effect effect;
    } rows[] = {
        {"F1", {Source::Key, 0, Qt::Key_F1}, Effect::Help},
        {"Ctrl+N", {Source::Key, 0, Qt::CTRL | Qt::Key_N}, Effect::NewMaze},
        {"Ctrl+C", {Source::Key, 0, Qt::CTRL | Qt::Key_C}, Effect::Copy},
        {"Ctrl+P", {Source::Key, 0, Qt::CTRL | Qt::Key_P}, Effect::Print},
        {"Ctrl+L", {Source::Key, 0, Qt::CTRL | Qt::Key_L}, Effect::LockKey},
        {"Ctrl+W", {Source::Key, 0, Qt::CTRL | Qt::Key_W}, Effect::Border},
        {"New button", {Source::Button, ID_NEW, {}}, Effect::NewMaze},
        {"Copy button", {Source::Button, ID_COPY, {}}, Effect::Copy},
        {"Print button", {Source::Button, ID_PRINT, {}}, Effect::Print},
        {"Lock button", {Source::Button, ID_LOCK, {}}, Effect::LockButton},
        {"Settings button", {Source::Button, ID_SETTINGS, {}}, Effect::Swap},
        {"Help button", {Source::Button, ID_HELP, {}}, Effect::Help},
        {"Background Color", {Source::MenuItem, ID_BGCOLOR, {}}, Effect::ChooseBG},
        {"Wall Color", {Source::MenuItem, ID_WALLCOLOR, {}}, Effect::ChooseWall},
        {"Default Colors", {Source::MenuItem, ID_DEFAULTCOLORS, {}}, Effect::Defaults},
        {"Increase Border Size", {Source::MenuItem, ID_BORDER, {}}, Effect::Border},
    };
    for (bool locked : {false, true})
        for (const auto& row : rows)
            QTest::addRow("%s %s", row.name, locked ? "locked" : "unlocked")
                << row.trigger << row.effect;
}

void TestCommands::everySource() {
    QFETCH(Trigger, trigger);
    QFETCH(Effect, effect);
    const bool locked = QString(QTest::currentDataTag()).endsWith(" locked");
    QVERIFY(StartProgram(QString(ColoredFile) + (locked ? "LockSize= 1\n" : "")));
    if (locked) {  // a maze to keep: unlock, make one, lock again with the button
        QTest::keyClick(MainWindow, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(MainWindow, Qt::Key_N, Qt::ControlModifier);
        QTest::mouseClick(ToolbarButton(ID_LOCK), Qt::LeftButton);
        QCOMPARE(LockSize, 1);
        QVERIFY(!GridAllWalls());
    }
    MarkPicture();
    const Snapshot a = Take();
    Responder responder;
    Fire(trigger, responder);
    if (QTest::currentTestFailed()) return;
    const Snapshot b = Take();
    const QStringList menu =
        trigger.source == Source::MenuItem ? QStringList{"menu"} : QStringList{};
    QCOMPARE(b.fits, a.fits);  // commands make no size notification
    CheckEffect(effect, locked, a, b, responder.seen, menu, opened);
    if (QTest::currentTestFailed()) return;
    if (effect != Effect::ChooseBG && effect != Effect::ChooseWall && effect != Effect::Print)
        QCOMPARE(responder.seen, menu);
    if (!b.marked) QCOMPARE(PictureFault(), QString());
    if (!locked) QCOMPARE(PerfectMazeFault(), QString());
    if (effect != Effect::Help) QVERIFY(opened.isEmpty());
}

void TestCommands::otherKeysDoNothing_data() {
    QTest::addColumn<QKeyCombination>("key");
    // Besides dialog and navigation keys, the list holds near misses of real shortcuts: N without
    // Ctrl, Ctrl+Shift+N, and F1 with Shift or Ctrl. A shortcut must match its modifiers exactly.
    const QKeyCombination keys[] = {
        Qt::Key_Escape,
        Qt::Key_Return,
        Qt::Key_Enter,
        Qt::Key_Tab,
        Qt::SHIFT | Qt::Key_Backtab,
        Qt::Key_Left,
        Qt::Key_Right,
        Qt::Key_Up,
        Qt::Key_Down,
        Qt::Key_Space,
        Qt::Key_N,
        Qt::Key_F2,
        Qt::SHIFT | Qt::Key_F1,
        Qt::CTRL | Qt::Key_F1,
        Qt::CTRL | Qt::SHIFT | Qt::Key_N,
        Qt::ALT | Qt::Key_N,
        Qt::CTRL | Qt::Key_A,
        Qt::CTRL | Qt::Key_S,
        Qt::ALT | Qt::Key_S,
        Qt::Key_Menu,
    };
    for (QKeyCombination key : keys)
        QTest::newRow(qPrintable(QKeySequence(key).toString())) << key;
}

void TestCommands::otherKeysDoNothing() {
    QFETCH(QKeyCombination, key);
    QVERIFY(StartProgram());
    MarkPicture();
    const Snapshot a = Take();
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, AttachedSurface());
    Responder responder;
    for (QWidget* target : {focus, MainWindow})
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    RunPendingEvents();
    const Snapshot b = Take();
    CheckUnchangedBut(a, b, false, false, false);
    QVERIFY(b.marked);
    QCOMPARE(b.fits, a.fits);
    QVERIFY(MainWindow->isVisible());
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(responder.seen.isEmpty());
    QVERIFY(opened.isEmpty());
}

// Any value other than 0 counts as locked; the lock commands flip only bit 0.
void TestCommands::lockKeyFlipsOnlyTheLowestBit() {
    QVERIFY(StartProgram());
    // Set directly, past the program's commands, so the button has to be brought into line by the
    // next call.
    LockSize = 3;
    SetLockButtonState();
    QVERIFY(ToolbarButton(ID_LOCK)->isChecked());
    QTest::keyClick(MainWindow, Qt::Key_L, Qt::ControlModifier);
    // 3 with bit 0 flipped is 2: the button, which shows bit 0, comes up, yet the value is not 0
    // and the maze stays locked.
    QCOMPARE(LockSize, 2);
    QVERIFY(!ToolbarButton(ID_LOCK)->isChecked());
    const uint64_t grid = GridHash();
    QTest::keyClick(MainWindow, Qt::Key_N, Qt::ControlModifier);  // still locked
    QCOMPARE(GridHash(), grid);
    QTest::mouseClick(ToolbarButton(ID_LOCK), Qt::LeftButton);
    QCOMPARE(LockSize, 3);
    QVERIFY(ToolbarButton(ID_LOCK)->isChecked());
}

// All rows use a 400 x 360 client area. The size grows by one up to 40 and then starts again at 5,
// also from a value above 40 such as 57. Unlocked rows expect a maze fitted to the new size;
// locked rows keep the 21 x 15 from the file.
void TestCommands::increaseBorderSize_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("to");
    QTest::addColumn<MazeSize>("maze");
    QTest::newRow("5 -> 6") << 5 << 0 << 6 << MazeSize{65, 47};
    QTest::newRow("39 -> 40") << 39 << 0 << 40 << MazeSize{7, 5};
    QTest::newRow("40 -> 5") << 40 << 0 << 5 << MazeSize{77, 57};
    QTest::newRow("above 40 -> 5") << 57 << 0 << 5 << MazeSize{77, 57};
    QTest::newRow("locked 40 -> 5") << 40 << 1 << 5 << MazeSize{21, 15};
    QTest::newRow("locked 20 -> 21") << 20 << 1 << 21 << MazeSize{21, 15};
}

void TestCommands::increaseBorderSize() {
    QFETCH(int, from);
    QFETCH(int, lock);
    QFETCH(int, to);
    QFETCH(MazeSize, maze);
    // The offscreen frame is 2 pixels wide: a 404 x 364 frame holds a 400 x 360 client area.
    QVERIFY(StartProgram(QString("[All]\nWidth= 404\nHeight= 364\nWallSize= %1\nLockSize= %2\n"
                                 "MazeX= 21\nMazeY= 15\n")
                             .arg(from)
                             .arg(lock)));
    // The expected maze sizes hold for this client area only, so a different frame width shows up
    // here first.
    QCOMPARE(MainWindow->size(), QSize(400, 360));
    QTest::keyClick(MainWindow, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(WallSize, to);
    QCOMPARE((MazeSize{MazeX, MazeY}), maze);
    // Locked at 21 pixels, column 21 has its centre at x = 21 * 21 + 10 = 451, beyond the client
    // area; PictureFault passes over cells outside the picture.
    QCOMPARE(PictureFault(), QString());
    QVERIFY(MainWindow->windowTitle().endsWith(QString(":  %1").arg(to)));
}

void TestCommands::commandValueIsTheLow16Bits() {
    QVERIFY(StartProgram());
    MarkPicture();
    const Snapshot a = Take();
    int pastTheLast = 0;  // the first value after the command table's commands
    for (const Command& row : Commands)
        pastTheLast = std::max(pastTheLast, row.command + 1);
    // None of these names a command once cut to 16 bits: 0x10000 becomes 0, and 0x20000 |
    // ID_GRAPHIC becomes ID_GRAPHIC, which is a control and not a command.
    for (uintptr_t value : {uintptr_t{0}, uintptr_t{1}, uintptr_t(pastTheLast), uintptr_t{0xFFFF},
                            uintptr_t{0x10000}, uintptr_t{0x20000 | ID_GRAPHIC}})
        SendToMainWindow(WM_COMMAND, value, 0);
    const Snapshot b = Take();
    CheckUnchangedBut(a, b, false, false, false);
    QVERIFY(b.marked);
    SendToMainWindow(WM_COMMAND, 0x70000 | ID_SETTINGS, 0);  // high bits are not looked at
    // a still describes the colours before the swap, since the values sent above changed nothing.
    QCOMPARE(WallColor, a.bg);
    QCOMPARE(BGColor, a.wall);
}

// The first row has the right sender, code and item; each other row changes just one of them, so
// every condition is shown to be needed by itself.
void TestCommands::dropDownOnlyFromToolbarForSettings_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("opens");
    QTest::newRow("toolbar, drop-down, Settings")
        << ID_TOOLBAR << TBN_DROPDOWN << ID_SETTINGS << true;
    QTest::newRow("other sender") << ID_GRAPHIC << TBN_DROPDOWN << ID_SETTINGS << false;
    QTest::newRow("button id as sender") << ID_SETTINGS << TBN_DROPDOWN << ID_SETTINGS << false;
    QTest::newRow("other code") << ID_TOOLBAR << -530 << ID_SETTINGS << false;
    QTest::newRow("other button") << ID_TOOLBAR << TBN_DROPDOWN << ID_HELP << false;
}

void TestCommands::dropDownOnlyFromToolbarForSettings() {
    QFETCH(int, from);
    QFETCH(int, code);
    QFETCH(int, item);
    QFETCH(bool, opens);
    QVERIFY(StartProgram());
    // Made before the notification, because an open menu has to be answered while the send is
    // still running. Its menuCommand stays 0, so the menu is dismissed and no command follows.
    Responder responder;
    // The inner braces hold the sending control, its id and the notification code; the item is the
    // button concerned. The structure is passed by address and has to live until the send returns.
    ToolbarNotify notify{{ToolbarHandle, from, code}, item};
    SendToMainWindow(WM_NOTIFY, 0, reinterpret_cast<intptr_t>(&notify));
    // Compared without waiting: the menu has to have opened and closed before SendToMainWindow
    // returns.
    QCOMPARE(responder.seen, opens ? QStringList{"menu"} : QStringList{});
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
