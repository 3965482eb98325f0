// The map view's speed goals on the 64 x 64 test map, 32-pixel cells, a canvas of about
// 1024 x 768 (the frame snaps it to whole cells): composing the back buffer after a scroll
// (goal 1 ms), one hex redrawn as a party walks (20 µs), the paint of the whole canvas through
// the game palette (2 ms) when nothing changed and after a scroll (composition included,
// 3 ms), and a click on a party to its range drawn (3 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_names.h"
#include "display/map_view_windows.h"
#include "shell/main_frame.h"
#include "shell/settings.h"
#include "model/game_arenas.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/map_view.h"
#include "rules/move_state.h"
#include "rules/walk_display.h"
#include "support/map_view_game.h"
#include "view_bench_setup.h"

namespace {

// One game for every benchmark, its configuration folder of its own. It is closed before the
// program's static objects go (the music it stops at its close converts text).
std::unique_ptr<MapViewGame> gGame;

MapViewGame& Game() {
    if (!gGame) {
        UseBenchConfigFolder("view-bench");
        gGame = std::make_unique<MapViewGame>();
        SizeBenchWindows(gGame->Frame());
    }
    return *gGame;
}

bool Ready(benchmark::State& state) {
    if (Game().Begun()) return true;
    state.SkipWithError("the game did not begin");
    return false;
}

void CanvasSize(benchmark::State& state) {
    RECT client{};
    GetClientRect(GetViewCanvas(), &client);
    state.counters["canvas_w"] = client.right;
    state.counters["canvas_h"] = client.bottom;
}

// The view moves two hexes each way at every pass, so every pixel of the canvas changes.
void ScrollEveryPass(benchmark::State& state, void (*scroll)(int column, int row)) {
    if (!Ready(state)) return;
    int step = 0;
    for (auto _ : state) {
        step = (step + 2) % 20;
        scroll(step, step);
    }
    CanvasSize(state);
}

void BM_ComposeAfterScroll(benchmark::State& state) {
    ScrollEveryPass(state, [](int column, int row) {
        StoreViewOrigin(column, row);
        ComposeBackBuffer();
    });
}
BENCHMARK(BM_ComposeAfterScroll)->Unit(benchmark::kMicrosecond);

void BM_RedrawOneHex(benchmark::State& state) {
    if (!Ready(state)) return;
    SetViewOrigin(0, 0);
    for (auto _ : state) RedrawViewCell(5, 6);
}
BENCHMARK(BM_RedrawOneHex)->Unit(benchmark::kMicrosecond);

void BM_PaintFullCanvas(benchmark::State& state) {
    if (!Ready(state)) return;
    HWND canvas = GetViewCanvas();
    for (auto _ : state) {
        ViewWindows().recompose = 0;
        InvalidateRect(canvas, nullptr, FALSE);
        UpdateWindow(canvas);
    }
    CanvasSize(state);
}
BENCHMARK(BM_PaintFullCanvas)->Unit(benchmark::kMicrosecond);

// The scroll as the frame makes it: the back buffer composed and the whole canvas painted.
void BM_RedrawAfterScroll(benchmark::State& state) { ScrollEveryPass(state, SetViewOrigin); }
BENCHMARK(BM_RedrawAfterScroll)->Unit(benchmark::kMicrosecond);

void BM_ClickToRange(benchmark::State& state) {
    if (!Ready(state)) return;
    const uint16_t party = MapViewGame::FirstBlueParty();
    const int x = GetPartyTable()[party].x;
    const int y = GetPartyTable()[party].y;
    CenterViewOnHex(x, y, 1);
    int px = 0;
    int py = 0;
    HexToViewPixel(x, y, &px, &py);
    const LPARAM at = MAKELPARAM(px + 16, py + 16);
    for (auto _ : state) {
        SendMessage(GetViewCanvas(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        state.PauseTiming();
        CancelMoveStep();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickToRange)->Unit(benchmark::kMicrosecond);

// The names over the map with every name switch on, over the part of the map that holds the
// test map's places; drawn as each composition draws them (goal 100 µs).
void BM_DrawMapNames(benchmark::State& state) {
    if (!Ready(state)) return;
    OptionFlags& options = GetOptionFlags();
    const OptionFlags kept = options;
    options[kOptPartySw] = options[kOptBuildSw] = options[kOptWinSw] = 1;
    StoreViewOrigin(0, 0);
    for (auto _ : state) DrawMapNames(ViewWindows().backBuffer);
    state.counters["labels"] = static_cast<double>(LayoutMapLabels(CollectHexLabels(), 12).size());
    options = kept;
}
BENCHMARK(BM_DrawMapNames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gGame.reset();
    return 0;
}
