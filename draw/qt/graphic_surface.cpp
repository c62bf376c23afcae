// The drawable control, the choice of the current target, and the target's size.
#include "draw/qt/graphic_surface.h"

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

void SurfaceWidget::resizePicture(QSize size) {
    size = size.expandedTo(QSize(1, 1));  // a picture has at least one pixel
    if (size != picture_.size()) ResizePicture(picture_, storage_, size, background_);
}

void SurfaceWidget::syncPicture() const {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (wanted != picture_.size()) ResizePicture(picture_, storage_, wanted, background_);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    // Logical pixels; a device-pixel ratio above 1 repeats pixels rather than smoothing them.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect().topLeft(), picture(), event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
    syncPicture();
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
