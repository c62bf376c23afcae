#include "print_dialog_seen.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QTimer>

void ReadAndRejectPrintDialog(PrintDialogSeen& seen, int delayMs) {
    QTimer::singleShot(delayMs, &seen.reader, [&seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.shown = true;
        // The object names of the widgets of Qt's own Unix dialog.
        if (auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < choice->count(); ++i)
                seen.printers << choice->itemText(i);
        for (const char* name : {"lOutput", "filename", "fileBrowser"})
            if (auto* part = dialog->findChild<QWidget*>(QLatin1StringView(name));
                part && part->isVisible())
                seen.fileRow << QLatin1StringView(name);
        dialog->reject();
    });
}
