#include "output/send_to_printer.h"

// Placeholder until the printing work lands.
void SENDTOPRINTER() {}
