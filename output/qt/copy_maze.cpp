// COPYMAZE's platform part on Qt: the memory bitmap it copies into, a QImage, and the image on
// the clipboard.
#include "output/copy_maze_platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "output/qt/clipboard_image.h"

bool AttachCopyBitmap(int width, int height) {
    BitmapHandle bitmap = NewMemoryBitmap(width, height);
    if (!bitmap) return false;
    AttachSurface(bitmap);
    return true;
}

void CopyFromGraphicControl(int x1, int y1, int x2, int y2) {
    CopyArea(MainWindow, ID_GRAPHIC, x1, y1, x2, y2, 0, 0);
}

PixelSize GraphicControlSize() {
    const QSize size = SurfaceClientSize(MainWindow, ID_GRAPHIC);
    return {size.width(), size.height()};
}

// If the data cannot be made the clipboard keeps its old content.
void PutCopyOnClipboard() {
    const BitmapHandle bitmap = AttachedBitmap();
    if (!bitmap) return;
    QMimeData* data = nullptr;
    try {
        data = ClipboardImageData(*bitmap);
    } catch (const std::bad_alloc&) {
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

void DetachCopyBitmap() {
    AttachSurface(MainWindow, ID_GRAPHIC, true);
}
