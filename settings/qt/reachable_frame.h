// Keeping a stored window frame reachable and usable on the screens there are.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include "settings/reachable_frame.h"
#include "settings/settings_keys.h"

// The portable rule (settings/reachable_frame.h) on QRects, with the window's smallest size as
// the minimum (no frame the window had is smaller, so none of them is changed by it); a minimum
// outside 1..MaxFrameExtent is taken as the nearest bound.
QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available, QSize minimum);

// The same for the available areas of the running application's screens.
QRect ReachableFrameOnScreens(const StoredFrame& stored, QSize minimum);
