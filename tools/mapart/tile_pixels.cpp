/*
 * Converts RGBA pictures to 8-bit palette images and copies them into sheets. ToTile decides for
 * each pixel whether it is drawn, using the hex test and the alpha, darkens it if it lies on the
 * frame, and hands the colour to MatchColor. MatchColor searches the palette through Nearest,
 * whose cache is shared by all calls for the life of the program. Pixels that are not drawn keep
 * index 0, which PasteTile copies like any other value.
 */
#include "tools/mapart/tile_pixels.h"

#include <array>
#include <map>

namespace {

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// 432, the squared distance of a colour that is off by 12 in each of the three channels.
constexpr int kCloseEnough = 3 * 12 * 12; // squared distance below which no dithering is needed
constexpr int kDitherSpread = 20;        // the pattern's reach per channel

bool Usable(int index) { return (index >= 10 && index <= 254 && index != 250); }

int Distance(const ArtColor& c, int r, int g, int b) {
    const int dr = c.r - r, dg = c.g - g, db = c.b - b;
    return dr * dr + dg * dg + db * db;
}

struct Match {
    uint8_t index;
    int distance;
};

Match Nearest(int r, int g, int b) {
    static std::map<int, Match> cache;
    // Each channel takes eight bits of the key, so the arguments must lie in 0 to 255; MatchColor
    // clamps its shifted channels for this reason.
    const int key = (r << 16) | (g << 8) | b;
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    const auto& palette = GamePalette();
    Match best{0, 1 << 30};
    for (int i = 0; i < 256; ++i) {
        if (!Usable(i)) continue;
        const int d = Distance(palette[static_cast<size_t>(i)], r, g, b);
        // The strict comparison lets the lowest index win when several entries are equally near.
        if (d < best.distance) best = {static_cast<uint8_t>(i), d};
    }
    cache.emplace(key, best);
    return best;
}

int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

} // namespace

bool InHex(int size, int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return false;
    const double q = size / 4.0, half = size / 2.0;
    const double cx = x + 0.5, cy = y + 0.5;
    const double fromSide = cx < half ? cx : size - cx;  // distance from the nearer vertical side
    // The test uses pixel centres. With size 32 and x = 0, fromSide is 0.5 and corner is 8 - 0.25
    // = 7.75, so row 7 (centre 7.5) is outside and the column starts at row 8; at x = 15 corner is
    // 0.25 and row 0 is inside.
    const double corner = q - fromSide * q / half;       // the slanted side's height there
    if (cy < q) return cy > corner;
    if (cy > size - q) return size - cy > corner;
    return true;
}

bool OnHexFrame(int size, int x, int y) {
    // Neighbours beyond the tile count as outside the hex, so the pixels at x = 0 belong to the
    // frame.
    return InHex(size, x, y) && (!InHex(size, x - 1, y) || !InHex(size, x, y - 1));
}

uint8_t MatchColor(RgbaPixel color, int x, int y) {
    const Match plain = Nearest(color.r, color.g, color.b);
    if (plain.distance <= kCloseEnough) return plain.index;
    // Pattern values 0 to 15 become offsets from -10 to 10: 0 gives -15 * 20 / 30 = -10, and 8
    // gives 20 / 30, cut to 0. All three channels shift together, which changes the brightness
    // rather than the hue.
    const int offset = (kBayer[y & 3][x & 3] * 2 - 15) * kDitherSpread / 30;
    return Nearest(Clamp(color.r + offset), Clamp(color.g + offset), Clamp(color.b + offset)).index;
}

ArtImage ToTile(const RgbaTile& picture, TileShape shape, bool framed) {
    const int size = picture.size;
    ArtImage tile(size, size, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (shape != TileShape::kSquare && !InHex(size, x, y)) continue;
            RgbaPixel c = picture.At(x, y);
            // Ground tiles skip the alpha test so that the hex has no holes: a transparent pixel
            // there is matched by its colour.
            if (shape != TileShape::kHexGround && c.a < 128) continue;
            if (framed && OnHexFrame(size, x, y)) {
                // Darkened to 55 percent before the match, so a channel of 200 becomes 110 and the
                // palette entry is chosen for the dark colour.
                c = {static_cast<uint8_t>(c.r * 11 / 20), static_cast<uint8_t>(c.g * 11 / 20),
                     static_cast<uint8_t>(c.b * 11 / 20), c.a};
            }
            tile.At(x, y) = MatchColor(c, x, y);
        }
    }
    return tile;
}

ArtImage ToPicture(const RgbaPicture& picture) {
    ArtImage image(picture.width, picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) image.At(x, y) = MatchColor(picture.At(x, y), x, y);
    }
    return image;
}

void PasteTile(ArtImage& sheet, const ArtImage& tile, int x, int y) {
    for (int ty = 0; ty < tile.height; ++ty) {
        for (int tx = 0; tx < tile.width; ++tx) {
            const int sx = x + tx, sy = y + ty;
            // Whatever falls beyond the sheet is clipped, so a tile may overlap the border.
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
            sheet.At(sx, sy) = tile.pixels[static_cast<size_t>(ty * tile.width + tx)];
        }
    }
}
