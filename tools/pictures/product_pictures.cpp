/*
 * Draws the weapon-category sheet, the nationality flags and the retirement table's header buttons
 * in palette indices. For the sheet, a weapon class is mapped to a Shape, which DrawShape paints
 * through a Cell holding the target image, the cell's corner and the nation's ink. Flags are built
 * from table entries: bands, then the mark, then the frame. Headers are painted on a DibImage,
 * which the text drawing works on, and copied back pixel by pixel.
 */
#include "tools/pictures/product_pictures.h"

#include <array>
#include <cstdlib>
#include <string>

#include "display/category_icons.h"
#include "display/dib_image.h"
#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/weapon_records.h"
#include "rules/dialogs/retirement_dialog.h"
#include "tools/art/game_palette.h"

namespace {

// Palette indices used here (the static colours and the nation colours).
constexpr uint8_t kBlack = 0;
constexpr uint8_t kDarkRed = 1;
constexpr uint8_t kDarkGreen = 2;
constexpr uint8_t kNavy = 4;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kSkyBlue = 9;
constexpr uint8_t kDarkGrey = 12 + 236; // 248
constexpr uint8_t kRed = 249;
constexpr uint8_t kGreen = 250;
constexpr uint8_t kYellow = 251;
constexpr uint8_t kBlue = 252;
constexpr uint8_t kWhite = kArtGameWhite;

constexpr int kCell = kCategoryIconSize;
constexpr int kSheetColumns = 54;
constexpr int kSheetRows = 8;

// The colour of each nation row of the sheet (nation 0 and 6 grey, 7 white).
constexpr uint8_t kNationInk[kSheetRows] = {kArtGrey, kArtBlue, kArtRed, kArtGreen, kArtYellow, kArtNeutral,
                                            kArtGrey, kWhite};

// Drawing inside one 16 x 16 cell.
struct Cell {
    ArtImage& image;
    int x0, y0;
    uint8_t ink;
    // Coordinates count from the cell's corner and are not held inside 0 to 15; a shape that went
    // beyond would paint into the neighbouring icon.
    void Box(int x, int y, int w, int h) const { image.Fill(x0 + x, y0 + y, w, h, ink); }
    void Dot(int x, int y) const { Box(x, y, 1, 1); }
    // Sets one dot per step along the longer axis, both ends included; the division drops
    // fractions toward the start point. From (7, 7) to (14, 2) there are 7 steps and the rows run
    // 7, 7, 6, 5, 5, 4, 3, 2. When both ends coincide, steps is 0 and the test avoids dividing by
    // it.
    void Line(int x1, int y1, int x2, int y2) const {
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x1 + (x2 - x1) * i / steps : x1;
            const int y = steps ? y1 + (y2 - y1) * i / steps : y1;
            Dot(x, y);
        }
    }
    // Covers 2r + 1 pixels across: radius 1 gives a plus of five dots for wheels, radius 2 a round
    // of 13 for heads.
    void Disc(int cx, int cy, int r) const {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) Dot(cx + x, cy + y);
    }
};

enum class Shape {
    kFighter, kAttacker, kBomber, kRadarPlane, kTransportPlane, kHelicopter, kTank, kCarrierVehicle, kScoutCar,
    kGun, kRocketLauncher, kAntiAirVehicle, kMissile, kRadar, kTruck, kSoldier, kCivilian, kWarship, kSmallBoat,
    kCarrier, kTransportShip, kHovercraft, kSubmarine, kHeadquarters, kPosition,
};

// There is no range check, so the code must lie in 0 to kWeaponClassCount - 1. The entries stand
// in the order of the codes: 3 gives kAttacker, 17 gives kTank. If the count grew without a new
// entry, the missing one would be zero and come out as kFighter, the first enumerator.
Shape ShapeOfClass(int class_code) {
    static constexpr Shape kShapes[kWeaponClassCount] = {
        Shape::kFighter,        Shape::kFighter,        Shape::kFighter,        Shape::kAttacker,
        Shape::kBomber,         Shape::kRadarPlane,     Shape::kRadarPlane,     Shape::kFighter,
        Shape::kTransportPlane, Shape::kTransportPlane, Shape::kTransportPlane, Shape::kHelicopter,
        Shape::kHelicopter,     Shape::kHelicopter,     Shape::kHelicopter,     Shape::kHelicopter,
        Shape::kHelicopter,     Shape::kTank,           Shape::kCarrierVehicle, Shape::kCarrierVehicle,
        Shape::kScoutCar,       Shape::kTank,           Shape::kGun,            Shape::kGun,
        Shape::kRocketLauncher, Shape::kAntiAirVehicle, Shape::kRocketLauncher, Shape::kMissile,
        Shape::kMissile,        Shape::kMissile,        Shape::kMissile,        Shape::kMissile,
        Shape::kRadar,          Shape::kTruck,          Shape::kSoldier,        Shape::kCivilian,
        Shape::kWarship,        Shape::kWarship,        Shape::kWarship,        Shape::kWarship,
        Shape::kSmallBoat,      Shape::kSmallBoat,      Shape::kCarrier,        Shape::kCarrier,
        Shape::kTransportShip,  Shape::kHovercraft,     Shape::kTransportShip,  Shape::kTransportShip,
        Shape::kSubmarine,      Shape::kHeadquarters,   Shape::kPosition,       Shape::kCarrier,
        Shape::kSubmarine,
    };
    return kShapes[class_code];
}

// The nose points right. Half of span sets how far the wing tips are swept back, not how far they
// reach up and down: 8 puts the rear edge of the tips at column 4, 12 at column 2. The lower tips
// move down with the body's thickness, so both wings end five rows beyond the fuselage: with a
// body of 2 (rows 7 and 8) they end at rows 2 and 13.
void DrawPlane(const Cell& c, int span, int body) {
    c.Box(2, 7, 12, body);                       // fuselage
    c.Line(8, 7, 8 - span / 2, 2);               // wings
    c.Line(8, 7, 8 - span / 2, 12 + body - 1);
    c.Line(9, 7, 9 - span / 2, 2);
    c.Line(9, 7, 9 - span / 2, 12 + body - 1);
    c.Box(2, 4, 2, 8);                           // tail
    c.Dot(14, 7);                                // nose
}

void DrawVehicleBody(const Cell& c) {
    c.Box(2, 9, 12, 4);
    c.Box(3, 13, 10, 1);
}

// The lines at both ends lean out one pixel beyond the box at row 9. With a length of 14 the box
// takes columns 1 to 14 and the lines reach 0 and 15, so 14 is the longest hull that stays in its
// cell.
void DrawHull(const Cell& c, int length) {
    const int left = 8 - length / 2;
    c.Box(left, 10, length, 3);
    c.Line(left - 1, 9, left, 12);
    c.Line(left + length, 9, left + length - 1, 12);
}

// The cases only add ink and erase nothing, so the parts of a shape may overlap in any order, but
// the cell must be blank beforehand. There is no default: a new shape without a case would leave
// its icon empty.
void DrawShape(const Cell& c, Shape shape) {
    switch (shape) {
    case Shape::kFighter: DrawPlane(c, 8, 1); break;
    case Shape::kAttacker: DrawPlane(c, 6, 2); break;
    case Shape::kBomber: DrawPlane(c, 12, 2); break;
    case Shape::kRadarPlane:
        DrawPlane(c, 10, 1);
        c.Box(6, 4, 5, 2);
        break;
    case Shape::kTransportPlane: DrawPlane(c, 12, 3); break;
    case Shape::kHelicopter:
        c.Box(2, 3, 12, 1);  // rotor
        c.Box(8, 4, 1, 2);
        c.Box(6, 6, 6, 4);   // cabin
        c.Box(1, 7, 5, 1);   // tail boom
        c.Box(1, 5, 1, 3);
        c.Box(6, 11, 6, 1);  // skids
        break;
    case Shape::kTank:
        DrawVehicleBody(c);
        c.Box(5, 6, 5, 3);
        c.Box(10, 7, 5, 1);
        break;
    case Shape::kCarrierVehicle:
        DrawVehicleBody(c);
        c.Box(3, 6, 9, 3);
        break;
    case Shape::kScoutCar:
        c.Box(3, 8, 10, 3);
        c.Box(5, 6, 5, 2);
        c.Disc(5, 12, 1);
        c.Disc(11, 12, 1);
        break;
    case Shape::kGun:
        DrawVehicleBody(c);
        c.Box(4, 7, 4, 2);
        c.Line(7, 7, 14, 2);
        break;
    case Shape::kRocketLauncher:
        DrawVehicleBody(c);
        c.Line(4, 8, 11, 3);
        c.Line(5, 8, 12, 3);
        c.Line(6, 8, 13, 3);
        break;
    case Shape::kAntiAirVehicle:
        DrawVehicleBody(c);
        c.Box(5, 6, 5, 3);
        c.Line(8, 6, 12, 1);
        c.Line(9, 6, 13, 1);
        break;
    case Shape::kMissile:
        c.Box(7, 3, 2, 10);
        c.Dot(7, 2);
        c.Line(6, 10, 4, 13);
        c.Line(9, 10, 11, 13);
        break;
    case Shape::kRadar:
        c.Line(4, 3, 12, 9);
        c.Line(3, 5, 10, 11);
        c.Box(7, 9, 2, 4);
        c.Box(4, 13, 8, 1);
        break;
    case Shape::kTruck:
        c.Box(2, 6, 8, 5);
        c.Box(10, 8, 4, 3);
        c.Disc(4, 12, 1);
        c.Disc(11, 12, 1);
        break;
    case Shape::kSoldier:
        c.Disc(8, 3, 2);
        c.Box(7, 6, 3, 5);
        c.Line(7, 11, 5, 14);
        c.Line(9, 11, 11, 14);
        c.Line(10, 6, 13, 4);
        break;
    case Shape::kCivilian:
        c.Disc(8, 3, 2);
        c.Box(6, 6, 5, 4);
        c.Box(6, 10, 2, 4);
        c.Box(9, 10, 2, 4);
        break;
    case Shape::kWarship:
        DrawHull(c, 13);
        c.Box(6, 6, 5, 4);
        c.Box(8, 3, 1, 3);
        break;
    case Shape::kSmallBoat:
        DrawHull(c, 9);
        c.Box(7, 8, 3, 2);
        break;
    case Shape::kCarrier:
        DrawHull(c, 14);
        c.Box(1, 9, 14, 1);
        c.Box(10, 6, 2, 3);
        break;
    case Shape::kTransportShip:
        DrawHull(c, 12);
        c.Box(4, 7, 6, 3);
        c.Box(11, 5, 2, 5);
        break;
    case Shape::kHovercraft:
        c.Box(2, 9, 12, 3);
        c.Box(4, 6, 7, 3);
        c.Box(11, 5, 2, 4);
        break;
    case Shape::kSubmarine:
        c.Box(2, 9, 12, 3);
        c.Dot(1, 10);
        c.Dot(14, 10);
        c.Box(7, 6, 3, 3);
        break;
    case Shape::kHeadquarters:
        c.Box(3, 2, 1, 12);
        c.Box(4, 2, 8, 5);
        c.Box(2, 13, 5, 1);
        break;
    case Shape::kPosition:
        c.Line(2, 13, 8, 4);
        c.Line(8, 4, 14, 13);
        c.Box(2, 13, 13, 1);
        c.Box(7, 9, 3, 4);
        break;
    }
}

// A flag of 18 x 12: bands across or down, and an emblem.
struct FlagDesign {
    bool vertical;
    std::array<uint8_t, 3> bands; // one colour repeated makes fewer bands
    uint8_t emblem;               // 0: none
    // The mark alone decides whether emblem is used; with kNone its colour is ignored.
    enum { kNone, kDisc, kCanton, kCross, kHoistBand, kTriangle } mark;
};

ArtImage DrawFlag(const FlagDesign& f) {
    ArtImage flag(18, 12, f.bands[0]);
    for (int i = 0; i < 3; ++i) {
        if (f.vertical) flag.Fill(i * 6, 0, 6, 12, f.bands[static_cast<size_t>(i)]);
        else flag.Fill(0, i * 4, 18, 4, f.bands[static_cast<size_t>(i)]);
    }
    switch (f.mark) {
    case FlagDesign::kDisc:
        // The centre lies between pixels at (8.5, 5.5), so distances are doubled to stay whole,
        // and 36 stands for a radius of 3. At (6, 3) the sum is 25 + 25 = 50 and the pixel is left
        // out; at (7, 3) it is 9 + 25 = 34 and is painted.
        for (int y = 3; y <= 8; ++y)
            for (int x = 6; x <= 11; ++x)
                if ((2 * x - 17) * (2 * x - 17) + (2 * y - 11) * (2 * y - 11) <= 36) flag.At(x, y) = f.emblem;
        break;
    case FlagDesign::kCanton: flag.Fill(0, 0, 8, 6, f.emblem); break;
    case FlagDesign::kCross:
        // Both white arms come before the coloured ones, or the second white arm would cut the
        // first coloured bar. Four pixels of white under two of colour leave a one-pixel edge on
        // either side.
        flag.Fill(0, 4, 18, 4, kWhite);
        flag.Fill(7, 0, 4, 12, kWhite);
        flag.Fill(0, 5, 18, 2, f.emblem);
        flag.Fill(8, 0, 2, 12, f.emblem);
        break;
    case FlagDesign::kHoistBand: flag.Fill(0, 0, 5, 12, f.emblem); break;
    case FlagDesign::kTriangle:
        // The width grows from 1 at row 0 (6 - 11 / 2) to 6 at rows 5 and 6 and is back to 1 at
        // row 11.
        for (int y = 0; y < 12; ++y) flag.Fill(0, y, 6 - std::abs(2 * y - 11) / 2, 1, f.emblem);
        break;
    case FlagDesign::kNone: break;
    }
    // The frame comes last and covers the outermost pixels of bands and mark: a canton of 8 x 6
    // shows as 7 x 5.
    flag.Fill(0, 0, 18, 1, kDarkGrey); // a thin frame sets the flag off the row
    flag.Fill(0, 11, 18, 1, kDarkGrey);
    flag.Fill(0, 0, 1, 12, kDarkGrey);
    flag.Fill(17, 0, 1, 12, kDarkGrey);
    return flag;
}

// In the order of the nationality bits.
constexpr FlagDesign kFlags[kFlagBitmapCount] = {
    {false, {kBlue, kBlue, kBlue}, kRed, FlagDesign::kCross},
    {false, {kRed, kWhite, kRed}, kNavy, FlagDesign::kCanton},
    {false, {kRed, kRed, kRed}, kBlue, FlagDesign::kCanton},
    {false, {kWhite, kWhite, kWhite}, kBlue, FlagDesign::kDisc},
    {false, {kGreen, kWhite, kBlack}, kRed, FlagDesign::kHoistBand},
    {false, {kRed, kWhite, kBlack}, kGreen, FlagDesign::kNone},
    {false, {kDarkGreen, kDarkGreen, kDarkGreen}, kWhite, FlagDesign::kNone},
    {false, {kBlue, kRed, kBlue}, kWhite, FlagDesign::kDisc},
    {true, {kGreen, kWhite, kRed}, 0, FlagDesign::kNone},
    {false, {kRed, kBlue, kWhite}, 0, FlagDesign::kNone},
    {false, {kBlue, kBlue, kBlue}, kYellow, FlagDesign::kTriangle},
    {false, {kRed, kRed, kRed}, kYellow, FlagDesign::kCanton},
    {false, {kWhite, kWhite, kWhite}, kRed, FlagDesign::kDisc},
    {false, {kBlack, kRed, kYellow}, 0, FlagDesign::kNone},
    {false, {kBlack, kWhite, kGreen}, kRed, FlagDesign::kTriangle},
    {false, {kBlue, kWhite, kBlue}, kBlue, FlagDesign::kNone},
    {false, {kWhite, kRed, kGreen}, kRed, FlagDesign::kHoistBand},
    {false, {kRed, kWhite, kBlue}, kRed, FlagDesign::kNone},
    {false, {kDarkGreen, kDarkGreen, kDarkGreen}, kWhite, FlagDesign::kHoistBand},
    {false, {kYellow, kWhite, kGreen}, kNavy, FlagDesign::kDisc},
    {true, {kBlue, kWhite, kRed}, 0, FlagDesign::kNone},
    {false, {kWhite, kBlue, kRed}, 0, FlagDesign::kNone},
    {false, {kRed, kWhite, kBlack}, kDarkRed, FlagDesign::kNone},
};

// The table follows the game palette entry for entry, so an index means the same in the DIB and in
// an ArtImage and can be copied unchanged.
std::array<RGBQUAD, 256> GameColorQuads() {
    std::array<RGBQUAD, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = {GamePalette()[i].b, GamePalette()[i].g, GamePalette()[i].r, 0};
    return table;
}

// A header button of the retirement table: raised (the body light grey), or sunk and sky blue
// for the sorted column; its label centred in black.
ArtImage DrawHeader(int width, const char* label, bool sorted) {
    constexpr int kHeight = 22;
    const std::array<RGBQUAD, 256> table = GameColorQuads();
    DibImage dib(nullptr, width, kHeight, table.data());
    const uint8_t light = sorted ? kDarkGrey : kWhite;
    const uint8_t dark = sorted ? kWhite : kDarkGrey;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t v = sorted ? kSkyBlue : kLightGrey;
            if (x == 0 || y == 0) v = light;
            // Tested last, so this edge also takes the top right and bottom left corners.
            if (x == width - 1 || y == kHeight - 1) v = dark;
            *dib.GetPixelPtr(x, y) = v;
        }
    }
    const int shift = sorted ? 1 : 0;
    DrawTextInRectOnDib(nullptr, &dib, shift, shift, width + shift, kHeight + shift, Utf8ToCp932(label).c_str(), 12, 1,
                        RGB(0, 0, 0), DT_CENTER);
    ArtImage image(width, kHeight);
    // Every pixel is copied and no index counts as a hole, as it does in DrawLabel, so the black
    // label comes through.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = *dib.GetPixelPtr(x, y);
    return image;
}

} // namespace

ArtImage DrawCategorySheet() {
    // The black fill is the icons' background, since shapes paint nothing but ink; a column that
    // no class maps to stays black.
    ArtImage sheet(kSheetColumns * kCell, kSheetRows * kCell, kBlack);
    for (int row = 0; row < kSheetRows; ++row) {
        for (int class_code = 0; class_code < kWeaponClassCount; ++class_code) {
            // The column comes from CategoryIconColumn, not from the class code itself, and must
            // stay below kSheetColumns. Column 5 in row 2 starts at pixel (80, 32) and is drawn in
            // kArtRed.
            const Cell cell{sheet, CategoryIconColumn(class_code) * kCell, row * kCell, kNationInk[row]};
            DrawShape(cell, ShapeOfClass(class_code));
        }
    }
    return sheet;
}

std::map<int, ArtImage> DrawProductPictures() {
    std::map<int, ArtImage> pictures;
    for (int i = 0; i < kFlagBitmapCount; ++i) pictures.emplace(kFirstFlagBitmapId + i, DrawFlag(kFlags[i]));
    for (int c = 0; c < kRetirementColumnCount; ++c) {
        const int width = kRetirementColumnWidths[c];
        // The normal and sorted numbers lie eight apart, one for each column. A ninth column's
        // normal header would get 8985, which the first sorted header already holds, and emplace
        // would silently keep the older picture.
        pictures.emplace(kRetirementNormalHeaderBitmap + c, DrawHeader(width, kRetirementHeaders[c], false));
        pictures.emplace(kRetirementSortedHeaderBitmap + c, DrawHeader(width, kRetirementHeaders[c], true));
    }
    return pictures;
}
