/*
 * Implements a window class for a one-line label that repaints itself with little flicker.
 * StatusBarWndProc sends text changes to SetLabelText, which measures, stores and repaints at
 * once; that repaint comes back as WM_PAINT to PaintLabel. The text itself is held by the default
 * window procedure, so both functions read it with GetWindowText. Font and alignment are looked up
 * at each paint and not cached.
 */
#include "shell/status_label.h"

#include <cstdint>
#include <cstring>

#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/geometry.h"

namespace {
constexpr COLORREF kLabelBackground = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr int kTextInset = 2;

int TextWidth(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

// Compares the width of the old and new text to decide whether the background must be erased. The
// old text has to be read before DefWindowProc replaces it.
LRESULT SetLabelText(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    static char old_text[256];
    GetWindowText(hwnd, old_text, sizeof old_text);
    const char* new_text = reinterpret_cast<const char*>(lparam);
    HDC dc = GetDC(hwnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    // A fresh DC carries the system font, so the label's own font is selected or the widths would
    // not match what PaintLabel draws.
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    const int old_width = TextWidth(dc, old_text);
    const int new_width = TextWidth(dc, new_text ? new_text : "");
    if (previous) SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wparam, lparam);
    // Going from 80 to 60 pixels erases; from 60 to 80 the new text covers the old and the erase
    // is skipped.
    InvalidateRect(hwnd, nullptr, StatusLabelNeedsErase(old_width, new_width) ? TRUE : FALSE);
    UpdateWindow(hwnd);
    return result;
}

void PaintLabel(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    Rect area(client);
    area.SetTopLeft(area.TopLeft().Offset(kTextInset, 0));
    area.SetBottomRight(area.BottomRight().Minus(kTextInset, 0));
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ previous_font = font ? SelectObject(dc, font) : nullptr;
    // Text is drawn opaque in the same grey as the class brush, so it overwrites old letters
    // without showing a box.
    const COLORREF previous = SetBkColor(dc, kLabelBackground);
    RECT r = area.ToRECT();
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawText(dc, text, -1, &r, StatusLabelFormat(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))) | DT_SINGLELINE | DT_VCENTER);
    SetBkColor(dc, previous);
    if (previous_font) SelectObject(dc, previous_font);
    EndPaint(hwnd, &ps);
}

// Draws one continuous path, relying on LineTo to leave the pen position for the next line. For a
// client area of 100 by 20 the dark pen goes (1,19), (1,1), (99,1), and the light pen carries on
// to (99,19) and back to (1,19).
void PaintSunkenFrame(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    HDC dc = GetWindowDC(hwnd);
    HPEN shadow = CreatePen(PS_SOLID, 1, kShadow);
    HPEN light = CreatePen(PS_SOLID, 1, kLight);
    HGDIOBJ previous = SelectObject(dc, shadow);
    MoveToEx(dc, r.left + 1, bottom, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, right, r.top + 1);
    SelectObject(dc, light);
    LineTo(dc, right, bottom);
    LineTo(dc, r.left + 1, bottom);
    // The pens must be out of the DC before they are deleted.
    SelectObject(dc, previous);
    DeleteObject(shadow);
    DeleteObject(light);
    ReleaseDC(hwnd, dc);
}
} // namespace

UINT StatusLabelFormat(DWORD style) {
    // The value 3 falls to the default and is left-aligned.
    switch (style & 3) {
    case 1:
        return DT_CENTER;
    case 2:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

bool StatusLabelNeedsErase(int old_width, int new_width) {
    return static_cast<int16_t>(new_width) < static_cast<int16_t>(old_width);
}

LRESULT StatusBarWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_SETTEXT:
        return SetLabelText(hwnd, wparam, lparam);
    case WM_PAINT:
        PaintLabel(hwnd);
        return 0;
    case WM_NCPAINT:
        // Without the sunken bit the default procedure draws the non-client area.
        if (!(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kStatusBarSunken)) break;
        PaintSunkenFrame(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

int RegisterStatusBarClass(HINSTANCE instance) {
    WNDCLASS wc{};
    // A change of size repaints the whole label, since centred and right-aligned text moves with
    // the width.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = StatusBarWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kStatusBarClass;
    return RegisterClass(&wc) ? 1 : 0;
}
