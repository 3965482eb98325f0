/*
 * Draws the hexes of the working map as tiles and keeps the shared drawing state in gRender. The
 * setters fill that state (tile size, target, sheets), and each draw reads it, so they have to run
 * first. ComputeCoasts turns terrain into beach-piece numbers in the editor words, and
 * RenderMapCell later reads those words, so new coasts show only if it runs before the drawing.
 * RenderMapCell stacks its layers from the ground up, with road pieces last.
 */
#include "display/map_renderer.h"

#include <algorithm>

#include "display/blitters.h"
#include "display/drawing_options.h"
#include "display/hex_geometry.h"
#include "rules/cell_info.h"
#include "scenario/map_image_buffer.h"

namespace {

// The sheets and the target are borrowed pointers: nothing here frees them, so they must outlive
// the drawing that uses them.
struct RendererState {
    int tile = 32;
    int mode = 0;
    DibImage* target = nullptr;
    MapSheets sheets;
};
RendererState gRender;

// Beach column of the coast piece on the water hex's side toward direction d (plus one).
constexpr int kCoastSide[kRenderDirections] = {2, 3, 4, 5, 0, 1};
// Road-sheet bit of the side toward direction d, and of the side opposite it.
constexpr int kJoinBit[kRenderDirections] = {2, 3, 4, 5, 0, 1};
// Equals kJoinBit three directions further round: for direction 1 (east) the join bit is 3 and the
// opposite bit is 0, which is west.
constexpr int kOppositeBit[kRenderDirections] = {5, 0, 1, 2, 3, 4};
// Road-sheet weight of edge-link bits 0 to 5 (NE, E, SE, NW, W, SW).
constexpr int kLinkWeight[kRenderDirections] = {16, 8, 4, 32, 1, 2};

constexpr int kRiver = 7;
constexpr int kDeepRiver = 8;
constexpr int kHarbour = 31;

// Rivers and the harbour are not water here. ComputeCoasts therefore treats a river hex as land,
// while it excludes the harbour by a test of its own.
bool IsWater(int terrain) { return terrain == 4 || terrain == 5 || terrain == 6 || terrain == 9; }
bool IsRiver(int terrain) { return terrain == kRiver || terrain == kDeepRiver; }

void DrawTile(DibImage* sheet, int column, int row, const POINT& at) {
    if (sheet == nullptr || gRender.target == nullptr) return;
    const int s = gRender.tile;
    RnDIBitBlt(gRender.target, at.x, at.y, s, s, sheet, column * s, row * s, 0);
}

// The join mask of a river hex: its river neighbours, and where it runs when only one joins.
int RiverJoinMask(const MapImage& map, int x, int y) {
    int mask = 0;
    int rivers = 0;
    int waters = 0;
    int lastRiver = 0;
    int lastWater = 0;
    for (int d = 0; d < kRenderDirections; ++d) {
        int nx = 0;
        int ny = 0;
        if (!RenderNeighbour(x, y, d, &nx, &ny)) continue;
        const int t = map.cells[ny * kMapGrid + nx].terrain;
        if (IsRiver(t)) {
            mask |= 1 << kJoinBit[d];
            ++rivers;
            lastRiver = d;
        } else if (IsWater(t)) {
            ++waters;
            lastWater = d;
        }
    }
    // A river with a single river neighbour would stop in mid-hex, so a second side is added. With
    // a river to the east (bit 3) and one water hex to the south-east (bit 2) the mask is 8 + 4 =
    // 12. With no water, or several water hexes, it runs straight on to the west: 8 + 1 = 9.
    if (rivers == 1) mask |= 1 << (waters == 1 ? kJoinBit[lastWater] : kOppositeBit[lastRiver]);
    return mask;
}

} // namespace

bool RenderNeighbour(int x, int y, int direction, int* nx, int* ny) {
    *nx = x;
    *ny = y;
    return StepToNeighbour(nx, ny, direction, 1) != 0;
}

void SetRenderTileSize(int size) {
    gRender.tile = size == 32 ? 32 : 16;
}

int GetRenderTileSize() { return gRender.tile; }

// Terrain and beach have one slot each, so the caller must pass the sheets cut for the current
// tile size; DrawTile multiplies columns and rows by that size.
void SetRenderSheets(DibImage* target, DibImage* terrain, DibImage* beach, DibImage* road32, DibImage* road16,
                     DibImage* party32, DibImage* party16) {
    gRender.target = target;
    gRender.sheets = MapSheets{terrain, beach, road32, road16, party32, party16};
}

void SetRenderMode(int value) { gRender.mode = value; }
int GetRenderMode() { return gRender.mode; }

bool HexToMapImagePoint(int x, int y, POINT* point) {
    if (x < 0 || x >= kMapGrid || y < 0 || y >= kMapGrid) return false;
    int px = 0;
    int py = 0;
    HexTopLeft(gRender.tile, x, y, &px, &py);
    *point = POINT{px, py};
    return true;
}

void DrawEditorCursor(int x, int y, int row, int column) {
    POINT at{};
    if (row == -1 || !HexToMapImagePoint(x, y, &at)) return;
    DrawTile(gRender.tile == 32 ? gRender.sheets.party32 : gRender.sheets.party16, column, row, at);
}

// The weights reorder the link bits into the bit layout of RiverJoinMask, so rivers and roads
// share one column order. NE and E (links 3) give 16 + 8 = 24.
int RoadColumnOfLinks(int links) {
    int column = 0;
    for (int bit = 0; bit < kRenderDirections; ++bit)
        if ((links & (1 << bit)) != 0) column += kLinkWeight[bit];
    return column;
}

void RenderAllCells() {
    if (GetMapImageBuffer() == nullptr) return;
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) RenderMapCell(x, y);
}

void RenderMapCell(int x, int y) {
    const MapImage* map = GetMapImageBuffer();
    POINT at{};
    if (map == nullptr || !HexToMapImagePoint(x, y, &at)) return;
    const size_t index = static_cast<size_t>(y) * kMapGrid + static_cast<size_t>(x);
    const CellRecord& cell = map->cells[index];
    const int t = cell.terrain;
    const int framed = IsHexFrameShown() ? 1 : 0;
    if (t != 0) {
        if (t >= 1 && t <= 15) DrawTile(gRender.sheets.terrain, t - 1, framed ? 8 : 0, at);
        else if (t >= 16 && t <= 26) DrawTile(gRender.sheets.terrain, t - 16, framed ? 9 : 1, at);
        if (gRender.tile == 32) {
            const EditorWords& words = GetEditorWords();
            const uint16_t* overlay = &words.overlay[index * kEditorLayers];
            const uint16_t* coast = &words.coast[index * kEditorLayers];
            // Layers are drawn from the highest down, so layer 0 ends on top. Zero means no piece,
            // and the others are stored plus one: overlay 14 is column 1 of row 1.
            for (int layer = kEditorLayers - 1; layer >= 0; --layer) {
                const int v = overlay[layer];
                if (v != 0) DrawTile(gRender.sheets.beach, (v - 1) % 12, (v - 1) / 12, at);
            }
            for (int layer = kEditorLayers - 1; layer >= 0; --layer) {
                const int v = coast[layer];
                if (v != 0) DrawTile(gRender.sheets.beach, v - 1, framed, at);
            }
        }
    }
    DibImage* road = gRender.tile == 32 ? gRender.sheets.road32 : gRender.sheets.road16;
    if (IsRiver(t)) {
        DrawTile(gRender.sheets.terrain, 0, framed ? 8 : 0, at);
        DrawTile(road, RiverJoinMask(*map, x, y), (t == kRiver ? 1 : 2) + (framed ? 3 : 0), at);
    }
    if (cell.edgeLinks != 0) DrawTile(road, RoadColumnOfLinks(cell.edgeLinks), framed ? 3 : 0, at);
}

void ComputeCoasts() {
    EditorWords& words = GetEditorWords();
    std::fill(std::begin(words.overlay), std::end(words.overlay), uint16_t{0});
    std::fill(std::begin(words.cell), std::end(words.cell), uint16_t{0});
    std::fill(GetEditorDirtyCells(), GetEditorDirtyCells() + kCellCount, uint16_t{0});
    // Only the six layers computed here are cleared; higher coast layers keep their contents and
    // are still drawn.
    for (int i = 0; i < kCellCount; ++i)
        for (int layer = 0; layer < kRenderDirections; ++layer) words.coast[i * kEditorLayers + layer] = 0;
    const MapImage* map = GetMapImageBuffer();
    if (map == nullptr) return;
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            if (!IsWater(map->cells[y * kMapGrid + x].terrain)) continue;
            uint16_t* coast = &words.coast[static_cast<size_t>(y * kMapGrid + x) * kEditorLayers];
            for (int d = 0; d < kRenderDirections; ++d) {
                int nx = 0;
                int ny = 0;
                if (!RenderNeighbour(x, y, d, &nx, &ny)) continue;
                const int t = map->cells[ny * kMapGrid + nx].terrain;
                // Terrain 0 lies beyond a smaller map's edge: no land there, so no coast either.
                if (t != 0 && !IsWater(t) && t != kHarbour) coast[d] = static_cast<uint16_t>(kCoastSide[d] + 1);
            }
        }
    }
}
