// What the main window's handler does with commands (the portable dispatch) and notifications.
#pragma once

#include <windows.h>

#include "app/commands.h"

// Answers a notification: tooltip texts for the buttons, and the Settings button's drop-down
// arrow opens the Settings menu below it, owned by window.
void HandleNotify(HWND window, const NMHDR* notify);
