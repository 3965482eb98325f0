#include "tools/pictures/scenario_pictures.h"

#include <string>

#include "platform/gdi_types.h"
#include "scenario/scenario_titles.h"
#include "tools/mapart/tile_pixels.h"
#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kWidth = 608;
constexpr int kRowHeight = 32;
constexpr int kStripHeight = 64;
constexpr int kPhotoWidth = 216;
constexpr int kPhotoHeight = 160;
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;

// The look of a scenario's pictures: its theatre's colours and the scene of its photo
// (data/art/briefing/photos/<scene>.svg).
struct ScenarioLook {
    const char* main;
    const char* dark;
    const char* scene;
};

constexpr ScenarioLook kLooks[kScenarioCount] = {
    {"#a83228", "#4c1410", "armour"},    // Seoul
    {"#a83228", "#4c1410", "landing"},   // Incheon
    {"#a83228", "#4c1410", "air"},       // Japan joins
    {"#2c5c9c", "#102444", "naval"},     // Taiwan Strait
    {"#2c5c9c", "#102444", "city"},      // Taiwan
    {"#2c7c8c", "#0c343c", "reef"},      // Spratly Islands
    {"#c86c1c", "#5c2c08", "mountains"}, // India and Pakistan
    {"#a88c4c", "#4c3c18", "desert"},    // Golan Heights
    {"#a88c4c", "#4c3c18", "oilfield"},  // the Gulf
    {"#5c7048", "#243018", "valley"},    // Kosovo
    {"#c41c1c", "#5c0808", "bridge"},    // Chinese civil war
    {"#34406c", "#141a30", "strait"},    // Japan and Korea at sea
    {"#34406c", "#141a30", "airborne"},  // Japan and Korea at Seoul
    {"#2c7c8c", "#0c343c", "islands"},   // Okinawa
};

SvgFields LookFields(int row) { return {{"MAIN", kLooks[row].main}, {"DARK", kLooks[row].dark}}; }

// Fourteen rows of `height` pixels, row r rendered from `source` in scenario r's colours and
// labelled by `label` (image, row, top).
template <typename Label>
ArtImage DrawRows(const ArtSources& art, const char* source, int height, Label label) {
    ArtImage image(kWidth, height * kScenarioCount);
    for (int row = 0; row < kScenarioCount; ++row) {
        PasteTile(image, ToPicture(art.RenderPicture(source, kWidth, height, LookFields(row))), 0, row * height);
        label(image, row, row * height);
    }
    return image;
}

ArtImage DrawScenarioList(const ArtSources& art) {
    return DrawRows(art, "briefing/row", kRowHeight, [](ArtImage& image, int row, int top) {
        const std::string number = std::to_string(row + 1);
        DrawLabel(image, number.c_str(), RECT{3, top + 2, 55, top + 30}, 20, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                         248, 244, 232);
        DrawLabel(image, GetScenarioTitle(row), RECT{70, top + 2, kWidth - 8, top + 28}, 20,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE, 24, 20, 16);
    });
}

ArtImage DrawTitleStrips(const ArtSources& art) {
    return DrawRows(art, "briefing/strip", kStripHeight, [](ArtImage& image, int row, int top) {
        DrawLabel(image, GetScenarioTitle(row), RECT{96, top + 6, kWidth - 8, top + 48}, 32,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE, 248, 244, 232);
    });
}

ArtImage DrawPhotos(const ArtSources& art) {
    ArtImage image(kPhotoWidth, kPhotoHeight * kScenarioCount);
    for (int row = 0; row < kScenarioCount; ++row) {
        const std::string scene = std::string("briefing/photos/") + kLooks[row].scene;
        PasteTile(image, ToPicture(art.RenderPicture(scene, kPhotoWidth, kPhotoHeight)), 0, row * kPhotoHeight);
    }
    return image;
}

// A page background with its heading and the stamp's word over the top band.
ArtImage DrawPage(const ArtSources& art, const char* name, const char* heading) {
    ArtImage image = ToPicture(art.RenderPicture(std::string("briefing/") + name, kPageWidth, kPageHeight));
    if (heading != nullptr) {
        DrawLabel(image, heading, RECT{24, 22, 500, 84}, 40, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 44, 48, 32);
        DrawLabel(image, "極秘", RECT{518, 30, 606, 76}, 32, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 196, 28, 28);
    }
    return image;
}

} // namespace

std::map<std::string, ArtImage> DrawScenarioPictures(const ArtSources& art) {
    std::map<std::string, ArtImage> pictures;
    pictures.emplace("title2.bmp", DrawScenarioList(art));
    pictures.emplace("title.bmp", DrawTitleStrips(art));
    pictures.emplace("photo.bmp", DrawPhotos(art));
    pictures.emplace("news.bmp", DrawPage(art, "news", nullptr));
    pictures.emplace("mission1.bmp", DrawPage(art, "mission1", "作戦指令"));
    pictures.emplace("mission2.bmp", DrawPage(art, "mission2", "勝利条件"));
    return pictures;
}
