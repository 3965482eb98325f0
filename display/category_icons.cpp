/*
 * Draws category icons cut from a sheet in which the class code picks the column and the nation
 * picks the row. Two copies of the sheet are kept, one for the main frame and one for the battle
 * scene, each loaded and freed without affecting the other. The public drawing functions only
 * choose a copy; DrawCell paints to a device context and BlitCell into a DibImage, and both do
 * nothing until that copy is loaded. Flag bitmaps are separate and belong to the caller's array.
 */
#include "display/category_icons.h"

#include <memory>

#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/device_bitmaps.h"
#include "platform/dc.h"

namespace {

constexpr const char* kCategorySheetName = "category.BMP";
// The sheet's surround is index 0 (black), left out of every image copy.
constexpr int kSurroundKey = 0;

// The main copy (main frame) and the battle scene's copy of the sheet.
std::unique_ptr<DibImage>& MainSheet() {
    static std::unique_ptr<DibImage> sheet;
    return sheet;
}
std::unique_ptr<DibImage>& SceneSheet() {
    static std::unique_ptr<DibImage> sheet;
    return sheet;
}

int gProductNation = 1;

int LoadSheet(std::unique_ptr<DibImage>& sheet) {
    // Loads are not counted: a repeated load answers 1 without reading again, and a single free
    // drops the sheet however often it was loaded.
    if (sheet) return 1;
    auto image = std::make_unique<DibImage>(kCategorySheetName);
    // The image is stored only once it has a bitmap, so a failed load leaves the slot empty and
    // can be tried again.
    if (!image->GetBitmap()) return 0;
    sheet = std::move(image);
    return 1;
}

void DrawCell(const std::unique_ptr<DibImage>& sheet, HDC dc, int x, int y, int class_code, int nation) {
    if (!sheet || !dc) return;
    // Class code 12 with nation 2 takes the cell at column 13, row 2, each multiplied by the icon
    // size. The nation is not range-checked here.
    BlitBitmapTransparent(dc, x, y, sheet->GetBitmap(), CategoryIconColumn(class_code) * kCategoryIconSize,
                          nation * kCategoryIconSize, kCategoryIconSize, kCategoryIconSize);
}

void BlitCell(const std::unique_ptr<DibImage>& sheet, DibImage* image, int x, int y, int class_code, int nation) {
    if (!sheet || !image) return;
    RnDIBitBlt(image, x, y, kCategoryIconSize, kCategoryIconSize, sheet.get(),
               CategoryIconColumn(class_code) * kCategoryIconSize, nation * kCategoryIconSize, kSurroundKey);
}

} // namespace

// Gives each class code from 1 to 52 a column of its own, between 1 and 53. Column 11 is never
// answered, and any other code gets column 0. The ranges shift because the sheet's order departs
// from the codes: 11 to 26 move up by one, 27 to 31 by two, and 33 takes column 28, which those
// two ranges leave free. A change to one range must not land on a column another code uses.
int CategoryIconColumn(int class_code) {
    if (class_code >= 1 && class_code <= 10) return class_code;
    if (class_code >= 11 && class_code <= 26) return class_code + 1;
    if (class_code >= 27 && class_code <= 31) return class_code + 2;
    if (class_code >= 36 && class_code <= 44) return class_code + 1;
    if (class_code >= 46 && class_code <= 48) return class_code;
    if (class_code >= 49 && class_code <= 52) return class_code + 1;
    switch (class_code) {
    case 32: return 36;
    case 33: return 28;
    case 34: return 34;
    case 35: return 35;
    case 45: return 49;
    default: return 0;
    }
}

int LoadCategoryBitmap() { return LoadSheet(MainSheet()); }
void FreeCategoryBitmap() { MainSheet().reset(); }
int LoadRealFightCategoryBitmap() { return LoadSheet(SceneSheet()); }
void FreeRealFightCategoryBitmap() { SceneSheet().reset(); }

void DrawCategoryIcon(HDC dc, int x, int y, int class_code, int nation) {
    DrawCell(MainSheet(), dc, x, y, class_code, nation);
}

void BlitCategoryIcon(DibImage* image, int x, int y, int class_code, int nation) {
    BlitCell(MainSheet(), image, x, y, class_code, nation);
}

void DrawRealFightCategoryIcon(HDC dc, int x, int y, int class_code, int nation) {
    DrawCell(SceneSheet(), dc, x, y, class_code, nation);
}

void BlitRealFightCategoryIcon(DibImage* image, int x, int y, int class_code, int nation) {
    BlitCell(SceneSheet(), image, x, y, class_code, nation);
}

void LoadFlagBitmaps(HBITMAP out[kFlagBitmapCount]) {
    for (int i = 0; i < kFlagBitmapCount; ++i) {
        HPALETTE palette = nullptr;
        // Overwrites the slot without deleting what it held, so an array already filled must go
        // through DeleteFlagBitmaps first.
        out[i] = LoadBitmapResource(kFirstFlagBitmapId + i, &palette);
        // Only the bitmap is kept; the palette that comes with it is released here, or each load
        // would leak one.
        if (palette) DeleteObject(palette);
    }
}

void DeleteFlagBitmaps(HBITMAP flags[kFlagBitmapCount]) {
    for (int i = 0; i < kFlagBitmapCount; ++i) {
        if (flags[i]) DeleteObject(flags[i]);
        // Clearing the slot makes a second call harmless and leaves the array ready for loading
        // again.
        flags[i] = nullptr;
    }
}

void SetProductNationColor(int nation) { gProductNation = nation; }
int GetProductNationColor() { return gProductNation; }
