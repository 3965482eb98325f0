#pragma once
// The pictures of the game result report, in the game palette:
//   "jinei.bmp" 602 x 216: the result table's ground, copied at (16, 80) of the page: a light
//   label column on the left (x 0 to 105, black labels) and four dark nation columns of 122
//   pixels at x 107 + 124 j (white texts), nine rows of 21 pixels from y 30, the nations'
//   colours over their columns;
//   "ending_1.bmp" and "ending_2.bmp" 640 x 400: the victory and defeat scenes of the last page.
// None uses index 0, the key the ending is copied with.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// Each picture by its file name in the program folder.
std::map<std::string, ArtImage> DrawReportPictures();
