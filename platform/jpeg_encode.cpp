/*
 * Wraps the caller's pixels in a QImage and has Qt's JPEG writer encode them into a memory buffer,
 * whose bytes are copied out.
 */
#include "platform/jpeg_encode.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace plat {

std::vector<uint8_t> EncodeJpeg(const std::vector<uint32_t>& pixels, int width, int height, int quality) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
    // The image borrows the pixel memory without copying, so `pixels` must stay unchanged until
    // the write is done.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), width, height, width * 4, QImage::Format_RGB32);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) return {};
    const QByteArray& bytes = buffer.data();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace plat
