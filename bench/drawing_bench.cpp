// Speed goals of the drawing: showing a part of the whole-map image in a window (at most 1 ms),
// a colour-keyed 32 x 32 tile copy (at most 1 us) and a line of 20 Japanese characters drawn into
// an 8-bit image (at most 50 us).
#include "display/blitters.h"
#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/windows.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Entry i holds blue i, green 255 - i and red i / 2, in RGBQUAD's member order, so no two entries
// are the same colour: entry 100 is blue 100, green 155, red 50.
std::vector<RGBQUAD> RampTable() {
    std::vector<RGBQUAD> t(256);
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    return t;
}

// The static's initialiser registers the class on the first call only. Google Benchmark may run a
// benchmark function several times, and a second RegisterClass of the same name would fail.
const char* BenchWindowClass() {
    static const char* name = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DrawingBenchWindow";
        RegisterClass(&wc);
        return "DrawingBenchWindow";
    }();
    return name;
}

void BM_ShowMapRegionInWindow(benchmark::State& state) {
    const std::vector<RGBQUAD> table = RampTable();
    DibImage map(nullptr, 2064, 1544, table.data());
    for (int y = 0; y < 1544; ++y)
        for (int x = 0; x < 2064; ++x) *map.GetPixelPtr(x, y) = static_cast<uint8_t>(x ^ y);
    HWND window = CreateWindowEx(0, BenchWindowClass(), "map", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, map.GetBitmap());
    HPALETTE palette = map.GetLogPalette();
    HDC dc = GetDC(window);
    // The palette is selected and realized before the loop, so the timing covers the copy alone.
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    int step = 0;
    for (auto _ : state) {
        // The remainders keep x in 0..1423 and y in 0..1063, so the 640 x 480 source always lies
        // inside the image. Step 40 gives x = 1480 % 1424 = 56 and y = 920.
        const int x = (step * 37) % (2064 - 640), y = (step * 23) % (1544 - 480);
        WinGBitBlt(dc, 0, 0, 640, 480, memory, x, y);
        ++step;
    }
    ReleaseDC(window, dc);
    // The old bitmap goes back first: a bitmap still selected into a device context cannot be
    // deleted, and `map` is destroyed on return.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(palette);
    DestroyWindow(window);
}
BENCHMARK(BM_ShowMapRegionInWindow)->Unit(benchmark::kMicrosecond);

void BM_KeyedTileCopy32(benchmark::State& state) {
    const std::vector<RGBQUAD> table = RampTable();
    DibImage sheet(nullptr, 512, 544, table.data()), buffer(nullptr, 640, 480, table.data());
    for (int y = 0; y < 544; ++y)
        for (int x = 0; x < 512; ++x) *sheet.GetPixelPtr(x, y) = static_cast<uint8_t>((x * 7 + y) % 5 == 0 ? 0 : x + y);
    int tile = 0;
    for (auto _ : state) {
        // Walks the 16 x 17 tiles of the sheet and starts over after 272. Tile 20 is read at (128,
        // 32).
        const int sx = (tile % 16) * 32, sy = (tile / 16 % 17) * 32;
        benchmark::DoNotOptimize(RnDIBitBlt(&buffer, 100 + tile % 7, 60, 32, 32, &sheet, sx, sy, 0));
        ++tile;
    }
}
BENCHMARK(BM_KeyedTileCopy32)->Unit(benchmark::kNanosecond);

void BM_JapaneseLineIntoImage(benchmark::State& state) {
    const std::vector<RGBQUAD> table = RampTable();
    DibImage image(nullptr, 400, 40, table.data());
    // Converted once, outside the timing.
    const std::string line = Utf8ToCp932("東京湾岸に敵の機甲部隊接近直ちに迎撃せよ");
    for (auto _ : state) DrawTextAtOnDib(nullptr, &image, 4, 10, line.c_str(), 16, 1, PALETTEINDEX(1));
}
BENCHMARK(BM_JapaneseLineIntoImage)->Unit(benchmark::kMicrosecond);

} // namespace
