#pragma once
// Where the whole-map images ("temp.bml" for 32-pixel cells, "temp.bms" for 16) are written and
// read back: the program folder when it is writable, else the user's cache folder
// ($XDG_CACHE_HOME/velmora, or ~/.cache/velmora), made when missing.
#include <string>

// "temp.bml" for 32, "temp.bms" for any other cell size.
const char* TempImageName(int cellSize);
std::string TempImageFolder();
// The full name of the image of that cell size.
std::string TempImagePath(int cellSize);
// Removes both images (a missing one is no error).
void RemoveTempImages();
