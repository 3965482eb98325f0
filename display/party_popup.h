#pragma once
// The popup of the parties a click on a hex offers: the hex's party, the site's built-in party,
// the parties inside the site (own and allied) and, in submenus, what the carriers among them
// carry (two levels). Every entry's id is recorded with its party when the popup is built, so the
// chosen id always names the party shown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_messages.h"

inline constexpr UINT kPopupFirstId = 2100;

struct PopupEntry {
    UINT id = 0;               // 0 for the separator
    uint16_t party = 0xFFFF;
    std::string text;          // CP932: "name\tstrength\tmark\t", cut to 26 bytes
    int submenu = -1;          // the menu this entry opens, or -1
    bool siteBound = false;
};
struct PartyPopup {
    std::vector<std::vector<PopupEntry>> menus; // menus[0] is the root
};

// The popup for party `party` on the current hex (0xFFFF none) and the site-bound party
// `siteParty` of its site (0xFFFF none). False when no popup is to be shown; a site holding one
// party without cargo (and nothing on the hex) then makes that party the current party.
bool BuildPartyPopup(uint16_t party, uint16_t siteParty, PartyPopup* popup);
// The party of menu id `id` in `popup`, or 0xFFFF (no such id, or the party cannot leave its
// carrier here).
uint16_t PickPopupParty(const PartyPopup& popup, UINT id);

// Tracks the popup at screen (x, y) for `owner` (its WM_MEASUREITEM, WM_DRAWITEM and the
// WM_COMMAND of the choice); the menus are destroyed as soon as tracking ends, chosen or not.
void TrackPartyPopup(const PartyPopup& popup, HWND owner, int x, int y);
// The owner's answers for a popup item: 20 x 172, and the drawing of one item.
void MeasurePartyMenuItem(MEASUREITEMSTRUCT* item);
void DrawPartyMenuItem(const DRAWITEMSTRUCT* item);
