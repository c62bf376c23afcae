#include "settings/reachable_frame.h"

#include <algorithm>

namespace {

// Far beyond any screen, yet safe from overflow in the rectangles' arithmetic.
constexpr int32_t MaxFramePosition = 1 << 24;
// A title bar can still be grabbed with its top this far above the screen, and when at least
// this much of it, across and down, lies on the screen.
constexpr int32_t TitleSlack = 10;
constexpr int32_t TitleGrip = 8;

int64_t Right(const PixelRect& r) {
    return int64_t(r.left) + r.width;  // one past the last column
}
int64_t Bottom(const PixelRect& r) {
    return int64_t(r.top) + r.height;
}

int64_t OverlapArea(const PixelRect& a, const PixelRect& b) {
    const int64_t across = std::min(Right(a), Right(b)) - std::max(a.left, b.left);
    const int64_t down = std::min(Bottom(a), Bottom(b)) - std::max(a.top, b.top);
    return across > 0 && down > 0 ? across * down : 0;
}

// The available area the frame lies most on; nothing when it overlaps none.
const PixelRect* ScreenUnder(const PixelRect& frame, std::span<const PixelRect> available) {
    const PixelRect* best = nullptr;
    for (const PixelRect& screen : available)
        if (OverlapArea(screen, frame) > (best ? OverlapArea(*best, frame) : 0)) best = &screen;
    return best;
}

bool TitleReachable(const PixelRect& frame, const PixelRect& screen) {
    const int64_t across =
        std::min(Right(frame), Right(screen)) - std::max(frame.left, screen.left);
    return across >= TitleGrip && frame.top >= int64_t(screen.top) - TitleSlack &&
           int64_t(frame.top) + TitleGrip <= Bottom(screen);
}

// The frame moved the least way that puts it inside the screen (its top-left first when it is
// larger).
PixelRect MovedInside(PixelRect frame, const PixelRect& screen) {
    frame.left = int32_t(
        std::max<int64_t>(screen.left, std::min<int64_t>(frame.left, Right(screen) - frame.width)));
    frame.top = int32_t(
        std::max<int64_t>(screen.top, std::min<int64_t>(frame.top, Bottom(screen) - frame.height)));
    return frame;
}

}  // namespace

PixelRect ReachableFrame(const StoredFrame& stored, PixelSize minimum,
                         std::span<const PixelRect> available) {
    const int32_t width = std::clamp(stored.width, minimum.width, MaxFrameExtent);
    const int32_t height = std::clamp(stored.height, minimum.height, MaxFrameExtent);
    PixelRect frame{std::clamp(stored.left, -MaxFramePosition, MaxFramePosition),
                    std::clamp(stored.top, -MaxFramePosition, MaxFramePosition), width, height};
    if (available.empty()) return frame;
    const PixelRect* screen = ScreenUnder(frame, available);
    if (!screen) {
        screen = &available.front();
        frame.left = screen->left + DefaultFrame.left;
        frame.top = screen->top + DefaultFrame.top;
    }
    frame.width = std::min(width, std::max(screen->width, minimum.width));
    frame.height = std::min(height, std::max(screen->height, minimum.height));
    return TitleReachable(frame, *screen) ? frame : MovedInside(frame, *screen);
}
