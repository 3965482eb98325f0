/*
 * Turns map cells into the overview picture and converts between the view's origin and pixels on
 * that picture. DrawHqPicture asks HqCellColumn for a strip column per cell and copies that block
 * over a background filled with the border colour, so a skipped cell keeps that colour. HqViewport
 * maps an origin to a rectangle, and HqDragOrigin maps a pixel back to an origin. Nothing is
 * stored between calls, but mode 3 also reads the party and weapon tables.
 */
#include "display/hq_map.h"

#include <algorithm>
#include <cstring>

#include "display/blitters.h"
#include "model/game_arenas.h"
#include "model/party_record.h"
#include "rules/weapon_access.h"

namespace {
constexpr int kLastTerrain = 26;
constexpr int kOwnerColumn = 26;
constexpr int kSubdued = 30;
constexpr int kNoSite = 5;
constexpr int kColumns = 62;

// With offset -1 terrains 1 to 26 give columns 0 to 25; with offset 30 they give 31 to 56. Columns
// 26 to 30 between them belong to owners 0 to 4.
int TerrainColumn(int terrain, int offset) {
    if (terrain < 1 || terrain > kLastTerrain) return -1;
    return terrain + offset;
}

// The range tests come before the table and mask reads they guard. Viewer 3 tests bit 2 of the
// mask for the weapon's target class.
bool ViewerSeesParty(const CellRecord& cell, int viewer) {
    if (cell.party >= kPartyCount || viewer < 1 || viewer > 4) return false;
    const PartyRecord& p = GetPartyTable()[cell.party];
    const WeaponRecord* weapon = FindWeapon(p.weapon);
    if (weapon == nullptr || weapon->targetClass > 5) return false;
    return (cell.sightMask[weapon->targetClass] >> (viewer - 1)) & 1;
}
} // namespace

int HqCellColumn(const CellRecord& cell, int mode, int viewer) {
    const bool site = cell.siteOwner != kNoSite && cell.siteOwner <= 4;
    switch (mode) {
    case 1: return site ? kOwnerColumn + cell.siteOwner : TerrainColumn(cell.terrain, -1);
    case 2: return site ? kOwnerColumn + cell.siteOwner : TerrainColumn(cell.terrain, kSubdued);
    case 3:
        // Tested before the site, so a seen party covers the site it stands on.
        if (ViewerSeesParty(cell, viewer)) return kOwnerColumn + GetPartyNation(cell.party);
        return site ? kOwnerColumn : TerrainColumn(cell.terrain, kSubdued);
    default: return -1;
    }
}

PackedDibPtr DrawHqPicture(const PackedDib* strip, const CellRecord* cells, int mode, int viewer) {
    if (strip == nullptr || cells == nullptr || strip->Header()->biBitCount != 8) return nullptr;
    BITMAPINFOHEADER header = *strip->Header();
    header.biWidth = kHqPictureSize;
    header.biHeight = kHqPictureSize;
    header.biSizeImage = 0;
    auto picture = std::make_unique<PackedDib>(header, strip->ColorCount(),
                                               DibImageSize(kHqPictureSize, kHqPictureSize, 8));
    std::memcpy(picture->Colors(), strip->Colors(), static_cast<size_t>(strip->ColorCount()) * sizeof(RGBQUAD));
    std::memset(picture->Bits(), kHqBorderIndex, picture->ImageSize());
    // A strip narrower than 62 columns lowers the limit, so the copy never starts at a column the
    // strip lacks.
    const int stripColumns = std::min(kColumns, strip->Width() / kHqCell);
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) {
            const int column = HqCellColumn(cells[y * kMapGrid + x], mode, viewer);
            if (column < 0 || column >= stripColumns) continue;
            CopyPackedRect(picture.get(), x * kHqCell, y * kHqCell, kHqCell, kHqCell, strip, column * kHqCell, 0);
        }
    return picture;
}

// One cell is added to each visible count, as in the drawn block: origin column 10 with 20 visible
// gives left 33 and right 96.
RECT HqViewport(int originColumn, int originRow, int visibleColumns, int visibleRows) {
    const int x = originColumn * kHqCell + kHqMapLeft;
    const int y = originRow * kHqCell + kHqMapTop;
    return RECT{x, y, x + (visibleColumns + 1) * kHqCell, y + (visibleRows + 1) * kHqCell};
}

// Pixel x = 100 with 20 visible columns gives (97 / 3) - 10 = 22. Evening comes after the clamp
// and only lowers, so an odd maximum of 23 ends at 22 and 0 stays 0.
POINT HqDragOrigin(int x, int y, int visibleColumns, int visibleRows, int maxColumn, int maxRow) {
    int column = (x - kHqMapLeft) / kHqCell - visibleColumns / 2;
    int row = (y - kHqMapTop) / kHqCell - visibleRows / 2;
    column = std::clamp(column, 0, std::max(0, maxColumn));
    row = std::clamp(row, 0, std::max(0, maxRow));
    return POINT{column - column % 2, row - row % 2};
}

int IsOnHqMap(int x, int y) { return x > 2 && x < 196 && y > 2 && y < 196 ? 1 : 0; }
