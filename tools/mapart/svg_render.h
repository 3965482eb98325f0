#pragma once
// Renders an SVG document, anti-aliased, into RGBA pixels (the only use of Qt SVG in the artwork
// builder).
#include <cstdint>
#include <string>
#include <vector>

struct RgbaPixel {
    uint8_t r, g, b, a;  // not premultiplied
};

// A width x height picture, rows top first.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<RgbaPixel> pixels;
    const RgbaPixel& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// A size x size picture, rows top first.
struct RgbaTile {
    int size = 0;
    std::vector<RgbaPixel> pixels;
    const RgbaPixel& At(int x, int y) const { return pixels[static_cast<size_t>(y * size + x)]; }
};

// The document's view box scaled to width x height pixels over a transparent ground. Throws
// std::runtime_error naming `what` when the document cannot be read.
RgbaPicture RenderSvgPicture(const std::string& document, int width, int height, const std::string& what);

// The same at size x size pixels.
RgbaTile RenderSvg(const std::string& document, int size, const std::string& what);
