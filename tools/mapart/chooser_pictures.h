#pragma once
// The pictures of the game's own open dialog.
//   Difficulty marks (bitmap 8796, 48 x 240): ten 48 x 24 marks stacked, mark d a gauge of ten
//   bars of which the first d + 1 are lit.
//   Nation-button sheet (bitmap 8975, 80 x 36): 16 x 12 cells in five columns (all nations, then
//   Blue, Red, Green, Yellow) and three rows (normal at y 0, chosen at 12, disabled at 24).
#include "tools/art/bmp_writer.h"

ArtImage DrawDifficultyMarks();
ArtImage DrawNationButtonSheet();
