/*
 * Shows the current hex in a small popup and opens the armament display on a tile click. Painting
 * and clicking both ask for the current terrain, owner and site at that moment, so the state holds
 * pictures and no hex data, and a refresh message needs just to invalidate the window. The text
 * layout is built apart from the drawing, from the terrain table, the site table and the site type
 * row.
 */
#include "panels/terrain_info.h"

#include <string>

#include "display/bitmap_helpers.h"
#include "display/current_hex.h"
#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "panels/info_popup.h"
#include "panels/terrain_texts.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/site_type_row.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_docking.h"
#include "shell/window_points.h"

namespace {

constexpr int kTitleString = 6;

struct TerrainInfoState {
    HBITMAP background = nullptr;
    HPALETTE palette = nullptr;
    HBITMAP strip = nullptr;
    HPALETTE stripPalette = nullptr;
};
TerrainInfoState& S() {
    static TerrainInfoState s;
    return s;
}

// Turns a site index into its record, or null when there is no table or the index is outside it.
// Both callers depend on this for hexes without a site.
const SiteRecord* Site(uint16_t site) {
    const SiteRecord* sites = GetSiteTable();
    return sites && site < kSiteCount ? &sites[site] : nullptr;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    SelectGamePalette(dc);
    if (S().background) BlitBitmapPart(dc, 0, 0, S().background, 0, 0, kTerrainInfoWidth, kTerrainInfoHeight);
    DrawInfoTexts(dc, BuildTerrainInfoTexts(GetCurrentTerrain(), GetCurrentSiteOwner(), GetCurrentHexSite()));
    // Terrain 0 means no hex to show; the background then stays without tile, and the text list is
    // empty as well.
    if (GetCurrentTerrain() != 0) {
        SelectGamePalette(dc);
        DrawTileFromStrip(dc, 4, 4, GetCurrentTerrain(), GetCurrentSiteOwner(), S().strip);
    }
    EndPaint(hwnd, &ps);
}

// Reacts inside the tile's square from 4 to 36. An owner of 5 counts as no site even if the index
// is valid.
void Click(int x, int y) {
    if (x < 4 || x > 36 || y < 4 || y > 36) return;
    const SiteRecord* site = GetCurrentSiteOwner() != 5 ? Site(GetCurrentHexSite()) : nullptr;
    const uint16_t weapon = site ? SiteArmamentWeapon(site->type, site->variant) : 0xFFFF;
    // The weapon is 0xFFFF whenever site is null, so the record can be read here without another
    // test. A missile base of variant 2, for example, opens weapon 585 with its first built-in
    // ammunition count.
    if (weapon != 0xFFFF) ShowArmamentInfo(site->builtInAmmo[0], weapon);
}

LRESULT TerrainInfoWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    TerrainInfoState& s = S();
    switch (msg) {
    case WM_CREATE:
        SetChildWindow(WIN_TERRAININFO, hwnd);
        s.background = LoadPopupBackground(hwnd, kTerrainInfoPicture, &s.palette);
        s.strip = LoadBitmapFile(MakeProgramPath("ter32.bmp").c_str(), &s.stripPalette);
        RestoreWindowPoint(hwnd, WIN_TERRAININFO);
        return 0;
    case WM_MOVE:
        DockMovedWindow(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case TKWM_REFRESH:
        // Not erased first, as Paint covers the old texts with the background picture, which
        // avoids flicker.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign of the packed coordinates, so a negative one is
        // rejected instead of becoming a large number.
        Click(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) CloseChildWindow(WIN_TERRAININFO);
        return 1;
    case WM_CLOSE:
        CloseInfoWindow(WIN_TERRAININFO);
        return 0;
    case WM_DESTROY:
        // The place is kept first, while the window still exists. The state is cleared after the
        // deletes so that no freed handle remains for the next popup.
        KeepInfoWindowPlace(hwnd, WIN_TERRAININFO);
        if (s.background) DeleteBitmapAndPalette(s.background, s.palette);
        if (s.strip) DeleteBitmapAndPalette(s.strip, s.stripPalette);
        s = TerrainInfoState{};
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

// The result grows in steps: nothing for a terrain outside the table, the name alone for a hex
// without a site or with a site type that has no row, otherwise the name and four values.
std::vector<InfoText> BuildTerrainInfoTexts(int terrain, int siteOwner, uint16_t siteIndex) {
    std::vector<InfoText> texts;
    const TerrainTypeRecord* table = GetTerrainTypeTable();
    if (terrain <= 0 || terrain >= kTerrainTypeCount || table == nullptr) return texts;
    std::string name = FixedFieldToString(table[terrain].name, 16);
    // The name field is 16 bytes of CP932; the cut length keeps the text from ending in half of a
    // two-byte character.
    name.resize(Cp932CutLength(name, 16));
    texts.push_back({name, {48, 6}, 0});
    const SiteRecord* site = siteOwner != 5 ? Site(siteIndex) : nullptr;
    SiteTypeRecord row{};
    if (site == nullptr || !GetSiteTypeRow(site->type, &row)) return texts;
    // Sight belongs to the site type and comes from its row; income, durability and occupation
    // points are this site's own current values.
    texts.push_back({std::to_string(row.sightRange[0]), {72, 24}, 0});
    texts.push_back({std::to_string(site->income), {116, 24}, 0});
    texts.push_back({std::to_string(site->durability), {42, 44}, 0});
    texts.push_back({std::to_string(site->occupationPoints), {132, 44}, 0});
    return texts;
}

int RegisterTerrainInfoClass(HINSTANCE instance) {
    return RegisterInfoPopupClass(instance, WIN_TERRAININFO, TerrainInfoWndProc);
}

HWND CreateTerrainInfoWindow(HWND owner) {
    return CreateInfoPopup(owner, WIN_TERRAININFO, LoadResString(kTitleString), WS_BORDER | WS_DLGFRAME, kTerrainInfoWidth,
                           kTerrainInfoHeight);
}
