// Scaling the control's picture onto a printer page.
#include <QPainter>

#include "draw/graphic_surface.h"

void StretchToPage(QPainter& printer, QWidget* window, int controlId, int x1, int y1, int x2,
                   int y2, int px1, int py1, int px2, int py2) {
    const SurfaceWidget* surface = SurfaceControl(window, controlId);
    if (!surface) return;
    // Both rectangles include their far corners.
    const QRect source(QPoint(x1, y1), QPoint(x2, y2));
    const QRect page(QPoint(px1, py1), QPoint(px2, py2));
    printer.save();
    printer.setRenderHint(QPainter::SmoothPixmapTransform, false);
    printer.drawImage(page, surface->picture(), source);
    printer.restore();
}
