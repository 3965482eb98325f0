/*
 * Turns an indexed picture and its 256 colours into the bytes of an 8-bit BMP and puts them on
 * disk. WriteBmp8 leaves the layout and the size test to EncodeBmp8, whose empty result is its
 * signal of failure, and opens a file only once it holds the complete bytes. Header fields go
 * through Put16 and Put32, which store the low byte first whatever the byte order of the host.
 */
#include "tools/art/bmp_writer.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

// Clips the rectangle to the picture instead of failing: x -2 with w 5 fills columns 0 to 2.
void ArtImage::Fill(int x, int y, int w, int h, uint8_t v) {
    for (int py = std::max(0, y); py < std::min(height, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(width, x + w); ++px) At(px, py) = v;
    }
}

std::vector<uint8_t> EncodeBmp8(const ArtImage& image, const std::array<ArtColor, 256>& colors) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        return {};
    }
    // Rounds a row up to a multiple of 4 bytes: width 5 gives 8, width 56 stays 56.
    const size_t stride = (static_cast<size_t>(image.width) + 3) & ~size_t{3};
    const size_t imageSize = stride * static_cast<size_t>(image.height);
    const size_t offset = 14 + 40 + 256 * 4;
    // The zero fill supplies the row padding, the fourth byte of each colour entry and the header
    // fields not set below.
    std::vector<uint8_t> out(offset + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, static_cast<uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(image.width));
    Put32(out, 22, static_cast<uint32_t>(image.height));
    Put16(out, 26, 1);
    Put16(out, 28, 8);
    Put32(out, 34, static_cast<uint32_t>(imageSize));
    Put32(out, 46, 256);
    for (size_t i = 0; i < 256; ++i) {
        out[54 + i * 4] = colors[i].b;
        out[54 + i * 4 + 1] = colors[i].g;
        out[54 + i * 4 + 2] = colors[i].r;
    }
    for (int y = 0; y < image.height; ++y) {
        // A positive height means bottom row first, so image row 0 lands last in the file.
        const size_t row = offset + static_cast<size_t>(image.height - 1 - y) * stride;
        std::memcpy(out.data() + row, image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width),
                    static_cast<size_t>(image.width));
    }
    return out;
}

bool WriteBmp8(const std::string& path, const ArtImage& image, const std::array<ArtColor, 256>& colors,
               std::string* error) {
    const std::vector<uint8_t> bytes = EncodeBmp8(image, colors);
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why + ": " + path;
        return false;
    };
    if (bytes.empty()) return fail("picture without pixels");
    const std::string temp = path + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return fail("cannot create");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may fail to reach the disk only at fclose, so its result counts as much as
    // that of fwrite.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return fail("cannot write");
    }
    return true;
}
