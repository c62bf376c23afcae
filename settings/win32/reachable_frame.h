// Keeping a stored window frame reachable and usable on the monitors there are.
#pragma once

#include <windows.h>

#include "settings/reachable_frame.h"
#include "settings/settings_keys.h"

// Smaller than this the toolbar and a maze no longer fit (pixels at 96 dpi, scaled to the
// window's resolution).
inline constexpr int MinFrameWidth = 160;
inline constexpr int MinFrameHeight = 120;

// The smallest outer size of the main window at its resolution: at least MinFrameWidth x
// MinFrameHeight, and wide enough for every toolbar item. The window cannot be made smaller, so a
// size it saves comes back.
SIZE MinimumFrameSize();

// Makes the main window at least MinimumFrameSize, keeping its top-left corner.
void KeepMinimumFrameSize();

// The stored frame held within the monitors' work areas (ReachableFrame), at least
// MinimumFrameSize.
RECT ReachableFrameOnMonitors(const StoredFrame& stored);
