// What the print dialog offers, read from Qt's dialog while it is shown, for the printing tests.
#pragma once

#include <QObject>
#include <QStringList>

struct PrintDialogSeen {
    bool shown = false;
    QStringList printers;  // the entries of the printer list
    QStringList fileRow;   // the parts of the output-file row that are visible
    QObject reader;        // holds the pending read: it never fires once seen is gone
};

// After delayMs, reads the print dialog that is then the active modal widget into seen and
// rejects it; seen.shown stays false when no print dialog is shown. A read still pending when
// seen goes (no dialog came) is dropped with it, so it never reaches a later test's dialog.
void ReadAndRejectPrintDialog(PrintDialogSeen& seen, int delayMs = 100);
