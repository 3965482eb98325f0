/*
 * Colours a mini-map by giving DrawMiniMapCells the file's cells and a callback that picks a strip
 * column for a cell. The picture is filled with white beforehand, and SummaryMiniMapColumn holds
 * the whole difference between the kinds.
 */
#include "display/summary_mini_map.h"

#include "display/hq_map.h"
#include "display/map_prerender.h"
#include "display/mini_maps.h"
#include "display/palettes.h"
#include "model/party_record.h"

namespace {

constexpr int kFirstTerrains = 5;     // terrains 1 to 5 have cells of their own
constexpr int kLightTerrainColumn = 14; // terrain t's lighter cell: t + 14
constexpr int kOwnerColumn = 26;      // owner o (0 to 5): 26 + o
constexpr int kNoOwnerColumn = 27;
constexpr uint16_t kLastOwner = 5;

// Owner 2 gives column 28; an owner past 5 gives -1, so that it does not run past the owner
// columns.
int OwnerColumn(uint16_t owner) { return owner <= kLastOwner ? kOwnerColumn + owner : -1; }

} // namespace

int SummaryMiniMapColumn(const MapImage& image, const CellRecord& cell, int kind) {
    const int t = cell.terrain;
    const bool first = t <= kFirstTerrains;
    switch (kind) {
    case 0:
        if (t == 0) return -1; // outside a smaller map: no cell of the first set
        // Terrains 1 to 5 take columns 0 to 4; a higher terrain shows its site's owner instead.
        return first ? t - 1 : OwnerColumn(cell.siteOwner);
    case 1: return first ? t + kLightTerrainColumn : OwnerColumn(cell.siteOwner);
    case 2:
        // The range check must come before the table is read. An entry whose weapon is kNoIndex
        // holds no party, so the hex falls back to its terrain.
        if (cell.party < kPartyCount && image.parties[cell.party].weapon != kNoIndex)
            return kOwnerColumn + GetPartyNation(cell.party);
        return first ? t + kLightTerrainColumn : kNoOwnerColumn;
    default: return -1;
    }
}

std::unique_ptr<DibImage> DrawSummaryMiniMap(const MapImage& image, int kind) {
    if (kind < 0 || kind >= kSummaryMiniMapKinds) return nullptr;
    const RGBQUAD* table = GetMiniMapColorTable();
    auto picture = std::make_unique<DibImage>(nullptr, kHqPictureSize, kHqPictureSize, table);
    if (!picture->IsValid()) return nullptr;
    const uint8_t white = static_cast<uint8_t>(WhiteIndexOf(table));
    // Must come before the cells, since a hex with column -1 leaves this white showing.
    for (int y = 0; y < kHqPictureSize; ++y)
        for (int x = 0; x < kHqPictureSize; ++x) *picture->GetPixelPtr(x, y) = white;
    DrawMiniMapCells(*picture, image.cells,
                     [&image, kind](const CellRecord& cell) { return SummaryMiniMapColumn(image, cell, kind); });
    return picture;
}
