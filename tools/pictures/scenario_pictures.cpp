#include "tools/pictures/scenario_pictures.h"

#include <string>

#include "platform/gdi_types.h"
#include "scenario/scenario_titles.h"
#include "tools/pictures/shell_pictures.h"

namespace {

constexpr int kWidth = 608;
constexpr int kRowHeight = 32;
constexpr int kTitleHeight = 20;

} // namespace

ArtImage DrawScenarioListPicture() {
    ArtImage image(kWidth, kRowHeight * kScenarioCount, NearestGameColor(24, 40, 64));
    for (int row = 0; row < kScenarioCount; ++row) {
        const int top = row * kRowHeight;
        const uint8_t band = row % 2 == 0 ? NearestGameColor(214, 206, 180) : NearestGameColor(196, 188, 160);
        image.Fill(4, top + 2, kWidth - 8, kRowHeight - 4, band);
        image.Fill(4, top + kRowHeight - 3, kWidth - 8, 1, NearestGameColor(120, 110, 90));
        const std::string label = std::to_string(row + 1) + "．" + GetScenarioTitle(row);
        DrawPictureLabel(image, label.c_str(), RECT{24, top + 2, kWidth - 24, top + kRowHeight - 3}, kTitleHeight,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE, 16, 16, 24);
    }
    return image;
}
