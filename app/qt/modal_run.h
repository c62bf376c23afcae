// The modal run of the main window.
#pragma once

// Initialises the main window, shows it, puts its outer frame where the settings asked, sends the
// first size notification and attaches the handler. Needs StartMainWindow first.
void OpenMainWindow();

// OpenMainWindow, then the event loop until the window is closed. Returns 0.
int RunModal();
