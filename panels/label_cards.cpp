/*
 * Lays out and draws a page of label cards and finds the card under a point. DrawLabelPage asks
 * LabelPageIndexes which records belong to the page, then DrawLabelCard paints each from its
 * picture cell, texts and icon. Drawing and hit testing both take positions from LabelCardPlace,
 * so they stay in step. Slots and nations count from 1, table indexes from 0.
 */
#include "panels/label_cards.h"

#include <cstdio>
#include <string>

#include "display/blitters.h"
#include "display/dbcs_cut.h"
#include "display/map_icons.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "model/nation_queries.h"
#include "platform/codec/cp932.h"
#include "rules/exp_rank.h"
#include "shell/feature_stubs.h"
#include "rules/net_mode.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCurrentBox = 0xFFE096; // light blue
constexpr int kCardFont = 12;
constexpr int kCommentFont = 14;
constexpr int kPartiesPerNation = 200;

std::string Field(const char* field, size_t size) { return FixedFieldToString(field, size); }

std::string Format(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

void AddSiteTexts(std::vector<InfoText>& texts, const LabelRecord& l, int x, int y, COLORREF color) {
    texts.push_back({Field(l.name, kLabelNameBytes - 1), {x + 48, y + 8}, color});
    texts.push_back({Format("%d", l.siteRanges[0]), {x + 76, y + 24}, color});
    texts.push_back({Format("%5d", l.income), {x + 128, y + 24}, color});
    char hex[48];
    std::snprintf(hex, sizeof(hex), Utf8ToCp932("Ｘ：%2d，Ｙ：%2d").c_str(), l.x, l.y);
    texts.push_back({hex, {x + 48, y + 40}, color});
}

void AddPartyTexts(std::vector<InfoText>& texts, const LabelRecord& l, int x, int y, COLORREF color) {
    texts.push_back({Field(l.name, kLabelNameBytes - 1), {x + 48, y + 8}, color});
    texts.push_back({Field(l.weaponName, kLabelNameBytes - 1), {x + 48, y + 24}, color});
    // Party indexes run through all nations in blocks of 200, so the nation's block is subtracted
    // to show its own numbering: target 205 of nation 2 appears as 5. The casts keep the
    // subtraction signed.
    const int slot = static_cast<int>(l.target) - (static_cast<int>(l.nation) - 1) * kPartiesPerNation;
    texts.push_back({Format("%2d", slot), {x + 28, y + 43}, color});
    char rank[3] = {};
    GetExpRank(l.experience, rank);
    texts.push_back({rank, {x + 68, y + 43}, color});
}

} // namespace

// The table is ordered by nation, then kind, then slot; nation 1, kind 0, slot 1 is index 0.
int LabelIndexOf(int nation, int kind, int slot) {
    return (nation - 1) * kLabelsPerNation + kLabelSlotsPerKind * kind + slot - 1;
}

// Two columns, filled row by row: slot 1 is at (28, 8), slot 2 at (278, 8), slot 3 at (28, 98) and
// slot 4 at (278, 98).
POINT LabelCardPlace(int slot) {
    const int i = slot - 1;
    return {i % 2 == 0 ? 28 : 278, i < 2 ? 8 : 98};
}

bool IsEmptyLabel(const LabelRecord& label) { return label.target == kLabelTargetNone || label.target == 255; }

// Finds the card's background in the shared picture. The column depends on the label kind; the row
// follows the nation on move, nation 3 taking the third, except that victory cards use two fixed
// rows chosen by victoryState.
POINT LabelCardCell(const LabelRecord& label, int nationOnMove, bool victory) {
    const int column = label.kind == kTeraLabelKind ? kLabelCardWidth : 0;
    if (victory) return {column, label.victoryState == 0 ? 320 : 400};
    return {column, (nationOnMove - 1) * kLabelCardHeight};
}

// The comment is the first entry even for an empty label. DrawLabelCard relies on this: it gives
// entry 0 the larger font and reads the card's colour from it.
std::vector<InfoText> BuildLabelCardTexts(const LabelRecord& label, int x, int y, bool victory) {
    const COLORREF color = victory && label.victoryState == 0 ? kWhite : kBlack;
    std::string comment = Field(label.comment, kLabelCommentBytes);
    TruncateDbcsString(&comment, kLabelCommentShown - 1);
    std::vector<InfoText> texts{{comment, {x + 8, y + 60}, color}};
    if (IsEmptyLabel(label)) return texts;
    if (label.kind == kTeraLabelKind) AddSiteTexts(texts, label, x, y, color);
    else AddPartyTexts(texts, label, x, y, color);
    return texts;
}

int LabelLevelBoxes(const LabelRecord& label) {
    const int level = GetExpLevel(label.experience, nullptr);
    // A level outside 0 to 9 draws no boxes.
    return level >= 0 && level < 10 ? level : 0;
}

std::vector<int> LabelPageIndexes(int nation, int kind, bool singleGame, bool victorySwitch) {
    // -1 marks a slot without a card, and a nation outside 1 to 4 leaves all of them so.
    std::vector<int> indexes(kLabelSlotsPerKind, -1);
    if (nation < 1 || nation > 4) return indexes;
    // Outside a single game the victory page has at most one card, in slot 1, and only with the
    // switch on. In a single game it fills its slots like the other kinds.
    if (kind == kVictoryLabelKind && !singleGame) {
        if (victorySwitch) indexes[0] = LabelIndexOf(nation, kind, 1);
        return indexes;
    }
    for (int slot = 1; slot <= kLabelSlotsPerKind; ++slot) indexes[static_cast<size_t>(slot - 1)] = LabelIndexOf(nation, kind, slot);
    return indexes;
}

int LabelCardAt(DibImage* canvas, int x, int y) {
    // This test comes first because the colour may be read only for a point that lies on the
    // canvas.
    if (canvas == nullptr || canvas->GetPixelPtr(x, y) == nullptr) return 0;
    // White is the colour DrawLabelPage fills the page with, so it counts as background.
    if ((canvas->GetPixelColor(x, y) & 0xFFFFFF) == kWhite) return 0;
    for (int slot = 1; slot <= kLabelSlotsPerKind; ++slot) {
        const POINT at = LabelCardPlace(slot);
        // Right and bottom edges are exclusive.
        if (x >= at.x && x < at.x + kLabelCardWidth && y >= at.y && y < at.y + kLabelCardHeight) return slot;
    }
    return 0;
}

void DrawLabelCard(HWND window, DibImage* canvas, const LabelCardPictures& pictures, const LabelRecord& label, int x, int y,
                   bool victory) {
    const POINT cell = LabelCardCell(label, GetNationOnMove(), victory);
    if (pictures.cards != nullptr && pictures.cards->IsValid())
        CopyDIBRect(canvas, x, y, kLabelCardWidth, kLabelCardHeight, pictures.cards, cell.x, cell.y);
    const std::vector<InfoText> texts = BuildLabelCardTexts(label, x, y, victory);
    for (size_t i = 0; i < texts.size(); ++i)
        DrawTextAtOnDib(window, canvas, texts[i].at.x, texts[i].at.y, texts[i].text.c_str(), i == 0 ? kCommentFont : kCardFont, 1,
                        texts[i].color);
    if (IsEmptyLabel(label)) return;
    // The ground goes down before the party icon, which is drawn at the same corner and would
    // otherwise be covered.
    if (label.kind != kTeraLabelKind && pictures.partyGround != nullptr && pictures.partyGround->IsValid())
        RnDIBitBlt(canvas, x + 8, y + 6, 32, 32, pictures.partyGround, 0, 0, 0);
    DrawOnDib(canvas, [&](HDC dc) {
        if (label.kind == kTeraLabelKind) DrawSiteIconDC(dc, x + 8, y + 6, label.picture, label.nation);
        else DrawPartyIconDC(dc, x + 8, y + 6, label.picture, label.nation);
    });
    if (label.kind == kTeraLabelKind) return;
    const COLORREF color = texts.front().color;
    // Boxes stand 8 apart, after the rank text: level 3 puts them at x + 84, x + 92 and x + 100.
    for (int i = 0; i < LabelLevelBoxes(label); ++i)
        FillRectOnDib(window, canvas, x + 84 + 8 * i, y + 42, x + 84 + 8 * i + 5, y + 52, color);
}

void DrawLabelPage(HWND window, DibImage* canvas, const LabelCardPictures& pictures, int kind, int currentSlot) {
    // Clears the page first, so cards from an earlier kind or nation do not remain where a slot is
    // now without one.
    FillRectOnDib(window, canvas, 0, 0, kLabelCanvasWidth - 1, kLabelCanvasHeight - 1, kWhite);
    const int nation = GetNationOnMove();
    const std::vector<int> indexes = LabelPageIndexes(nation, kind, IsSingleGame() != 0, IsVictoryLabelOn() != 0);
    const LabelRecord* labels = GetLabelTable();
    for (int slot = 1; slot <= kLabelSlotsPerKind; ++slot) {
        const POINT at = LabelCardPlace(slot);
        // The number box sits 20 left of its card, at x 8 for the left column and 258 for the
        // right.
        const int box = at.x - 20;
        FillRectOnDib(window, canvas, box, at.y + 30, box + 15, at.y + 45, slot == currentSlot ? kCurrentBox : kWhite);
        FrameRectOnDib(window, canvas, box, at.y + 30, box + 15, at.y + 45, kBlack);
        DrawTextAtOnDib(window, canvas, box + 6, at.y + 33, Format("%d", slot).c_str(), kCardFont, 1, kBlack);
        const int index = indexes[static_cast<size_t>(slot - 1)];
        // A slot without a record, or a missing table, still shows its number box but no card.
        if (index >= 0 && labels != nullptr)
            DrawLabelCard(window, canvas, pictures, labels[index], at.x, at.y, kind == kVictoryLabelKind);
    }
}
