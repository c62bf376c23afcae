// What the main window's handler does with commands and notifications.
#pragma once

#include <windows.h>

#include <cstdint>

// Runs the action of one command value; any value without an action does nothing.
void DispatchCommand(uint16_t command);

// Answers a notification: tooltip texts for the buttons, and the Settings button's drop-down
// arrow opens the Settings menu below it, owned by window.
void HandleNotify(HWND window, const NMHDR* notify);
