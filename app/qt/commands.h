// What the main window's handler does with commands and notifications.
#pragma once

#include <cstdint>

struct NotifyHeader;

// Runs the action of one command value; any value without an action does nothing.
void DispatchCommand(uint16_t command);

// Answers a notification: the Settings button's drop-down arrow opens the Settings menu.
void HandleNotify(const NotifyHeader* notify);
