// Attack scoring: every attack position holding a seen hostile party gets the expected kills of
// the thinking party's best armament against it, computed by the battle's own CalcCombatResult
// with the kills cap off so that overkill ranks higher.
#include <algorithm>

#include "rules/armament_choice.h"
#include "rules/combat.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr int kAreaBasePoints = 15;
constexpr uint16_t kLaunchedMunition = 0x0001;
constexpr int kMaxScore = 255;

// Armament kinds an area scoring of extra points 0 lets fire at an adjacent target.
bool FiresAtDistanceOne(uint16_t kind) {
    return kind == 0 || kind == 1 || kind == 7 || kind == 9 || kind == 10;
}

// The best score of the party's armaments against `target` and its slot (score 0: none).
struct SlotScore {
    int score = 0;
    uint16_t slot = 0;
};

SlotScore ScoreTarget(const ThinkState& state, uint16_t target, bool distanceFilter) {
    const PartyRecord& party = state.parties[state.cursor];
    const WeaponRecord& weapon = state.weapons[party.weapon];
    const PartyRecord& defender = state.parties[target];
    const int distance = HexDistance(party.x, party.y, defender.x, defender.y);
    SlotScore best;
    for (int slot = 0; slot < 4; ++slot) {
        const ArmamentRecord& arm = weapon.armaments[slot];
        if (distanceFilter && (distance > arm.range || (distance == 1 && !FiresAtDistanceOne(arm.kind))))
            continue;
        if (!CanArmamentReach(state.cursor, target, slot))
            continue;
        CombatResult attack{};
        CombatResult defence{};
        attack.slot = static_cast<uint8_t>(slot);
        if (!CalcCombatResult(0, state.cursor, target, &attack, &defence, 0))
            continue;
        // The score keeps 8 bits. Kills of 256 and more are held at 255 rather than cut to their
        // low byte, which would rank the deadliest attacks below the weakest (256 kills would
        // score 0 and never be taken).
        const int score = std::min<int>(attack.kills, kMaxScore);
        if (score > best.score) {
            best.score = score;
            best.slot = static_cast<uint16_t>(slot);
        }
    }
    return best;
}

void ScoreTargets(int minScore, bool distanceFilter) {
    ThinkState& state = GetThinkState();
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) != kReachAttack)
                continue;
            const uint16_t target = state.cells[y * kMapGrid + x].party;
            if (target >= kPartyCount || state.parties[target].weapon >= kWeaponCount)
                continue;
            if (IsSameOrAlliedNation(state.nation, GetPartyNation(target)) || !IsPartySighted(target, state.nation) ||
                IsTargetOfOwnMunition(target))
                continue;
            const SlotScore best = ScoreTarget(state, target, distanceFilter);
            if (best.score != 0 && best.score >= minScore) {
                Score(cell) = static_cast<uint16_t>(best.score);
                ChosenValue(cell) = best.slot;
            }
        }
    }
}

void PrepareScores() {
    ClearOccupiedMarks(1);
    ClearScores();
}

// Runs the scoring with the combat switches of the computer set, and clears them afterwards.
void ScoreWithSwitches(int minScore, bool skipReach, bool distanceFilter) {
    SetNoKillsCapFlag(1);
    SetSkipReachCheckFlag(skipReach ? 1 : 0);
    ScoreTargets(minScore, distanceFilter);
    SetNoKillsCapFlag(0);
    SetSkipReachCheckFlag(0);
}

} // namespace

int IsPartySighted(uint16_t party, int nation) {
    const PartyView view = ViewParty(party);
    if (!view || (view.record->status & kPartyNotOnMap))
        return 0;
    return IsHexSeenByNation(view.record->x, view.record->y, nation, view.weapon->targetClass);
}

int IsTargetOfOwnMunition(uint16_t party) {
    const ThinkState& state = GetThinkState();
    for (int u = state.firstParty; u < state.endParty; ++u) {
        const PartyRecord& record = state.parties[u];
        if (record.weapon != kNoIndex && (record.munitionFlags & kLaunchedMunition) &&
            record.destinationOrTarget == party)
            return 1;
    }
    return 0;
}

void ScoreTargetsInArea(int extraPoints, int minScore) {
    ThinkState& state = GetThinkState();
    const PartyRecord& party = ThinkParty();
    RunThinkSearch(party.x, party.y, state.weapons[kProbeWeapon], extraPoints + kAreaBasePoints, state.nation, 1, 0);
    PrepareScores();
    ScoreWithSwitches(minScore, extraPoints != 0, extraPoints == 0);
}

void ScoreTargetsInReach(int points, int minScore) {
    const PartyRecord& party = ThinkParty();
    RunThinkSearch(party.x, party.y, ThinkWeapon(), points, GetThinkState().nation, 1, 0);
    PrepareScores();
    ScoreWithSwitches(minScore <= 3 ? 1 : minScore, true, false);
}
