/*
 * Keeps one small popup whose owner-drawn buttons are cut from a single bitmap and whose presses
 * go to DoUnitCommand. The window class must be registered before CreateCommandWindow, which
 * leaves the window hidden; showing it sends WM_SHOWWINDOW, and that moves it beside the target
 * hex. Painting the window recomputes the button states and invalidates the buttons, which then
 * come back as WM_DRAWITEM and are drawn from those states. The handles shared by these steps live
 * in one static struct reached through S(), filled on WM_CREATE and emptied on WM_DESTROY.
 */
#include "rules/dialogs/command_window.h"

#include <string>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/command_window_display.h"
#include "rules/dialogs/hex_popup_position.h"
#include "rules/flow_flags.h"

namespace {

// Creation and GetCommandWindowSize must use the same two style values, or the client area would
// no longer come out at the size Paint fills.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kExStyle = WS_EX_TOPMOST;
constexpr int kHighlightedRow = 22;
constexpr int kDisabledRow = 44;

// The tooltip of button n, in the order of the button table.
constexpr const char* kTooltips[kCommandButtonCount] = {
    "戦闘", "射撃", "占領", "変形", "破壊(爆撃)", "修復", "合流", "収納/着陸", "搭載/着艦", "武装交換", "ｷｬﾝｾﾙ",
};

// There is room for one window: creating a second while the first exists would overwrite its
// handles.
struct CommandWindowState {
    HWND window = nullptr;
    HWND tooltip = nullptr;
    HWND buttons[kCommandButtonCount] = {};
    HBITMAP picture = nullptr;
    HPALETTE picturePalette = nullptr;
    WNDPROC buttonProc = nullptr; // the standard button procedure the subclass forwards to
};
CommandWindowState& S() {
    static CommandWindowState s;
    return s;
}

// The control id given here comes back in WM_COMMAND and in the CtlID of WM_DRAWITEM, so it has to
// be the id from the button map that FindCommandButton searches.
HWND MakeButton(HWND parent, int n) {
    const CommandButtonRecord& r = GetCommandButton(n);
    const int id = kCommandButtonMap[n].controlId;
    HWND button = CreateWindow("button", "Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r.x, r.y, r.width, r.height,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (button == nullptr) return nullptr;
    // Subclassing lets DrawButtonProc catch right clicks, which a button would otherwise keep from
    // the parent. The previous procedure is the same for all these buttons, so it is stored once,
    // and Destroy leaves it in place for a later window.
    const WNDPROC standard = reinterpret_cast<WNDPROC>(SetWindowLong(button, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DrawButtonProc)));
    if (S().buttonProc == nullptr) S().buttonProc = standard;
    return button;
}

// With TTF_IDISHWND the tool is identified by the button's handle, and TTF_SUBCLASS lets the
// tooltip watch the button's mouse messages itself, so nothing has to be relayed. The control
// copies the text, so the local string may end with this function.
void AddTooltip(HWND parent, HWND button, int n) {
    std::string text = Utf8ToCp932(kTooltips[n]);
    TOOLINFO info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = parent;
    info.uId = reinterpret_cast<UINT_PTR>(button);
    info.lpszText = text.data();
    SendMessage(S().tooltip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

// Answers -1 (the window destroys itself) when a button cannot be made.
LRESULT Create(HWND hwnd) {
    CommandWindowState& s = S();
    s.window = hwnd;
    s.picture = LoadBitmapResource(kCommandButtonBitmap, &s.picturePalette);
    // The tooltip is optional: if it cannot be made the buttons work without hints, whereas a
    // missing button ends the creation.
    s.tooltip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd, nullptr, nullptr,
                               nullptr);
    for (int n = 0; n < kCommandButtonCount; ++n) {
        s.buttons[n] = MakeButton(hwnd, n);
        if (s.buttons[n] == nullptr) return -1;
        if (s.tooltip != nullptr) AddTooltip(hwnd, s.buttons[n], n);
    }
    return 0;
}

// Also runs after a creation that stopped halfway, so handles may still be null. The buttons are
// just forgotten here, because the system destroys child windows along with their parent.
void Destroy(HWND hwnd) {
    CommandWindowState& s = S();
    if (s.picture != nullptr) DeleteBitmapAndPalette(s.picture, s.picturePalette);
    // The tooltip is owned by this window, so the system may have destroyed it already; IsWindow
    // avoids a second attempt.
    if (s.tooltip != nullptr && IsWindow(s.tooltip)) DestroyWindow(s.tooltip);
    s.picture = nullptr;
    s.picturePalette = nullptr;
    s.tooltip = nullptr;
    for (HWND& b : s.buttons) b = nullptr;
    if (s.window == hwnd) s.window = nullptr;
}

// The background in palette index 235 inside a black frame; then the buttons follow the states
// recomputed for the party where it stands.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    SelectGamePalette(dc);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(kCommandBackgroundIndex));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, 0, 0, kCommandClientWidth, kCommandClientHeight);
    // The old pen and brush go back first, because a GDI object must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    // The states are recomputed before the buttons are invalidated, since DrawButton merely reads
    // them through GetButtonState.
    UpdateCommandButtons();
    for (HWND b : S().buttons)
        if (b != nullptr) InvalidateRect(b, nullptr, FALSE);
}

void DrawButton(const DRAWITEMSTRUCT* item) {
    const CommandButtonMapping* button = FindCommandButton(static_cast<int>(item->CtlID));
    if (button == nullptr || S().picture == nullptr) return;
    const uint16_t state = GetButtonState(button->button);
    int row = 0;
    // Disabled is tested first, so it wins over a press: a normal button held down uses the row at
    // y 22, a disabled one stays at y 44.
    if (state == kButtonDisabled) row = kDisabledRow;
    else if (state == kButtonHighlighted || (item->itemState & ODS_SELECTED)) row = kHighlightedRow;
    SelectGamePalette(item->hDC);
    BlitBitmapPart(item->hDC, item->rcItem.left, item->rcItem.top, S().picture, button->pictureX, row,
                   kCommandButtonPictureSize, kCommandButtonPictureSize);
}

// Shown beside the hex the party stands on, in the corner the settings choose.
void PlaceAtTargetHex(HWND hwnd) {
    const SIZE size = GetCommandWindowSize();
    const CommandState& cs = GetCommandState();
    const POINT at = GetHexPopupPos(cs.targetX, cs.targetY, size.cx, size.cy, 1);
    MoveWindow(hwnd, at.x, at.y, size.cx, size.cy, FALSE);
}

} // namespace

SIZE GetCommandWindowSize() {
    RECT r{0, 0, kCommandClientWidth, kCommandClientHeight};
    // The rectangle grows outwards from the client area, so left and top turn negative and the
    // size must be taken as differences. With a border of 3 and a caption of 20 it would be (-3,
    // -23, 63, 153), giving 66 x 176.
    AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

LRESULT DrawButtonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_RBUTTONUP) {
        // A right click on a button cancels as one on the window's own area does.
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        HWND parent = GetParent(hwnd);
        ClientToScreen(hwnd, &at);
        ScreenToClient(parent, &at);
        return SendMessage(parent, WM_RBUTTONUP, wparam, MAKELPARAM(at.x, at.y));
    }
    // While the first button is being created no procedure is stored yet, and its messages take
    // the DefWindowProc branch.
    const WNDPROC standard = S().buttonProc;
    return standard != nullptr ? CallWindowProc(standard, hwnd, msg, wparam, lparam)
                               : DefWindowProc(hwnd, msg, wparam, lparam);
}

LRESULT CommandWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd);
    case WM_DESTROY:
        Destroy(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_SHOWWINDOW:
        if (wparam) PlaceAtTargetHex(hwnd);
        return 0;
    case WM_DRAWITEM:
        DrawButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND:
        DoUnitCommand(LOWORD(wparam));
        return 0;
    case WM_RBUTTONUP:
        // Cancelling goes through WM_COMMAND, the same path as a press on the cancel button; while
        // the computer acts the click is swallowed.
        if (!IsComputerActing()) SendMessage(hwnd, WM_COMMAND, IDC_CMD_CANCEL, 0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

int RegisterCommandWindowClass(HINSTANCE instance) {
    WNDCLASS wc{};
    // No background brush is set, so the system erases nothing and Paint has to cover the whole
    // client area.
    wc.lpfnWndProc = CommandWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = kCommandWindowClass;
    return RegisterClass(&wc) ? 1 : 0;
}

// WM_CREATE is handled inside this call, so on success GetCommandWindow already answers the new
// handle.
HWND CreateCommandWindow(HWND owner) {
    const SIZE size = GetCommandWindowSize();
    return CreateWindowEx(kExStyle, kCommandWindowClass, "", kStyle, 0, 0, size.cx, size.cy, owner, nullptr, nullptr,
                          nullptr);
}

HWND GetCommandWindow() { return S().window; }

void RepaintCommandWindow() {
    HWND window = S().window;
    if (window == nullptr) return;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}
