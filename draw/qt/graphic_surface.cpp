// The drawable control, the choice of the current target, and the target's size.
#include "draw/qt/graphic_surface.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <new>

#include "core/procedure_trace.h"
#include "draw/qt/surface_target.h"

namespace {
// The current target: at most one of the two is set.
QPointer<SurfaceWidget> AttachedControl;
BitmapHandle AttachedMemory = nullptr;
bool DeferredRedraw = true;

// The platform's dialog-face colour, as the application palette gives it now.
QRgb DialogFaceColor() {
    return QGuiApplication::palette().color(QPalette::Window).rgb();
}

bool IsDrawableBitmap(const QImage* image) {
    if (image == nullptr || image->isNull()) return false;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}
}  // namespace

SurfaceWidget::SurfaceWidget(QWidget* parent, int controlId)
    : QWidget(parent), id_(controlId), background_(DialogFaceColor()) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    resizePicture(size());
}

QImage& SurfaceWidget::picture() {
    resizePicture(size());  // Qt sends no resize event while the control is hidden
    if (source_) {
        BlankPicture(picture_, storage_, size_);
        paintFromSource(ViewOf(picture_), QRect(QPoint(0, 0), size_));
        source_ = nullptr;
    }
    return picture_;
}

void SurfaceWidget::resizePicture(QSize size) {
    size = size.expandedTo(QSize(1, 1));  // a picture has at least one pixel
    if (size == size_) return;
    if (source_)
        sourceKept_ = sourceKept_.boundedTo(size);
    else
        ResizePicture(picture_, storage_, size, background_);
    size_ = size;
}

void SurfaceWidget::paintPictureBy(PictureSource source) {
    source_ = std::move(source);
    sourceKept_ = size_;
    picture_ = QImage();  // its memory stays in storage_ for the next time it is made
}

void SurfaceWidget::paintFromSource(const PixelView& view, QRect area) const {
    area &= QRect(QPoint(0, 0), size_);
    const auto part = [&](const QRect& r) {
        return SubView(view, (r & area).translated(-area.topLeft()));
    };
    const int keptRight = sourceKept_.width() - 1, keptBottom = sourceKept_.height() - 1;
    const QRect kept = area & QRect(QPoint(0, 0), sourceKept_);
    if (!kept.isEmpty()) source_(part(kept), kept.topLeft());
    // What resizes have cut off shows the background: right of the kept part, then below it.
    StreamFill(part(QRect(QPoint(keptRight + 1, area.top()), area.bottomRight())), background_);
    StreamFill(part(QRect(QPoint(area.left(), keptBottom + 1), QPoint(keptRight, area.bottom()))),
               background_);
}

bool SurfaceWidget::paintIntoBackingStore(const QRegion& region) {
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (image->devicePixelRatio() != 1.0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied))
        return false;
    // The store holds the whole window; this control sits at its offset there.
    const PixelView storePixels = ViewOf(*image);
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const QRect storeArea(QPoint(0, 0), image->size());
    for (const QRect& rect : region) {
        const QRect area = rect & QRect(QPoint(0, 0), size_);
        if (area.isEmpty()) continue;
        if (!storeArea.contains(area.translated(offset))) return false;
        paintFromSource(SubView(storePixels, area.translated(offset)), area);
    }
    return true;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    if (source_ && paintIntoBackingStore(event->region())) {
        storage_ = {};  // painted without it: memory for the picture is needed only to read it
        toldUndrawable_ = false;
        return;
    }
    // Logical pixels; a device-pixel ratio above 1 repeats pixels rather than smoothing them.
    QPainter painter(this);
    if (!painter.isActive()) {
        tellUndrawable();
        return;
    }
    toldUndrawable_ = false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    try {
        painter.drawImage(event->rect().topLeft(), picture(), event->rect());
    } catch (const std::bad_alloc&) {
        // No memory for the picture now: the background shows until a later paint has it.
        painter.fillRect(event->rect(), QColor(background_));
    }
}

// No painter on the window: the toolkit could not make the window's picture (its backing store),
// for want of memory, and the window shows nothing. The user is told once, from the event loop
// (not from inside the toolkit's painting), until a paint succeeds again.
void SurfaceWidget::tellUndrawable() {
    if (toldUndrawable_) return;
    toldUndrawable_ = true;
    QMetaObject::invokeMethod(
        this, [] { RaiseError(ErrOutOfMemory); }, Qt::QueuedConnection);
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    resizePicture(size());
}

SurfaceWidget* SurfaceControl(QWidget* window, int controlId) {
    if (window == nullptr) return nullptr;
    const auto controls = window->findChildren<SurfaceWidget*>();
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](SurfaceWidget* c) { return c->controlId() == controlId; });
    return found == controls.end() ? nullptr : *found;
}

void AttachSurface(QWidget* window, int controlId, bool deferred) {
    DetachTarget();
    SurfaceWidget* control = SurfaceControl(window, controlId);
    if (control == nullptr) RaiseError(ErrIllegalFunctionCall);
    AttachedControl = control;
    DeferredRedraw = deferred;
}

void AttachSurface(BitmapHandle bitmap) {
    DetachTarget();
    if (!IsDrawableBitmap(bitmap)) RaiseError(ErrIllegalFunctionCall);
    AttachedMemory = bitmap;
    DeferredRedraw = true;
}

void DetachTarget() {
    AttachedControl = nullptr;
    AttachedMemory = nullptr;
}

SurfaceWidget* AttachedSurface() {
    return AttachedControl.data();
}
BitmapHandle AttachedBitmap() {
    return AttachedMemory;
}

PixelView TargetPixels() {
    if (AttachedControl) return ViewOf(AttachedControl->picture());
    if (AttachedMemory) return ViewOf(*AttachedMemory);
    return {};
}

QRect TargetArea() {
    if (AttachedControl) return AttachedControl->rect();
    if (AttachedMemory) return AttachedMemory->rect();
    return {};
}

void PaintTarget(const PictureSource& source) {
    if (AttachedControl) {
        AttachedControl->paintPictureBy(source);
    } else if (AttachedMemory) {
        source(ViewOf(*AttachedMemory), QPoint(0, 0));
    }
}

QRgb TargetBackground() {
    return AttachedControl ? AttachedControl->background() : DialogFaceColor();
}

void TargetChanged(const QRect& area) {
    if (AttachedControl && !DeferredRedraw) AttachedControl->update(area);
}

QSize SurfaceClientSize(QWidget* window, int controlId) {
    const SurfaceWidget* control = SurfaceControl(window, controlId);
    return control ? control->size() : QSize(0, 0);
}

void SetSurfaceClientSize(int width, int height) {
    const QSize wanted(std::max(width, 1), std::max(height, 1));
    if (AttachedControl) {
        // The picture first: if its memory cannot be had, the control keeps its old size.
        const QSize size = wanted.boundedTo(AttachedControl->maximumSize());
        AttachedControl->resizePicture(size);
        AttachedControl->resize(size);
    } else if (AttachedMemory) {
        QImage resized = ResizedCopy(*AttachedMemory, wanted, TargetBackground());
        if (resized.isNull()) throw std::bad_alloc();
        *AttachedMemory = std::move(resized);
    }
}
