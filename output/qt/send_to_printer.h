// The maze on paper.
#pragma once

class QPrinter;

// Prints the surface picture scaled and centred on one page under a heading line. Any failure,
// Cancel included, ends quietly.
void SENDTOPRINTER();

// SENDTOPRINTER's work on a given printer: the print dialog for it, then the page. Cancel
// prints nothing.
void PrintThroughDialog(QPrinter& printer);
