// Scaling the control's picture onto a printer page.
#include <QPainter>
#include <cmath>

#include "draw/qt/graphic_surface.h"

namespace {

// Largest picture, in pixels, handed to the printer (64 MB at 32 bits a pixel).
constexpr double PagePixelBudget = 16.0 * 1024 * 1024;

// The picture scaled nearest-neighbour to the page rectangle's pixels, so neither the printer
// nor a PDF viewer can blur the cells by interpolating. Where that would be too large, the
// largest whole multiple that fits the budget keeps every cell the same size.
QImage PagePicture(const QImage& part, QSize page) {
    if (double(page.width()) * page.height() <= PagePixelBudget)
        return part.scaled(page, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int factor =
        std::max(1, int(std::sqrt(PagePixelBudget / (double(part.width()) * part.height()))));
    if (factor == 1) return part;
    return part.scaled(part.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

void StretchToPage(QPainter& printer, QWidget* window, int controlId, int x1, int y1, int x2,
                   int y2, int px1, int py1, int px2, int py2) {
    SurfaceWidget* surface = SurfaceControl(window, controlId);
    if (!surface) return;
    // Both rectangles include their far corners.
    const QRect source = QRect(QPoint(x1, y1), QPoint(x2, y2)) & surface->picture().rect();
    const QRect page(QPoint(px1, py1), QPoint(px2, py2));
    if (source.isEmpty() || page.isEmpty()) return;
    printer.save();
    printer.setRenderHint(QPainter::SmoothPixmapTransform, false);
    printer.setRenderHint(QPainter::LosslessImageRendering, true);  // no JPEG in a PDF
    printer.drawImage(page, PagePicture(surface->picture().copy(source), page.size()));
    printer.restore();
}
