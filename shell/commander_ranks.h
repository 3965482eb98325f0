#pragma once
// The commander-rank table of the campaign screens, read from the program's resources, and
// the rank the rank panel shows.
#include "model/commander_rank_record.h"

// Reads the eleven records (custom resource 501, id 7002); 0, with no table, when the resource
// is missing or not 616 bytes long.
int LoadCommanderRankTable();
void FreeCommanderRankTable();
// The current rank := rank 0 to 10 of the table (read first when needed); 1, or 0 for another
// rank or without a table, which keeps the current one.
int SelectRankRecord(int rank);
// The current rank's record; null before a rank is selected or after the table is freed.
const CommanderRankRecord* GetCurrentRankRecord();
