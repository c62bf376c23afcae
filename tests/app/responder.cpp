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
        // Poll runs every 10 ms while the menu is open; this flag limits each opening to one
        // answer and is cleared once the menu has gone.
        menuAnswered_ = true;
        seen << "menu";
        menuAt = SettingsMenu->geometry().topLeft();
        // Clicked from its own timer event: the dialog the item may open is answered by Poll.
        QTimer::singleShot(0, this, [this] {
            if (QAction* action = MenuAction(menuCommand))
                QTest::mouseClick(SettingsMenu, Qt::LeftButton, {},
                                  SettingsMenu->actionGeometry(action).center());
            else
                SettingsMenu->hide();
        });
        return;
    }
    menuAnswered_ = false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && onDialog) onDialog(modal);
    if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
        seen << "color";
        // Set before accept, which confirms whatever colour is current.
        dialog->setCurrentColor(chosenColor);
        dialog->accept();
    } else if (auto* print = qobject_cast<QAbstractPrintDialog*>(modal)) {
        seen << "print";
        print->reject();
    }
}
