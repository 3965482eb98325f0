// Letter V: a weak party withdraws into an own site that replenishes parties of its kind.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr uint16_t kWeakStrength = 5;
constexpr uint16_t kReplenishFlags = 0x02 | 0x04;

// Ownership comes from the cell, not the site record. An unfriendly party on the hex rules the
// site out; a friendly one does not.
bool IsReplenishingSite(int x, int y) {
    const CellRecord& cell = LetterCell(x, y);
    const SiteRecord* site = SiteAt(x, y);
    const uint16_t there = PartyAt(x, y);
    if (!site || cell.siteOwner != GetThinkState().nation || !(site->stowFlags & kSiteReplenishes))
        return false;
    if (there != kNoIndex && !IsFriendlyNation(GetPartyNation(there)))
        return false;
    return HasFreeSiteSlot(*site) && PassesMovementGroupTest(*site, ThinkWeapon().targetClass);
}

} // namespace

int ThinkLetterV() {
    const PartyRecord& party = ThinkParty();
    // Strength 5 still counts as weak, and either one of the two kReplenishFlags bits is enough.
    if (IsInsideSite(party) || party.strength > kWeakStrength || !(ThinkWeapon().handling & kReplenishFlags) ||
        !CanLeavePosition(party))
        return 0;
    const int points = GetThinkMovePoints(party, ThinkWeapon());
    RunOwnSearch(points);
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            // A nearer site wins: GoalScore is 126 minus the distance, so a site 3 hexes off gets
            // 123 and one 10 hexes off 116.
            if (Result(cell) == kReachYes && IsReplenishingSite(x, y))
                Score(cell) = GoalScore(party.x, party.y, x, y);
        }
    }
    int x = 0;
    int y = 0;
    if (!PickBestHex(kReachYes, 1, &x, &y))
        return 0;
    // Searching again overwrites the scored grid, so the pick is checked against fresh results.
    RunOwnSearch(points);
    if (Result(ThinkCell(x, y)) != kReachYes)
        return RouteToward(x, y);
    // With move 0 the order keeps the party's own hex as its destination.
    if (x == party.x && y == party.y)
        return IssueStoreOrder(0, x, y);
    return IssueStoreOrder(1, x, y);
}
