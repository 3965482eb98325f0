/*
 * Keeps one table of window handles, open flags and creation callbacks, and drives the program's
 * windows through it by index. The callbacks must be set first, then the classes registered and
 * the main frame and MDI client stored, before windows can be opened. Broadcasts pass through
 * SendChildMessage, which skips a slot without a live window, so callers need not know which
 * windows exist. The table also remembers what was visible across modal dialogs and turn changes,
 * and holds the application-active and game-over flags, whose changes reach the music, the main
 * frame or the map view.
 */
#include "shell/child_windows.h"

#include <array>

#include "model/game_arenas.h"
#include "platform/win_mdi.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/continue_game.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/game_over.h"
#include "rules/music.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/phase_notices.h"
#include "rules/phase_relay.h"
#include "rules/player_windows.h"
#include "rules/window_refresh.h"
#include "shell/private_messages.h"
#include "shell/window_points.h"

namespace {

// Filled by a call because a braced initializer with a single 1 would leave the other elements 0.
std::array<int, kChildWindowSlots> MadeShown() {
    std::array<int, kChildWindowSlots> shown{};
    shown.fill(1);
    return shown;
}

// State shared by the functions of the table. The main frame has a slot but neither an open flag
// nor a part, so index 13 is valid for slots and must not reach open or parts.
struct Table {
    std::array<HWND, kChildWindowSlots> slots{};
    std::array<int, kChildWindowFlags> open{};
    std::array<ChildWindowPart, kChildWindowFlags> parts{};
    HWND mdiClient = nullptr;
    // Whether the tool window is wanted on screen. Toggling it off clears this while the window
    // and its open flag stay.
    int toolOpen = 0;
    // Sent as wParam of each refresh message until RefreshChildren clears it.
    int fullRefresh = 0;
    int appActive = 1;
    int gameOver = 0;
    bool toolWasVisible = false;    // remembered by the modal bracket
    bool commandWasVisible = false; // remembered by the modal bracket
    bool commandToolWasVisible = false; // remembered when the command window is shown
    int commandShown = 0;
    std::array<int, kChildWindowSlots> lastShown = MadeShown(); // windows appear when they are made
};

// Built on first use, so parts can be set at start-up whatever the order in which static objects
// are initialized.
Table& T() {
    static Table table;
    return table;
}

bool InRange(int index) { return index >= 0 && index < kChildWindowSlots; }
// Decides both the parent in OpenChildWindow and the way of destruction in CloseChildWindow. The
// chat is not in it, and both functions treat it separately.
bool IsPopup(int index) {
    return index == WIN_HQ || index == WIN_TOOL || index == WIN_COMMAND || index == WIN_PARTYINFO ||
           index == WIN_TERRAININFO;
}

// The order must follow the enum values 0 to 11, because names are looked up by window index.
constexpr std::array<const char*, 12> kClassNames = {
    "VqHQWinClass",        "VqPartyWinClass",     "VqProgressWinClass",    "VqToolWinClass",
    "VqCommandWinClass",   "VqViewFrameWinClass", "VqPartyInfoWinClass",   "VqTerrainInfoWinClass",
    "VqNationWinClass",    "VqWeaponWinClass",    "VqTerrainWinClass",     "VqLabelWinClass"};

HWND Create(int index, HWND parent) {
    const ChildWindowPart& part = T().parts[static_cast<size_t>(index)];
    return part.create != nullptr ? part.create(parent) : nullptr;
}

bool IsVisibleSlot(int index) {
    HWND w = GetChildWindow(index);
    return w != nullptr && IsWindowVisible(w);
}

// Whether a visible window stacked above this MDI child overlaps it.
bool IsCoveredMdiChild(HWND child) {
    RECT r{};
    if (!GetWindowRect(child, &r)) return false;
    for (HWND above = GetWindow(child, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
        RECT a{};
        // The comparisons are strict, so windows that only share an edge do not overlap: one
        // ending at x = 100 does not cover one starting at 100.
        if (IsWindowVisible(above) && GetWindowRect(above, &a) && a.left < r.right && r.left < a.right && a.top < r.bottom &&
            r.top < a.bottom)
            return true;
    }
    return false;
}

void Send(int index, UINT msg, WPARAM wparam, LPARAM lparam) { SendChildMessage(index, msg, wparam, lparam); }

void RedrawMapView() {
    if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
}

} // namespace

void SetChildWindowPart(int index, ChildWindowPart part) {
    if (index >= 0 && index < kChildWindowFlags) T().parts[static_cast<size_t>(index)] = part;
}

const char* GetWinClassName(int index) {
    return index >= 0 && index < static_cast<int>(kClassNames.size()) ? kClassNames[static_cast<size_t>(index)] : nullptr;
}

int RegisterChildClasses(HINSTANCE instance) {
    constexpr std::array<int, 12> order = {WIN_HQ,     WIN_TOOL,   WIN_COMMAND, WIN_VIEW,    WIN_PARTYINFO, WIN_TERRAININFO,
                                           WIN_PARTYTBL, WIN_PROGRESS, WIN_NATION, WIN_TERRAIN, WIN_WEAPON, WIN_LABEL};
    for (int index : order) {
        const ChildWindowPart& part = T().parts[static_cast<size_t>(index)];
        // A part without this callback is passed over and is no failure. The first real failure
        // ends the loop and leaves the classes before it registered.
        if (part.registerClass != nullptr && !part.registerClass(instance)) return 0;
    }
    return 1;
}

void UnregisterChildClasses(HINSTANCE instance) {
    // A class cannot be unregistered while a window of it exists, so the windows must be gone by
    // now.
    for (int index = 0; index < static_cast<int>(kClassNames.size()); ++index)
        if (T().parts[static_cast<size_t>(index)].registerClass != nullptr) UnregisterClass(kClassNames[static_cast<size_t>(index)], instance);
}

int RegisterChildHelperClass(const WNDCLASS& wc) {
    WNDCLASS existing{};
    // A class that already exists counts as success, since registering the same name again would
    // fail.
    return GetClassInfo(wc.hInstance, wc.lpszClassName, &existing) != FALSE || RegisterClass(&wc) != 0 ? 1 : 0;
}

HWND GetChildWindow(int index) { return InRange(index) ? T().slots[static_cast<size_t>(index)] : nullptr; }

void SetChildWindow(int index, HWND hwnd) {
    if (InRange(index)) T().slots[static_cast<size_t>(index)] = hwnd;
}

HWND GetMdiClientWindow() { return T().mdiClient; }
void SetMdiClientWindow(HWND client) { T().mdiClient = client; }

int IsChildWindow(int index) {
    HWND w = GetChildWindow(index);
    // A handle whose window has since been destroyed counts as closed, so OpenChildWindow can fill
    // the slot again.
    return w != nullptr && IsWindow(w) ? 1 : 0;
}

int IsChildWindowOpenFlag(int index) {
    return index >= 0 && index < kChildWindowFlags ? T().open[static_cast<size_t>(index)] : 0;
}

LRESULT SendChildMessage(int index, UINT msg, WPARAM wparam, LPARAM lparam) {
    // 0 is returned for a missing window too, so the caller cannot tell that from a window that
    // answered 0.
    return IsChildWindow(index) ? SendMessage(GetChildWindow(index), msg, wparam, lparam) : 0;
}

void SendAllChildren(UINT msg, WPARAM wparam, LPARAM lparam) {
    // The command, label and chat windows and the main frame are not reached by this broadcast.
    for (int index : {WIN_VIEW, WIN_PARTYINFO, WIN_TERRAININFO, WIN_PARTYTBL, WIN_HQ, WIN_TOOL, WIN_PROGRESS, WIN_NATION,
                      WIN_TERRAIN, WIN_WEAPON})
        Send(index, msg, wparam, lparam);
}

void SetFullRefresh() { T().fullRefresh = 1; }

void RefreshChild(int index) { Send(index, TKWM_REFRESH, static_cast<WPARAM>(T().fullRefresh), 0); }

void RefreshChildren() {
    for (int index : {WIN_VIEW, WIN_PARTYINFO, WIN_TERRAININFO, WIN_PROGRESS, WIN_PARTYTBL, WIN_HQ, WIN_NATION, WIN_WEAPON,
                      WIN_TERRAIN, WIN_LABEL})
        RefreshChild(index);
    // Cleared only after the whole round, so every window in it sees the same value. A single
    // RefreshChild leaves the request standing for the next round.
    T().fullRefresh = 0;
}

void BroadcastPhaseChanged(int nationChanged, int turnChanged) {
    for (int index : {WIN_PARTYINFO, WIN_VIEW, WIN_PARTYTBL, WIN_HQ, WIN_TOOL, WIN_PROGRESS, WIN_NATION, WIN_TERRAIN, WIN_WEAPON})
        Send(index, TKWM_PHASE_CHANGED, static_cast<WPARAM>(nationChanged), turnChanged);
}

void NotifyToolPhaseChanged() {
    const MapHeader* header = GetMapHeader();
    Send(WIN_TOOL, TKWM_PHASE_CHANGED, header ? header->nationOnMove : 0, 0);
}

int OpenChildWindow(int index) {
    // An index out of range and a window already open both return 1, as does a failed creation
    // below, so the result does not prove that a window exists.
    if (index < 0 || index >= kChildWindowFlags || IsChildWindow(index)) return 1;
    Table& t = T();
    HWND made = nullptr;
    switch (index) {
    case WIN_COMMAND:
        break; // made with the map view frame
    case WIN_VIEW:
        made = Create(index, t.mdiClient);
        SetChildWindow(index, made);
        // The command window takes the new map view as its parent and so can only be made after
        // it. One that is still alive is kept.
        if (made != nullptr && !IsChildWindow(WIN_COMMAND)) SetChildWindow(WIN_COMMAND, Create(WIN_COMMAND, made));
        break;
    default:
        // The chat needs the main frame as owner although IsPopup does not list it.
        made = Create(index, IsPopup(index) || index == WIN_CHAT ? GetChildWindow(WIN_MAIN) : t.mdiClient);
        SetChildWindow(index, made);
        // Brings the new party table to the front of the MDI children.
        if (index == WIN_PARTYTBL && made != nullptr && t.mdiClient != nullptr)
            SendMessage(t.mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(made), 0);
        if (index == WIN_TOOL) t.toolOpen = 1;
        break;
    }
    // Set whether or not a window was made. IsChildWindow is the test for a live one.
    t.open[static_cast<size_t>(index)] = 1;
    return 1;
}

int CloseChildWindow(int index) {
    if (index < 0 || index >= kChildWindowFlags || !IsChildWindow(index)) return 1;
    Table& t = T();
    HWND w = GetChildWindow(index);
    LRESULT result = 1;
    if (index == WIN_TOOL) t.toolOpen = 0;
    // The kind of window decides how it goes: popups are destroyed directly, the chat is asked to
    // close itself, and MDI children go through the MDI client so that it can update its own
    // state. Without a client they are destroyed directly.
    if (IsPopup(index)) result = DestroyWindow(w);
    else if (index == WIN_CHAT) result = SendMessage(w, TKWM_CHAT_CLOSE, 0, 0);
    else if (t.mdiClient != nullptr) result = SendMessage(t.mdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(w), 0);
    else result = DestroyWindow(w);
    // Emptied only after the destruction, so code that runs during it can still find the window by
    // index.
    SetChildWindow(index, nullptr);
    t.open[static_cast<size_t>(index)] = 0;
    if (index == WIN_COMMAND) { // the next game's command window starts hidden, its tool state unknown
        t.commandShown = 0;
        t.commandToolWasVisible = false;
    }
    return static_cast<int>(result);
}

int ToggleChildWindow(int index) {
    // The first toggle makes the tool window. Later ones only flip toolOpen and show or hide the
    // same window, which keeps its handle.
    if (index == WIN_TOOL && !IsChildWindow(WIN_TOOL)) return OpenChildWindow(WIN_TOOL); // shown, and open from now on
    if (index == WIN_TOOL) {
        T().toolOpen = !T().toolOpen;
        if (IsChildWindow(WIN_TOOL)) ShowWindow(GetChildWindow(WIN_TOOL), T().toolOpen ? SW_SHOW : SW_HIDE);
        return 1;
    }
    if (IsChildWindow(index) && !IsPopup(index) && IsCoveredMdiChild(GetChildWindow(index))) {
        // Hidden behind another window (the map view after a click on the map): brought back.
        SendMessage(T().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(GetChildWindow(index)), 0);
    } else if (IsChildWindow(index)) {
        CloseChildWindow(index);
        // The stored state decides what OpenGameWindows opens again. CloseGameWindows calls
        // CloseChildWindow without this step, so ending a game does not count here as the player
        // closing the window.
        SetWindowPointState(index, WINSTATE_CLOSED);
    } else {
        OpenChildWindow(index);
        SetWindowPointState(index, WINSTATE_NORMAL);
    }
    return 1;
}

int CloseGameWindows() {
    // The map view and the weapon and terrain windows stay open. CloseInfoWindows closes the
    // latter two.
    for (int index : {WIN_HQ, WIN_TOOL, WIN_COMMAND, WIN_PARTYINFO, WIN_TERRAININFO, WIN_PARTYTBL, WIN_PROGRESS, WIN_NATION,
                      WIN_LABEL, WIN_CHAT})
        CloseChildWindow(index);
    return 1;
}

void OpenGameWindows() {
    // Opened whatever its stored state. The windows below open unless stored as closed, so iconic
    // and zoomed ones come back too.
    OpenChildWindow(WIN_TOOL);
    for (int index : {WIN_WEAPON, WIN_TERRAIN, WIN_HQ, WIN_PARTYINFO, WIN_TERRAININFO, WIN_PARTYTBL, WIN_NATION, WIN_PROGRESS,
                      WIN_LABEL})
        if (GetWindowPointState(index) != WINSTATE_CLOSED) OpenChildWindow(index);
}

void CloseInfoWindows() {
    CloseChildWindow(WIN_WEAPON);
    CloseChildWindow(WIN_TERRAIN);
}

void ShowChildWindow(int index, int showCommand) {
    if (IsChildWindow(index)) ShowWindow(GetChildWindow(index), showCommand);
}

int IsToolOpen() { return T().toolOpen; }

void ShowToolWindow(int show) {
    if (!T().toolOpen || !IsChildWindow(WIN_TOOL)) return;
    HWND tool = GetChildWindow(WIN_TOOL);
    // Both sides are reduced to true or false, so ShowWindow runs only on a real change. SW_SHOWNA
    // leaves the activation where it is.
    if ((IsWindowVisible(tool) != 0) != (show != 0)) ShowWindow(tool, show ? SW_SHOWNA : SW_HIDE);
}

void EnableToolWindow(int enable) {
    const ChildWindowPart& tool = T().parts[WIN_TOOL];
    if (T().toolOpen && IsChildWindow(WIN_TOOL) && tool.enableButtons != nullptr) tool.enableButtons(enable);
}

void ShowPlayerWindows(int show) {
    Table& t = T();
    const int cmd = show ? SW_SHOWNA : SW_HIDE;
    auto apply = [&](int index) {
        // Compares with the last request, not with the real visibility, and by exact value: pass 0
        // or 1, because 2 after 1 would count as a change.
        if (!IsChildWindow(index) || t.lastShown[static_cast<size_t>(index)] == show) return;
        ShowWindow(GetChildWindow(index), cmd);
        t.lastShown[static_cast<size_t>(index)] = show;
    };
    apply(WIN_PARTYTBL);
    // In a network game the HQ map keeps its state while other nations move.
    if (IsSingleGame()) apply(WIN_HQ);
    if (t.toolOpen && IsChildWindow(WIN_TOOL) && t.lastShown[WIN_TOOL] != show) {
        if (IsSingleGame()) {
            ShowWindow(GetChildWindow(WIN_TOOL), cmd);
        } else {
            const MapHeader* header = GetMapHeader();
            // In a network game the tool window is not hidden: its buttons are disabled and the
            // command window is hidden. The nation on move is tested here already, so the second
            // argument is 0 to skip that test.
            EnableToolAndCommand(header && IsHumanNation(header->nationOnMove) ? show : 0, 0);
        }
        t.lastShown[WIN_TOOL] = show;
    }
    for (int index : {WIN_PARTYINFO, WIN_TERRAININFO, WIN_LABEL, WIN_NATION, WIN_PROGRESS}) apply(index);
}

void EnableToolAndCommand(int enable, int myTurnCheck) {
    Table& t = T();
    const MapHeader* header = GetMapHeader();
    if (IsSingleGame()) {
        if (IsComputerActing()) return;
    } else if (enable == 1 && myTurnCheck == 1 && !(header && IsHumanNation(header->nationOnMove))) {
        return;
    }
    // Visibility is remembered so that the matching 1 restores only what was there. Calls must be
    // paired: a second 0 finds the command window already hidden, stores false, and the next 1
    // leaves it hidden.
    if (enable == 0) {
        t.toolWasVisible = IsVisibleSlot(WIN_TOOL);
        if (t.toolWasVisible) EnableToolWindow(0);
        t.commandWasVisible = IsVisibleSlot(WIN_COMMAND);
        if (t.commandWasVisible) ShowWindow(GetChildWindow(WIN_COMMAND), SW_HIDE);
        return;
    }
    if (t.toolWasVisible) EnableToolWindow(1);
    if (t.commandWasVisible) ShowWindow(GetChildWindow(WIN_COMMAND), SW_SHOWNA);
}

void ShowCommandWindow(int show) {
    Table& t = T();
    // A repeated request returns here. Otherwise a second show would overwrite what was remembered
    // about the tool window.
    if ((t.commandShown != 0) == (show != 0) || !IsChildWindow(WIN_COMMAND)) return;
    t.commandShown = show ? 1 : 0;
    ShowWindow(GetChildWindow(WIN_COMMAND), show ? SW_SHOWNA : SW_HIDE);
    if (show) {
        t.commandToolWasVisible = IsVisibleSlot(WIN_TOOL);
        // The tool buttons are off while the command window is up, and come back on hiding only if
        // the tool window was visible when it was shown.
        if (t.commandToolWasVisible) EnableToolWindow(0);
    } else if (t.commandToolWasVisible) {
        EnableToolWindow(1);
    }
}

int IsMainFrameWindow(HWND hwnd) {
    HWND frame = GetChildWindow(WIN_MAIN);
    return hwnd != nullptr && frame != nullptr && (hwnd == frame || GetAncestor(hwnd, GA_ROOT) == frame) ? 1 : 0;
}

int IsMainFrameActive() {
    HWND frame = GetChildWindow(WIN_MAIN);
    if (frame == nullptr || IsIconic(frame)) return 0;
    HWND active = GetActiveWindow();
    // GA_ROOT follows parents, not owners, so a popup owned by the frame is its own root. The
    // owner test counts it as part of the active frame.
    return IsMainFrameWindow(active) || (active != nullptr && GetWindow(active, GW_OWNER) == frame) ? 1 : 0;
}

int IsMainFrameIconic() {
    HWND frame = GetChildWindow(WIN_MAIN);
    return frame != nullptr && IsIconic(frame) ? 1 : 0;
}

void RestoreMainFrame() {
    if (IsMainFrameIconic()) ShowWindow(GetChildWindow(WIN_MAIN), SW_RESTORE);
}

int IsAppActive() { return T().appActive; }

void SetAppActive(int active) {
    T().appActive = active ? 1 : 0;
    if (!active) {
        StopMusic();
        return;
    }
    LoadNationMusic();
    ResumeMusic();
}

void SendContinueGame() { SendMessage(GetChildWindow(WIN_MAIN), TKWM_CONTINUE_GAME, 0, 0); }

void SetGameOver() {
    // Set before the message goes out, so that code handling it already finds IsGameOverSet true.
    // A network game relays the end instead of telling its own main frame directly.
    T().gameOver = 1;
    if (IsSingleGame()) SendMessage(GetChildWindow(WIN_MAIN), TKWM_GAME_OVER, 0, 0);
    else RelayGameOver();
    RedrawMapView();
}

// Only raises the flag and repaints the map. The main frame hears of it when SendGameOverIfSet is
// called.
void MarkGameOver() {
    T().gameOver = 1;
    RedrawMapView();
}

int SendGameOverIfSet() {
    if (!T().gameOver) return 0;
    RedrawMapView();
    // The flag is not cleared here, so each further call sends the message again until
    // ClearGameOver.
    SendMessage(GetChildWindow(WIN_MAIN), TKWM_GAME_OVER, 0, 0);
    return 1;
}

void ClearGameOver() { T().gameOver = 0; }
int IsGameOverSet() { return T().gameOver; }

void ResetChildWindowTable() {
    // The parts are carried over, because without their callbacks no window could be made after a
    // reset. Windows still open are not destroyed, only forgotten.
    const auto parts = T().parts;
    T() = Table{};
    T().parts = parts;
}
