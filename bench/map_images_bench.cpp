// The map pictures: the whole-map prerender of a 64 x 64 map at both cell sizes (goals 20 ms at
// 32 pixels, 6 ms at 16), the rebuild of the map image of a live game with its sites (3 ms), and
// one party icon into the back buffer (1 µs).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "display/back_buffer.h"
#include "display/drawing_options.h"
#include "display/hex_geometry.h"
#include "display/map_bitmaps.h"
#include "display/map_prerender.h"
#include "display/program_frame.h"
#include "display/whole_map_image.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/win_resources.h"
#include "scenario/image_file_read.h"
#include "scenario/map_image_buffer.h"
#include "tools/art/bmp_writer.h"

// Fixed answers for the display code, which here has no program window to ask: hex frames off,
// strength digits on, no main window.
int IsHexFrameShown() { return 0; }
int IsStrengthDigitShown() { return 1; }
HWND GetMainFrame() { return nullptr; }
// Reports success and does nothing, so a quit request leaves the benchmark process running.
int SendForceQuit() { return 1; }

namespace {

namespace fs = std::filesystem;

// A sheet as busy as real artwork: every pixel opaque but a few transparent corners per tile.
ArtImage BusySheet(int tile, int columns, int rows) {
    ArtImage art(tile * columns, tile * rows, 0);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const int tx = x % tile;
            const int ty = y % tile;
            // Cuts both upper corners of a tile along slanted edges. In a 32-pixel tile the cut
            // covers rows 0 to 7: row 0 is wholly transparent, row 4 keeps tx 8 to 23, row 7 keeps
            // tx 2 to 29.
            const bool corner = ty < tile / 4 && (tx < tile / 2 - 2 * ty || tx >= tile / 2 + 2 * ty);
            // Opaque pixels get 10 to 239, so none can take the transparent value 0 by chance.
            art.At(x, y) = corner ? 0 : static_cast<uint8_t>(10 + (x * 7 + y * 13) % 230);
        }
    return art;
}

// A program folder with busy sheets and map bitmaps, the live game of the test map of 64 hexes.
struct MapImagesFixture {
    MapImagesFixture() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so the string copied afterwards is the
        // name of the folder it made.
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        const auto& palette = GamePalette();
        std::string error;
        const struct {
            const char* name;
            // Tile edge in pixels, then tiles across and down: ter32.bmp becomes 512 x 544 pixels.
            int tile, columns, rows;
        } sheets[] = {{"ter32.bmp", 32, 16, 17},   {"ter16.bmp", 16, 16, 17},   {"Beach_32.bmp", 32, 12, 2},
                      {"Beach_16.bmp", 16, 12, 2}, {"Road_32.bmp", 32, 64, 6},  {"Road_16.bmp", 16, 64, 6},
                      {"unit32.bmp", 32, 24, 25},  {"unit16.bmp", 16, 24, 50},  {"news.bmp", 8, 1, 1},
                      {"res/bitmaps/8012.bmp", 32, 1, 1}, {"res/bitmaps/8013.bmp", 16, 1, 1},
                      {"res/bitmaps/8011.bmp", 4, 34, 19}, {"res/bitmaps/8010.bmp", 32, 7, 1}};
        // Creates `res` as well, and must precede the loop, which writes four of its sheets into
        // this folder.
        fs::create_directories(folder + "/res/bitmaps");
        for (const auto& s : sheets) WriteBmp8(folder + "/" + s.name, BusySheet(s.tile, s.columns, s.rows), palette, &error);
        // Both folders are set before LoadMapBitmaps, so that it works on the sheets just written.
        SetProgramFolder(folder);
        SetResourceFolder(folder + "/res");
        LoadMapBitmaps();
        AllocGameArenas();
        auto file = std::make_unique<EditWorkFile>();
        // The map comes from the built data set, not from the temporary folder.
        ReadAnyImageFile(VELMORA_GAME_DIR "/map/test64.vez", *file);
        // Only cells and sites enter the live game; the map's parties are not copied there.
        std::memcpy(GetCellTable(), file->map.cells, sizeof file->map.cells);
        std::memcpy(GetSiteTable(), file->map.sites, sizeof file->map.sites);
        // Gives weapon 5 an icon number of its own; BM_PartyIconIntoBackBuffer passes the same 5.
        GetWeaponTable()[5].icon32 = 3;
        PrepareMapRenderer();
        *GetMapImageBuffer() = file->map;
    }
    std::string folder;
};

// Built on the first call and shared by the benchmarks below, whichever runs first. They therefore
// leave the game arenas allocated when they end.
MapImagesFixture& Fixture() {
    static MapImagesFixture fixture;
    return fixture;
}

void BM_PrerenderWholeMap(benchmark::State& state) {
    Fixture();
    // The cell size in pixels, 32 or 16, from the Arg values of the registration.
    const int size = static_cast<int>(state.range(0));
    MapSheetFiles sheets;
    for (auto _ : state) benchmark::DoNotOptimize(RenderWholeMap(size, sheets.For(size), GetMapBitmaps().backColors));
}
BENCHMARK(BM_PrerenderWholeMap)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_RebuildMapImage(benchmark::State& state) {
    Fixture();
    // Static, so the images are written once per process, although the function may be entered
    // several times. Fixture() has to run first, as it loads the bitmaps and the map.
    static const int written = PrerenderMapImages(nullptr, nullptr, 0);
    // No return is needed: after SkipWithError the timed loop runs no pass.
    if (!written) state.SkipWithError("the images were not written");
    SetViewCellSize(32);
    CreateBackBuffer(1024, 768);
    for (auto _ : state) RebuildMapImage(GetCellTable());
}
BENCHMARK(BM_RebuildMapImage)->Unit(benchmark::kMillisecond);

void BM_PartyIconIntoBackBuffer(benchmark::State& state) {
    Fixture();
    CreateBackBuffer(1024, 768);
    int x = 0;
    for (auto _ : state) {
        DrawPartyIcon32(x, 100, 5, 2);
        // Steps through 16 places, 0 to 480, then 512 & 511 returns to 0, so x stays well inside
        // the 1024-pixel buffer.
        x = (x + 32) & 511;
    }
}
BENCHMARK(BM_PartyIconIntoBackBuffer)->Unit(benchmark::kNanosecond);

} // namespace
