#pragma once
// The pictures of the scenario list and the briefing, rendered from the SVG sources in
// data/art/briefing and labelled through the program's own text drawing:
//   "title2.bmp" 608 x 448: fourteen rows of 32 pixels, row r labelled with scenario r's title;
//   "title.bmp" 608 x 896: the fourteen 608 x 64 title strips of the news page, stacked;
//   "photo.bmp" 216 x 2240: the fourteen 216 x 160 photos of the news page, stacked;
//   "news.bmp", "mission1.bmp", "mission2.bmp" 640 x 480: the three page backgrounds, light where
//   the black text and the mini-maps go.
// No picture holds index 255, the key every briefing copy leaves transparent; all are written
// with the whole game colour table ("news.bmp"'s is also the HQ mini-map's).
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"
#include "tools/mapart/art_source.h"

// Each picture by its file name in the program folder.
std::map<std::string, ArtImage> DrawScenarioPictures(const ArtSources& art);
