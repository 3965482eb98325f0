#include "display/map_bitmaps.h"

#include "display/bmp_reader.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "model/program_folder.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/palette.h"
#include "platform/win_resources.h"

namespace {

MapBitmaps gBitmaps;

constexpr int kWorkLargeId = 8012;
constexpr int kWorkSmallId = 8013;
constexpr int kMarkersId = 8011;
constexpr int kSitesId = 8010;
constexpr int kDigitsId = 8020;

PackedDibPtr Resource(int id) { return LoadDibResource(MAKEINTRESOURCE(id)); }
PackedDibPtr ProgramFile(const char* name) { return LoadDibFile(MakeProgramPath(name)); }

// System colours for 0-9 and 246-255 (read right after the system palette was reset), the large
// work cell's game colours for 10-245.
void FillBackColors(const PackedDib& work) {
    ResetSystemPalette();
    PALETTEENTRY system[256]{};
    HDC screen = GetDC(nullptr);
    GetSystemPaletteEntries(screen, 0, 256, system);
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < 256; ++i) {
        const bool game = i >= 10 && i <= 245 && i < work.ColorCount();
        gBitmaps.backColors[i] = game ? work.Colors()[i]
                                      : RGBQUAD{system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    }
}

} // namespace

int LoadMapBitmaps() {
    gBitmaps.workLarge = Resource(kWorkLargeId);
    gBitmaps.workSmall = Resource(kWorkSmallId);
    if (!gBitmaps.workLarge || !gBitmaps.workSmall) return 0;
    FillBackColors(*gBitmaps.workLarge);
    PackedDibPtr MapBitmaps::*const sheets[] = {&MapBitmaps::terrain32, &MapBitmaps::terrain16, &MapBitmaps::party32,
                                                &MapBitmaps::party16};
    const char* const names[] = {"ter32.bmp", "ter16.bmp", "unit32.bmp", "unit16.bmp"};
    for (int i = 0; i < 4; ++i) {
        gBitmaps.*sheets[i] = ProgramFile(names[i]);
        if (!(gBitmaps.*sheets[i])) return 0;
    }
    gBitmaps.markers = Resource(kMarkersId);
    if (!gBitmaps.markers) return 0;
    gBitmaps.sites = Resource(kSitesId);
    if (!gBitmaps.sites) return 0;
    HPALETTE palette = nullptr;
    gBitmaps.digits = LoadBitmapResource(kDigitsId, &palette);
    if (palette != nullptr) DeleteObject(palette);
    return 1;
}

void FreeMapBitmaps() {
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
