/*
 * Paints two small bitmaps from plain rectangles in palette indices, so no SVG source is read.
 * Both functions walk a grid of cells, fill the coloured parts of each one and outline it through
 * the shared one-pixel frame helper. They keep no state and can be called in either order.
 */
#include "tools/mapart/chooser_pictures.h"

namespace {

constexpr uint8_t kBlack = 0;
constexpr uint8_t kDarkGrey = 243;
constexpr uint8_t kLightGrey = 244;
constexpr uint8_t kWhite = kArtGameWhite;
constexpr int kLevels = 10;
constexpr int kMarkWidth = 48;
constexpr int kMarkHeight = 24;
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 12;

// The four edges are drawn inside the w x h box, so neighbouring cells never touch each other's
// outline. Corners are written twice with the same index.
void Frame(ArtImage& image, int x, int y, int w, int h, uint8_t v) {
    image.Fill(x, y, w, 1, v);
    image.Fill(x, y + h - 1, w, 1, v);
    image.Fill(x, y, 1, h, v);
    image.Fill(x + w - 1, y, 1, h, v);
}

} // namespace

ArtImage DrawDifficultyMarks() {
    ArtImage marks(kMarkWidth, kMarkHeight * kLevels, kLightGrey);
    for (int d = 0; d < kLevels; ++d) {
        const int top = d * kMarkHeight;
        Frame(marks, 0, top, kMarkWidth, kMarkHeight, kBlack);
        for (int bar = 0; bar < kLevels; ++bar) {
            // Three pixels of bar and one of gap: the tenth bar covers x 40 to 42, inside the
            // 48-pixel mark.
            const int x = 4 + bar * 4;
            const int height = 6 + bar; // the gauge rises with the level
            // The bars share a foot four pixels above the cell's lower edge; the tallest, 15,
            // starts at top + 5.
            const int y = top + kMarkHeight - 4 - height;
            marks.Fill(x, y, 3, height, bar <= d ? static_cast<uint8_t>(kArtYellow) : kDarkGrey);
        }
    }
    return marks;
}

ArtImage DrawNationButtonSheet() {
    static constexpr int kNations[4] = {kArtBlue, kArtRed, kArtGreen, kArtYellow};
    ArtImage sheet(kCellWidth * 5, kCellHeight * 3, kLightGrey);
    for (int column = 0; column < 5; ++column) {
        const int left = column * kCellWidth;
        for (int row = 0; row < 3; ++row) {
            const int top = row * kCellHeight;
            const bool disabled = row == 2;
            if (column == 0) { // all nations: the four colours side by side
                // Four stripes of three pixels fill the same 12-pixel width as a single nation's
                // block.
                for (int n = 0; n < 4; ++n)
                    sheet.Fill(left + 2 + 3 * n, top + 2, 3, kCellHeight - 4,
                               disabled ? kDarkGrey : static_cast<uint8_t>(kNations[n]));
            } else {
                sheet.Fill(left + 2, top + 2, kCellWidth - 4, kCellHeight - 4,
                           disabled ? kDarkGrey : static_cast<uint8_t>(kNations[column - 1]));
            }
            Frame(sheet, left, top, kCellWidth, kCellHeight, disabled ? kDarkGrey : kBlack);
            // This ring takes the one grey pixel between the black outline and the colour, which
            // starts at + 2, so it covers neither.
            if (row == 1) Frame(sheet, left + 1, top + 1, kCellWidth - 2, kCellHeight - 2, kWhite); // chosen
        }
    }
    return sheet;
}
