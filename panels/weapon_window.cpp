/*
 * Shows the weapon list as an owner-drawn list box under five owner-drawn header buttons. The
 * window's state sits in one static object, so it serves one window at a time: WM_CREATE fills it
 * and WM_DESTROY clears it. Fill sorts the entries and then adds the rows in the same order, and
 * drawing and double clicks rely on row n being entry n. A header click changes the sort and calls
 * Fill again; a double click opens the details of the row's weapon.
 */
#include "panels/weapon_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "panels/info_popup.h"
#include "panels/party_table.h"
#include "panels/party_view.h"
#include "panels/weapon_details.h"
#include "panels/weapon_list.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_mdi.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kHeaderTop = 8;
constexpr int kHeaderLeft = 16;
constexpr int kHeaderHeight = 20;
constexpr int kListTop = 30;
// These add up to 372, the column part of ListWidth, and also place the header buttons and the
// lines between columns.
constexpr std::array<int, kWeaponColumns> kHeaderWidths = {24, 96, 136, 48, 68};
constexpr std::array<int, kWeaponColumns> kNormalBitmaps = {8947, 8948, 8949, 8950, 8957};
constexpr std::array<int, kWeaponColumns> kCurrentBitmaps = {8958, 8959, 8960, 8961, 8968};
struct FieldPlace {
    int left, right;
    UINT align;
};
// Pixels from the row's left edge. The class name starts at 44 because the icon is drawn at 24 + 2
// = 26.
constexpr std::array<FieldPlace, kWeaponColumns> kFields = {
    {{0, 20, DT_RIGHT}, {44, 120, DT_LEFT}, {122, 256, DT_LEFT}, {256, 300, DT_RIGHT}, {304, 368, DT_RIGHT}}};
// COLORREF keeps red in the low byte: red 0x96, green 0xE0, blue 0xFF, a light blue.
constexpr COLORREF kSelectedRow = 0xFFE096;

struct WeaponWindowState {
    HWND window = nullptr;
    HWND list = nullptr;
    std::vector<WeaponListEntry> entries;
    WeaponSort sort;
};
WeaponWindowState& S() {
    static WeaponWindowState s;
    return s;
}

int ListWidth() { return 372 + GetSystemMetrics(SM_CXVSCROLL) + 4; }

void Fill() {
    WeaponWindowState& s = S();
    // Must come before the rows are added, since row numbers are used as indices into `entries`.
    SortWeaponEntries(s.entries, s.sort.column, s.sort.reverse);
    // Holds back repainting while the rows are replaced; it is turned on again below, before the
    // list is invalidated.
    SendMessage(s.list, WM_SETREDRAW, FALSE, 0);
    SendMessage(s.list, LB_RESETCONTENT, 0, 0);
    for (const WeaponListEntry& e : s.entries) {
        const std::string text = FormatWeaponRowText(e);
        // The list has no LBS_SORT style, so the string goes to the end and the order of `entries`
        // is kept.
        const LRESULT at = SendMessage(s.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // DrawRow reads the class code back from the item data to choose the icon.
        SendMessage(s.list, LB_SETITEMDATA, static_cast<WPARAM>(at), GetWeaponTable()[e.weapon].classCode);
    }
    SendMessage(s.list, WM_SETREDRAW, TRUE, 0);
    SendMessage(s.list, LB_SETCURSEL, 0, 0);
    InvalidateRect(s.list, nullptr, TRUE);
    for (int c = 0; c < kWeaponColumns; ++c) InvalidateRect(GetDlgItem(s.window, kWeaponHeaderFirst + c), nullptr, FALSE);
}

void Line(HDC dc, int x, int top, int bottom) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x, top, nullptr);
    // LineTo leaves out the end point, so the line stays within the row.
    LineTo(dc, x, bottom);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawRow(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    // An item ID of -1 means an empty list that has the focus; there is no text to fetch.
    if (item.itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(dc, &item.rcItem);
        return;
    }
    HBRUSH background = CreateSolidBrush((item.itemState & ODS_SELECTED) ? kSelectedRow : 0xFFFFFF);
    FillRect(dc, &item.rcItem, background);
    DeleteObject(background);
    SetTextColor(dc, 0);
    SetBkMode(dc, TRANSPARENT);
    char buffer[256] = {};
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(buffer));
    const std::string text = buffer;
    const uint16_t weapon = GetWeaponListRowWeapon(static_cast<int>(item.itemID));
    size_t start = 0;
    for (int c = 0; c < kWeaponColumns; ++c) {
        // Cuts the row text at its tabs. If one is missing, the field takes the rest and later
        // fields come out empty.
        const size_t end = text.find('\t', start);
        const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        HFONT font = CreateDispFont(12, 1);
        HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
        const COLORREF before = GetTextColor(dc);
        if (c == 3) SetTextColor(dc, GetPartyValueColor(dc, weapon, kValueCrossing));
        RECT r{item.rcItem.left + kFields[static_cast<size_t>(c)].left, item.rcItem.top,
               item.rcItem.left + kFields[static_cast<size_t>(c)].right, item.rcItem.bottom};
        DrawText(dc, field.c_str(), static_cast<int>(field.size()), &r,
                 kFields[static_cast<size_t>(c)].align | DT_SINGLELINE | DT_VCENTER);
        SetTextColor(dc, before);
        if (previous) SelectObject(dc, previous);
        if (font) DeleteObject(font);
    }
    SelectGamePalette(dc);
    DrawCategoryIcon(dc, item.rcItem.left + kHeaderWidths[0] + 2, item.rcItem.top, static_cast<int>(item.itemData), 1);
    // Lines fall at 24, 120, 256 and 304; the last column gets none.
    int x = 0;
    for (int c = 0; c < kWeaponColumns - 1; ++c) {
        x += kHeaderWidths[static_cast<size_t>(c)];
        Line(dc, x, item.rcItem.top, item.rcItem.bottom);
    }
}

void DrawHeader(const DRAWITEMSTRUCT& item) {
    const int c = static_cast<int>(item.CtlID) - kWeaponHeaderFirst;
    // WM_DRAWITEM sends everything but the list here, so IDs outside the header range are turned
    // away.
    if (c < 0 || c >= kWeaponColumns) return;
    const bool current = (item.itemAction & ODA_SELECT) || c == S().sort.column;
    const int id = (current ? kCurrentBitmaps : kNormalBitmaps)[static_cast<size_t>(c)];
    DrawBitmapResourcePart(item.hDC, id, 0, 0, kHeaderWidths[static_cast<size_t>(c)], kHeaderHeight);
}

void Layout(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Leaves 30 pixels above and 10 below: a client height of 300 gives a list of 260. The list
    // never gets lower than one row.
    MoveWindow(S().list, kHeaderLeft, kListTop, ListWidth(), std::max(kRowHeight, static_cast<int>(client.bottom) - 40), TRUE);
}

void Create(HWND hwnd) {
    WeaponWindowState& s = S();
    s = WeaponWindowState{};
    s.window = hwnd;
    s.list = CreateWindow("listbox", "",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
                              LBS_DISABLENOSCROLL,
                          kHeaderLeft, kListTop, ListWidth(), 10 * kRowHeight + 2, hwnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WEAPON_LIST)), GetAppInstance(), nullptr);
    // Buttons start at 16, 40, 136, 272 and 320, above their columns.
    int x = kHeaderLeft;
    for (int c = 0; c < kWeaponColumns; ++c) {
        CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, kHeaderTop, kHeaderWidths[static_cast<size_t>(c)],
                     kHeaderHeight, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWeaponHeaderFirst + c)),
                     GetAppInstance(), nullptr);
        x += kHeaderWidths[static_cast<size_t>(c)];
    }
    s.entries = BuildWeaponEntries();
    Fill();
    RestoreWindowPoint(hwnd, WIN_WEAPON);
    Layout(hwnd);
}

void TrackLimits(HWND hwnd, MINMAXINFO* info) {
    const MdiPlace place = GetMdiPlace(hwnd);
    const int height = std::max<int>(place.client.bottom, kRowHeight * 4);
    info->ptMaxSize = {kWeaponWindowWidth, height};
    info->ptMaxPosition = {place.corner.x, 0};
    // The width is the same in the minimum and maximum, so just the height can be dragged; the
    // maximum height is at least 4 rows, 72 pixels.
    info->ptMinTrackSize = {kWeaponWindowWidth, GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + 60};
    info->ptMaxTrackSize = {kWeaponWindowWidth, height};
}

LRESULT WeaponWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WeaponWindowState& s = S();
    switch (msg) {
    case WM_CREATE:
        Create(hwnd);
        return 0;
    case WM_SIZE:
        // Sizes that arrive before Create has stored the window are not laid out. The message
        // still goes on to DefMDIChildProc, which MDI children need for WM_SIZE.
        if (s.window == hwnd && wparam != SIZE_MINIMIZED) Layout(hwnd);
        break;
    case WM_GETMINMAXINFO:
        TrackLimits(hwnd, reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        item->itemWidth = 10;
        item->itemHeight = kRowHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlID == IDC_WEAPON_LIST) DrawRow(*item);
        else DrawHeader(*item);
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id >= kWeaponHeaderFirst && id < kWeaponHeaderFirst + kWeaponColumns) {
            s.sort.Click(id - kWeaponHeaderFirst);
            Fill();
        } else if (id == IDC_WEAPON_LIST && HIWORD(wparam) == LBN_DBLCLK) {
            // With no selection LB_GETCURSEL gives -1, which the lookup turns into 0xFFFF, so no
            // dialog opens.
            const uint16_t weapon = GetWeaponListRowWeapon(static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0)));
            if (weapon != 0xFFFF) ShowWeaponDetails(hwnd, weapon);
        } else if (id == IDCANCEL) {
            CloseChildWindow(WIN_WEAPON);
        }
        return 0;
    }
    case TKWM_PHASE_CHANGED:
        // Goes back to index order, ascending, with the entries built at creation.
        if (wparam == 1) {
            s.sort = WeaponSort{};
            Fill();
        }
        return 0;
    case WM_CLOSE:
        CloseInfoWindow(WIN_WEAPON);
        return 0;
    case WM_DESTROY:
        // The place is kept while the window still exists; clearing the state makes row lookups
        // answer 0xFFFF afterwards.
        KeepInfoWindowPlace(hwnd, WIN_WEAPON);
        s = WeaponWindowState{};
        return 0;
    default:
        break;
    }
    return DefMDIChildProc(hwnd, msg, wparam, lparam);
}

} // namespace

// 0xFFFF stands for no such row, also while no window is open.
uint16_t GetWeaponListRowWeapon(int row) {
    const auto& entries = S().entries;
    return row >= 0 && row < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(row)].weapon : 0xFFFF;
}

int RegisterWeaponWinClass(HINSTANCE instance) { return RegisterInfoMdiClass(instance, WIN_WEAPON, WeaponWndProc, 9006, 0); }

HWND CreateWeaponWindow(HWND mdiClient) {
    HWND hwnd = CreateInfoMdiWindow(mdiClient, WIN_WEAPON, kWeaponTitle, WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX,
                                    kWeaponWindowWidth, kWeaponWindowHeight);
    if (hwnd == nullptr) ShowErrorBox("weaponInfo", 116);
    return hwnd;
}
