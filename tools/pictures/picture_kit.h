#pragma once
// What the picture drawings share: the game colour nearest to a colour, labels drawn with the
// program's own text drawing, and raised button faces with a centred label.
#include <array>
#include <cstdint>

#include "platform/gdi_types.h"
#include "tools/art/bmp_writer.h"

// The game colour nearest to a colour (index 255 is left out: the game colour table holds black there).
uint8_t Nearest(int r, int g, int b);
// The game palette as a DIB colour table.
std::array<RGBQUAD, 256> ColorTable();
// A label (UTF-8) drawn into the rectangle in the gothic face at that height, in the colour.
void DrawLabel(ArtImage& image, const char* utf8, RECT box, int height, UINT format, int r, int g, int b);

enum class ButtonFace { kNormal, kPressed, kDisabled };
// A raised grey button (sunken when pressed, greyed label when disabled); a label that does not
// fit at 12 pixels (6 per CP932 byte) is drawn at 10.
ArtImage DrawButtonFace(int width, int height, const char* label, ButtonFace face);
