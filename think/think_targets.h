#pragma once
// Shared tools of the think letters: the target nation, attack scoring by expected kills, the
// pick of the best-scored hex, the goal score and the moves toward a goal. All work on the reach
// grid of the think state and on the cursor party.
#include <cstdint>

// Chooses the nation to advance on and its HQ (see ThinkState). Without a candidate the previous
// choice stays.
void ChooseTargetNation();
// Attack scoring with the probe weapon from the party's hex (`extraPoints` + 15 points): every
// attack-position hex holding a seen hostile party gets the best kills score of the party's
// armaments (at least `minScore`) as its score and that slot as its chosen value.
void ScoreTargetsInArea(int extraPoints, int minScore);
// The same with the party's own weapon and `points` (a minimum of 3 or less counts as 1).
void ScoreTargetsInReach(int points, int minScore);
// The hex of the highest (`highest` 1) or lowest score among hexes whose result is `key`; ties go
// to a later hex on a coin. With key 3 the pick's chosen value becomes the think armament.
// 1 with (x, y) written; 0 when nothing was picked.
int PickBestHex(int key, int highest, int* x, int* y);
// 126 - hex distance, in 8 bits.
uint16_t GoalScore(int x1, int y1, int x2, int y2);
// Result 0 on the hexes of every party on the map: of the own and allied nations only with
// `alliesOnly`, else of every nation (the mover's own hex too).
void ClearOccupiedMarks(int alliesOnly);
// Own search with the party's move points; every reachable free hex scores GoalScore to the goal.
void ScoreTowardGoal(int goalX, int goalY);
// Moves to the reachable hex nearest the goal; with none, RouteToward. 1 when an order was issued.
int MoveToward(int goalX, int goalY);
// Follows a long path toward the goal as far as this turn's points reach. 1 when an order was
// issued; nothing when the goal is in reach now, or off the grid.
int RouteToward(int goalX, int goalY);
// 1 when `nation` sees the used party `party` on its hex (by its weapon's target class); a
// carried or stowed party is never seen.
int IsPartySighted(uint16_t party, int nation);
// 1 when a launched munition of the thinking nation has `party` as its target.
int IsTargetOfOwnMunition(uint16_t party);
