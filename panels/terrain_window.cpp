/*
 * Shows terrain kinds side by side as columns of a horizontally scrolling, owner-drawn list box,
 * with a fixed heading column to its left. Each list item stands for one kind and carries its
 * number as text; drawing an item reads that number back and builds the column's texts from it.
 * Headings and columns are drawn by separate functions that step through the same rows with the
 * same heights, so a change to the row order must be made in both. The window procedure ties them
 * together and owns the tile strip through one static state.
 */
#include "panels/terrain_window.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/nation_queries.h"
#include "model/program_folder.h"
#include "panels/info_popup.h"
#include "panels/terrain_texts.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_objects.h"
#include "platform/win_controls.h"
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

constexpr int kTitleString = 22840;
constexpr int kCostHeading = 22838;
constexpr int kDefenceHeading = 22839;
constexpr int kWindowSize = 530;
constexpr int kTextHeight = kTerrainRowHeight - 6;
constexpr int kHeadingLeft = 10;
// The headings end exactly where the list begins, so changing the list's left edge widens or
// narrows them too.
constexpr int kHeadingWidth = kTerrainListLeft - kHeadingLeft;
// The heading column's name part; the two value headings stand right of it.
constexpr int kHeadingNameWidth = 62;
constexpr int kMoveTypes = 8;
// In the order of the movement types that index the cost and defence arrays; entries 2 to 4 are
// the ones IsGroundType groups under a common heading.
constexpr std::array<const char*, kMoveTypes> kMoveTypeNames = {"高空",   "低空", "(ｷｬﾀﾋﾟﾗ)", "(車両)",
                                                                "(歩兵)", "水陸両用", "海上", "海中"};
// Must keep the order in which BuildTerrainColumn fills its site texts, since heading and value
// are matched by row alone.
constexpr std::array<const char*, 5> kSiteHeadings = {"視界", "収入", "最大収納数", "耐久度", "占領耐久度"};
constexpr COLORREF kSelectedColumn = RGB(150, 224, 255);

// Set up in Create and cleared on destruction. The window member tells the size handler whether
// the child windows may be laid out yet.
struct TerrainWindowState {
    HWND window = nullptr;
    HWND list = nullptr;
    HWND heading = nullptr;
    HBITMAP strip = nullptr;
    HPALETTE palette = nullptr;
};
TerrainWindowState& S() {
    static TerrainWindowState s;
    return s;
}

bool IsGroundType(int type) { return type >= 2 && type <= 4; }

// The 22 rows are the name, 8 * 2 rows of cost and defence, and 5 site rows. To them come the
// tile's 32 pixels and the horizontal scroll bar, which takes its height from inside the list.
int ListHeight() { return 22 * kTerrainRowHeight + GetSystemMetrics(SM_CYHSCROLL) + 32; }

void HLine(HDC dc, int left, int right, int y) {
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

// DT_VCENTER takes effect only together with DT_SINGLELINE, so both are added whatever the
// alignment. The length passed is in CP932 bytes.
void Text(HDC dc, int left, int top, int right, int bottom, const std::string& text, UINT align = DT_CENTER) {
    RECT r{left, top, right, bottom};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_SINGLELINE | DT_VCENTER);
}

// The font of the column texts, or nullptr after the error box.
HFONT TextFont() {
    HFONT font = CreateDispFont(kTextHeight, 1);
    if (font == nullptr) ShowErrorBox("CreateFont", 119);
    return font;
}

// Paints one kind from top to bottom: tile, name, eight pairs of cost and defence, then the site
// values. If the font cannot be made, the error box appears and the grid and tile are still drawn
// without texts.
void DrawColumn(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    HBRUSH background = CreateSolidBrush((item.itemState & ODS_SELECTED) ? kSelectedColumn : RGB(255, 255, 255));
    FillRect(dc, &r, background);
    DeleteObject(background);
    // The list box sends item -1 when it is empty; there is then no text to read and at most a
    // focus frame to draw.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
        return;
    }
    // LB_GETTEXT does not know the buffer's size. Fill stores kind numbers of one or two digits,
    // which fit easily; longer item texts would need a larger buffer.
    char number[16] = {};
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(number));
    const int kind = std::atoi(number);
    SelectGamePalette(dc);
    // With the null brush Rectangle draws outlines and leaves the inside alone, so the white or
    // selected background stays visible.
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // The nation on move is handed over with the kind, which is why a phase change has to redraw
    // the list.
    DrawTileFromStrip(dc, r.left + (kTerrainColumnWidth - 32) / 2, r.top + 1, kind, GetNationOnMove(), S().strip);
    HLine(dc, r.left, r.right, r.top + kTerrainTileLine);
    const TerrainColumn column = BuildTerrainColumn(kind);
    HFONT font = TextFont();
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    if (font) Text(dc, r.left, r.top + kTerrainTileLine, r.right, r.top + kTerrainValuesTop, column.name);
    int y = r.top + kTerrainValuesTop;
    for (int m = 0; m < kMoveTypes; ++m, y += 2 * kTerrainRowHeight) {
        // Rectangle leaves out its bottom edge, so the added 1 puts the line on the first pixel of
        // the next row, where the following box begins.
        Rectangle(dc, r.left, y, r.right, y + kTerrainRowHeight + 1);
        if (!font) continue;
        Text(dc, r.left, y, r.right, y + kTerrainRowHeight, column.cost[static_cast<size_t>(m)]);
        Text(dc, r.left, y + kTerrainRowHeight, r.right, y + 2 * kTerrainRowHeight, column.defence[static_cast<size_t>(m)]);
    }
    HLine(dc, r.left, r.right, y);
    for (const std::string& value : column.site) {
        if (font) Text(dc, r.left, y, r.right, y + kTerrainRowHeight, value);
        y += kTerrainRowHeight;
        HLine(dc, r.left, r.right, y);
    }
    // The font must be out of the device context before it is deleted. The brush put back further
    // down replaces a stock object, which is never deleted.
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
    SelectObject(dc, brush);
    // Last of all, because the focus frame is drawn by inverting pixels and later drawing would
    // damage it.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// The headings: per movement type a box two rows high with the type's name ("地上" above the
// three ground types) and "移動力" over "防御力"; then one box per site row.
void DrawHeadings(HDC dc, const RECT& r) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &r, face);
    DeleteObject(face);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HFONT font = TextFont();
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const int left = r.left, right = r.left + kHeadingWidth, split = r.left + kHeadingNameWidth;
    // Framed whole, so that the last box closes level with the bottom of the kinds' columns.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // No room is left for tile and name here: Create places this control at the height where the
    // columns' values begin, one pixel lower for the list's border.
    int y = r.top;
    for (int m = 0; m < kMoveTypes; ++m, y += 2 * kTerrainRowHeight) {
        Rectangle(dc, left, y, right, y + 2 * kTerrainRowHeight + 1);
        MoveToEx(dc, split, y, nullptr);
        LineTo(dc, split, y + 2 * kTerrainRowHeight);
        HLine(dc, split, right, y + kTerrainRowHeight);
        if (!font) continue;
        const std::string name = Utf8ToCp932(kMoveTypeNames[static_cast<size_t>(m)]);
        // A ground type splits its name box in two, the common word above and its own name below;
        // other types use the full two rows.
        if (IsGroundType(m)) {
            Text(dc, left, y, split, y + kTerrainRowHeight, Utf8ToCp932("地上"));
            Text(dc, left, y + kTerrainRowHeight, split, y + 2 * kTerrainRowHeight, name);
        } else {
            Text(dc, left, y, split, y + 2 * kTerrainRowHeight, name);
        }
        Text(dc, split, y, right, y + kTerrainRowHeight, LoadResString(kCostHeading));
        Text(dc, split, y + kTerrainRowHeight, right, y + 2 * kTerrainRowHeight, LoadResString(kDefenceHeading));
    }
    for (size_t k = 0; k < kSiteHeadings.size(); ++k, y += kTerrainRowHeight) {
        Rectangle(dc, left, y, right, y + kTerrainRowHeight + 1);
        if (font) Text(dc, left + (k >= 2 ? 24 : 4), y, right, y + kTerrainRowHeight, Utf8ToCp932(kSiteHeadings[k]), DT_LEFT);
    }
    if (previous) SelectObject(dc, previous);
    if (font) DeleteObject(font);
    SelectObject(dc, brush);
}

// Adds one item per kind. The list has no sort style, so the items keep the given order; with
// sorting, the texts would be ordered as strings and 10 would come before 2.
void Fill(HWND list) {
    for (int kind : TerrainWindowKinds()) {
        const std::string text = std::to_string(kind);
        // The position returned by the list box is used for the item data, so number and data stay
        // on the same item.
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), kind);
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

// Builds both child windows, loads the tile strip and fills the list. The state is cleared first
// so that nothing from an earlier window is left in it.
void Create(HWND hwnd) {
    TerrainWindowState& s = S();
    s = TerrainWindowState{};
    s.window = hwnd;
    // The headings are drawn by this window (owner-drawn), so that the static repaints them itself.
    s.heading = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_OWNERDRAW, kHeadingLeft,
                             kTerrainListTop + 1 + kTerrainValuesTop, kHeadingWidth, kTerrainColumnHeight - kTerrainValuesTop, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTerrainHeadingId)), GetAppInstance(), nullptr);
    // Several columns and an item as high as a whole column make one item fill each column, so the
    // list scrolls sideways by kinds. It starts six columns wide, with 2 pixels for the borders.
    s.list = CreateWindow("listbox", "",
                          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                              LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL,
                          kTerrainListLeft, kTerrainListTop, 6 * kTerrainColumnWidth + 2, ListHeight(), hwnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTerrainListId)), GetAppInstance(), nullptr);
    s.strip = LoadBitmapFile(MakeProgramPath("ter32.bmp").c_str(), &s.palette);
    // Without this the list box would use its own default column width, and the columns would not
    // match the width that DrawColumn works with.
    SendMessage(s.list, LB_SETCOLUMNWIDTH, kTerrainColumnWidth, 0);
    RestoreWindowPoint(hwnd, WIN_TERRAIN);
    Fill(s.list);
}

// Only the width follows the window: a client width of 500 gives a list of 370 pixels. A very
// narrow window still keeps one full column. The height stays fixed because the rows do not scale.
void Layout(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    MoveWindow(S().list, kTerrainListLeft, kTerrainListTop, std::max(kTerrainColumnWidth, static_cast<int>(client.right) - 130),
               ListHeight(), TRUE);
}

// The width may range from 200 to that of the client area GetMdiPlace reports, the height from 470
// to 500, as more height would show no further rows. Maximising uses the full width at the top
// edge.
void TrackLimits(HWND hwnd, MINMAXINFO* info) {
    const MdiPlace place = GetMdiPlace(hwnd);
    info->ptMaxSize = {place.client.right, 500};
    info->ptMaxPosition = {place.corner.x, 0};
    info->ptMinTrackSize = {200, 470};
    info->ptMaxTrackSize = {place.client.right, 500};
}

// Draws nothing itself, but BeginPaint and EndPaint are needed to validate the window, or WM_PAINT
// would keep coming. The heading control is then invalidated so that it redraws through
// WM_DRAWITEM.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    InvalidateRect(S().heading, nullptr, FALSE);
}

LRESULT TerrainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    TerrainWindowState& s = S();
    switch (msg) {
    case WM_CREATE:
        Create(hwnd);
        return 0;
    // Sent while the list box is still being created, before its handle is stored, so the answer
    // uses constants and not the state.
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        item->itemWidth = kTerrainColumnWidth;
        item->itemHeight = kTerrainColumnHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlID == kTerrainListId) DrawColumn(*item);
        else if (item->CtlID == kTerrainHeadingId) DrawHeadings(item->hDC, item->rcItem);
        return TRUE;
    }
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_SIZE:
        // Skipped until Create has taken the window and while it is minimised, when the client
        // size is of no use. The message goes on to DefMDIChildProc, which needs it to handle
        // maximised children.
        if (s.window == hwnd && wparam != SIZE_MINIMIZED) Layout(hwnd);
        break;
    case WM_GETMINMAXINFO:
        TrackLimits(hwnd, reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL) CloseChildWindow(WIN_TERRAIN);
        return 0;
    case TKWM_PHASE_CHANGED:
        // Reacts to a phase change with parameter 1 alone: the list is redrawn for the new nation
        // on move and the selection goes back to the first kind. The result 1 tells the sender it
        // was handled.
        if (wparam != 1) return 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        InvalidateRect(s.list, nullptr, TRUE);
        SendMessage(s.list, LB_SETCURSEL, 0, 0);
        return 1;
    case WM_CLOSE:
        CloseInfoWindow(WIN_TERRAIN);
        return 0;
    case WM_DESTROY:
        // The place is kept before anything is freed. Clearing the state also empties the window
        // member, so a late size message no longer reaches Layout.
        KeepInfoWindowPlace(hwnd, WIN_TERRAIN);
        if (s.strip) DeleteBitmapAndPalette(s.strip, s.palette);
        s = TerrainWindowState{};
        return 0;
    default:
        break;
    }
    return DefMDIChildProc(hwnd, msg, wparam, lparam);
}

} // namespace

// The two redraw styles invalidate the whole window on a change of width or height, and through
// Paint this renews the headings as well.
int RegisterTerrainWinClass(HINSTANCE instance) {
    return RegisterInfoMdiClass(instance, WIN_TERRAIN, TerrainWndProc, 9007, CS_HREDRAW | CS_VREDRAW);
}

HWND CreateTerrainWindow(HWND mdiClient) {
    return CreateInfoMdiWindow(mdiClient, WIN_TERRAIN, kTitleString, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                               kWindowSize, kWindowSize);
}
