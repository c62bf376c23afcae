/*
 * Gives the drawing interface bodies that draw nothing: the control records its id and takes its
 * palette's window colour as background, while painting, filling and copying change nothing.
 * Lookups answer nullptr, so a caller must test the result before using it.
 */
#include "draw/graphic_surface.h"

#include <QPaintEvent>
#include <QPainter>

// Placeholder until the drawing work lands.
SurfaceWidget::SurfaceWidget(QWidget* parent, int controlId)
    : QWidget(parent), id_(controlId), background_(palette().window().color().rgb()) {}
void SurfaceWidget::paintEvent(QPaintEvent*) {}
SurfaceWidget* SurfaceControl(QWidget*, int) { return nullptr; }
void AttachSurface(QWidget*, int, bool) {}
void AttachSurface(MemoryBitmap) {}
void ClearSurface() {}
void FillBox(int, int, int, int, int32_t, int32_t) {}
void RefreshSurface() {}
void CopyArea(QWidget*, int, int, int, int, int, int, int) {}
MemoryBitmap NewMemoryBitmap(int, int) { return nullptr; }
// A default QSize is -1 by -1, which Qt calls invalid, not 0 by 0.
QSize SurfaceClientSize(QWidget*, int) { return {}; }
void SetSurfaceClientSize(int, int) {}
SurfaceWidget* AttachedSurface() { return nullptr; }
MemoryBitmap AttachedBitmap() { return nullptr; }
