// The current drawing target as the drawing operations see it (inside the draw module only).
#pragma once

#include <QRect>
#include <QRgb>

#include "draw/qt/pixels.h"

// The target's pixels; a view without bits when nothing is attached.
PixelView TargetPixels();
// The colour the target is cleared to and its new area takes.
QRgb TargetBackground();
// Called after drawing into area: a control attached without deferred redraw shows it at once.
void TargetChanged(const QRect& area);
// Leaves no target attached.
void DetachTarget();
