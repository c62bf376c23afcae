// The modal run of the main window.
#pragma once

// Initialises the main window through DLGPROC, sends the first size notification, attaches
// DLGPROC, shows the window and runs the message loop until the window is gone. Returns 0.
int RunModal();
