// The responder to modal dialogs and the popup menu.
#include "responder.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QTest>

#include "core/qt/handles.h"

namespace {

// A separator without data also converts to 0, so separators are left out; command 0 then finds no
// item and the menu is dismissed.
QAction* MenuAction(int command) {
    for (QAction* action : SettingsMenu->actions())
        if (action->data().toInt() == command && !action->isSeparator()) return action;
    return nullptr;
}

// Chooses the item as a keyboard user does in the open menu: Down until it is the active item,
// then Return. Qt 6.4 and 6.8 both take these keys, while a click QTest fakes on a menu item no
// longer triggers it on Qt 6.8. False when Down never reaches the item.
bool ChooseWithKeys(QAction* action) {
    for (qsizetype step = 0; step < SettingsMenu->actions().size(); ++step) {
        if (SettingsMenu->activeAction() == action) break;
        QTest::keyClick(SettingsMenu, Qt::Key_Down);
    }
    if (SettingsMenu->activeAction() != action) return false;
    QTest::keyClick(SettingsMenu, Qt::Key_Return);
    return true;
}

}  // namespace

Responder::Responder() {
    connect(&timer_, &QTimer::timeout, this, &Responder::Poll);
    // The timer keeps firing inside the nested event loop of a modal dialog or menu, where the
    // test's own code is blocked.
    timer_.start(10);
}

void Responder::Poll() {
    if (SettingsMenu && QApplication::activePopupWidget() == SettingsMenu) {
        if (menuAnswered_) return;
        menuAnswered_ = true;
        seen << "menu";
        menuAt = SettingsMenu->geometry().topLeft();
        // Chosen from its own timer event: the dialog the item may open is answered by Poll.
        QTimer::singleShot(0, this, [this] {
            QAction* action = MenuAction(menuCommand);
            if (action && ChooseWithKeys(action)) return;
            if (action) seen << "menu item not reached";
            SettingsMenu->hide();
        });
        return;
    }
    menuAnswered_ = false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && onDialog) onDialog(modal);
    if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
        seen << "color";
        dialog->setCurrentColor(chosenColor);
        dialog->accept();
    } else if (auto* print = qobject_cast<QAbstractPrintDialog*>(modal)) {
        seen << "print";
        print->reject();
    }
}
