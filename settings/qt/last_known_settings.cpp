// Noting the main window's normal frame as it changes, and storing the settings with it.
#include "settings/qt/last_known_settings.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "settings/qt/window_placement.h"

namespace {

std::optional<StoredFrame> LastNormalFrame;
bool Loaded = false;

bool ChangesFrame(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange;
}

bool InNormalState(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && !window->isMaximized();
}

class FrameWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window && ChangesFrame(event->type()) && InNormalState(window)) {
            const QRect frame = OuterFrame(window);
            LastNormalFrame = StoredFrame{frame.left(), frame.top(), frame.width(), frame.height()};
        }
        return false;
    }
};

}  // namespace

void NoteSettingsLoaded(QWidget* window, const StoredFrame& frame) {
    LastNormalFrame = frame;
    // Loaded keeps a repeated call from installing a second watch; such a call only replaces the
    // frame. The window, as parent, deletes the watch with itself.
    if (window && !Loaded) window->installEventFilter(new FrameWatch(window));
    Loaded = true;
}

void StoreLastKnownSettings() {
    if (Loaded) StoreSettingsWithFrame(LastNormalFrame);
}
