#pragma once
// The pieces drawn over terrain tiles by the whole-map prerender.
//   Road sheet ("Road_32.bmp", "Road_16.bmp"): 64 columns, one per join mask with the weights
//   west 1, south-west 2, south-east 4, east 8, north-east 16, north-west 32; rows 0 roads,
//   1 rivers, 2 deep rivers, 3 to 5 the same with the hex frame. Each arm runs from the hex's
//   centre across the side it names, so the pieces of two joined hexes meet on their common side.
//   Beach sheet ("Beach_32.bmp", "Beach_16.bmp"): 12 columns by 2 rows; columns 0 to 5 of row 0
//   are the coast pieces of the sides west, south-west, south-east, east, north-east, north-west
//   of a water hex, row 1 the same with the hex frame.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

ArtImage DrawRoadSheet(const ArtSources& art, int size);
ArtImage DrawBeachSheet(const ArtSources& art, int size);
