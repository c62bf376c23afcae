// The command dispatch of the main window, the same on every platform: each command value, from
// a toolbar button, a menu item or an accelerator, runs its action here.
#pragma once

#include <cstdint>

// Runs the action of one command value; any value without an action does nothing.
void DispatchCommand(uint16_t command);
