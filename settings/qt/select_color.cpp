#include "settings/select_color.h"

#include <QColorDialog>
#include <QEvent>
#include <QWindow>
#include <optional>

#include "core/procedure_trace.h"
#include "core/qt/dialog_in_front.h"
#include "core/qt/handles.h"
#include "settings/colors.h"
#include "settings/qt/window_placement.h"

namespace {

// The dialog's top-left corner relative to the owner's outer frame.
constexpr QPoint DialogOffset(200, 200);

QColor ColorFromBgr(int32_t bgr) {
    return QColor::fromRgb(RgbOfColor(bgr));
}
int32_t BgrFromColor(const QColor& color) {
    return ColorOfRgb(color.rgb());
}

void LoadCustomColors() {
    for (int i = 0; i < int(CustomColors.size()); ++i)
        QColorDialog::setCustomColor(i, ColorFromBgr(CustomColors[i]));
}
// Only the custom colours the dialog changed are taken back: one it left alone keeps its stored
// value exactly, also a value beyond 24 bits from a hand-edited file.
void StoreCustomColors() {
    for (int i = 0; i < int(CustomColors.size()); ++i) {
        const QColor shown = QColorDialog::customColor(i);
        if (shown != ColorFromBgr(CustomColors[i])) CustomColors[i] = BgrFromColor(shown);
    }
}

// A window's frame is placed exactly only once the window is mapped and its frame margins are
// known; a move before that places its client area. This moves the dialog again, from within its
// own event loop, as soon as the window system reports the frame. It watches the dialog until
// the dialog is shown and has its window, then that window. (Asking for the window earlier with
// winId() would give every control of the owner a native window of its own as well.)
class FramePlacer : public QObject {
  public:
    FramePlacer(QWidget& dialog, QPoint topLeft) : dialog_(dialog), topLeft_(topLeft) {
        dialog_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (watched == &dialog_ && type == QEvent::Show && dialog_.windowHandle()) {
            dialog_.removeEventFilter(this);
            dialog_.windowHandle()->installEventFilter(this);
            return false;
        }
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && (type == QEvent::Expose || type == QEvent::Move) && FrameKnown(&dialog_)) {
            window->removeEventFilter(this);
            dialog_.move(topLeft_);
        }
        return false;
    }

  private:
    QWidget& dialog_;
    QPoint topLeft_;
};

// The colour confirmed with OK, or -1 in every other case.
int32_t ChooseColor(QWidget* owner, int32_t initial) {
    // The Qt dialog is chosen before the colour is given: a platform theme's own dialog (GTK's)
    // would otherwise take the colour, and the Qt dialog would open on black and return white.
    QColorDialog dialog(owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setCurrentColor(ColorFromBgr(initial));
    const QPoint topLeft = owner ? OuterFrame(owner).topLeft() + DialogOffset : QPoint();
    std::optional<FramePlacer> placer;
    if (owner) {
        dialog.move(topLeft);
        placer.emplace(dialog, topLeft);
    }
    LoadCustomColors();
    const bool confirmed = RunDialogInFront(dialog) == QDialog::Accepted;
    StoreCustomColors();
    return confirmed ? BgrFromColor(dialog.selectedColor()) : -1;
}

}  // namespace

int32_t SELECTCOLOR(const int32_t& color) {
    ENTER_PROCEDURE("SELECTCOLOR");
    const int32_t chosen = ChooseColor(MainWindow, color & 0xFFFFFF);
    return chosen == -1 ? color : chosen;
}
