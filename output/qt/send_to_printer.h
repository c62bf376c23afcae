// The maze on paper, on Qt: SENDTOPRINTER (output/send_to_printer.h) and its work on a given
// printer.
#pragma once

#include "output/send_to_printer.h"

class QPrinter;

// SENDTOPRINTER's work on a given printer: the print dialog for it, then the page. Cancel
// prints nothing.
void PrintThroughDialog(QPrinter& printer);
