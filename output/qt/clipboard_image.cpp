#include "output/qt/clipboard_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QMimeData>
#include <memory>
#include <new>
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

const QString QtImageType = QStringLiteral("application/x-qt-image");

// The picture as the clipboard hands it to other programs. The toolkit would encode the image
// anew for every request; here each image type is encoded once, on its first request, so that
// many requests at once cost no more than copies. A request that cannot get the memory gets
// nothing: the toolkit, finding no bytes, asks once whether there is an image to encode itself,
// and is told no; later requests find the image again.
class PictureData : public QMimeData {
  public:
    bool hasFormat(const QString& type) const override {
        if (type == QtImageType && memoryShort_) {
            memoryShort_ = false;
            return false;
        }
        return QMimeData::hasFormat(type);
    }

  protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override {
        memoryShort_ = false;
        try {
            if (IsEncodedImage(type, preferred)) return Encoded(type);
            return QMimeData::retrieveData(type, preferred);
        } catch (const std::bad_alloc&) {
            memoryShort_ = true;
            return {};
        }
    }

  private:
    // Bytes of an image type the toolkit would encode from the image (not a type given here).
    bool IsEncodedImage(const QString& type, QMetaType preferred) const {
        if (preferred.id() != QMetaType::QByteArray) return false;
        return type == QtImageType ||
               (type.startsWith(QLatin1String("image/")) && !QMimeData::formats().contains(type));
    }

    // The image encoded as the toolkit names it: PNG for its own type, else the subtype.
    QByteArray Encoded(const QString& type) const {
        QByteArray& bytes = encoded_[type];
        if (bytes.isEmpty()) {
            const QByteArray format =
                type == QtImageType ? "PNG" : type.mid(type.indexOf('/') + 1).toLatin1().toUpper();
            QBuffer buffer(&bytes);
            buffer.open(QBuffer::WriteOnly);
            qvariant_cast<QImage>(imageData()).save(&buffer, format.constData());
        }
        return bytes;
    }

    mutable QHash<QString, QByteArray> encoded_;
    mutable bool memoryShort_ = false;
};

}  // namespace

QMimeData* ClipboardImageData(const QImage& image) {
    auto data = std::make_unique<PictureData>();
    data->setImageData(image);
    data->setData(QStringLiteral("image/bmp"), BmpBytes(image));
    return data.release();
}
