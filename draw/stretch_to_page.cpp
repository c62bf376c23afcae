#include <QPainter>

#include "draw/graphic_surface.h"

// Placeholder until the printing work lands.
void StretchToPage(QPainter&, QWidget*, int, int, int, int, int, int, int, int, int) {}
