#include "output/qt/clipboard_image.h"

#include <QByteArray>
#include <QMimeData>
#include <memory>
#include <span>

#include "output/dib.h"

namespace {

QByteArray BmpBytes(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // RGB32 rows are whole 32-bit words apart, but maybe more than the width.
    const size_t stride = size_t(rgb.bytesPerLine()) / 4;
    const std::span<const uint32_t> pixels(reinterpret_cast<const uint32_t*>(rgb.constBits()),
                                           size_t(rgb.sizeInBytes()) / 4);
    const std::vector<uint8_t> file = BmpFile(DibBlock(rgb.width(), rgb.height(), pixels, stride));
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

}  // namespace

QMimeData* ClipboardImageData(const QImage& image) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    data->setData(QStringLiteral("image/bmp"), BmpBytes(image));
    return data.release();
}
