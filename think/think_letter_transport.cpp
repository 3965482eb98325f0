// Letters K and L: transports of category group 9. An empty one (K) goes to a landing place near
// the own HQ to take parties on; a loaded one (L) to a landing place on the target's side.
#include "rules/move_range.h"
#include "rules/nation_predicates.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr int kHomeAreaPoints = 15;
constexpr int kTargetAreaPoints = 1000;

// The area the transport may land in: the low byte of each hex's result of a probe search
// ignoring zones, kept in the path buffer (64 x 64 bytes).
void MapArea(int x, int y, int points, int nation) {
    ThinkState& state = GetThinkState();
    RunThinkSearch(x, y, state.weapons[kProbeWeapon], points, nation, 0, 1);
    for (int i = 0; i < kMapGrid * kMapGrid; ++i)
        state.pathBuffer[i] = static_cast<uint8_t>(Result(state.grid[i]) & 0xFF);
}

bool IsLandingPlace(int x, int y, uint16_t classCode) {
    const CellRecord& cell = LetterCell(x, y);
    const uint16_t there = PartyAt(x, y);
    if (classCode == 44 && cell.terrain == kShoalTerrain && there == kNoIndex)
        return true;
    const SiteRecord* site = SiteAt(x, y);
    if (!site || (there != kNoIndex && !IsFriendlyNation(GetPartyNation(there))) || !IsFriendlyNation(cell.siteOwner))
        return false;
    const bool fits = (classCode == 9 && cell.terrain == kAirportType) ||
                      ((classCode == 44 || classCode == 46) && cell.terrain == kPortType);
    return fits && HasFreeSiteSlot(*site);
}

int Land(bool loaded) {
    const PartyRecord& party = ThinkParty();
    const WeaponRecord& weapon = ThinkWeapon();
    if (weapon.categoryGroup != kTransportGroup || ((party.status & kPartyCarrying) != 0) != loaded)
        return 0;
    const ThinkState& state = GetThinkState();
    if (loaded) {
        // The target's side needs a chosen target with an HQ on the grid.
        if (!HasThinkTarget())
            return 0;
        MapArea(state.targetX, state.targetY, kTargetAreaPoints, state.targetNation);
    } else {
        MapArea(state.homeX, state.homeY, kHomeAreaPoints, state.nation);
    }
    RunOwnSearch(GetThinkMovePoints(party, weapon));
    if (IsThinkHex(party.x, party.y))
        Result(ThinkCell(party.x, party.y)) = kReachNone;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) == kReachYes && state.pathBuffer[y * kMapGrid + x] == 1 &&
                IsLandingPlace(x, y, weapon.classCode))
                Score(cell) = GoalScore(party.x, party.y, x, y);
        }
    }
    int x = 0;
    int y = 0;
    return PickBestHex(kReachYes, 1, &x, &y) ? IssueStoreOrder(1, x, y) : 0;
}

} // namespace

int ThinkLetterK() {
    return Land(false);
}

int ThinkLetterL() {
    return Land(true);
}
