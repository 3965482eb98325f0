// Letter D: a supply party stays beside a party it serves, or goes where most own parties are.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

// The own parties other than the supply party itself on the six neighbours of (x, y); with
// `servedOnly` only those it serves.
int CountOwnNeighbours(int x, int y, bool servedOnly) {
    const uint16_t self = GetThinkState().cursor;
    const uint16_t code = ThinkWeapon().classCode;
    LetterHex around[6];
    const int neighbours = GridNeighbours(x, y, around);
    int count = 0;
    for (int i = 0; i < neighbours; ++i) {
        const uint16_t there = PartyAt(around[i].x, around[i].y);
        if (there == self || !IsOwnParty(there))
            continue;
        if (!servedOnly || ServesTargetClass(code, FindPartyWeapon(there)->targetClass, 0))
            ++count;
    }
    return count;
}

} // namespace

int ThinkLetterD() {
    if (!IsSupplyClassCode(ThinkWeapon().classCode))
        return 0;
    const PartyRecord& party = ThinkParty();
    if (IsThinkHex(party.x, party.y) && CountOwnNeighbours(party.x, party.y, true) > 0)
        return IssueMoveOrder(party.x, party.y); // holds its place
    if (!CanLeavePosition(party))
        return 0;
    RunOwnSearch(CommandByte(3));
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) == kReachYes && PartyAt(x, y) == kNoIndex)
                Score(cell) = static_cast<uint16_t>(CountOwnNeighbours(x, y, false));
        }
    }
    int x = 0;
    int y = 0;
    if (!PickBestHex(kReachYes, 1, &x, &y))
        return 0;
    RunOwnSearch(GetThinkMovePoints(party, ThinkWeapon()));
    if (Result(ThinkCell(x, y)) == kReachYes && PartyAt(x, y) == kNoIndex)
        return IssueMoveOrder(x, y);
    return RouteToward(x, y);
}
