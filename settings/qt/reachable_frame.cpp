// The frame rule on Qt's rectangles, and applied to the real screens.
#include "settings/qt/reachable_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available, QSize minimum) {
    minimum = minimum.expandedTo(QSize(1, 1)).boundedTo(QSize(MaxFrameExtent, MaxFrameExtent));
    std::vector<PixelRect> areas;
    for (const QRect& area : available)
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    const PixelRect frame = ReachableFrame(stored, {minimum.width(), minimum.height()}, areas);
    return QRect(frame.left, frame.top, frame.width, frame.height);
}

QRect ReachableFrameOnScreens(const StoredFrame& stored, QSize minimum) {
    QList<QRect> available;
    // The primary screen goes first because a frame overlapping no area is moved to the first one;
    // its repeat below changes nothing, as only a larger overlap wins.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        available << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        available << screen->availableGeometry();
    return ReachableFrame(stored, available, minimum);
}
