// The maze on paper.
#pragma once

// Prints the surface picture scaled and centred on one page under a heading line. Any failure,
// Cancel included, ends quietly.
void SENDTOPRINTER();
