/*
 * Loads a picture from the game folder and answers questions about its palette indices. The pixel
 * queries go through At, which turns top-based rows into the bitmap's bottom-up ones, while the
 * colour check reads only the table. They all use the loaded picture, so Loaded() must be true
 * first.
 */
#include "support/built_picture.h"

#include "tools/art/game_palette.h"
#include "tools/mapart/tile_pixels.h"

BuiltPicture::BuiltPicture(const std::string& file) : dib_(LoadDibFile(std::string(VELMORA_GAME_DIR) + "/" + file)) {}

std::vector<uint8_t> BuiltPicture::Block(int x, int y, int w, int h) const {
    std::vector<uint8_t> pixels;
    for (int ty = y; ty < y + h; ++ty)
        for (int tx = x; tx < x + w; ++tx) pixels.push_back(At(tx, ty));
    return pixels;
}

// Each value is kept once, so the result tells which indices occur, not how often.
std::set<uint8_t> BuiltPicture::HexPixels(int x, int y, int size, bool inside) const {
    std::set<uint8_t> values;
    for (int ty = 0; ty < size; ++ty)
        for (int tx = 0; tx < size; ++tx)
            if (InHex(size, tx, ty) == inside) values.insert(At(x + tx, y + ty));
    return values;
}

bool BuiltPicture::Blank(int x, int y, int w, int h) const {
    for (const uint8_t pixel : Block(x, y, w, h))
        if (pixel != 0) return false;
    return true;
}

bool BuiltPicture::HasGameColours() const {
    for (size_t i = 0; i < 256; ++i) {
        const RGBQUAD q = dib_->Colors()[i];
        const ArtColor a = GamePalette()[i];
        if (q.rgbRed != a.r || q.rgbGreen != a.g || q.rgbBlue != a.b) return false;
    }
    return true;
}
