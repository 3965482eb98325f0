// Composing the back buffer: the whole-map image under the view, then per hex the party icon, the
// marks, the fog and reach shades and the target mark; and the redraw of one hex as a party walks.
#include <cstring>
#include <cstdlib>

#include "display/back_buffer.h"
#include "display/blitters.h"
#include "display/hex_geometry.h"
#include "display/map_names.h"
#include "display/map_view.h"
#include "display/map_view_windows.h"
#include "display/view_cells.h"
#include "display/whole_map_image.h"
#include "model/map_records.h"
#include "rules/flow_flags.h"
#include "rules/walk_display.h"

namespace {
constexpr int kOpaque = 0;

void DrawHexPartyIcon(int x, int y, uint16_t weapon, int nation) {
    int px = 0;
    int py = 0;
    HexToPixel(x, y, &px, &py);
    if (GetViewCellSize() == 32) DrawPartyIcon32(px, py, weapon, nation);
    else DrawPartyIcon16(px, py, weapon, nation);
}

// Steps 1 to 6 of a hex at view hex (x, y): icon, marks, fog, reach and target mark.
void DrawHexContents(const ViewCellRecord& cell, int x, int y, bool targetMark) {
    if (cell.weapon != kNoIndex) DrawHexPartyIcon(x, y, cell.weapon, cell.nation);
    DrawHexMarks(x, y, cell.strength, (cell.flags & kViewCarrying) != 0, (cell.flags & kViewSiteOccupied) != 0,
                 (cell.flags & kViewActed) != 0);
    if (!(cell.flags & kViewVisible)) DrawFogShade(x, y);
    if (cell.flags & kViewInReach) DrawReachShade(x, y);
    if (targetMark && (cell.flags & kViewTargetMark)) DrawTargetMark(x, y);
}

void CopyMapImage() {
    const BITMAPINFOHEADER* header = GetBackBufferHeader();
    uint8_t* bits = GetBackBufferBits();
    const PackedDib* image = GetWholeMapImage();
    if (header == nullptr || bits == nullptr) return;
    const int width = header->biWidth;
    const int height = std::abs(header->biHeight);
    // Beyond the map's picture the canvas shows black, not what an earlier origin left.
    std::memset(bits, 0, static_cast<size_t>((width + 3) & ~3) * static_cast<size_t>(height));
    if (image == nullptr) return;
    const ViewGeometry& v = GetViewGeometry();
    ClipBlitDib(header, bits, 0, 0, width, height, image->Bits(), image->Header(), v.originColumn * v.cellWidth,
                v.originRow * v.rowPitch, 0, kOpaque);
}
} // namespace

void ComposeBackBuffer() {
    if (GetBackBufferBits() == nullptr) return;
    CopyMapImage();
    RebuildViewCells();
    const ViewGeometry& v = GetViewGeometry();
    for (int y = v.originRow - 1; y <= v.originRow + v.visibleRows + 1; ++y) {
        if (y < 0 || y >= kMapGrid) continue;
        for (int x = v.originColumn - 1; x <= v.originColumn + v.visibleColumns + 1; ++x) {
            if (x < 0 || x >= kMapGrid) continue;
            // (The acted mark is a keyed copy: drawing it a second time would change nothing.)
            DrawHexContents(*GetViewCell(x, y), x - v.originColumn, y - v.originRow, true);
        }
    }
    DrawMapNames(ViewWindows().backBuffer);
}

void RedrawViewCell(int x, int y) {
    const ViewCellRecord* cell = GetViewCell(x, y);
    if (cell == nullptr || GetBackBufferBits() == nullptr) return;
    RebuildViewCell(x, y); // the other hexes' records are rebuilt by the next composition
    const ViewGeometry& v = GetViewGeometry();
    const int vx = x - v.originColumn;
    const int vy = y - v.originRow;
    DrawMapHexToBackBuffer(vx, vy);
    DrawHexContents(*cell, vx, vy, !IsComputerActing());
    RepaintViewHex(vx, vy);
}
