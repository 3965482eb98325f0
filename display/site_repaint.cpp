// Repainting one hex's site into the whole-map image after the site changed hands, was destroyed
// or repaired, and the neutral large city that a fallen capital becomes.
#include "display/hex_geometry.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "rules/hex_repaint.h"
#include "rules/site_event_display.h"

namespace {
constexpr int kHarbour = 31;
constexpr int kLargeCity = 28;
constexpr int kNeutral = 0;

// Paints the hex's site with `paint` at its pixel of the whole-map image, then the destroyed
// mark when the hex's site has durability 0.
template <typename Paint>
void RepaintSite(int x, int y, Paint paint) {
    if (x < 0 || x >= kMapGrid || y < 0 || y >= kMapGrid || GetWholeMapImage() == nullptr) return;
    const CellRecord& cell = GetCellTable()[y * kMapGrid + x];
    int px = 0;
    int py = 0;
    HexTopLeft(GetViewCellSize(), x, y, &px, &py);
    paint(cell, px, py);
    if (cell.site < kSiteCount && GetSiteTable()[cell.site].durability == 0) PaintDestroyedMark(px, py);
}
} // namespace

void RepaintHexSite(int x, int y) {
    RepaintSite(x, y, [x, y](const CellRecord& cell, int px, int py) {
        if (cell.terrain == kHarbour) PaintHarbourTile(px, py, x, y, cell.siteOwner);
        else PaintMapSiteTile(px, py, cell.terrain, cell.siteOwner);
    });
}

void PaintFallenCapital(int x, int y) {
    RepaintSite(x, y, [](const CellRecord&, int px, int py) { PaintMapSiteTile(px, py, kLargeCity, kNeutral); });
}
