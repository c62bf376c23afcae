#include "maze/window_fit.h"

// Placeholder until the drawing work lands.
void RESIZEWINDOW() {}
