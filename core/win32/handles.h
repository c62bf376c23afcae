// Process-wide handles of the main window and its toolbar, menu and label font, on Win32.
#pragma once

#include <windows.h>

extern HWND MainWindow;     // set once by the main routine
extern HWND ToolbarHandle;  // set by CREATETOOLBAR
extern HMENU SettingsMenu;  // set by CREATETOOLBAR
extern HFONT FontHandle;    // toolbar label font, made during initialisation
