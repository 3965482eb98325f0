#pragma once
// Weapon-category icons from "category.BMP" (16 x 16 cells: column by weapon class, row by
// nation colour) and the 23 nationality flags. Two copies of the sheet exist: the main one,
// loaded with the main frame, and the battle scene's own.
#include "display/dib_image.h"
#include "platform/gdi_types.h"

inline constexpr int kCategoryIconSize = 16;
inline constexpr int kFlagBitmapCount = 23;
inline constexpr int kFirstFlagBitmapId = 8600;

// Icon column of a weapon class code: 1-10 -> 1-10, 11-26 -> 12-27, 27-31 -> 29-33, 32 -> 36,
// 33 -> 28, 34 -> 34, 35 -> 35, 36-44 -> 37-45, 45 -> 49, 46-48 -> 46-48, 49-52 -> 50-53,
// anything else -> 0.
int CategoryIconColumn(int class_code);

// Loads the main copy of "category.BMP" (resources, else the program folder) unless it is
// loaded; 1 when it is loaded afterwards.
int LoadCategoryBitmap();
void FreeCategoryBitmap();
// The same for the battle scene's copy.
int LoadRealFightCategoryBitmap();
void FreeRealFightCategoryBitmap();

// The icon of the class in the nation's row at (x, y) of the DC, black transparent; nothing when
// the main copy is not loaded.
void DrawCategoryIcon(HDC dc, int x, int y, int class_code, int nation);
// The same cell copied into the image with colour key 0, so that its black surround stays out
// (the battle faces lay these icons on their white strength rows).
void BlitCategoryIcon(DibImage* image, int x, int y, int class_code, int nation);
// The battle scene's pair on its own copy, keyed the same way.
void DrawRealFightCategoryIcon(HDC dc, int x, int y, int class_code, int nation);
void BlitRealFightCategoryIcon(DibImage* image, int x, int y, int class_code, int nation);

// Loads flag bitmaps 8600 to 8622 into out[0..22]; a missing one is null.
void LoadFlagBitmaps(HBITMAP out[kFlagBitmapCount]);
// Deletes the loaded flags and nulls them.
void DeleteFlagBitmaps(HBITMAP flags[kFlagBitmapCount]);

// The nation whose colours the lists use (the editor sets nation 1).
void SetProductNationColor(int nation);
int GetProductNationColor();
