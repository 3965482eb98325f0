/*
 * Gives each visible hex at most one label, lays the labels out row by row and draws them with a
 * shadow. CollectHexLabels fills the kept grid from parties, key sites and the place names that
 * InitMapLabelGrids stored earlier. LayoutMapLabels then walks each row from left to right, and a
 * label tells the next one where to begin through the row's start array. DrawMapNames paints the
 * result.
 */
#include "display/map_names.h"

#include <algorithm>
#include <cstring>

#include "display/dbcs_cut.h"
#include "display/hex_geometry.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "rules/command_state.h"
#include "rules/nation_predicates.h"
#include "rules/sighting.h"
#include "rules/weapon_access.h"
#include "shell/settings.h"
#include "shell/shift_key.h"

namespace {
constexpr uint8_t kNoPlace = 255;
constexpr int kNoStart = 255;
constexpr int kPlaceColour = 13;
constexpr int kPlaceCount = 20;

// Until InitMapLabelGrids has run, this holds zeros, which read as place 0 and not as "no place".
std::array<std::array<uint8_t, kMapGrid>, kMapGrid> gPlaces;
std::array<std::string, kPlaceCount> gPlaceNames;
// The labels are kept between compositions: each one refills the visible block and clears the
// hexes an earlier one labelled (their index y * 64 + x), so no composition builds a whole grid.
HexLabelGrid gLabels;
std::vector<int> gLabelled;

std::string FieldText(const char* field, size_t size) {
    // The string adds its own terminator behind the copied bytes, so strlen stops at the field's
    // end at the latest.
    std::string text(field, size);
    text.resize(std::strlen(text.c_str())); // fields fill their width without a terminator
    return text;
}

std::string Starred(const std::string& name) {
    // In CP932 the star takes two bytes, so the pair adds four bytes to the label, or 24 pixels of
    // estimated width at h = 12.
    const std::string star = Utf8ToCp932("☆");
    return star + name + star;
}

void ClearLabelledHexes() {
    for (const int i : gLabelled) {
        // Undoes y * 64 + x: index 130 is row 2, column 2.
        HexLabel& label = gLabels[static_cast<size_t>(i / kMapGrid)][static_cast<size_t>(i % kMapGrid)];
        label.text.clear(); // keeps its storage for the next composition
        label.colour = -1;
    }
    gLabelled.clear();
}

bool IsOdd(int row) { return (row & 1) != 0; }

// The layout of one row of the drawing pass.
struct RowLayout {
    const HexLabelGrid& grid;
    int y;
    int h;
    // The column where the label of each hex has to begin, set by an earlier label of the row;
    // kNoStart leaves the label free to be centred.
    std::array<int, kMapGrid> start{};
    int s = GetViewCellSize();

    // Counts bytes, not pixels; callers multiply by h / 2. A column off the grid counts as
    // unlabelled.
    int Width(int x) const { return x >= 0 && x < kMapGrid ? static_cast<int>(grid[y][x].text.size()) : 0; }
    int ColumnLeft(int column) const {
        int px = 0;
        int py = 0;
        HexToViewPixel(column, y, &px, &py);
        return px;
    }
    // Centred over the hex, kept inside the view: 0 free, -1 clipped left, 1 clipped right.
    int Place(int x, int tw, int* left) const {
        const ViewGeometry& g = GetViewGeometry();
        const int view = g.visibleColumns * g.cellWidth;
        *left = ColumnLeft(x) + g.cellWidth / 2 - tw / 2;
        // Odd rows sit half a cell to the right, so both the left and the right limit move by that
        // much.
        if (*left < 0) {
            *left = IsOdd(y) ? g.cellWidth / 2 : 0;
            return -1;
        }
        // The right limit keeps 4 pixels spare: with 32-pixel cells and a 640-pixel view, a
        // 60-pixel label stops at 576 in an even row and at 592 in an odd one.
        if (*left + tw >= view) {
            *left = view + (IsOdd(y) ? g.cellWidth / 2 : 0) - tw - 4;
            return 1;
        }
        return 0;
    }
    // Tells whether the label of x2, placed on its own, would reach back into the columns x to x +
    // span. The column found under its left edge counts from the view's edge, so the origin is
    // added before comparing.
    bool CheckLabelStart(int x, int span, int x2) const {
        int left = 0;
        if (Place(x2, Width(x2) * (h / 2), &left) < 0) return false;
        int c = 0;
        int r = 0;
        int px = 0;
        int py = 0;
        HexToViewPixel(x2, y, &px, &py);
        if (!HexFromViewPixel(left, py, &c, &r)) return false;
        return c + GetViewGeometry().originColumn < x + 1 + span;
    }
    // Finds the nearest label to the right of x and returns its distance if the two compete for
    // room, else 0. With x = 10 and span = 2, a label at 12 must start at its own column 12; one
    // at 14 whose text reaches back to column 12 must start at 13. Labels beyond the nearest are
    // left to later calls.
    int FindNextLabel(int x, int span) {
        for (int i = 1; x + i < kMapGrid; ++i) {
            if (Width(x + i) == 0) continue;
            if (i == 1 || i <= span) {
                start[static_cast<size_t>(x + i)] = x + i;
                return i;
            }
            if (CheckLabelStart(x, span, x + i)) {
                start[static_cast<size_t>(x + i)] = x + span + 1;
                return i;
            }
            return 0;
        }
        return 0;
    }
    bool HasStart(int x) const { return x >= 0 && x < kMapGrid && start[static_cast<size_t>(x)] != kNoStart; }
    // Call only after HasStart, since kNoStart is not a column.
    int StartLeft(int x) const { return ColumnLeft(start[static_cast<size_t>(x)]); }

    // Places and cuts the label of hex x. It reads the start an earlier label set for x and may
    // set one for the next label, so a row must be handled in ascending x.
    MapLabel Label(int x) {
        MapLabel label;
        std::string text = grid[y][x].text;
        int tw = static_cast<int>(text.size()) * (h / 2);
        int a = tw;
        // Columns covered to one side of the hex, and in all. Twelve bytes at h = 12 make tw = 72;
        // with 32-pixel cells halfSpan is 1 and fullSpan is 3.
        const int halfSpan = (tw / s + 1) / 2;
        const int fullSpan = (tw + s - 1) / s;
        int left = 0;
        const int where = Place(x, tw, &left);
        const int ownLeft = ColumnLeft(x);
        // Ends this label where the next one begins; k = 0 means that nothing is in the way.
        const auto limitBy = [&](int k) {
            if (k != 0 && HasStart(x + k)) a = StartLeft(x + k) - left;
        };
        // Moves the label to its imposed start and widens the searched span by the columns it
        // moved. With tw = 72, s = 32, left = 100 and p = 128, the span is 1 + 1 = 2.
        const auto pushed = [&] {
            const int p = StartLeft(x);
            const int span = fullSpan / 2 + (p > left ? (p - left + s - 1) / s : 0);
            left = p;
            limitBy(FindNextLabel(x, span));
        };
        // A label held at the left edge runs to the right only, so its full span is searched
        // instead of half.
        if (where < 0 || x == 0) {
            if (!HasStart(x)) limitBy(FindNextLabel(x, fullSpan));
            else pushed();
        } else if (where > 0) {
            const int k = FindNextLabel(x, halfSpan);
            if (!HasStart(x)) {
                limitBy(k);
            } else {
                left = StartLeft(x);
                // With no competitor the label may run to the view's right edge; otherwise it gets
                // a single cell.
                a = k == 0 ? GetViewGeometry().visibleColumns * GetViewGeometry().cellWidth - left : s;
            }
        } else if (!HasStart(x)) {
            // A centred label that meets a competitor is moved to its own hex's left edge and cut
            // at the competitor's start. Without one it stays centred and whole.
            const int k = FindNextLabel(x, halfSpan);
            if (k != 0 && HasStart(x + k)) {
                left = ownLeft;
                a = StartLeft(x + k) - ownLeft;
            }
        } else {
            pushed();
        }
        // The room can come out negative when the next label starts left of this one; it is then
        // taken as 0.
        if (a != tw) {
            TruncateToPixelWidth(&text, std::max(0, a), h);
            tw = std::max(0, a);
        }
        int px = 0;
        int py = 0;
        HexToViewPixel(x, y, &px, &py);
        const int top = py + (GetViewGeometry().cellWidth - h) / 2;
        label.text = text;
        label.rect = RECT{left, top, left + tw, top + h};
        LabelColours(grid[y][x].colour, &label.colour, &label.shadow);
        return label;
    }
};

// Returns a pointer into the party table, or null for no label. The index is checked before it is
// used, the acting party goes unlabelled while something is selected, and the sighting test keeps
// a party the viewing nation cannot see from being given away by its name.
const PartyRecord* LabelledParty(const CellRecord& cell, uint16_t victory, uint16_t defeat, int viewer) {
    if (!(victory & 0x0C) && !(defeat & 0x01)) return nullptr;
    if (cell.party >= kPartyCount) return nullptr;
    const PartyRecord& p = GetPartyTable()[cell.party];
    const CommandState& state = GetCommandState();
    if (p.weapon == kNoIndex || (state.selection != kSelectNothing && state.actingParty == cell.party)) return nullptr;
    if (!p.destinationOrTarget && !p.targetOrSite && !p.mustSurvive) return nullptr;
    if ((p.munitionFlags & 1) || (p.status & kPartySiteBound)) return nullptr;
    const WeaponRecord* weapon = FindWeapon(p.weapon);
    if (weapon == nullptr) return nullptr;
    return IsHexSeenByNation(p.x, p.y, viewer, weapon->targetClass) ? &p : nullptr;
}
} // namespace

void InitMapLabelGrids() {
    for (auto& row : gPlaces) row.fill(kNoPlace);
    for (std::string& name : gPlaceNames) name.clear();
    const PlaceLabelRecord* places = GetPlaceLabelTable();
    if (places == nullptr) return;
    // Going downwards lets a lower index overwrite a higher one on the same hex. A record off the
    // grid still has its name stored.
    for (int i = kPlaceCount - 1; i >= 0; --i) {
        const PlaceLabelRecord& p = places[i];
        gPlaceNames[static_cast<size_t>(i)] = FieldText(p.name, sizeof p.name);
        if (p.anchorX < kMapGrid && p.anchorY < kMapGrid) gPlaces[p.anchorY][p.anchorX] = static_cast<uint8_t>(i);
    }
}

int GetPlaceAt(int x, int y) {
    return x >= 0 && x < kMapGrid && y >= 0 && y < kMapGrid ? gPlaces[static_cast<size_t>(y)][static_cast<size_t>(x)] : kNoPlace;
}

bool LabelColours(int index, COLORREF* text, COLORREF* shadow) {
    static const COLORREF kNation[4] = {RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0)};
    static const COLORREF kDark[4] = {RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0)};
    const COLORREF white = RGB(255, 255, 255);
    // Indexes 5 to 12 run through the four dark shadows twice: 10 gives (10 - 5) % 4 = 1, the dark
    // red. An index outside 0 to 13 leaves both outputs untouched.
    if (index >= 0 && index <= 3) *text = kNation[index], *shadow = RGB(0, 0, 0);
    else if (index == 4) *text = white, *shadow = RGB(191, 191, 191);
    else if (index >= 5 && index <= 12) *text = white, *shadow = kDark[(index - 5) % 4];
    else if (index == kPlaceColour) *text = white, *shadow = RGB(0, 0, 0);
    else return false;
    return true;
}

const HexLabelGrid& CollectHexLabels() {
    // Clearing comes before the header test, so a missing map returns an empty grid and not the
    // last one's labels.
    ClearLabelledHexes();
    const MapHeader* header = GetMapHeader();
    if (header == nullptr) return gLabels;
    const OptionFlags& options = GetOptionFlags();
    const int human = FindHumanNation();
    // Without a human nation both condition words stay 0, which turns the victory labels off but
    // leaves the place names.
    const NationRecord* nation = human >= 1 && human <= 4 ? &GetNationTable()[human - 1] : nullptr;
    const uint16_t victory = nation != nullptr ? nation->victoryConditions : 0;
    const uint16_t defeat = nation != nullptr ? nation->defeatConditions : 0;
    const int viewer = header->viewingNation;
    const ViewGeometry& g = GetViewGeometry();
    for (int y = g.originRow; y < std::min(kMapGrid, g.originRow + g.visibleRows); ++y) {
        for (int x = g.originColumn; x < std::min(kMapGrid, g.originColumn + g.visibleColumns); ++x) {
            const CellRecord& cell = GetCellTable()[y * kMapGrid + x];
            const int place = GetPlaceAt(x, y);
            HexLabel& label = gLabels[static_cast<size_t>(y)][static_cast<size_t>(x)];
            bool labelled = false;
            // A party's label wins over its hex's key site, and either wins over the plain place
            // name below.
            if (options[kOptWinSw] == 1) {
                if (const PartyRecord* p = LabelledParty(cell, victory, defeat, viewer)) {
                    label.text = Starred(FieldText(p->name, sizeof p->name));
                    label.colour = GetPartyNation(cell.party) - 1;
                    labelled = true;
                } else if ((victory & 0x03) && cell.siteOwner != 5 && cell.site < kSiteCount &&
                           GetSiteTable()[cell.site].keySite != 0 && IsHexSeenByNation(x, y, viewer, 0xFFFF)) {
                    // A key site without a place name shows the name of its terrain type.
                    label.text = Starred(place != kNoPlace ? gPlaceNames[static_cast<size_t>(place)]
                                                           : FieldText(GetTerrainTypeTable()[cell.terrain].name, 16));
                    label.colour = cell.siteOwner - 1;
                    labelled = true;
                }
            }
            if (!labelled && options[kOptBuildSw] == 1 && place != kNoPlace) {
                label.text = gPlaceNames[static_cast<size_t>(place)];
                label.colour = kPlaceColour;
                labelled = true;
            }
            // Each filled hex must be noted here, or its label would outlive this call.
            if (labelled) gLabelled.push_back(y * kMapGrid + x);
        }
    }
    return gLabels;
}

std::vector<MapLabel> LayoutMapLabels(const HexLabelGrid& grid, int h) {
    std::vector<MapLabel> labels;
    const ViewGeometry& g = GetViewGeometry();
    for (int y = g.originRow; y < std::min(kMapGrid, g.originRow + g.visibleRows); ++y) {
        RowLayout row{grid, y, h};
        // Starts are imposed within one row only, so every row begins with none.
        row.start.fill(kNoStart);
        for (int x = g.originColumn; x < std::min(kMapGrid, g.originColumn + g.visibleColumns); ++x) {
            const HexLabel& hex = grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
            COLORREF text = 0;
            COLORREF shadow = 0;
            // An unknown colour index is dropped here, which is why Label can ignore the result of
            // LabelColours.
            if (hex.text.empty() || !LabelColours(hex.colour, &text, &shadow)) continue;
            MapLabel label = row.Label(x);
            if (!label.text.empty()) labels.push_back(label);
        }
    }
    return labels;
}

void DrawMapNames(HDC dc) {
    const OptionFlags& options = GetOptionFlags();
    if (dc == nullptr || IsShiftDown()) return;
    if (options[kOptPartySw] != 1 && options[kOptBuildSw] != 1 && options[kOptWinSw] != 1) return;
    const int h = options[kOptFontStatus] ? 14 : 12;
    for (const MapLabel& l : LayoutMapLabels(CollectHexLabels(), h)) {
        const RECT& r = l.rect;
        const int tw = r.right - r.left;
        // The shadow goes first, one pixel lower and two to the right, and the text over it. Each
        // is drawn twice, one pixel apart, which thickens the strokes.
        DrawTextInRect(dc, r.left + 3, r.top + 1, r.left + 3 + tw, r.top + 1 + h, l.text.c_str(), h, 1, l.shadow, DT_LEFT);
        DrawTextInRect(dc, r.left + 2, r.top + 1, r.left + 1 + tw, r.top + 1 + h, l.text.c_str(), h, 1, l.shadow, DT_LEFT);
        DrawTextInRect(dc, r.left + 1, r.top, r.left + 1 + tw, r.top + h, l.text.c_str(), h, 1, l.colour, DT_LEFT);
        DrawTextInRect(dc, r.left, r.top, r.left + tw, r.top + h, l.text.c_str(), h, 1, l.colour, DT_LEFT);
    }
}
