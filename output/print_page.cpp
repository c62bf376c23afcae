#include "output/print_page.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "app/handles.h"
#include "app/ids.h"
#include "draw/graphic_surface.h"
#include "maze/fit.h"
#include "output/print_heading.h"
#include "output/print_layout.h"

namespace {

// The heading origin in printer pixels from the printable area's top-left corner.
constexpr int HeadingLeft = 100;
constexpr int HeadingTop = 100;

// Tahoma 12 pt bold at the printer's vertical resolution; a sans face stands in where Tahoma
// is missing.
QFont HeadingFont(int dpiY) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, RoundHalfEven(dpiY * 12.0 / 72.0)));
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// One line, black on transparent, cut at the printable area's right edge, never wrapped.
void DrawHeading(QPainter& painter, const QPrinter& printer, const QDateTime& now) {
    painter.setFont(HeadingFont(printer.logicalDpiY()));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRect line(HeadingLeft, HeadingTop, std::max(0, printer.width() - HeadingLeft),
                     std::max(0, printer.height() - HeadingTop));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, PrintHeading(now));
}

// Everything after the job has started; false on the first failure.
bool DrawPage(QPainter& painter, QPrinter& printer, const QDateTime& now) {
    const QSize surface = SurfaceClientSize(MainWindow, ID_GRAPHIC);
    const std::optional<PrintLayout> page =
        ComputePrintLayout(surface.width(), surface.height(), printer.width(), printer.height());
    if (!page) return false;
    StretchToPage(painter, MainWindow, ID_GRAPHIC, 0, 0, surface.width() - 1, surface.height() - 1,
                  page->x, page->y, page->x + page->width - 1, page->y + page->height - 1);
    DrawHeading(painter, printer, now);
    return printer.printerState() != QPrinter::Error;
}

}  // namespace

bool PrintSurfacePage(QPrinter& printer, const QDateTime& now) {
    printer.setDocName(QStringLiteral("Print Job"));
    QPainter painter;
    if (!painter.begin(&printer)) return false;  // the job cannot be started
    bool done = false;
    try {
        done = DrawPage(painter, printer, now);
    } catch (...) {
        done = false;  // printing ends quietly whatever went wrong
    }
    if (!done) printer.abort();  // nothing of a half-made page goes to the printer
    painter.end();
    return done;
}
