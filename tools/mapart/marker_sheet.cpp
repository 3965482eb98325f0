/*
 * Draws the small marks laid over map hexes and packs them into one sheet at fixed positions, plus
 * a separate strip of strength digits. Digits are built as SVG path text and put into a shared
 * source; other marks are rendered from their own source or computed from the hex shape. The sheet
 * takes its digits from the strip function, so a change to a digit shows in both bitmaps.
 */
#include "tools/mapart/marker_sheet.h"

#include <cstdio>
#include <string>

#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kDigitCell = 12;
constexpr uint8_t kHole255 = 255;

// Seven-segment strokes of a digit in the box from x0, 2.2 to x0 + w, 9.8 of the 12-pixel cell.
std::string DigitStrokes(int digit, double x0, double w) {
    // Indexed by the digit itself. Letters a to f run clockwise from the top stroke, g is the
    // middle one.
    static const char* const kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc",
                                              "abcdefg", "abcdfg"};
    const double y0 = 2.2, y1 = 9.8, ym = 6.0, x1 = x0 + w;
    std::string path;
    const auto line = [&](double ax, double ay, double bx, double by) {
        char text[64];
        std::snprintf(text, sizeof text, "M%.2f %.2fL%.2f %.2f", ax, ay, bx, by);
        path += text;
    };
    // A 1 is a centred stem with a short flag, not the two right-hand strokes, so it sits in the
    // middle of its box.
    if (digit == 1) {
        line(x0 + w / 2, y0, x0 + w / 2, y1);
        line(x0 + w / 2, y0, x0 + w / 2 - 1.4, y0 + 1.4);
        return path;
    }
    for (const char* s = kSegments[digit]; *s; ++s) {
        switch (*s) {
        case 'a': line(x0, y0, x1, y0); break;
        case 'b': line(x1, y0, x1, ym); break;
        case 'c': line(x1, ym, x1, y1); break;
        case 'd': line(x0, y1, x1, y1); break;
        case 'e': line(x0, ym, x0, y1); break;
        case 'f': line(x0, y0, x0, ym); break;
        default: line(x0, ym, x1, ym); break;
        }
    }
    return path;
}

ArtImage Digit(const ArtSources& art, int n) {
    // 10 is two narrow glyphs in one cell: the stem of the 1 at x 2.8 and the 0 from 5.4 to 9.6. A
    // single digit spans 3.4 to 8.6, centred on 6.
    const std::string glyph = n == 10 ? DigitStrokes(1, 1.6, 2.4) + DigitStrokes(0, 5.4, 4.2) : DigitStrokes(n, 3.4, 5.2);
    return ToTile(art.Render("marks/digit", kDigitCell, {{"GLYPH", glyph}}), TileShape::kSquare, false);
}

// A part of a square mark, for the marks smaller than their source's square.
ArtImage Crop(const ArtImage& image, int w, int h) {
    // Keeps the top left corner, so the wanted drawing must lie there; w and h must not exceed the
    // image.
    ArtImage part(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) part.At(x, y) = image.pixels[static_cast<size_t>(y * image.width + x)];
    return part;
}

// A half-tone over the hex: `ink` on every other pixel, `hole` between them and around the hex.
ArtImage Shade(int size, uint8_t ink, uint8_t hole) {
    ArtImage image(size, size, hole);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (InHex(size, x, y) && (x + y) % 2 == 0) image.At(x, y) = ink;
    return image;
}

ArtImage HexMask(int size) {
    ArtImage image(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (InHex(size, x, y)) image.At(x, y) = kHole255;
    return image;
}

} // namespace

ArtImage DrawDigitStrip(const ArtSources& art) {
    ArtImage strip(10 * kDigitCell, kDigitCell, 0);
    // Cells start at strength 1, so strength n is at 12 (n - 1) and 10 ends the strip at x 108.
    for (int n = 1; n <= 10; ++n) PasteTile(strip, Digit(art, n), kDigitCell * (n - 1), 0);
    return strip;
}

ArtImage DrawMarkerSheet(const ArtSources& art) {
    ArtImage sheet(136, 76, 0);
    PasteTile(sheet, DrawDigitStrip(art), 0, 0);
    PasteTile(sheet, Crop(ToTile(art.Render("marks/cargo", 16), TileShape::kSquare, false), 16, 12), 120, 0);
    // Each size puts its target at x and its cursor right beside it: 0 and 32, then 64 and 80.
    for (const auto& [size, x] : {std::pair{32, 0}, std::pair{16, 64}}) {
        PasteTile(sheet, ToTile(art.Render("marks/target", size), TileShape::kHexOverlay, false), x, 12);
        PasteTile(sheet, ToTile(art.Render("marks/cursor", size), TileShape::kHexOverlay, false), x + size, 12);
    }
    // Rendered as a 9-pixel square, then the last column is dropped.
    PasteTile(sheet, Crop(ToTile(art.Render("marks/acted", 9), TileShape::kSquare, false), 8, 9), 96, 12);
    const uint8_t light = static_cast<uint8_t>(kArtGameWhite);
    const uint8_t dark = MatchColor({36, 36, 36, 255}, 0, 0);
    PasteTile(sheet, Shade(32, light, 0), 0, 44);
    PasteTile(sheet, Shade(16, light, 0), 32, 44);
    // The fog uses 255 as its hole where the reach shade uses 0, so the two are not
    // interchangeable when drawn.
    PasteTile(sheet, Shade(32, dark, kHole255), 56, 44);
    PasteTile(sheet, Shade(16, dark, kHole255), 120, 44);
    PasteTile(sheet, HexMask(32), 88, 44);
    // Fills the space below the small fog shade; it ends at 136 x 76, exactly the sheet's corner.
    PasteTile(sheet, HexMask(16), 120, 60);
    return sheet;
}
