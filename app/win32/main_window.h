// The main window: a dialog-style top-level window in pixels whose messages reach DLGPROC once
// the modal run has attached it.
#pragma once

#include <windows.h>

// Creates the main window hidden (caption, client 400 x 400, frame at (300, 300)), sets
// MainWindow, builds the toolbar and menu and adds the graphic control at (0, 60).
void StartMainWindow();

// From now on the window's messages reach DLGPROC.
void AttachHandler();
