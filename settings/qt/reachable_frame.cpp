// The frame rules, first as a pure function of the screens, then applied to the real ones.
#include "settings/qt/reachable_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// Far beyond any screen, yet safe from overflow in QRect's arithmetic.
constexpr int MaxFramePosition = 1 << 24;
// A title bar can still be grabbed with its top this far above the screen, and when at least
// this much of it, across and down, lies on the screen.
constexpr int TitleSlack = 10;
constexpr int TitleGrip = 8;

int64_t Area(const QRect& r) {
    return r.isEmpty() ? 0 : int64_t(r.width()) * r.height();
}

// The available area the frame lies most on; nothing when it overlaps none.
const QRect* ScreenUnder(const QRect& frame, const QList<QRect>& available) {
    const QRect* best = nullptr;
    for (const QRect& screen : available)
        if (Area(screen & frame) > (best ? Area(*best & frame) : 0)) best = &screen;
    return best;
}

bool TitleReachable(const QRect& frame, const QRect& screen) {
    const int across =
        std::min(frame.right(), screen.right()) - std::max(frame.left(), screen.left()) + 1;
    return across >= TitleGrip && frame.top() >= screen.top() - TitleSlack &&
           frame.top() + TitleGrip <= screen.bottom() + 1;
}

// The frame moved the least way that puts it inside the screen (its top-left first when it is
// larger).
QRect MovedInside(QRect frame, const QRect& screen) {
    const int left =
        std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width()));
    const int top =
        std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height()));
    frame.moveTopLeft({left, top});
    return frame;
}

}  // namespace

QRect ReachableFrame(const StoredFrame& stored, const QList<QRect>& available) {
    const int width = std::clamp(stored.width, MinFrameSize.width(), MaxFrameExtent);
    const int height = std::clamp(stored.height, MinFrameSize.height(), MaxFrameExtent);
    const int left = std::clamp(stored.left, -MaxFramePosition, MaxFramePosition);
    const int top = std::clamp(stored.top, -MaxFramePosition, MaxFramePosition);
    QRect frame(left, top, width, height);
    if (available.isEmpty()) return frame;
    const QRect* screen = ScreenUnder(frame, available);
    if (!screen) {
        screen = &available.front();
        frame.moveTopLeft(screen->topLeft() + QPoint(DefaultFrame.left, DefaultFrame.top));
    }
    frame.setWidth(std::min(width, std::max(screen->width(), MinFrameSize.width())));
    frame.setHeight(std::min(height, std::max(screen->height(), MinFrameSize.height())));
    return TitleReachable(frame, *screen) ? frame : MovedInside(frame, *screen);
}

QRect ReachableFrameOnScreens(const StoredFrame& stored) {
    QList<QRect> available;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        available << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        available << screen->availableGeometry();
    return ReachableFrame(stored, available);
}
