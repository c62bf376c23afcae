// The toolbar's items, labels, tooltips, icons and font; the Settings popup menu and where it
// opens; the program's icons.
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/command_table.h"
#include "app/qt/toolbar.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "maze/maze_state.h"
#include "responder.h"

namespace {

// True when the image has pixels that are neither transparent nor all one colour.
bool HasArtwork(const QImage& image) {
    // A null image has no pixel (0, 0) to compare the others with.
    if (image.isNull()) return false;
    QRgb first = image.pixel(0, 0);
    bool varied = false, opaque = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // One differing pixel anywhere is enough; the flag is never cleared again.
            varied |= image.pixel(x, y) != first;
            opaque |= qAlpha(image.pixel(x, y)) > 0;
        }
    // Both flags are needed: a solid square is opaque but not varied, and an image with alpha 0
    // throughout is varied at most in colours nobody can see.
    return varied && opaque;
}

}  // namespace

// Qt Test calls init and cleanup around each test function, and around each data row of iconsLoad,
// so every check has its own StartProgram and StopProgram. The tests read the program's global
// handles and compare them with tables written out here, not with the command table, so a changed
// label or order has to be changed here as well.
class TestToolbar : public QObject {
    Q_OBJECT
  private slots:
    // A failed QVERIFY here keeps the test function from running, so the tests need not check the
    // start themselves.
    void init() { QVERIFY(StartProgram()); }
    void cleanup() { StopProgram(); }
    void itemsInOrder();
    void labelsUseTheToolbarFont();
    void iconsLoad_data();
    void iconsLoad();
    void spansTheClientWidth();
    void lockStateSendsNoCommand();
    void settingsMenuItems();
    void menuOpensBelowTheSettingsButton();
    void menuCommandRunsOnceTheMenuHasClosed();
    void shortcutsAreWindowWide();
};

void TestToolbar::itemsInOrder() {
    const struct {
        const char* label;  // nullptr: a gap
        int command;
        const char* tooltip;
        bool checkable;
    } expected[] = {
        {"New", ID_NEW, "Create New Maze", false},
        {nullptr, 0, nullptr, false},
        {"Copy", ID_COPY, "Copy Maze Image to Clipboard", false},
        {"Print", ID_PRINT, "Print Maze", false},
        {nullptr, 0, nullptr, false},
        {"Lock", ID_LOCK, "Lock Maze (No Changes Allowed)", true},
        {nullptr, 0, nullptr, false},
        {"Settings", ID_SETTINGS, "Settings", false},
        {"Help", ID_HELP, "Open Online Help Page", false},
    };
    const QList<QAction*> actions = ToolbarHandle->actions();
    // The equal counts keep expected[i] inside the table in the loop below.
    QCOMPARE(actions.size(), int(std::size(expected)));
    // With -1 the first item passes even at x = 0.
    int right = -1;
    for (int i = 0; i < actions.size(); ++i) {
        QWidget* widget = ToolbarHandle->widgetForAction(actions[i]);
        QVERIFY(widget && widget->isVisible());
        QVERIFY2(widget->x() >= right, qPrintable(QString("item %1 out of order").arg(i)));
        // QRect::right() is the last column inside the rectangle, hence the + 1: an item at x = 0
        // that is 40 wide gives 39 + 1 = 40, and the next one may start at 40 but not before.
        right = widget->geometry().right() + 1;
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!expected[i].label) {
            // A gap's widget is no QToolButton, so the cast above gives null for it, and none of
            // the button checks below may be reached.
            QVERIFY(!button);
            QCOMPARE(widget->width(), 19);
            QVERIFY(widget->toolTip().isEmpty());
            continue;
        }
        QVERIFY(button);
        QCOMPARE(button->text(), QString(expected[i].label));
        QCOMPARE(actions[i]->data().toInt(), expected[i].command);
        QCOMPARE(button->toolTip(), QString(expected[i].tooltip));
        QCOMPARE(button->isCheckable(), expected[i].checkable);
        QVERIFY(!button->isChecked());
        QVERIFY(button->isEnabled());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // Comparing two truth values checks both directions: Settings must have the separate menu
        // arrow and no other button may have it.
        QCOMPARE(button->popupMode() == QToolButton::MenuButtonPopup,
                 expected[i].command == ID_SETTINGS);
        QVERIFY(HasArtwork(button->icon().pixmap(24, 24).toImage()));
    }
    // A QString built from a null pointer or from an empty text equals QString(), so either answer
    // passes here.
    QCOMPARE(QString(TooltipText(ID_TOOLBAR)), QString());
    QCOMPARE(QString(TooltipText(ID_BORDER)), QString());
}

void TestToolbar::labelsUseTheToolbarFont() {
    // Returns from the test on a null handle, before the lines below dereference it.
    QVERIFY(FontHandle);
    // QFont::family() gives the family asked for, not the one the system matched, so the check
    // also holds where Tahoma is not installed.
    QCOMPARE(FontHandle->family(), QString("Tahoma"));
    QCOMPARE(FontHandle->pointSize(), 10);
    QCOMPARE(FontHandle->weight(), QFont::Normal);
    QVERIFY(!FontHandle->italic() && !FontHandle->underline() && !FontHandle->strikeOut());
    QCOMPARE(FontHandle->styleHint(), QFont::SansSerif);
    for (int command : {ID_NEW, ID_SETTINGS, ID_HELP})
        QCOMPARE(ToolbarButton(command)->font(), *FontHandle);
}

// Each row gives a resource path and the side in pixels it is drawn at; the row "logo-16", for
// example, holds ":/icons/logo-16.png" and 16.
void TestToolbar::iconsLoad_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const char* name : {"xnew", "xcopy", "xxprint", "xsettings", "xhelp", "xlock"})
        QTest::newRow(name) << QString(":/icons/%1.svg").arg(name) << 24;
    QTest::newRow("logo.svg") << QString(":/icons/logo.svg") << 48;
    for (int size : {16, 24, 48})
        QTest::addRow("logo-%d", size) << QString(":/icons/logo-%1.png").arg(size) << size;
}

void TestToolbar::iconsLoad() {
    QFETCH(QString, path);
    QFETCH(int, size);
    const QIcon icon(path);
    // An icon made from a file name can be non-null although the file gives no picture, so the
    // size and artwork checks below are the ones that prove it loads.
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(HasArtwork(image));
    // QIcon may scale a larger bitmap down to the size asked for. Loading the PNG directly shows
    // that the stored picture itself has that size.
    if (path.endsWith(".png")) QCOMPARE(QImage(path).size(), QSize(size, size));
}

void TestToolbar::spansTheClientWidth() {
    for (QSize client : {QSize(700, 300), QSize(400, 200), QSize(486, 346)}) {
        MainWindow->resize(client);
        // The height is compared with itself, so only the position and the width are fixed here;
        // the next line limits the height to 25 to 60 pixels.
        QCOMPARE(ToolbarHandle->geometry(), QRect(0, 0, client.width(), ToolbarHandle->height()));
        QVERIFY(ToolbarHandle->height() > 24 && ToolbarHandle->height() <= 60);
    }
}

void TestToolbar::lockStateSendsNoCommand() {
    // The order 1, 0, 1 changes the check mark at least twice, whatever state the button started
    // in.
    for (int lock : {1, 0, 1}) {
        LockSize = lock;
        SetLockButtonState();
        QCOMPARE(ToolbarButton(ID_LOCK)->isChecked(), lock == 1);
        QCOMPARE(LockSize, lock);  // command 4 would have flipped it
    }
}

void TestToolbar::settingsMenuItems() {
    const QList<QAction*> items = SettingsMenu->actions();
    // Stops before the loop when the counts differ, since the loop indexes expected by the menu's
    // own size.
    QCOMPARE(items.size(), 5);
    const struct {
        const char* text;
        int command;
    } expected[] = {{"Background Color", ID_BGCOLOR},
                    {"Wall Color", ID_WALLCOLOR},
                    {"Default Colors", ID_DEFAULTCOLORS},
                    {"", 0},
                    {"Increase Border Size\tCtrl-W", ID_BORDER}};
    for (int i = 0; i < items.size(); ++i) {
        // Command 0 marks the separator in the table.
        QCOMPARE(items[i]->isSeparator(), expected[i].command == 0);
        QCOMPARE(items[i]->text(), QString(expected[i].text));
        // A separator without data gives an invalid QVariant, whose toInt() is 0, so its row needs
        // no special case.
        QCOMPARE(items[i]->data().toInt(), expected[i].command);
        QVERIFY(items[i]->isEnabled() && !items[i]->isCheckable() && !items[i]->menu());
        QVERIFY(items[i]->shortcut().isEmpty());  // Ctrl+W is the window's shortcut
    }
}

void TestToolbar::menuOpensBelowTheSettingsButton() {
    QToolButton* button = ToolbarButton(ID_SETTINGS);
    QCOMPARE(button->menu(), SettingsMenu);
    Responder responder;
    // Three pixels from the right edge is on the arrow part of the split button, which opens the
    // menu; the middle of the button would press the button proper.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() - 3, button->height() / 2));
    QCOMPARE(responder.seen, QStringList{"menu"});
    // The button's height as y is the first row below it, so the menu's corner touches the
    // button's lower left corner without covering it.
    QCOMPARE(responder.menuAt, button->mapToGlobal(QPoint(0, button->height())));
    QVERIFY(!SettingsMenu->isVisible());
}

void TestToolbar::menuCommandRunsOnceTheMenuHasClosed() {
    // The colour dialog chosen from the menu opens with the menu closed and the button released.
    QToolButton* button = ToolbarButton(ID_SETTINGS);
    Responder responder;
    responder.menuCommand = ID_BGCOLOR;
    // Both start as true, so the test fails if the dialog hook never runs.
    bool down = true, popupOpen = true;
    // The states are sampled while the dialog is up; read after the click they would say nothing
    // about that moment.
    responder.onDialog = [&](QWidget*) {
        down = button->isDown();
        popupOpen = QApplication::activePopupWidget() != nullptr || SettingsMenu->isVisible();
    };
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() - 3, button->height() / 2));
    // The command may run after mouseClick has returned, so the comparison is retried while events
    // are processed.
    QTRY_COMPARE(responder.seen, (QStringList{"menu", "color"}));
    QVERIFY2(!down, "the Settings button is still down while the colour dialog runs");
    QVERIFY2(!popupOpen, "the menu is still open while the colour dialog runs");
    QVERIFY(!button->isDown());
}

void TestToolbar::shortcutsAreWindowWide() {
    const QList<QShortcut*> shortcuts = MainWindow->findChildren<QShortcut*>();
    QStringList keys;
    for (QShortcut* shortcut : shortcuts) {
        QCOMPARE(shortcut->context(), Qt::WindowShortcut);
        // toString() uses the portable form by default, so the names stay "Ctrl" under any system
        // language.
        keys << shortcut->key().toString();
    }
    // Lists compare in order, so a change in the order of the shortcuts fails as well as a missing
    // or extra one.
    QCOMPARE(keys, (QStringList{"F1", "Ctrl+N", "Ctrl+C", "Ctrl+P", "Ctrl+L", "Ctrl+W"}));
}

QTEST_MAIN(TestToolbar)
#include "test_toolbar.moc"
