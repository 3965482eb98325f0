#pragma once
// The game palette the artwork is drawn in: indices 0-9 and 246-255 are the 20 static system
// colours, 10-245 the game's own colours (the colour table of "ter32.bmp"). Nation colours sit
// at the indices the program fixes: Blue 252, Red 249, Green 108, Yellow 242, neutral 248,
// grey 247, white 255. Index 245 is a pure white among the game colours, so that a white fill
// of a picture with the game colour table (whose entry 255 is black) finds an exact white.
#include <array>
#include <cstdint>

struct ArtColor {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

inline constexpr int kArtBlue = 252;
inline constexpr int kArtRed = 249;
inline constexpr int kArtGreen = 108;
inline constexpr int kArtYellow = 242;
inline constexpr int kArtNeutral = 248;
inline constexpr int kArtGrey = 247;
inline constexpr int kArtWhite = 255;
inline constexpr int kArtGameWhite = 245;
// The colour of a party's figure running low (strength, morale or fuel at or below 6/10 in the
// party windows): an amber that reads on white and on the selected row's light blue.
inline constexpr int kArtCaution = 241;

const std::array<ArtColor, 256>& GamePalette();
