#include "draw/qt/picture_storage.h"

#include <algorithm>
#include <cstring>

#include "draw/picture_capacity.h"
#include "draw/qt/pixels.h"

namespace {
void ReleaseStorage(void* holder) {
    delete static_cast<std::shared_ptr<uint32_t[]>*>(holder);
}

// A picture over the storage's top-left corner; it keeps the storage alive while it is used.
QImage WrapStorage(const PictureStorage& storage, QSize size) {
    auto* holder = new std::shared_ptr<uint32_t[]>(storage.pixels);
    return QImage(reinterpret_cast<uchar*>(storage.pixels.get()), size.width(), size.height(),
                  qsizetype(storage.capacity.width()) * 4, QImage::Format_RGB32, ReleaseStorage,
                  holder);
}

PictureStorage NewStorage(QSize capacity) {
    // Left uninitialised: only the pixels the picture uses are ever written.
    const auto words = static_cast<size_t>(capacity.width()) * size_t(capacity.height());
    return {std::shared_ptr<uint32_t[]>(new uint32_t[words]), capacity};
}

// Copies the top-left overlap of from into to; from may be in any format.
void CopyOverlap(const QImage& from, QImage& to) {
    if (from.isNull()) return;
    const QImage source =
        from.format() == QImage::Format_RGB32 ? from : from.convertToFormat(QImage::Format_RGB32);
    const PixelView target = ViewOf(to);
    const int width = std::min(source.width(), target.width);
    const int height = std::min(source.height(), target.height);
    for (int y = 0; y < height; ++y)
        std::memcpy(target.row(y), source.constScanLine(y), size_t(width) * 4);
}

// Fills everything of picture outside its top-left kept area with background.
void FillOutside(QImage& picture, QSize kept, QRgb background) {
    const PixelView view = ViewOf(picture);
    FillPixels(view, kept.width(), 0, view.width, kept.height(), background);
    FillPixels(view, 0, kept.height(), view.width, view.height, background);
}

PictureExtent ExtentOf(QSize size) {
    return {size.width(), size.height()};
}

bool Fits(const PictureStorage& storage, QSize size) {
    return CapacityFits(ExtentOf(storage.capacity), ExtentOf(size));
}

bool CanReuse(const QImage& picture, const PictureStorage& storage, QSize size) {
    return storage.pixels &&
           picture.constBits() == reinterpret_cast<uchar*>(storage.pixels.get()) &&
           picture.isDetached() && Fits(storage, size);
}

// The capacity for new storage of size: room to grow, unless the old was far too large.
QSize NewCapacity(const PictureStorage& storage, QSize size) {
    const PictureExtent capacity = NewCapacity(ExtentOf(storage.capacity), ExtentOf(size));
    return {capacity.width, capacity.height};
}
}  // namespace

void ResizePicture(QImage& picture, PictureStorage& storage, QSize size, QRgb background) {
    size = size.expandedTo(QSize(1, 1));
    const QSize kept = picture.size().boundedTo(size).expandedTo(QSize(0, 0));
    if (CanReuse(picture, storage, size)) {
        // Same memory, same row length: the overlap is already in place.
        picture = WrapStorage(storage, size);
        FillOutside(picture, kept, background);
        return;
    }
    PictureStorage fresh = NewStorage(NewCapacity(storage, size));
    QImage resized = WrapStorage(fresh, size);
    CopyOverlap(picture, resized);
    FillOutside(resized, kept, background);
    picture = std::move(resized);
    storage = std::move(fresh);
}

void BlankPicture(QImage& picture, PictureStorage& storage, QSize size) {
    size = size.expandedTo(QSize(1, 1));
    picture = QImage();  // its hold on the storage ends here
    if (!storage.pixels || storage.pixels.use_count() != 1 || !Fits(storage, size))
        storage = NewStorage(NewCapacity(storage, size));
    picture = WrapStorage(storage, size);
}

QImage ResizedCopy(const QImage& image, QSize size, QRgb background) {
    size = size.expandedTo(QSize(1, 1));
    QImage resized(size, QImage::Format_RGB32);
    if (resized.isNull()) return resized;
    CopyOverlap(image, resized);
    FillOutside(resized, image.size().boundedTo(size), background);
    return resized;
}
