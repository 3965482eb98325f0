#pragma once
// The steps of starting, saving and ending a game that belong to dialogs, windows and services
// of their own: the file dialogs and saving, the prerendered map images, the map view, the
// names over the map, the briefing, the status table, network play, the opening and
// the battle scene. Each installs its entry here when its code is linked; an empty entry is
// skipped, except that no single game starts without a start flow and nothing is saved without
// a save.
#include <string>

#include "platform/win_types.h"

struct GameFlowParts {
    // Saving for a command (2004 save, 2005 save as, 2008/2009 asking before the game closes):
    // 1 when the command may go on (saved, or closing without saving), 0 when it is cancelled
    // or the save failed. Without it nothing is saved and nothing stops a close.
    int (*saveGameWithConfirm)(HWND owner, int command) = nullptr;
    // The name of the game's current file (CP932, for the game title).
    std::string (*currentFileName)() = nullptr;
    // The start flow of a game on this machine: a new game from the scenario list (2002) or a
    // saved game (2003), from `path` when it is not nullptr, else chosen by the person. 1 when
    // the game stands in the game state, 0 (nothing changed) when it failed or was cancelled.
    int (*startSingleGame)(HWND frame, int mode, const char* path) = nullptr;
    // Renders the whole map into the temporary images the view scrolls over (`raw` 1 in a
    // network game).
    void (*prerenderMapImages)(int raw) = nullptr;
    // Frees the map image and loads it again from the temporary images, with the sites,
    // harbours and destroyed marks of the running game.
    void (*rebuildMapImage)() = nullptr;
    // The map view's cell size (32 or 16 pixels) and its scroll geometry for the map's size.
    void (*setViewGeometry)(int cellSize) = nullptr;
    // Builds the grids of the names drawn over the map.
    void (*prepareNameGrids)() = nullptr;
    // Gives the map view frame its title (CP932; it keeps it for when it opens).
    void (*setMapViewTitle)(const char* title) = nullptr;
    // Switches the map view between 32- and 16-pixel cells.
    void (*zoomMapView)() = nullptr;
    // Shows the briefing screen of the loaded game (`savedGame` 1 for a game from a saved file):
    // 1 when the person starts (or goes on), 0 when backing out. Without it a start goes on.
    int (*showBriefing)(HWND frame, int savedGame) = nullptr;
    // The settings of a new game on this machine, after its briefing: the game-setting dialog,
    // then the condition dialog. 1 when the person starts the game, 0 when backing out (the
    // game as it was loaded). Without it a start goes on.
    int (*showGameSetting)(HWND frame) = nullptr;
    // Plays the opening when the main frame is made (the frame loads the game palettes after it).
    void (*playOpening)(HWND frame) = nullptr;
    // The status table's start hook for nation 1 to 4 at a network game's start.
    void (*startNationStatus)(int nation) = nullptr;
    // Network mode: a fresh record of a game on this machine (auto-play, continue-pending,
    // lobby, relay and busy state cleared).
    void (*resetToSingleGame)() = nullptr;
    // Network mode: marks the game as on this machine only (1) or a network game (0).
    void (*setSingleGame)(int single) = nullptr;
    // Opens a network session as host or joins one; 1 on success.
    int (*startNetHost)(HWND owner) = nullptr;
    int (*startNetJoin)(HWND owner) = nullptr;
    // The lobby dialogs up to the game's start, as host (1) or joiner (0); 1 when they ended
    // with a game to begin.
    int (*runNetSetup)(HWND owner, int host) = nullptr;
    // Says goodbye to the peers and leaves the session.
    void (*leaveNetGame)() = nullptr;
    // Clears this machine's busy bit that holds a network game until it begins.
    void (*clearNetStartBusy)() = nullptr;
    // The battle-scene test dialog.
    void (*showBattleTest)(HWND frame) = nullptr;
};

// The entries in use; all empty until the parts install theirs.
const GameFlowParts& GetGameFlowParts();
void SetGameFlowParts(const GameFlowParts& parts);

// The save-and-close confirmation for `command`: 1 when the close may go on; always 1 while
// no game is open (there is nothing to save) and without a save.
int ConfirmGameClose(HWND owner, int command);
