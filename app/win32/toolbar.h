// The toolbar along the top of the main window, its Settings popup menu and the Lock button state.
#pragma once

#include "app/platform_commands.h"

// Builds the image list, the toolbar with its nine items and the Settings popup menu; sets
// ToolbarHandle and SettingsMenu. Needs MainWindow.
void CREATETOOLBAR();

// SetLockButtonState (app/platform_commands.h) queues to the toolbar the Lock button's state:
// enabled, and checked when LockSize is 1.
