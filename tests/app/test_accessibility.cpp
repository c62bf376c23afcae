// What assistive tools see: every control named as a screen reader should say it, and every
// button pressable through its accessible actions, the Settings button's colour exchange too.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/toolbar.h"
#include "app_fixture.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "responder.h"
#include "settings/colors.h"

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString NameOf(QAccessibleInterface* item) {
    return item ? item->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// The accessible actions of a toolbar button, in order.
QStringList ActionsOf(int command) {
    QAccessibleInterface* button = Accessible(ToolbarButton(command));
    QAccessibleActionInterface* actions = button ? button->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(StartProgram()); }
    void cleanup() { StopProgram(); }
    void controlsAreNamed();
    void menuItemsNamedWithoutTheirShortcut();
    void everyButtonCanBePressed();
};

void TestAccessibility::controlsAreNamed() {
    QCOMPARE(NameOf(Accessible(MainWindow)), MainWindow->windowTitle());
    QCOMPARE(NameOf(Accessible(AttachedSurface())), QStringLiteral("Maze"));
    const struct {
        int command;
        const char* name;
    } buttons[] = {{ID_NEW, "New"},   {ID_COPY, "Copy"},         {ID_PRINT, "Print"},
                   {ID_LOCK, "Lock"}, {ID_SETTINGS, "Settings"}, {ID_HELP, "Help"}};
    for (const auto& b : buttons)
        QCOMPARE(NameOf(Accessible(ToolbarButton(b.command))), QString::fromLatin1(b.name));
}

void TestAccessibility::menuItemsNamedWithoutTheirShortcut() {
    QAccessibleInterface* menu = Accessible(SettingsMenu);
    QVERIFY(menu);
    QStringList names;
    for (int i = 0; i < menu->childCount(); ++i)
        names << NameOf(menu->child(i));
    QCOMPARE(names, (QStringList{"Background Color", "Wall Color", "Default Colors", "",
                                 "Increase Border Size"}));
    QCOMPARE(menu->child(4)->text(QAccessible::Accelerator), QStringLiteral("Ctrl-W"));
    // The menu still shows the shortcut text beside the item.
    QCOMPARE(SettingsMenu->actions().at(4)->text(), QStringLiteral("Increase Border Size\tCtrl-W"));
}

void TestAccessibility::everyButtonCanBePressed() {
    const QString press = QAccessibleActionInterface::pressAction();
    for (int command : {ID_NEW, ID_COPY, ID_PRINT, ID_SETTINGS, ID_HELP}) {
        QStringList actions = ActionsOf(command);
        QVERIFY2(actions.contains(press), qPrintable(actions.join(',')));
        QCOMPARE(actions.removeDuplicates(), 0);
    }
    QVERIFY(ActionsOf(ID_LOCK).contains(QAccessibleActionInterface::toggleAction()));
    // Pressing Settings through its accessible action exchanges the colours.
    const int32_t wall = WallColor, background = BGColor;
    Accessible(ToolbarButton(ID_SETTINGS))->actionInterface()->doAction(press);
    QCoreApplication::processEvents();
    QCOMPARE(WallColor, background);
    QCOMPARE(BGColor, wall);
    // Its other action opens the menu below it, once the request has been answered.
    Responder responder;
    Accessible(ToolbarButton(ID_SETTINGS))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_COMPARE(responder.seen, QStringList{"menu"});
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
