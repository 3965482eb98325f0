/*
 * Shows one party in a small popup and picks that party again at each paint, so a refresh only has
 * to invalidate the window. Paint records its pick in the shared InfoState, and Click and
 * GetShownInfoParty go by that record, which keeps them in step with what is on screen even when
 * the selection has moved on. The state is filled at WM_CREATE and reset at WM_DESTROY, after its
 * bitmap and palette have been released.
 */
#include "panels/party_info.h"

#include <algorithm>
#include <cstdio>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/current_hex.h"
#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/weapon_names.h"
#include "panels/info_popup.h"
#include "panels/party_details.h"
#include "panels/party_view.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_state.h"
#include "rules/exp_rank.h"
#include "rules/sighting.h"
#include "rules/weapon_access.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_docking.h"
#include "shell/window_points.h"

namespace {

constexpr COLORREF kBlack = 0;

// The state of the single popup; a null window means that it is not open, and RepaintPartyInfo
// then does nothing.
struct InfoState {
    HWND window = nullptr;
    HBITMAP background = nullptr;
    HPALETTE palette = nullptr;
    uint16_t shown = 0xFFFF;
};
InfoState& S() {
    static InfoState s;
    return s;
}

// Tests only the table and the index. A free slot still yields its record, so callers that need a
// weapon go on to FindWeapon.
const PartyRecord* Party(uint16_t party) {
    const PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount ? &parties[party] : nullptr;
}

std::string Number(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    InfoState& s = S();
    SelectGamePalette(dc);
    // Covers the previous party's texts and level bar, as the refreshes invalidate without asking
    // for an erase.
    if (s.background) BlitBitmapPart(dc, 0, 0, s.background, 0, 0, kPartyInfoWidth, kPartyInfoHeight);
    // Recorded even when it is 0xFFFF, so that a click on a blank popup finds no party.
    s.shown = ChoosePartyInfoParty();
    // ChoosePartyInfoParty returns a party only after FindWeapon accepted its weapon, so the
    // weapon table is indexed below without another test.
    if (const PartyRecord* p = Party(s.shown); p && s.shown != 0xFFFF) {
        const int nation = GetPartyNation(s.shown);
        DrawPartyIconDC(dc, 4, 4, p->weapon, nation);
        DrawStrengthDigit(dc, 24, 20, p->strength);
        DrawCategoryIcon(dc, 4, 38, GetWeaponTable()[p->weapon].classCode, nation);
        HBRUSH bar = CreateSolidBrush(PALETTEINDEX(0x63));
        for (int i = 0; i < PartyInfoLevelBoxes(s.shown); ++i) {
            // The boxes touch: level 3 fills x 68 to 92, and the full ten end at 148, inside the
            // width of 152.
            const RECT box{68 + 8 * i, 42, 76 + 8 * i, 54};
            FillRect(dc, &box, bar);
        }
        DeleteObject(bar);
        DrawInfoTexts(dc, BuildPartyInfoTexts(s.shown));
    }
    EndPaint(hwnd, &ps);
}

void Click(HWND hwnd, int x, int y) {
    // Both ends count, so the sensitive area is 33 by 33 pixels.
    if (x < 9 || x > 41 || y < 7 || y > 39) return;
    const PartyRecord* p = Party(S().shown);
    // The weapon and the sighting are tested again because the party or the nation on move may
    // have changed since the last paint.
    if (p == nullptr || FindWeapon(p->weapon) == nullptr || !IsHexSeenByNation(p->x, p->y, GetNationOnMove(), 255)) return;
    ShowPartyDetails(hwnd, S().shown);
}

LRESULT PartyInfoWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    InfoState& s = S();
    switch (msg) {
    case WM_CREATE:
        s.window = hwnd;
        s.shown = 0xFFFF;
        s.background = LoadPopupBackground(hwnd, kPartyInfoPicture, &s.palette);
        RestoreWindowPoint(hwnd, WIN_PARTYINFO);
        return 0;
    case WM_MOVE:
        DockMovedWindow(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case TKWM_REFRESH:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        // The casts through short keep the sign: a coordinate word of 0xFFFF becomes -1 rather
        // than 65535.
        Click(hwnd, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
        return 0;
    case WM_CLOSE:
        CloseInfoWindow(WIN_PARTYINFO);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) CloseChildWindow(WIN_PARTYINFO);
        return 0;
    case WM_DESTROY:
        // The place is kept first, while the window still exists, and the handles are freed before
        // the reset overwrites them.
        KeepInfoWindowPlace(hwnd, WIN_PARTYINFO);
        if (s.background) DeleteBitmapAndPalette(s.background, s.palette);
        s = InfoState{};
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

uint16_t ChoosePartyInfoParty() {
    const CommandState& command = GetCommandState();
    const uint16_t party = command.selection != 0 ? command.actingParty : GetCurrentParty();
    const PartyRecord* p = party != 0xFFFF ? Party(party) : nullptr;
    const WeaponRecord* w = p ? FindWeapon(p->weapon) : nullptr;
    // A missing party leaves w null as well, so the first test also protects the read of
    // p->status.
    if (w == nullptr || (p->status & kPartySiteBound)) return 0xFFFF;
    return IsHexSeenByNation(p->x, p->y, GetNationOnMove(), w->targetClass) ? party : 0xFFFF;
}

uint16_t GetShownInfoParty() { return S().shown; }

void RepaintPartyInfo() {
    if (S().window == nullptr) return;
    InvalidateRect(S().window, nullptr, FALSE);
    // Sends WM_PAINT at once instead of leaving it until the message queue is empty, so for a
    // visible popup GetShownInfoParty is up to date on return.
    UpdateWindow(S().window);
}

int PartyInfoLevelBoxes(uint16_t party) {
    const PartyRecord* p = Party(party);
    if (p == nullptr) return 0;
    const int level = GetPartyExpLevel(*p);
    // 255 is taken out before the clamp, which would otherwise turn it into a full bar; a level of
    // 12 does show as 10 boxes.
    return level == 255 ? 0 : std::clamp(level, 0, 10);
}

std::vector<InfoText> BuildPartyInfoTexts(uint16_t party) {
    const PartyRecord* p = party != 0xFFFF ? Party(party) : nullptr;
    const WeaponRecord* w = p ? FindWeapon(p->weapon) : nullptr;
    if (w == nullptr) return {};
    // Room for a 16-byte field and its terminator. The buffer can be used again for each text
    // because push_back stores a std::string copy.
    char text[17] = {};
    std::vector<InfoText> texts;
    CopyCp932ToBuffer(FixedFieldToString(p->name, 16), text, sizeof(text));
    texts.push_back({text, {48, 6}, kBlack});
    CopyCp932ToBuffer(FixedFieldToString(w->name, 16), text, sizeof(text));
    texts.push_back({text, {48, 24}, kBlack});
    char level[3] = {};
    texts.push_back({GetPartyExpRankText(*p, level), {52, 42}, kBlack});
    texts.push_back({Number("%2d", p->strength), {132, 74}, kBlack});
    GetWeaponClassName(w->classCode, text, sizeof(text));
    texts.push_back({text, {4, 58}, kBlack});
    const LoadoutRecord* loadout = FindLoadout(w, p->loadout);
    // The move left is limited by fuel: fuel 4 with a move of 7 shows 4, and an unknown loadout
    // shows 0.
    texts.push_back({Number("%2d", std::min<int>(p->fuel, loadout ? loadout->move : 0)), {132, 58},
                     PartyValueColor(p->weapon, kValueCrossing, kBlack)});
    texts.push_back({Number("%2d", p->morale), {28, 74}, PartyValueColor(party, kValueMorale, kBlack)});
    texts.push_back({Number("%3d", p->fuel), {76, 74}, PartyValueColor(party, kValueFuel, kBlack)});
    return texts;
}

int RegisterPartyInfoClass(HINSTANCE instance) { return RegisterInfoPopupClass(instance, WIN_PARTYINFO, PartyInfoWndProc); }

HWND CreatePartyInfoWindow(HWND owner) {
    // The temporary string lives until the whole call has returned, so its c_str stays valid for
    // CreateInfoPopup.
    return CreateInfoPopup(owner, WIN_PARTYINFO, Utf8ToCp932("選択部隊情報").c_str(), WS_CAPTION | WS_SYSMENU, kPartyInfoWidth,
                           kPartyInfoHeight);
}
