#include "rules/sighting.h"

#include <algorithm>
#include <array>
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

// No hex of the grid lies farther than this from any hex of it.
constexpr int kFarthest = 2 * kMapGrid;

// The six words to OR into a hex at each distance d: the nation bits in the word of every class
// whose range reaches d. Words 0 to 3 and 4 to 5 are held as one 8-byte and one 4-byte value.
struct SightWords {
    uint64_t low[kFarthest + 1];
    uint32_t high[kFarthest + 1];
};

inline void OrSightWords(uint8_t* words, uint64_t low, uint32_t high) {
    uint64_t lowHeld;
    uint32_t highHeld;
    std::memcpy(&lowHeld, words, sizeof lowHeld);
    std::memcpy(&highHeld, words + sizeof lowHeld, sizeof highHeld);
    lowHeld |= low;
    highHeld |= high;
    std::memcpy(words, &lowHeld, sizeof lowHeld);
    std::memcpy(words + sizeof lowHeld, &highHeld, sizeof highHeld);
}

// Around a hex well inside the map: the hexes within kRingReach, ring by ring (ring d, of 6d
// hexes, starts at entry 3d(d - 1) + 1), as byte offsets in the cell table from the centre, for a
// centre on an even row [0] and on an odd row [1].
constexpr int kRingReach = 16;
constexpr int kRingHexes = 3 * kRingReach * (kRingReach + 1) + 1;

struct HexRings {
    int32_t offset[2][kRingHexes];
};

const HexRings& GetHexRings() {
    static const HexRings rings = [] {
        HexRings made{};
        for (int parity = 0; parity < 2; ++parity) {
            const int x = kMapGrid / 2;
            const int y = kMapGrid / 2 + parity;
            int next[kRingReach + 1];
            for (int d = 0; d <= kRingReach; ++d)
                next[d] = d == 0 ? 0 : 3 * d * (d - 1) + 1;
            for (int cy = y - kRingReach; cy <= y + kRingReach; ++cy) {
                for (int cx = x - kRingReach; cx <= x + kRingReach; ++cx) {
                    const int d = HexDistance(x, y, cx, cy);
                    if (d <= kRingReach)
                        made.offset[parity][next[d]++] =
                            static_cast<int32_t>((cy - y) * static_cast<int>(kCellRowBytes) +
                                                 (cx - x) * static_cast<int>(sizeof(CellRecord)));
                }
            }
        }
        return made;
    }();
    return rings;
}

// The hexes within `reach` of (x, y), which with all of them lies on the map, ring by ring.
void AddSightingRings(int x, int y, int reach, const SightWords& words) {
    uint8_t* const centre = reinterpret_cast<uint8_t*>(GetCellTable()) +
                            static_cast<size_t>(y) * kCellRowBytes +
                            static_cast<size_t>(x) * sizeof(CellRecord) + offsetof(CellRecord, sightMask);
    const int32_t* const offsets = GetHexRings().offset[y & 1];
    OrSightWords(centre, words.low[0], words.high[0]);
    for (int d = 1; d <= reach; ++d) {
        const uint64_t low = words.low[d];
        const uint32_t high = words.high[d];
        const int32_t* const ring = offsets + 3 * d * (d - 1) + 1;
        for (int i = 0; i < 6 * d; ++i)
            OrSightWords(centre + ring[i], low, high);
    }
}

// The hexes of the map within `reach` of (x, y), row by row.
void AddSightingRows(int x, int y, int reach, const SightWords& sightWords) {
    const int n = GetMapSize();
    const uint64_t* const low = sightWords.low;
    const uint32_t* const high = sightWords.high;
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
            OrSightWords(row + static_cast<size_t>(cx) * sizeof(CellRecord), low[d], high[d]);
        }
    }
}

// Calls add(x, y, ranges) for each of the nation's intact sites and each of its parties on the
// map, with their six sighting ranges.
template <typename Add> void ForEachSighter(int nation, Add add) {
    const NationRecord* record = GetNationRecord(nation);
    const SiteRecord* sites = GetSiteTable();
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (site.type == kNoIndex || site.owner != nation || site.durability == 0)
            continue;
        const uint16_t ranges[6] = {site.sightRange[0], site.sightRange[1], site.sightRange[2],
                                    site.sightRange[3], site.sightRange[4], site.sightRange[5]};
        add(site.x, site.y, ranges);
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
        add(party.x, party.y, ranges);
    }
}

// The whole sighting under the fog at once, as rows of bits (bit x of row y = hex (x, y)): what
// each nation sights per class, then per nation bit the sighting of every nation whose alliance
// mask holds that bit, then every cell's four nation bits of each word. The runs of each row are
// those AddSighting marks.
using SightRows = uint64_t[kTargetClassCount][kMapGrid];

// kDiscRuns[odd][r][a]: the hexes at row offset a within r of a centre at column r, on an even
// [0] or odd [1] row: columns leftStep to 2r - rightStep, 2r - a + 1 of them.
constexpr auto kDiscRuns = [] {
    std::array<std::array<std::array<uint64_t, kRingReach + 1>, kRingReach + 1>, 2> runs{};
    for (int odd = 0; odd < 2; ++odd)
        for (int r = 0; r <= kRingReach; ++r)
            for (int a = 0; a <= r; ++a)
                runs[odd][r][a] = (~uint64_t{0} >> (63 - 2 * r + a)) << ((a + odd) >> 1);
    return runs;
}();

void AddSightRows(SightRows& rows, int x, int y, const uint16_t ranges[6], int n) {
    // Rows y - a and y + a hold the same run.
    const int odd = y & 1;
    for (int c = 0; c < kTargetClassCount; ++c) {
        const int reach = std::min<int>(ranges[c], kFarthest);
        uint64_t* const classRows = rows[c];
        if (reach <= kRingReach && x - reach >= 0 && y - reach >= 0 && x + reach < n && y + reach < n) {
            // The whole disc lies on the map.
            const uint64_t* const runs = kDiscRuns[odd][reach].data();
            const int shift = x - reach;
            for (int a = 0; a <= reach; ++a) {
                classRows[y - a] |= runs[a] << shift;
                classRows[y + a] |= runs[a] << shift;
            }
            continue;
        }
        for (int a = 0; a <= reach; ++a) {
            const int rightStep = (a + 1 - odd) >> 1;
            const int leftStep = (a + odd) >> 1;
            const int first = std::max(0, x - reach + leftStep);
            const int last = std::min(n - 1, x + reach - rightStep);
            if (first > last)
                continue;
            const uint64_t run = (~uint64_t{0} << first) & (~uint64_t{0} >> (63 - last));
            if (y - a >= 0 && y - a < n)
                classRows[y - a] |= run;
            if (a > 0 && y + a < n)
                classRows[y + a] |= run;
        }
    }
}

// Byte k of kSpread[v] holds bit k of v: eight columns of one row of bits, one a byte.
constexpr auto kSpread = [] {
    std::array<uint64_t, 256> spread{};
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 8; ++k)
            spread[v] |= static_cast<uint64_t>((v >> k) & 1) << (8 * k);
    return spread;
}();

void ComputeSightingByRows() {
    const int n = GetMapSize();
    SightRows sighted[kNationCount] = {};
    uint16_t masks[kNationCount] = {};
    for (int nation = 1; nation <= kNationCount; ++nation) {
        if (!IsNationActive(nation))
            continue;
        masks[nation - 1] = GetNationRecord(nation)->allianceMask & kNationBits;
        SightRows& rows = sighted[nation - 1];
        ForEachSighter(nation, [&rows, n](int x, int y, const uint16_t ranges[6]) {
            AddSightRows(rows, x, y, ranges, n);
        });
    }
    // seen[c][b]: the hexes of class c whose word gets nation bit b.
    SightRows seen[kNationCount] = {};
    for (int b = 0; b < kNationCount; ++b)
        for (int nation = 0; nation < kNationCount; ++nation)
            if (masks[nation] & (1u << b))
                for (int c = 0; c < kTargetClassCount; ++c)
                    for (int y = 0; y < kMapGrid; ++y)
                        seen[b][c][y] |= sighted[nation][c][y];
    // Each cell's words keep their bits 4 to 15 and take bits 0 to 3 from the four nation bits,
    // eight columns at a time; words 0 to 3 and 4 to 5 as one 8-byte and one 4-byte value.
    constexpr uint64_t kLowNationBits = 0x000F000F000F000Full;
    constexpr uint32_t kHighNationBits = 0x000F000Fu;
    uint8_t* const cells = reinterpret_cast<uint8_t*>(GetCellTable());
    for (int y = 0; y < kMapGrid; ++y) {
        for (int group = 0; group < kMapGrid / 8; ++group) {
            uint64_t nibbles[kTargetClassCount]; // byte k: the nation bits of column 8 * group + k
            for (int c = 0; c < kTargetClassCount; ++c) {
                nibbles[c] = 0;
                for (int b = 0; b < kNationCount; ++b)
                    nibbles[c] |= kSpread[(seen[b][c][y] >> (8 * group)) & 0xFF] << b;
            }
            for (int k = 0; k < 8; ++k) {
                uint8_t* const words = cells + static_cast<size_t>(y) * kCellRowBytes +
                                       static_cast<size_t>(8 * group + k) * sizeof(CellRecord) +
                                       offsetof(CellRecord, sightMask);
                const int shift = 8 * k;
                const uint64_t low = ((nibbles[0] >> shift) & 0xF) | ((nibbles[1] >> shift) & 0xF) << 16 |
                                     ((nibbles[2] >> shift) & 0xF) << 32 |
                                     ((nibbles[3] >> shift) & 0xF) << 48;
                const uint32_t high = static_cast<uint32_t>(((nibbles[4] >> shift) & 0xF) |
                                                            ((nibbles[5] >> shift) & 0xF) << 16);
                uint64_t lowHeld;
                uint32_t highHeld;
                std::memcpy(&lowHeld, words, sizeof lowHeld);
                std::memcpy(&highHeld, words + sizeof lowHeld, sizeof highHeld);
                lowHeld = (lowHeld & ~kLowNationBits) | low;
                highHeld = (highHeld & ~kHighNationBits) | high;
                std::memcpy(words, &lowHeld, sizeof lowHeld);
                std::memcpy(words + sizeof lowHeld, &highHeld, sizeof highHeld);
            }
        }
    }
}

} // namespace

void ComputeSighting() {
    CellRecord* cells = GetCellTable();
    if (!cells)
        return;
    if (IsFogOn()) {
        ComputeSightingByRows();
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
    const uint16_t mask = GetNationRecord(nation)->allianceMask;
    ForEachSighter(nation,
                   [mask](int x, int y, const uint16_t ranges[6]) { AddSighting(x, y, ranges, mask); });
    return 1;
}

void AddSighting(int x, int y, const uint16_t ranges[6], uint16_t mask) {
    if (!IsFogOn())
        return;
    const uint16_t bits = mask & kNationBits;
    int reach = 0;
    for (int c = 0; c < kTargetClassCount; ++c)
        reach = std::max(reach, std::min<int>(ranges[c], kFarthest));
    SightWords words;
    for (int d = 0; d <= reach; ++d) {
        uint16_t classWords[kTargetClassCount];
        for (int c = 0; c < kTargetClassCount; ++c)
            classWords[c] = ranges[c] >= d ? bits : 0;
        std::memcpy(&words.low[d], classWords, sizeof words.low[d]);
        std::memcpy(&words.high[d], classWords + 4, sizeof words.high[d]);
    }
    const int n = GetMapSize();
    if (reach <= kRingReach && x - reach >= 0 && y - reach >= 0 && x + reach < n && y + reach < n)
        AddSightingRings(x, y, reach, words);
    else
        AddSightingRows(x, y, reach, words);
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
