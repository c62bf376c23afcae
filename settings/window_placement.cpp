#include "settings/window_placement.h"

// Placeholder until the settings work lands.
QRect RequestedFrame;
void PlaceWindowFrame(QWidget*, const QRect&) {}
