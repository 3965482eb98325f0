#pragma once
// Movement range: which hexes a mover reaches with its movement points, at what cost, where
// enemy zones of control stop it, and the path traced back from a reached hex.
#include <cstdint>

#include "model/grid_records.h"
#include "model/weapon_records.h"

// The context of one range computation.
struct ReachQuery {
    ReachCellRecord* grid; // 64 x 64 reach grid
    uint8_t* queue;        // ring-queue space of kReachQueueBytes (16-bit grid indexes y * 64 + x)
    uint16_t startX;
    uint16_t startY;
    const WeaponRecord* weapon; // the mover's weapon
    int16_t movePoints;
    uint16_t nation;        // moving nation 1 to 4
    uint16_t attackRange;   // 1: mark attack positions (3) around the reached hexes
    uint32_t ignoreEnemies; // 1: no zones of control
};

// Reach-grid marks after a computation (ReachCellRecord::mark).
enum ReachMark : uint16_t {
    kReachNone = 0,
    kReachYes = 1,
    kReachZone = 2,   // reached, but inside an enemy zone of control: the move ends there
    kReachAttack = 3, // an attack position next to the reached hexes
};

inline constexpr uint16_t kUnreached = 0xFFFF;
inline constexpr int kMaxPathSteps = 4095;

// Runs the whole computation into query.grid; the query becomes the current one.
void CalcMoveRange(const ReachQuery& query);
// Entry cost and mark 0, accumulated cost unreached, in all 4,096 cells.
void ClearReachGrid(ReachCellRecord* grid);
// Entry cost 0 in all cells (the computer player reuses the word as a score).
void ClearReachMarks(ReachCellRecord* grid);
// Traces the path from (destX, destY) back to the start of the last computation on `grid`,
// each step a hex strictly cheaper than the one before; writes the steps from the start to the
// destination as (dx, dy) signed byte pairs followed by (0, 0) into `steps` (room for
// kMaxPathSteps + 1 pairs) and answers the number of steps.
int TraceMovePath(const ReachCellRecord* grid, int8_t* steps, int destX, int destY);
// 1 when one of the six neighbours of (x, y) was reached by the current computation.
int HasReachedNeighbour(int x, int y);
// The cost of entering terrain `terrain` for movement type `moveType` with the given site on the
// hex: a destroyed bridge admits infantry only. 0xFFFF for impassable.
uint16_t GetSiteTerrainCost(uint16_t terrain, uint16_t moveType, uint16_t site);
