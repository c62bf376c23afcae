// The modal run of the main window.
#pragma once

#include "app/qt/send_message.h"

// Initialises the main window through handler, shows it, puts its outer frame where the settings
// asked, sends handler the first size notification and then makes it the window's handler.
// Needs StartMainWindow first.
void OpenMainWindow(WindowHandler handler);

// OpenMainWindow, then the event loop until the window is closed. Returns 0.
int RunModal(WindowHandler handler);
