#include "tools/mapart/overlay_sheets.h"

#include <cstdio>
#include <string>

#include "tools/mapart/tile_pixels.h"

namespace {

// Geometry in the 32 x 32 view box of the sources.
struct Point {
    double x, y;
};
constexpr Point kCentre{16, 16};
// The hex's corners, each side k running from corner k to corner k + 1 (sides in the sheets'
// order: west, south-west, south-east, east, north-east, north-west).
constexpr Point kCorners[7] = {{0, 8}, {0, 24}, {16, 32}, {32, 24}, {32, 8}, {16, 0}, {0, 8}};
constexpr int kSides = 6;

Point Along(Point from, Point to, double t) { return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}; }
Point SideMiddle(int side) { return Along(kCorners[side], kCorners[side + 1], 0.5); }

std::string Text(Point p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x, p.y);
    return text;
}

// The path of a join mask: an arm from the centre out past each joined side (the tile is cut
// to its hex afterwards); two arms bend through the centre as one curve; no arm is a small pool.
std::string JoinPath(int mask) {
    int arms[kSides];
    int count = 0;
    for (int side = 0; side < kSides; ++side) {
        if (mask & (1 << side)) arms[count++] = side;
    }
    const auto outside = [](int side) { return Along(kCentre, SideMiddle(side), 1.5); };
    if (count == 0) return "M12 16a4 3 0 1 0 8 0a4 3 0 1 0-8 0";
    if (count == 2) {
        return "M" + Text(outside(arms[0])) + "L" + Text(SideMiddle(arms[0])) + "Q" + Text(kCentre) + " " +
               Text(SideMiddle(arms[1])) + "L" + Text(outside(arms[1]));
    }
    std::string path;
    for (int k = 0; k < count; ++k) path += "M" + Text(kCentre) + "L" + Text(outside(arms[k]));
    return path;
}

void PutBoth(ArtImage& sheet, const RgbaTile& picture, int column, int row, int framedRow) {
    const int size = picture.size;
    PasteTile(sheet, ToTile(picture, TileShape::kHexOverlay, false), column * size, row * size);
    PasteTile(sheet, ToTile(picture, TileShape::kHexOverlay, true), column * size, framedRow * size);
}

} // namespace

ArtImage DrawRoadSheet(const ArtSources& art, int size) {
    static const char* const kKinds[3] = {"roads/road", "roads/river", "roads/deep_river"};
    ArtImage sheet(64 * size, 6 * size, 0);
    for (int row = 0; row < 3; ++row) {
        for (int mask = 0; mask < 64; ++mask) {
            PutBoth(sheet, art.Render(kKinds[row], size, {{"PATH", JoinPath(mask)}}), mask, row, row + 3);
        }
    }
    return sheet;
}

ArtImage DrawBeachSheet(const ArtSources& art, int size) {
    ArtImage sheet(12 * size, 2 * size, 0);
    for (int side = 0; side < kSides; ++side) {
        // The strip along the side, its ends on the lines from the corners to the centre, so
        // that the strips of neighbouring sides meet.
        const Point a = kCorners[side], b = kCorners[side + 1];
        const Point outA = Along(kCentre, a, 1.3), outB = Along(kCentre, b, 1.3);
        const Point inA = Along(a, kCentre, 0.3), inB = Along(b, kCentre, 0.3);
        const Point surfA = Along(a, kCentre, 0.42), surfB = Along(b, kCentre, 0.42);
        const SvgFields fields = {
            {"BAND", "M" + Text(outA) + "L" + Text(outB) + "L" + Text(inB) + "L" + Text(inA) + "z"},
            {"SURF", "M" + Text(surfA) + "L" + Text(surfB)},
        };
        PutBoth(sheet, art.Render("coast/coast", size, fields), side, 0, 1);
    }
    return sheet;
}
