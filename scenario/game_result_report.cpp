/*
 * Turns the state in ResultInputs into a verdict and four result codes, and turns amounts into
 * graph coordinates. ComputeResultCodes makes two passes over one array in which kResultNone also
 * means undecided: the first settles nations the computer does not play and hands their codes to
 * allies, the second settles the computer nations still undecided. JudgeGameVerdict works from the
 * same inputs without using those codes. GraphScale picks a scale of the kind that GraphY divides
 * into 50 steps.
 */
#include "scenario/game_result_report.h"

#include <algorithm>

namespace {

constexpr int kNations = 4;
constexpr uint16_t kSurrenderedBit = 0x80;

bool TakesPart(const ResultNation& n) { return n.controller != 0 && n.controller != 1; }
bool HasFallen(const ResultNation& n) { return n.fallTurn != 0; }
// Nations count from 1, so nation 1 is bit 0 and mask 0x5 holds nations 1 and 3. Nation 0 would
// shift by a negative count.
bool HasBit(uint16_t mask, int nation) { return (mask >> (nation - 1)) & 1u; }

// Every other nation with no code yet that takes part, has not fallen and stands in `mask` gets
// the code.
void MarkAlliesWithCode(std::array<int, 4>& codes, const ResultInputs& game, int nation, uint16_t mask, int code) {
    for (int i = 1; i <= kNations; ++i) {
        const ResultNation& other = game.nations[i - 1];
        if (i == nation || codes[i - 1] != kResultNone || !TakesPart(other) || HasFallen(other)) continue;
        if (HasBit(mask, i)) codes[i - 1] = code;
    }
}

} // namespace

int JudgeGameVerdict(const ResultInputs& game) {
    if (game.result != 0) return game.result == 1 ? 1 : 0;
    // Before the turn limit this starts false and the pair loop is skipped. Each pair is visited
    // in both orders, so an alliance bit missing on one side is enough to clear it; a lone
    // survivor has no partner and leaves it true.
    bool allAllied = game.turn >= game.turnLimit;
    for (int a = 1; a <= kNations && allAllied; ++a) {
        const ResultNation& first = game.nations[a - 1];
        if (!TakesPart(first) || HasFallen(first)) continue;
        for (int b = 1; b <= kNations; ++b) {
            const ResultNation& second = game.nations[b - 1];
            if (b == a || !TakesPart(second) || HasFallen(second)) continue;
            if (!HasBit(second.allianceMask, a)) allAllied = false;
        }
    }
    for (const ResultNation& n : game.nations)
        if (n.humanHere && TakesPart(n) && !HasFallen(n)) return allAllied ? 1 : 0;
    return 0;
}

std::array<int, 4> ComputeResultCodes(const ResultInputs& game) {
    std::array<int, 4> codes{};
    const bool atLimit = game.turn >= game.turnLimit;
    int base = atLimit ? kResultDefeat : kResultVictory;
    int counted = 0;
    for (int n = 1; n <= kNations; ++n) {
        const ResultNation& nation = game.nations[n - 1];
        // A code already set here came from an ally earlier in this pass. Such a nation is skipped
        // and does not raise counted.
        if (codes[n - 1] != kResultNone || !TakesPart(nation) || nation.controller == 3) continue;
        if (HasFallen(nation)) {
            if (nation.fallTurn < game.turn) {
                codes[n - 1] = kResultFallen;
            } else {
                codes[n - 1] = kResultDefeat;
                MarkAlliesWithCode(codes, game, n, nation.allianceMask, kResultDefeat);
            }
            continue;
        }
        int code = base;
        // Storing the defeat in base as well carries it into the second pass, where a computer
        // nation may take base.
        if (game.result == 1) code = kResultVictory;
        else if (game.result == 2) code = base = kResultDefeat;
        codes[n - 1] = code;
        MarkAlliesWithCode(codes, game, n, nation.allianceMask, code);
        ++counted;
    }
    const int player = game.player;
    for (int n = 1; n <= kNations; ++n) {
        const ResultNation& nation = game.nations[n - 1];
        if (codes[n - 1] != kResultNone || nation.controller != 3) continue;
        if (HasFallen(nation)) {
            if (nation.fallTurn < game.turn)
                codes[n - 1] = (nation.defeatedBy & kSurrenderedBit) ? kResultSurrendered : kResultFallen;
            else
                codes[n - 1] = kResultDefeat;
            continue;
        }
        if (!atLimit) {
            codes[n - 1] = counted > 0 ? kResultDefeat : base;
            continue;
        }
        const bool allied = player >= 1 && player <= kNations && HasBit(nation.allianceMask, player);
        if (game.result == 1) codes[n - 1] = allied ? kResultVictory : kResultDefeat;
        else if (game.result == 2) codes[n - 1] = allied ? kResultDefeat : kResultVictory;
        else codes[n - 1] = base;
    }
    return codes;
}

int ConquerorOf(int code, uint16_t defeatedBy) {
    if (code != kResultDefeat && code != kResultFallen && code != kResultSurrendered) return 0;
    const int nation = defeatedBy & 0xF;
    return nation >= 1 && nation <= kNations ? nation : 0;
}

int IsPersonRow(uint16_t controller, bool singleGame) {
    if (singleGame) return controller == 2 || controller == 4 ? 1 : 0;
    return controller != 3 ? 1 : 0;
}

int32_t GraphFieldValue(int page, const TurnStatsRecord& record) {
    switch (page) {
    case 1: return record.sitesOwned;
    case 2: return record.income;
    case 3: return record.parties;
    case 4: return record.forceValue;
    case 5: return record.machinesDestroyed;
    case 6: return record.machinesLost;
    case 7: return record.lostValue;
    default: return 0;
    }
}

int64_t GraphScale(int64_t maximum) {
    int64_t scale = 100;
    // The factors alternate between 5 and 2, so a maximum of 1200 passes 500 and 1000 and stops at
    // 5000.
    for (bool five = true; scale < maximum; five = !five) scale *= five ? 5 : 2;
    return scale;
}

int GraphTurnPixels(int turns) { return turns <= 50 ? 10 : 5; }

int GraphY(int64_t value, int64_t scale) {
    // Fifty steps of 6 pixels fill the 300 pixels of the frame. On scale 500 a step is 10, so 123
    // makes 12 steps, 72 pixels and y 248. The lower bound of 1 prevents a division by zero for
    // scales below 50.
    const int64_t step = std::max<int64_t>(scale / 50, 1);
    const int64_t y = kGraphBottom - (std::max<int64_t>(value, 0) / step) * 6;
    return static_cast<int>(std::clamp<int64_t>(y, kGraphTop, kGraphBottom));
}
