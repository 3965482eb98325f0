#pragma once
// The names over the map: victory-target labels ("☆" + name + "☆") of parties and key sites,
// and place names, drawn last into the back buffer. Each label is centred over its hex, kept
// inside the view and cut where the next label of its row begins. Widths are estimated (a byte
// counts h/2), so the layout is plain arithmetic over the visible block.
#include <array>
#include <string>
#include <vector>

#include "model/map_records.h"
#include "platform/win_types.h"

// The label a hex asks for in the drawing pass: CP932 text and colour index (0 to 3 a nation's,
// 13 a place's; any other index draws nothing).
struct HexLabel {
    std::string text;
    int colour = -1;
};
using HexLabelGrid = std::array<std::array<HexLabel, kMapGrid>, kMapGrid>; // [row][column]

// A label as drawn: text (cut), its rectangle in canvas pixels, text and shadow colours.
struct MapLabel {
    std::string text;
    RECT rect{};
    COLORREF colour = 0;
    COLORREF shadow = 0;
};

// The place grid and the place names from the 20 place records: a record counts only when both
// anchors lie on the grid (free records carry 0xFFFF); the lowest index wins a hex. Run again
// whenever the place records change.
void InitMapLabelGrids();
// The place index of hex (x, y), 255 none.
int GetPlaceAt(int x, int y);
// Text and shadow colours of colour index `index`; false for an index that draws nothing.
bool LabelColours(int index, COLORREF* text, COLORREF* shadow);
// The labels of the visible block as the game state asks for them (victory labels with
// `WinSw`, place names with `BuildSw`); every hex outside the block is empty. The grid is kept
// between calls: each call refills it and the answer stands until the next.
const HexLabelGrid& CollectHexLabels();
// Places and cuts the labels of `grid` (font height h) over the visible block of the view.
std::vector<MapLabel> LayoutMapLabels(const HexLabelGrid& grid, int h);
// The whole pass into the back buffer's DC: nothing while Shift is held or all three name
// switches are off.
void DrawMapNames(HDC dc);
