#pragma once
// The terrain sheets "ter32.bmp" and "ter16.bmp": 16 columns by 17 rows of tiles.
//   row 0: terrain 1 to 15 (column type - 1); row 1: terrain 16 to 26 (column type - 16);
//   rows 2 to 6: site types 27 to 42 (column type - 27) of owner 0 (neutral) to 4, each carrying
//   its own ground; row 7, column 15: the destroyed-site mark; rows 8 and 9: rows 0 and 1 with
//   the hex frame; row 15, columns 8 to 11: the neutral harbour in orientations 0 to 3; row 16:
//   the harbour of owner n at column 4 (n - 1) + orientation.
// Its colour table is the game colour table.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

inline constexpr int kTerrainSheetColumns = 16;
inline constexpr int kTerrainSheetRows = 17;

ArtImage DrawTerrainSheet(const ArtSources& art, int size);

// The harbour's orientation 0 to 3 as the angle its sources turn the water side by: 0 sea to the
// south-west and west, 1 east and south-east, 2 north-west, 3 north-east.
int HarbourAngle(int orientation);
