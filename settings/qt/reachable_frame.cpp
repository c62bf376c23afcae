// The frame rule on Qt's rectangles, and applied to the real screens.
#include "settings/qt/reachable_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <vector>

QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available) {
    std::vector<ScreenRect> areas;
    for (const QRect& area : available)
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    const ScreenRect frame =
        ReachableFrame(stored, {MinFrameSize.width(), MinFrameSize.height()}, areas);
    return QRect(frame.left, frame.top, frame.width, frame.height);
}

QRect ReachableFrameOnScreens(const StoredFrame& stored) {
    QList<QRect> available;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        available << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        available << screen->availableGeometry();
    return ReachableFrame(stored, available);
}
