// Keeping a stored window frame reachable and usable on the monitors there are.
#pragma once

#include <windows.h>

#include "settings/settings_keys.h"

// Smaller than this the toolbar and a maze no longer fit; larger, the pictures cannot be made.
inline constexpr int MinFrameWidth = 160;
inline constexpr int MinFrameHeight = 120;
inline constexpr int MaxFrameExtent = 16384;

// The smallest outer size of the main window: at least MinFrameWidth x MinFrameHeight, and wide
// enough for every toolbar item. The window cannot be made smaller, so a size it saves comes back.
SIZE MinimumFrameSize();

// The stored frame with its size kept within MinimumFrameSize and MaxFrameExtent. A frame that
// overlaps no monitor is moved onto the primary monitor; one that is partly off a monitor stays
// exactly where it is.
RECT ReachableFrame(const StoredFrame& stored);
