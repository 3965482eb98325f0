/*
 * Builds an indexed QImage from the caller's rows and palette, saves it as `path` plus ".new" and
 * renames that into place, so a failed save leaves a file already at `path` untouched.
 */
#include "platform/png_file.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

bool WriteIndexedPng(const char* path, int width, int height, const uint8_t* top, ptrdiff_t pitch,
                     const PALETTEENTRY* colors) {
    if (path == nullptr || top == nullptr || colors == nullptr || width <= 0 || height <= 0) return false;
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) return false;
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) table[i] = qRgb(colors[i].peRed, colors[i].peGreen, colors[i].peBlue);
    image.setColorTable(table);
    // QImage pads scan lines to four bytes, so rows are copied singly; a negative pitch walks
    // backwards from `top`.
    for (int y = 0; y < height; ++y) std::memcpy(image.scanLine(y), top + pitch * y, static_cast<size_t>(width));
    const std::string temp = std::string(path) + ".new";
    if (!image.save(QString::fromLocal8Bit(temp.c_str()), "PNG")) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
