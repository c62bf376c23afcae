// A stand-in main window for the drawing tests: a plain top-level widget with the graphic
// surface as its child at (0, 60), made the main window and attached deferred.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"

struct SurfaceWindow {
    std::unique_ptr<QWidget> window;
    SurfaceWidget* surface = nullptr;

    explicit SurfaceWindow(QSize client = {400, 360}) : window(std::make_unique<QWidget>()) {
        window->resize(client);
        surface = new SurfaceWidget(window.get(), ID_GRAPHIC);
        surface->setGeometry(0, 60, client.width(), client.height() - 60);
        MainWindow = window.get();
        AttachSurface(window.get(), ID_GRAPHIC, true);
    }
    ~SurfaceWindow() {
        if (MainWindow == window.get()) MainWindow = nullptr;
    }
};

// A deep copy of what a picture holds, packed, for comparisons that must outlive the picture.
inline QImage Snapshot(const QImage& picture) {
    return picture.copy().convertToFormat(QImage::Format_RGB32);
}

// The first pixel where two pictures differ, as text, or empty when they are equal.
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QString("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QString("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QChar('0'))
                    .arg(expected.pixel(x, y), 8, 16, QChar('0'));
    return {};
}
