#include "think/think_state.h"

#include <algorithm>

#include "rules/hex_geometry.h"
#include "rules/nation_predicates.h"
#include "think/think_targets.h"

namespace {

ThinkState gState;

constexpr int kNearThreatDistance = 8;
constexpr int kFarThreatDistance = 16;

// 1 when a used party of a nation neither own nor allied stands within `distance` hexes of the
// HQ. The box around the HQ is scanned rows outer, columns inner, and the scan stops at the
// first such party.
uint16_t ScanThreat(const ThinkState& state, int distance) {
    const int hx = state.homeX;
    const int hy = state.homeY;
    for (int y = std::max(hy - distance, 0); y <= std::min(hy + distance, kMapGrid - 1); ++y) {
        for (int x = std::max(hx - distance, 0); x <= std::min(hx + distance, kMapGrid - 1); ++x) {
            if (HexDistance(hx, hy, x, y) > distance)
                continue;
            const uint16_t party = state.cells[y * kMapGrid + x].party;
            if (party >= kPartyCount || state.parties[party].weapon == kNoIndex)
                continue;
            if (!IsSameOrAlliedNation(state.nation, GetPartyNation(party)))
                return 1;
        }
    }
    return 0;
}

} // namespace

ThinkState& GetThinkState() {
    return gState;
}

void ResetThinkState() {
    gState = ThinkState{};
}

int HasThinkTarget() {
    return gState.targetNation >= 1 && gState.targetNation <= kNationCount && IsThinkHex(gState.targetX, gState.targetY)
               ? 1
               : 0;
}

int SetUpThinkState(ReachCellRecord* grid, uint8_t* workArea) {
    MapHeader* header = GetMapHeader();
    if (!header || !grid || !workArea)
        return 0;
    const NationRecord* nation = GetNationRecord(header->nationOnMove);
    if (!nation)
        return 0;
    ThinkState& s = gState;
    s.header = header;
    s.sites = GetSiteTable();
    s.nations = GetNationTable();
    s.cells = GetCellTable();
    s.parties = GetPartyTable();
    s.turnStats = GetTurnStatsTable();
    s.weapons = GetWeaponTable();
    s.nation = header->nationOnMove;
    s.firstParty = static_cast<uint16_t>((s.nation - 1) * kPartiesPerNation);
    s.endParty = static_cast<uint16_t>(s.firstParty + kPartiesPerNation);
    // An HQ outside the grid (a nation without capital or HQ party keeps 255, 255) is no HQ:
    // nothing is scanned or searched from it.
    const bool homeOnGrid = IsThinkHex(nation->hqX, nation->hqY);
    s.homeX = homeOnGrid ? nation->hqX : kNoThinkHex;
    s.homeY = homeOnGrid ? nation->hqY : kNoThinkHex;
    s.grid = grid;
    s.workArea = workArea;
    s.productionList = workArea + kThinkQueueBytes;
    s.pathBuffer = workArea + kThinkQueueBytes;
    s.nearThreat = homeOnGrid ? ScanThreat(s, kNearThreatDistance) : 0;
    s.farThreat = homeOnGrid ? static_cast<uint8_t>(ScanThreat(s, kFarThreatDistance)) : 0;
    ChooseTargetNation();
    return 1;
}

PartyRecord& ThinkParty() {
    return gState.parties[gState.cursor];
}

const WeaponRecord& ThinkWeapon() {
    return gState.weapons[ThinkParty().weapon];
}
