// The choice of the nation the computer advances on: the nearest hostile HQ within a threshold
// drawn from 12 to 15 hexes, else the nearest whose HQ a long probe search from the own HQ
// reaches, else the nearest.
#include "rules/combat_random.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/nation_predicates.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr int kTargetSearchPoints = 1000;
constexpr int kThresholdBase = 12;

struct Candidate {
    int nation = 0;
    int distance = 0;
    bool reached = false;
};

// Among the candidates passing `fits`, the one with the smallest distance; a later one replaces
// the kept one only when strictly nearer. Index -1 when none fits.
template <typename Fits>
int Nearest(const Candidate* candidates, int count, Fits fits) {
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (fits(candidates[i]) && (best < 0 || candidates[i].distance < candidates[best].distance))
            best = i;
    }
    return best;
}

} // namespace

void ChooseTargetNation() {
    ThinkState& state = GetThinkState();
    RunThinkSearch(state.homeX, state.homeY, state.weapons[kProbeWeapon], kTargetSearchPoints, state.nation, 0, 1);
    Candidate candidates[kNationCount];
    int count = 0;
    for (int n = 1; n <= kNationCount; ++n) {
        const NationRecord& record = state.nations[n - 1];
        if (record.controller == kControllerNone || record.controller == kControllerAbsent || record.fallTurn != 0 ||
            n == state.nation || IsSameOrAlliedNation(state.nation, n))
            continue;
        Candidate& c = candidates[count++];
        c.nation = n;
        c.distance = HexDistance(state.homeX, state.homeY, record.hqX, record.hqY);
        // An HQ off the grid is never reached (and is not looked up in the grid).
        c.reached = IsThinkHex(record.hqX, record.hqY) && Cost(ThinkCell(record.hqX, record.hqY)) != kUnreached;
    }
    if (count == 0)
        return;
    int chosen = 0;
    if (count > 1) {
        const int threshold = kThresholdBase + RandomPercent() % 4;
        chosen = Nearest(candidates, count, [&](const Candidate& c) { return c.distance <= threshold; });
        if (chosen < 0)
            chosen = Nearest(candidates, count, [](const Candidate& c) { return c.reached; });
        if (chosen < 0)
            chosen = Nearest(candidates, count, [](const Candidate&) { return true; });
    }
    const Candidate& target = candidates[chosen];
    const NationRecord& record = state.nations[target.nation - 1];
    state.targetNation = static_cast<uint16_t>(target.nation);
    state.targetX = record.hqX;
    state.targetY = record.hqY;
    state.targetReachable = target.reached ? 1 : 0;
}
