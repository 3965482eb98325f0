/*
 * Draws lines, frames and fills with GDI objects made and deleted within each call. The functions
 * that take a device context do the drawing and do nothing for a null one. Their OnDib
 * counterparts ignore the window argument and hand the same drawing to DrawOnDib, which supplies a
 * context for the image.
 */
#include "display/shape_helpers.h"

#include "display/text_helpers.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int pen_style, int pen_width, COLORREF color) {
    if (dc == nullptr) return;
    HPEN pen = CreatePen(pen_style, pen_width, color);
    if (pen == nullptr) return;
    HGDIOBJ previous = SelectObject(dc, pen);
    const POINT points[2] = {{x1, y1}, {x2, y2}};
    Polyline(dc, points, 2);
    // The pen must leave the context before it is deleted, as GDI does not delete a pen that is
    // still selected.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawLineOnDib(HWND, DibImage* image, int x1, int y1, int x2, int y2, int pen_style, int pen_width,
                   COLORREF color) {
    DrawOnDib(image, [&](HDC dc) { DrawLine(dc, x1, y1, x2, y2, pen_style, pen_width, color); });
}

namespace {

// Fills or frames the inclusive rectangle with a solid brush made for the call.
void WithSolidBrush(HDC dc, int left, int top, int right, int bottom, COLORREF color,
                    int (*paint)(HDC, const RECT*, HBRUSH)) {
    if (dc == nullptr) return;
    HBRUSH brush = CreateSolidBrush(color);
    // FillRect and FrameRect leave out the right and bottom edges, so one is added: 10 to 19
    // becomes 10 to 20 and covers ten pixels.
    const RECT r{left, top, right + 1, bottom + 1};
    paint(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

void FrameRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    WithSolidBrush(dc, left, top, right, bottom, color, FrameRect);
}

void FrameRectOnDib(HWND, DibImage* image, int left, int top, int right, int bottom, COLORREF color) {
    DrawOnDib(image, [&](HDC dc) { FrameRectColor(dc, left, top, right, bottom, color); });
}

void FillRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    WithSolidBrush(dc, left, top, right, bottom, color, FillRect);
}

void FillRectOnDib(HWND, DibImage* image, int left, int top, int right, int bottom, COLORREF color) {
    DrawOnDib(image, [&](HDC dc) { FillRectColor(dc, left, top, right, bottom, color); });
}

void FillBoxColor(HDC dc, int left, int top, int width, int height, COLORREF color) {
    if (dc == nullptr) return;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Rectangle outlines with the pen and fills with the brush, so both carry the colour. Left 0
    // and width 10 pass 9 as the right edge and paint columns 0 to 8.
    Rectangle(dc, left, top, left + width - 1, top + height - 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
