#include "panels/info_popup.h"

#include "display/device_bitmaps.h"
#include "display/text_helpers.h"
#include "platform/dc.h"
#include "platform/font.h"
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
    return RegisterClass(&wc) ? 1 : 0;
}

int RegisterInfoPopupClass(HINSTANCE instance, int index, WNDPROC proc) {
    return RegisterInfoPopupClass(instance, GetWinClassName(index), proc);
}

HWND CreateInfoPopup(HWND owner, const char* className, const char* title, DWORD style, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, style | WS_POPUP | WS_VISIBLE, FALSE);
    return CreateWindowEx(0, className, title, style | WS_POPUP | WS_VISIBLE, 0, 0, r.right - r.left, r.bottom - r.top,
                          owner, nullptr, GetAppInstance(), nullptr);
}

HWND CreateInfoPopup(HWND owner, int index, const char* title, DWORD style, int width, int height) {
    return CreateInfoPopup(owner, GetWinClassName(index), title, style, width, height);
}

void DrawInfoTexts(HDC dc, const std::vector<InfoText>& texts) {
    HFONT font = CreateGothicFont(12);
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    const int mode = SetBkMode(dc, TRANSPARENT);
    for (const InfoText& t : texts) {
        SetTextColor(dc, t.color);
        TextOut(dc, t.at.x, t.at.y, t.text.c_str(), static_cast<int>(t.text.size()));
    }
    SetBkMode(dc, mode);
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
}

HBITMAP LoadPopupBackground(HWND popup, int id, HPALETTE* palette, const char* caption) {
    HBITMAP bitmap = LoadBitmapResource(id, palette);
    if (bitmap == nullptr) MessageBox(popup, "Load error", caption, MB_OK);
    return bitmap;
}

void CloseInfoPopup(int index) {
    SetWindowPointState(index, WINSTATE_CLOSED);
    CloseChildWindow(index);
}

void KeepInfoPopupPlace(HWND popup, int index) {
    if (IsIconic(popup)) SetWindowPointState(index, WINSTATE_ICONIC);
    else SaveWindowPoint(index);
}
