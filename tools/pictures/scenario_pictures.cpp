#include "tools/pictures/scenario_pictures.h"

#include <string>

#include "platform/gdi_types.h"
#include "scenario/scenario_titles.h"
#include "tools/pictures/shell_pictures.h"

namespace {

constexpr int kWidth = 608;
constexpr int kRowHeight = 32;
constexpr int kTitleHeight = 20;

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

ArtImage DrawScenarioList() {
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

// A page of paper with a dark edge; `news` adds the title strip's band and the photo's frame,
// `map` the mini-map's frame at that corner.
ArtImage DrawBriefingPage(const char* heading, bool news, int mapX, int mapY) {
    ArtImage image(kPageWidth, kPageHeight, NearestGameColor(40, 44, 56));
    image.Fill(6, 6, kPageWidth - 12, kPageHeight - 12, NearestGameColor(238, 232, 216));
    const uint8_t rule = NearestGameColor(120, 110, 90);
    if (news) {
        image.Fill(16, 8, 608, 64, NearestGameColor(60, 70, 96));
        image.Fill(14, 298, 220, 164, rule);
        image.Fill(16, 300, 216, 160, NearestGameColor(200, 196, 184));
    } else {
        DrawPictureLabel(image, heading, RECT{18, 20, 620, 60}, 28, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 60, 50, 40);
    }
    image.Fill(16, 106, 608, 2, rule);
    if (mapX >= 0) image.Fill(mapX - 2, mapY - 2, 196, 196, rule);
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawScenarioPictures() {
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("title2.bmp", DrawScenarioList());
    pictures.emplace("news.bmp", DrawBriefingPage("", true, 432, 84));
    pictures.emplace("mission1.bmp", DrawBriefingPage("作戦指令", false, 24, 272));
    pictures.emplace("mission2.bmp", DrawBriefingPage("勝利条件", false, -1, -1));
    return pictures;
}
