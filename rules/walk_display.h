#pragma once
// The step-by-step redraw of a walking party. Defined with the map view.

// Redraws the single hex (x, y) of the map view from the cells as they stand now (the walking
// party's icon included when the cell names it).
void RedrawViewCell(int x, int y);
