// Letters G and X: move toward the best target of a longer reach than this turn's, to stand next
// to it for a later attack. G is for parties of target class other than 0, X for class 0.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

int MoveTowardTarget() {
    const PartyRecord& party = ThinkParty();
    const uint16_t group = ThinkWeapon().categoryGroup;
    if (IsLaunchedMunition(party) || group > 2 || !IsReadyToFight(party) || !CanLeavePosition(party) ||
        !IsThinkHex(party.x, party.y))
        return 0;
    const int points = MultipliedPoints(GetThinkMovePoints(party, ThinkWeapon()), CommandByte(4));
    ScoreTargetsInReach(points, CommandByte(2));
    Result(ThinkCell(party.x, party.y)) = kReachYes;
    for (int round = 0; round < kMapGrid * kMapGrid; ++round) {
        int x = 0;
        int y = 0;
        if (!PickBestHex(kReachAttack, 1, &x, &y))
            return 0;
        const LetterHex next = FirstFreeNeighbour(x, y);
        if (next.Found())
            return MoveToward(next.x, next.y);
        DropCandidate(x, y);
    }
    return 0;
}

} // namespace

int ThinkLetterG() {
    if (ThinkWeapon().targetClass == 0 || GetPartyCondition() != 0)
        return 0;
    return MoveTowardTarget();
}

int ThinkLetterX() {
    if (ThinkWeapon().targetClass != 0 || GetPartyCondition() != 0)
        return 0;
    return MoveTowardTarget();
}
