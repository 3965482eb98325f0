/*
 * Paints an SVG document through Qt at the requested pixel size and copies the result into plain
 * RGBA structures, with the square RenderSvg a thin wrapper round RenderSvgPicture.
 */
#include "tools/mapart/svg_render.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>
#include <utility>

RgbaPicture RenderSvgPicture(const std::string& document, int width, int height, const std::string& what) {
    QSvgRenderer renderer(QByteArray(document.data(), static_cast<qsizetype>(document.size())));
    if (!renderer.isValid()) throw std::runtime_error(what + ": the SVG cannot be read");
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the parts the drawing leaves
    // bare would show garbage.
    image.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixels are read back, so that the
        // drawing is finished by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For this format pixel() returns straight alpha, which is what RgbaPixel holds.
            const QRgb c = image.pixel(x, y);
            picture.pixels[static_cast<size_t>(y * width + x)] = {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                                                  static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qAlpha(c))};
        }
    }
    return picture;
}

RgbaTile RenderSvg(const std::string& document, int size, const std::string& what) {
    RgbaPicture picture = RenderSvgPicture(document, size, size, what);
    return RgbaTile{size, std::move(picture.pixels)};
}
