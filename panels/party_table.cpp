/*
 * Runs the party table, an MDI child window made of a sort header, an owner-drawn list and a code
 * bar. Its functions share one PartyTableState, in which rows[i] describes line i of the list. A
 * refresh builds the rows, sorts them, refills the list through FillList and then informs the code
 * bar; a sort command starts at the second step with the rows already there. The row height has to
 * be known before the list is filled or laid out, because both measuring and layout depend on it.
 */
#include "panels/party_table.h"

#include <algorithm>

#include "display/current_hex.h"
#include "display/text_helpers.h"
#include "panels/party_table_layout.h"
#include "panels/party_table_state.h"
#include "panels/party_view.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_controls.h"
#include "platform/win_mdi.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "shell/child_windows.h"
#include "shell/private_messages.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kReselectRows = 40; // only these rows are searched for the current party
constexpr UINT kAnyBeep = 0xFFFFFFFF;

PartyTableFrames Frames() {
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION),
            GetSystemMetrics(SM_CXVSCROLL)};
}

int MdiClientHeight() {
    RECT r{};
    // Without an MDI client window the rectangle stays zero and the height is 0.
    if (HWND client = GetMdiClientWindow()) GetClientRect(client, &r);
    return r.bottom;
}

int RowHeightOfFont(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    // The font has to be selected before the measuring, or the metrics would be those of the DC's
    // default font.
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics{};
    GetTextMetrics(dc, &metrics);
    if (previous) SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    return std::max<int>(metrics.tmHeight, kMinRowHeight);
}

HWND Child(const char* cls, DWORD style, int id, HWND parent) {
    // Children start with no size; FitAndLayout places them later.
    return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetAppInstance(), nullptr);
}

// Refills the list from the rows. Scroll position and selection are put back by line number, not
// by party, so after a new order the same line may stand for another party; callers select again
// where that matters.
void FillList() {
    PartyTableState& t = PartyTable();
    const LRESULT top = SendMessage(t.list, LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = SendMessage(t.list, LB_GETCURSEL, 0, 0);
    // Drawing is off while the lines are replaced. It has to be turned on again, and the
    // invalidation then brings up what was not painted meanwhile.
    SendMessage(t.list, WM_SETREDRAW, FALSE, 0);
    SendMessage(t.list, LB_RESETCONTENT, 0, 0);
    for (const PartyRowRecord& row : t.rows) {
        const std::string text = FormatPartyRowText(row, t.viewNation);
        // The list is created without LBS_SORT, so each string goes to the end and the line number
        // equals the index in t.rows.
        const LRESULT at = SendMessage(t.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        const WeaponRecord* weapon = GetWeaponTable() && row.weapon != kEmptyRow ? &GetWeaponTable()[row.weapon] : nullptr;
        SendMessage(t.list, LB_SETITEMDATA, static_cast<WPARAM>(at), weapon ? weapon->classCode : kEmptyRow);
    }
    SendMessage(t.list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
    // With no earlier selection this is -1, which leaves the list without one.
    SendMessage(t.list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessage(t.list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(t.list, nullptr, TRUE);
    t.shown = CountShownRows(t.rows.data());
}

void TellCodeBar() {
    PartyTableState& t = PartyTable();
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_UPDATEBUTTONS, 0);
    // Passes a pointer into the shared state, not a copy. The state is static, so the address
    // stays good, but the contents change with each rebuild.
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_SETROWS, reinterpret_cast<LPARAM>(t.rows.data()));
}

void SelectCurrentPartyRow() {
    PartyTableState& t = PartyTable();
    const uint16_t party = GetCurrentParty();
    // Needed because PartyOfListRow also answers 0xFFFF for an empty row, and the search would
    // then select the first of those.
    if (party == 0xFFFF) return;
    for (int row = 0; row < kReselectRows; ++row) {
        // When no searched row matches, the selection that FillList put back remains.
        if (PartyOfListRow(row) != party) continue;
        SendMessage(t.list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        InvalidateRect(t.codeBar, nullptr, TRUE);
        return;
    }
}

// Sorts the rows as they stand, without rebuilding them, and moves the selection to the first
// line. The key comes from the caller, the direction from the settings.
void SortAndShow(int key) {
    PartyTableState& t = PartyTable();
    SortPartyRows(t.rows.data(), t.viewNation, key, GetPartySortReverse());
    FillList();
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_SETROWS, reinterpret_cast<LPARAM>(t.rows.data()));
    InvalidateRect(t.codeBar, nullptr, TRUE);
    // Follows FillList, which would otherwise put the old line back. LB_SETCURSEL does not cause
    // an LBN_SELCHANGE, so the code bar has to be told separately afterwards.
    SendMessage(t.list, LB_SETCURSEL, 0, 0);
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_UPDATEBUTTONS, 0);
}

// Cuts the client to whole columns and rows (two pixels more below) and lays the three parts out.
void FitAndLayout(HWND hwnd) {
    PartyTableState& t = PartyTable();
    RECT client{};
    GetClientRect(hwnd, &client);
    const PartyTableFit fit =
        FitPartyTableClient(client.right, client.bottom - 2, t.rowHeight, GetSystemMetrics(SM_CXVSCROLL));
    // MoveWindow sends WM_SIZE before it returns and so enters this function again. The flag keeps
    // that inner call from resizing once more, though it still lays out the children.
    if (!t.sizing && (fit.width != client.right || fit.height + 2 != client.bottom)) {
        RECT frame{};
        GetWindowRect(hwnd, &frame);
        POINT corner{frame.left, frame.top};
        // GetWindowRect gives screen coordinates, while MoveWindow expects a child's place in its
        // parent's client area.
        if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &corner);
        t.sizing = true;
        // The frame changes by the same amount as the client: a client of 500 that fits at 480
        // makes the window 20 narrower.
        MoveWindow(hwnd, corner.x, corner.y, frame.right - frame.left + fit.width - client.right,
                   frame.bottom - frame.top + fit.height + 2 - client.bottom, TRUE);
        t.sizing = false;
    }
    const int width = fit.width;
    // With a fitted height of 362, h is 360: the code bar starts at 348 and the list is 324 high,
    // which is 18 visible rows of 18 pixels. Small heights are held at 0 rather than going
    // negative.
    const int h = fit.height - 2;
    MoveWindow(t.header, 0, 0, width, kHeaderHeight, TRUE);
    MoveWindow(t.codeBar, 0, h - 12, width, kCodeBarHeight, TRUE);
    MoveWindow(t.list, 0, kHeaderHeight, width, std::max(0, h - 36), TRUE);
    t.visibleRows = std::max(0, h - 36) / t.rowHeight;
}

void TrackLimits(MINMAXINFO* info) {
    PartyTableState& t = PartyTable();
    const PartyTableTrack track = PartyTableTrackLimits(Frames(), t.rowHeight, MdiClientHeight());
    RECT frame{};
    GetWindowRect(t.window, &frame);
    POINT corner{frame.left, frame.top};
    if (HWND parent = GetParent(t.window)) ScreenToClient(parent, &corner);
    info->ptMaxSize = {track.maxWidth, MdiClientHeight()};
    // A maximised table keeps its present left edge and starts at the top of its parent.
    info->ptMaxPosition = {corner.x, 0};
    info->ptMinTrackSize = {track.minWidth, track.minHeight};
    info->ptMaxTrackSize = {track.maxWidth, track.maxHeight};
}

// The maximise command stretches the table over the MDI client's height instead.
void Maximise(HWND hwnd) {
    // A minimised window is restored first, so that the move applies to its normal frame.
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    RECT client{};
    if (HWND mdi = GetMdiClientWindow()) GetClientRect(mdi, &client);
    const PartyTableFrames f = Frames();
    MoveWindow(hwnd, 0, 0, client.right, client.bottom + 2 * f.frameHeight + 48 - f.caption, TRUE);
}

// Sets up the state, the children and the first contents. On failure WM_CREATE answers -1, so the
// window is destroyed again and creation returns null.
bool Create(HWND hwnd) {
    PartyTableState& t = PartyTable();
    // Starts from a clean state, so nothing from an earlier table window carries over.
    t = PartyTableState{};
    t.window = hwnd;
    t.header = Child("SortMenuDisp", 0, IDC_PARTY_HEADER, hwnd);
    t.list = Child("listbox",
                   WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT,
                   IDC_PARTY_LIST, hwnd);
    t.codeBar = Child("CodeDisp", 0, IDC_PARTY_CODEBAR, hwnd);
    if (!t.header || !t.list || !t.codeBar) return false;
    t.listProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(t.list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(PartyListSubclassProc)));
    t.font = CreateDispFont(16, 1);
    // Has to come before FillList: a list box with variable row heights sends WM_MEASUREITEM for
    // each line added, and the answer is this value.
    t.rowHeight = RowHeightOfFont(hwnd, t.font);
    SendMessage(t.list, WM_SETFONT, reinterpret_cast<WPARAM>(t.font), 0);
    t.viewNation = GetViewNation();
    BuildPartyRows(t.viewNation, t.rows.data());
    SortPartyRows(t.rows.data(), t.viewNation, GetPartySortKey(), GetPartySortReverse());
    FillList();
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_SETROWS, reinterpret_cast<LPARAM>(t.rows.data()));
    SendMessage(t.list, LB_SETCURSEL, 0, 0);
    SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_UPDATEBUTTONS, 0);
    RestoreWindowPoint(hwnd, WIN_PARTYTBL);
    RECT client{};
    GetClientRect(hwnd, &client);
    // A size never stored (or stored as "default") gives the table all its columns and 16 rows.
    const SizePairRecord stored = GetSavedWindowSize(kSavedPartyTableSize);
    // The same default also replaces a restored size that is out of range: narrower than the first
    // columns, lower than five rows (90 pixels at a row height of 18), or wider than four times
    // all the columns.
    if (stored.width <= 0 || stored.height <= 0 || client.right < kFirstColumnsWidth || client.bottom < 5 * t.rowHeight ||
        client.right > 4 * kAllColumnsWidth) {
        RECT frame{};
        GetWindowRect(hwnd, &frame);
        POINT corner{frame.left, frame.top};
        if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &corner);
        const PartyTableFrames f = Frames();
        MoveWindow(hwnd, corner.x, corner.y, kAllColumnsWidth + f.scrollBar + 2 * f.frameWidth,
                   42 + 16 * t.rowHeight + 2 * f.frameHeight + f.caption, TRUE);
    }
    // Called directly because a window that keeps its size gets no WM_SIZE, and the children would
    // stay at zero size.
    FitAndLayout(hwnd);
    return true;
}

void Destroy(HWND hwnd) {
    PartyTableState& t = PartyTable();
    // A parent gets WM_DESTROY before its children are destroyed, so the list can still be emptied
    // here, before its font is deleted.
    if (t.list) SendMessage(t.list, LB_RESETCONTENT, 0, 0);
    // CreatePartyWindow reads the iconic state back and then opens the table minimised.
    if (IsIconic(hwnd)) SetWindowPointState(WIN_PARTYTBL, WINSTATE_ICONIC);
    else SaveWindowPoint(WIN_PARTYTBL);
    if (t.font) DeleteObject(t.font);
    // With the window pointer cleared, late size and limit messages pass the table's own code by.
    t = PartyTableState{};
}

LRESULT PartyTableWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    PartyTableState& t = PartyTable();
    switch (msg) {
    case WM_CREATE:
        if (!Create(hwnd)) return -1;
        return 0;
    case WM_SIZE:
        // The layout runs only for a normal size. The message then goes on to DefMDIChildProc,
        // which needs WM_SIZE for its own upkeep of the MDI window.
        if (wparam != SIZE_MINIMIZED && wparam != SIZE_MAXIMIZED && t.window == hwnd) FitAndLayout(hwnd);
        break;
    case WM_GETMINMAXINFO:
        // Windows sends this message before WM_CREATE, when the state does not yet belong to this
        // window; the limits are then left as they came.
        if (t.window == hwnd) TrackLimits(reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off before the
        // comparison.
        if ((wparam & 0xFFF0) == SC_MAXIMIZE) {
            Maximise(hwnd);
            return 0;
        }
        break;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        item->itemWidth = 80;
        item->itemHeight = static_cast<UINT>(t.rowHeight);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlID == IDC_PARTY_LIST) DrawPartyRow(*item);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDM_PARTY_SORT:
            SortAndShow(static_cast<int>(lparam));
            return 0;
        case IDM_PARTY_RESETORDER:
            // Puts the rows back in slot order and informs the code bar; the list's own lines are
            // replaced by the next sort or refresh.
            BuildPartyRows(t.viewNation, t.rows.data());
            SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_SETROWS, reinterpret_cast<LPARAM>(t.rows.data()));
            return 0;
        case IDC_PARTY_LIST:
            if (HIWORD(wparam) == LBN_SELCHANGE) SendMessage(t.codeBar, WM_COMMAND, IDM_PARTY_UPDATEBUTTONS, 0);
            return 0;
        case IDCANCEL:
            CloseChildWindow(WIN_PARTYTBL);
            return 0;
        default:
            break;
        }
        break;
    case TKWM_REFRESH:
        RefreshPartyTable();
        return 0;
    case TKWM_PHASE_CHANGED:
        if (wparam == 1) {
            t.viewNation = GetViewNation();
            SendMessage(hwnd, TKWM_REFRESH, 1, 0);
        }
        return 0;
    case WM_SETFOCUS:
        // Hands the focus on so that the keyboard works the list rather than the frame.
        if (t.list) SetFocus(t.list);
        return 0;
    case WM_CLOSE:
        SetWindowPointState(WIN_PARTYTBL, WINSTATE_CLOSED);
        CloseChildWindow(WIN_PARTYTBL);
        return 0;
    case WM_DESTROY:
        // Only the window that owns the shared state may save and clear it.
        if (t.window == hwnd) Destroy(hwnd);
        return 0;
    default:
        break;
    }
    return DefMDIChildProc(hwnd, msg, wparam, lparam);
}

} // namespace

PartyTableState& PartyTable() {
    static PartyTableState state;
    return state;
}

uint16_t PartyOfListRow(int row) {
    const PartyTableState& t = PartyTable();
    // The range test also catches LB_ERR, which is -1, when the list has no selection.
    if (row < 0 || row >= kPartyRows || t.rows[static_cast<size_t>(row)].weapon == kEmptyRow) return 0xFFFF;
    return PartyOfSlot(t.viewNation, t.rows[static_cast<size_t>(row)].slot);
}

void MakeRowVisible(int row) {
    PartyTableState& t = PartyTable();
    const int top = static_cast<int>(SendMessage(t.list, LB_GETTOPINDEX, 0, 0));
    // Scrolls only when the row is out of sight: with 10 at the top and 18 visible rows, rows 10
    // to 27 change nothing, while row 28 becomes the top line.
    if (row < top || row >= top + t.visibleRows) SendMessage(t.list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
}

// Rebuilds everything from the party table with the stored sort key and direction, and does
// nothing while the table is closed. The current party's row is selected last, because FillList
// puts back only the old line number.
void RefreshPartyTable() {
    PartyTableState& t = PartyTable();
    if (t.window == nullptr) return;
    t.viewNation = GetViewNation();
    BuildPartyRows(t.viewNation, t.rows.data());
    SortPartyRows(t.rows.data(), t.viewNation, GetPartySortKey(), GetPartySortReverse());
    FillList();
    TellCodeBar();
    SelectCurrentPartyRow();
}

uint16_t GetSelectedTableParty() {
    const PartyTableState& t = PartyTable();
    const uint16_t party = t.list ? PartyOfListRow(static_cast<int>(SendMessage(t.list, LB_GETCURSEL, 0, 0))) : 0xFFFF;
    // A missing list, no selection and an empty row all end here with a beep and 0xFFFF.
    if (party == 0xFFFF) MessageBeep(kAnyBeep);
    return party;
}

// Counts the lines of the list, empty rows included; GetPartyTableShownCount gives just those that
// show a party.
int GetPartyTableRowCount() { return PartyTable().list ? static_cast<int>(SendMessage(PartyTable().list, LB_GETCOUNT, 0, 0)) : 0; }
// Answers the slot of an empty row too, unlike PartyOfListRow.
uint16_t GetPartyTableRowSlot(int row) {
    return row >= 0 && row < kPartyRows ? PartyTable().rows[static_cast<size_t>(row)].slot : 0xFFFF;
}
int GetPartyTableShownCount() { return PartyTable().shown; }

// Has to run before the table is created, since Create makes its header and code bar from the
// classes registered here. The chain stops at the first failure and answers 0.
int RegisterPartyWinClasses(HINSTANCE instance) {
    WNDCLASS table{};
    table.lpfnWndProc = PartyTableWndProc;
    table.cbWndExtra = 4;
    table.hInstance = instance;
    table.hIcon = LoadIcon(instance, MAKEINTRESOURCE(9003));
    table.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    table.lpszClassName = GetWinClassName(WIN_PARTYTBL);
    WNDCLASS codeBar{};
    codeBar.lpfnWndProc = CodeDispWndProc;
    codeBar.cbWndExtra = 4;
    codeBar.hInstance = instance;
    codeBar.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    // A system colour serves as a class brush when passed as its index plus one.
    codeBar.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    codeBar.lpszClassName = "CodeDisp";
    // Copies the code bar's class, so the header shares its cursor and background and differs in
    // procedure, extra bytes and name.
    WNDCLASS header = codeBar;
    header.lpfnWndProc = SortMenuDispWndProc;
    header.cbWndExtra = 2;
    header.lpszClassName = "SortMenuDisp";
    return RegisterClass(&table) && RegisterChildHelperClass(codeBar) && RegisterChildHelperClass(header) ? 1 : 0;
}

HWND CreatePartyWindow(HWND mdiClient) {
    const std::string title = LoadResString(kPartyTableTitle);
    // WM_CREATE runs inside this call, so on success the rows are already built and the list is
    // filled when it returns.
    HWND hwnd = CreateMDIWindow(GetWinClassName(WIN_PARTYTBL), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mdiClient, GetAppInstance(), 0);
    if (hwnd == nullptr) return nullptr;
    // SW_SHOWMINNOACTIVE leaves the active window as it is.
    if (GetWindowPointState(WIN_PARTYTBL) == WINSTATE_ICONIC) ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    else ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}
