#include "app/qt/shrink_expose.h"

#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include "app/qt/qt_faults.h"

namespace {

// The region an expose asks for (QExposeEvent::region() is deprecated for widgets, which answer
// exposes through paint events).
struct ExposeRegion : QExposeEvent {
    static const QRegion& of(const QExposeEvent& event) {
        constexpr QRegion QExposeEvent::*region = &ExposeRegion::m_region;
        return event.*region;
    }
};

// Watches the window's widget (its resizes and paints) and its platform window (the exposes).
class ShrinkExposeFilter : public QObject {
  public:
    explicit ShrinkExposeFilter(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            WatchWidget(event);
        } else if (event->type() == QEvent::Expose) {
            const bool drop = IsRepeatedFlush(static_cast<const QExposeEvent&>(*event));
            shrunk_ = paintedWhole_ = false;
            return drop;
        }
        return false;
    }

  private:
    void WatchWidget(const QEvent* event) {
        if (event->type() == QEvent::Show && window_->windowHandle())
            window_->windowHandle()->installEventFilter(this);
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<const QResizeEvent*>(event);
            const QSize old = resize->oldSize(), size = resize->size();
            shrunk_ = old.isValid() && (size.width() < old.width() || size.height() < old.height());
            paintedWhole_ = false;
        }
        if (event->type() == QEvent::Paint && shrunk_)
            paintedWhole_ =
                static_cast<const QPaintEvent*>(event)->region().contains(window_->rect());
    }

    // The expose right after a shrink that the widgets have painted whole, of a window shown and
    // exposed before, asking for no more than the window.
    bool IsRepeatedFlush(const QExposeEvent& event) const {
        const QWindow* handle = window_->windowHandle();
        return shrunk_ && paintedWhole_ && handle && handle->isExposed() &&
               window_->testAttribute(Qt::WA_Mapped) &&
               QRegion(window_->rect()).contains(ExposeRegion::of(event).boundingRect());
    }

    QWidget* window_;
    bool shrunk_ = false;
    bool paintedWhole_ = false;
};

}  // namespace

void DropRepeatedShrinkFlush(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !QtRepeatsShrinkFlush()) return;
    auto* filter = new ShrinkExposeFilter(window);
    window->installEventFilter(filter);
    if (window->windowHandle()) window->windowHandle()->installEventFilter(filter);
}
