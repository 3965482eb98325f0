#pragma once
// The opening's logo movie: a hex field lights up, the four nations' colours fly in as the
// parts of one emblem, a light sweeps over it, and it fades to black.
#include <cstdint>
#include <vector>

inline constexpr int kLogoWidth = 320;
inline constexpr int kLogoHeight = 240;
inline constexpr int kLogoFramesPerSecond = 15;
inline constexpr int kLogoFrames = 75; // five seconds

// Frame `n` of the movie as 0x00RRGGBB pixels, rows top-down.
std::vector<uint32_t> DrawLogoFrame(int n);
