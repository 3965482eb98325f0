#include "rules/sighting.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
    // No hex of the grid lies farther than this from any hex of it.
    constexpr int kFarthest = 2 * kMapGrid;
    int reach = 0;
    for (int c = 0; c < kTargetClassCount; ++c)
        reach = std::max(reach, std::min<int>(ranges[c], kFarthest));
    // The six words to OR into a hex at distance d: `bits` in the word of every class whose
    // range reaches d. Words 0 to 3 and 4 to 5 are written as one 8-byte and one 4-byte value.
    uint64_t low[kFarthest + 1];
    uint32_t high[kFarthest + 1];
    for (int d = 0; d <= reach; ++d) {
        uint16_t words[kTargetClassCount];
        for (int c = 0; c < kTargetClassCount; ++c)
            words[c] = ranges[c] >= d ? bits : 0;
        std::memcpy(&low[d], words, sizeof low[d]);
        std::memcpy(&high[d], words + 4, sizeof high[d]);
    }
    // Row offset a holds the hexes within `reach` as one run. Going along it m columns from the
    // centre's column, the distance is max(a, m + a / 2) towards the side the centre's row is
    // shifted to and max(a, m + (a + 1) / 2) the other way (as HexDistance measures it).
    const bool oddRow = (y & 1) != 0;
    uint8_t* const cells = reinterpret_cast<uint8_t*>(GetCellTable());
    const int lastRow = std::min(y + reach, n - 1);
    for (int cy = std::max(0, y - reach); cy <= lastRow; ++cy) {
        const int a = cy > y ? cy - y : y - cy;
        const int rightStep = oddRow ? a / 2 : (a + 1) / 2;
        const int leftStep = oddRow ? (a + 1) / 2 : a / 2;
        const int first = std::max(0, x - (reach - leftStep));
        const int last = std::min(n - 1, x + (reach - rightStep));
        uint8_t* row = cells + static_cast<size_t>(cy) * kCellRowBytes + offsetof(CellRecord, sightMask);
        for (int cx = first; cx <= last; ++cx) {
            const int d = cx >= x ? std::max(a, cx - x + rightStep) : std::max(a, x - cx + leftStep);
            uint8_t* words = row + static_cast<size_t>(cx) * sizeof(CellRecord);
            uint64_t lowWords;
            uint32_t highWords;
            std::memcpy(&lowWords, words, sizeof lowWords);
            std::memcpy(&highWords, words + sizeof lowWords, sizeof highWords);
            lowWords |= low[d];
            highWords |= high[d];
            std::memcpy(words, &lowWords, sizeof lowWords);
            std::memcpy(words + sizeof lowWords, &highWords, sizeof highWords);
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
