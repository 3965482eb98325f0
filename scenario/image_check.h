#pragma once
// The checks every map or game image passes before any of it reaches the game-state tables:
// every index, enumerated and range field, and the references between sites, cells and parties
// in both directions. Nothing read from a file or a peer is used before it passed.
#include <string>
#include <vector>

#include "scenario/map_image.h"

using ImageProblems = std::vector<std::string>;

// 1 when the map part of the image is valid, else 0. With `problems`, every problem found is
// appended as one line of text; without, the check stops at the first. (The turn statistics
// of a game file hold no index; the turn that selects their record is checked here.)
int CheckMapImage(const MapImage& image, ImageProblems* problems = nullptr);
