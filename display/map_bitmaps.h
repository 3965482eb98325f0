#pragma once
// The map bitmaps, loaded once at start-up and held until exit: the two work cells of the sprite
// copies, the terrain and party sheets of both cell sizes, the marker sheet, the site sheet and
// the strength-digit strip, with the back buffer's colour table.
#include "display/packed_dib.h"
#include "platform/gdi_types.h"

struct MapBitmaps {
    PackedDibPtr workLarge;  // resource 8012, 32 x 32
    PackedDibPtr workSmall;  // resource 8013, 16 x 16
    PackedDibPtr terrain32;  // "ter32.bmp"
    PackedDibPtr terrain16;  // "ter16.bmp"
    PackedDibPtr party32;    // "unit32.bmp"
    PackedDibPtr party16;    // "unit16.bmp"
    PackedDibPtr markers;    // resource 8011
    PackedDibPtr sites;      // resource 8010
    HBITMAP digits = nullptr; // resource 8020, a device bitmap
    RGBQUAD backColors[256]{}; // 0-9 and 246-255 the system's, 10-245 the large work cell's
};

// Loads them in order: work cells, the back buffer's colours, terrain sheets, party sheets,
// marker sheet, site sheet, digit strip. 0 at once when a work cell or a sheet is missing (the
// program does not start); a missing digit strip does not stop it.
int LoadMapBitmaps();
void FreeMapBitmaps();
const MapBitmaps& GetMapBitmaps();
// The terrain, party sheet and work cell of a cell size (32, else 16); null when missing.
const PackedDib* GetTerrainSheet(int cellSize);
const PackedDib* GetPartySheet(int cellSize);
PackedDib* GetWorkCell(int cellSize);
