#pragma once
// A game on a map of the built data set (by default the 64 x 64 test map, without fog) begun as
// the program begins one, offscreen: a program folder of its own with the data set and sheets,
// the main frame with the program's windows, and the shell's BeginSingleGame, whose start step
// reads the map. Blue is the person, the others the computer. The clock is manual, so blinks and
// walks take no time.
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/temp_program_folder.h"

#include "platform/win_types.h"

class MapViewGame {
public:
    // `mapFile` in the built map folder; `keepFog` plays it with the fog of war the file gives.
    explicit MapViewGame(const std::string& mapFile = "test64.vez", bool keepFog = false);
    ~MapViewGame();
    MapViewGame(const MapViewGame&) = delete;
    MapViewGame& operator=(const MapViewGame&) = delete;

    // True when the game stands in Blue's action phase with the map view open.
    bool Begun() const { return begun_; }
    HWND Frame() const { return frame_; }

    // A left click (press and release) on the middle of map hex (x, y) of the canvas, the hex
    // scrolled into view first.
    static void ClickHex(int x, int y);
    // Blue's first party on the map that has not acted and stands on its own (not carried).
    static uint16_t FirstBlueParty();

private:
    TempProgramFolder folder_{"map-view-game"};
    HWND frame_ = nullptr;
    bool begun_ = false;
};
