/*
 * Sets up a whole game for a test and takes it down again. The constructor prepares the folder,
 * clock, arenas, window classes, frame and bitmaps in that order, then replaces two of the game
 * flow parts so that BeginSingleGame reads the wanted map. Those parts are plain functions, so the
 * map path and the fog choice reach them through file-level variables, which hold one game's
 * values at a time. A setup step that reports failure returns early with begun_ still false, and
 * the destructor then runs the same release steps as after a full start.
 */
#include "support/map_view_game.h"

#include <string>

#include "display/back_buffer.h"
#include "display/hex_geometry.h"
#include "display/map_bitmaps.h"
#include "display/map_prerender.h"
#include "display/map_view.h"
#include "display/palettes.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/map_view.h"
#include "scenario/map_files.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/program_windows.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "shell/status_label.h"

namespace fs = std::filesystem;

namespace {

std::string gMapPath;
bool gKeepFog = false;

// The start step: the person's map is read; Blue is theirs, every other nation in play the
// computer's.
int StartWithMap(HWND, int, const char*) {
    // A map that cannot be read answers 0 before any nation is changed.
    if (!ReadMapFile(gMapPath.c_str(), nullptr)) return 0;
    NationRecord* nations = GetNationTable();
    nations[0].controller = kControllerPerson;
    // Only persons are turned into computers; a nation with another controller value keeps what
    // the map file gave it.
    for (int n = 1; n < 4; ++n)
        if (nations[n].controller == kControllerPerson) nations[n].controller = kControllerComputer;
    if (!gKeepFog) GetMapHeader()->fogOfWar = 0;
    return 1;
}

void Prerender(int raw) { PrerenderMapImages(GetMainFrame(), nullptr, raw); }

// PeekMessage returns at once when the queue is empty, so this drains what is waiting and never
// blocks.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

} // namespace

MapViewGame::MapViewGame(const std::string& mapFile, bool keepFog) {
    gMapPath = std::string(VELMORA_GAME_DIR) + "/map/" + mapFile;
    gKeepFog = keepFog;
    for (const char* file : {"ter32.bmp", "ter16.bmp", "unit32.bmp",
                             "unit16.bmp", "Beach_16.bmp", "Beach_32.bmp", "Road_16.bmp", "Road_32.bmp", "event.bmp",
                             "build.bmp"})
        fs::copy_file(fs::path(VELMORA_GAME_DIR) / file, folder_.Path() / file, fs::copy_options::overwrite_existing);
    // Set before any window or game step can read the time. Each read moves the clock on by 5, so
    // a loop that waits for time to pass still ends.
    SetManualClock(TRUE);
    SetClockStepPerRead(5);
    SetScriptedAnswersOnly(TRUE);
    if (!AllocGameArenas() || !LoadGameData()) return;
    RegisterMainClass(nullptr);
    RegisterStatusBarClass(nullptr);
    ResetChildWindowTable();
    InstallProgramWindows();
    RegisterChildClasses(nullptr);
    if (!CreateMainFrame(nullptr, SW_SHOWNORMAL)) return;
    // Kept as soon as the frame exists, so the destructor can destroy it even when a later step
    // fails.
    frame_ = GetMainFrame();
    LoadGamePaletteFile(frame_, (folder_.Path() / "ter32.bmp").string().c_str());
    if (!LoadMapBitmaps()) return;
    // The parts are read, changed and written back, so the ones not named here stay as installed.
    GameFlowParts parts = GetGameFlowParts();
    parts.startSingleGame = StartWithMap;
    parts.prerenderMapImages = Prerender;
    SetGameFlowParts(parts);
    if (!BeginSingleGame(frame_, IDM_NEW_GAME, nullptr)) return;
    Pump();
    const MapHeader* h = GetMapHeader();
    // Messages posted during the start are handled first, since they can still change the phase or
    // open the view.
    begun_ = GetViewCanvas() != nullptr && h->phase == 5 && h->nationOnMove == 1 && !IsComputerActing();
}

// Windows go before their classes, because UnregisterClass fails while a window of the class
// exists. The rest puts process-wide state back, or the next test would inherit this game's parts,
// flags and clock.
MapViewGame::~MapViewGame() {
    if (IsWindow(frame_)) DestroyWindow(frame_);
    Pump();
    for (int i = 0; i < kChildWindowSlots; ++i)
        if (IsChildWindow(i)) DestroyWindow(GetChildWindow(i));
    ResetChildWindowTable();
    UnregisterChildClasses(nullptr);
    UnregisterClass(kStatusBarClass, nullptr);
    UnregisterClass(kMainFrameClassName, nullptr);
    SetGameFlowParts({});
    ResetGameFlags();
    SetGameState(kNoGame);
    SetComputerActing(0);
    FreeMapBitmaps();
    FreeGameArenas();
    SetScriptedAnswersOnly(FALSE);
    SetManualClock(FALSE);
}

void MapViewGame::ClickHex(int x, int y) { ClickViewHex(x, y); }

uint16_t MapViewGame::FirstBlueParty() {
    for (uint16_t i = 0; i < 200; ++i) {
        const PartyRecord& p = GetPartyTable()[i];
        // Rejects empty slots and parties off the grid before x is used to index the cell table.
        if (p.weapon == kNoIndex || p.x >= kMapGrid || (p.status & (kPartyActed | kPartyHeld | kPartyDisabled | kPartyNotOnMap | kPartySiteBound)))
            continue;
        // A carried party can have the same position as its carrier, but the cell names only one
        // party, so this keeps the one that stands there itself.
        if (GetCellTable()[p.y * kMapGrid + p.x].party == i) return i;
    }
    return kNoIndex;
}
