/*
 * Runs the tool window from one static ToolState that holds the button handles, bitmaps and flags.
 * WM_CREATE fills it and WM_DESTROY empties it; in between, a press goes through Press to a
 * search, to the phase end or as a command to the owner window. The map header and turn rules are
 * asked afresh at each paint, so a phase change needs just TKWM_PHASE_CHANGED, which sets the
 * buttons for the nation on move and repaints. Functions called while the window does not exist
 * find null handles and skip them.
 */
#include "shell/tool_window.h"

#include <cstdio>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_controls.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/next_search.h"
#include "rules/turn_flow.h"
#include "shell/child_windows.h"
#include "shell/control_helpers.h"
#include "shell/main_command_ids.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/sound_service.h"
#include "shell/startup_checks.h"
#include "shell/window_docking.h"
#include "shell/window_points.h"

namespace {
constexpr UINT kToolTitle = 22924;
// The three picture sets start 15 apart: room for the 14 button ids and the extra production id
// 3114.
constexpr int kPictureNormal = 5100;
constexpr int kPicturePressed = 5115;
constexpr int kPictureDisabled = 5130;
constexpr int kActionPhase = 5;
constexpr int kProductionPhase = 6;
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 16;
constexpr int kNationIconBlock = 160;
constexpr int kIconX = 116;
constexpr int kIconY = 4;
constexpr int kTurnX = 40;
constexpr int kTurnY = 6;
constexpr int kTurnFontHeight = 14;

struct ButtonPlace {
    int x, y, width, height;
    int command; // the main frame's command, 0 when the button acts itself
};
// Indexed by button id minus kToolButtonFirst, so the order must follow the IDC_TOOL_ ids. Entries
// 7 and 8 share one place because ShowZoomButton shows one of the two zoom buttons and hides the
// other.
constexpr ButtonPlace kButtons[kToolButtonCount] = {
    {4, 24, 72, 20, 0},           {76, 24, 72, 20, 0},         {4, 44, 72, 20, IDM_PARTY_TABLE},
    {76, 44, 72, 20, IDM_NATION_WINDOW}, {4, 64, 72, 20, IDM_STATUS_TABLE}, {76, 64, 72, 20, IDM_BRIEFING},
    {4, 88, 72, 20, IDM_HQ_WINDOW},      {76, 88, 72, 20, IDM_ZOOM},  {76, 88, 72, 20, IDM_ZOOM},
    {4, 108, 72, 20, IDM_PARTY_INFO}, {76, 108, 72, 20, IDM_TERRAIN_INFO}, {4, 128, 72, 20, IDM_WEAPON_WINDOW},
    {76, 128, 72, 20, IDM_TERRAIN_WINDOW}, {4, 152, 144, 20, 0}};

struct ToolState {
    HWND window = nullptr;
    HWND buttons[kToolButtonCount + 1] = {}; // the last slot stays empty
    HBITMAP background = nullptr;
    HPALETTE background_palette = nullptr;
    HBITMAP icons = nullptr;
    HPALETTE icons_palette = nullptr;
    // Set when a network game takes a phase-end press; cleared by UpdateToolButtonsForNation or
    // ClearPhaseEndPending.
    int phase_end_pending = 0;
    int zoom_flag = 1;
    int icon_column = 0;
    ButtonSoundPlayer sound = PlayButtonSound;
};
ToolState& S() {
    static ToolState s;
    return s;
}

// Null for an id outside the range, and for a button before Create or after Destroy.
HWND Button(int id) {
    const int i = id - kToolButtonFirst;
    return i >= 0 && i < kToolButtonCount ? S().buttons[i] : nullptr;
}

int CurrentPhase() {
    const MapHeader* header = GetMapHeader();
    return header ? header->phase : 0;
}
void DrawButton(const DRAWITEMSTRUCT* item) {
    // A change of focus alone draws nothing, as the pictures have no focused form.
    if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
    const int id = static_cast<int>(item->CtlID);
    if (id < kToolButtonFirst || id >= kToolButtonFirst + kToolButtonCount) return;
    DrawBitmapResourcePart(item->hDC, ToolButtonPicture(id, item->itemState, CurrentPhase()), item->rcItem.left, item->rcItem.top,
                item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    ToolState& s = S();
    SelectGamePalette(dc);
    if (s.background) {
        // Copies the invalid part alone, with the same coordinates in bitmap and window.
        BlitBitmapPart(dc, ps.rcPaint.left, ps.rcPaint.top, s.background, ps.rcPaint.left, ps.rcPaint.top,
                       ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top);
    }
    RECT icon{};
    s.icon_column = PhaseIconColumn(CurrentPhase());
    if (s.icons && PhaseIconSource(GetNationOnMove(), CurrentPhase(), &icon)) {
        BlitBitmapPart(dc, kIconX, kIconY, s.icons, icon.left, icon.top, kIconWidth, kIconHeight);
    }
    const MapHeader* header = GetMapHeader();
    char turn[16];
    // Padded to match the three characters TextOut is given: turn 7 shows as 007.
    std::snprintf(turn, sizeof turn, "%03d", header ? header->turn : 0);
    HFONT font = CreateJapaneseFont(kTurnFontHeight, 1, 0);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, kTurnX, kTurnY, turn, 3);
    // The font must leave the DC before it can be deleted.
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
    EndPaint(hwnd, &ps);
}

// A single game skips the acceptance test and the pending flag. In a network game the button is
// disabled and the flag set before EndActionPhase, so a phase-changed message handled inside that
// call would find both and reset them. In phases other than the action phase, a network press just
// leaves the flag for callers of IsPhaseEndPending.
void PressPhaseEnd() {
    const bool single = IsSingleGame() != 0;
    if (!single) {
        if (!PhaseEndAccepted(false, IsHumanNation(GetNationOnMove()) != 0, IsNetBusy() != 0)) return;
        EnableWindow(Button(IDC_TOOL_PHASEEND), FALSE);
        S().phase_end_pending = 1;
    }
    if (CurrentPhase() == kActionPhase) EndActionPhase();
}

void Press(HWND hwnd, int id) {
    // PlayButtonSound waits for the wave to end, so with it the action starts after the sound.
    if (S().sound) S().sound();
    switch (id) {
    case IDC_TOOL_NEXTPARTY:
        FindNextParty();
        return;
    case IDC_TOOL_NEXTSITE:
        FindNextSite();
        return;
    case IDC_TOOL_ZOOMIN:
    case IDC_TOOL_ZOOMOUT:
        // Zooming in stores flag 1 and so shows the zoom-out button, and the reverse. Both buttons
        // send the same IDM_ZOOM, which carries no direction.
        ShowZoomButton(id == IDC_TOOL_ZOOMIN ? 1 : 0);
        SendMessage(GetWindow(hwnd, GW_OWNER), WM_COMMAND, IDM_ZOOM, 0);
        return;
    case IDC_TOOL_PHASEEND:
        PressPhaseEnd();
        return;
    default:
        break;
    }
    const int i = id - kToolButtonFirst;
    // Ids outside the table are ignored, and so are entries whose command is 0.
    if (i >= 0 && i < kToolButtonCount && kButtons[i].command) {
        SendMessage(GetWindow(hwnd, GW_OWNER), WM_COMMAND, static_cast<WPARAM>(kButtons[i].command), 0);
    }
}

void Create(HWND hwnd) {
    ToolState& s = S();
    s.window = hwnd;
    RestoreWindowPoint(hwnd, WIN_TOOL);
    for (int i = 0; i < kToolButtonCount; ++i) {
        const ButtonPlace& b = kButtons[i];
        // For a child window the menu argument carries the control id, which comes back in
        // WM_COMMAND and WM_DRAWITEM.
        s.buttons[i] = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, b.x, b.y, b.width, b.height, hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolButtonFirst + i)), GetAppInstance(),
                                    nullptr);
    }
    // Must follow the loop: all buttons are created visible, and this hides one of the overlapping
    // zoom pair.
    ShowZoomButton(1);
    SetChildWindow(WIN_TOOL, hwnd);
    s.background = LoadBitmapResource(kToolBackgroundBitmap, &s.background_palette);
    s.icons = LoadBitmapResource(kPhaseIconBitmap, &s.icons_palette);
}

void Destroy(HWND hwnd) {
    ToolState& s = S();
    if (s.background) DeleteBitmapAndPalette(s.background, s.background_palette);
    if (s.icons) DeleteBitmapAndPalette(s.icons, s.icons_palette);
    s.background = s.icons = nullptr;
    s.background_palette = s.icons_palette = nullptr;
    SaveWindowPoint(WIN_TOOL);
    // The child buttons are destroyed with their parent; clearing the handles makes later enable
    // and show calls do nothing.
    for (HWND& b : s.buttons) b = nullptr;
    if (s.window == hwnd) s.window = nullptr;
}
} // namespace

int PhaseIconColumn(int phase) {
    switch (phase) {
    case 0:
        return 4;
    case 2:
        return 2;
    case 3:
    case 4:
    case 5:
    case 6:
        return 3;
    default:
        return 0;
    }
}

// A nation's icons take a block of 160 pixels, five columns of 32. Nation 2 in phase 5 gives 1 *
// 160 + 3 * 32 = 256, so x runs from 256 to 288. On false, source is left unwritten.
bool PhaseIconSource(int nation, int phase, RECT* source) {
    if (nation < 1 || nation > 4) return false;
    const int x = (nation - 1) * kNationIconBlock + PhaseIconColumn(phase) * kIconWidth;
    *source = {x, 0, x + kIconWidth, kIconHeight};
    return true;
}

// The picture number is the id plus the base of its set: phase end 3113 in normal state is 8213,
// but in the production phase 3114 stands in, giving 8214, or 8229 when pressed. Selected is
// tested before disabled.
int ToolButtonPicture(int id, UINT item_state, int phase) {
    const int drawn = id == IDC_TOOL_PHASEEND && phase == kProductionPhase ? kToolPhaseEndProduction : id;
    if (item_state & ODS_SELECTED) return drawn + kPicturePressed;
    if (item_state & ODS_DISABLED) return drawn + kPictureDisabled;
    return drawn + kPictureNormal;
}

bool ToolButtonEnabledForTurn(int id, bool single_game, bool played_here) {
    return single_game || played_here || id == IDC_TOOL_HQ || id == IDC_TOOL_WEAPON || id == IDC_TOOL_TERRAIN;
}

bool PhaseEndAccepted(bool single_game, bool played_here, bool net_busy) {
    return single_game || (played_here && !net_busy);
}

void SetButtonSoundPlayer(ButtonSoundPlayer player) { S().sound = player; }

// Values other than 1 are stored as 0. The flag is kept even when the buttons do not exist.
void ShowZoomButton(int zoom_flag) {
    ToolState& s = S();
    s.zoom_flag = zoom_flag == 1 ? 1 : 0;
    if (HWND out = Button(IDC_TOOL_ZOOMOUT)) ShowWindow(out, s.zoom_flag ? SW_SHOW : SW_HIDE);
    if (HWND in = Button(IDC_TOOL_ZOOMIN)) ShowWindow(in, s.zoom_flag ? SW_HIDE : SW_SHOW);
}

void EnableToolButtons(int enable) {
    // The loop also visits the spare last slot, which the null test passes over.
    for (HWND b : S().buttons) {
        if (b) EnableWindow(b, enable ? TRUE : FALSE);
    }
    if (enable) ShowZoomButton(S().zoom_flag);
}

void EnableSearchButtons(int enable) {
    for (int id : {IDC_TOOL_NEXTPARTY, IDC_TOOL_NEXTSITE}) {
        if (HWND b = Button(id)) EnableWindow(b, enable ? TRUE : FALSE);
    }
}

void UpdateToolButtonsForNation() {
    ToolState& s = S();
    // A single game leaves the buttons as they are; just the pending flag is reset.
    if (!IsSingleGame()) {
        const bool here = IsHumanNation(GetNationOnMove()) != 0;
        for (int i = 0; i < kToolButtonCount; ++i) {
            if (s.buttons[i]) {
                EnableWindow(s.buttons[i], ToolButtonEnabledForTurn(kToolButtonFirst + i, false, here) ? TRUE : FALSE);
            }
        }
        if (here) ShowZoomButton(s.zoom_flag);
    }
    s.phase_end_pending = 0;
}

int IsPhaseEndPending() { return S().phase_end_pending; }
void ClearPhaseEndPending() { S().phase_end_pending = 0; }

LRESULT ToolWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        Create(hwnd);
        return 0;
    case WM_COMMAND:
        // The notification code in the high word is not looked at, so the double-click notice of
        // an owner-drawn button counts as a press too.
        Press(hwnd, LOWORD(wparam));
        return 0;
    case WM_DRAWITEM:
        DrawButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_MOVE:
        DockMovedWindow(hwnd);
        return 0;
    case WM_ACTIVATEAPP:
        // When the program is activated through this window, activation is handed on to the main
        // frame.
        if (wparam) SetActiveWindow(GetChildWindow(WIN_MAIN));
        return 0;
    case WM_CLOSE:
        // Closing goes through ToggleChildWindow; the default procedure would destroy the window
        // directly.
        ToggleChildWindow(WIN_TOOL);
        return 0;
    case TKWM_PHASE_CHANGED:
        // Buttons are set first, so the immediate repaint below already shows the new state.
        UpdateToolButtonsForNation();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        return 0;
    case WM_DESTROY:
        Destroy(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

int RegisterToolWindowClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ToolWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kToolWindowClass;
    return RegisterClass(&wc) ? 1 : 0;
}

HWND CreateToolWindow(HWND owner) {
    RECT r{0, 0, kToolClientWidth, kToolClientHeight};
    // Grows the client size by the frame and caption. These styles equal those given to
    // CreateWindow, since WS_CAPTION is WS_BORDER with WS_DLGFRAME; if they drifted apart, the
    // client area would no longer be 152 by 176.
    AdjustWindowRect(&r, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, FALSE);
    const std::string title = LoadStringShared(kToolTitle);
    // Created at 0,0; WM_CREATE runs inside this call, and Create then uses RestoreWindowPoint for
    // the position.
    return CreateWindow(kToolWindowClass, title.c_str(), WS_POPUPWINDOW | WS_VISIBLE | WS_DLGFRAME, 0, 0,
                        r.right - r.left, r.bottom - r.top, owner, nullptr, GetAppInstance(), nullptr);
}
