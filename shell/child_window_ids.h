#pragma once
// The indexes of the program's window table.

enum ChildWindowIndex : int {
    WIN_HQ = 0,           // HQ overview map (popup owned by the main frame)
    WIN_PARTYTBL = 1,     // party table (MDI child)
    WIN_PROGRESS = 2,     // status table (MDI child)
    WIN_TOOL = 3,         // tool window (popup)
    WIN_COMMAND = 4,      // command window (top-most popup owned by the map view frame)
    WIN_VIEW = 5,         // map view frame (MDI child)
    WIN_PARTYINFO = 6,    // selected-party information (popup)
    WIN_TERRAININFO = 7,  // selected-terrain information (popup)
    WIN_NATION = 8,       // nation information (MDI child)
    WIN_WEAPON = 9,       // weapon information (MDI child)
    WIN_TERRAIN = 10,     // terrain information (MDI child)
    WIN_LABEL = 11,       // label table (MDI child)
    WIN_CHAT = 12,        // chat (modeless dialog 148)
    WIN_MAIN = 13,        // main frame
};
inline constexpr int kChildWindowSlots = 14;
inline constexpr int kChildWindowFlags = 13;

// Window-point states.
inline constexpr int WINSTATE_CLOSED = 0;
inline constexpr int WINSTATE_NORMAL = 1;
inline constexpr int WINSTATE_ICONIC = 2;
inline constexpr int WINSTATE_ZOOMED = 3;
