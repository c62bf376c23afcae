// Keeping a stored window frame reachable and usable on the screens there are.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include "settings/reachable_frame.h"
#include "settings/settings_keys.h"

// Smaller than this the toolbar and a maze no longer fit.
inline constexpr QSize MinFrameSize{160, 120};

// The portable rule (settings/reachable_frame.h) with MinFrameSize as the minimum, on QRects.
QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available);

// The same for the available areas of the running application's screens.
QRect ReachableFrameOnScreens(const StoredFrame& stored);
