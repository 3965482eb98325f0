#pragma once
// Writes the program's pictures as uncompressed 8-bit ".bmp" files: the 14-byte file header, the
// 40-byte info header, a 256-entry colour table and the rows bottom first, padded to 4 bytes.
#include "tools/art/game_palette.h"

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit picture, rows top first, one index per pixel.
struct ArtImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    ArtImage(int w, int h, uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
    void Fill(int x, int y, int w, int h, uint8_t v);
};

// The file's bytes; empty for a picture without pixels or whose pixel count does not match.
std::vector<uint8_t> EncodeBmp8(const ArtImage& image, const std::array<ArtColor, 256>& colors);
// Writes the file (to a fresh name, then renamed over the target); false with `error` set on failure.
bool WriteBmp8(const std::string& path, const ArtImage& image, const std::array<ArtColor, 256>& colors,
               std::string* error);
