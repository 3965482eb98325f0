#pragma once
// The cells' party words written from the party records.

// Every used party 0 to 799 that is neither carried nor stowed (status & 0x38 is 0) and stands
// on the grid is written into its cell's party word. Cells are not cleared first: a word that
// names a party which moved away stays until a party standing there overwrites it (the move
// state keeps words of its own in cells).
void RebuildCellPartyIndex();
