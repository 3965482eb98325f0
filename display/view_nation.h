#pragma once
// The nation whose sight the map shows (the map header's viewing nation).
#include "rules/map_view.h"

// Nation 1 to 4 becomes the viewer (any other is ignored); `redraw` redraws the map.
void SetViewNation(int nation, int redraw);
