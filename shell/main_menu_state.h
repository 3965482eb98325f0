#pragma once
// Which items of the main menu are enabled, checked and how two of them read, as a function of
// the game's state, so the menu follows the game the same way whether it is shown or tested.
#include <vector>

#include "platform/win_types.h"

// What the menu depends on.
struct MainMenuInputs {
    bool netGame = false;          // a network game (not a game on this machine only)
    bool gameActive = false;       // the game-active word is set
    bool gameOpen = false;         // the game-open flag is set
    bool computerActing = false;   // the computer plays the nation on move
    bool firstPersonOnMove = false; // the nation on move is the first nation a person plays here
    bool onMovePlayedHere = false; // the nation on move is played by a person at this machine
    int phase = 0;                 // the phase word of the game
    int viewCellSize = 0;          // 32 or 16 while the map view shows cells of that size, else 0
    bool frameIconic = false;      // the main frame is minimised
    bool hexFrameOn = false;       // option byte 21
    bool chatExists = false;
    bool weaponWindow = false, terrainWindow = false, nationWindow = false, labelWindow = false;
    bool toolOpen = false, hqMap = false, partyTable = false, statusTable = false;
    bool partyInfo = false, terrainInfo = false;
};

// String-table entries of the texts items 2012 and 2014 take.
inline constexpr int kTextWideView = 22950;     // the view shows 32-pixel cells
inline constexpr int kTextCloseView = 22951;    // the view shows 16-pixel cells
inline constexpr int kTextEndAction = 22952;    // phase 5
inline constexpr int kTextEndTurnPhase = 22953; // phase 6

// One item's state. `textId` is 0 when the item keeps the text it has, else its string entry.
struct MenuItemState {
    int id;
    bool enabled;
    bool checked;
    int textId;
};

// The state of every item the menu rules govern, in a fixed order, each id once.
std::vector<MenuItemState> ComputeMainMenuState(const MainMenuInputs& in);
// Applies the states to a menu (enabled or greyed, checked or not, the new texts).
void ApplyMainMenuState(HMENU menu, const std::vector<MenuItemState>& states);
