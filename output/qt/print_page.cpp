#include "output/qt/print_page.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <optional>

#include "core/ids.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "output/print_heading.h"
#include "output/print_layout.h"

namespace {

// What goes on the page, worked out before the job starts so that a failure leaves no job.
struct PageContent {
    QSize surface;
    PixelRect image;
    QFont font;
    QString heading;
};

// Tahoma 12 pt bold at the printer's vertical resolution; a sans face stands in where Tahoma
// is missing.
QFont HeadingFont(int dpiY) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, RoundHalfEven(dpiY * double(HeadingPoints) / 72.0)));
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

LocalDateTime LocalDateTimeOf(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::optional<PageContent> PreparePage(const QPrinter& printer, const QDateTime& now) {
    const QSize surface = SurfaceClientSize(MainWindow, ID_GRAPHIC);
    const std::optional<PixelRect> image =
        ComputePrintLayout(surface.width(), surface.height(), printer.width(), printer.height());
    if (!image) return std::nullopt;
    return PageContent{surface, *image, HeadingFont(printer.logicalDpiY()),
                       QString::fromStdString(PrintHeading(LocalDateTimeOf(now)))};
}

// One line, black on transparent, cut at the printable area's right edge, never wrapped.
void DrawHeading(QPainter& painter, const QPrinter& printer, const PageContent& page) {
    painter.setFont(page.font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QRect line(HeadingLeft, HeadingTop, std::max(0, printer.width() - HeadingLeft),
                     std::max(0, printer.height() - HeadingTop));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, page.heading);
}

void DrawPage(QPainter& painter, const QPrinter& printer, const PageContent& page) {
    const PixelRect& at = page.image;
    StretchToPage(painter, MainWindow, ID_GRAPHIC, 0, 0, page.surface.width() - 1,
                  page.surface.height() - 1, at.left, at.top, at.left + at.width - 1,
                  at.top + at.height - 1);
    DrawHeading(painter, printer, page);
}

// Starts the job, draws the page and ends the job; a job that fails is abandoned where the
// platform can abandon it.
bool PrintPage(QPrinter& printer, const PageContent& page) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool done = false;
    try {
        DrawPage(painter, printer, page);
        done = printer.printerState() != QPrinter::Error;
    } catch (...) {
        done = false;
    }
    if (!done) printer.abort();
    painter.end();
    return done;
}

}  // namespace

bool PrintSurfacePage(QPrinter& printer, const QDateTime& now) {
    printer.setDocName(QStringLiteral("Print Job"));
    try {
        const std::optional<PageContent> page = PreparePage(printer, now);
        return page && PrintPage(printer, *page);
    } catch (...) {
        return false;  // printing ends quietly whatever went wrong
    }
}
