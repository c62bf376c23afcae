// What the print dialog offers, read from Qt's dialog while it is shown, for the printing tests.
#pragma once

#include <QStringList>

struct PrintDialogSeen {
    bool shown = false;
    QStringList printers;  // the entries of the printer list
    QStringList fileRow;   // the parts of the output-file row that are visible
};

// After delayMs, reads the print dialog that is then the active modal widget into seen and
// rejects it; seen.shown stays false when no print dialog is shown.
void ReadAndRejectPrintDialog(PrintDialogSeen& seen, int delayMs = 100);
