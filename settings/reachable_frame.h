// Keeping a stored window frame usable on the screens there are: a pure computation.
#pragma once

#include <cstdint>
#include <span>

#include "core/pixel_geometry.h"
#include "settings/settings_keys.h"

// Larger than this the window's pictures cannot be allocated.
inline constexpr int32_t MaxFrameExtent = 16384;

// The stored frame held within the screens' available areas (the first one is the primary
// screen's). Its size stays within minimum (width and height) and MaxFrameExtent and within the
// available area of the screen it lies most on. A frame whose title bar can be reached stays
// exactly where it is, partly off a screen included; one that overlaps no screen is moved onto the
// primary one; one whose top edge lies far above or too low on its screen is moved inside that
// screen. Without screens only the size bounds apply.
PixelRect ReachableFrame(const StoredFrame& stored, PixelSize minimum,
                         std::span<const PixelRect> available);
