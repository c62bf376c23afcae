// The toolbar along the top of the main window, its Settings popup menu and the Lock button state.
#pragma once

#include "app/platform_commands.h"

// Builds the image list, the toolbar with its nine items and the Settings popup menu; sets
// ToolbarHandle and SettingsMenu. Needs MainWindow.
void CREATETOOLBAR();

// Makes FontHandle, Tahoma 10 points at the window's resolution, regular, and gives it to the
// toolbar for its labels; the toolbar sizes itself again. A font made before is deleted.
void GiveToolbarFont();

// Gives the toolbar its images, gaps and font at the window's resolution again, after it changed.
void ScaleToolbar();

// SetLockButtonState (app/platform_commands.h) queues to the toolbar the Lock button's state:
// enabled, and checked when LockSize is 1.
