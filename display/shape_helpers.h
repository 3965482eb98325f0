#pragma once
// Lines, frames and fills with a pen or brush made for the call, in windows and into DibImages.
// Rectangles given as (left, top, right, bottom) include their right and bottom edges.
#include "display/dib_image.h"
#include "platform/gdi_types.h"

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, int pen_style, int pen_width, COLORREF color);
void DrawLineOnDib(HWND window, DibImage* image, int x1, int y1, int x2, int y2, int pen_style, int pen_width,
                   COLORREF color);
void FrameRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void FrameRectOnDib(HWND window, DibImage* image, int left, int top, int right, int bottom, COLORREF color);
void FillRectColor(HDC dc, int left, int top, int right, int bottom, COLORREF color);
void FillRectOnDib(HWND window, DibImage* image, int left, int top, int right, int bottom, COLORREF color);
// Rectangle(left, top, left + width - 1, top + height - 1) with a one-pixel pen and a brush of the
// colour: the figure leaves out its right and bottom edges, so it covers (width - 1) x (height - 1).
void FillBoxColor(HDC dc, int left, int top, int width, int height, COLORREF color);
