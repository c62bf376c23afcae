// The memory bitmap: an off-screen picture owned by the draw module.
#include <QImage>
#include <memory>
#include <new>

#include "draw/qt/graphic_surface.h"
#include "draw/qt/surface_target.h"

namespace {
std::unique_ptr<QImage> OwnedBitmap;
}

BitmapHandle NewMemoryBitmap(int width, int height) {
    // The previous bitmap ends here; it must not stay attached.
    if (OwnedBitmap && AttachedBitmap() == OwnedBitmap.get()) DetachTarget();
    OwnedBitmap.reset();
    if (width <= 0 || height <= 0) return nullptr;
    try {
        auto bitmap = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
        if (bitmap->isNull()) return nullptr;  // Qt could not allocate it
        OwnedBitmap = std::move(bitmap);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return OwnedBitmap.get();
}
