#pragma once
// The party details page: every value of one party and its weapon over the page picture 8809,
// shown as a modal read-only dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_types.h"
#include "rules/dialogs/detail_windows.h"

inline constexpr int kPartyDetailsPicture = 8809;
inline constexpr COLORREF kDetailsTextColor = 1; // almost black

// One text of the page: at a point (top-left) or centred in a box, in a colour and height.
struct DetailsText {
    std::string text; // CP932
    RECT place;       // a point text uses left and top only
    bool inBox;
    COLORREF color;
    int height;
};
// The texts of party `party` in page order; none for a free slot or a bad index.
std::vector<DetailsText> BuildPartyDetailsTexts(uint16_t party);
// The cargo and boarding sentence: the carry text, "。" and the boardable text (either alone when
// the other is empty), wrapped at 66 bytes; at most its first two lines.
std::vector<std::string> PartyCargoLines(uint16_t party);
// The inverted column of the party's current loadout.
RECT CurrentLoadoutColumn(uint16_t loadout);

// ShowPartyDetails (rules/dialogs/detail_windows.h) runs the page as a modal dialog between the
// tool and command windows' disabling and enabling; it answers 0.
