#pragma once
// The map's action animations, in the game palette with index 0 transparent (the key the frames
// are laid over the map with), one bitmap resource each:
//   147 the attack pattern, 256 x 80: 32-pixel cells with the eight attack frames (a muzzle flash
//       and tracer burst growing and fading) at (32 i, 0) and the eight explosion frames (a
//       fireball growing, turning to smoke and thinning out) at (32 i, 32); the same at 16
//       pixels, attack frames at (16 i, 64) and explosion frames at (128 + 16 i, 64);
//   8800 / 8802 the bomb over land / over water, 288 x 32: nine 32 x 32 frames;
//   8994 / 8993 the same over land / over water, 144 x 16: nine 16 x 16 frames.
// A bomb falls for four frames, then bursts: earth and fire over land, a white-blue water column
// over water. Every frame keeps its outermost ring of pixels at index 0.
#include <map>

#include "tools/art/bmp_writer.h"

inline constexpr int kAttackPatternSheet = 147;
inline constexpr int kBombLandLarge = 8800;
inline constexpr int kBombWaterLarge = 8802;
inline constexpr int kBombLandSmall = 8994;
inline constexpr int kBombWaterSmall = 8993;

// Each sheet by its resource id.
std::map<int, ArtImage> DrawMapActionPictures();
