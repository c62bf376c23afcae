// Qt gives a plain top-level widget the role of a filler, lists a toolbar's hidden overflow
// button and its gaps, names a menu item by its whole text with the shortcut column, toggles a
// check button without the command a click sends, and opens a button's menu inside the caller's
// request; a split button's arrow has no object of its own. These interfaces say the window as
// a screen reader should (the Settings arrow an object at its place, the menu the Settings
// button's child, named and opened on its first item) and make every accessible action do what
// a click does; the maze area describes the maze it shows.
#include "app/qt/accessibility.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/command_table.h"
#include "app/qt/accelerators.h"
#include "app/qt/atspi_events.h"
#include "app/qt/color_dialog_accessibility.h"
#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/maze_description.h"
#include "draw/qt/graphic_surface.h"
#include "maze/maze_state.h"
#include "settings/colors.h"

namespace {

QAccessibleInterface* InterfaceOf(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// The toolbar's command buttons, and nothing of its gaps or its overflow button.
QList<QToolButton*> CommandButtons() {
    QList<QToolButton*> buttons;
    if (!ToolbarHandle) return buttons;
    for (QAction* action : ToolbarHandle->actions())
        if (action->data().isValid())
            if (auto* button = ToolbarButton(action->data().toInt())) buttons << button;
    return buttons;
}

// The Settings button's arrow part, an accessible object of its own (it has no widget).
QPointer<QObject> SettingsArrow;

// The toolbar's children as screen readers have them: the command buttons, with the Settings
// arrow right after the Settings button.
QList<QObject*> ToolbarChildren() {
    QList<QObject*> children;
    for (QToolButton* button : CommandButtons()) {
        children << button;
        if (button->menu() && SettingsArrow) children << SettingsArrow.data();
    }
    return children;
}

class ToolbarAccessible : public QAccessibleWidget {
  public:
    explicit ToolbarAccessible(QToolBar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Commands");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(ToolbarChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        return InterfaceOf(ToolbarChildren().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(ToolbarChildren().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QObject* object : ToolbarChildren())
            if (QAccessibleInterface* item = InterfaceOf(object))
                if (item->rect().contains(x, y)) return item;
        return nullptr;
    }
};

// The parts of a split drop-down button, in its own coordinates: the main part and the arrow.
QRect SplitButtonPart(QToolButton* button, QStyle::SubControl part) {
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    return button->style()->subControlRect(QStyle::CC_ToolButton, &option, part, button);
}

QRect GlobalRect(QWidget* widget, const QRect& local) {
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// Opens the Settings menu once the caller's request has been answered: the menu has an event
// loop of its own, and the screen reader waits for the answer meanwhile.
void PopUpSettingsMenuSoon() {
    QTimer::singleShot(0, MainWindow, [] { PopUpSettingsMenu(); });
}

// The command of a toolbar button, from its action.
int CommandOf(const QToolButton* button) {
    const QAction* action = button->defaultAction();
    return action && action->data().isValid() ? action->data().toInt() : 0;
}

// A command's accelerator in the form screen readers read: "mnemonic;path;accelerator", the
// accelerator as GTK writes it (";;<Control>n", ";;F1"); empty without one.
QString KeyBinding(int command) {
    for (const Accelerator& entry : AcceleratorTable()) {
        if (entry.command != command) continue;
        QString key =
            QKeySequence(KeySequence(entry)[0].key()).toString(QKeySequence::PortableText);
        if (key.size() == 1) key = key.toLower();  // GTK names a letter key in lower case
        return QStringLiteral(";;") + ((entry.flags & KeyCtrlBit) ? "<Control>" : "") + key;
    }
    return {};
}

// A toolbar button: named by its label, described by its tooltip; pressing, toggling and its
// menu each do what the pointer does.
class ToolbarButtonAccessible : public QAccessibleWidget {
  public:
    explicit ToolbarButtonAccessible(QToolButton* button)
        : QAccessibleWidget(button, RoleOf(button)) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        if (HasMenu()) {
            state.hasPopup = true;
            state.expandable = true;
            state.expanded = Button()->menu()->isVisible();
            state.collapsed = !state.expanded;
        }
        return state;
    }
    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        if (Button()->isCheckable()) return {toggleAction()};
        if (HasMenu()) return {pressAction(), showMenuAction()};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (!actionNames().contains(name)) return;
        // Runs after the request has been answered: a menu or a dialog the command opens has an
        // event loop of its own, and the screen reader waits for the answer meanwhile.
        QPointer<QToolButton> button = Button();
        if (name == showMenuAction()) return PopUpSettingsMenuSoon();
        QTimer::singleShot(0, button, [button] {
            if (button) button->click();
        });
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        // Ctrl+L is the lock's key, though it sends a command of its own.
        const int command = CommandOf(Button()) == ID_LOCK ? ID_LOCKKEY : CommandOf(Button());
        const QString binding = KeyBinding(command);
        if (binding.isEmpty() || actionNames().value(0) != name) return {};
        return {binding};
    }
    // A split button is its main part; its arrow is an object of its own, beside it.
    QRect rect() const override {
        if (!HasMenu()) return QAccessibleWidget::rect();
        return GlobalRect(Button(), SplitButtonPart(Button(), QStyle::SC_ToolButton));
    }
    // The menu is the button's child, as screen readers look for a menu button's menu.
    int childCount() const override { return HasMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return HasMenu() && index == 0 ? InterfaceOf(Button()->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return HasMenu() && child && child->object() == Button()->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  private:
    static QAccessible::Role RoleOf(QToolButton* button) {
        if (button->menu()) return QAccessible::ButtonMenu;
        return button->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
    }
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
    bool HasMenu() const { return Button()->menu() != nullptr; }
};

// The Settings menu: a popup menu of its items, named as the Settings button is, and its child
// (Qt counts a popup window as the application's child, but the application does not list it).
class MenuAccessible : public QAccessibleWidget {
  public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromLatin1(TooltipText(ID_SETTINGS));
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* parent() const override {
        return InterfaceOf(ToolbarButton(ID_SETTINGS));
    }
    int childCount() const override { return int(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        return InterfaceOf(Menu()->actions().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }

  private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

// An object with no children and read-only texts that a screen reader can press.
class PressableLeaf : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    using QAccessibleObject::QAccessibleObject;

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
};

// An item of the Settings menu: named by its text before the TAB, the shortcut column as its
// accelerator; pressing it closes the menu and sends its command, as a click does. Its
// separator is one too, with no action.
class MenuItemAccessible : public PressableLeaf {
  public:
    MenuItemAccessible(QMenu* menu, QAction* action) : PressableLeaf(action), menu_(menu) {}

    QWindow* window() const override { return menu_->windowHandle(); }
    QAccessibleInterface* parent() const override { return InterfaceOf(menu_); }
    QString text(QAccessible::Text t) const override {
        const QString whole = Action()->text();
        const qsizetype tab = whole.indexOf(u'\t');
        if (t == QAccessible::Name) return whole.left(tab);
        if (t == QAccessible::Accelerator) return tab < 0 ? QString() : whole.mid(tab + 1);
        return {};
    }
    QRect rect() const override {
        const QRect local = menu_->actionGeometry(Action());
        return QRect(menu_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return Action()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.disabled = !Action()->isEnabled();
        state.focused = menu_->activeAction() == Action();
        state.invisible = !menu_->isVisible();
        return state;
    }
    QStringList actionNames() const override {
        if (Action()->isSeparator() || !Action()->isEnabled()) return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (!actionNames().contains(name)) return;
        menu_->hide();
        Action()->trigger();
    }
    // Its key as the buttons give theirs, whatever the shortcut column shows.
    QStringList keyBindingsForAction(const QString& name) const override {
        const QString binding = KeyBinding(Action()->data().toInt());
        if (binding.isEmpty() || actionNames().value(0) != name) return {};
        return {binding};
    }

  private:
    QAction* Action() const { return static_cast<QAction*>(object()); }
    QMenu* menu_;
};

// The Settings button's arrow part: a button named Settings menu at the arrow's place, whose
// Press opens the menu, as a click there does.
class SettingsArrowAccessible : public PressableLeaf {
  public:
    explicit SettingsArrowAccessible(QObject* arrow) : PressableLeaf(arrow) {}

    QWindow* window() const override { return MainWindow ? MainWindow->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return InterfaceOf(ToolbarHandle); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromLatin1(TooltipText(ID_SETTINGS)) + QStringLiteral(" menu");
        return {};
    }
    QRect rect() const override {
        QToolButton* button = Button();
        return button ? GlobalRect(button, SplitButtonPart(button, QStyle::SC_ToolButtonMenu))
                      : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ButtonMenu; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QToolButton* button = Button();
        state.invisible = !button || !button->isVisible();
        state.disabled = !button || !button->isEnabled();
        state.hasPopup = true;
        state.expandable = true;
        state.expanded = SettingsMenu && SettingsMenu->isVisible();
        state.collapsed = !state.expanded;
        state.pressed = state.expanded;
        return state;
    }
    QStringList actionNames() const override {
        return state().disabled ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        if (actionNames().contains(name)) PopUpSettingsMenuSoon();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QToolButton* Button() const { return ToolbarButton(ID_SETTINGS); }
};

// What was last announced; nothing before the window opened.
MazeFacts AnnouncedMaze;
QString AnnouncedCaption;
bool Announcing = false;
// The maze area took the focus back (from the menu, a dialog or another window): a screen
// reader reads its description with the focus, as it is when it asks. Until it asks, or for a
// second if none does, nothing is announced.
bool FocusReturned = false;
constexpr int FocusReadWaitMs = 1000;

// Marks the maze area's focus coming back.
class FocusWatch : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            FocusReturned = true;
            QTimer::singleShot(FocusReadWaitMs, this, [] { FocusReturned = false; });
        }
        return false;
    }
};

// The maze area: a picture, named "Maze", described by what it shows.
class MazeAreaAccessible : public QAccessibleWidget {
  public:
    explicit MazeAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Description) return QAccessibleWidget::text(t);
        const MazeFacts shown = ShownMazeFacts();
        if (FocusReturned) {  // read with the focus: heard now, not announced again
            FocusReturned = false;
            AnnouncedMaze = shown;
        }
        return QString::fromStdString(MazeDescription(shown));
    }
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    if (!object) return nullptr;
    if (QAccessibleInterface* part = MakeColorDialogAccessible(object)) return part;
    if (object == MainWindow) return new QAccessibleWidget(MainWindow, QAccessible::Window);
    if (object == ToolbarHandle) return new ToolbarAccessible(ToolbarHandle);
    if (object == SettingsMenu) return new MenuAccessible(SettingsMenu);
    if (object == SettingsArrow) return new SettingsArrowAccessible(object);
    if (auto* surface = qobject_cast<SurfaceWidget*>(object))
        return surface->controlId() == ID_GRAPHIC ? new MazeAreaAccessible(surface) : nullptr;
    if (auto* button = qobject_cast<QToolButton*>(object))
        return CommandOf(button) != 0 ? new ToolbarButtonAccessible(button) : nullptr;
    auto* action = qobject_cast<QAction*>(object);
    if (action && SettingsMenu && SettingsMenu->actions().contains(action))
        return new MenuItemAccessible(SettingsMenu, action);
    return nullptr;
}

// Drops the interface Qt may have made for the object while it was being built, before it was
// known as what it is; the next query makes the right one.
void Forget(QObject* object) {
    if (!object) return;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Whether the main window has the user's attention: not while the menu or a dialog is open.
bool MainWindowInUse() {
    return MainWindow->isActiveWindow() && !QApplication::activePopupWidget() &&
           !QApplication::activeModalWidget();
}

// Whenever the program is about to wait for input and the maze or its lock has changed since,
// the maze area's description is announced as changed: a new maze, the lock, the colours and
// the cell size are heard, whichever way they came about. So is the caption, as the window's
// name (Qt tells of a new window title only to the window system). A change made while the menu
// or a dialog is open, or while the focus is coming back to the maze, is heard with the focus,
// and only so: once.
void AnnounceChanges() {
    if (!QAccessible::isActive() || !MainWindow) return;
    MendBridge();
    if (!Announcing) return;
    if (MainWindow->windowTitle() != AnnouncedCaption) {
        AnnouncedCaption = MainWindow->windowTitle();
        SendNameChange(MainWindow);
    }
    if (!MainWindowInUse() || FocusReturned) return;
    const MazeFacts now = ShownMazeFacts();
    if (now == AnnouncedMaze) return;
    AnnouncedMaze = now;
    SendDescriptionChange(SurfaceControl(MainWindow, ID_GRAPHIC));
}

// Tells that the Settings button and its arrow are expanded or collapsed.
void SendExpandedChange() {
    for (QObject* object : {static_cast<QObject*>(ToolbarButton(ID_SETTINGS)),
                            static_cast<QObject*>(SettingsArrow.data())})
        if (object) SendStateChange(object, QStringLiteral("expanded"), SettingsMenu->isVisible());
}

// With a screen reader listening, the menu opens with its first item chosen, so that it is
// read at once (the keys inside the menu are the menu's own).
void ChooseFirstItem() {
    if (!QAccessible::isActive() || !SettingsMenu->isVisible()) return;
    const QList<QAction*> actions = SettingsMenu->actions();
    const auto first = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
        return !action->isSeparator() && action->isEnabled();
    });
    if (first == actions.end()) return;
    if (SettingsMenu->activeAction() != *first) return SettingsMenu->setActiveAction(*first);
    // Chosen already from the last time the menu was open: told again.
    QAccessibleEvent focus(SettingsMenu, QAccessible::Focus);
    focus.setChild(int(actions.indexOf(*first)));
    QAccessible::updateAccessibility(&focus);
}

void WatchSettingsMenu() {
    if (!SettingsMenu || SettingsArrow) return;
    SettingsArrow = new QObject(ToolbarButton(ID_SETTINGS));
    QObject::connect(SettingsMenu, &QMenu::aboutToShow, [] {
        QTimer::singleShot(0, SettingsMenu, [] {
            SendExpandedChange();
            ChooseFirstItem();
        });
    });
    QObject::connect(SettingsMenu, &QMenu::aboutToHide,
                     [] { QTimer::singleShot(0, SettingsMenu, SendExpandedChange); });
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, AnnounceChanges);
        return true;
    }();
    (void)installed;
    Forget(MainWindow);
    Forget(ToolbarHandle);
    Forget(SettingsMenu);
    WatchSettingsMenu();
    // Lock is read as a toggle button, and Settings as a button with a menu (its menu child).
    if (QToolButton* lock = ToolbarButton(ID_LOCK))
        SetSpiRole(lock, SpiRoleToggleButton, QStringLiteral("toggle button"));
    if (SettingsMenu) SetSpiRole(SettingsMenu, SpiRoleMenu, QStringLiteral("menu"));
    for (QToolButton* button : CommandButtons())
        Forget(button);
    if (SettingsMenu)
        for (QAction* action : SettingsMenu->actions())
            Forget(action);
}

void AnnounceFromNowOn() {
    // Without a screen reader the way through is not looked for; one that comes later hears
    // the maze once, at its first change of anything.
    if (QAccessible::isActive()) AnnouncedMaze = ShownMazeFacts();
    AnnouncedCaption = MainWindow ? MainWindow->windowTitle() : QString();
    Announcing = true;
    if (QWidget* maze = MainWindow ? SurfaceControl(MainWindow, ID_GRAPHIC) : nullptr)
        maze->installEventFilter(new FocusWatch(maze));
}
