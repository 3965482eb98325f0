/*
 * Renders the whole map in 32-pixel and in 16-pixel cells and saves each picture as a temporary
 * BMP file. PrerenderMapImages loads the palettes, removes the old pictures, fills the map image
 * buffer from a file or from the running game, renders both sizes and frees the buffer again. The
 * renderer borrows the picture and the sheets only while one size is being drawn.
 */
#include "display/map_prerender.h"

#include <cstring>

#include "display/device_bitmaps.h"
#include "display/map_renderer.h"
#include "display/palettes.h"
#include "display/temp_images.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "scenario/map_accessor.h"
#include "scenario/map_image_buffer.h"

namespace {

constexpr int kRawMode = 2;
constexpr int kMagicMode = 0;

void FillWhite(DibImage& image) {
    const int white = WhiteIndexOf(image.GetInfo()->bmiColors);
    std::memset(image.GetBits(), white, static_cast<size_t>(image.GetStride()) * static_cast<size_t>(image.GetHeight()));
}

// The map into MapImageBuffer: from the file, or the cells of the game in the tables.
bool ReadMapForRender(const char* path, int raw) {
    MapImage* buffer = GetMapImageBuffer();
    if (path != nullptr) return MapAccessor().ReadMapImage(buffer, path, raw ? kRawMode : kMagicMode) != 0;
    const CellRecord* cells = GetCellTable();
    if (cells == nullptr) return false;
    std::memcpy(buffer->cells, cells, sizeof buffer->cells);
    return true;
}

bool RenderAndWrite(int cellSize, const MapSheets& sheets) {
    const std::unique_ptr<DibImage> image = RenderWholeMap(cellSize, sheets, GetGameColorTable());
    return image != nullptr &&
           SaveBitmapAsBmp(TempImagePath(cellSize).c_str(), image->GetBitmap(), GetGameColorTable()) != 0;
}

} // namespace

MapSheetFiles::MapSheetFiles()
    : terrain32(MakeProgramPath("ter32.bmp").c_str()), terrain16(MakeProgramPath("ter16.bmp").c_str()),
      beach32("Beach_32.bmp"), beach16("Beach_16.bmp"), road32("Road_32.bmp"), road16("Road_16.bmp"),
      party32("unit32.bmp"), party16("unit16.bmp") {}

MapSheets MapSheetFiles::For(int cellSize) {
    const bool large = cellSize == 32;
    // Terrain and beach sheets follow the cell size; the road and party sheets are handed over in
    // both sizes.
    return MapSheets{large ? &terrain32 : &terrain16, large ? &beach32 : &beach16, &road32, &road16, &party32, &party16};
}

// The extra half cell makes room for the shifted rows: 64 * 32 + 16 = 2064 pixels.
int WholeMapWidth(int cellSize) { return kMapGrid * cellSize + cellSize / 2; }
// Rows overlap by a quarter cell, so 32-pixel cells give 63 * 24 + 32 = 1544 pixels.
int WholeMapHeight(int cellSize) { return (kMapGrid - 1) * (cellSize - cellSize / 4) + cellSize; }

int WhiteIndexOf(const RGBQUAD* table) {
    int best = 0;
    // One more than the largest possible distance, so the first entry is always accepted. On a tie
    // the lower index stays, and entry 255 is not considered.
    int bestDistance = 3 * 255 * 255 + 1;
    for (int i = 0; i < 255; ++i) {
        const int dr = 255 - table[i].rgbRed;
        const int dg = 255 - table[i].rgbGreen;
        const int db = 255 - table[i].rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::unique_ptr<DibImage> RenderWholeMap(int cellSize, const MapSheets& sheets, const RGBQUAD* table) {
    auto image = std::make_unique<DibImage>(nullptr, WholeMapWidth(cellSize), WholeMapHeight(cellSize), table);
    if (image->GetBits() == nullptr) return nullptr;
    // Mode, tile size and sheets must be set before the coasts are computed and the cells drawn.
    SetRenderMode(0);
    SetRenderTileSize(cellSize);
    SetRenderSheets(image.get(), sheets.terrain, sheets.beach, sheets.road32, sheets.road16, sheets.party32,
                    sheets.party16);
    FillWhite(*image);
    ComputeCoasts();
    RenderAllCells();
    // The renderer holds plain pointers, so they are cleared before the picture passes to the
    // caller, who may free it.
    SetRenderSheets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return image;
}

int PrepareMapRenderer() {
    // After a return of 1 the caller owes a ReleaseMapRenderer, also when a later step fails.
    if (!AllocMapImageBuffer()) return 0;
    EditorWords& words = GetEditorWords();
    std::memset(&words, 0, sizeof words);
    std::memset(GetEditorDirtyCells(), 0, kCellCount * sizeof(uint16_t));
    return 1;
}

int ReleaseMapRenderer() {
    FreeMapImageBuffer();
    return 1;
}

int PrerenderMapImages(HWND window, const char* path, int raw) {
    LoadGamePalettes(window);
    RemoveTempImages();
    if (!PrepareMapRenderer()) return 0;
    if (!ReadMapForRender(path, raw)) {
        ReleaseMapRenderer();
        return 0;
    }
    MapSheetFiles files;
    bool written = RenderAndWrite(32, files.For(32));
    // The call stands left of the && so that the small picture is still written when the large one
    // failed.
    written = RenderAndWrite(16, files.For(16)) && written;
    ReleaseMapRenderer();
    return written ? 1 : 0;
}
