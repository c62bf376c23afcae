// Placing the main window by its outer frame.
#include "settings/qt/window_placement.h"

#include <QWidget>
#include <QWindow>

QRect RequestedFrame;

bool FrameKnown(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->isExposed() && !handle->frameMargins().isNull();
}

void PlaceWindowFrame(QWidget* window, const QRect& frame) {
    if (!window) return;
    // The frame's margins as far as they are known; zero before the window is mapped.
    const QSize margins = window->frameGeometry().size() - window->size();
    window->move(frame.topLeft());  // move() places the outer frame
    window->resize(frame.size() - margins);
}
