#pragma once
// The think-progress window's animation: "unerk.bmp" in the program folder, five 32 x 32 frames
// side by side (160 x 32), black transparent, in the game palette.
#include "tools/art/bmp_writer.h"

inline constexpr char kThinkStripFile[] = "unerk.bmp";

ArtImage DrawThinkStrip();
