/*
 * Keeps one MDI child that shows the nation on move, with its state in a single static object
 * reached through S(). A refresh message compares the nation's site total and funds with the
 * remembered values and invalidates the window only on a difference, while a phase change with
 * wparam 1 repaints without comparing. Painting builds its strings through NationHeaderText and
 * SiteTypeRowText and takes the tiles from a strip bitmap, which is loaded on creation and
 * released on destruction.
 */
#include "panels/nation_window.h"

#include <cstdio>

#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/program_folder.h"
#include "panels/info_popup.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_mdi.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/nation_income.h"
#include "rules/nation_predicates.h"
#include "rules/site_type_row.h"
#include "shell/child_windows.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kTitleString = 22869;

// total and funds are what the refresh message compares against; repaints counts calls of Repaint
// and outlives the window.
struct NationWindowState {
    HWND window = nullptr;
    HBITMAP strip = nullptr;
    HPALETTE palette = nullptr;
    int total = 0;
    int32_t funds = 0;
    int repaints = 0;
};
NationWindowState& S() {
    static NationWindowState s;
    return s;
}

int32_t Funds(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record ? record->funds : 0;
}

void Remember() {
    S().total = NationSiteTotal(GetNationOnMove());
    S().funds = Funds(GetNationOnMove());
}

// Stores the new values before invalidating, so the next refresh compares against what this paint
// will show.
void Repaint(HWND hwnd) {
    Remember();
    ++S().repaints;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    const int nation = GetNationOnMove();
    SetBkMode(dc, TRANSPARENT);
    const POINT header[4] = {{23, 10}, {23, 31}, {190, 10}, {190, 31}};
    for (int line = 0; line < 4; ++line)
        disptext(dc, header[line].x, header[line].y, NationHeaderText(line, nation).c_str(), 12, 0, 1);
    // Paint can also run when Windows asks for it, so the funds just drawn are noted here to spare
    // a needless repaint.
    S().funds = Funds(nation);
    for (int row = 0; row < kSiteTypeRows; ++row) {
        const POINT at = SiteTypeRowPlace(row);
        // Rectangle leaves out its right and bottom edge, so this frames the 32-pixel tile with a
        // border of one pixel.
        Rectangle(dc, at.x - 1, at.y - 1, at.x + 33, at.y + 33);
        SelectGamePalette(dc);
        DrawTileFromStrip(dc, at.x, at.y, kFirstSiteType + row, nation, S().strip);
        // For row 0 at y 60 the three lines start at y 54, 71 and 88.
        for (int line = 0; line < 3; ++line)
            disptext(dc, at.x + 40, at.y - 6 + 17 * line, SiteTypeRowText(row, line, nation).c_str(), 12, 0, 1);
    }
    EndPaint(hwnd, &ps);
}

LRESULT NationWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    NationWindowState& s = S();
    switch (msg) {
    case WM_CREATE:
        s.window = hwnd;
        s.strip = LoadBitmapFile(MakeProgramPath("ter32.bmp").c_str(), &s.palette);
        Remember();
        RestoreWindowPoint(hwnd, WIN_NATION);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case TKWM_REFRESH:
        if (NationSiteTotal(GetNationOnMove()) != s.total || Funds(GetNationOnMove()) != s.funds) Repaint(hwnd);
        return 0;
    case TKWM_PHASE_CHANGED:
        if (wparam == 1) Repaint(hwnd);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) CloseChildWindow(WIN_NATION);
        return 0;
    case WM_CLOSE:
        // Returning 0 keeps the default close handling out, so closing goes through
        // CloseInfoWindow alone.
        CloseInfoWindow(WIN_NATION);
        return 0;
    case WM_DESTROY:
        if (s.strip) DeleteBitmapAndPalette(s.strip, s.palette);
        KeepInfoWindowPlace(hwnd, WIN_NATION);
        // Drops the deleted bitmap and the dead window handle, but carries the repaint count over.
        s = NationWindowState{.repaints = s.repaints};
        return 0;
    default:
        return DefMDIChildProc(hwnd, msg, wparam, lparam);
    }
}

// format must take one string and then one long, in that order; text beyond 95 bytes is cut off.
std::string Format(const char* format, const char* label, long value) {
    char text[96];
    std::snprintf(text, sizeof(text), format, label, value);
    return text;
}

} // namespace

// Bits above 0x8 are ignored: 0x6 gives "地上海上", while 0x10 gives "なし".
std::string MovementGroupText(uint16_t groupWord) {
    std::string text;
    if (groupWord & 0x1) text += Utf8ToCp932("高空");
    if (groupWord & 0x2) text += Utf8ToCp932("地上");
    if (groupWord & 0x4) text += Utf8ToCp932("海上");
    if (groupWord & 0x8) text += Utf8ToCp932(" 低空");
    return text.empty() ? Utf8ToCp932("なし") : text;
}

std::string NationHeaderText(int line, int nation) {
    const std::string space = Utf8ToCp932("　");
    switch (line) {
    case 0: {
        char name[17] = {};
        GetNationName(nation - 1, name, sizeof(name));
        char text[96];
        std::snprintf(text, sizeof(text), "%s%s%-16s", LoadResString(22866), space.c_str(), name);
        return text;
    }
    case 1: {
        uint16_t turn = 0;
        GetCurrentTurn(&turn);
        return Format(("%s" + space + space + "%3ld").c_str(), LoadResString(22867), turn);
    }
    case 2: return Format(("%s" + space + "%10ld").c_str(), LoadResString(22868), Funds(nation));
    default: return Format(("%s" + space + space + "%10ld").c_str(), LoadResString(22835), GetNationIncome(nation));
    }
}

std::string SiteTypeRowText(int row, int line, int nation) {
    const TerrainTypeRecord* terrain = GetTerrainTypeTable();
    SiteTypeRecord type{};
    // A negative row, or one GetSiteTypeRow does not know, gives an empty string.
    if (row < 0 || !GetSiteTypeRow(static_cast<uint16_t>(kFirstSiteType + row), &type)) return {};
    char text[64];
    if (line == 0) {
        char name[17] = {};
        if (terrain) CopyCp932ToBuffer(FixedFieldToString(terrain[kFirstSiteType + row].name, 16), name, sizeof(name));
        // The padding counts bytes, so a name of four double-byte characters already fills the 8
        // columns.
        std::snprintf(text, sizeof(text), "%-8s  %2d", name, GetNationSiteCount(nation - 1, row));
    } else if (line == 1) {
        std::snprintf(text, sizeof(text), "%s    %2d", Utf8ToCp932("収納数").c_str(), type.capacity);
    } else {
        std::snprintf(text, sizeof(text), "%s    %4s", Utf8ToCp932("収納").c_str(), MovementGroupText(type.groupWord).c_str());
    }
    return text;
}

// Row 5 is odd, so x is 190, and y is 60 * (5 / 2 + 1) = 180.
POINT SiteTypeRowPlace(int row) { return {row % 2 == 0 ? 23 : 190, 60 * (row / 2 + 1)}; }

int NationSiteTotal(int nation) {
    int total = 0;
    for (int row = 0; row < kSiteTypeRows; ++row) total += GetNationSiteCount(nation - 1, row);
    return total;
}

// Counts repaints from refresh and phase messages alike and is not reset when the window closes,
// so compare the values before and after a message.
int NationWindowRepaintCount() { return S().repaints; }

int RegisterNationWinClass(HINSTANCE instance) {
    return RegisterInfoMdiClass(instance, WIN_NATION, NationWndProc, 9005, CS_HREDRAW | CS_VREDRAW);
}

HWND CreateNationWindow(HWND mdiClient) {
    HWND hwnd = CreateInfoMdiWindow(mdiClient, WIN_NATION, kTitleString, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                    kNationWindowWidth, kNationWindowHeight);
    if (hwnd == nullptr) ShowErrorBox("SiteInfoWindow", 116);
    return hwnd;
}
