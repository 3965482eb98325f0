#include "tools/art/game_palette.h"

#include <cstddef>

namespace {

constexpr ArtColor kStatics[20] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Ramps of the game colours, dark to light: terrain, sea, buildings, units and effects.
struct Ramp {
    ArtColor dark;
    ArtColor light;
    int count;
};

constexpr Ramp kRamps[] = {
    {{24, 64, 16}, {172, 222, 120}, 12},   // grass and fields
    {{16, 40, 16}, {90, 140, 70}, 10},     // forest
    {{64, 40, 16}, {210, 170, 120}, 12},   // ground and mountains
    {{150, 130, 80}, {240, 230, 180}, 10}, // sand and desert
    {{8, 24, 72}, {90, 150, 220}, 10},     // deep and shallow sea (10-63 ends here)
    {{20, 60, 140}, {120, 190, 250}, 8},   // animated water (64-71)
    {{40, 40, 44}, {230, 230, 232}, 16},   // greys: roads, cities, steel
    {{80, 16, 16}, {250, 140, 120}, 12},   // reds: fire, roofs
    {{90, 50, 8}, {250, 190, 90}, 8},      // oranges (ends at 107)
};

constexpr Ramp kRampsHigh[] = {
    {{150, 166, 196}, {248, 250, 255}, 12}, // snow and ice
    {{10, 70, 70}, {140, 230, 220}, 12},   // cyans
    {{100, 70, 50}, {250, 220, 190}, 14},  // skin and wood
    {{30, 50, 30}, {170, 190, 150}, 14},   // olive: vehicles, uniforms
    {{50, 50, 70}, {200, 205, 225}, 14},   // navy greys: ships, aircraft
    {{110, 90, 10}, {255, 240, 130}, 14},  // yellows: explosions, marks
    {{30, 20, 10}, {170, 130, 90}, 14},    // browns: rivers, banks
    {{0, 40, 110}, {160, 200, 255}, 14},   // blues: unit markings
    {{120, 0, 0}, {255, 120, 120}, 12},    // reds: unit markings
    {{0, 0, 0}, {230, 230, 230}, 12},      // neutral ramp (ends at 240)
};

uint8_t Mix(uint8_t a, uint8_t b, int i, int n) {
    return static_cast<uint8_t>(a + (static_cast<int>(b) - a) * i / (n > 1 ? n - 1 : 1));
}

template <size_t N>
int FillRamps(std::array<ArtColor, 256>& p, int at, const Ramp (&ramps)[N]) {
    for (const Ramp& r : ramps) {
        for (int i = 0; i < r.count; ++i) {
            p[static_cast<size_t>(at++)] = ArtColor{Mix(r.dark.r, r.light.r, i, r.count),
                                                    Mix(r.dark.g, r.light.g, i, r.count),
                                                    Mix(r.dark.b, r.light.b, i, r.count)};
        }
    }
    return at;
}

std::array<ArtColor, 256> Build() {
    std::array<ArtColor, 256> p{};
    for (int i = 0; i < 10; ++i) {
        p[static_cast<size_t>(i)] = kStatics[i];
        p[static_cast<size_t>(246 + i)] = kStatics[10 + i];
    }
    FillRamps(p, 10, kRamps);                 // 10-107
    p[kArtGreen] = ArtColor{24, 168, 40};     // the Green nation
    FillRamps(p, kArtGreen + 1, kRampsHigh);  // 109-240
    p[kArtCaution] = ArtColor{176, 80, 0};
    p[kArtYellow] = ArtColor{236, 200, 0};    // the Yellow nation
    p[243] = ArtColor{64, 64, 64};
    p[244] = ArtColor{200, 200, 200};
    p[kArtGameWhite] = ArtColor{255, 255, 255};
    return p;
}

} // namespace

const std::array<ArtColor, 256>& GamePalette() {
    static const std::array<ArtColor, 256> palette = Build();
    return palette;
}
