/*
 * Builds the zeroed block of a packed bitmap and works out the table and pixel sizes needed to
 * allocate it.
 */
#include "display/packed_dib.h"

#include <cstdlib>
#include <cstring>

PackedDib::PackedDib(const BITMAPINFOHEADER& header, int colors, size_t image_size)
    : block_(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colors) * 4 + image_size, 0), colors_(colors) {
    std::memcpy(block_.data(), &header, sizeof(header));
}

int DibColorCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0) return static_cast<int>(header.biClrUsed);
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

size_t DibImageSize(int width, int height, int bit_count) {
    // Rows round up to whole 4-byte units: 5 pixels of 24 bits are 120 bits, giving 16 bytes.
    const size_t stride = ((static_cast<size_t>(bit_count) * static_cast<size_t>(width) + 31) / 32) * 4;
    return stride * static_cast<size_t>(std::abs(height));
}
