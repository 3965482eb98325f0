#pragma once
// Where a window reappears from its stored window point, and where a popup next to a hex opens.
// Pure arithmetic; the window table applies the results.
#include "platform/win_types.h"

#include <vector>

// Windows whose points are kept in screen coordinates (popups, the chat, the main frame); the
// others keep theirs in the MDI client's.
bool StoresScreenPoint(int index);

// The least width of a title bar that must lie on a screen for the person to take hold of it.
inline constexpr int kTitleGrip = 32;

// Whether the title bar of a window with this rectangle lies on one of the screens: the middle
// row of its caption on the screen, with at least kTitleGrip pixels of it across (all of it for
// a narrower window).
bool TitleBarOnAScreen(const RECT& window, int frame, int caption, const std::vector<RECT>& screens);
// Whether a window at most as wide as a screen can stand at this top-left point with its title
// bar on one of the screens.
bool PointCanShowTitleBar(POINT topLeft, int frame, int caption, const std::vector<RECT>& screens);

struct RestoreInput {
    int index = 0;            // window-table index
    SIZE client{};            // the window's client size now
    POINT stored{-1, -1};     // the stored point; x = -1: none stored
    int storedState = 0;      // the stored state (main frame: 2 minimised, 3 maximised)
    SIZE storedSize{};        // party table, map view frame, main frame: the stored size
    int frameWidth = 0, frameHeight = 0; // the sizing frame
    int captionHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    // Where the title bar must stay: the screens (for MDI children the MDI client's area);
    // none given: the screen of screenWidth x screenHeight.
    std::vector<RECT> screens;
    // What stands over the MDI client now (the other information windows and the floating
    // popups), in its coordinates: an information window opened with no point stored takes a
    // place where it covers none of them.
    std::vector<RECT> taken;
};

struct RestoreResult {
    POINT position{};
    SIZE size{};
    bool resize = false;      // false: move only, the size stays
    int showCommand = -1;     // main frame: how to show it; -1 for the others
};

// The MDI information windows (party table, status, nation, weapon, terrain, label table).
bool IsInfoWindow(int index);

// Where a window of this size opens in the area beside the open ones: the place, from the top
// down and then from the left, against the area's edges or beside an open one's, inside the
// area, that covers least of them (none where it can); the area's top-left for a window larger
// than the area.
POINT FirstFreePlace(SIZE size, const std::vector<RECT>& open, const RECT& area);

// A title bar that would lie off every screen is brought onto the first one.
RestoreResult ComputeRestoredPlacement(const RestoreInput& in);

// The fallback size of a main frame stored too small to use.
inline constexpr SIZE kDefaultMainFrameSize{800, 600};

struct HexPopupInput {
    POINT hex{};              // the hex's screen position
    int cellSize = 32;        // the current cell size in pixels
    SIZE popup{};             // the popup's width and height
    int corner = 3;           // option byte 11: 0 left above, 1 left below, 2 right above, 3 right below
    bool beside = true;       // false: below the hex, moved on by one and a half cells
    int viewOffsetY = 0;      // the map view's vertical offset on the screen
    int screenWidth = 0, screenHeight = 0;
};

POINT ComputeHexPopupPos(const HexPopupInput& in);
