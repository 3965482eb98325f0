/*
 * Turns the parties on the current hex and in its site into a menu tree, shows it and maps the
 * chosen id back to a party. BuildPartyPopup fills menus[0] and appends submenus for cargo;
 * TrackPartyPopup makes Windows menus from that data and hands out pointers to the entries.
 * DrawPartyMenuItem reads those pointers while the menu is open, so the popup must stay alive and
 * unchanged during tracking. PickPopupParty needs the same popup to resolve the id.
 */
#include "display/party_popup.h"

#include <cstdio>
#include <cstring>

#include "display/category_icons.h"
#include "display/current_hex.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/gdi_draw.h"
#include "platform/dc.h"
#include "platform/win_menu.h"
#include "platform/win_messages.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/weapon_access.h"

namespace {
constexpr size_t kTextBytes = 26;
constexpr int kSiteSlots = 16;
constexpr int kSiteCapacitySlots = 6;
constexpr int kSiteBoundCategory = 49;
constexpr int kItemHeight = 20;
constexpr int kItemWidth = 172;
constexpr int kTextHeight = 13;

// Null covers both an index past the table and a free slot, whose weapon is kNoIndex.
const PartyRecord* Party(uint16_t index) {
    if (index >= kPartyCount) return nullptr;
    const PartyRecord* p = &GetPartyTable()[index];
    return p->weapon == kNoIndex ? nullptr : p;
}

std::string Name(const PartyRecord& p) {
    char name[sizeof p.name + 1] = {};
    std::memcpy(name, p.name, sizeof p.name); // names fill their field without a terminator
    return name;
}

// The entry text, cut on a character boundary to 26 bytes.
std::string EntryText(uint16_t index, bool siteBound) {
    // Dereferenced unchecked: callers have to test Party(index) first.
    const PartyRecord& p = *Party(index);
    char text[64];
    if (siteBound) {
        const SiteRecord* site = p.targetOrSite < kSiteCount ? &GetSiteTable()[p.targetOrSite] : nullptr;
        const bool used = site != nullptr && site->usedThisTurn == 1;
        std::snprintf(text, sizeof text, "%-16s\t \t%s\t", Name(p).c_str(), Utf8ToCp932(used ? "済" : "未").c_str());
    } else {
        std::snprintf(text, sizeof text, "%-16s\t%2d\t%s\t", Name(p).c_str(), p.strength,
                      Utf8ToCp932((p.status & kPartyActed) ? "済" : "未").c_str());
    }
    std::string out = text;
    // Steps over whole characters, so a lead byte at offset 25 moves cut to 27, past the limit,
    // and it drops back to 25. The min below covers a lead byte at the very end of the text, which
    // would carry cut past the size.
    size_t cut = 0;
    while (cut < out.size() && cut < kTextBytes) cut += IsCp932LeadByte(static_cast<uint8_t>(out[cut])) ? 2 : 1;
    if (cut > kTextBytes) cut -= 2;
    return out.substr(0, std::min(cut, out.size()));
}

int NationOnMove() { return GetMapHeader()->nationOnMove; }

struct Builder {
    PartyPopup* popup;
    // Ids rise through the whole tree, so they stay unique across submenus.
    UINT nextId = kPopupFirstId;

    PopupEntry Entry(uint16_t party, bool siteBound) {
        PopupEntry e;
        e.id = nextId++;
        e.party = party;
        e.text = EntryText(party, siteBound);
        e.siteBound = siteBound;
        return e;
    }
    // The submenu of carrier `entry`'s cargo (first its carrier again, same id), and for a carried
    // carrier (first level only) its own cargo.
    int AddCargoMenu(const PopupEntry& carrier, int level) {
        const PartyRecord* k = Party(carrier.party);
        if (k == nullptr || k->cargoCount == 0) return -1;
        // Menus are addressed by index because the recursion may append another and move the
        // vector's storage; a reference to this menu would then dangle.
        const int menu = static_cast<int>(popup->menus.size());
        popup->menus.emplace_back();
        // An item that opens a submenu sends no command, so the carrier is repeated inside as a
        // plain entry with the same id; that copy is how it can be chosen.
        PopupEntry self = carrier;
        self.submenu = -1;
        popup->menus[menu].push_back(self);
        for (uint16_t cargo : k->cargo) {
            if (Party(cargo) == nullptr) continue;
            PopupEntry e = Entry(cargo, false);
            // Level 2 passes no further, so cargo of cargo is listed but opens nothing.
            if (level == 1) e.submenu = AddCargoMenu(e, 2);
            popup->menus[menu].push_back(e);
        }
        return menu;
    }
    void AddRoot(uint16_t party, bool siteBound, bool withCargo) {
        PopupEntry e = Entry(party, siteBound);
        if (withCargo) e.submenu = AddCargoMenu(e, 1);
        popup->menus[0].push_back(e);
    }
    bool MadeSubmenu() const { return popup->menus.size() > 1; }
};

// Null when the hex's site owner is 5 or the site index lies past the table.
const SiteRecord* CurrentSite() {
    const uint16_t site = GetCurrentHexSite();
    return GetCurrentSiteOwner() != 5 && site < kSiteCount ? &GetSiteTable()[site] : nullptr;
}

int SitePartyCount(const SiteRecord& site, int slots) {
    int count = 0;
    for (int i = 0; i < slots; ++i) count += site.parties[i] != kNoIndex;
    return count;
}
} // namespace

bool BuildPartyPopup(uint16_t party, uint16_t siteParty, PartyPopup* popup) {
    popup->menus.assign(1, {});
    Builder b{popup};
    if (Party(party) != nullptr) {
        const bool own = GetPartyNation(party) == NationOnMove();
        // A submenu on the hex's party needs both the nation on move and the carrying flag; a
        // foreign party shows as a plain entry.
        b.AddRoot(party, false, own && (Party(party)->status & kPartyCarrying));
    }
    if (Party(siteParty) != nullptr) b.AddRoot(siteParty, true, false);
    const size_t fromHex = popup->menus[0].size();
    const SiteRecord* site = CurrentSite();
    // Without a site, a popup is worth showing for a cargo submenu or for two entries to choose
    // between.
    if (site == nullptr) return b.MadeSubmenu() || fromHex >= 2;
    const int inSite = SitePartyCount(*site, kSiteCapacitySlots);
    if (inSite == 0 && !b.MadeSubmenu() && fromHex == 1) return false;
    // A lone party without cargo leaves nothing to choose, so it becomes current at once; one with
    // cargo goes on to get its submenu.
    if (fromHex == 0 && inSite == 1) {
        for (uint16_t q : site->parties) {
            const PartyRecord* p = Party(q);
            if (p == nullptr) continue;
            if (p->cargoCount == 0) {
                SetCurrentParty(q);
                return false;
            }
            break;
        }
    }
    if (fromHex > 0 && inSite > 0) {
        PopupEntry separator;
        popup->menus[0].push_back(separator);
    }
    for (uint16_t q : site->parties) {
        if (Party(q) == nullptr || !IsSameOrAlliedNation(NationOnMove(), GetPartyNation(q))) continue;
        b.AddRoot(q, false, true);
    }
    // The separator has id 0 and is not counted as a choice.
    size_t entries = 0;
    for (const PopupEntry& e : popup->menus[0]) entries += e.id != 0;
    return b.MadeSubmenu() || entries >= 2;
}

uint16_t PickPopupParty(const PartyPopup& popup, UINT id) {
    // This also turns away id 0, which would otherwise match the separator.
    if (id < kPopupFirstId) return kNoIndex;
    for (const auto& menu : popup.menus)
        for (const PopupEntry& e : menu)
            if (e.id == id) return CanUnloadParty(e.party) ? e.party : kNoIndex;
    return kNoIndex;
}

void TrackPartyPopup(const PartyPopup& popup, HWND owner, int x, int y) {
    std::vector<HMENU> menus;
    for (size_t i = 0; i < popup.menus.size(); ++i) menus.push_back(CreatePopupMenu());
    // Submenus first, so every popup item finds its menu filled.
    for (size_t m = popup.menus.size(); m-- > 0;) {
        for (const PopupEntry& e : popup.menus[m]) {
            if (e.id == 0) AppendMenu(menus[m], MF_SEPARATOR, 0, nullptr);
            else if (e.submenu >= 0)
                AppendMenu(menus[m], MF_POPUP, reinterpret_cast<UINT_PTR>(menus[static_cast<size_t>(e.submenu)]),
                           e.text.c_str());
            else AppendMenu(menus[m], MF_OWNERDRAW, e.id, reinterpret_cast<const char*>(&e));
        }
    }
    TrackPopupMenu(menus[0], TPM_LEFTBUTTON, x, y, 0, owner, nullptr);
    DestroyMenu(menus[0]); // its submenus go with it
}

void MeasurePartyMenuItem(MEASUREITEMSTRUCT* item) {
    item->itemHeight = kItemHeight;
    item->itemWidth = kItemWidth;
}

void DrawPartyMenuItem(const DRAWITEMSTRUCT* item) {
    const auto* entry = reinterpret_cast<const PopupEntry*>(item->itemData);
    if (entry == nullptr || item->CtlType != ODT_MENU) return;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF fore = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const RECT& r = item->rcItem;
    RECT area{r.left + 2, r.top + 2, r.right - 2, r.bottom};
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(item->hDC, &area, brush);
    DeleteObject(brush);
    const PartyRecord* p = Party(entry->party);
    if (p != nullptr) {
        const WeaponRecord* weapon = FindWeapon(p->weapon);
        // A site-bound party, or one whose weapon is not found, gets the fixed category 49 instead
        // of its weapon's class.
        const int category = entry->siteBound || weapon == nullptr ? kSiteBoundCategory : weapon->classCode;
        DrawCategoryIcon(item->hDC, r.left + 3, r.top + 3, category, GetPartyNation(entry->party));
    }
    // Splits the text at its tabs into name, strength and mark; the third tab ends the loop. A
    // site-bound entry has a blank in place of the strength.
    std::string fields[3];
    size_t field = 0;
    for (size_t i = 0; i < entry->text.size() && i < 25 && field < 3; ++i) {
        if (entry->text[i] == '\t') ++field;
        else fields[field] += entry->text[i];
    }
    const int y = r.top + 4;
    // For an item from x 0 to 172 the strength starts at 126, the name ends at 124 and the mark
    // starts at 148.
    const int strengthX = r.left + 20 + r.right - 66;
    // A long name is cut where the strength begins, so that the strength stays readable.
    DrawTextInRect(item->hDC, r.left + 20, y, strengthX - 2, y + kTextHeight, fields[0].c_str(), kTextHeight, 0, fore,
                   DT_LEFT | DT_TOP | DT_NOPREFIX);
    DrawTextAt(item->hDC, strengthX, y, fields[1].c_str(), kTextHeight, 0, fore);
    // The text is CP932, so the mark has to be converted before comparing; a match is drawn red.
    const bool acted = fields[2] == Utf8ToCp932("済");
    DrawTextAt(item->hDC, r.left + 20 + r.right - 44, y, fields[2].c_str(), kTextHeight, 0, acted ? RGB(255, 0, 0) : fore);
}
