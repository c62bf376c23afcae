// What the main window's handler does with commands (the portable dispatch) and notifications.
#pragma once

#include "app/commands.h"

struct NotifyHeader;

// Answers a notification: the Settings button's drop-down arrow opens the Settings menu.
void HandleNotify(const NotifyHeader* notify);
