/*
 * Runs range searches into the one reach grid of the think state, so a new search replaces the
 * results of the one before. RunOwnSearch takes its start and weapon from the cursor party;
 * callers then read the cells through ThinkCell.
 */
#include "think/think_search.h"

#include <algorithm>

#include "rules/move_range.h"
#include "think/think_state.h"

void RunThinkSearch(int x, int y, const WeaponRecord& weapon, int points, int nation, int attack, int skipZones) {
    ThinkState& state = GetThinkState();
    // The grid is emptied so that a caller cannot read results left by an earlier search.
    if (!IsThinkHex(x, y)) {
        ClearReachGrid(state.grid);
        return;
    }
    ReachQuery query{};
    query.grid = state.grid;
    query.queue = state.workArea;
    query.startX = static_cast<uint16_t>(x);
    query.startY = static_cast<uint16_t>(y);
    query.weapon = &weapon;
    // Products of movement points and multipliers can pass the 16-bit signed range: they mean
    // "very far", not a negative budget.
    query.movePoints = static_cast<int16_t>(std::clamp(points, 0, 32767));
    query.nation = static_cast<uint16_t>(nation);
    query.attackRange = static_cast<uint16_t>(attack ? 1 : 0);
    query.ignoreEnemies = skipZones ? 1u : 0u;
    CalcMoveRange(query);
}

void RunOwnSearch(int points) {
    const PartyRecord& party = ThinkParty();
    RunThinkSearch(party.x, party.y, ThinkWeapon(), points, GetThinkState().nation, 0, 0);
    ClearScores();
}

ReachCellRecord& ThinkCell(int x, int y) {
    // Cells lie row by row and the range is not checked here: (3, 2) is index 2 x 64 + 3 = 131.
    return GetThinkState().grid[y * kMapGrid + x];
}

void ClearScores() {
    ClearReachMarks(GetThinkState().grid);
}
