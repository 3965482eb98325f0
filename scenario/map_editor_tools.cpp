/*
 * Turns mouse positions into edits of the map in MapImageBuffer. A click becomes a hex, the
 * effective tool decides between painting, linking and copying, and the painting functions change
 * cells and site records together and redraw through the render callback. Between clicks, mouse
 * moves mark the hexes about to be affected in the dirty-cell array, and RedrawDirtyCells removes
 * the marks. Settings, drag corners, copy stage and clipboard live in one shared state.
 * ResetEditorTools supplies the callback; until then edits are made without being drawn.
 */
#include "scenario/map_editor_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/site_types.h"
#include "scenario/map_image_buffer.h"

namespace {

constexpr int kGrid = kMapGrid;
// Stands for an unused record as well as for "no site", "no party" and "no label position".
constexpr uint16_t kFree = 0xFFFF;
constexpr uint16_t kNoOwner = 5;
constexpr int kFirstSite = kFirstSiteType;
// Room for one full 64 by 64 map.
constexpr int kClipboardSize = 4096;
constexpr int kMountain = 13;
// Link bit toward neighbour 0 to 5 (west, south-west, south-east, east, north-east, north-west).
constexpr int kLinkBit[6] = {4, 5, 2, 1, 0, 3};
// The three step tables and kLinkBit share one order, in which (i + 3) % 6 is the opposite
// direction; LinkCells relies on it. The two column tables are chosen by the parity of the row,
// because odd rows stand half a hex to the right.
constexpr int kRowStep[6] = {0, 1, 1, 0, -1, -1};
constexpr int kEvenColumnStep[6] = {-1, -1, 0, 1, 0, -1};
constexpr int kOddColumnStep[6] = {-1, 0, 1, 1, 1, 0};

// The default entry is terrain 0 without owner or links; it also stands in for off-map hexes of a
// copied block.
struct ClipEntry {
    uint16_t terrain = 0;
    uint16_t owner = kNoOwner;
    uint16_t links = 0;
};

struct EditorState {
    EditorSettings settings;
    EditorNotices notices;
    int tileSize = 32;
    void (*render)(int x, int y) = nullptr;
    // The two corners of the drag. A negative anchor.x means no drag is under way, which is what
    // Unset restores.
    EditorHex anchor, end;
    // Copy stages: 0 waits for the first corner, 1 for the second, 2 for the paste position; 3
    // means pasted, and the next click goes back to 0.
    int copyState = 0;
    // Kept for its parity, which PasteBlock compares with that of the target row.
    int copiedTopRow = 0;
    std::array<ClipEntry, kClipboardSize> clipboard{};
};
EditorState& S() {
    static EditorState s;
    return s;
}

bool OnGrid(int x, int y) { return x >= 0 && y >= 0 && x < kGrid && y < kGrid; }
int CellIndex(int x, int y) { return y * kGrid + x; }
// Null without an image or off the grid; this is the bounds test the painting code depends on.
CellRecord* Cell(int x, int y) {
    MapImage* image = GetMapImageBuffer();
    return image && OnGrid(x, y) ? &image->cells[CellIndex(x, y)] : nullptr;
}
void Render(int x, int y) {
    if (S().render && OnGrid(x, y)) S().render(x, y);
}
// Link mode acts as the line tool whatever tool is chosen, and leaves the chosen tool in the
// settings for later.
int EffectiveTool() { return S().settings.linkLine ? kToolLine : S().settings.tool; }

// A hex owns kEditorLayers consecutive words. There is no bounds test, so (x, y) must be on the
// grid.
uint16_t* OverlayLayers(int x, int y) { return &GetEditorWords().overlay[CellIndex(x, y) * kEditorLayers]; }

void ClearLayers(int x, int y) {
    std::fill_n(OverlayLayers(x, y), kEditorLayers, uint16_t{0});
    std::fill_n(&GetEditorWords().coast[CellIndex(x, y) * kEditorLayers], kEditorLayers, uint16_t{0});
}

// The overlay piece into its layer: mountain pieces 145 to 167 into layer 0 or 1 (some of them
// only on mountains), any other into the highest free of layers 5 to 2, never twice.
void PaintOverlay(int x, int y, const CellRecord& cell) {
    const uint16_t piece = S().settings.overlayPiece;
    uint16_t* layers = OverlayLayers(x, y);
    if (piece < 145 || piece > 167) {
        // A piece already present in layers 2 to 5 changes nothing. If all four are taken by
        // others, the loop below finds no room and the piece is dropped.
        if (std::find(layers + 2, layers + 6, piece) != layers + 6) return;
        for (int layer = 5; layer >= 2; --layer) {
            if (layers[layer] == 0) {
                layers[layer] = piece;
                break;
            }
        }
        return Render(x, y);
    }
    // Pieces 145 to 150 and 157 to 161 need a mountain under them; 151 to 156 and 162 to 167 go
    // anywhere.
    const bool mountainOnly = piece <= 150 || (piece >= 157 && piece <= 161);
    if (mountainOnly && cell.terrain != kMountain) return;
    // The first piece goes to layer 0 and the second to layer 1; with both taken, a third replaces
    // layer 0.
    if (layers[0] != 0 && layers[1] == 0) layers[1] = piece;
    else layers[0] = piece;
    Render(x, y);
}

// Steps 3, 5 and 6 of the paint on one hex: its site removed, its layers cleared or a site made,
// then terrain, owner, links and site word. 0 when the site cannot be made.
int PaintTerrain(int x, int y, int terrain, int owner, uint16_t links, bool clearCellWord) {
    // The hex must be on the grid with an image present, since the result of Cell is used
    // untested.
    CellRecord& cell = *Cell(x, y);
    if (cell.terrain >= kFirstSite) {
        // The old site goes first, so its record is free again for CreateSite below even when the
        // table was full.
        DeleteSiteAt(x, y);
        cell.site = kFree;
    }
    if (clearCellWord) GetEditorWords().cell[CellIndex(x, y)] = 0;
    uint16_t site = kFree;
    if (terrain < kFirstSite) {
        // Plain terrain starts without overlay or coast pieces; a new site leaves the layers as
        // they are.
        ClearLayers(x, y);
    } else {
        site = CreateSite(x, y, owner, terrain);
        if (site == kFree) return 0;
    }
    cell.terrain = static_cast<uint16_t>(terrain);
    cell.siteOwner = static_cast<uint16_t>(owner);
    cell.edgeLinks = links;
    cell.site = site;
    Render(x, y);
    return 1;
}

void MarkCellDirty(int x, int y) {
    if (!OnGrid(x, y)) return;
    uint16_t* dirty = GetEditorDirtyCells();
    // Bit 0 is the preview mark. It changes before Render here and in RedrawDirtyCells, so a
    // callback that reads it sees the new state.
    dirty[CellIndex(x, y)] |= 1;
    Render(x, y);
    const EditorSettings& s = S().settings;
    // The same test as in PaintCell, so the preview spreads to the neighbours when terrain
    // painting would.
    if (!s.neighbours || s.linkLine || EffectiveTool() == kToolCopy) return;
    for (int i = 0; i < 6; ++i) {
        EditorHex n;
        if (EditorNeighbour(x, y, i, &n)) {
            dirty[CellIndex(n.x, n.y)] |= 1;
            Render(n.x, n.y);
        }
    }
}

// Takes the corners in either order and includes both. The row-by-row order is also the
// clipboard's order, so copying and pasting must both go through here.
template <typename Visit>
void ForRectangle(int x1, int y1, int x2, int y2, Visit visit) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) visit(x, y);
}

void MarkLine(EditorHex a, EditorHex b) {
    // 130 entries are enough for lines on the map: corner to corner, (0, 0) to (63, 63), takes 96
    // hexes.
    std::vector<EditorHex> path(kGrid * 2 + 2);
    const int n = EditorLinePath(a.x, a.y, b.x, b.y, path.data(), static_cast<int>(path.size()));
    for (int i = 0; i < n; ++i) MarkCellDirty(path[i].x, path[i].y);
}

// The paste block of the copied size centred on a hex.
void PasteRectangle(EditorHex at, int* x1, int* y1, int* x2, int* y2) {
    // These are distances, one less than the number of columns and rows. Corners at x = 2 and 6
    // give w = 4, and a paste at x = 10 covers 8 to 12, again five columns. Anchor and end must
    // still be set.
    const int w = std::abs(S().end.x - S().anchor.x);
    const int h = std::abs(S().end.y - S().anchor.y);
    *x1 = at.x - w / 2;
    *y1 = at.y - h / 2;
    *x2 = *x1 + w;
    *y2 = *y1 + h;
}

void Unset() {
    S().anchor = EditorHex{};
    S().end = EditorHex{};
}

// Odd rows stand half a hex right: the cube coordinates of a hex, for the line walk.
struct Cube {
    double q, r;
};
// Subtracting the half-hex shift of the rows makes straight lines linear: (3, 5) becomes q = 3 - 2
// = 1, r = 5, and FromCube adds the 2 back.
Cube ToCube(int x, int y) { return {static_cast<double>(x - (y - (y & 1)) / 2), static_cast<double>(y)}; }
EditorHex FromCube(double q, double r) {
    const double s = -q - r;
    double rq = std::round(q), rr = std::round(r), rs = std::round(s);
    const double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
    // The three coordinates must sum to 0, which separate rounding can break, so the one with the
    // largest error is recomputed from the others. When that is s, nothing is done, as s is not
    // used further.
    if (dq > dr && dq > ds) rq = -rr - rs;
    else if (dr > ds) rr = -rq - rs;
    const int y = static_cast<int>(rr);
    return {static_cast<int>(rq) + (y - (y & 1)) / 2, y};
}

} // namespace

// Hands out the live settings: a change takes effect at the next paint or mouse event.
EditorSettings& GetEditorSettings() { return S().settings; }

void SetEditorNotices(const EditorNotices& notices) { S().notices = notices; }

// Tool buttons are reported as disabled while link mode is on, since the mode overrides the tool.
void SetLinkLineMode(bool on) {
    S().settings.linkLine = on;
    if (S().notices.toolButtonsEnabled != nullptr) S().notices.toolButtonsEnabled(!on);
}

void ResetEditorTools(int tileSize, void (*renderCell)(int x, int y)) {
    // Any size but 16 counts as 32; settings and notices survive the reset.
    S().tileSize = tileSize == 16 ? 16 : 32;
    S().render = renderCell;
    Unset();
    S().copyState = 0;
    ClearClipboard();
}

EditorHex EditorPixelToHex(int x, int y) {
    const int w = S().tileSize;
    const int q = w / 4;
    const int half = w / 2;
    // Rows overlap by a quarter tile: with 32-pixel tiles they start 24 pixels apart, and odd rows
    // are shifted right by 16.
    const int row = y / (w - q);
    if (row & 1) x -= half;
    // Division rounds toward zero, so pixels left of a shifted row would otherwise land in column
    // 0 instead of off the map.
    const int column = x < 0 ? -1 : x / w;
    const int dx = x - column * w;
    const int dy = y - row * (w - q);
    // The top quarter of a tile holds the slanted edges, and the corners outside them belong to
    // the row above. With 32-pixel tiles, pixel (34, 50) gives row 2, column 1, dx = 2, dy = 2; 4
    // < 14 puts it in the upper left corner, so the hex is (0, 1).
    if (dy >= 0 && dy < q) {
        if (dx < half && 2 * dy < half - dx) return (row & 1) ? EditorHex{column, row - 1} : EditorHex{column - 1, row - 1};
        if (dx >= half && 2 * dy < dx - half) return (row & 1) ? EditorHex{column + 1, row - 1} : EditorHex{column, row - 1};
    }
    return {column, row};
}

int EditorNeighbour(int x, int y, int i, EditorHex* out) {
    *out = EditorHex{};
    // On refusal `*out` has already been reset, so it does not keep a hex from an earlier call.
    if (i < 0 || i > 5 || !OnGrid(x, y)) return 0;
    const int nx = x + ((y & 1) ? kOddColumnStep[i] : kEvenColumnStep[i]);
    const int ny = y + kRowStep[i];
    if (!OnGrid(nx, ny)) return 0;
    *out = {nx, ny};
    return 1;
}

// Answers the direction plus 1, leaving 0 for "not neighbours"; LinkCells takes the 1 off again.
int EditorNeighbourIndex(EditorHex a, EditorHex b) {
    for (int i = 0; i < 6; ++i) {
        EditorHex n;
        if (EditorNeighbour(a.x, a.y, i, &n) && n == b) return i + 1;
    }
    return 0;
}

int PaintCell(int x, int y, int terrain, int owner) {
    CellRecord* cell = Cell(x, y);
    // An off-map hex counts as done, not as a failure; 0 is kept for a site that could not be
    // made.
    if (cell == nullptr) return 1;
    const EditorSettings& s = S().settings;
    const int tool = EffectiveTool();
    // A links setting of 0 means "keep what the hex has". The value is worked out once from the
    // centre hex and then also given to the neighbours.
    const uint16_t links = tool == kToolEraseLinks ? 0 : (s.links != 0 ? s.links : cell->edgeLinks);
    // Overlay mode comes before the tools: it touches the layers of this one hex and no neighbour.
    if (s.overlay) {
        PaintOverlay(x, y, *cell);
        return 1;
    }
    if (tool == kToolEraseLinks) {
        if (cell->terrain >= kFirstSite) {
            DeleteSiteAt(x, y);
            cell->site = kFree;
        }
        cell->edgeLinks = links;
        Render(x, y);
        for (int i = 0; i < 6 && s.neighbours && !s.linkLine; ++i) {
            EditorHex n;
            if (!EditorNeighbour(x, y, i, &n)) continue;
            Cell(n.x, n.y)->edgeLinks = links;
            Render(n.x, n.y);
        }
        return 1;
    }
    // The editor's word for the cell is cleared for the centre hex alone; the neighbours below
    // keep theirs.
    if (!PaintTerrain(x, y, terrain, owner, links, true)) return 0;
    if (!s.neighbours || s.linkLine || tool == kToolCopy) return 1;
    for (int i = 0; i < 6; ++i) {
        EditorHex n;
        // The first site that cannot be made ends the loop; hexes painted before it stay painted.
        if (EditorNeighbour(x, y, i, &n) && !PaintTerrain(n.x, n.y, terrain, owner, links, false)) return 0;
    }
    return 1;
}

void LinkCells(int x1, int y1, int x2, int y2) {
    const int i = EditorNeighbourIndex({x1, y1}, {x2, y2}) - 1;
    if (i < 0) return;
    // Both hexes are on the grid here, because EditorNeighbour refuses others. A link is stored on
    // both sides: toward an eastern neighbour (i = 3) the first hex gets bit 1 and the second gets
    // bit 4, its western one.
    Cell(x1, y1)->edgeLinks |= static_cast<uint16_t>(1u << kLinkBit[i]);
    Cell(x2, y2)->edgeLinks |= static_cast<uint16_t>(1u << kLinkBit[(i + 3) % 6]);
    Render(x1, y1);
    Render(x2, y2);
}

int EditorLinePath(int x1, int y1, int x2, int y2, EditorHex* out, int capacity) {
    const Cube a = ToCube(x1, y1), b = ToCube(x2, y2);
    const double dq = b.q - a.q, dr = b.r - a.r;
    // The largest of the three cube differences is the hex distance. From (0, 0) to (2, 2) they
    // are 1, 2 and 3, so the walk has 3 steps and 4 hexes.
    const int steps = static_cast<int>(std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)}));
    int count = 0;
    for (int i = 0; i <= steps && count < capacity; ++i) {
        // Equal ends give 0 steps and one hex; the test avoids dividing by 0.
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        // A nudge off the ties keeps the walk on one side of a hex corner.
        out[count++] = FromCube(a.q + dq * t + 1e-6, a.r + dr * t + 2e-6);
    }
    return count;
}

void PaintLine(int x1, int y1, int x2, int y2, int terrain, int owner) {
    std::vector<EditorHex> path(kGrid * 2 + 2);
    const int n = EditorLinePath(x1, y1, x2, y2, path.data(), static_cast<int>(path.size()));
    for (int i = 0; i < n; ++i) {
        if (S().settings.linkLine) {
            // Links join a hex to the one before it on the path, so the first hex just starts the
            // chain and a single click links nothing.
            if (i > 0) LinkCells(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y);
        } else {
            PaintCell(path[i].x, path[i].y, terrain, owner);
        }
    }
}

void PaintRectangle(int x1, int y1, int x2, int y2, int terrain, int owner) {
    // Results of PaintCell are ignored: when the site table is full, the remaining hexes are still
    // tried.
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) { PaintCell(x, y, terrain, owner); });
}

void ClearClipboard() { S().clipboard.fill(ClipEntry{}); }

void CopyBlock(int x1, int y1, int x2, int y2) {
    int index = 0;
    S().copiedTopRow = std::min(y1, y2);
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        const CellRecord* cell = Cell(x, y);
        if (index >= kClipboardSize) return;
        // An off-map hex uses up an entry too, which keeps later entries in step with their place
        // in the block.
        S().clipboard[index++] = cell ? ClipEntry{cell->terrain, cell->siteOwner, cell->edgeLinks} : ClipEntry{};
    });
}

// Every hex of the block takes the next entry, an off-map hex too, so the block keeps its shape.
void PasteBlock(int x1, int y1, int x2, int y2) {
    const int top = std::min(y1, y2);
    const bool fromEven = (S().copiedTopRow & 1) == 0;
    // Moving a block between even and odd rows would shear it, as alternate rows are shifted by
    // half a hex. Copied from row 4 and pasted at row 7, the rows landing on even y move one
    // column right, so the whole block sits half a hex right. From an odd to an even row, the rows
    // landing on odd y move one column left instead.
    const bool parityDiffers = (S().copiedTopRow & 1) != (top & 1);
    int index = 0;
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        if (index >= kClipboardSize) return;
        const ClipEntry entry = S().clipboard[index++];
        int column = x;
        if (parityDiffers) {
            if (fromEven && (y & 1) == 0) ++column;
            if (!fromEven && (y & 1) == 1) --column;
        }
        if (Cell(column, y) == nullptr) return;
        // The links come after the paint, since PaintCell takes them from the settings or the old
        // hex and would lose the copied ones.
        if (PaintCell(column, y, entry.terrain, entry.owner)) Cell(column, y)->edgeLinks = entry.links;
    });
}

void RedrawDirtyCells() {
    uint16_t* dirty = GetEditorDirtyCells();
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            if ((dirty[CellIndex(x, y)] & 1) == 0) continue;
            // Clears the preview bit and leaves the other bits of the word.
            dirty[CellIndex(x, y)] &= static_cast<uint16_t>(~1u);
            Render(x, y);
        }
    }
}

void EditorClick(int px, int py) {
    const EditorHex hex = EditorPixelToHex(px, py);
    const EditorSettings& s = S().settings;
    EditorState& st = S();
    switch (EffectiveTool()) {
    case kToolSingle:
    case kToolEraseLinks: PaintCell(hex.x, hex.y, s.terrain, s.owner); return;
    case kToolLine:
    case kToolRectangle:
        // The first click just sets the corner. Link mode arrives here too, as it acts as the line
        // tool.
        if (st.anchor.x < 0) {
            st.anchor = hex;
            return;
        }
        if (EffectiveTool() == kToolLine) PaintLine(st.anchor.x, st.anchor.y, hex.x, hex.y, s.terrain, s.owner);
        else PaintRectangle(st.anchor.x, st.anchor.y, hex.x, hex.y, s.terrain, s.owner);
        Unset();
        // Takes away the marks left by the last mouse move.
        RedrawDirtyCells();
        return;
    case kToolCopy:
        if (st.copyState == 0) {
            st.anchor = hex;
            st.copyState = 1;
            ClearClipboard();
        } else if (st.copyState == 1) {
            st.end = hex;
            CopyBlock(st.anchor.x, st.anchor.y, st.end.x, st.end.y);
            // The corners stay set: the paste preview and PasteRectangle take the block's size
            // from them.
            st.copyState = 2;
        } else if (st.copyState == 2) {
            int x1, y1, x2, y2;
            // Must run before Unset below, which would lose the block's size.
            PasteRectangle(hex, &x1, &y1, &x2, &y2);
            PasteBlock(x1, y1, x2, y2);
            st.copyState = 3;
            Unset();
            ClearClipboard();
            RedrawDirtyCells();
        } else {
            st.copyState = 0;
        }
        return;
    default: return;
    }
}

int EditorMouseMove(int px, int py) {
    EditorState& st = S();
    // Without a first corner there is nothing to preview, and the 0 tells the caller that nothing
    // was drawn.
    if (st.anchor.x < 0) return 0;
    const EditorHex hex = EditorPixelToHex(px, py);
    const int tool = EffectiveTool();
    // Handled before `end` is moved below, because at this stage `end` holds the copied size. The
    // old marks are removed before the new ones are set, or the preview would leave a trail.
    if (tool == kToolCopy && st.copyState == 2) {
        RedrawDirtyCells();
        int x1, y1, x2, y2;
        PasteRectangle(hex, &x1, &y1, &x2, &y2);
        ForRectangle(x1, y1, x2, y2, MarkCellDirty);
        return 1;
    }
    st.end = hex;
    RedrawDirtyCells();
    if (tool == kToolLine) MarkLine(st.anchor, hex);
    else if (tool == kToolRectangle || (tool == kToolCopy && st.copyState == 1))
        ForRectangle(st.anchor.x, st.anchor.y, hex.x, hex.y, MarkCellDirty);
    return 1;
}

int EditorCancel() {
    EditorState& st = S();
    // Answers 0 when there was neither a drag nor link mode to leave. Otherwise link mode is
    // switched off too, which enables the tool buttons again.
    if (st.anchor.x < 0 && !st.settings.linkLine) return 0;
    Unset();
    st.copyState = 0;
    SetLinkLineMode(false);
    RedrawDirtyCells();
    return 1;
}

EditorHex GetEditorAnchor() { return S().anchor; }
int GetEditorCopyState() { return S().copyState; }

uint16_t CreateSite(int x, int y, int owner, int type) {
    MapImage* image = GetMapImageBuffer();
    if (image == nullptr || type < kFirstSite || type >= kFirstSite + kSiteTypeCount) return kFree;
    for (int i = 0; i < kSiteCount; ++i) {
        SiteRecord& site = image->sites[i];
        // Takes the first unused record. Its index is the answer, and storing that index in the
        // cell is left to the caller; kFree means a bad type, no image or a full table.
        if (site.type != kFree) continue;
        // The row is copied out, so the lock on the type table can be released before the values
        // are used.
        const SiteTypeRecord row = LockSiteTypeTable()[type - kFirstSite];
        ReleaseSiteTypeTable();
        site.type = static_cast<uint16_t>(type);
        site.owner = static_cast<uint16_t>(owner);
        site.x = static_cast<uint16_t>(x);
        site.y = static_cast<uint16_t>(y);
        std::copy(std::begin(row.sightRange), std::end(row.sightRange), site.sightRange);
        site.stowFlags = row.stowFlags;
        site.capacity = row.capacity;
        site.groupWord = row.groupWord;
        std::fill(std::begin(site.parties), std::end(site.parties), kFree);
        site.income = row.income;
        site.reserved64 = static_cast<uint16_t>(i);
        site.labelAttached = 0;
        return static_cast<uint16_t>(i);
    }
    return kFree;
}

int DeleteSiteAt(int x, int y) {
    MapImage* image = GetMapImageBuffer();
    if (image == nullptr) return 0;
    for (SiteRecord& site : image->sites) {
        // Unused records are skipped before the position is compared, and the first match ends the
        // search.
        if (site.type == kFree || site.x != x || site.y != y) continue;
        // Marks the record as unused, so CreateSite can take it again. The cell's own site word is
        // not touched here; callers reset it.
        site.type = kFree;
        site.owner = kNoOwner;
        site.x = site.y = 255;
        site.sightRange[0] = 0;
        site.stowFlags = site.capacity = site.groupWord = site.income = 0;
        std::fill(std::begin(site.parties), std::end(site.parties), kFree);
        site.reserved64 = kFree;
        site.labelAttached = 0;
        return 1;
    }
    return 0;
}

int GetSiteCount(int owner, int typeIndex) {
    const MapImage* image = GetMapImageBuffer();
    if (image == nullptr || owner < 0 || owner > 4 || typeIndex < 0 || typeIndex >= kSiteTypeCount) return 0;
    return static_cast<int>(std::count_if(std::begin(image->sites), std::end(image->sites), [&](const SiteRecord& s) {
        // Counts the records directly instead of reading the map header's counts. Index 0 is the
        // first site type, and owner 0 is counted like a nation.
        return s.type == kFirstSite + typeIndex && s.owner == owner;
    }));
}

int EditorCellInfo(int px, int py) {
    const EditorHex hex = EditorPixelToHex(px, py);
    const CellRecord* cell = Cell(hex.x, hex.y);
    if (cell == nullptr) return 0;
    const EditorNotices& notices = S().notices;
    if (notices.terrainShown != nullptr) notices.terrainShown(cell->terrain);
    if (notices.ownerShown != nullptr) notices.ownerShown(cell->siteOwner);
    if (cell->siteOwner < 1 || cell->siteOwner > 4) return cell->terrain;
    // Owned hexes get a number per nation, 7 apart: terrain 30 of nation 3 gives 30 + 14 + 1 = 45.
    // Without a nation from 1 to 4 the plain terrain is the answer, and 0 also means a point off
    // the map.
    return cell->terrain + 7 * (cell->siteOwner - 1) + 1;
}

int FindFreePlaceLabel() {
    const MapImage* image = GetMapImageBuffer();
    for (int i = 0; image && i < kPlaceLabelCount; ++i) {
        const PlaceLabelRecord& l = image->placeLabels[i];
        // A label is free when all three words are, which is the state ClearPlaceLabel leaves.
        if (l.value == kFree && l.anchorX == kFree && l.anchorY == kFree) return i;
    }
    return -1;
}

int FindPlaceLabelAt(int x, int y) {
    const MapImage* image = GetMapImageBuffer();
    for (int i = 0; image && i < kPlaceLabelCount; ++i)
        if (image->placeLabels[i].anchorX == x && image->placeLabels[i].anchorY == y) return i;
    // With no label at the hex, the answer is a slot for a new one, or -1 when none is free. The
    // caller must look at the slot's position to tell the two apart.
    return FindFreePlaceLabel();
}


namespace {

// The shared index test: through the null it answers, the getters below give 0 or an empty text
// and the setters do nothing.
PlaceLabelRecord* PlaceLabel(int i) {
    MapImage* image = GetMapImageBuffer();
    return image && i >= 0 && i < kPlaceLabelCount ? &image->placeLabels[i] : nullptr;
}

} // namespace

uint32_t GetPlaceLabelValue(int i) { return PlaceLabel(i) ? PlaceLabel(i)->value : 0; }
void SetPlaceLabelValue(int i, uint32_t value) {
    if (PlaceLabelRecord* l = PlaceLabel(i)) l->value = static_cast<uint16_t>(value);
}
uint32_t GetPlaceLabelHex(int i) {
    const PlaceLabelRecord* l = PlaceLabel(i);
    // A free label has 0xFFFF in both halves and so reads as 0xFFFFFFFF, while a bad index reads
    // as 0, the same as hex (0, 0).
    return l ? l->anchorX | static_cast<uint32_t>(l->anchorY) << 16 : 0;
}
void SetPlaceLabelHex(int i, uint32_t hex) {
    if (PlaceLabelRecord* l = PlaceLabel(i)) {
        l->anchorX = static_cast<uint16_t>(hex & 0xFFFF);
        l->anchorY = static_cast<uint16_t>(hex >> 16);
    }
}
uint32_t GetPlaceLabelValue2(int i) { return PlaceLabel(i) ? PlaceLabel(i)->value2 : 0; }
void SetPlaceLabelValue2(int i, uint32_t value) {
    if (PlaceLabelRecord* l = PlaceLabel(i)) l->value2 = static_cast<uint16_t>(value);
}

void ClearPlaceLabel(int i) {
    PlaceLabelRecord* l = PlaceLabel(i);
    if (l == nullptr) return;
    std::memset(l->name, 0, sizeof l->name);
    l->value = l->anchorX = l->anchorY = kFree;
    l->value2 = 0;
}

void GetPlaceLabelName(char out[33], int i) {
    // Emptied first, so a bad index still gives the caller a terminated text.
    out[0] = '\0';
    const PlaceLabelRecord* l = PlaceLabel(i);
    if (l == nullptr) return;
    std::memcpy(out, l->name, 32);
    out[32] = '\0';
}

void SetPlaceLabelName(int i, const char* text) {
    PlaceLabelRecord* l = PlaceLabel(i);
    if (l == nullptr) return;
    char field[32] = {};
    // `text` must not be null. Building the field in a local array pads it with NULs and lets
    // `text` point into the label's own name. A text of 32 bytes or more is stored without a
    // closing NUL, which GetPlaceLabelName adds.
    std::memcpy(field, text, strnlen(text, sizeof field));
    std::memcpy(l->name, field, sizeof field);
}
