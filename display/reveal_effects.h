#pragma once
// Picture reveals: a source picture shown piece by piece in a target picture, one step per tick
// of window timer 2050, in one of six ways: 1 centre-out rectangle, 2 rows from the top,
// 3 sweeping strips, 4 dithered grid, 5 blinds, 6 cascade. Each step copies pieces with the
// colour key (250 to begin with), every piece clipped to the source, repaints the window and,
// when the picture is whole, stops the timer and posts 2038 with wParam 1. One reveal at a time.
#include "display/dib_image.h"
#include "platform/win_types.h"

inline constexpr UINT_PTR kRevealTimer = 2050;
inline constexpr UINT kRevealDoneMessage = 2038;

// The pictures, the division into columns x rows, the spacing of pieces copied together and the
// source's place in the target.
void SetRevealImages(DibImage* target, DibImage* source, int columns, int rows, int stepX, int stepY, int offsetX,
                     int offsetY);
// The same at offset 0, with the progress reset.
void SetRevealImagesAtOrigin(DibImage* target, DibImage* source, int columns, int rows, int stepX, int stepY);
// The pictures and division only, offsets 0.
void SetRevealPair(DibImage* target, DibImage* source, int columns, int rows);
void SetRevealKey(int key);
// Resets the progress and starts the timer of that kind on the window; 1 when started. A kind
// outside 1 to 6, a division of less than one column or row, pieces smaller than a pixel, or a
// spacing below 1 for kinds 4 to 6 starts nothing.
int StartReveal(HWND window, int kind, UINT interval);
// Kills the timer; with `notify` 1 posts 2038 with wParam 0.
void StopReveal(HWND window, int notify);
// Strips of `source` copied into `target`, shifted by (targetX, targetY): the columns (or rows)
// first, first + period, ... within the source's width (height), each `size` wide, cut to both
// pictures, with the key as RnDIBitBlt. Nothing for a period below 1. The blinds of the reveals
// and of the opening's transitions are made of them.
void CopySourceStrips(DibImage* target, DibImage* source, bool columns, int first, int period, int size, int targetX,
                      int targetY, int key);

// One step of the running reveal without repainting: 1 while the picture is not whole, 0 when it
// is (and when none runs).
int StepReveal();
