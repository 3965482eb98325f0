// Moving toward a goal: a direct step to the reachable hex nearest the goal, and a route that
// follows the long path to the goal as far as this turn's movement points reach.
#include "rules/move_range.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr int kFarPoints = 1000;

int MoveToBestHex() {
    int x = 0;
    int y = 0;
    return PickBestHex(kReachYes, 1, &x, &y) ? IssueMoveOrder(x, y) : 0;
}

// The party's weapon from its hex as the thinking nation, no attack positions.
void SearchFromParty(int points, int skipZones) {
    const PartyRecord& party = ThinkParty();
    RunThinkSearch(party.x, party.y, ThinkWeapon(), points, GetThinkState().nation, 0, skipZones);
}

} // namespace

void ScoreTowardGoal(int goalX, int goalY) {
    RunOwnSearch(GetThinkMovePoints(ThinkParty(), ThinkWeapon()));
    ClearOccupiedMarks(0);
    ClearScores();
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) == kReachYes)
                Score(cell) = GoalScore(goalX, goalY, x, y);
        }
    }
}

int MoveToward(int goalX, int goalY) {
    if (!IsThinkHex(goalX, goalY))
        return 0;
    ScoreTowardGoal(goalX, goalY);
    return MoveToBestHex() ? 1 : RouteToward(goalX, goalY);
}

int RouteToward(int goalX, int goalY) {
    const int points = GetThinkMovePoints(ThinkParty(), ThinkWeapon());
    if (points == 0 || !IsThinkHex(goalX, goalY))
        return 0;
    SearchFromParty(points, 0);
    if (Result(ThinkCell(goalX, goalY)) == kReachYes)
        return 0;
    SearchFromParty(kFarPoints, 0);
    if (Result(ThinkCell(goalX, goalY)) == kReachNone) {
        SearchFromParty(kFarPoints, 1);
        if (Result(ThinkCell(goalX, goalY)) == kReachNone) {
            ScoreTowardGoal(goalX, goalY);
            return MoveToBestHex();
        }
    }
    ThinkState& state = GetThinkState();
    int8_t* steps = reinterpret_cast<int8_t*>(state.pathBuffer);
    const int count = TraceMovePath(state.grid, steps, goalX, goalY);
    SearchFromParty(points, 0);
    const PartyRecord& party = ThinkParty();
    int x = party.x;
    int y = party.y;
    int lastX = x;
    int lastY = y;
    for (int i = 0; i < count; ++i) {
        x += steps[2 * i];
        y += steps[2 * i + 1];
        if (!IsThinkHex(x, y) || Result(ThinkCell(x, y)) != kReachYes)
            break;
        lastX = x;
        lastY = y;
    }
    if (lastX == party.x && lastY == party.y)
        return 0;
    ScoreTowardGoal(lastX, lastY);
    return MoveToBestHex();
}
