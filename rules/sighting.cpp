#include "rules/sighting.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"

namespace {

constexpr uint16_t kNationBits = 0x000F; // sighting words use bits 0 to 3 only

bool IsFogOn() {
    const MapHeader* header = GetMapHeader();
    return header && header->fogOfWar == 1;
}

// Clears `bits` in all six words of every cell.
void ClearSightBits(uint16_t bits) {
    CellRecord* cells = GetCellTable();
    if (!cells)
        return;
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
        for (int c = 0; c < kTargetClassCount; ++c)
            cells[i].sightMask[c] = static_cast<uint16_t>(cells[i].sightMask[c] & ~bits);
    }
}

} // namespace

void ComputeSighting() {
    CellRecord* cells = GetCellTable();
    if (!cells)
        return;
    if (IsFogOn()) {
        ClearSightBits(kNationBits);
        for (int n = 1; n <= kNationCount; ++n)
            AddNationSighting(n);
        return;
    }
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) {
        for (int c = 0; c < kTargetClassCount; ++c)
            cells[i].sightMask[c] = static_cast<uint16_t>(cells[i].sightMask[c] | kNationBits);
    }
}

int AddNationSighting(int nation) {
    if (!IsNationActive(nation))
        return 0;
    const NationRecord* record = GetNationRecord(nation);
    const uint16_t mask = record->allianceMask;
    const SiteRecord* sites = GetSiteTable();
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (site.type == kNoIndex || site.owner != nation || site.durability == 0)
            continue;
        const uint16_t ranges[6] = {site.sightRange[0], site.sightRange[1], site.sightRange[2],
                                    site.sightRange[3], site.sightRange[4], site.sightRange[5]};
        AddSighting(site.x, site.y, ranges, mask);
    }
    const PartyRecord* parties = GetPartyTable() + (nation - 1) * kPartiesPerNation;
    const WeaponRecord* weapons = GetWeaponTable();
    const int slots = std::min<int>(record->partySlotsInUse, kPartiesPerNation);
    for (int i = 0; i < slots; ++i) {
        const PartyRecord& party = parties[i];
        if (!IsPartyOnMapForSight(party) || party.weapon >= kWeaponCount)
            continue;
        const WeaponRecord& weapon = weapons[party.weapon];
        const uint16_t ranges[6] = {weapon.sight[0], weapon.sight[1], weapon.sight[2],
                                    weapon.sight[3], weapon.sight[4], weapon.sight[5]};
        AddSighting(party.x, party.y, ranges, mask);
    }
    return 1;
}

void AddSighting(int x, int y, const uint16_t ranges[6], uint16_t mask) {
    if (!IsFogOn())
        return;
    const int n = GetMapSize();
    const uint16_t bits = mask & kNationBits;
    for (int c = 0; c < kTargetClassCount; ++c) {
        const int r = ranges[c];
        const int lastRow = std::min(y + r, n - 1);
        const int lastColumn = std::min(x + r, n - 1);
        for (int cy = std::max(0, y - r); cy <= lastRow; ++cy) {
            for (int cx = std::max(0, x - r); cx <= lastColumn; ++cx) {
                if (HexDistance(x, y, cx, cy) > r)
                    continue;
                CellRecord* cell = GetCellPtr(cx, cy);
                cell->sightMask[c] = static_cast<uint16_t>(cell->sightMask[c] | bits);
            }
        }
    }
}

int IsPartyOnMapForSight(const PartyRecord& party) {
    return party.weapon != kNoIndex && (party.status & kPartyNotOnMap) == 0;
}

int IsHexSeenByNation(int x, int y, int nation, int targetClass) {
    if (!IsFogOn())
        return 1;
    const CellRecord* cell = GetCellPtr(x, y);
    const NationRecord* record = GetNationRecord(nation);
    if (!cell || !record)
        return 0;
    uint16_t words = 0;
    if (targetClass == kAnyTargetClass) {
        for (int c = 0; c < kTargetClassCount; ++c)
            words = static_cast<uint16_t>(words | cell->sightMask[c]);
    } else if (targetClass >= 0 && targetClass < kTargetClassCount) {
        words = cell->sightMask[targetClass];
    }
    return (words & record->allianceMask) ? 1 : 0;
}

int IsPosSeenByNation(uint32_t packedHex, int nation) {
    return IsHexSeenByNation(static_cast<int>(packedHex & 0xFFFF), static_cast<int>(packedHex >> 16), nation,
                             kAnyTargetClass);
}

void RecomputeAllianceSighting() {
    const MapHeader* header = GetMapHeader();
    if (!IsFogOn())
        return;
    const NationRecord* mover = GetNationRecord(header->nationOnMove);
    if (!mover)
        return;
    const uint16_t mask = mover->allianceMask;
    ClearSightBits(mask & kNationBits);
    for (int n = 1; n <= kNationCount; ++n) {
        if (mask & NationBit(n))
            AddNationSighting(n);
    }
}

int IsPartySeenBy(int nation, uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    if (!parties || party >= kPartyCount)
        return 0;
    const PartyRecord& record = parties[party];
    if (!IsPartyOnMapForSight(record) || record.weapon >= kWeaponCount)
        return 0;
    const CellRecord* cell = GetCellPtr(record.x, record.y);
    const uint16_t targetClass = GetWeaponTable()[record.weapon].targetClass;
    if (!cell || targetClass >= kTargetClassCount)
        return 0;
    return (cell->sightMask[targetClass] & NationBit(nation)) ? 1 : 0;
}
