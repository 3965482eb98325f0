#pragma once
// The nation whose sight the map shows (the map header's viewing nation).
#include "rules/map_view.h"

// The nation whose parties the information windows and the HQ map show: 0 with no game; in a
// network game this machine's; else the nation on move when a person plays it here (kind 2),
// otherwise the first such nation (5 with none).
int GetViewNation();
// Nation 1 to 4 becomes the viewer (any other is ignored); `redraw` redraws the map.
void SetViewNation(int nation, int redraw);
