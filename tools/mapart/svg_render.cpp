#include "tools/mapart/svg_render.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

RgbaTile RenderSvg(const std::string& document, int size, const std::string& what) {
    QSvgRenderer renderer(QByteArray(document.data(), static_cast<qsizetype>(document.size())));
    if (!renderer.isValid()) throw std::runtime_error(what + ": the SVG cannot be read");
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    RgbaTile tile;
    tile.size = size;
    tile.pixels.resize(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            tile.pixels[static_cast<size_t>(y * size + x)] = {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                                              static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qAlpha(c))};
        }
    }
    return tile;
}
