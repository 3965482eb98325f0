#pragma once
// The whole-map image the map view scrolls over: the prerendered picture of the current cell size
// read back, with the sites of the running game painted on it (site tiles in their owners'
// colours, harbours turned toward their sea, destroyed marks).
#include "display/packed_dib.h"
#include "model/map_records.h"

// Reads the prerendered image of that cell size. When it cannot be read: the message "テンポラ
// リーファイル作成に失敗しました。強制終了します。" captioned with the game title, the forced quit,
// and null.
PackedDibPtr LoadMapImage(int cellSize);
void FreeMapImage();
// The image held now, or null.
PackedDib* GetWholeMapImage();
// Reloads the image for the view's cell size, puts every hex of it into the back buffer, and
// paints the sites of `cells` (the live cell table) over it.
void RebuildMapImage(const CellRecord* cells);

// Painting into `image` with the tiles of `terrain` (s-pixel tiles). Sites: cells whose owner word
// is not 5; a site type outside 27 to 42 or an owner outside 0 to 4 paints nothing. Harbours
// (type 31) turn toward their sea; a site record whose durability is 0 gets the destroyed mark.
void PaintMapSites(PackedDib* image, const PackedDib* terrain, int cellSize, const CellRecord* cells,
                   const SiteRecord* sites);
// The sea mask of hex (x, y) among `cells` (bit d for a neighbour in the renderer's direction d):
// of sea, else shallow sea, else shallows, else lake; 0 with none.
int HarbourSeaMask(const CellRecord* cells, int x, int y);
// The harbour tile's orientation (0 to 3) of a sea mask.
int HarbourOrientation(int mask);

// The same on the held image with the terrain sheet of the view's cell size, at pixel (x, y).
void PaintMapSiteTile(int x, int y, int siteType, int owner);
void PaintHarbourTile(int x, int y, int hexX, int hexY, int owner);
void PaintDestroyedMark(int x, int y);
