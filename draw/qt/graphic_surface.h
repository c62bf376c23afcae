// The drawable control and the drawing operations on the current target.
//
// The control keeps an off-screen picture of its client size and paints itself from it. Drawing
// goes to one current target: a control's picture (attached deferred: the screen changes only at
// RefreshSurface) or a memory bitmap. Pixels, origin top-left; colours 0x00BBGGRR, low 24 bits
// used.
//
// The control's picture is Format_RGB32 with rows bytesPerLine() apart, which may be more than
// width() * 4: its memory is kept across resizes. Read it row by row (scanLine) or through
// QPainter.
//
// A picture may also be given as a painter (PaintTarget): then its pixels are made only when
// someone asks for the picture, and the screen is painted by it straight into the window's
// backing store, so that a new maze is written once and never copied.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

#include "draw/qt/picture_storage.h"
#include "draw/qt/pixels.h"
#include "draw/surface.h"

class QPainter;

// The program's drawable control. It knows nothing of mazes.
class SurfaceWidget : public QWidget {
    Q_OBJECT
  public:
    SurfaceWidget(QWidget* parent, int controlId);
    int controlId() const { return id_; }
    // The picture, of the control's size; its pixels are made here if a painter holds them.
    QImage& picture();
    QRgb background() const { return background_; }
    // Gives the picture a new size (at least 1 x 1): the top-left overlap stays, the new area
    // takes the background. The control's own size is not changed.
    void resizePicture(QSize size);
    // The whole picture is now what source paints; nothing is painted yet.
    void paintPictureBy(PictureSource source);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Paints the area of the picture (cut to it) into view: the painter's pixels where they are
    // still kept, the background elsewhere.
    void paintFromSource(const PixelView& view, QRect area) const;
    // Writes the painted area straight into the window's backing store; false where that store
    // is not a plain 32-bit image at one device pixel per pixel.
    bool paintIntoBackingStore(const QRegion& region);
    // Raises the out-of-memory error once, for a window the toolkit can give no painter.
    void tellUndrawable();

    int id_;
    QRgb background_;
    QSize size_;  // the picture's size, whether its pixels are made or not
    // While set, the picture is what source_ paints inside sourceKept_ (its top-left part that
    // every resize since has kept) and background outside; picture_ then holds nothing.
    PictureSource source_;
    QSize sourceKept_;
    PictureStorage storage_;
    QImage picture_;
    bool toldUndrawable_ = false;  // told that the window cannot be drawn, since the last paint
};

// A handle to a memory bitmap in the display's pixel format, or nullptr. The draw module owns
// the bitmap: the handle refers to it until the next NewMemoryBitmap and never frees it.
using BitmapHandle = QImage*;

// The control with that id among the window's children, or nullptr.
SurfaceWidget* SurfaceControl(QWidget* window, int controlId);

// Makes the control's picture the current target. Anything but a drawable control is run-time
// error 5 and leaves no target attached.
void AttachSurface(QWidget* window, int controlId, bool deferred);
// Makes a memory bitmap the current target (always deferred); nullptr is run-time error 5.
void AttachSurface(BitmapHandle bitmap);

// Copies the control's rectangle, both corners included, to (x, y) of the target; cuts overflow.
void CopyArea(QWidget* window, int controlId, int x1, int y1, int x2, int y2, int x, int y);
// Scales the control's rectangle onto the printer page rectangle, all corners included.
void StretchToPage(QPainter& printer, QWidget* window, int controlId, int x1, int y1, int x2,
                   int y2, int px1, int py1, int px2, int py2);
// A new memory bitmap of width x height, content undefined, or nullptr on failure.
// The draw module owns it; it lives until the next call.
BitmapHandle NewMemoryBitmap(int width, int height);
// The control's client size.
QSize SurfaceClientSize(QWidget* window, int controlId);

// Which target is attached: for tests and for code that must restore it.
SurfaceWidget* AttachedSurface();
BitmapHandle AttachedBitmap();
