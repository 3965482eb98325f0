// Letters B, N, O, Q and R: advance on the target nation's HQ; N and O first defend the own HQ
// while an enemy stands near it.
#include "rules/nation_predicates.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

bool InGroups(uint16_t first, uint16_t last) {
    const uint16_t group = ThinkWeapon().categoryGroup;
    return group >= first && group <= last;
}

int AdvanceOrDefend(int defend) {
    const PartyRecord& party = ThinkParty();
    if (IsLaunchedMunition(party) || !CanLeavePosition(party))
        return 0;
    const ThinkState& state = GetThinkState();
    if (defend && state.nearThreat)
        return MoveToward(state.homeX, state.homeY);
    // Without a chosen target nation, or with its HQ off the grid, there is nothing to advance on.
    const NationRecord* target = GetNationRecord(state.targetNation);
    if (!target || !IsThinkHex(target->hqX, target->hqY))
        return 0;
    return RouteToward(target->hqX, target->hqY);
}

int FitIn(uint16_t first, uint16_t last, int defend) {
    if (!InGroups(first, last) || GetPartyCondition() != 0)
        return 0;
    return AdvanceOrDefend(defend);
}

} // namespace

int ThinkLetterB() {
    return FitIn(10, 10, 0);
}

int ThinkLetterN() {
    return FitIn(0, 2, 1);
}

int ThinkLetterO() {
    return FitIn(3, 5, 1);
}

int ThinkLetterQ() {
    return FitIn(6, 6, 0);
}

int ThinkLetterR() {
    return GetPartyCondition() == 0 ? AdvanceOrDefend(0) : 0;
}
