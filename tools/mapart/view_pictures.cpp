/*
 * Draws the small pictures of the map views, most of them by rendering SVG sources and passing
 * them through the tile conversion. The HQ strip is different: it has no shapes, only flat blocks,
 * whose terrain colours are averaged from the rendered terrain tiles so that strip and map agree.
 */
#include "tools/mapart/view_pictures.h"

#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kStripBlocks = 62;
constexpr int kBlock = 3;

// The mean colour of a terrain's hex at 32 pixels, and the same halfway to a light grey.
RgbaPixel TerrainColor(const ArtSources& art, int type, bool subdued) {
    const RgbaTile tile = art.Render(art.Numbered("terrain", type), 32);
    long sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Only pixels of the hex count, since the corners of the square are cut from the
            // terrain tiles as well.
            if (!InHex(32, x, y)) continue;
            const RgbaPixel p = tile.At(x, y);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            ++count;
        }
    const auto mean = [&](int c) {
        // Integer division drops the fraction; a mean of 100 stays 100, or becomes (100 + 200) / 2
        // = 150 when subdued.
        const long v = sum[c] / count;
        return static_cast<uint8_t>(subdued ? (v + 200) / 2 : v);
    };
    return {mean(0), mean(1), mean(2), 255};
}

} // namespace

ArtImage DrawSiteSheet(const ArtSources& art) {
    ArtImage sheet(224, 48, 0);
    const SvgFields neutral = OwnerFields(0);
    for (int type = 27; type <= 33; ++type) {
        const RgbaTile picture = art.Render(art.Numbered("sites", type), 32, neutral);
        PasteTile(sheet, ToTile(picture, TileShape::kHexGround, false), 32 * (type - 27), 0);
    }
    return sheet;
}

ArtImage DrawWorkCell(int size) { return ArtImage(size, size, 0); }

ArtImage DrawHqStrip(const ArtSources& art) {
    // The strip starts white because the blocks filled below end at number 26 + 30 = 56, which
    // leaves 57 to 61 as the white ones.
    ArtImage strip(kStripBlocks * kBlock, kBlock, static_cast<uint8_t>(kArtGameWhite));
    static constexpr int kOwnerColors[5] = {kArtNeutral, kArtBlue, kArtRed, kArtGreen, kArtYellow};
    for (int t = 1; t <= 26; ++t) {
        // The fixed position (0, 0) gives the whole block one index; real coordinates could dither
        // it into a pattern.
        strip.Fill((t - 1) * kBlock, 0, kBlock, kBlock, MatchColor(TerrainColor(art, t, false), 0, 0));
        strip.Fill((t + 30) * kBlock, 0, kBlock, kBlock, MatchColor(TerrainColor(art, t, true), 0, 0));
    }
    for (int owner = 0; owner <= 4; ++owner) {
        strip.Fill((26 + owner) * kBlock, 0, kBlock, kBlock, static_cast<uint8_t>(kOwnerColors[owner]));
    }
    return strip;
}

ArtImage DrawLabelOverlay(const ArtSources& art) {
    return ToTile(art.Render("marks/label", 32), TileShape::kHexOverlay, false);
}

ArtImage DrawCampMarks(const ArtSources& art) {
    ArtImage marks(75, 15, 0);
    // The neutral flag comes last here, although its owner number is 0, so the loop index is the
    // column and not the owner.
    static constexpr int kOwners[5] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) {
        PasteTile(marks, ToTile(art.Render("marks/camp", 15, OwnerFields(kOwners[i])), TileShape::kSquare, false),
                  15 * i, 0);
    }
    return marks;
}
