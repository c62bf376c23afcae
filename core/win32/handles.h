// Process-wide handles of the main window and its toolbar, menu and label font, on Win32.
#pragma once

#include <windows.h>

#include <cstdint>

extern HWND MainWindow;     // set once by the main routine
extern HWND ToolbarHandle;  // set by CREATETOOLBAR
extern HMENU SettingsMenu;  // set by CREATETOOLBAR
extern HFONT FontHandle;    // toolbar label font, made during initialisation
// The main window's resolution in dots per inch, which every size in device pixels is scaled to:
// the monitor's when the window is made, then the one each WM_DPICHANGED gives.
extern int32_t WindowDpi;
