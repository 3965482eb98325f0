/*
 * Carries window places between the live windows and the settings. SaveWindowPoint reads a
 * window's rectangle into its record, and RestoreWindowPoint gathers the record and the system
 * metrics, has ComputeRestoredPlacement decide, and applies the answer. Both rely on
 * StoresScreenPoint for the coordinate system, so changing its list changes the meaning of points
 * already stored.
 */
#include "shell/window_points.h"

#include "platform/win_window.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/settings.h"
#include "shell/window_placement.h"

namespace {

bool InTable(int index) { return index >= 0 && index < kChildWindowSlots; }

SIZE RectSize(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }
SizePairRecord SizePair(SIZE s) { return {s.cx, s.cy}; }
SIZE Size(SizePairRecord s) { return {s.width, s.height}; }

} // namespace

void SetWindowPointState(int index, int state) {
    if (!InTable(index)) return;
    // The whole record is read, changed and written back, so that the stored x and y survive a
    // change of state.
    WindowPointRecord p = GetSavedWindowPoint(index);
    p.state = state;
    SetSavedWindowPoint(index, p);
}

int GetWindowPointState(int index) { return InTable(index) ? GetSavedWindowPoint(index).state : WINSTATE_CLOSED; }

int SaveWindowPoint(int index) {
    // The place comes from the live window, so a save has to run before the window is destroyed.
    if (!IsChildWindow(index)) return 0;
    HWND w = GetChildWindow(index);
    RECT r{};
    GetWindowRect(w, &r);
    POINT topLeft{r.left, r.top};
    // An MDI child's point is taken relative to the client area: with its corner at (10, 60),
    // screen point (110, 160) is stored as (100, 100). Without an MDI client the point stays in
    // screen coordinates.
    if (!StoresScreenPoint(index))
        if (HWND client = GetMdiClientWindow()) ScreenToClient(client, &topLeft);
    WindowPointRecord p = GetSavedWindowPoint(index);
    p.x = topLeft.x;
    p.y = topLeft.y;
    SetSavedWindowPoint(index, p);
    // The main frame keeps its whole outer size, which the restore uses without adding a frame.
    if (index == WIN_MAIN) SetSavedWindowSize(kSavedMainFrameSize, SizePair(RectSize(r)));
    if (index == WIN_PARTYTBL || index == WIN_VIEW) {
        // The size the restore gives back with its two sizing frames: the window comes back as
        // large as it was, caption included, instead of a caption lower each time.
        const SIZE whole = RectSize(r);
        const SIZE stored{whole.cx - 2 * GetSystemMetrics(SM_CXFRAME), whole.cy - 2 * GetSystemMetrics(SM_CYFRAME)};
        SetSavedWindowSize(index == WIN_VIEW ? kSavedViewFrameSize : kSavedPartyTableSize, SizePair(stored));
    }
    return 1;
}

void RestoreWindowPoint(HWND hwnd, int index) {
    if (hwnd == nullptr || !InTable(index)) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const WindowPointRecord p = GetSavedWindowPoint(index);
    RestoreInput in;
    in.index = index;
    in.client = RectSize(client);
    in.stored = {p.x, p.y};
    in.storedState = p.state;
    if (index == WIN_MAIN) in.storedSize = Size(GetSavedWindowSize(kSavedMainFrameSize));
    if (index == WIN_VIEW) in.storedSize = Size(GetSavedWindowSize(kSavedViewFrameSize));
    if (index == WIN_PARTYTBL) in.storedSize = Size(GetSavedWindowSize(kSavedPartyTableSize));
    in.frameWidth = GetSystemMetrics(SM_CXFRAME);
    in.frameHeight = GetSystemMetrics(SM_CYFRAME);
    in.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The limits must be in the same coordinates as the stored point. An MDI client that is
    // missing or has no area leaves the list empty, and the screen size then stands in.
    if (StoresScreenPoint(index)) {
        in.screens = GetScreenRects();
    } else if (RECT area{}; GetMdiClientWindow() != nullptr && GetClientRect(GetMdiClientWindow(), &area) &&
               area.right > area.left && area.bottom > area.top) {
        in.screens = {area};
    }
    const RestoreResult r = ComputeRestoredPlacement(in);
    if (r.resize) MoveWindow(hwnd, r.position.x, r.position.y, r.size.cx, r.size.cy, TRUE);
    else SetWindowPos(hwnd, nullptr, r.position.x, r.position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Showing comes after the move, so a maximised main frame has its normal place to return to.
    if (r.showCommand >= 0) ShowWindow(hwnd, r.showCommand);
}
