/*
 * Draws the five chart pages and their picture buttons in one MDI child window, with everything
 * kept in a single static state. A button click stores the page and invalidates the window; the
 * paint then picks the page's drawing function, which fetches fresh counts, fixes a scale and lays
 * axis, bars or lines over it. Pictures and font live from window creation to destruction, while
 * the chosen page outlives the window.
 */
#include "panels/status_window.h"

#include <array>
#include <cstdio>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/program_folder.h"
#include "panels/info_popup.h"
#include "panels/status_pages.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_mdi.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/nation_predicates.h"
#include "shell/child_windows.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kTitleString = 22870;
constexpr int kPages = 5;
// Indexed by nation 1..4; a COLORREF holds blue in its high byte, so these are blue, red, green
// and yellow. Entries 0 and 5 are black.
constexpr COLORREF kNationColors[6] = {0, 0xFF0000, 0x0000FF, 0x33AA00, 0x00CCFF, 0x000000};
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kDotGrey = 0xAAAAAA;
// In site category order. Categories 1 and 4 use the same picture, yet each category has its own
// load in Create and its own delete in Destroy.
constexpr const char* kPatternFiles[kSiteCategories] = {"amiair.bmp", "amisuf.bmp", "amisea.bmp", "amicity.bmp",
                                                         "amisuf.bmp"};
// Stored as UTF-8; ShareBar converts them to CP932 before drawing and measuring them.
constexpr const char* kSiteLabels[kSiteCategories] = {"空港 ", "港湾", "軍事施設", "施設", "都市"};

// One set for the program, as the window procedure has no per-window storage. The graph scale is
// carried from paint to paint, so once it shows 100 turns it stays there until Create resets it;
// its y maximum is chosen anew for each graph page painted.
struct StatusState {
    HWND window = nullptr;
    HBITMAP legend = nullptr;
    HPALETTE legendPalette = nullptr;
    std::array<HBITMAP, kSiteCategories> patterns{};
    std::array<HPALETTE, kSiteCategories> patternPalettes{};
    HFONT font = nullptr;
    GraphScale graph;
    int page = 0;
};
StatusState& S() {
    static StatusState s;
    return s;
}

// Makes and frees a pen for this one line. LineTo leaves out the end point, so callers pass
// coordinates one past the last pixel wanted. The width must stay 1 for PS_DOT to come out dotted.
void Line(HDC dc, int style, COLORREF color, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(style, 1, color);
    if (pen == nullptr) {
        ShowErrorBox(GetWinClassName(WIN_PROGRESS), 118);
        return;
    }
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    // The old pen goes back first: a pen still selected into a device context must not be deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void Fill(HDC dc, COLORREF color, int left, int top, int right, int bottom) {
    HBRUSH brush = CreateSolidBrush(color);
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Text(HDC dc, int x, int y, const std::string& text, int height = 12) { disptext(dc, x, y, text.c_str(), height, 0, 1); }

// Draws the base line, the zero and the marks of AxisMarks. The zero is written here because the
// marks at value 0 are unlabelled. A labelled tick gets a second line one pixel to the right,
// which makes it twice as thick as the others.
void Axis(HDC dc, int x0, int y, int x1, int maximum, int step, int interval) {
    Line(dc, PS_SOLID, kBlack, x0, y, x1 - 1, y);
    Text(dc, x0, y + 4, "0");
    for (const AxisMark& m : AxisMarks(x0, x1, maximum, step, interval)) {
        Line(dc, PS_SOLID, kBlack, m.x, y, m.x, y + 4);
        if (!m.labelled) continue;
        Text(dc, m.labelX, y + 4, std::to_string(m.value));
        Line(dc, PS_SOLID, kBlack, m.x + 1, y, m.x + 1, y + 4);
    }
}

// Three rows in the nation's colour with a black shadow below and at the right end. The bar takes
// four rows, so nations spaced six rows apart do not touch.
void Bar(HDC dc, int nation, int x0, int length, int y) {
    const int x1 = x0 + length;
    for (int i = 0; i < 3; ++i) Line(dc, PS_SOLID, kNationColors[nation], x0, y + i, x1, y + i);
    Line(dc, PS_SOLID, kBlack, x0, y + 3, x1, y + 3);
    // With length 0 the lines above draw nothing, and without this test the right-hand shadow
    // would still leave a black mark at the axis.
    if (x1 != x0)
        for (int i = 1; i <= 3; ++i) Line(dc, PS_SOLID, kBlack, x1, y + i, x1 + 1, y + i);
}

// The legend picture holds 40-pixel columns side by side: column 0 serves the site page and column
// 1 the forces page. If the picture did not load, the charts appear without it.
void Legend(HDC dc, int column, int x, int y, int height) {
    if (S().legend) BlitBitmapPart(dc, x, y, S().legend, 40 * column, 0, 40, height);
}

// Splits a bar of at most 243 pixels among the site categories in proportion to their counts over
// the whole map, and sets a key of swatches and names below it. Categories with no site appear in
// neither.
void ShareBar(HDC dc) {
    int sum = 0;
    std::array<int, kSiteCategories> totals{};
    for (int c = 0; c < kSiteCategories; ++c) sum += totals[static_cast<size_t>(c)] = SiteCategoryCount(0, c);
    // Guards the divisions by sum below; with no sites there is nothing to share out.
    if (sum == 0) return;
    int left = 0;
    int lx = 0;
    for (int c = 0; c < kSiteCategories; ++c) {
        const int total = totals[static_cast<size_t>(c)];
        if (total == 0) continue;
        HBITMAP pattern = S().patterns[static_cast<size_t>(c)];
        // Both brushes are made here and deleted below; the pattern bitmap itself stays with the
        // state. A missing picture gives a plain grey part.
        HBRUSH brush = pattern ? CreatePatternBrush(pattern) : CreateSolidBrush(kDotGrey);
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        Rectangle(dc, 3 + left, 4, 3 + std::min(left + total * 243 / sum, 243), 20);
        Rectangle(dc, 3 + lx, 24, 19 + lx, 40);
        SelectObject(dc, previousBrush);
        DeleteObject(brush);
        const std::string label = Utf8ToCp932(kSiteLabels[c]);
        Text(dc, 23 + lx, 24, label, 10);
        // size() counts CP932 bytes, two for each of these Japanese characters: a two-character
        // label moves the next swatch by 4 * 6 + 16 = 40 pixels.
        lx += static_cast<int>(label.size()) * 6 + 16;
        // One pixel less than the part's width, so that neighbours share a border. With two
        // categories of 5 sites each part is 5 * 243 / 10 = 121 wide: the first covers 3 to 123
        // and the second starts at 123.
        left += total * 243 / sum - 1;
    }
}

// Chooses the scale from the largest count of any nation, so all bars compare on the same axis.
// The five categories are 33 rows apart, each with four nation bars 6 rows apart; grey bands
// behind categories 1 and 3 keep the groups apart.
void SitesPage(HDC dc) {
    Fill(dc, 0xFFFFFF, 43, 42, 249, 207);
    Fill(dc, 0xFFFFFF, 43, 206, 249, 226);
    Fill(dc, 0xD0D0D0, 43, 75, 244, 109);
    Fill(dc, 0xD0D0D0, 43, 141, 244, 175);
    Legend(dc, 0, 3, 42, 165);
    const SiteScale scale = ChooseSiteScale(LargestSiteCount());
    Axis(dc, 43, 206, 244, scale.maximum, scale.tickStep, scale.labelInterval);
    Line(dc, PS_DOT, kDotGrey, 243, 42, 243, 206);
    // The same ends and maximum as the axis above, or the bars would not match its ticks. With
    // maximum 50 the factor is 40, and 12 sites give a bar of 48 pixels.
    const int factor = AxisFactor(43, 244, scale.maximum);
    for (int nation = 1; nation <= kNationCount; ++nation)
        for (int c = 0; c < kSiteCategories; ++c)
            Bar(dc, nation, 43, BarLength(SiteCategoryCount(nation, c), factor), 48 + 33 * c + 6 * (nation - 1));
    ShareBar(dc);
}

// False for a missing record as well as for the two controller values that mean no player, so
// callers need no null test of their own.
bool TakesPart(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record && record->controller != kControllerNone && record->controller != kControllerAbsent;
}

// Unlike the site page, the scale is fixed at 0 to 100, which makes the factor 20 and each party
// two pixels long: 30 vehicles give 60 pixels. Nations that take no part leave their rows empty.
void ForcesPage(HDC dc) {
    Fill(dc, 0xFFFFFF, 43, 3, 249, 203);
    Fill(dc, 0xFFFFFF, 43, 205, 249, 225);
    for (int top : {36, 102, 168}) Fill(dc, 0xD0D0D0, 43, top, 244, top + 34);
    Legend(dc, 1, 3, 3, 198);
    Axis(dc, 43, 205, 244, 100, 5, 10);
    Line(dc, PS_DOT, kDotGrey, 243, 3, 243, 202);
    const int factor = AxisFactor(43, 244, 100);
    for (int nation = 1; nation <= kNationCount; ++nation) {
        if (!TakesPart(nation)) continue;
        const std::array<int, kPartyCategories> counts = VisiblePartyCounts(nation);
        for (int c = 0; c < kPartyCategories; ++c)
            Bar(dc, nation, 43, BarLength(counts[static_cast<size_t>(c)], factor), 9 + 33 * c + 6 * (nation - 1));
    }
}

// Joins neighbouring points, so a nation with no point or a single one draws nothing. It reads the
// scale from the state, which GraphPage must have set for this page beforehand.
void GraphLine(HDC dc, int page, int nation) {
    const std::vector<POINT> points = GraphPoints(page, nation, S().graph);
    for (size_t i = 1; i < points.size(); ++i)
        Line(dc, PS_SOLID, kNationColors[nation], points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

// Serves income, kills and losses alike; they differ in the values fetched, the unit and the
// caption.
void GraphPage(HDC dc, int page) {
    Fill(dc, 0xFFFFFF, 3, 3, 249, 203);
    Fill(dc, 0xFFFFFF, 3, 205, 209, 225);
    const MapHeader* header = GetMapHeader();
    // Must come before the axis and the lines, which read the result. Without a map header the
    // turn counts as 0 and the turn range stays as it was.
    S().graph = ChooseGraphScale(S().graph, header ? header->turn : 0, LargestGraphValue(page));
    const GraphScale& g = S().graph;
    // Income is plotted in hundreds, so the labels multiply back: a y maximum of 400 is written as
    // 40000 at the top and 20000 at the middle.
    const int unit = page == kPageIncome ? 100 : 1;
    Text(dc, 205, 3, std::to_string(g.yMaximum * unit));
    Text(dc, 205, 103, std::to_string(g.yMaximum / 2 * unit));
    Line(dc, PS_SOLID, kBlack, 204, 7, 206, 7);
    Line(dc, PS_SOLID, kBlack, 204, 107, 206, 107);
    Text(dc, 205, 191, LoadResString(page == kPageIncome ? 22919 : 22871));
    Axis(dc, 3, 205, 204, g.turnsShown, g.tickStep, g.labelInterval);
    Line(dc, PS_DOT, kDotGrey, 203, 3, 203, 202);
    for (int nation = 1; nation <= kNationCount; ++nation) GraphLine(dc, page, nation);
    // Drawn a second time, so that the line of the nation on move lies above the others where they
    // cross.
    GraphLine(dc, page, GetNationOnMove());
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    SelectGamePalette(dc);
    RECT client{};
    // The whole client area is filled first, since the window class has no background brush to do
    // it. The colour is an index into the palette, which is why the game palette is selected
    // before.
    GetClientRect(hwnd, &client);
    HBRUSH face = CreateSolidBrush(PALETTEINDEX(0xEB));
    FillRect(dc, &client, face);
    DeleteObject(face);
    SetBkMode(dc, TRANSPARENT);
    switch (S().page) {
    case kPageSites: SitesPage(dc); break;
    case kPageForces: ForcesPage(dc); break;
    default: GraphPage(dc, S().page); break;
    }
    EndPaint(hwnd, &ps);
}

// Ids run from kStatusPageButton in page order, and the pictures do too: button 20035 is page 2
// and shows bitmap 8702, or 8710 when its page is the current one. Other ids are ignored.
void DrawButton(const DRAWITEMSTRUCT& item) {
    const int page = static_cast<int>(item.CtlID) - kStatusPageButton;
    if (page < 0 || page >= kPages) return;
    const bool current = (item.itemAction & ODA_SELECT) || page == S().page;
    DrawBitmapResourcePart(item.hDC, (current ? kStatusCurrentButtonBitmap : kStatusButtonBitmap) + page, 0, 0, 48, 20);
}

// Loads the pictures and font, sizes the window and adds the buttons. The graph scale starts again
// at 50 turns, but the page is left alone, so a reopened window shows the page last chosen.
void Create(HWND hwnd) {
    StatusState& s = S();
    s.window = hwnd;
    for (int c = 0; c < kSiteCategories; ++c)
        s.patterns[static_cast<size_t>(c)] =
            LoadBitmapFile(MakeProgramPath(kPatternFiles[c]).c_str(), &s.patternPalettes[static_cast<size_t>(c)]);
    s.legend = LoadBitmapResource(kStatusLegendBitmap, &s.legendPalette);
    s.graph = GraphScale{};
    s.font = CreateDispFont(12, 1);
    // The client area needs a fixed height for chart and buttons, so the caption height of the
    // system is added to it.
    MoveWindow(hwnd, 0, 0, 260, GetSystemMetrics(SM_CYCAPTION) + 264, FALSE);
    for (int i = 0; i < kPages; ++i) {
        HWND button = CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 8 + 48 * i, 232, 48, 20, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusPageButton + i)), GetAppInstance(),
                                   nullptr);
        SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), 0);
    }
    RestoreWindowPoint(hwnd, WIN_PROGRESS);
}

// Records the window's place, then frees what Create made. A minimised window records just its
// iconic state, so the point of the icon does not replace the normal position.
void Destroy(HWND hwnd) {
    StatusState& s = S();
    if (IsIconic(hwnd)) SetWindowPointState(WIN_PROGRESS, WINSTATE_ICONIC);
    else SaveWindowPoint(WIN_PROGRESS);
    if (s.legend) DeleteBitmapAndPalette(s.legend, s.legendPalette);
    for (int c = 0; c < kSiteCategories; ++c)
        if (s.patterns[static_cast<size_t>(c)])
            DeleteBitmapAndPalette(s.patterns[static_cast<size_t>(c)], s.patternPalettes[static_cast<size_t>(c)]);
    if (s.font) DeleteObject(s.font);
    // Clearing the state drops the freed handles, but the page is program-wide and has to survive
    // for GetStatusPage and the next window.
    const int page = s.page;
    s = StatusState{};
    s.page = page;
}

LRESULT ProgressWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        Create(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // A click on the button of the page already shown falls through both branches and causes
        // no repaint.
        if (id == IDCANCEL) {
            CloseChildWindow(WIN_PROGRESS);
        } else if (id >= kStatusPageButton && id < kStatusPageButton + kPages && id - kStatusPageButton != S().page) {
            S().page = id - kStatusPageButton;
            InvalidateRect(hwnd, nullptr, TRUE);
            // The buttons are child windows and must be invalidated themselves, so that the old
            // and new current button swap pictures. They are not erased first because the pictures
            // cover them.
            for (int i = 0; i < kPages; ++i) InvalidateRect(GetDlgItem(hwnd, kStatusPageButton + i), nullptr, FALSE);
            UpdateWindow(hwnd);
        }
        return 0;
    }
    // Phase changes with both parameters 0 are ignored; others repaint at once, with counts
    // fetched anew.
    case TKWM_PHASE_CHANGED:
        if (wparam != 0 || lparam != 0) {
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
        }
        return 0;
    case TKWM_REFRESH:
        // Just carries out a paint already pending; nothing is invalidated here, so without one
        // the call has no effect.
        if (wparam == 1) UpdateWindow(hwnd);
        return 0;
    case WM_CLOSE:
        CloseInfoWindow(WIN_PROGRESS);
        return 0;
    case WM_DESTROY:
        Destroy(hwnd);
        return 0;
    default:
        // An MDI child has to pass its remaining messages here and not to DefWindowProc, or
        // activation, maximising and menu keys stop working.
        return DefMDIChildProc(hwnd, msg, wparam, lparam);
    }
}

} // namespace

// Valid with the window closed too, as Destroy carries the page over.
int GetStatusPage() { return S().page; }

int RegisterProgressWinClasses(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ProgressWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(9004));
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = GetWinClassName(WIN_PROGRESS);
    return RegisterClass(&wc) ? 1 : 0;
}

// The size given here is provisional: Create sets the final one while the window is being made.
// Returns null after the error box.
HWND CreateProgressWindow(HWND mdiClient) {
    HWND hwnd = CreateInfoMdiWindow(mdiClient, WIN_PROGRESS, kTitleString, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 260, 284);
    if (hwnd == nullptr) ShowErrorBox(GetWinClassName(WIN_PROGRESS), 116);
    return hwnd;
}
