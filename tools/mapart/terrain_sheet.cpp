/*
 * Builds the terrain sheet by rendering each SVG source at tile size, cutting it to the hex in
 * palette colours and pasting it at a cell computed from type, owner and orientation. Plain
 * terrain is rendered once and pasted twice, without and with the hex frame. Sites and harbours
 * are rendered again for each owner, because the owner's fields are filled into the source before
 * rendering.
 */
#include "tools/mapart/terrain_sheet.h"

#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kFirstSite = 27;
constexpr int kLastSite = 42;
constexpr int kFramedRows = 8;

void PutTerrain(ArtImage& sheet, const ArtSources& art, int size, int type, int column, int row) {
    const RgbaTile picture = art.Render(art.Numbered("terrain", type), size);
    PasteTile(sheet, ToTile(picture, TileShape::kHexGround, false), column * size, row * size);
    PasteTile(sheet, ToTile(picture, TileShape::kHexGround, true), column * size, (row + kFramedRows) * size);
}

} // namespace

int HarbourAngle(int orientation) {
    static constexpr int kAngles[4] = {45, -70, 110, -160};
    // The mask keeps the index within the table for any input: orientation 5 gives the angle of 1,
    // which is -70.
    return kAngles[orientation & 3];
}

ArtImage DrawTerrainSheet(const ArtSources& art, int size) {
    ArtImage sheet(kTerrainSheetColumns * size, kTerrainSheetRows * size, 0);
    for (int type = 1; type <= 15; ++type) PutTerrain(sheet, art, size, type, type - 1, 0);
    for (int type = 16; type <= 26; ++type) PutTerrain(sheet, art, size, type, type - 16, 1);
    for (int owner = 0; owner <= 4; ++owner) {
        const SvgFields fields = OwnerFields(owner);
        for (int type = kFirstSite; type <= kLastSite; ++type) {
            const RgbaTile picture = art.Render(art.Numbered("sites", type), size, fields);
            PasteTile(sheet, ToTile(picture, TileShape::kHexGround, false), (type - kFirstSite) * size, (2 + owner) * size);
        }
        for (int orientation = 0; orientation < 4; ++orientation) {
            // A copy, so that ANGLE never gets into the fields shared by this owner's other
            // pictures.
            SvgFields harbour = fields;
            harbour["ANGLE"] = std::to_string(HarbourAngle(orientation));
            const RgbaTile picture = art.Render("sites/harbour", size, harbour);
            // Owner 3 in orientation 2 lands at column 4 * 2 + 2 = 10 of row 16; owner 0 has
            // columns 8 to 11 of row 15 to itself.
            const int column = owner == 0 ? 8 + orientation : 4 * (owner - 1) + orientation;
            PasteTile(sheet, ToTile(picture, TileShape::kHexGround, false), column * size, (owner == 0 ? 15 : 16) * size);
        }
    }
    PasteTile(sheet, ToTile(art.Render("marks/destroyed", size), TileShape::kHexOverlay, false), 15 * size, 7 * size);
    return sheet;
}
