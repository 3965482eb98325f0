#pragma once
// The information windows' pictures as 8-bit images in the game palette.
#include <map>
#include <string>

#include "tools/art/bmp_writer.h"

// The information windows' pictures by resource number: the party table's header cells
// 8725-8734 (sort column 8836-8845) and code-bar buttons 8716-8724 (normal, pressed, disabled);
// the party details page 8809 and the weapon details page 8808; the selected-party popup's
// background 8002 and the selected-terrain popup's 8003; the income notice's picture 8806; the
// status table's legend 8794 and page buttons 8700-8704 (current page 8708-8712); the weapon
// list's headers 8947-8950, 8957 (current 8958-8961, 8968) and the form button 8969-8974.
std::map<int, ArtImage> DrawPanelPictures();
// The status table's share-bar patterns by file name (they stand in the program folder).
std::map<std::string, ArtImage> DrawStatusPatterns();
