// Printing the surface picture and the heading on one page of a chosen printer.
#pragma once

#include <QDateTime>

class QPrinter;

// Prints the page on a printer already set up (by the print dialog or by the caller) and ends
// the job. Any failure abandons the job quietly; returns whether the page was finished.
bool PrintSurfacePage(QPrinter& printer, const QDateTime& now);
