#pragma once
// The shell's pictures as 8-bit images in the game palette.
#include <map>
#include <string>

#include "platform/gdi_types.h"
#include "tools/art/bmp_writer.h"

// Every picture by its bitmap resource number.
std::map<int, ArtImage> DrawShellPictures();
// The game colour nearest to a colour (never index 255, which the game colour table holds black).
uint8_t NearestGameColor(int r, int g, int b);
// A UTF-8 label drawn into the rectangle through the program's own text drawing, in that colour.
void DrawPictureLabel(ArtImage& image, const char* utf8, RECT box, int height, UINT format, int r, int g, int b);
