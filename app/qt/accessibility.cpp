// Qt names a menu item by its whole text, shortcut column included ("Increase Border
// Size\tCtrl-W"), and gives a split button such as Settings two "ShowMenu" actions and no press
// action, so that its main part cannot be used. These two interfaces say it as a screen reader
// should; every other control keeps Qt's own.
#include "app/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "app/qt/toolbar.h"
#include "core/ids.h"
#include "core/qt/handles.h"

namespace {

// The Settings button: named by its label, pressed like its main part, its menu shown by its
// arrow part.
class SettingsButtonAccessible : public QAccessibleWidget {
  public:
    explicit SettingsButtonAccessible(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        return Button()->text();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        state.hasPopup = true;
        return state;
    }
    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        return {pressAction(), showMenuAction()};
    }
    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) return;
        if (name == pressAction()) Button()->click();
        if (name == showMenuAction()) PopUpSettingsMenu();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

// A menu item whose text has a shortcut column after a TAB.
class ShortcutItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    ShortcutItemAccessible(QMenu* menu, QAction* action) : QAccessibleObject(action), menu_(menu) {}

    QWindow* window() const override { return menu_->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const QString whole = Action()->text();
        const qsizetype tab = whole.indexOf(u'\t');
        if (t == QAccessible::Name) return whole.left(tab);
        if (t == QAccessible::Accelerator) return whole.mid(tab + 1);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect local = menu_->actionGeometry(Action());
        return QRect(menu_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.disabled = !Action()->isEnabled();
        state.focused = menu_->activeAction() == Action();
        state.invisible = !menu_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override {
        return Action()->isEnabled() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && Action()->isEnabled()) Action()->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QAction* Action() const { return static_cast<QAction*>(object()); }
    QMenu* menu_;
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    if (!object) return nullptr;
    if (object == ToolbarButton(ID_SETTINGS))
        return new SettingsButtonAccessible(static_cast<QToolButton*>(object));
    auto* action = qobject_cast<QAction*>(object);
    if (action && SettingsMenu && SettingsMenu->actions().contains(action) &&
        action->text().contains(u'\t'))
        return new ShortcutItemAccessible(SettingsMenu, action);
    return nullptr;
}

// Drops the interface Qt may have made for the object while it was being built, before it was
// known as what it is; the next query makes the right one.
void Forget(QObject* object) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
    if (QToolButton* settings = ToolbarButton(ID_SETTINGS)) Forget(settings);
    if (SettingsMenu)
        for (QAction* action : SettingsMenu->actions())
            Forget(action);
}
