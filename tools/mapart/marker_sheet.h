#pragma once
// The marks the map view draws over hexes.
//   Marker sheet (bitmap 8011, 136 x 76): strength digits 1 to 10 in 12 x 12 cells at
//   (12 (n - 1), 0); the cargo mark (120, 0, 16 x 12); target mark (0, 12) and hex cursor (32, 12)
//   at 32 pixels, (64, 12) and (80, 12) at 16; the acted mark (96, 12, 8 x 9); the reach shade
//   (0, 44) and (32, 44); the fog shade (56, 44) and (120, 44), whose index 255 lets the hex show
//   through; the hex mask, 255 inside the hex, (88, 44) and (120, 60). Index 0 is the hole of
//   every other mark.
//   Digit strip (bitmap 8020, 120 x 12): the same ten digit cells.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

ArtImage DrawMarkerSheet(const ArtSources& art);
ArtImage DrawDigitStrip(const ArtSources& art);
