// The error box: its reserve of address space, its icon made in advance, and its modal run.
#include "app/qt/error_box.h"

#include <sys/mman.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <cstdio>
#include <memory>
#include <new>

#include "core/qt/handles.h"

namespace {

// Enough for the box's widgets, its window's picture and the text's glyphs.
constexpr size_t ReserveSize = size_t(4) << 20;

// Address space only: never touched, it costs no memory, but a limit on the address space
// (ulimit -v) counts it, and giving it back makes room under that limit.
void* Reserve = nullptr;
bool BoxOpen = false;

void TakeReserve() {
    if (Reserve) return;
    void* taken =
        mmap(nullptr, ReserveSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    Reserve = taken == MAP_FAILED ? nullptr : taken;
}

void GiveBackReserve() {
    if (Reserve) munmap(Reserve, ReserveSize);
    Reserve = nullptr;
}

// The application's style, with the warning icon made at the start: the style's own would be
// looked up in the icon theme each time.
class PreparedIconStyle : public QProxyStyle {
  public:
    explicit PreparedIconStyle(const QIcon& warning) : warning_(warning) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_MessageBoxWarning) return warning_;
        return QProxyStyle::standardIcon(which, option, widget);
    }

  private:
    QIcon warning_;
};

PreparedIconStyle* BoxStyle = nullptr;  // kept until the process ends

// The warning icon as one picture at the size the box shows it, so that showing it needs no
// theme.
QIcon PreparedWarningIcon() {
    QStyle* style = QApplication::style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const QIcon themed = style->standardIcon(QStyle::SP_MessageBoxWarning);
    return QIcon(themed.pixmap(QSize(size, size), qApp->devicePixelRatio()));
}

bool RunBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    MainWindow);
    if (BoxStyle) box.setStyle(BoxStyle);
    try {
        box.setIcon(QMessageBox::Warning);
    } catch (const std::bad_alloc&) {
        // No icon made in advance, and no memory to look it up: the box shows without it.
    }
    BoxOpen = true;
    const int answer = box.exec();
    BoxOpen = false;
    return answer != QMessageBox::Cancel;
}

}  // namespace

void PrepareErrorBox() {
    if (BoxStyle) return;
    try {
        auto style = std::make_unique<PreparedIconStyle>(PreparedWarningIcon());
        style->baseStyle();  // made now, not when the box first needs it
        BoxStyle = style.release();
    } catch (const std::bad_alloc&) {
        // Without the memory for it the box is built with the style's own icon.
    }
}

void ReserveForErrorBox() {
    TakeReserve();
}

bool ErrorBoxSaysGoOn(const QString& text) {
    // An error while the box is open (a paint under it short of memory too) opens no second box
    // over it: the one open answers for both.
    if (BoxOpen) return true;
    GiveBackReserve();
    bool goOn = true;
    try {
        goOn = RunBox(text);
    } catch (const std::bad_alloc&) {
        BoxOpen = false;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    TakeReserve();
    return goOn;
}

bool ErrorBoxOpen() {
    return BoxOpen;
}
