/*
 * Registers, creates, paints and closes the small information windows, both popups and MDI
 * children. A class must be registered before its window is created, since creation finds it by
 * the same name. Popups compute their outer size from the wanted client area, while MDI windows
 * take theirs as given. Closing and destruction record a state per window index, and
 * CreateInfoMdiWindow reads that state to decide whether to show the window minimised.
 */
#include "panels/info_popup.h"

#include "display/device_bitmaps.h"
#include "display/text_helpers.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_mdi.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

int RegisterInfoPopupClass(HINSTANCE instance, const char* className, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = className;
    // RegisterClass answers 0 on failure, which includes a class name this instance has already
    // registered.
    return RegisterClass(&wc) ? 1 : 0;
}

int RegisterInfoPopupClass(HINSTANCE instance, int index, WNDPROC proc) {
    return RegisterInfoPopupClass(instance, GetWinClassName(index), proc);
}

HWND CreateInfoPopup(HWND owner, const char* className, const char* title, DWORD style, int width, int height) {
    RECT r{0, 0, width, height};
    // The rectangle grows outwards from the client area, so left and top may turn negative and the
    // size must be taken as differences: {-3, -22, 203, 103} for a 200 x 100 client gives 206 x
    // 125. The style must match the one used for creation, or the frame measured would not be the
    // frame made.
    AdjustWindowRect(&r, style | WS_POPUP | WS_VISIBLE, FALSE);
    return CreateWindowEx(0, className, title, style | WS_POPUP | WS_VISIBLE, 0, 0, r.right - r.left, r.bottom - r.top,
                          owner, nullptr, GetAppInstance(), nullptr);
}

HWND CreateInfoPopup(HWND owner, int index, const char* title, DWORD style, int width, int height) {
    return CreateInfoPopup(owner, GetWinClassName(index), title, style, width, height);
}

void DrawInfoTexts(HDC dc, const std::vector<InfoText>& texts) {
    HFONT font = CreateGothicFont(12);
    // Without the font the texts are still drawn, in whatever font the DC holds.
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    const int mode = SetBkMode(dc, TRANSPARENT);
    for (const InfoText& t : texts) {
        SetTextColor(dc, t.color);
        TextOut(dc, t.at.x, t.at.y, t.text.c_str(), static_cast<int>(t.text.size()));
    }
    SetBkMode(dc, mode);
    // The font has to leave the DC before it is deleted, because GDI objects must not be deleted
    // while selected.
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
}

HBITMAP LoadPopupBackground(HWND popup, int id, HPALETTE* palette, const char* caption) {
    HBITMAP bitmap = LoadBitmapResource(id, palette);
    if (bitmap == nullptr) MessageBox(popup, "Load error", caption, MB_OK);
    return bitmap;
}

void CloseInfoWindow(int index) {
    SetWindowPointState(index, WINSTATE_CLOSED);
    CloseChildWindow(index);
}

void KeepInfoWindowPlace(HWND window, int index) {
    if (IsIconic(window)) SetWindowPointState(index, WINSTATE_ICONIC);
    else SaveWindowPoint(index);
}

int RegisterInfoMdiClass(HINSTANCE instance, int index, WNDPROC proc, int icon, UINT style) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(icon));
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    // A system colour stands in for a brush when given as its index plus one; the added one keeps
    // index 0 distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = GetWinClassName(index);
    return RegisterClass(&wc) ? 1 : 0;
}

MdiPlace GetMdiPlace(HWND window) {
    MdiPlace place{};
    // Without an MDI client the rectangle stays all zero.
    if (HWND client = GetMdiClientWindow()) GetClientRect(client, &place.client);
    RECT frame{};
    GetWindowRect(window, &frame);
    place.corner = {frame.left, frame.top};
    // GetWindowRect answers screen coordinates; this converts the corner to the parent's client
    // area.
    if (HWND parent = GetParent(window)) ScreenToClient(parent, &place.corner);
    return place;
}

HWND CreateInfoMdiWindow(HWND mdiClient, int index, int titleString, DWORD style, int width, int height) {
    const std::string title = LoadResString(titleString);
    HWND hwnd = CreateMDIWindow(GetWinClassName(index), title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                                mdiClient, GetAppInstance(), 0);
    if (hwnd != nullptr) ShowWindow(hwnd, GetWindowPointState(index) == WINSTATE_ICONIC ? SW_SHOWMINNOACTIVE : SW_SHOW);
    return hwnd;
}
