#pragma once
// Redrawing the map view after the game changed. Defined with the map view.

// Recomposes and repaints the visible part of the map at once (nothing when there is no view).
void RedrawViewMap();
