// The main window's client size, for the window fit.
#include <QWidget>

#include "core/qt/handles.h"
#include "draw/surface.h"

ClientSize MainWindowClientSize() {
    if (!MainWindow) return {0, 0};
    return {MainWindow->width(), MainWindow->height()};
}
