#pragma once
// The range searches of the computer player: runs of CalcMoveRange on the reach grid of the think
// state, with the queue in the think work area, and access to the grid words as the computer uses
// them (chosen value, score, result, cost).
#include <cstdint>

#include "model/game_arenas.h"

// The weapon record every search not about a party's own movement uses as its mover.
inline constexpr uint16_t kProbeWeapon = 67;

// One search into the think state's grid from (x, y) with `weapon`, `points` movement points as
// `nation`; `attack` marks attack positions (result 3), `skipZones` ignores enemy zones. A start
// off the grid reaches nothing (every result 0, every cost 0xFFFF).
void RunThinkSearch(int x, int y, const WeaponRecord& weapon, int points, int nation, int attack, int skipZones);
// The search of the cursor party's own movement: from its hex, its weapon, `points`, the thinking
// nation, no attack positions, zones on; then every score word is cleared.
void RunOwnSearch(int points);

// The grid cell of (x, y); callers pass hexes on the grid only.
ReachCellRecord& ThinkCell(int x, int y);
// Words of the cell as the computer player names them.
inline uint16_t& ChosenValue(ReachCellRecord& cell) { return cell.value; }
inline uint16_t& Score(ReachCellRecord& cell) { return cell.entryCost; }
inline uint16_t& Result(ReachCellRecord& cell) { return cell.mark; }
inline uint16_t& Cost(ReachCellRecord& cell) { return cell.cost; }
// Score word := 0 in every cell.
void ClearScores();
