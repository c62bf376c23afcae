// The one way the program's dialogs come up: modal, in front, active.
#include "core/qt/dialog_in_front.h"

#include <QDialog>

int RunDialogInFront(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    return dialog.exec();
}
