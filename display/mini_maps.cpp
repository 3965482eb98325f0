/*
 * Paints one shared square picture, either with small map cells copied from a strip or with a
 * table of site counts. A request wipes the picture with white, then draws the cells MiniMapColumn
 * chooses or, for kind 3, the numbers from CountSitesByOwner. Pixels are palette indices, so the
 * mini-map colour table has to be loaded first. A new request overwrites the picture an earlier
 * caller was given.
 */
#include "display/mini_maps.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "display/bitmap_resources.h"
#include "display/bmp_reader.h"
#include "display/hq_map.h"
#include "display/map_prerender.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/party_record.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"

namespace {
constexpr int kSize = kHqPictureSize;
constexpr int kMarkWidth = 15;
constexpr int kTextHeight = 12;

std::unique_ptr<DibImage> gImage;

// Stored rows run bottom up, so with a height of 3 the top row y = 0 is stored row 2. One byte per
// pixel is assumed, and x and y are not checked.
int PixelIndex(const PackedDib& dib, int x, int y) {
    return dib.Bits()[static_cast<size_t>(dib.Height() - 1 - y) * static_cast<size_t>(dib.Stride()) + static_cast<size_t>(x)];
}

void Fill(DibImage& image, int left, int top, int right, int bottom, uint8_t index) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) *image.GetPixelPtr(x, y) = index;
}

void DrawCountTable(DibImage& image, uint8_t black) {
    const COLORREF ink = RGB(0, 0, 0);
    Fill(image, 0, 0, kSize, 1, black);
    Fill(image, 0, kSize - 1, kSize, kSize, black);
    Fill(image, 0, 0, 1, kSize, black);
    Fill(image, kSize - 1, 0, kSize, kSize, black);
    // Lines stand 20 pixels apart with 19 free between them: count column v begins at x 44 + 20v,
    // so v = 4 lies between the lines at 123 and 143.
    for (int y : {23, 43, 63, 83, 103, 123}) Fill(image, 0, y, kSize, y + 1, black);
    for (int x : {43, 63, 83, 103, 123, 143}) Fill(image, x, 24, x + 1, kSize, black);
    const UINT centred = DT_CENTER;
    DrawTextInRectOnDib(nullptr, &image, 0, 4, 191, 23, Utf8ToCp932("建 物 数").c_str(), kTextHeight, 1, ink, centred);
    if (const PackedDibPtr marks = LoadDibFile(MakeProgramPath("campMark.bmp"))) {
        for (int i = 0; i < kSiteCountColumns; ++i)
            for (int dy = 0; dy < marks->Height() && 26 + dy < kSize; ++dy)
                for (int dx = 0; dx < kMarkWidth && i * kMarkWidth + dx < marks->Width(); ++dx) {
                    const int v = PixelIndex(*marks, i * kMarkWidth + dx, dy);
                    // Index 0 leaves the white ground. Mark 2 starts at x 86, 3 pixels past the
                    // line at 83.
                    if (v != 0) *image.GetPixelPtr(46 + 20 * i + dx, 26 + dy) = static_cast<uint8_t>(v);
                }
    }
    static const char* const kRows[kSiteCountRows] = {"首　都", "都　市", "空　軍", "陸　軍", "海　軍", "造船所", "基地"};
    for (int k = 0; k < kSiteCountRows; ++k)
        DrawTextInRectOnDib(nullptr, &image, 1, 44 + 20 * k, 44, 64 + 20 * k, Utf8ToCp932(kRows[k]).c_str(), kTextHeight, 1,
                            ink, centred);
    int counts[kSiteCountColumns][kSiteCountRows];
    CountSitesByOwner(GetSiteTable(), counts);
    // Numbers go into the first five rows; CountSitesByOwner fills no others.
    for (int v = 0; v < kSiteCountColumns; ++v)
        for (int k = 0; k < 5; ++k) {
            char text[8];
            std::snprintf(text, sizeof text, "%3d", counts[v][k]);
            DrawTextInRectOnDib(nullptr, &image, 44 + 20 * v, 44 + 20 * k, 63 + 20 * v, 63 + 20 * k, text, kTextHeight, 1,
                                ink, centred);
        }
}

// Picks the smallest sum of red, green and blue, the lowest index on a tie. The start value 766
// exceeds the largest sum, 765, so entry 0 is taken at once. Entry 255 is skipped because loading
// leaves it zero, and it would beat a darkest real colour that is not pure black.
uint8_t NearestBlack(const RGBQUAD* table) {
    int best = 0;
    int bestSum = 3 * 255 + 1;
    for (int i = 0; i < 255; ++i) {
        const int sum = table[i].rgbRed + table[i].rgbGreen + table[i].rgbBlue;
        if (sum < bestSum) best = i, bestSum = sum;
    }
    return static_cast<uint8_t>(best);
}
} // namespace

void DrawMiniMapCells(DibImage& image, const CellRecord* cells, const std::function<int(const CellRecord&)>& column) {
    const auto data = FindBitmapResource("HQTERA.BMP");
    const PackedDibPtr strip = data ? ReadDibFromMemory(data->data(), data->size()) : nullptr;
    // Strip bytes are copied as indices, so another depth is refused and the picture keeps its
    // ground.
    if (cells == nullptr || strip == nullptr || strip->Header()->biBitCount != 8) return;
    const int columns = strip->Width() / kHqCell;
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) {
            const int c = column(cells[y * kMapGrid + x]);
            if (c < 0 || c >= columns) continue;
            for (int dy = 0; dy < kHqCell; ++dy)
                for (int dx = 0; dx < kHqCell; ++dx) {
                    const int v = PixelIndex(*strip, c * kHqCell + dx, dy);
                    if (v != 0) *image.GetPixelPtr(x * kHqCell + dx, y * kHqCell + dy) = static_cast<uint8_t>(v);
                }
        }
}

// Owners 0 to 4 mark a site, which wins over terrain in kinds 0 and 1. In kind 0 owner 2 gives
// column 28 and terrain 5 column 4; in kind 1 terrain 5 gives column 35. Kind 2 looks at the party
// first, and a slot whose weapon is kNoIndex counts as no party.
int MiniMapColumn(const CellRecord& cell, int kind) {
    const bool site = cell.siteOwner <= 4;
    const int t = cell.terrain;
    switch (kind) {
    case 0: return site ? 26 + cell.siteOwner : (t >= 1 && t < 27 ? t - 1 : -1);
    case 1: return site ? 31 : (t >= 1 && t < 27 ? t + 30 : -1);
    case 2:
        if (cell.party < kPartyCount && GetPartyTable()[cell.party].weapon != kNoIndex)
            return 26 + GetPartyNation(cell.party);
        return t >= 1 && t <= 5 ? t + 14 : 27;
    default: return -1;
    }
}

void CountSitesByOwner(const SiteRecord* sites, int counts[kSiteCountColumns][kSiteCountRows]) {
    // Cleared before the null check, so a missing table yields zeros. The size is spelled out
    // because counts is a pointer here.
    std::memset(counts, 0, sizeof(int) * kSiteCountColumns * kSiteCountRows);
    if (sites == nullptr) return;
    for (int i = 0; i < kSiteCount; ++i) {
        const SiteRecord& s = sites[i];
        int row = -1;
        switch (s.type) {
        case 27: row = 0; break;
        case 28:
        case 29:
        case 30: row = 1; break;
        case 32: row = 2; break;
        case 33: row = 3; break;
        case 31: row = 4; break;
        default: break;
        }
        if (row < 0 || s.owner > 4) continue;
        const int column = s.owner == 0 ? 4 : s.owner - 1; // neutral sites in the fifth column
        ++counts[column][row];
    }
}

DibImage* GetMiniMapDib(int kind) {
    if (kind < 0 || kind >= kMiniMapKinds) return nullptr;
    const RGBQUAD* table = GetMiniMapColorTable();
    if (gImage == nullptr) gImage = std::make_unique<DibImage>(nullptr, kSize, kSize, table);
    // An image that failed to build is kept, so later calls also answer null until FreeMiniMapDib.
    if (!gImage->IsValid()) return nullptr;
    Fill(*gImage, 0, 0, kSize, kSize, static_cast<uint8_t>(WhiteIndexOf(table)));
    if (kind == 3) DrawCountTable(*gImage, NearestBlack(table));
    else DrawMiniMapCells(*gImage, GetCellTable(), [kind](const CellRecord& cell) { return MiniMapColumn(cell, kind); });
    return gImage.get();
}

HBITMAP GetMiniMapBitmap(int kind) {
    DibImage* image = GetMiniMapDib(kind);
    return image != nullptr ? image->GetBitmap() : nullptr;
}

void FreeMiniMapDib() { gImage.reset(); }
