#pragma once
// The pictures of the site event dialog, in the program folder.
//   "event.bmp" (224 x 309): the dialog face 224 x 176 (a frame round the site picture at (8, 8)
//   and a dark panel for the text and the bar at (8, 128)); the caption strips 208 x 40 of an
//   occupation at (0, 176) and a destruction at (0, 216); the bar cell 2 x 13 at (0, 296).
//   "build.bmp" (208 x 1904): 208 x 112 pictures of the site types 27 to 42 at (0, 112 x (type -
//   27)), the neutral site over open ground, and the ruins of a destroyed site at (0, 1792).
#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

ArtImage DrawEventFace();
ArtImage DrawSitePictures(const ArtSources& art);
