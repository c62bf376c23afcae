// Renders SVG artwork into Windows icon files of 24-bit colour with a transparency mask:
//   make_icons OUT.ico SVG SIZE [SIZE...]
// Edge pixels that are partly transparent are blended over the toolbar's face colour, since a
// mask can only show a pixel or hide it.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

constexpr int FaceGrey = 0xF0;

// Appends the low bytes of value, lowest first, as icon files store numbers: 40 in 4 bytes becomes
// 28 00 00 00 in hex.
void PutLE(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> (8 * i)));
}

QImage Render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// Weighted mean of channel and face grey; the 127 rounds to nearest. Channel 0 at alpha 128 gives
// 30607 / 255 = 120.
int Blend(int channel, int alpha) {
    return (channel * alpha + FaceGrey * (255 - alpha) + 127) / 255;
}

// BITMAPINFOHEADER (height doubled for the mask), colour rows bottom-up, then the mask rows.
QByteArray IconImage(const QImage& image) {
    const int size = image.width();
    // Both row lengths are padded to multiples of 4 bytes, as bitmaps require: size 17 needs 51
    // colour bytes, stored as 52, and 17 mask bits, stored as 4 bytes.
    const int colorRow = (size * 3 + 3) / 4 * 4;
    const int maskRow = (size + 31) / 32 * 4;
    QByteArray out;
    PutLE(out, 40, 4);
    PutLE(out, quint32(size), 4);
    PutLE(out, quint32(2 * size), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, quint32((colorRow + maskRow) * size), 4);
    for (int i = 0; i < 4; ++i)
        PutLE(out, 0, 4);
    QByteArray mask(maskRow * size, '\0');
    for (int y = size - 1; y >= 0; --y) {
        // The mask is filled bottom-up too, so its rows match the colour rows.
        const int row = size - 1 - y;
        QByteArray line(colorRow, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            // A set mask bit hides the pixel. Its colour stays zero, because Windows XORs the
            // colour onto the screen there and any other value would show.
            if (alpha < 128) {
                mask[row * maskRow + x / 8] = char(mask[row * maskRow + x / 8] | (0x80 >> (x % 8)));
                continue;
            }
            // Bitmaps store 24-bit pixels as blue, green, red.
            line[x * 3] = char(Blend(qBlue(pixel), alpha));
            line[x * 3 + 1] = char(Blend(qGreen(pixel), alpha));
            line[x * 3 + 2] = char(Blend(qRed(pixel), alpha));
        }
        out.append(line);
    }
    out.append(mask);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons OUT.ico SVG SIZE [SIZE...]\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[2]));
    if (!svg.isValid()) return 1;
    std::vector<QByteArray> images;
    for (int i = 3; i < argc; ++i)
        images.push_back(IconImage(Render(svg, QByteArray(argv[i]).toInt())));
    QByteArray file;
    PutLE(file, 0, 2);
    PutLE(file, 1, 2);
    PutLE(file, quint32(images.size()), 2);
    // Image data starts after the 6-byte header and one 16-byte entry per image, so with two
    // images the first lies at 38.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = QByteArray(argv[3 + i]).toInt();
        // The field is one byte: 256 is stored as 0, which the icon format reads as 256.
        file.append(char(size));
        file.append(char(size));
        PutLE(file, 0, 2);  // no palette, reserved
        PutLE(file, 1, 2);
        PutLE(file, 24, 2);
        PutLE(file, quint32(images[i].size()), 4);
        PutLE(file, offset, 4);
        offset += quint32(images[i].size());
    }
    // Same order as the entries, since their offsets were summed that way.
    for (const QByteArray& image : images)
        file.append(image);
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() ? 0 : 1;
}
