/*
 * Draws 32-pixel map tiles into a device context. A type becomes a sheet column and row, the tile
 * is copied from the packed sheet into the large work cell, and the cell is turned into a
 * temporary bitmap and blitted with black transparent. Strip tiles and digits skip the work cell
 * and blit straight from device bitmaps.
 */
#include "display/map_icons.h"

#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/device_bitmaps.h"
#include "display/map_bitmaps.h"
#include "display/palettes.h"
#include "model/program_folder.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/palette.h"
#include "rules/weapon_access.h"

namespace {

constexpr int kTile = 32;
constexpr int kFirstSite = 27;
constexpr int kLastSite = 42;
constexpr int kMissileBase = 38;
constexpr int kFortress = 41;
constexpr uint16_t kFirstMissileWeapon = 583;
constexpr uint16_t kLastMissileWeapon = 589;
constexpr uint16_t kFortressWeapon = 590;
constexpr int kNoWeapon = 255;

// The large work cell as a device bitmap, drawn with black transparent.
void BlitWorkCell(HDC dc, int x, int y, PackedDib* cell) {
    // The bitmap belongs to this function and lives for one blit only; if the conversion fails,
    // nothing is drawn.
    HBITMAP bitmap = CreateBitmapFromDib(cell, GetGamePalette(), DIB_RGB_COLORS);
    if (bitmap == nullptr) return;
    BlitBitmapTransparent(dc, x, y, bitmap, 0, 0, kTile, kTile);
    DeleteObject(bitmap);
}

// A tile of a sheet through the large work cell.
void DrawSheetTile(HDC dc, int x, int y, const PackedDib* sheet, int sx, int sy) {
    PackedDib* cell = GetWorkCell(kTile);
    if (dc == nullptr || sheet == nullptr || cell == nullptr) return;
    // A tile that would reach past the sheet is dropped whole, so the copy reads no pixels outside
    // it. A tile at sy = 768 needs a sheet at least 800 high.
    if (sx < 0 || sy < 0 || sx + kTile > sheet->Width() || sy + kTile > sheet->Height()) return;
    CopyPackedRect(cell, 0, 0, kTile, kTile, sheet, sx, sy);
    BlitWorkCell(dc, x, y, cell);
}

} // namespace

bool TileOf(int terrain, int siteRow, int* column, int* row) {
    if (terrain >= 1 && terrain <= 15) {
        *column = terrain - 1;
        *row = 0;
    } else if (terrain >= 16 && terrain <= 26) {
        *column = terrain - 16;
        *row = 1;
    } else if (terrain >= kFirstSite && terrain <= kLastSite) {
        *column = terrain - kFirstSite;
        *row = siteRow;
    } else {
        return false;
    }
    return true;
}

void DrawTerrainIconDC(HDC dc, int x, int y, int terrain, int owner) {
    int column = 0;
    int row = 0;
    // Terrain 30 with owner 3 gives column 3, row 5, so the tile is taken from pixel (96, 160).
    if (!TileOf(terrain, owner >= 0 && owner <= 4 ? 2 + owner : 0, &column, &row)) return;
    DrawSheetTile(dc, x, y, GetTerrainSheet(kTile), column * kTile, row * kTile);
}

void DrawSiteIconDC(HDC dc, int x, int y, int terrain, int owner) { DrawTerrainIconDC(dc, x, y, terrain, owner); }

void DrawPartyIconDC(HDC dc, int x, int y, uint16_t weapon, int nation) {
    // These weapons are drawn as sites before the weapon table is consulted, so they need no
    // record, and the nation simply serves as the owner.
    if (weapon >= kFirstMissileWeapon && weapon <= kLastMissileWeapon) {
        DrawTerrainIconDC(dc, x, y, kMissileBase, nation);
        return;
    }
    if (weapon == kFortressWeapon) {
        DrawTerrainIconDC(dc, x, y, kFortress, nation);
        return;
    }
    const WeaponRecord* record = FindWeapon(weapon);
    if (record == nullptr || nation < 1 || nation > 4) return;
    // An icon row of 25 or more falls back to row 0: 25 * 32 is 800, while 24 gives 768 and is
    // kept.
    const int row = record->icon32 * kTile >= 800 ? 0 : record->icon32;
    // Each nation's icons begin six tiles (192 pixels) after the previous nation's, so nation 3
    // starts at 384.
    DrawSheetTile(dc, x, y, GetPartySheet(kTile), (nation - 1) * 6 * kTile, row * kTile);
}

void DrawTileFromStrip(HDC dc, int x, int y, int terrain, int owner, HBITMAP strip) {
    int column = 0;
    int row = 0;
    if (strip == nullptr || !TileOf(terrain, owner >= 1 && owner <= 4 ? 2 + owner : 2, &column, &row)) return;
    BlitBitmapTransparent(dc, x, y, strip, column * kTile, row * kTile, kTile, kTile);
}

void DrawStrengthDigit(HDC dc, int x, int y, int n) {
    if (n < 1 || n > 10) return;
    BlitBitmapPart(dc, x, y, GetMapBitmaps().digits, 12 * n - 12, 0, 12, 12);
}

void DrawHexPreview(HDC dc, int x, int y, int terrain, int owner, int weapon, int nation) {
    if (dc == nullptr) return;
    HPALETTE palette = nullptr;
    HBITMAP sheet = LoadBitmapFile(MakeProgramPath("ter32.bmp").c_str(), &palette);
    HPALETTE oldPalette = palette != nullptr ? SelectPalette(dc, palette, TRUE) : nullptr;
    if (palette != nullptr) RealizePalette(dc);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Rectangle leaves out its right and bottom edge, so this covers 34 by 34 pixels: a one-pixel
    // frame around the 32-pixel tile.
    Rectangle(dc, x - 1, y - 1, x + 33, y + 33);
    SelectObject(dc, oldBrush);
    DrawTileFromStrip(dc, x, y, terrain, owner, sheet);
    if (weapon != kNoWeapon) DrawPartyIconDC(dc, x, y, static_cast<uint16_t>(weapon), nation);
    // The file's palette must be out of the DC before it is deleted together with the bitmap.
    if (oldPalette != nullptr) SelectPalette(dc, oldPalette, TRUE);
    DeleteBitmapAndPalette(sheet, palette);
}
