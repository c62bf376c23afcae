// Placing the main window by its outer frame.
#include "settings/qt/window_placement.h"

#include <QWidget>
#include <QWindow>

QRect RequestedFrame;

bool FrameKnown(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->isExposed() && !handle->frameMargins().isNull();
}

QRect OuterFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle && window->isVisible() && !handle->frameMargins().isNull())
        return window->geometry().marginsAdded(handle->frameMargins());
    return window->frameGeometry();
}

void PlaceWindowFrame(QWidget* window, const QRect& frame) {
    if (!window) return;
    // The frame's margins as far as they are known; zero before the window is mapped.
    const QRect outer = OuterFrame(window);
    const QSize margins = outer.size() - window->size();
    // move() places the outer frame QWidget knows of; where that lags, by what it lacks.
    window->move(frame.topLeft() + window->frameGeometry().topLeft() - outer.topLeft());
    window->resize(frame.size() - margins);
}
