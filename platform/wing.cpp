/*
 * Sets up 8-bit off-screen bitmaps by passing each call on to the layer's own GDI functions; only
 * the format recommendation is worked out here.
 */
#include "platform/wing.h"

#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/gdi_blit.h"

#include <cstring>

BOOL WinGRecommendDIBFormat(BITMAPINFO* info) {
    if (info == nullptr) return FALSE;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = 1;
    h.biHeight = -1;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    // Only the header is copied, so colour table entries behind it in `info` stay as they were.
    std::memcpy(&info->bmiHeader, &h, sizeof(h));
    return TRUE;
}

HDC WinGCreateDC() { return CreateCompatibleDC(nullptr); }

HBITMAP WinGCreateBitmap(HDC dc, const BITMAPINFO* info, void** bits) {
    return CreateDIBSection(dc, info, DIB_RGB_COLORS, bits, nullptr, 0);
}

BOOL WinGBitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y) {
    return BitBlt(dst, x, y, width, height, src, src_x, src_y, SRCCOPY);
}
