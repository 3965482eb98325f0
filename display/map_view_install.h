#pragma once
// Puts the map view into the program: its window-table entries (the view, WIN_VIEW, and the HQ
// map, WIN_HQ) and its steps of the game
// flow (geometry, name grids, title, zoom).
void InstallMapView();
