#include "output/qt/send_to_printer.h"

#include <QtPrintSupport/qtprintsupportglobal.h>
#include <QDateTime>
#include <QPrinter>
#include <QPrinterInfo>
#if QT_CONFIG(printdialog)
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#endif

#include "core/procedure_trace.h"
#include "core/qt/dialog_in_front.h"
#include "core/qt/handles.h"
#include "output/qt/print_page.h"
#include "output/qt/print_server.h"

namespace {

// How long the print server may take to answer before printing ends quietly.
constexpr int PrintServerPatienceMs = 2000;

#if QT_CONFIG(printdialog)
// Qt's Unix dialog offers a page range and odd or even pages under Options, for CUPS printers
// even with PrintPageRange off, and shows them again each time it is shown (exec() shows it once
// more). The maze is one page, where a range or a page set can only give a blank page or none, so
// they are taken away (by the object names of Qt's dialog) once its loop runs.
void HidePageChoices(QPrintDialog& dialog) {
    for (const char* name : {"gbPrintRange", "pageSetCombo", "pageSetLabel"})
        for (QWidget* widget : dialog.findChildren<QWidget*>(QLatin1StringView(name)))
            widget->hide();
}

// The dialog starts with the keyboard focus on its printer list, where a platform theme whose
// button keys include Return (GTK's) opens the list on Return instead of printing. Starting on
// the Print button, Return prints and Escape cancels under every theme.
void FocusPrintButton(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
        print->setFocus(Qt::OtherFocusReason);
}
#endif

// The platform's print dialog without a selection or page range choice; true when confirmed.
bool ChoosePrinter(QPrinter& printer) {
#if QT_CONFIG(printdialog)
    QPrintDialog dialog(&printer, MainWindow);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // No print-to-file choice beside the server's printers; where the server offers none (or
    // there is no server) a PDF file is the only way to print, so there the dialog offers it.
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     QPrinterInfo::availablePrinterNames().isEmpty());
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] {
            HidePageChoices(dialog);
            FocusPrintButton(dialog);
        },
        Qt::QueuedConnection);
    return RunDialogInFront(dialog) == QDialog::Accepted;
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
    // The printer and its dialog ask the print server at once and would wait minutes for one that
    // takes connections and never answers; such a server ends printing quietly instead.
    if (PrintServerSilent(PrintServerPatienceMs)) return;
    try {
        QPrinter printer(QPrinter::HighResolution);
        PrintThroughDialog(printer);
    } catch (...) {
        // Printing ends quietly on any failure.
    }
}
