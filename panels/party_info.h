#pragma once
// The selected-party popup: the party being moved, or else the party of the current hex, over
// the background picture 8002; blank for a party the nation on move does not see. A click on
// its icon opens the party details.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi_types.h"

inline constexpr int kPartyInfoPicture = 8002;
inline constexpr int kPartyInfoWidth = 152;
inline constexpr int kPartyInfoHeight = 88;

// The party the popup shows now: the acting party while a party is selected, else the current
// hex's party; 0xFFFF when that is none, site-bound, without weapon or in fog for the nation on move.
uint16_t ChoosePartyInfoParty();
// The party the popup showed at its last paint (0xFFFF none).
uint16_t GetShownInfoParty();
// Repaints the popup now.
void RepaintPartyInfo();

// One text of the popup at its top-left point.
struct InfoText {
    std::string text; // CP932
    POINT at;
    COLORREF color;
};
// The popup's texts for the party (none for 0xFFFF).
std::vector<InfoText> BuildPartyInfoTexts(uint16_t party);
// The level bar: boxes 8 x 12 from x 68 at y 42; 0 for level 255.
int PartyInfoLevelBoxes(uint16_t party);

int RegisterPartyInfoClass(HINSTANCE instance);
HWND CreatePartyInfoWindow(HWND owner);
