/*
 * Sizes and places dialogs, draws the blank hex and runs the about box. LayoutDialogFromTemplate
 * sets a dialog and its controls to the template's rectangles by a fixed scale, and the centring
 * functions work from the screen size that GetSystemMetrics reports.
 */
#include "shell/dialog_helpers.h"

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "platform/dc.h"
#include "platform/win_dialog.h"
#include "platform/win_dialog_template.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/main_frame.h"
#include "shell/startup_checks.h"

namespace {
constexpr int kBlankHexBitmap = 155;
constexpr int kBlankHexSize = 32;
constexpr int kAboutDialog = 114;

// Integer division drops the rest: 100 across gives 155, 100 down gives 175, and 3 across gives 4.
int ScaleX(int v) { return v * 62 / 40; }
int ScaleY(int v) { return v * 140 / 80; }

constexpr int kEmblemPicture = 9000; // also the id of the place it is drawn at
constexpr int kEmblemSize = 32;

// The emblem stands where the template puts its (empty) icon control.
void PaintAboutEmblem(HWND dialog) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(dialog, &ps);
    RECT place{};
    // The control is hidden, but its rectangle can still be read. It comes in screen coordinates,
    // hence the conversion.
    if (HWND spot = GetDlgItem(dialog, kEmblemPicture); spot && GetWindowRect(spot, &place)) {
        POINT corner{place.left, place.top};
        ScreenToClient(dialog, &corner);
        HPALETTE palette = nullptr;
        if (HBITMAP emblem = LoadBitmapResource(kEmblemPicture, &palette)) {
            SelectGamePalette(dc);
            BlitBitmapPart(dc, corner.x, corner.y, emblem, 0, 0, kEmblemSize, kEmblemSize);
            DeleteBitmapAndPalette(emblem, palette);
        }
    }
    // Reached with or without an emblem, because BeginPaint needs its EndPaint.
    EndPaint(dialog, &ps);
}

INT_PTR AboutDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterDialog(dialog);
        if (HWND spot = GetDlgItem(dialog, kEmblemPicture)) ShowWindow(spot, SW_HIDE);
        return TRUE;
    case WM_PAINT:
        PaintAboutEmblem(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 1);
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

// 1024 and 640 give 192; a size larger than the screen starts at 0, which keeps the top left
// corner visible.
int CenteredStart(int screen, int size) { return screen > size ? (screen - size) / 2 : 0; }

// Centres by the client size and then adds frame and title, so a dialog with both keeps its client
// area.
void CenterDialog(HWND dialog) {
    RECT client{};
    if (!GetClientRect(dialog, &client)) return;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int x = CenteredStart(GetSystemMetrics(SM_CXSCREEN), width);
    const int y = CenteredStart(GetSystemMetrics(SM_CYSCREEN), height);
    MoveWindow(dialog, x, y, width + 2 * GetSystemMetrics(SM_CXDLGFRAME),
               height + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME), TRUE);
}

void CenterDialogAtClientSize(HWND dialog, int width, int height) {
    // This move sets the size without repainting; CenterDialog reads the client size back and
    // finds the position.
    MoveWindow(dialog, 0, 0, width + 2 * GetSystemMetrics(SM_CXDLGFRAME),
               height + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME), FALSE);
    CenterDialog(dialog);
}

// Takes the outer size, so no frame is added.
void CenterWindowSize(HWND hwnd, int width, int height) {
    MoveWindow(hwnd, CenteredStart(GetSystemMetrics(SM_CXSCREEN), width),
               CenteredStart(GetSystemMetrics(SM_CYSCREEN), height), width, height, TRUE);
}

RECT ScaleTemplateRect(const RECT& units) {
    const int x = ScaleX(units.left);
    const int y = ScaleY(units.top);
    // The width is scaled by itself: edges 3 and 13 give a start of 4 and a width of 15, so equal
    // widths stay equal wherever a control stands.
    return {x, y, x + ScaleX(units.right - units.left), y + ScaleY(units.bottom - units.top)};
}

int LayoutDialogFromTemplate(HWND dialog, int template_id) {
    const DialogTemplate* layout = FindDialogTemplate(MAKEINTRESOURCE(template_id));
    if (!layout || !dialog) return 0;
    const RECT frame = ScaleTemplateRect(layout->rect);
    MoveWindow(dialog, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top + GetSystemMetrics(SM_CYCAPTION), TRUE);
    SetUiFont(dialog);
    for (const DialogItemTemplate& item : layout->items) {
        HWND control = GetDlgItem(dialog, item.id);
        if (!control) continue;
        const RECT r = ScaleTemplateRect(item.rect);
        MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        SetUiFont(control);
    }
    return 1;
}

void DrawBlankHex(HDC dc, int x, int y) {
    HPALETTE palette = nullptr;
    // Loaded and freed on each call; without the bitmap nothing is drawn.
    HBITMAP hex = LoadBitmapResource(kBlankHexBitmap, &palette);
    if (!hex) return;
    BlitBitmapTransparent(dc, x, y, hex, 0, 0, kBlankHexSize, kBlankHexSize);
    DeleteBitmapAndPalette(hex, palette);
}

void ShowAbout(HWND owner) {
    EnableToolAndCommand(0, 1);
    DialogBox(GetAppInstance(), MAKEINTRESOURCE(kAboutDialog), owner, AboutDlgProc);
    // DialogBox returns once the box is closed, so this undoes the first call.
    EnableToolAndCommand(1, 1);
}
