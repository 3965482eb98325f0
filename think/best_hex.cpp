// Picking among scored hexes, the goal score and clearing the hexes parties stand on.
#include <cstdlib>

#include "rules/combat_random.h"
#include "rules/hex_geometry.h"
#include "rules/move_range.h"
#include "rules/nation_predicates.h"
#include "rules/think_armament.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr uint16_t kLowest = 255;

// A tie replaces the pick on the coin, so the later of tied hexes are the likelier picks.
bool TieCoin() {
    // Without abs a negative number would always lose the coin.
    return std::abs(RandomPercent()) % 100 >= 50;
}

} // namespace

// Answers 0 and leaves outX and outY alone when no hex with the key beats the start value, so a
// score of 0 (highest) or 255 (lowest) is never picked.
int PickBestHex(int key, int highest, int* outX, int* outY) {
    const uint16_t start = highest ? 0 : kLowest;
    uint16_t best = start;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) != key)
                continue;
            const uint16_t score = static_cast<uint16_t>(Score(cell) & 0xFF);
            const bool better = highest ? score > best : score < best;
            // With three tied hexes and a fair coin the chances are 1/4, 1/4 and 1/2 in scan
            // order.
            if (!better && !(score == best && best != start && TieCoin()))
                continue;
            best = score;
            *outX = x;
            *outY = y;
            // Set again at each new pick, so the armament matches the hex finally chosen.
            if (key == kReachAttack)
                SetThinkArmament(static_cast<uint16_t>(ChosenValue(cell) & 0xFF));
        }
    }
    return best != start ? 1 : 0;
}

// Nearer is higher: distance 0 scores 126, distance 10 scores 116. Beyond 126 the byte would wrap,
// 127 giving 255.
uint16_t GoalScore(int x1, int y1, int x2, int y2) {
    return static_cast<uint16_t>((126 - HexDistance(x1, y1, x2, y2)) & 0xFF);
}

// Runs after a search has filled the marks and before the pick, as in ScoreTowardGoal; a new
// search would bring the marks back.
void ClearOccupiedMarks(int alliesOnly) {
    const ThinkState& state = GetThinkState();
    for (int n = 1; n <= kNationCount; ++n) {
        if (alliesOnly && !IsSameOrAlliedNation(state.nation, n))
            continue;
        const int first = (n - 1) * kPartiesPerNation;
        for (int u = first; u < first + kPartiesPerNation; ++u) {
            const PartyRecord& party = state.parties[u];
            if (party.weapon != kNoIndex && IsPartyOnMap(party) && IsThinkHex(party.x, party.y))
                Result(ThinkCell(party.x, party.y)) = kReachNone;
        }
    }
}
