// Printing the surface picture and the heading on one page of a chosen printer.
#pragma once

#include <QDateTime>

class QPrinter;

// Prints the page on a printer already set up (by the print dialog or by the caller) and ends
// the job. Everything that can fail short of drawing is done before the job starts, so a
// failure there starts none; returns whether the page was finished. Never throws.
bool PrintSurfacePage(QPrinter& printer, const QDateTime& now);
