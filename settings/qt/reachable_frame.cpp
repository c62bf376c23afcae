// The frame rules, first as a pure function of the screens, then applied to the real ones.
#include "settings/qt/reachable_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
// Far beyond any screen, yet safe from overflow in QRect's arithmetic.
constexpr int MaxFramePosition = 1 << 24;
}  // namespace

QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& screens) {
    const int width = std::clamp(stored.width, MinFrameSize.width(), MaxFrameExtent);
    const int height = std::clamp(stored.height, MinFrameSize.height(), MaxFrameExtent);
    const int left = std::clamp(stored.left, -MaxFramePosition, MaxFramePosition);
    const int top = std::clamp(stored.top, -MaxFramePosition, MaxFramePosition);
    QRect frame(left, top, width, height);
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return screen.intersects(frame);
    });
    if (!screens.isEmpty() && !onScreen)
        frame.moveTopLeft(screens.front().topLeft() + QPoint(DefaultFrame.left, DefaultFrame.top));
    return frame;
}

QRect ReachableFrameOnScreens(const StoredFrame& stored) {
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    return ReachableFrame(stored, screens);
}
