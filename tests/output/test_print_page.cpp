// Printing: the surface picture scaled and centred on a PDF page under the heading, rasterised
// back with pdftoppm; and the print dialog driven from a timer.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/procedure_trace.h"
#include "core/qt/handles.h"
#include "draw/qt/graphic_surface.h"
#include "maze/fit.h"
#include "output/print_layout.h"
#include "output/qt/print_page.h"
#include "output/qt/send_to_printer.h"
#include "surface_fixture.h"

namespace {

constexpr int Dpi = 150;
const QDateTime PrintTime(QDate(2024, 3, 5), QTime(14, 7, 9));

// A PDF printer at a resolution pdftoppm can render back one to one.
void SetUpPdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(Dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 12, 10, 12), QPageLayout::Millimeter);
}

// The first page as pixels at the printer's resolution, or a null image.
QImage Rasterise(const QString& pdf) {
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-q"), QStringLiteral("-r"), QString::number(Dpi),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb a, QRgb b, int tolerance = 10) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool Dark(QRgb c) {
    return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
}

// The bounding box of dark pixels in the area.
QRect DarkBox(const QImage& page, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(page.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Page pixels more than one and a half pixels away from the edges of the scaled picture pixels.
bool AwayFromEdges(int at, int start, double scale) {
    const double f = (at + 0.5 - start) / scale;
    return std::abs(f - std::round(f)) * scale > 1.5;
}

// Every page pixel inside the image rectangle, away from the scaled pixels' edges, is one of
// the picture's colours: nearest-neighbour scaling blends none, interpolation blurs for several
// printer pixels beside each edge.
QString FirstBlendedPixel(const QImage& page, const QRect& image, const QImage& picture,
                          const QRect& skip) {
    QList<QRgb> colors;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!colors.contains(picture.pixel(x, y))) colors.append(picture.pixel(x, y));
    const double sx = double(image.width()) / picture.width();
    const double sy = double(image.height()) / picture.height();
    for (int y = image.top(); y <= image.bottom(); ++y)
        for (int x = image.left(); x <= image.right(); ++x) {
            if (skip.contains(x, y)) continue;
            if (!AwayFromEdges(x, image.left(), sx) || !AwayFromEdges(y, image.top(), sy)) continue;
            const QRgb c = page.pixel(x, y);
            if (std::none_of(colors.begin(), colors.end(), [c](QRgb p) { return Near(c, p); }))
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(c, 8, 16);
        }
    return {};
}

// Each picture pixel shows at its scaled place on the page.
QString FirstMisplacedPixel(const QImage& page, const QRect& image, const QImage& picture,
                            const QRect& skip) {
    const double sx = double(image.width()) / picture.width();
    const double sy = double(image.height()) / picture.height();
    for (int v = 0; v < picture.height(); ++v)
        for (int u = 0; u < picture.width(); ++u) {
            const QPoint at(image.left() + int((u + 0.5) * sx), image.top() + int((v + 0.5) * sy));
            if (skip.contains(at)) continue;
            if (!Near(page.pixel(at), picture.pixel(u, v)))
                return QStringLiteral("surface (%1, %2) at page (%3, %4): %5 instead of %6")
                    .arg(u)
                    .arg(v)
                    .arg(at.x())
                    .arg(at.y())
                    .arg(page.pixel(at), 8, 16)
                    .arg(picture.pixel(u, v), 8, 16);
        }
    return {};
}

// The ink of the heading line as a font of pixelSize and weight draws it: Tahoma, or the sans face
// that stands in for it, as the page's heading asks for.
QRect HeadingInk(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return QFontMetrics(font).tightBoundingRect(
        QStringLiteral("Tarnel   v1.10        03-05-2024  14:07:09"));
}

}  // namespace

class TestPrintPage : public QObject {
    Q_OBJECT
  private slots:
    void pageShowsScaledPictureAndHeading_data();
    void pageShowsScaledPictureAndHeading();
    void highResolutionPageKeepsCellsEven();
    void dialogCancelPrintsNothing();
    void dialogConfirmPrintsThePage();
    void dialogOffersNoPageChoice();
    void failedJobLeavesNothing();
};

void TestPrintPage::pageShowsScaledPictureAndHeading_data() {
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("mazeX");
    QTest::addColumn<int>("mazeY");
    // Wider than the page: full width, centred vertically, the heading on white paper.
    QTest::newRow("wide") << QSize(300, 160) << 27 << 13;
    // Taller: full height, centred horizontally, the heading printed over the picture.
    QTest::newRow("tall") << QSize(140, 300) << 11 << 27;
}

void TestPrintPage::pageShowsScaledPictureAndHeading() {
    QFETCH(QSize, surface);
    QFETCH(int, mazeX);
    QFETCH(int, mazeY);
    SurfaceFixture fixture(surface.width(), surface.height());
    DrawMazeOf(mazeX, mazeY, 10, 0.25f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    QVERIFY(PrintSurfacePage(printer, PrintTime));

    const QImage page = Rasterise(pdf);
    QVERIFY2(!page.isNull(), "pdftoppm gave no page");
    const QPoint origin = printer.pageLayout().paintRectPixels(Dpi).topLeft();
    const PixelRect layout =
        *ComputePrintLayout(surface.width(), surface.height(), printer.width(), printer.height());
    const QRect image(origin + QPoint(layout.left, layout.top), QSize(layout.width, layout.height));
    QVERIFY(layout.left == 0 || layout.top == 0);

    // The heading: 12 pt at 150 dpi is a 25-pixel em; digits and capitals about 18 tall.
    const int em = 25;
    const QPoint heading = origin + QPoint(100, 100);
    const QRect headingArea =
        QRect(heading - QPoint(20, 20), QSize(60 * em, 3 * em)).intersected(page.rect());
    const QRect text = DarkBox(page, headingArea);
    QVERIFY2(!text.isEmpty(), "no heading");
    QVERIFY2(text.left() >= heading.x() && text.left() <= heading.x() + em / 2,
             qPrintable(QStringLiteral("heading starts at x %1").arg(text.left())));
    QVERIFY2(text.top() >= heading.y() && text.top() <= heading.y() + em / 2,
             qPrintable(QStringLiteral("heading starts at y %1").arg(text.top())));
    QVERIFY2(text.height() >= em * 55 / 100 && text.height() <= em,
             qPrintable(QStringLiteral("heading %1 pixels tall").arg(text.height())));
    QVERIFY2(text.width() >= 20 * em && text.width() <= 45 * em,
             qPrintable(QStringLiteral("heading %1 pixels wide").arg(text.width())));
    // 12 pt bold: the line is as wide and as tall as that font draws it. Regular weight draws
    // it about 10 % narrower, 10 pt about 16 % narrower and 3 pixels lower.
    const QRect ink = HeadingInk(RoundHalfEven(Dpi * 12.0 / 72.0), QFont::Bold);
    QVERIFY2(std::abs(text.width() - ink.width()) <= ink.width() / 64 &&
                 std::abs(text.height() - ink.height()) <= 1,
             qPrintable(QStringLiteral("heading %1 x %2, 12 pt bold draws %3 x %4")
                            .arg(text.width())
                            .arg(text.height())
                            .arg(ink.width())
                            .arg(ink.height())));
    // Nothing else on the page is dark.
    QCOMPARE(DarkBox(page, page.rect()), text);

    const QRect skip = text.adjusted(-2, -2, 2, 2);
    const QImage& picture = fixture.surface->picture();
    QCOMPARE(FirstMisplacedPixel(page, image, picture, skip), QString());
    QCOMPARE(FirstBlendedPixel(page, image, picture, skip), QString());
    // White paper just outside the picture.
    const QPoint middle = image.center();
    if (layout.left == 0) {
        QVERIFY(Near(page.pixel(middle.x(), image.top() - 2), qRgb(255, 255, 255)));
        QVERIFY(Near(page.pixel(middle.x(), image.bottom() + 2), qRgb(255, 255, 255)));
    } else {
        QVERIFY(Near(page.pixel(image.left() - 2, middle.y()), qRgb(255, 255, 255)));
        QVERIFY(Near(page.pixel(image.right() + 2, middle.y()), qRgb(255, 255, 255)));
    }
}

void TestPrintPage::highResolutionPageKeepsCellsEven() {
    // At 1200 dpi the page rectangle holds some 75 million pixels: the picture handed to the
    // printer is a whole multiple of the surface, near the printer's resolution, of bounded size.
    SurfaceFixture fixture(400, 340);
    DrawMazeOf(37, 31, 10, 0.5f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fine.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    printer.setResolution(1200);
    QVERIFY(PrintSurfacePage(printer, PrintTime));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QRegularExpression size(QStringLiteral("/Width (\\d+)\\s*/Height (\\d+)"));
    const QRegularExpressionMatch match = size.match(QString::fromLatin1(bytes));
    QVERIFY(match.hasMatch());
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    QCOMPARE(width % 400, 0);
    QCOMPARE(height % 340, 0);
    QCOMPARE(width / 400, height / 340);
    QVERIFY(3 * width >= printer.width());
    QVERIFY(qint64(width) * height <= 16 * 1024 * 1024);
}

void TestPrintPage::dialogCancelPrintsNothing() {
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    bool offered = false;
    bool rangeChoices = true;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = true;
        rangeChoices = dialog->testOption(QAbstractPrintDialog::PrintSelection) ||
                       dialog->testOption(QAbstractPrintDialog::PrintPageRange) ||
                       dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
        dialog->reject();
    });
    PrintThroughDialog(printer);
    QVERIFY(offered);
    QVERIFY(!rangeChoices);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(AttachedSurface(), fixture.surface);

    // The command itself, on the platform's own printer, cancelled.
    offered = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        offered = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    SENDTOPRINTER();
    QVERIFY(offered);
    QCOMPARE(QByteArray(LastProcedure), QByteArray("SENDTOPRINTER"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestPrintPage::dialogConfirmPrintsThePage() {
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("confirmed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    bool offered = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = true;
        dialog->accept();
    });
    PrintThroughDialog(printer);
    QVERIFY(offered);
    QCOMPARE(printer.docName(), QStringLiteral("Print Job"));
    const QImage page = Rasterise(pdf);
    QVERIFY2(!page.isNull(), "no page printed");
    const QRect text = DarkBox(page, page.rect());
    QVERIFY(!text.isEmpty());
}

// The widgets of the options pane that choose pages: a range, odd or even pages.
QStringList PageChoicesOffered(QPrintDialog* dialog) {
    QStringList offered;
    for (const char* name : {"gbPrintRange", "printRange", "pagesRadioButton", "pageSetCombo"})
        for (QWidget* w : dialog->findChildren<QWidget*>(QLatin1StringView(name)))
            if (w->isVisibleTo(dialog) && w->isEnabled()) offered << QLatin1StringView(name);
    return offered;
}

void TestPrintPage::dialogOffersNoPageChoice() {
    // The maze is one page: nothing may print part of it, a blank page or no page. Qt's dialog
    // shows a page range and odd/even pages under Options (for CUPS printers even when the
    // program asks for no range); every printer it offers is looked at.
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    QPrinter printer(QPrinter::HighResolution);
    QStringList offered;
    int printers = 0;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Options"))) b->click();
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        for (int i = 0; choice && i < choice->count(); ++i) {
            if (choice->itemText(i).isEmpty()) continue;  // the separator
            choice->setCurrentIndex(i);
            ++printers;
            for (const QString& name : PageChoicesOffered(dialog))
                offered << choice->itemText(i) + QStringLiteral(": ") + name;
        }
        dialog->reject();
    });
    PrintThroughDialog(printer);
    QVERIFY(printers > 0);
    QCOMPARE(offered, QStringList());
}

void TestPrintPage::failedJobLeavesNothing() {
    // A printer whose job cannot start (its file cannot be made) ends quietly; a missing
    // surface starts no job at all.
    SurfaceFixture fixture(120, 100);
    DrawMazeOf(9, 7, 10, 0.5f);
    QTemporaryDir dir;
    QPrinter unwritable(QPrinter::HighResolution);
    SetUpPdfPrinter(unwritable, dir.filePath(QStringLiteral("missing/dir/page.pdf")));
    QVERIFY(!PrintSurfacePage(unwritable, PrintTime));

    const QString pdf = dir.filePath(QStringLiteral("abandoned.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    QWidget* window = MainWindow;
    MainWindow = nullptr;
    const bool printed = PrintSurfacePage(printer, PrintTime);
    MainWindow = window;
    QVERIFY(!printed);
    QCOMPARE(printer.printerState(), QPrinter::Idle);
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestPrintPage)
#include "test_print_page.moc"
