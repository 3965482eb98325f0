/*
 * Turns the raw words of a map cell into a digest whose indices and record pointers agree: either
 * a usable record or none. GetNeighbourCellInfo takes each step through StepToNeighbour and lets
 * GetCellInfo fill the rest, while party words pass through GetPartyPointers. The pointers lead
 * straight into the game's tables, so a write through one changes the game.
 */
#include "rules/cell_info.h"

#include "rules/hex_geometry.h"
#include "rules/weapon_access.h"

namespace {

void FillOffGrid(CellInfoRecord* info) {
    info->x = -1;
    info->y = -1;
    info->terrain = kNoIndex;
    for (uint16_t& mask : info->masks)
        mask = kNoIndex;
    info->party = kNoIndex;
    info->site = kNoIndex;
    info->edgeLinks = 0;
    info->partyRecord = nullptr;
    info->weaponRecord = nullptr;
    info->siteRecord = nullptr;
}

} // namespace

int StepToNeighbour(int* x, int* y, int direction, int reversed) {
    if (direction < 0 || direction >= kHexDirections)
        return 0;
    int nx = 0;
    int ny = 0;
    // Reversing mirrors the direction number: 0 becomes 5, 2 becomes 3.
    GetHexNeighbour(*x, *y, reversed ? kHexDirections - 1 - direction : direction, &nx, &ny);
    // A negative x marks a step off the grid; testing it before the write leaves the caller's hex
    // unchanged.
    if (nx < 0)
        return 0;
    *x = nx;
    *y = ny;
    return 1;
}

int GetPartyPointers(uint16_t party, PartyRecord** record, const WeaponRecord** weapon) {
    PartyRecord* parties = GetPartyTable();
    // A party counts as used only when its weapon word leads to a weapon record, so the two
    // pointers are both set or both null.
    const WeaponRecord* w = parties && party < kPartyCount ? FindWeapon(parties[party].weapon) : nullptr;
    *record = w ? &parties[party] : nullptr;
    *weapon = w;
    return w ? 1 : 0;
}

void GetCellInfo(int x, int y, CellInfoRecord* info) {
    const CellRecord* cell = GetCellPtr(x, y);
    if (!cell) {
        // FillOffGrid overwrites the hex with -1, but x and y belong to the caller here, so they
        // are saved and put back.
        const int16_t keepX = info->x;
        const int16_t keepY = info->y;
        FillOffGrid(info);
        info->x = keepX;
        info->y = keepY;
        return;
    }
    info->terrain = cell->terrain;
    for (int c = 0; c < 6; ++c)
        info->masks[c] = cell->sightMask[c];
    info->edgeLinks = cell->edgeLinks;
    info->party = GetPartyPointers(cell->party, &info->partyRecord, &info->weaponRecord) ? cell->party : kNoIndex;
    SiteRecord* sites = GetSiteTable();
    info->site = cell->site < kSiteCount ? cell->site : kNoIndex;
    info->siteRecord = info->site != kNoIndex ? &sites[info->site] : nullptr;
}

int GetNeighbourCellInfo(int x, int y, CellInfoRecord info[6]) {
    for (int k = 0; k < kHexDirections; ++k) {
        int nx = x;
        int ny = y;
        if (!StepToNeighbour(&nx, &ny, k, 1)) {
            FillOffGrid(&info[k]);
            continue;
        }
        info[k].x = static_cast<int16_t>(nx);
        info[k].y = static_cast<int16_t>(ny);
        GetCellInfo(nx, ny, &info[k]);
    }
    return kHexDirections;
}
