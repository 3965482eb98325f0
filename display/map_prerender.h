#pragma once
// The whole-map prerender: the landscape of a map (terrain, coasts, rivers, roads) rendered once
// per game into two 8-bit pictures, one per cell size, kept as "temp.bml" and "temp.bms" for the
// map view to load.
#include <memory>

#include "display/dib_image.h"
#include "display/map_renderer.h"
#include "platform/win_types.h"

// Whole-map image size for 32- or 16-pixel cells: 64 x s + s/2 by 63 x (s - s/4) + s.
int WholeMapWidth(int cellSize);
int WholeMapHeight(int cellSize);

// The sheets of the program folder the prerender reads: the terrain sheets by path, the others
// by name (bitmap resource first, then the program folder).
struct MapSheetFiles {
    MapSheetFiles();
    // The sheets of that cell size.
    MapSheets For(int cellSize);
    DibImage terrain32, terrain16, beach32, beach16, road32, road16, party32, party16;
};

// The index of the table's pure white among entries 0 to 254 (the nearest colour when none is
// exactly white): the ground of the whole-map images.
int WhiteIndexOf(const RGBQUAD* table);

// MapImageBuffer rendered into a new white picture of that cell size with the 256-entry colour
// table: coasts computed, then every hex drawn. Null when the picture cannot be made.
std::unique_ptr<DibImage> RenderWholeMap(int cellSize, const MapSheets& sheets, const RGBQUAD* table);

// Allocates (unless held) and clears MapImageBuffer and the editor's word arrays; 0 when the
// buffer cannot be had.
int PrepareMapRenderer();
// Frees MapImageBuffer. Answers 1.
int ReleaseMapRenderer();

// Renders both whole-map images and writes both files. The map comes from `path` (read raw, its
// 194,572 bytes whatever the header says, when `raw` is 1; else by its magic), or, with a null
// path, from the game now in the tables. The images of an earlier game are removed first, so a
// failure never leaves them to be read as this game's. 1 when both images were written; 0 when
// the map cannot be read or either image cannot be made or written.
int PrerenderMapImages(HWND window, const char* path, int raw);
