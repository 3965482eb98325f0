#include "tools/mapart/battle_pictures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/art/battle_picture_kinds.h"
#include "tools/mapart/tile_pixels.h"

namespace {

constexpr int kBackdropWidth = 320;
constexpr int kBackdropHeight = 176;
constexpr int kFirstWaterBackdrop = 4;  // shoal, shallow sea, river, deep river: number 4 to 7
constexpr int kLastWaterBackdrop = 7;   // have a variant 2 for ground parties in the water
constexpr int kRoadVariant = 1;
constexpr int kHighAir = 42;
constexpr int kLowAir = 43;
constexpr int kUndersea = 44;

ArtImage LossMark(const ArtSources& art, const char* name) {
    return ToTile(art.Render(name, 16), TileShape::kSquare, false);
}

// Sources of the battle pictures draw in the top-left width x height of a square view box as wide
// as the longer side; this renders them and cuts that part out, mirrored when asked.
ArtImage RenderCut(const std::string& svg, const std::string& what, int width, int height, bool mirrored) {
    const int size = std::max(width, height);
    const ArtImage square = ToTile(RenderSvg(svg, size, what), TileShape::kSquare, false);
    ArtImage cut(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) cut.At(x, y) = square.pixels[static_cast<size_t>(y * size + (mirrored ? width - 1 - x : x))];
    return cut;
}

std::string Numbered(const char* pattern, int number, const char* letter = "") {
    char name[40];
    std::snprintf(name, sizeof name, pattern, number, letter);
    return name;
}

// A weapon picture kind seen from behind (facing right, towards the enemy) or from the front.
ArtImage WeaponPicture(const ArtSources& art, const BattlePictureKind& kind, bool front) {
    const std::string name = "battle/weapons/" + std::string(kind.name);
    const SvgFields fields = {{"REAR", front ? "0" : "1"}, {"FRONT", front ? "1" : "0"}};
    return RenderCut(art.Svg(name, fields), name, kind.width, kind.height, front);
}

// The look of one backdrop: its scenery and colours. The sky is the same over every land.
struct Scenery {
    const char* scenery;
    const char* far;
    const char* nearGround;
    const char* mark;
    int horizon = 60;
    const char* skyTop = "#6aa0d8";
    const char* skyLow = "#d8e8f0";
    const char* peak = "#f4f4f4";
};

constexpr Scenery kOpen{"open", "#9cb070", "#6e9048", "#4e6a34"};
constexpr Scenery kWater{"water", "#5c8cb0", "#346890", "#2c5878"};
constexpr Scenery kCity{"city", "#9a9a90", "#727268", "#8a8c90"};
constexpr Scenery kSnowOpen{"open", "#eef2f4", "#d0dae0", "#b8c4cc"};
constexpr Scenery kWorks{"industry", "#9a9c88", "#727460", "#7c7e80"};
constexpr Scenery kFortified{"fortified", "#8e9470", "#686e4c", "#70745a"};

// Backdrop numbers 0 to 41 are terrain types 1 to 42 less one.
constexpr Scenery kTerrainScenery[42] = {
    kOpen,                                                          // plain
    {"rough", "#a49870", "#7c6e4c", "#6a5e44"},                     // rough
    {"marsh", "#8a9a6a", "#5e7048", "#3e5230"},                     // marsh
    {"water", "#6a94b0", "#3c6888", "#2c5878"},                     // lake
    {"water", "#7aa8b8", "#4c8298", "#3c7288"},                     // shoal
    kWater,                                                         // shallow sea
    {"water", "#6a98a8", "#3e7088", "#2e6078"},                     // river
    {"water", "#56849c", "#2e5c7a", "#1e4c6a"},                     // deep river
    {"water", "#40709a", "#1e4a70", "#103a60"},                     // sea
    {"woods", "#8aa868", "#5c7e3c", "#2e5a24"},                     // wood
    {"woods", "#6e8e54", "#46682c", "#1e4418"},                     // forest
    {"hills", "#90a468", "#6a8446", "#7a9450"},                     // hill
    {"mountains", "#8a8c78", "#66684e", "#6a6a60"},                 // mountain
    {"mountains", "#9c9c94", "#74746a", "#5c5c58"},                 // high mountain
    {"dunes", "#dcc890", "#c0a468", "#d0b478"},                     // desert
    {"dunes", "#e4cc8c", "#c8a460", "#d8b070"},                     // dune
    kCity,                                                          // built-up area
    {"open", "#a0a890", "#7a8064", "#5a5a50"},                      // road
    kSnowOpen,                                                      // snow plain
    {"rough", "#eef2f4", "#d0dae0", "#9ca4a8"},                     // snow rough
    {"marsh", "#e8eef0", "#c8d4da", "#8c9c94"},                     // snow marsh
    {"woods", "#eef2f4", "#d0dae0", "#3a5a44"},                     // snow wood
    {"woods", "#e8eef0", "#c8d4da", "#2a4a34"},                     // snow forest
    {"hills", "#eef2f4", "#d0dae0", "#dce4e8"},                     // snow hill
    {"mountains", "#e4eaee", "#c4d0d6", "#a8b0b4"},                 // snow mountain
    {"mountains", "#f0f4f6", "#d4dee4", "#9ca4a8"},                 // snow high mountain
    kCity, kCity, kCity, {"city", "#a0a890", "#7a8064", "#9a9c92"}, // capital, large, middle, small city
    {"harbour", "#9a9c92", "#7a7c72", "#6c7078"},                   // port
    {"airfield", "#9cb070", "#6e9048", "#8a8c90"},                  // airport
    kWorks, kWorks, kWorks, kWorks,                                 // factory, oil field, power plant, dam
    kWater,                                                         // bridge
    kFortified, kFortified,                                         // missile bases
    {"mountains", "#8a8c78", "#66684e", "#6a6a60"},                 // tunnel
    kFortified,                                                     // fortress
    kCity,                                                          // urban area
};

constexpr Scenery kHighAirScenery{"clouds", "#6aa0d8", "#a8d0f0", "#f4f6f8", 176, "#2e68c0", "#a8d0f0"};
constexpr Scenery kLowAirScenery{"clouds", "#7a9a60", "#5a7a40", "#f4f6f8", 128, "#5a90d0", "#d0e4f0"};
constexpr Scenery kUnderseaScenery{"undersea", "#1e4a6a", "#0a2a44", "#0a2a44", 176, "#2a6a90", "#0a2a44"};
constexpr Scenery kBanks{"banks", "#9cb070", "#6e9048", "#4e6a34"};

const Scenery& SceneryOf(int number) {
    if (number == kHighAir) return kHighAirScenery;
    if (number == kLowAir) return kLowAirScenery;
    if (number == kUndersea) return kUnderseaScenery;
    return kTerrainScenery[number];
}

// Every backdrop number but the water that carries no road (lake, shoal, shallow sea, sea) has a
// road variant for ground parties on a road hex.
bool CarriesRoad(int number) { return number != 3 && number != 4 && number != 5 && number != 8; }

// A scenery that covers the ground with water carries the road over it (a causeway, a pier); a
// harbour's starts at its quay, every other road on the horizon.
bool CoversGround(const Scenery& look) {
    const std::string_view scenery = look.scenery;
    return scenery == "water" || scenery == "banks" || scenery == "harbour";
}
constexpr int kQuayTop = 92;

// "b" the attacker's side as drawn, "f" the defender's mirrored, so the two halves of the scene
// do not repeat each other.
ArtImage Backdrop(const ArtSources& art, const Scenery& look, bool front, bool road) {
    const SvgFields colours = {{"FAR", look.far},   {"NEAR", look.nearGround},         {"MARK", look.mark},
                               {"PEAK", look.peak}, {"HORIZON", std::to_string(look.horizon)}};
    SvgFields fields = colours;
    fields["SCENERY"] = art.Svg("battle/scenery/" + std::string(look.scenery), colours);
    SvgFields roadFields = colours;
    roadFields["ROAD_TOP"] = std::to_string(std::string_view(look.scenery) == "harbour" ? kQuayTop : look.horizon);
    const std::string roadPiece = road ? art.Svg("battle/road", roadFields) : std::string();
    fields["ROAD_UNDER"] = CoversGround(look) ? std::string() : roadPiece;
    fields["ROAD_OVER"] = CoversGround(look) ? roadPiece : std::string();
    fields["SKY_TOP"] = look.skyTop;
    fields["SKY_LOW"] = look.skyLow;
    return RenderCut(art.Svg("battle/backdrop", fields), look.scenery, kBackdropWidth, kBackdropHeight, front);
}

void AddBackdrop(std::vector<MapPicture>& pictures, const ArtSources& art, int number, int variant, const Scenery& look,
                 const char* letter) {
    const std::string file = Numbered("realbg/back%02d", number) + std::to_string(variant) + letter + ".bmp";
    pictures.push_back({file, Backdrop(art, look, letter[0] == 'f', variant == kRoadVariant)});
}

// The scene's frame in the colour of the person's side (145) or the others' (146).
ArtImage ScenePicture(const ArtSources& art, const char* tint) {
    return RenderCut(art.Svg("battle/frame", {{"TINT", tint}}), "battle/frame", 520, 376, false);
}

// Seven explosion frames side by side, each `width` x 48: flash, growing fireball, smoke, and
// the fire that stays on the wreck.
ArtImage BlastStrip(const ArtSources& art, int width) {
    struct Stage {
        const char *flash, *flashR, *fire, *fireR, *coreR, *smoke, *smokeR, *smokeR2, *embers;
    };
    static constexpr Stage kStages[7] = {
        {"1", "5", "0", "0", "0", "0", "0", "0", "0"},       {"1", "9", "0.9", "11", "6", "0", "0", "0", "0"},
        {"0.8", "7", "1", "15", "9", "0.3", "14", "8", "0"}, {"0.4", "4", "1", "18", "10", "0.5", "17", "12", "0"},
        {"0", "0", "0.8", "14", "7", "0.8", "19", "15", "0.4"}, {"0", "0", "0.4", "9", "4", "0.9", "18", "16", "0.8"},
        {"0", "0", "0", "0", "0", "0.75", "10", "9", "1"},
    };
    ArtImage strip(7 * width, 48, 0);
    const std::string cx = std::to_string(width / 2);
    for (int f = 0; f < 7; ++f) {
        const Stage& s = kStages[f];
        const SvgFields fields = {{"CX", cx},         {"FLASH", s.flash},   {"FLASH_R", s.flashR},
                                  {"FIRE", s.fire},   {"FIRE_R", s.fireR},  {"CORE_R", s.coreR},
                                  {"SMOKE", s.smoke}, {"SMOKE_R", s.smokeR}, {"SMOKE_R2", s.smokeR2},
                                  {"EMBERS", s.embers}};
        PasteTile(strip, RenderCut(art.Svg("battle/explosion", fields), "battle/explosion", width, 48, false), f * width, 0);
    }
    return strip;
}

} // namespace

std::vector<MapPicture> DrawBattlePictures(const ArtSources& art) {
    std::vector<MapPicture> pictures = {
        {"resources/bitmaps/BATTEN.bmp", LossMark(art, "battle/loss_forecast")},
        {"resources/bitmaps/BATTEN1.bmp", LossMark(art, "battle/loss_result")},
        {"resources/bitmaps/142.bmp", LossMark(art, "battle/loss_scene")},
        {"resources/bitmaps/145.bmp", ScenePicture(art, "#4a8ae8")},
        {"resources/bitmaps/146.bmp", ScenePicture(art, "#d84a34")},
        {"resources/bitmaps/8803.bmp", BlastStrip(art, 40)},
        {"resources/bitmaps/8804.bmp", BlastStrip(art, 48)},
    };
    for (int k = 0; k < kBattlePictureKindCount; ++k) {
        const BattlePictureKind& kind = kBattlePictureKinds[static_cast<size_t>(k)];
        pictures.push_back({Numbered("real/real%03d%s.bmp", k, "r"), WeaponPicture(art, kind, false)});
        pictures.push_back({Numbered("real/real%03d%s.bmp", k, "f"), WeaponPicture(art, kind, true)});
    }
    for (int number = 0; number < kHighAir; ++number) {
        for (const char* letter : {"b", "f"}) {
            AddBackdrop(pictures, art, number, 0, SceneryOf(number), letter);
            if (number >= kFirstWaterBackdrop && number <= kLastWaterBackdrop) AddBackdrop(pictures, art, number, 2, kBanks, letter);
            if (CarriesRoad(number)) AddBackdrop(pictures, art, number, kRoadVariant, SceneryOf(number), letter);
        }
    }
    AddBackdrop(pictures, art, kHighAir, 0, SceneryOf(kHighAir), "b");
    AddBackdrop(pictures, art, kLowAir, 0, SceneryOf(kLowAir), "b");
    AddBackdrop(pictures, art, kUndersea, 0, SceneryOf(kUndersea), "b");
    AddBackdrop(pictures, art, kUndersea, 0, SceneryOf(kUndersea), "f");
    return pictures;
}
