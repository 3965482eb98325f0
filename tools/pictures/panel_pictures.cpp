#include "tools/pictures/panel_pictures.h"

#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kCodeButtonWidth = 48;
constexpr int kCodeButtonHeight = 16;

// The sort column's cell: a sunken face in the table's selection blue, so the sort column reads
// at a glance.
ArtImage SortCell(int width, const char* label) {
    ArtImage image = DrawButtonFace(width, kHeaderHeight, label, ButtonFace::kPressed);
    const uint8_t blue = Nearest(150, 224, 255);
    for (int y = 2; y < kHeaderHeight - 2; ++y)
        for (int x = 2; x < width - 2; ++x)
            if (image.At(x, y) == Nearest(168, 172, 180)) image.At(x, y) = blue;
    return image;
}

} // namespace

std::map<int, ArtImage> DrawPanelPictures() {
    constexpr int widths[10] = {24, 24, 48, 48, 136, 136, 32, 28, 32, 32};
    const char* const headers[10] = {"No", "種", "状態", "X  Y", "部隊名", "兵器名", "機数", "Lv", "士気", "燃料"};
    std::map<int, ArtImage> pictures;
    for (int c = 0; c < 10; ++c) {
        pictures.emplace(8725 + c, DrawButtonFace(widths[c], kHeaderHeight, headers[c], ButtonFace::kNormal));
        pictures.emplace(8836 + c, SortCell(widths[c], headers[c]));
    }
    const char* const buttons[3] = {"情報", "部隊名", "選択"};
    for (int b = 0; b < 3; ++b) {
        pictures.emplace(8716 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kNormal));
        pictures.emplace(8719 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kPressed));
        pictures.emplace(8722 + b, DrawButtonFace(kCodeButtonWidth, kCodeButtonHeight, buttons[b], ButtonFace::kDisabled));
    }
    return pictures;
}
