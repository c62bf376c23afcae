// The current drawing target as the drawing operations see it (inside the draw module only).
#pragma once

#include <QRect>
#include <QRgb>

#include "draw/qt/pixels.h"

// The target's pixels; a view without bits when nothing is attached.
PixelView TargetPixels();
// The whole target is now what source paints: a control's picture is painted only when it is
// shown or read, a memory bitmap at once.
void PaintTarget(const PictureSource& source);
// The whole target's rectangle; empty when nothing is attached.
QRect TargetArea();
// The colour the target is cleared to and its new area takes.
QRgb TargetBackground();
// Called after drawing into area: a control attached without deferred redraw shows it at once.
void TargetChanged(const QRect& area);
// Leaves no target attached.
void DetachTarget();
