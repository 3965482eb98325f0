#include "display/battle_icons.h"

#include "display/blitters.h"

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
    RnDIBitBlt(image, x, y, kTile, kTile, units, (nation - 1) * kUnitSheetBlockColumns * kTile, sheetY, 0);
}

void BlitTerrainTile(DibImage* image, DibImage* tiles, int x, int y, int terrain, int owner) {
    if (tiles == nullptr || terrain < 1 || terrain > 42) return;
    int column = terrain - 1;
    int row = 0;
    if (terrain >= 27) {
        column = terrain - 27;
        row = 2 + (owner >= 0 && owner <= 4 ? owner : 0);
    } else if (terrain >= 16) {
        column = terrain - 16;
        row = 1;
    }
    RnDIBitBlt(image, x, y, kTile, kTile, tiles, column * kTile, row * kTile, 0);
}
