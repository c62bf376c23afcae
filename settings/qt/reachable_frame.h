// Keeping a stored window frame reachable and usable on the screens there are.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include "settings/settings_keys.h"

// Smaller than this the toolbar and a maze no longer fit.
inline constexpr QSize MinFrameSize{160, 120};
// Larger than this the window's pictures cannot be allocated.
inline constexpr int MaxFrameExtent = 16384;

// The stored frame held within the screens' available areas (the first one is the primary
// screen's). Its size stays within MinFrameSize and MaxFrameExtent and within the available area
// of the screen it lies most on. A frame whose title bar can be reached stays exactly where it
// is, partly off a screen included; one that overlaps no screen is moved onto the primary one;
// one whose top edge lies far above or too low on its screen is moved inside that screen. Without
// screens only the size bounds apply.
QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available);

// The same for the available areas of the running application's screens.
QRect ReachableFrameOnScreens(const StoredFrame& stored);
