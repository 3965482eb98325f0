// Letter F: a close-combat party attacks the best target in reach, moving next to it first when
// it must; in the munition phase a launched munition flies at its target and strikes it.
#include "rules/flow_flags.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/think_armament.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr int kNoDistance = 0x7FFF;

using Hex = LetterHex;

// The reachable neighbour of (x, y) holding no party (the munition's own hex holds it) nearest
// the munition; the first found keeps a tie.
Hex NearestFreeNeighbour(int x, int y) {
    const PartyRecord& party = ThinkParty();
    Hex around[6];
    const int count = GridNeighbours(x, y, around);
    Hex best;
    int bestDistance = kNoDistance;
    for (int i = 0; i < count; ++i) {
        const Hex& n = around[i];
        if (Result(ThinkCell(n.x, n.y)) != kReachYes || !HoldsNoParty(n.x, n.y))
            continue;
        const int distance = HexDistance(party.x, party.y, n.x, n.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    return best;
}

// The hex within `points` of the munition, reached within `points` and holding no party (so not
// its own), nearest the aim.
Hex ChaseHex(int points, int aimX, int aimY) {
    const PartyRecord& party = ThinkParty();
    const HexBox box = BoxAround(party.x, party.y, points);
    Hex best;
    int bestDistance = kNoDistance;
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) == kReachNone || Cost(cell) > points || !HoldsNoParty(x, y))
                continue;
            const int distance = HexDistance(aimX, aimY, x, y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = Hex{x, y};
            }
        }
    }
    return best;
}

int HoldPlace() {
    const PartyRecord& party = ThinkParty();
    return IssueMoveOrder(party.x, party.y);
}

// The munition's flight: to its target party's hex while it still sees the party there or
// elsewhere, to its destination hex when it has no target party.
int FlyMunition(int points) {
    const PartyRecord& munition = ThinkParty();
    const uint16_t target = munition.destinationOrTarget;
    const bool hasTarget = target != kNoIndex;
    int dx = munition.destX;
    int dy = munition.destY;
    if (hasTarget && !(IsThinkHex(dx, dy) && LetterCell(dx, dy).party == target)) {
        const PartyRecord* record = FindUsedParty(target);
        if (!record || !IsPartySighted(target, GetThinkState().nation))
            return HoldPlace();
        dx = record->x;
        dy = record->y;
    }
    // A destination off the grid (a damaged record) gives nothing to fly at.
    if (!IsThinkHex(dx, dy))
        return HoldPlace();
    const Hex strike = NearestFreeNeighbour(dx, dy);
    if (strike.Found()) {
        if (hasTarget)
            return IssueAttackOrder(1, strike.x, strike.y, dx, dy);
        return IssueDestroyOrder(1, strike.x, strike.y, dx, dy);
    }
    const Hex chase = ChaseHex(points, dx, dy);
    return chase.Found() ? IssueMoveOrder(chase.x, chase.y) : 0;
}

// Attacks the candidates best first; after the first attack the party has acted and the order
// execution refuses the rest.
int AttackBest() {
    const PartyRecord& party = ThinkParty();
    int issued = 0;
    for (int round = 0; round < kMapGrid * kMapGrid; ++round) {
        // Counter-fire may have destroyed the party: its freed record names no weapon to read,
        // and no order for it would be carried out.
        if (!FindUsedParty(GetThinkState().cursor))
            break;
        int x = 0;
        int y = 0;
        if (!PickBestHex(kReachAttack, 1, &x, &y))
            break;
        const uint16_t slot = GetThinkArmament();
        const int range = slot < 4 ? ThinkWeapon().armaments[slot].range : 0;
        if (range > 1) {
            if (StandsAlone())
                issued |= IssueAttackOrder(0, kOffMap, kOffMap, x, y);
        } else if (HexDistance(party.x, party.y, x, y) == 1 && StandsAlone()) {
            issued |= IssueAttackOrder(0, kOffMap, kOffMap, x, y);
        } else {
            const Hex from = FirstFreeNeighbour(x, y);
            if (from.Found())
                return issued | IssueAttackOrder(1, from.x, from.y, x, y);
        }
        DropCandidate(x, y);
    }
    return issued;
}

} // namespace

int ThinkLetterF() {
    const PartyRecord& party = ThinkParty();
    const uint16_t group = ThinkWeapon().categoryGroup;
    const bool munitionPhase = IsMunitionPhase() != 0;
    const bool launched = IsLaunchedMunition(party) != 0;
    if (group > 2 || (!launched && GetPartyCondition() != 0))
        return 0;
    // The minimum strength of the command is not asked of a munition in flight.
    const bool ready = munitionPhase ? ThinkAmmoSum(party) > 0 && party.morale > 0 : IsReadyToFight(party) != 0;
    if (!ready || !CanLeavePosition(party) || !IsThinkHex(party.x, party.y))
        return 0;
    if (munitionPhase != launched)
        return 0;
    const int points = GetThinkMovePoints(party, ThinkWeapon());
    ScoreTargetsInReach(points, CommandByte(2));
    Result(ThinkCell(party.x, party.y)) = kReachYes;
    return launched ? FlyMunition(points) : AttackBest();
}
