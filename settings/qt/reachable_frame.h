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

// The stored frame, its size kept within MinFrameSize..MaxFrameExtent. A frame that overlaps none
// of the screens (the first one is the primary) is moved onto the primary screen; one that is
// partly off a screen stays exactly where it is. Without screens only the size rule applies.
QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& screens);

// The same for the screens of the running application.
QRect ReachableFrameOnScreens(const StoredFrame& stored);
