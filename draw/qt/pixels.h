// Raw pixel access to Qt's 32-bit pictures, shared by the surface operations and the maze
// painter: the portable pixel view over a QImage.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>

#include "draw/pixel_view.h"

// Paints a picture's pixels from origin on into view (any part of the picture, any size).
using PictureSource = std::function<void(const PixelView& view, QPoint origin)>;

// The image's pixels for writing (0xAARRGGBB words); a shared image is detached first, as for
// any QImage write.
PixelView ViewOf(QImage& image);

// The part of view inside area (cut to the view), with area's top-left as its pixel (0, 0).
PixelView SubView(const PixelView& view, const QRect& area);
