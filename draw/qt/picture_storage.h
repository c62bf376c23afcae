// Memory kept for a control's picture, so that resizing the picture reuses it.
//
// The picture is a QImage over this memory with a fixed row length (the capacity's width): a
// smaller picture uses the top-left part, so resizing leaves the overlap where it is and only the
// new area is written. Copies of the picture keep the memory alive (copy-on-write as usual).
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>

struct PictureStorage {
    std::shared_ptr<uint32_t[]> pixels;  // capacity.width() * capacity.height() words
    QSize capacity;
};

// Gives picture the new size (at least 1 x 1): the top-left overlap keeps its pixels, new area
// takes background. Reuses storage when it is large enough (and not far larger) and the picture
// is its only user; otherwise moves the picture into new storage with room to grow.
void ResizePicture(QImage& picture, PictureStorage& storage, QSize size, QRgb background);

// Gives picture the new size, content undefined, over storage when nothing else holds it and
// it is large enough; otherwise over new storage.
void BlankPicture(QImage& picture, PictureStorage& storage, QSize size);

// A picture of the new size (at least 1 x 1) holding image's top-left overlap and background
// elsewhere; null when it cannot be allocated.
QImage ResizedCopy(const QImage& image, QSize size, QRgb background);
