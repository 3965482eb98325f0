#pragma once
// The small pictures of the map view and the HQ map.
//   Site sheet (bitmap 8010, 224 x 48): the neutral tiles of site types 27 to 33 at 32 pixels.
//   Work cells (bitmaps 8012, 32 x 32, and 8013, 16 x 16): blank, in the game colour table.
//   HQ colour strip ("HQTERA.BMP", 186 x 3): 62 blocks of 3 x 3, block t - 1 the colour of
//   terrain t (1 to 26), 26 + o the colour of owner o (0 neutral, 1 to 4 the nations), t + 30 a
//   subdued colour of terrain t; the last five blocks are white (neutral is grey, as the
//   neutral nation colour, so that it shows on the white ground of the mini-maps).
//   Label overlay ("labelIn.bmp", 32 x 32): a frame round the hex, index 0 elsewhere.
//   Column marks ("campMark.bmp", 75 x 15): five 15-pixel flags, the nations Blue, Red, Green,
//   Yellow, then neutral.
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

ArtImage DrawSiteSheet(const ArtSources& art);
ArtImage DrawWorkCell(int size);
ArtImage DrawHqStrip(const ArtSources& art);
ArtImage DrawLabelOverlay(const ArtSources& art);
ArtImage DrawCampMarks(const ArtSources& art);
