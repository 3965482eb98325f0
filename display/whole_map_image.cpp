/*
 * Keeps one picture of the whole map in memory and paints sites, harbours and destroyed marks onto
 * it. A rebuild drops the held picture, reads the one for the view's cell size from disk, runs
 * every hex through the back buffer and then paints the sites from the cell and site tables. The
 * single-tile painters change the same held picture afterwards, using the view's cell size at the
 * time of the call, so a change of cell size needs a rebuild first.
 */
#include "display/whole_map_image.h"

#include <algorithm>

#include "display/back_buffer.h"
#include "display/blitters.h"
#include "display/bmp_reader.h"
#include "display/hex_geometry.h"
#include "display/map_bitmaps.h"
#include "display/map_prerender.h"
#include "display/map_renderer.h"
#include "display/program_frame.h"
#include "display/temp_images.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"

namespace {

// Owned here; null until a rebuild succeeds, after FreeMapImage, and after a failed load.
PackedDibPtr gImage;

constexpr int kNoSite = 5;
constexpr int kHarbour = 31;
constexpr int kFirstSite = 27;
constexpr int kLastSite = 42;
constexpr int kMaxOwner = 4;

// Sea kinds in the order the harbour looks for them: sea, shallow sea, shallows, lake.
constexpr int kSeaKinds[] = {9, 6, 5, 4};

// Column and row count whole tiles of s pixels, not pixels. The null test lets the painters run
// while no picture is held or no sheet is available.
void CopyTile(PackedDib* image, const PackedDib* sheet, int s, int x, int y, int column, int row) {
    if (image == nullptr || sheet == nullptr) return;
    CopyPackedKeyedRecolour(image, x, y, s, s, sheet, column * s, row * s, -1, -1, 0);
}

bool IsSiteTile(int siteType, int owner) {
    return siteType >= kFirstSite && siteType <= kLastSite && owner >= 0 && owner <= kMaxOwner;
}

// The column follows the type and the row the owner: type 30 of owner 2 is taken from column 3,
// row 4.
void PaintSite(PackedDib* image, const PackedDib* terrain, int s, int x, int y, int siteType, int owner) {
    if (IsSiteTile(siteType, owner)) CopyTile(image, terrain, s, x, y, siteType - kFirstSite, 2 + owner);
}

// Owner 0 has its four orientations in row 15 from column 8. Owners 1 to 4 share row 16, four
// columns each, so owner 3 with orientation 2 uses column 10.
void PaintHarbour(PackedDib* image, const PackedDib* terrain, int s, int x, int y, int orientation, int owner) {
    if (owner < 0 || owner > kMaxOwner) return;
    if (owner == 0) CopyTile(image, terrain, s, x, y, 8 + orientation, 15);
    else CopyTile(image, terrain, s, x, y, 4 * (owner - 1) + orientation, 16);
}

void PaintMark(PackedDib* image, const PackedDib* terrain, int s, int x, int y) {
    CopyTile(image, terrain, s, x, y, 15, 7);
}

} // namespace

// Kinds are never mixed in one mask: a single neighbour of an earlier kind outweighs several of a
// later one. Sea in direction 1 with lake in direction 0 gives 2, not 3.
int HarbourSeaMask(const CellRecord* cells, int x, int y) {
    for (const int kind : kSeaKinds) {
        int mask = 0;
        for (int d = 0; d < kRenderDirections; ++d) {
            int nx = 0;
            int ny = 0;
            if (RenderNeighbour(x, y, d, &nx, &ny) && cells[ny * kMapGrid + nx].terrain == kind) mask |= 1 << d;
        }
        if (mask != 0) return mask;
    }
    return 0;
}

// Masks are matched whole, not bit by bit: 3 gives 1, while 4 gives 3. A mask in no list,
// including 0, gives 0.
int HarbourOrientation(int mask) {
    static constexpr int kOne[] = {1, 2, 3, 7, 35, 39, 47, 51, 55};
    static constexpr int kTwo[] = {8, 12, 24, 28, 30, 56, 62};
    static constexpr int kThree[] = {4, 6, 14, 15, 31};
    if (std::find(std::begin(kOne), std::end(kOne), mask) != std::end(kOne)) return 1;
    if (std::find(std::begin(kTwo), std::end(kTwo), mask) != std::end(kTwo)) return 2;
    if (std::find(std::begin(kThree), std::end(kThree), mask) != std::end(kThree)) return 3;
    return 0;
}

void PaintMapSites(PackedDib* image, const PackedDib* terrain, int cellSize, const CellRecord* cells,
                   const SiteRecord* sites) {
    if (image == nullptr || terrain == nullptr || cells == nullptr) return;
    for (int hy = 0; hy < kMapGrid; ++hy) {
        for (int hx = 0; hx < kMapGrid; ++hx) {
            const CellRecord& cell = cells[hy * kMapGrid + hx];
            if (cell.siteOwner == kNoSite) continue;
            int x = 0;
            int y = 0;
            HexTopLeft(cellSize, hx, hy, &x, &y);
            // Must be tested first, because 31 also lies in the range PaintSite accepts and would
            // be drawn there without turning.
            if (cell.terrain == kHarbour)
                PaintHarbour(image, terrain, cellSize, x, y, HarbourOrientation(HarbourSeaMask(cells, hx, hy)),
                             cell.siteOwner);
            else
                PaintSite(image, terrain, cellSize, x, y, cell.terrain, cell.siteOwner);
            // The bound on the site index guards the table lookup, and painting the mark last puts
            // it over the site's tile.
            if (sites != nullptr && cell.site < kSiteCount && sites[cell.site].durability == 0)
                PaintMark(image, terrain, cellSize, x, y);
        }
    }
}

PackedDibPtr LoadMapImage(int cellSize) {
    PackedDibPtr image = LoadDibFile(TempImagePath(cellSize));
    // A picture of other dimensions is treated like an unreadable one, since hex positions are
    // computed from the cell size.
    if (image != nullptr && image->Width() == WholeMapWidth(cellSize) && image->Height() == WholeMapHeight(cellSize))
        return image;
    const std::string text = Utf8ToCp932("テンポラリーファイル作成に失敗しました。強制終了します。");
    MessageBox(GetMainFrame(), text.c_str(), GetTitleString(), MB_OK);
    SendForceQuit();
    return nullptr;
}

void FreeMapImage() { gImage.reset(); }

PackedDib* GetWholeMapImage() { return gImage.get(); }

void RebuildMapImage(const CellRecord* cells) {
    // Released before loading, so a failure leaves no picture rather than one of the former cell
    // size.
    FreeMapImage();
    gImage = LoadMapImage(GetViewCellSize());
    if (gImage == nullptr) return;
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) DrawMapHexToBackBuffer(x, y);
    PaintMapSites(gImage.get(), GetTerrainSheet(GetViewCellSize()), GetViewCellSize(), cells, GetSiteTable());
}

void PaintMapSiteTile(int x, int y, int siteType, int owner) {
    const int s = GetViewCellSize();
    PaintSite(gImage.get(), GetTerrainSheet(s), s, x, y, siteType, owner);
}

// The pixel position places the tile; the hex position serves only to find the neighbouring sea.
// Without a cell table the harbour gets orientation 0.
void PaintHarbourTile(int x, int y, int hexX, int hexY, int owner) {
    const int s = GetViewCellSize();
    const CellRecord* cells = GetCellTable();
    const int orientation = cells != nullptr ? HarbourOrientation(HarbourSeaMask(cells, hexX, hexY)) : 0;
    PaintHarbour(gImage.get(), GetTerrainSheet(s), s, x, y, orientation, owner);
}

// Paints the mark alone, so the site's tile has to be painted before it.
void PaintDestroyedMark(int x, int y) {
    const int s = GetViewCellSize();
    PaintMark(gImage.get(), GetTerrainSheet(s), s, x, y);
}
