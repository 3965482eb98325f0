// The area memory: per 8 x 8 area of the map, the strength and parties of each nation and the
// sites of each owner, with the area where the thinking nation stands strongest.
#include <cstring>
#include <memory>
#include <new>

#include "rules/hex_geometry.h"
#include "think/think_area_memory.h"
#include "think/think_state.h"

namespace {

constexpr int kTargetAreaEntries = 6; // entries 1..5 are used
constexpr uint16_t kNoArea = 255;
constexpr int kSiteOwners = 5;        // 0 neutral, 1..4 nations

// The default, 255 in both, means no area; packed it is 255 + 255 * 65536 = 16711935.
struct AreaHex {
    uint16_t x = kNoArea;
    uint16_t y = kNoArea;
};

std::unique_ptr<ThinkAreaRecord[]> gAreas;
// Kept apart from gAreas, so the last area found for a nation outlives FreeThinkMemory.
AreaHex gTargetAreas[kTargetAreaEntries];

uint32_t Pack(const AreaHex& hex) {
    return static_cast<uint32_t>(hex.x) | (static_cast<uint32_t>(hex.y) << 16);
}

// Distance from the top-left hex of area `i` to the target HQ.
int TopLeftDistance(int i, const ThinkState& state) {
    // The side serves as areas per row and as hexes per area: with a side of 8, area 10 is column
    // 2, row 1, and starts at hex (16, 8).
    return HexDistance((i % kThinkAreaSide) * kThinkAreaSide, (i / kThinkAreaSide) * kThinkAreaSide, state.targetX,
                       state.targetY);
}

} // namespace

int AllocThinkMemory() {
    if (gAreas)
        return 1;
    gAreas.reset(new (std::nothrow) ThinkAreaRecord[kThinkAreaCount]);
    if (!gAreas)
        return 0;
    // A plain new may leave the records unset, so they have to be zeroed before use.
    ClearAreaMemory();
    return 1;
}

int FreeThinkMemory() {
    if (!gAreas)
        return 0;
    gAreas.reset();
    return 1;
}

ThinkAreaRecord* GetThinkAreaTable() {
    return gAreas.get();
}

void ClearAreaMemory() {
    if (gAreas)
        std::memset(static_cast<void*>(gAreas.get()), 0, sizeof(ThinkAreaRecord) * kThinkAreaCount);
    for (AreaHex& hex : gTargetAreas)
        hex = AreaHex{};
}

// Clearing also forgets the target area of every nation, so FindBestOwnArea has to run after the
// count.
void CountAreaMemory() {
    ClearAreaMemory();
    const SiteRecord* sites = GetSiteTable();
    const PartyRecord* parties = GetPartyTable();
    const WeaponRecord* weapons = GetWeaponTable();
    if (!gAreas || !sites || !parties)
        return;
    // Owners outside 0..4 and hexes off the grid come from a bad file: they are not counted.
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = sites[s];
        if (site.type != kNoIndex && site.owner < kSiteOwners && IsThinkHex(site.x, site.y))
            ++gAreas[ThinkAreaIndex(site.x, site.y)].sites[site.owner];
    }
    for (int u = 0; u < kPartyCount; ++u) {
        const PartyRecord& party = parties[u];
        if (party.weapon >= kWeaponCount || party.strength == 0 || !IsThinkHex(party.x, party.y))
            continue;
        // Each nation owns a block of kPartiesPerNation slots, so row 0 is nation 1.
        const int row = u / kPartiesPerNation;
        ThinkAreaRecord& area = gAreas[ThinkAreaIndex(party.x, party.y)];
        area.strength[row] = static_cast<uint16_t>(area.strength[row] + party.strength);
        ++area.parties[row];
        const uint16_t targetClass = weapons[party.weapon].targetClass;
        // A party of a class beyond the table still counts in strength and number.
        if (targetClass < kTargetClassCount)
            ++area.byClass[row][targetClass];
    }
}

// Ranks areas by number of parties, not by strength. A tie goes to the area nearer the target HQ,
// and a full tie to the lower index. Without the table it answers the area found last.
uint32_t FindBestOwnArea() {
    const ThinkState& state = GetThinkState();
    const int n = state.nation;
    if (n < 1 || n > kNationCount)
        return Pack(AreaHex{});
    if (!gAreas)
        return Pack(gTargetAreas[n]);
    int best = -1;
    int bestCount = 0;
    for (int i = 0; i < kThinkAreaCount; ++i) {
        const int count = gAreas[i].parties[n - 1];
        // The test for count != 0 keeps a tie from measuring best while it is still -1.
        if (count > bestCount ||
            (count == bestCount && count != 0 && TopLeftDistance(i, state) < TopLeftDistance(best, state))) {
            best = i;
            bestCount = count;
        }
    }
    if (best >= 0) {
        // The middle of the area: area 10 gives (2 * 8 + 4, 1 * 8 + 4) = (20, 12).
        gTargetAreas[n].x = static_cast<uint16_t>((best % kThinkAreaSide) * kThinkAreaSide + 4);
        gTargetAreas[n].y = static_cast<uint16_t>((best / kThinkAreaSide) * kThinkAreaSide + 4);
    }
    return Pack(gTargetAreas[n]);
}

uint32_t GetTargetArea(int index) {
    return index >= 1 && index < kTargetAreaEntries ? Pack(gTargetAreas[index]) : Pack(AreaHex{});
}
