#include "app/dlgproc.h"
// Placeholder until the main window lands.
