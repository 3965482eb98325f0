#pragma once
// Puts the map view into the program: its window-table entry (WIN_VIEW) and its steps of the game
// flow (geometry, title, zoom).
void InstallMapView();
