#pragma once
// The label window's page: four cards of one kind of the nation on move drawn into a 500 x 250
// canvas in the game colours, each a cell of the card picture "lavel.bmp" with the label's
// texts and pictures over it, beside a numbered box.
#include <vector>

#include "display/dib_image.h"
#include "panels/party_info.h"
#include "platform/win_types.h"
#include "rules/labels.h"

inline constexpr int kLabelCanvasWidth = 500;
inline constexpr int kLabelCanvasHeight = 250;
inline constexpr int kLabelCardWidth = 192;
inline constexpr int kLabelCardHeight = 80;
inline constexpr int kLabelCommentShown = 20; // bytes of the comment a card shows
inline constexpr int kVictoryLabelKind = 2;   // the page of the victory-condition labels

// The label index of slot 1..4 of page kind 0..2 of nation 1..4: (n - 1) x 12 + 4k + s - 1.
int LabelIndexOf(int nation, int kind, int slot);
// The top-left of slot 1..4's card: (28, 8), (278, 8), (28, 98), (278, 98).
POINT LabelCardPlace(int slot);
// Whether the label stands on nothing (the target 0xFFFF or 255).
bool IsEmptyLabel(const LabelRecord& label);
// The top-left of the label's background in the card picture: column 0 for party labels, 192
// for terrain and site labels, row by the nation on move; victory cards in row 320 (state 0) or
// 400 (a later state).
POINT LabelCardCell(const LabelRecord& label, int nationOnMove, bool victory);
// The texts of a card drawn at (x, y): the comment (cut at 20 bytes, a double-byte character kept
// whole) first, then, unless the label is empty, the site's or the party's texts; white on a
// victory card in state 0, black otherwise.
std::vector<InfoText> BuildLabelCardTexts(const LabelRecord& label, int x, int y, bool victory);
// The level boxes of a party card: the experience's level (none for ★).
int LabelLevelBoxes(const LabelRecord& label);
// The labels a page shows, by slot 1..4 (-1: no card in that slot): kinds 0 and 1 their four
// labels; kind 2 the four victory labels in a single game, in a network game only the first,
// in slot 1, while the victory-label switch is on.
std::vector<int> LabelPageIndexes(int nation, int kind, bool singleGame, bool victorySwitch);
// The slot 1..4 under canvas point (x, y): none (0) on a white pixel of the canvas or outside
// every card.
int LabelCardAt(DibImage* canvas, int x, int y);

// The pictures a card is drawn from: the card sheet "lavel.bmp" and the ground under a party's
// icon "labelIn.bmp" (either may be missing: its part is left out).
struct LabelCardPictures {
    DibImage* cards = nullptr;
    DibImage* partyGround = nullptr;
};
// Draws the page of kind `kind` for the nation on move into the canvas (cleared white first),
// the current slot's number box in light blue.
void DrawLabelPage(HWND window, DibImage* canvas, const LabelCardPictures& pictures, int kind, int currentSlot);
// Draws one card of the label at (x, y).
void DrawLabelCard(HWND window, DibImage* canvas, const LabelCardPictures& pictures, const LabelRecord& label, int x, int y,
                   bool victory);
