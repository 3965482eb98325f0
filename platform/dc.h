#pragma once
// Device contexts: for a window's client area, for painting, and in memory with a selected
// bitmap; the selection and deletion of drawing objects, stock objects and the text colours.
#include "platform/gdi_types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint; // the rectangle that needs painting
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

// A DC that draws into the window's client area (null window: the screen DC, which draws nothing
// but serves to make bitmaps and palettes). Give it back with ReleaseDC.
HDC GetDC(HWND hwnd);
// The same for the whole window. The layer keeps only the client area's image, so this DC draws
// into that image too.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Starts the WM_PAINT of a window: a DC limited to the rectangle that needs painting.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Ends it: the window's update region becomes empty.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// A memory DC; it starts with a 1 x 1 monochrome bitmap selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Selects a bitmap, brush, pen or font and answers the one it replaced (null on failure: a
// bitmap may be selected into one memory DC at a time, and only into memory DCs). Palettes are
// selected with SelectPalette.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Deletes a drawing object; stock objects and objects still selected somewhere are kept (FALSE).
BOOL DeleteObject(HGDIOBJ obj);
HGDIOBJ GetStockObject(int which);
// Bitmaps fill a BITMAP; answers the bytes written, 0 for other objects or a short buffer.
int GetObject(HGDIOBJ obj, int size, void* out);

int SetBkMode(HDC dc, int mode); // answers the previous mode, 0 on failure
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color); // answers the previous colour, CLR_INVALID on failure
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
