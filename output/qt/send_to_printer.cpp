#include "output/qt/send_to_printer.h"

#include <QtPrintSupport/qtprintsupportglobal.h>
#include <QDateTime>
#include <QPrinter>
#if QT_CONFIG(printdialog)
#include <QPrintDialog>
#endif

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "output/qt/print_page.h"

namespace {

// The platform's print dialog without a selection or page range choice; true when confirmed.
bool ChoosePrinter(QPrinter& printer) {
#if QT_CONFIG(printdialog)
    QPrintDialog dialog(&printer, MainWindow);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Shown modal first, so it can be brought to the foreground before its loop runs.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    return dialog.exec() == QDialog::Accepted;
#else
    (void)printer;
    return false;
#endif
}

}  // namespace

void PrintThroughDialog(QPrinter& printer) {
    if (!ChoosePrinter(printer)) return;
    PrintSurfacePage(printer, QDateTime::currentDateTime());
}

void SENDTOPRINTER() {
    ENTER_PROCEDURE("SENDTOPRINTER");
    try {
        QPrinter printer(QPrinter::HighResolution);
        PrintThroughDialog(printer);
    } catch (...) {
        // Printing ends quietly on any failure.
    }
}
