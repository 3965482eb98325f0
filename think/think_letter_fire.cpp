// Letter E: a ranged party fires from where it stands at the best-scored target.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_state.h"
#include "think/think_targets.h"

int ThinkLetterE() {
    const PartyRecord& party = ThinkParty();
    const uint16_t group = ThinkWeapon().categoryGroup;
    if (group < 3 || group > 5 || IsLaunchedMunition(party) || GetPartyCondition() != 0)
        return 0;
    if (!IsReadyToFight(party))
        return 0;
    // A party that is not on the map still qualifies when its hex is vacant and it can leave its
    // position. IsThinkHex comes first because PartyAt indexes the cells with unchecked
    // coordinates.
    const bool placed = IsPartyOnMap(party) ||
                        (IsThinkHex(party.x, party.y) && PartyAt(party.x, party.y) == kNoIndex && CanLeavePosition(party));
    if (!placed)
        return 0;
    // Zero points, since the party does not move; H and W give the same scan their multiplied
    // movement points.
    ScoreTargetsInArea(0, CommandByte(2));
    int x = 0;
    int y = 0;
    if (!PickBestHex(kReachAttack, 1, &x, &y))
        return 0;
    return IssueAttackOrder(0, kOffMap, kOffMap, x, y);
}
