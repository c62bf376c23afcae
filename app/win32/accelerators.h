// The six keyboard accelerators of the main window.
#pragma once

#include <windows.h>

#include "app/platform_commands.h"

// BUILDACCELERATORS (app/platform_commands.h) builds the table and attaches it to the main window,
// destroying any table attached before.

// The table attached to a window, or nullptr; the message loop applies it.
HACCEL AttachedAccelerators(HWND window);

// Destroys the table attached to a window; the window does this when it is destroyed.
void DestroyAttachedAccelerators(HWND window);
