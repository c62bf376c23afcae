// The toolbar, its items and the Settings popup menu, each built from one table.
#include "app/qt/toolbar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/accelerators.h"
#include "app/qt/messages.h"
#include "app/qt/send_message.h"
#include "core/ids.h"
#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "maze/maze_state.h"

namespace {

enum class ItemKind { Push, Check, DropDown, Gap };

struct ToolbarItem {
    ItemKind kind;
    const char* label;
    const char* icon;  // resource name of its 24 x 24 icon
    int command;
};

constexpr ToolbarItem ToolbarItems[] = {
    {ItemKind::Push, "New", "xnew", ID_NEW},
    {ItemKind::Gap, nullptr, nullptr, 0},
    {ItemKind::Push, "Copy", "xcopy", ID_COPY},
    {ItemKind::Push, "Print", "xxprint", ID_PRINT},
    {ItemKind::Gap, nullptr, nullptr, 0},
    {ItemKind::Check, "Lock", "xlock", ID_LOCK},
    {ItemKind::Gap, nullptr, nullptr, 0},
    {ItemKind::DropDown, "Settings", "xsettings", ID_SETTINGS},
    {ItemKind::Push, "Help", "xhelp", ID_HELP},
};

constexpr int GapWidth = 19;
constexpr int IconSize = 24;

struct Tooltip {
    int command;
    const char* text;
};

constexpr Tooltip Tooltips[] = {
    {ID_NEW, "Create New Maze"},
    {ID_COPY, "Copy Maze Image to Clipboard"},
    {ID_LOCK, "Lock Maze (No Changes Allowed)"},
    {ID_PRINT, "Print Maze"},
    {ID_SETTINGS, "Settings"},
    {ID_HELP, "Open Online Help Page"},
};

struct MenuItem {
    const char* text;  // "-" makes a separator
    int command;
};

constexpr MenuItem SettingsMenuItems[] = {
    {"Background Color", ID_BGCOLOR},     {"Wall Color", ID_WALLCOLOR},
    {"Default Colors", ID_DEFAULTCOLORS}, {"-", 0},
    {"Increase Border Size", ID_BORDER},
};

// The item's text, and after a TAB the shortcut column: the command's key, if it has one.
QString MenuText(const MenuItem& item) {
    const QString key = AcceleratorText(item.command);
    return QString::fromLatin1(item.text) + (key.isEmpty() ? QString() : "\t" + key);
}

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
    for (const MenuItem& item : SettingsMenuItems) {
        if (QLatin1StringView(item.text) == QLatin1StringView("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(MenuText(item));
        action->setData(item.command);
        QObject::connect(action, &QAction::triggered,
                         [command = item.command] { PostCommand(command); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, NotifyDropDown);
    return menu;
}

void AddGap(QToolBar* bar) {
    auto* gap = new QWidget(bar);
    gap->setFixedWidth(GapWidth);
    gap->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(gap);
}

void AddButton(QToolBar* bar, const ToolbarItem& item) {
    const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(QLatin1StringView(item.icon)));
    QAction* action = bar->addAction(icon, QString::fromLatin1(item.label));
    action->setData(item.command);
    action->setToolTip(QString::fromLatin1(TooltipText(item.command)));
    action->setCheckable(item.kind == ItemKind::Check);
    QObject::connect(action, &QAction::triggered,
                     [command = item.command] { SendCommand(command); });
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button) return;
    button->setFocusPolicy(Qt::NoFocus);
    if (item.kind != ItemKind::DropDown) return;
    // Its arrow part pops up the menu, drawn pressed while the menu is open.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(SettingsMenu);
}

QToolBar* BuildToolbar() {
    auto* bar = new QToolBar(MainWindow);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setIconSize(QSize(IconSize, IconSize));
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
    for (const ToolbarItem& item : ToolbarItems) {
        if (item.kind == ItemKind::Gap)
            AddGap(ToolbarHandle);
        else
            AddButton(ToolbarHandle, item);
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

const char* TooltipText(int command) {
    for (const Tooltip& tip : Tooltips)
        if (tip.command == command) return tip.text;
    return "";
}
