#pragma once
// The built-in table of the 43 terrain types (rows 27 to 42 are the site types).
#include "model/weapon_records.h"

// The constant table, names in CP932; built once on first use.
const TerrainTypeRecord* GetBuiltInTerrainTable();
