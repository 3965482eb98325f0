#pragma once
// The map editor's drawing tools on the map accessor's working image (MapImageBuffer): single
// hexes, lines, rectangles, copy and paste of a block, road links, overlay pieces, sites made and
// removed in the image, and the place labels. The tools work on pixel positions in the map
// picture (tiles of 32 or 16 pixels); each touched hex is handed to the cell renderer that the
// editor's window sets.
#include <cstdint>

// The hex pair (x, y); -1 for an unset or off-map hex.
struct EditorHex {
    int x = -1;
    int y = -1;
    bool operator==(const EditorHex&) const = default;
};

enum EditorTool : int { kToolSingle = 0, kToolLine = 1, kToolRectangle = 2, kToolCopy = 3, kToolEraseLinks = 4, kToolPick = 5 };

// The editor's settings, zero at start.
struct EditorSettings {
    int terrain = 0;       // terrain or site type 0 to 42 put into clicked hexes
    int owner = 0;         // site owner 0 to 5 put with it
    uint16_t links = 0;    // edge links put into painted hexes; 0 keeps each hex's own
    bool neighbours = false; // also paint the six neighbours of each painted hex
    int tool = kToolSingle;
    bool overlay = false;  // paint the overlay piece instead of the terrain
    uint16_t overlayPiece = 0;
    bool linkLine = false; // lines join consecutive hexes with road links (the tool is then 1)
};
EditorSettings& GetEditorSettings();

// What the editor's window is told (null: nothing): the terrain and the site owner of the hex
// that EditorCellInfo looks at, and whether the tool buttons may be used.
struct EditorNotices {
    void (*terrainShown)(int terrain) = nullptr;
    void (*ownerShown)(int owner) = nullptr;
    void (*toolButtonsEnabled)(bool enabled) = nullptr;
};
void SetEditorNotices(const EditorNotices& notices);
// Link-line mode on or off; the tool buttons are disabled while it is on.
void SetLinkLineMode(bool on);
// Forgets anchor, end, copy state and clipboard, and sets the tile size (32 or 16) and the
// renderer (null: nothing is rendered).
void ResetEditorTools(int tileSize, void (*renderCell)(int x, int y));

// The hex under a pixel of the map picture.
EditorHex EditorPixelToHex(int x, int y);
// Neighbour i = 0 to 5 (west, south-west, south-east, east, north-east, north-west) of a hex;
// (-1, -1) and 0 off the 64 x 64 grid.
int EditorNeighbour(int x, int y, int i, EditorHex* out);
// 1 to 6 for the neighbour index + 1 at which b lies next to a; 0 when it is no neighbour.
int EditorNeighbourIndex(EditorHex a, EditorHex b);

// The click, the mouse move (1, or 0 with no anchor) and the cancel (1 when something was
// pending) of the editor's map window, at a pixel of the map picture.
void EditorClick(int x, int y);
int EditorMouseMove(int x, int y);
int EditorCancel();
// The pending shape: the anchor (first hex of a line, rectangle or copy block) and its end.
EditorHex GetEditorAnchor();
int GetEditorCopyState();

// The paint step of every tool on one hex (off the grid: nothing). Answers 0 when a site could
// not be made because all 456 site records are in use, else 1.
int PaintCell(int x, int y, int terrain, int owner);
// Links hex 1 to its neighbour hex 2 (both ways); nothing for hexes that do not touch.
void LinkCells(int x1, int y1, int x2, int y2);
// The hexes of a line from hex 1 to hex 2, each touching the one before.
int EditorLinePath(int x1, int y1, int x2, int y2, EditorHex* out, int capacity);
void PaintLine(int x1, int y1, int x2, int y2, int terrain, int owner);
void PaintRectangle(int x1, int y1, int x2, int y2, int terrain, int owner);
void CopyBlock(int x1, int y1, int x2, int y2);
void PasteBlock(int x1, int y1, int x2, int y2);
void ClearClipboard();
// Re-renders every hex a preview marked and clears its mark.
void RedrawDirtyCells();

// Sites of the image: the new site's index, or 0xFFFF when all 456 records are in use; 1 when a
// site at the hex was freed.
uint16_t CreateSite(int x, int y, int owner, int type);
int DeleteSiteAt(int x, int y);
// Used sites of owner 0 to 4 and type index 0 to 15 (type 27 + index) in the image.
int GetSiteCount(int owner, int typeIndex);

// Hex terrain, or terrain + 7 x (owner - 1) + 1 for a hex with a site owner; 0 off the map.
int EditorCellInfo(int x, int y);

// Place labels of the image (20 records).
int FindFreePlaceLabel();
int FindPlaceLabelAt(int x, int y);
void ClearPlaceLabel(int i);
void GetPlaceLabelName(char out[33], int i);
void SetPlaceLabelName(int i, const char* text);
// The label's value (+64), anchor hex (+66 and +68, as x | y << 16) and second value (+70);
// getters answer 0 and setters store nothing for i outside 0 to 19.
uint32_t GetPlaceLabelValue(int i);
void SetPlaceLabelValue(int i, uint32_t value);
uint32_t GetPlaceLabelHex(int i);
void SetPlaceLabelHex(int i, uint32_t hex);
uint32_t GetPlaceLabelValue2(int i);
void SetPlaceLabelValue2(int i, uint32_t value);
