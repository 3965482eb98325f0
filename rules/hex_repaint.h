#pragma once
// Repainting one hex's site into the whole-map image after its owner or state changed. Defined
// with the map view; the caller redraws the map.

void RepaintHexSite(int x, int y);
