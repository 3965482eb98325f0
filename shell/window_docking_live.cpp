// DockWindow on the live windows of the table.
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/settings.h"
#include "shell/window_docking.h"

namespace {
// Set by the first snap and not cleared again: it tells that a snap has happened, not that a
// window is docked now.
int gDocked = 0;

RECT ClientRectOf(HWND w, HWND frame) {
    RECT r{};
    GetWindowRect(w, &r);
    POINT tl{r.left, r.top};
    POINT br{r.right, r.bottom};
    ScreenToClient(frame, &tl);
    ScreenToClient(frame, &br);
    return {tl.x, tl.y, br.x, br.y};
}
} // namespace

// Only the size is read from the window itself; its place comes from screenPosition, which may be
// one it has not reached yet.
int DockWindow(HWND moved, POINT screenPosition) {
    HWND frame = GetChildWindow(WIN_MAIN);
    if (moved == nullptr || frame == nullptr) return 0;
    POINT origin{0, 0};
    // The frame's client corner on the screen is subtracted on the way in and added back for
    // SetWindowPos. With the corner at (100, 80), screen point (150, 120) becomes (50, 40).
    ClientToScreen(frame, &origin);
    RECT now{};
    GetWindowRect(moved, &now);
    DockInput in;
    in.dockSwitch = GetOptionFlags()[kOptWindowSw];
    in.alignment = GetOptionFlags()[kOptWindowStatus];
    in.moved = {screenPosition.x - origin.x, screenPosition.y - origin.y, screenPosition.x - origin.x + (now.right - now.left),
                screenPosition.y - origin.y + (now.bottom - now.top)};
    in.movedVisible = IsWindowVisible(moved) != 0;
    // This order decides which window wins when several are near. The moved window is listed too,
    // but flagged so that it cannot snap to itself.
    for (int index : {WIN_TOOL, WIN_HQ, WIN_PARTYINFO, WIN_TERRAININFO}) {
        HWND w = GetChildWindow(index);
        if (IsChildWindow(index)) in.targets.push_back({ClientRectOf(w, frame), IsWindowVisible(w) != 0, w == moved});
    }
    in.borderWidth = GetSystemMetrics(SM_CXBORDER);
    // The screen's far edge in the frame's client coordinates: 1920 wide with the corner at 100
    // gives 1820.
    in.boundsWidth = GetSystemMetrics(SM_CXSCREEN) - origin.x;
    in.boundsHeight = GetSystemMetrics(SM_CYSCREEN) - origin.y;
    const DockResult r = ComputeDockPosition(in);
    if (!r.moved) return 0;
    SetWindowPos(moved, nullptr, r.position.x + origin.x, r.position.y + origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    gDocked = 1;
    return 1;
}

int IsWindowDocked() { return gDocked; }

int DockMovedWindow(HWND moved) {
    RECT r{};
    GetWindowRect(moved, &r);
    return DockWindow(moved, POINT{r.left, r.top});
}
