#pragma once
// The packed DIB: one block holding a 40-byte BITMAPINFOHEADER, its colour table and the pixel
// rows (bottom row first, each padded to 4 bytes). The map bitmaps and whole-map images are held
// this way; the owner of the returned object owns the block.
#include "platform/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PackedDib {
public:
    // A block for the header, `colors` table entries and `image_size` pixel bytes, all zero.
    PackedDib(const BITMAPINFOHEADER& header, int colors, size_t image_size);

    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(block_.data()); }
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(block_.data()); }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(block_.data()); }
    RGBQUAD* Colors() { return reinterpret_cast<RGBQUAD*>(block_.data() + sizeof(BITMAPINFOHEADER)); }
    const RGBQUAD* Colors() const {
        return reinterpret_cast<const RGBQUAD*>(block_.data() + sizeof(BITMAPINFOHEADER));
    }
    int ColorCount() const { return colors_; }
    uint8_t* Bits() { return block_.data() + PixelOffset(); }
    const uint8_t* Bits() const { return block_.data() + PixelOffset(); }
    size_t PixelOffset() const { return sizeof(BITMAPINFOHEADER) + static_cast<size_t>(colors_) * 4; }
    size_t ImageSize() const { return block_.size() - PixelOffset(); }
    size_t BlockSize() const { return block_.size(); }
    const uint8_t* Block() const { return block_.data(); }

    int Width() const { return Header()->biWidth; }
    int Height() const { return Header()->biHeight; }
    int Stride() const { return static_cast<int>(((Header()->biBitCount * Width() + 31) / 32) * 4); }

private:
    std::vector<uint8_t> block_;
    int colors_;
};

using PackedDibPtr = std::unique_ptr<PackedDib>;

// Colour count of a 40-byte header: colours used, else 2, 16 or 256 by bit count, else 0.
int DibColorCount(const BITMAPINFOHEADER& header);
// Bytes of the pixel rows: ((bit count x width + 31) / 32 x 4) x |height|.
size_t DibImageSize(int width, int height, int bit_count);
