// Letter C: a party low on fuel or ammunition, or weak, goes to be refitted: aboard an own
// carrier, into a site that serves it, or next to an own supply party. The cost word of each
// marked hex says which: a carrier's party index, kSiteCode or kSupplyCode.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr uint16_t kSiteCode = 1000;
constexpr uint16_t kSupplyCode = 2000;
constexpr uint16_t kRefitFlags = 0x01 | 0x04 | 0x08;
constexpr uint16_t kSiteRefit = 0x01;
constexpr uint16_t kSupplyRefit = 0x04 | 0x08;

// A carrier of category group 7 of class code 42 takes movers with carriable-by 0x01, of 43 those
// with 0x10; on the map any other class code takes every mover, in a port none.
bool CarrierTakes(const WeaponRecord& carrier, uint16_t carriableBy, bool anyOtherCode) {
    if (carrier.classCode == 42)
        return carriableBy & 0x01;
    if (carrier.classCode == 43)
        return carriableBy & 0x10;
    return anyOtherCode;
}

bool IsOwnCarrierWithRoom(uint16_t u, uint16_t carriableBy, bool anyOtherCode) {
    const WeaponRecord* weapon = FindPartyWeapon(u);
    return weapon && IsOwnParty(u) && u != GetThinkState().cursor && weapon->categoryGroup == kCarrierGroup &&
           HasFreeCargoSlot(*FindUsedParty(u), *weapon) && CarrierTakes(*weapon, carriableBy, anyOtherCode);
}

void Mark(ReachCellRecord& cell, int x, int y, uint16_t code) {
    const PartyRecord& party = ThinkParty();
    Score(cell) = GoalScore(party.x, party.y, x, y);
    Cost(cell) = code;
}

bool CarrierTest(int x, int y) {
    const WeaponRecord& mover = ThinkWeapon();
    ReachCellRecord& cell = ThinkCell(x, y);
    if (mover.targetClass != 0 || Result(cell) != kReachYes)
        return false;
    const CellRecord& map = LetterCell(x, y);
    const uint16_t there = PartyAt(x, y);
    if (map.terrain != kPortType && IsOwnCarrierWithRoom(there, mover.carriableBy, true)) {
        Mark(cell, x, y, there);
        return true;
    }
    const SiteRecord* site = SiteAt(x, y);
    if (map.terrain != kPortType || !site || !IsFriendlyNation(map.siteOwner))
        return false;
    for (int i = 0; i < 16 && i < site->capacity; ++i) {
        if (IsOwnCarrierWithRoom(site->parties[i], mover.carriableBy, false)) {
            Mark(cell, x, y, site->parties[i]);
            return true;
        }
    }
    return false;
}

bool SiteTest(int x, int y, int condition) {
    const WeaponRecord& mover = ThinkWeapon();
    ReachCellRecord& cell = ThinkCell(x, y);
    const CellRecord& map = LetterCell(x, y);
    const SiteRecord* site = SiteAt(x, y);
    const uint16_t there = PartyAt(x, y);
    if (Result(cell) != kReachYes || !site || !IsFriendlyNation(map.siteOwner) || !(mover.handling & kSiteRefit))
        return false;
    if (there != kNoIndex && !IsFriendlyNation(GetPartyNation(there)))
        return false;
    if (condition == 1 && !(site->stowFlags & kSiteServices))
        return false;
    if (condition == 2 && (!(site->stowFlags & kSiteReplenishes) || map.siteOwner != GetThinkState().nation))
        return false;
    if (site->durability == 0 || !HasFreeSiteSlot(*site) || !PassesMovementGroupTest(*site, mover.targetClass))
        return false;
    Mark(cell, x, y, kSiteCode);
    return true;
}

// The reachable neighbours of an own supply party that serves the mover become places to move
// to where no party stands (the mover's own hex is none: it stands there already). A neighbour already marked as a carrier or a site keeps its code: boarding or entering
// serves the mover as well, and a move toward it would waste the turn.
void SupplyTest(int x, int y) {
    const WeaponRecord& mover = ThinkWeapon();
    if (!(mover.handling & kSupplyRefit) || IsSupplyClassCode(mover.classCode))
        return;
    const uint16_t there = PartyAt(x, y);
    const WeaponRecord* supplier = FindPartyWeapon(there);
    if (!supplier || !IsOwnParty(there) || !ServesTargetClass(supplier->classCode, mover.targetClass, 1))
        return;
    const PartyRecord& party = ThinkParty();
    LetterHex around[6];
    const int count = GridNeighbours(x, y, around);
    for (int i = 0; i < count; ++i) {
        ReachCellRecord& cell = ThinkCell(around[i].x, around[i].y);
        if (Result(cell) != kReachYes || Score(cell) != 0)
            continue;
        Cost(cell) = kSupplyCode;
        if (HoldsNoParty(around[i].x, around[i].y))
            Score(cell) = GoalScore(party.x, party.y, around[i].x, around[i].y);
    }
}

void MarkRefitPlaces(int condition) {
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            if (PartyAt(x, y) == kNoIndex && !SiteAt(x, y))
                continue;
            if (!CarrierTest(x, y) && !SiteTest(x, y, condition))
                SupplyTest(x, y);
        }
    }
}

} // namespace

int ThinkLetterC() {
    const PartyRecord& party = ThinkParty();
    if (IsInsideSite(party) || !(ThinkWeapon().handling & kRefitFlags))
        return 0;
    const int condition = GetPartyCondition();
    if ((condition != 1 && condition != 2) || !CanLeavePosition(party))
        return 0;
    const int points = GetThinkMovePoints(party, ThinkWeapon());
    RunOwnSearch(MultipliedPoints(points, CommandByte(3)));
    MarkRefitPlaces(condition);
    int x = 0;
    int y = 0;
    if (!PickBestHex(kReachYes, 1, &x, &y))
        return 0;
    const uint16_t code = Cost(ThinkCell(x, y));
    RunOwnSearch(points);
    const bool inReach = Result(ThinkCell(x, y)) == kReachYes;
    if (code == kSupplyCode)
        return MoveToward(x, y);
    if (code == kSiteCode)
        return inReach ? IssueStoreOrder(1, x, y) : RouteToward(x, y);
    // Any other code is a carrier's party index; one that names no own party is no carrier.
    if (!IsOwnParty(code))
        return 0;
    return inReach ? IssueLoadOrder(1, x, y, code) : RouteToward(x, y);
}
