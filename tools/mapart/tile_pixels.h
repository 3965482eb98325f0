#pragma once
// Turns rendered pictures into tiles of the game palette: the hex each map tile owns, the hex
// frame, the colour match with ordered dithering, and pasting tiles into sheets.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/svg_render.h"

// True for the pixels the hex of a size x size tile owns. Tiles of one map row stand size pixels
// apart and rows 3/4 size apart, odd rows half a tile to the right; the hexes so placed cover the
// picture once, without gaps or overlaps.
bool InHex(int size, int x, int y);

// The hex frame: the hex's pixels along its west, north-west and north-east sides, so that every
// side between two hexes is drawn once, by one of them.
bool OnHexFrame(int size, int x, int y);

enum class TileShape {
    kHexGround,   // opaque over the whole hex, index 0 outside it
    kHexOverlay,  // opaque where the picture is, index 0 elsewhere and outside the hex
    kSquare,      // opaque where the picture is, index 0 elsewhere (party icons, marks)
};

// The palette index nearest to a colour among those tiles may use: the game colours 10 to 245
// and the static colours 246 to 254 except 250 (never 0, the transparent key, nor 250 or 255,
// which other copies use as keys). Dithers with a 4 x 4 ordered pattern at (x, y) when no entry is
// close, so gradients keep their steps even.
uint8_t MatchColor(RgbaPixel color, int x, int y);

// The tile of a rendered picture; `framed` darkens the opaque pixels of the hex frame.
ArtImage ToTile(const RgbaTile& picture, TileShape shape, bool framed);

// A whole picture matched colour by colour (so it never holds index 0, 250 or 255: a picture
// copied with key 255 stays opaque everywhere); transparent pixels count as their colour.
ArtImage ToPicture(const RgbaPicture& picture);

// Copies `tile` into `sheet` with its top-left corner at (x, y).
void PasteTile(ArtImage& sheet, const ArtImage& tile, int x, int y);
