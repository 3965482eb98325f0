#pragma once
// Helpers the move operations share: the acting party of the command state and the cells they
// write the party into.
#include <cstdint>

#include "model/game_arenas.h"
#include "rules/cell_info.h"

// The acting party of the command state (empty view when none or a free record).
PartyView ActingParty();
// Writes `party` into the party word of the cell at (x, y); nothing off the grid.
void SetCellParty(int x, int y, uint16_t party);
// Clears the party word of the cell at (x, y) when it names `party`.
void ClearCellPartyIf(int x, int y, uint16_t party);
// The used party standing in the cell word of (x, y), or 0xFFFF.
uint16_t PartyAtHex(int x, int y);
