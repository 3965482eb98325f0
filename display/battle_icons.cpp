/*
 * Picks the category icon class of a weapon and copies 32-pixel party icons and terrain tiles out
 * of their sheets. Both copies check the sheet and work out a source cell first, and draw nothing
 * when either fails.
 */
#include "display/battle_icons.h"

#include "display/blitters.h"
#include "display/map_icons.h"

namespace {

constexpr int kTile = 32;
constexpr int kUnitSheetBlockColumns = 6;
constexpr uint16_t kFirstSiteBoundWeapon = 583;
constexpr uint16_t kLastSiteBoundWeapon = 590;
constexpr int kSiteBoundClass = 49;

} // namespace

int BattleIconClass(uint16_t weapon, const WeaponRecord& record) {
    if (weapon >= kFirstSiteBoundWeapon && weapon <= kLastSiteBoundWeapon) return kSiteBoundClass;
    return record.classCode;
}

void BlitPartyIcon(DibImage* image, DibImage* units, int x, int y, const WeaponRecord& weapon, int nation) {
    if (units == nullptr || nation < 1 || nation > 4) return;
    const int sheetY = weapon.icon32 * kTile;
    if (sheetY + kTile > units->GetHeight()) return;
    // Each nation's block is 6 tiles wide and its first column is read: nation 3 starts at x = 2 *
    // 6 * 32 = 384.
    RnDIBitBlt(image, x, y, kTile, kTile, units, (nation - 1) * kUnitSheetBlockColumns * kTile, sheetY, 0);
}

void BlitTerrainTile(DibImage* image, DibImage* tiles, int x, int y, int terrain, int owner) {
    int column = 0;
    int row = 0;
    if (tiles == nullptr || !TileOf(terrain, 2 + (owner >= 0 && owner <= 4 ? owner : 0), &column, &row)) return;
    RnDIBitBlt(image, x, y, kTile, kTile, tiles, column * kTile, row * kTile, 0);
}
