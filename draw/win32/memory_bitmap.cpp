// The memory bitmap: an off-screen picture owned by the draw module.
#include <new>

#include "draw/win32/graphic_surface.h"
#include "draw/win32/picture.h"
#include "draw/win32/surface_target.h"

namespace {
Picture OwnedBitmap;
}

MemoryBitmap NewMemoryBitmap(int width, int height) {
    // The previous bitmap ends here; it must not stay attached.
    if (OwnedBitmap.bitmap && AttachedBitmap() == OwnedBitmap.bitmap) DetachTarget();
    FreePicture(OwnedBitmap);
    if (width <= 0 || height <= 0) return nullptr;
    OwnedBitmap = NewPicture(width, height);
    return OwnedBitmap.bitmap;
}

PicturePixels BitmapPixels(MemoryBitmap bitmap) {
    return bitmap && bitmap == OwnedBitmap.bitmap ? OwnedBitmap.pixels : PicturePixels{};
}

void ResizeMemoryBitmap(int width, int height, uint32_t background) {
    if (!OwnedBitmap.bitmap) return;
    if (!ResizePicture(OwnedBitmap, width, height, background)) throw std::bad_alloc();
    AttachSurface(OwnedBitmap.bitmap);  // a new section has a new handle
}
