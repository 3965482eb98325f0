#pragma once
// Starting the computer player. Defined by the computer player.
#include <cstdint>

#include "model/grid_records.h"

// Prepares a think run for the nation on move on the reach grid and the work area. 0 when there
// is nothing to do, so the phase passes at once.
int StartThink(ReachCellRecord* grid, uint8_t* workArea);
