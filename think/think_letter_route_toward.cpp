// Letters H and W: a ranged party routes toward the best target of an area around it. H is for
// parties of target class other than 0, W for class 0.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

int RouteTowardTarget() {
    const PartyRecord& party = ThinkParty();
    const uint16_t group = ThinkWeapon().categoryGroup;
    if (group < 3 || group > 5 || IsLaunchedMunition(party) || !IsReadyToFight(party) || !CanLeavePosition(party))
        return 0;
    const int points = MultipliedPoints(GetThinkMovePoints(party, ThinkWeapon()), CommandByte(4));
    ScoreTargetsInArea(points, CommandByte(2));
    int x = 0;
    int y = 0;
    return PickBestHex(kReachAttack, 1, &x, &y) ? RouteToward(x, y) : 0;
}

} // namespace

int ThinkLetterH() {
    if (ThinkWeapon().targetClass == 0 || GetPartyCondition() != 0)
        return 0;
    return RouteTowardTarget();
}

int ThinkLetterW() {
    if (ThinkWeapon().targetClass != 0 || GetPartyCondition() != 0)
        return 0;
    return RouteTowardTarget();
}
