/*
 * Keeps the one 8-bit picture the map view is composed in and puts keyed or masked sprites into
 * it. The state sits in a single record whose `bits` pointer tells whether there is a buffer; the
 * drawing code returns early while it is null. CreateBackBuffer has to run before any drawing and
 * may run again for a new size, keeping the DC and swapping the bitmap. Marks and party icons end
 * in one keyed blit, while map hexes and the inversion go through the hex mask.
 */
#include "display/back_buffer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/blitters.h"
#include "display/canvas_copy.h"
#include "display/drawing_options.h"
#include "display/hex_geometry.h"
#include "display/map_bitmaps.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/wing.h"
#include "rules/weapon_access.h"

namespace {

struct BackBuffer {
    // Header and 256 colour entries in one block, because BITMAPINFO itself declares room for a
    // single entry.
    std::vector<uint8_t> info = std::vector<uint8_t>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC was created with. It is selected back before the DC goes, since GDI does
    // not delete a bitmap that is still selected.
    HGDIOBJ firstBitmap = nullptr;
    uint8_t* bits = nullptr;
    int orientation = 1; // +1 bottom-up, -1 top-down
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};
BackBuffer gBuffer;

constexpr int kActionPhase = 5;
constexpr int kKey = 0;
constexpr int kFogKey = 255;
constexpr int kMaskInside = 255;
constexpr int kIconBlockTiles = 6; // a nation's block is six tiles wide
constexpr int kIconRowLimit = 800;

// A mark of the marker sheet: its 32- and 16-pixel sources (width 0: not drawn at that size),
// its place in the hex and its key.
struct Mark {
    int x32, y32, w32, h32;
    int x16, y16, w16, h16;
    int dx, dy;
    int key;
};
constexpr Mark kTargetMark{0, 12, 32, 32, 64, 12, 16, 16, 0, 0, kKey};
constexpr Mark kCursorMark{32, 12, 32, 32, 80, 12, 16, 16, 0, 0, kKey};
constexpr Mark kActedMark{96, 12, 8, 9, 0, 0, 0, 0, 2, 16, kKey};
constexpr Mark kReachShade{0, 44, 32, 32, 32, 44, 16, 16, 0, 0, kKey};
constexpr Mark kFogShade{56, 44, 32, 32, 120, 44, 16, 16, 0, 0, kFogKey};
constexpr Mark kCargoMark{120, 0, 16, 12, 0, 0, 0, 0, 8, 0, kKey};
// The hex mask (255 inside the hex) of each size.
constexpr POINT kHexMask32{88, 44};
constexpr POINT kHexMask16{120, 60};

POINT HexMaskOf(int s) { return s == 32 ? kHexMask32 : kHexMask16; }

bool HasBuffer() { return gBuffer.bits != nullptr; }

void BlitIntoBuffer(int x, int y, int w, int h, const PackedDib* src, int sx, int sy, int key) {
    if (!HasBuffer() || src == nullptr) return;
    ClipBlitDib(&gBuffer.Info()->bmiHeader, gBuffer.bits, x, y, w, h, src->Bits(), src->Header(), sx, sy, key, 1);
}

// The offsets count from the hex's top-left pixel: the acted mark lands 2 right and 16 down at
// 32-pixel cells, and at 16-pixel cells its width of 0 ends the call.
void DrawMark(int hexX, int hexY, const Mark& mark) {
    const int s = GetViewCellSize();
    const bool large = s == 32;
    const int w = large ? mark.w32 : mark.w16;
    if (w == 0) return;
    int x = 0;
    int y = 0;
    HexToPixel(hexX, hexY, &x, &y);
    BlitIntoBuffer(x + mark.dx, y + mark.dy, w, large ? mark.h32 : mark.h16, GetMapBitmaps().markers.get(),
                   large ? mark.x32 : mark.x16, large ? mark.y32 : mark.y16, mark.key);
}

void DrawPartyIcon(int s, int x, int y, uint16_t weapon, int nation) {
    const PackedDib* sheet = GetPartySheet(s);
    PackedDib* cell = GetWorkCell(s);
    const WeaponRecord* record = FindWeapon(weapon);
    if (!HasBuffer() || sheet == nullptr || cell == nullptr || record == nullptr || nation < 1 || nation > 4) return;
    int row = s == 32 ? record->icon32 : record->icon16;
    // At 32 pixels row 24 (768) still passes and row 25 (800) becomes row 0; at 16 pixels the
    // first row to do so is 50.
    if (row * s >= kIconRowLimit) row = 0;
    // Blocks lie side by side by nation: nation 3 at 32 pixels starts at x 2 * 6 * 32 = 384.
    const int sx = (nation - 1) * kIconBlockTiles * s;
    if ((row + 1) * s > sheet->Height() || sx + s > sheet->Width()) return;
    // The work cell is shared, so whatever it held is overwritten by each icon.
    CopyPackedRect(cell, 0, 0, s, s, sheet, sx, row * s);
    BlitIntoBuffer(x, y, s, s, cell, 0, 0, kKey);
}

} // namespace

// The DC stays the same from one size to the next, but the pixels move, so a pointer from
// GetBackBufferBits must be fetched again after this call.
HDC CreateBackBuffer(int width, int height) {
    BITMAPINFO* info = gBuffer.Info();
    if (gBuffer.dc == nullptr) {
        BITMAPINFOHEADER& h = info->bmiHeader;
        // The recommended format is taken only if it is uncompressed with one byte to a pixel,
        // which the row size computed below relies on. Otherwise the header is built by hand,
        // bottom-up. This is settled once, while there is no DC, and later sizes keep the
        // orientation.
        if (WinGRecommendDIBFormat(info) && h.biBitCount == 8 && h.biCompression == BI_RGB) {
            gBuffer.orientation = h.biHeight < 0 ? -1 : 1;
        } else {
            h = BITMAPINFOHEADER{};
            h.biSize = sizeof(BITMAPINFOHEADER);
            h.biPlanes = 1;
            h.biBitCount = 8;
            h.biCompression = BI_RGB;
            gBuffer.orientation = 1;
        }
        gBuffer.dc = WinGCreateDC();
    }
    std::memcpy(info->bmiColors, GetMapBitmaps().backColors, sizeof GetMapBitmaps().backColors);
    info->bmiHeader.biWidth = width;
    // The sign carries the row order: 768 rows stored top first become -768.
    info->bmiHeader.biHeight = height * gBuffer.orientation;
    info->bmiHeader.biClrUsed = 256;
    void* bits = nullptr;
    HBITMAP bitmap = WinGCreateBitmap(gBuffer.dc, info, &bits);
    // Selecting the new bitmap releases the old one from the DC, and only then can the old one be
    // deleted. The first time, what comes back is the DC's own bitmap, which is kept for
    // FreeBackBuffer.
    HGDIOBJ replaced = SelectObject(gBuffer.dc, bitmap);
    if (gBuffer.bitmap == nullptr) gBuffer.firstBitmap = replaced;
    else DeleteObject(gBuffer.bitmap);
    gBuffer.bitmap = bitmap;
    gBuffer.bits = static_cast<uint8_t*>(bits);
    // Padding bytes are cleared too: a width of 1022 takes 1024 bytes a row. The height may be
    // given with either sign here.
    if (gBuffer.bits != nullptr)
        std::memset(gBuffer.bits, 0, static_cast<size_t>((width + 3) & ~3) * static_cast<size_t>(std::abs(height)));
    return gBuffer.dc;
}

void FreeBackBuffer(HDC dc) {
    // Only the current buffer's DC is accepted, so a second call with the same handle does
    // nothing.
    if (dc == nullptr || dc != gBuffer.dc) return;
    SelectObject(dc, gBuffer.firstBitmap);
    if (gBuffer.bitmap != nullptr) DeleteObject(gBuffer.bitmap);
    DeleteDC(dc);
    gBuffer.dc = nullptr;
    gBuffer.bitmap = nullptr;
    gBuffer.firstBitmap = nullptr;
    gBuffer.bits = nullptr;
}

void FreeViewImages() {
    FreeBackBuffer(gBuffer.dc);
    FreeMapImage();
}

// The header's storage exists even without a bitmap, so it is handed out only together with
// pixels.
const BITMAPINFOHEADER* GetBackBufferHeader() { return HasBuffer() ? &gBuffer.Info()->bmiHeader : nullptr; }
uint8_t* GetBackBufferBits() { return gBuffer.bits; }

void DrawPartyIcon32(int x, int y, uint16_t weapon, int nation) { DrawPartyIcon(32, x, y, weapon, nation); }
void DrawPartyIcon16(int x, int y, uint16_t weapon, int nation) { DrawPartyIcon(16, x, y, weapon, nation); }

void DrawActedMark(int x, int y) { DrawMark(x, y, kActedMark); }

void DrawReachShade(int x, int y) {
    const MapHeader* header = GetMapHeader();
    if (header != nullptr && header->phase == kActionPhase) DrawMark(x, y, kReachShade);
}

void DrawFogShade(int x, int y) { DrawMark(x, y, kFogShade); }
void DrawTargetMark(int x, int y) { DrawMark(x, y, kTargetMark); }
void DrawHexCursorMark(int x, int y) { DrawMark(x, y, kCursorMark); }

void DrawHexMarks(int x, int y, int strength, int carries, int siteHoldsParty, int acted) {
    if (GetViewCellSize() != 32) return;
    if (strength >= 1 && strength <= 10 && IsStrengthDigitShown()) {
        // The digits stand in a row of 12-pixel cells starting with 1, so strength 7 is read at x
        // 72.
        const Mark digit{12 * (strength - 1), 0, 12, 12, 0, 0, 0, 0, 20, 16, kKey};
        DrawMark(x, y, digit);
    }
    // Both flags put the same mark in the same place, so a hex with both looks like a hex with
    // one.
    if (carries) DrawMark(x, y, kCargoMark);
    if (siteHoldsParty) DrawMark(x, y, kCargoMark);
    if (acted) DrawMark(x, y, kActedMark);
}

void InvertHexMark(HDC dc, int x, int y) {
    const PackedDib* markers = GetMapBitmaps().markers.get();
    if (!HasBuffer() || markers == nullptr) return;
    const int s = GetViewCellSize();
    int px = 0;
    int py = 0;
    HexToPixel(x, y, &px, &py);
    const POINT mask = HexMaskOf(s);
    ClipInvertDib(&gBuffer.Info()->bmiHeader, gBuffer.bits, px, py, s, s, markers->Bits(), markers->Header(), mask.x,
                  mask.y, kKey);
    // With no DC the buffer is still inverted; only the copy to the screen is left out. The
    // second, restoring call has to be made at the same view origin and cell size.
    if (dc == nullptr) return;
    WinGBitBlt(dc, px, py, s, s, gBuffer.dc, px, py);
    MarkCanvasStale(RECT{px, py, px + s, py + s}); // copied with the DC's colours, not the canvas copy's
}

void DrawMapHexToBackBuffer(int x, int y) {
    const int s = GetViewCellSize();
    const PackedDib* image = GetWholeMapImage();
    const PackedDib* markers = GetMapBitmaps().markers.get();
    if (!HasBuffer() || image == nullptr || markers == nullptr) return;
    int px = 0;
    int py = 0;
    HexToPixel(x, y, &px, &py);
    const BITMAPINFOHEADER& buffer = gBuffer.Info()->bmiHeader;
    // Only hexes wholly outside are dropped. At 32-pixel cells a hex at px = -31 still has one
    // column inside and is left to the blit's clipping.
    if (px >= buffer.biWidth || py >= std::abs(buffer.biHeight) || px + s <= 0 || py + s <= 0) return;
    // The image is read at the hex's map pixel (the view's origin added), the buffer written at
    // its view pixel.
    const ViewGeometry& view = GetViewGeometry();
    int mapX = 0;
    int mapY = 0;
    // With the origin at column 10, row 20, view hex (2, 3) is read from map hex (12, 23).
    HexTopLeft(s, x + view.originColumn, y + view.originRow, &mapX, &mapY);
    // Straight from the image under the hex mask: a map pixel of index 0 shows as itself, never as
    // a hole that would let stale buffer content through.
    const POINT mask = HexMaskOf(s);
    ClipBlitDibMasked(&buffer, gBuffer.bits, px, py, s, s, image, mapX, mapY, markers, mask.x, mask.y, kMaskInside);
}
