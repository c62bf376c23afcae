// The maze image in the form the clipboard takes it.
#pragma once

#include <QImage>

class QMimeData;

// The image under every format Qt offers for images, and under "image/bmp" a .bmp file whose
// bitmap is the 32-bit DIB block of the image (so a paste gets exactly those pixels).
QMimeData* ClipboardImageData(const QImage& image);
