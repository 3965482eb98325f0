/*
 * Loads the map's bitmaps into one shared set and hands out pointers into it. LoadMapBitmaps
 * empties the set, then loads in a fixed order and stops at the first missing work cell or sheet,
 * which Missing reports to the user. What was loaded by then stays until FreeMapBitmaps or the
 * next load. The getters hand over no ownership, so their pointers end with the set.
 */
#include "display/map_bitmaps.h"

#include "display/bmp_reader.h"
#include "display/device_bitmaps.h"
#include "display/graphics_messages.h"
#include "display/palettes.h"
#include "model/program_folder.h"
#include "platform/dc.h"
#include "platform/palette.h"
#include "platform/win_resources.h"

#include <string>

namespace {

MapBitmaps gBitmaps;

constexpr int kWorkLargeId = 8012;
constexpr int kWorkSmallId = 8013;
constexpr int kMarkersId = 8011;
constexpr int kSitesId = 8010;
constexpr int kDigitsId = 8020;

// A missing or damaged map bitmap stops the start-up; the message names it.
int Missing(const std::string& name) {
    ShowGraphicsMessage("地図の画像 " + name + " が見つからないか、読めません。", "LoadMapBitmaps", GraphicsIcon::Error);
    return 0;
}

// Missing returns 0, so the right-hand side shows the message and makes the result false in one
// expression.
bool Resource(PackedDibPtr& out, int id) {
    out = LoadDibResource(MAKEINTRESOURCE(id));
    return out != nullptr || Missing("resource " + std::to_string(id)) != 0;
}

bool ProgramFile(PackedDibPtr& out, const char* name) {
    out = LoadDibFile(MakeProgramPath(name));
    return out != nullptr || Missing(MakeProgramPath(name)) != 0;
}

// System colours for 0-9 and 246-255 (read right after the system palette was reset), the large
// work cell's game colours for 10-245.
void FillBackColors(const PackedDib& work) {
    ResetSystemPalette();
    PALETTEENTRY system[256]{};
    HDC screen = GetDC(nullptr);
    GetSystemPaletteEntries(screen, 0, 256, system);
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < 256; ++i) {
        // A colour table that ends early is not read past its end: with 16 colours, indexes 16 to
        // 245 take the system's entries too.
        const bool game = i >= 10 && i <= 245 && i < work.ColorCount();
        gBitmaps.backColors[i] = game ? work.Colors()[i]
                                      : RGBQUAD{system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    }
}

} // namespace

int LoadMapBitmaps() {
    FreeMapBitmaps(); // a second load replaces the first
    if (!Resource(gBitmaps.workLarge, kWorkLargeId) || !Resource(gBitmaps.workSmall, kWorkSmallId)) return 0;
    // Dereferences the large work cell, so it must follow that cell's successful load.
    FillBackColors(*gBitmaps.workLarge);
    if (!ProgramFile(gBitmaps.terrain32, "ter32.bmp") || !ProgramFile(gBitmaps.terrain16, "ter16.bmp") ||
        !ProgramFile(gBitmaps.party32, "unit32.bmp") || !ProgramFile(gBitmaps.party16, "unit16.bmp") ||
        !Resource(gBitmaps.markers, kMarkersId) || !Resource(gBitmaps.sites, kSitesId))
        return 0;
    HPALETTE palette = nullptr;
    gBitmaps.digits = LoadBitmapResource(kDigitsId, &palette);
    // The strip's palette is not kept, so its handle is released here.
    if (palette != nullptr) DeleteObject(palette);
    return 1;
}

void FreeMapBitmaps() {
    // The digit strip is a raw handle and needs its own delete; the other bitmaps are freed by
    // their owning pointers when the empty set is assigned.
    if (gBitmaps.digits != nullptr) DeleteObject(gBitmaps.digits);
    gBitmaps = MapBitmaps{};
}

const MapBitmaps& GetMapBitmaps() { return gBitmaps; }

const PackedDib* GetTerrainSheet(int cellSize) {
    return cellSize == 32 ? gBitmaps.terrain32.get() : gBitmaps.terrain16.get();
}

const PackedDib* GetPartySheet(int cellSize) {
    return cellSize == 32 ? gBitmaps.party32.get() : gBitmaps.party16.get();
}

PackedDib* GetWorkCell(int cellSize) { return cellSize == 32 ? gBitmaps.workLarge.get() : gBitmaps.workSmall.get(); }
