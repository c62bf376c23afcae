// The main window's client size and its pixels, for the window fit.
#include <QWidget>

#include "core/qt/handles.h"
#include "draw/surface.h"

PixelSize MainWindowClientSize() {
    if (!MainWindow) return {0, 0};
    return {MainWindow->width(), MainWindow->height()};
}

// Qt measures in device-independent pixels and scales them itself.
int32_t ScaledPixels(int32_t pixels) {
    return pixels;
}
