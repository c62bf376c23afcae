// The toolbar, its items and the Settings popup menu, built by walking the command table.
#include "app/qt/toolbar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/command_table.h"
#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "maze/maze_state.h"

namespace {

void SendCommand(int command) {
    SendToMainWindow(WM_COMMAND, MakeCommandParam(command, false), 0);
}

// The pointer left the Settings button for the menu, but the button hears of that only from the
// pointer's next motion, and a dialog opened now would take that motion: the button would stay
// drawn under the pointer until the pointer next passed over it. It is told at once.
void LeaveSettingsButton() {
    QToolButton* button = ToolbarButton(ID_SETTINGS);
    if (!button || !button->underMouse()) return;
    if (button->rect().contains(button->mapFromGlobal(QCursor::pos()))) return;
    button->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->update();
}

// A command chosen from the menu is posted: it runs once the menu has closed and the Settings
// button shows released again, not inside the menu's own loop.
void PostCommand(int command) {
    QTimer::singleShot(0, MainWindow, [command] {
        LeaveSettingsButton();
        SendCommand(command);
    });
}

// True while the Settings menu is on its way up, so that its opening is told to DLGPROC once.
bool SettingsMenuOpening = false;

// The Settings button pops up its menu itself when its arrow part is pressed; DLGPROC hears of
// it first, as the toolbar's drop-down notification.
void NotifyDropDown() {
    if (SettingsMenuOpening) return;  // DLGPROC opens it itself
    SettingsMenuOpening = true;
    ToolbarNotify notify{{ToolbarHandle, ID_TOOLBAR, TBN_DROPDOWN}, ID_SETTINGS};
    SendToMainWindow(WM_NOTIFY, 0, reinterpret_cast<intptr_t>(&notify));
    SettingsMenuOpening = false;
}

QMenu* BuildSettingsMenu() {
    auto* menu = new QMenu(MainWindow);
    for (const Command& row : Commands) {
        if (row.place != CommandPlace::Menu) continue;
        if (row.style == CommandStyle::Gap) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(MenuItemText(row)));
        action->setData(row.command);
        QObject::connect(action, &QAction::triggered,
                         [command = row.command] { PostCommand(command); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, NotifyDropDown);
    return menu;
}

void AddGap(QToolBar* bar) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(ToolbarGapWidth);
    gap->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(gap);
}

void AddButton(QToolBar* bar, const Command& row) {
    const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(QLatin1StringView(row.icon)));
    QAction* action = bar->addAction(icon, QString::fromLatin1(row.label));
    action->setData(row.command);
    action->setToolTip(QString::fromLatin1(row.tooltip));
    action->setCheckable(row.style == CommandStyle::Check);
    QObject::connect(action, &QAction::triggered,
                     [command = row.command] { SendCommand(command); });
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button) return;
    button->setFocusPolicy(Qt::NoFocus);
    if (row.style != CommandStyle::DropDown) return;
    // Its arrow part pops up the menu, drawn pressed while the menu is open.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(SettingsMenu);
}

QToolBar* BuildToolbar() {
    auto* bar = new QToolBar(MainWindow);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setIconSize(QSize(ToolbarIconSize, ToolbarIconSize));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setFont(ToolbarFont());  // its labels' font from the start, so its full width is known
    return bar;
}

}  // namespace

void CREATETOOLBAR() {
    ENTER_PROCEDURE("CREATETOOLBAR");
    Q_INIT_RESOURCE(resources);  // the icons live in this static library
    ToolbarHandle = BuildToolbar();
    SettingsMenu = BuildSettingsMenu();
    for (const Command& row : Commands) {
        if (row.place != CommandPlace::Toolbar) continue;
        if (row.style == CommandStyle::Gap)
            AddGap(ToolbarHandle);
        else
            AddButton(ToolbarHandle, row);
    }
    // The toolbar's own overflow button must not take the focus from the graphic control either.
    for (auto* button : ToolbarHandle->findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::NoFocus);
    LayOutToolbar();
}

void PopUpSettingsMenu() {
    QToolButton* button = ToolbarButton(ID_SETTINGS);
    if (!button || SettingsMenuOpening) return;  // the button is opening it already
    SettingsMenuOpening = true;
    button->showMenu();  // directly below the button, left-aligned; returns once it has closed
    SettingsMenuOpening = false;
}

void SetLockButtonState() {
    if (QAction* lock = ToolbarAction(ID_LOCK)) lock->setChecked((LockSize & 1) != 0);
}

void LayOutToolbar() {
    if (!ToolbarHandle || !MainWindow) return;
    ToolbarHandle->setGeometry(0, 0, MainWindow->width(), ToolbarHandle->sizeHint().height());
}

int ToolbarFullWidth() {
    return ToolbarHandle ? ToolbarHandle->sizeHint().width() : 0;
}

QFont ToolbarFont() {
    QFont font(QStringLiteral("Tahoma"), 10, QFont::Normal, false);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QAction* ToolbarAction(int command) {
    if (!ToolbarHandle) return nullptr;
    for (QAction* action : ToolbarHandle->actions())
        if (action->data().isValid() && action->data().toInt() == command) return action;
    return nullptr;
}

QToolButton* ToolbarButton(int command) {
    QAction* action = ToolbarAction(command);
    return action ? qobject_cast<QToolButton*>(ToolbarHandle->widgetForAction(action)) : nullptr;
}
