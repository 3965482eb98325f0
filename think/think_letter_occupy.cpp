// Letters A (occupy or repair a site in reach) and M (occupy a site within several turns).
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

enum class SiteWanted { kToOccupy, kToRepair };

bool Wanted(const CellRecord& cell, const SiteRecord& site, SiteWanted wanted) {
    if (wanted == SiteWanted::kToOccupy)
        return !IsFriendlyNation(cell.siteOwner);
    return cell.siteOwner == GetThinkState().nation && site.durability == 0;
}

// The own search with `points`, own and allied parties' hexes cleared, and every reachable site
// of the wanted kind within `points` columns and rows scored by nearness. 1 with the best hex.
int ScanSites(int points, SiteWanted wanted, int* x, int* y) {
    RunOwnSearch(points);
    ClearOccupiedMarks(1);
    const PartyRecord& party = ThinkParty();
    const HexBox box = BoxAround(party.x, party.y, points);
    for (int hy = box.y0; hy <= box.y1; ++hy) {
        for (int hx = box.x0; hx <= box.x1; ++hx) {
            const SiteRecord* site = SiteAt(hx, hy);
            ReachCellRecord& cell = ThinkCell(hx, hy);
            if (site && Result(cell) == kReachYes && Wanted(LetterCell(hx, hy), *site, wanted))
                Score(cell) = GoalScore(party.x, party.y, hx, hy);
        }
    }
    return PickBestHex(kReachYes, 1, x, y);
}

// Occupying a capital may change whom the nation advances on: the choice is made again first.
int Occupy(int move, int x, int y) {
    if (LetterCell(x, y).terrain == kCapitalType)
        ChooseTargetNation();
    return IssueOccupyOrder(move, x, y);
}

int CanSetOut(int points) {
    return points > 0 && CanLeavePosition(ThinkParty());
}

} // namespace

int ThinkLetterA() {
    if (GetPartyCondition() != 0)
        return 0;
    const uint16_t ability = ThinkWeapon().ability;
    const int points = GetThinkMovePoints(ThinkParty(), ThinkWeapon());
    int x = 0;
    int y = 0;
    if (ability & kAbilityOccupy) {
        if (!CanSetOut(points))
            return 0;
        if (ScanSites(points, SiteWanted::kToOccupy, &x, &y))
            return Occupy(1, x, y);
    }
    if (!(ability & kAbilityRepair) || !CanSetOut(points))
        return 0;
    return ScanSites(points, SiteWanted::kToRepair, &x, &y) ? IssueRepairOrder(1, x, y) : 0;
}

int ThinkLetterM() {
    const int points = GetThinkMovePoints(ThinkParty(), ThinkWeapon());
    if (!(ThinkWeapon().ability & kAbilityOccupy) || GetPartyCondition() != 0 || !CanSetOut(points))
        return 0;
    int x = 0;
    int y = 0;
    if (!ScanSites(MultipliedPoints(points, CommandByte(2)), SiteWanted::kToOccupy, &x, &y))
        return 0;
    RunOwnSearch(points);
    ClearOccupiedMarks(1);
    if (Result(ThinkCell(x, y)) == kReachYes)
        return Occupy(1, x, y);
    return MoveToward(x, y);
}
