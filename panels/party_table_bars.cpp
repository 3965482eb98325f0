// The party table's header (sortable column cells), its code bar (the shown count and three
// buttons) and the subclass of its list that turns button chords into code-bar commands.
#include <cstdio>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/text_helpers.h"
#include "panels/party_details.h"
#include "panels/party_info.h"
#include "panels/party_rename.h"
#include "panels/party_table_layout.h"
#include "panels/party_table_state.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_messages.h"
#include "platform/win_window.h"
#include "rules/current_hex.h"
#include "rules/map_view.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kButtonWidth = 48;
constexpr int kButtonHeight = 16;
constexpr int kButtonStep = 50;
constexpr int kCountString = 22865;

// Draws a cell when it fits whole: in a client 400 wide, column 4 ends at 276 and is drawn, while
// column 5 would end at 411 and is left out. The sort key picks the bitmap set, so column 4 uses
// 8729 normally and 8840 while it is the sort column.
void PaintHeader(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    for (int c = 0; c < kPartyColumns; ++c) {
        const PartyColumn& column = GetPartyColumn(c);
        if (column.x + column.width > client.right) continue;
        const int id = (c == GetPartySortKey() ? kPartyHeaderSortBitmap : kPartyHeaderBitmap) + c;
        DrawBitmapResourcePart(dc, id, column.x, kHeaderCellTop, column.width, kHeaderCellHeight);
    }
    EndPaint(hwnd, &ps);
}

// The sort choice changes before the repaint and the message, because both read the key back. A
// click that hits no cell changes nothing.
void ClickHeader(HWND hwnd, int x, int y) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int column = PartyHeaderColumnAt(x, y, client.right);
    if (column < 0) return;
    ClickPartySortColumn(column);
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessage(GetParent(hwnd), WM_COMMAND, IDM_PARTY_SORT, GetPartySortKey());
}

void PaintCodeBar(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    // The DC's own pen is kept so that it can go back in before the deletes; a pen must not be
    // deleted while it is selected.
    HGDIOBJ previous = SelectObject(dc, black);
    MoveToEx(dc, 2, client.bottom - 2, nullptr);
    LineTo(dc, 2, 2);
    LineTo(dc, 88, 2);
    // The line goes on from (88, 2), where the black one stopped, so left and top are black, right
    // and bottom white, and the box looks sunken.
    SelectObject(dc, white);
    LineTo(dc, 88, client.bottom - 2);
    LineTo(dc, 2, client.bottom - 2);
    SelectObject(dc, previous);
    DeleteObject(black);
    DeleteObject(white);
    char text[64];
    std::snprintf(text, sizeof(text), "%s  %2d/%3d", LoadResString(kCountString), PartyTable().shown, kPartyRows);
    SetBkMode(dc, TRANSPARENT);
    disptext(dc, 4, 3, text, 12, 0, 1);
    EndPaint(hwnd, &ps);
}

// The buttons hang from the right edge: in a client 531 wide they start at 371, 421 and 471, and
// the last ends 12 pixels short of the edge.
void PlaceButtons(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    for (int i = 0; i < kPartyButtonCount; ++i)
        MoveWindow(PartyTable().buttons[static_cast<size_t>(i)], client.right - 160 + kButtonStep * i,
                   (client.bottom - kButtonHeight) / 2, kButtonWidth, kButtonHeight, TRUE);
}

// Runs in WM_CREATE; the positions given here last until WM_SIZE, when PlaceButtons moves the
// buttons. The control ids run up from IDC_PARTY_INFO in button order, which DrawButton relies on
// to get from id to bitmap.
void CreateButtons(HWND hwnd) {
    const int x = (kAllColumnsWidth + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL)) / 2;
    for (int i = 0; i < kPartyButtonCount; ++i)
        PartyTable().buttons[static_cast<size_t>(i)] =
            CreateWindow("button", LoadResString(22862 + i), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x + kButtonStep * i, 4,
                         kButtonWidth, kButtonHeight, hwnd,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PARTY_INFO + i)), GetAppInstance(), nullptr);
}

void DrawButton(const DRAWITEMSTRUCT& item) {
    const int i = static_cast<int>(item.CtlID) - IDC_PARTY_INFO;
    if (i < 0 || i >= kPartyButtonCount) return;
    // Disabled wins over pressed. For the rename button (i = 1) the bitmaps are 8717 normal, 8720
    // pressed and 8723 disabled.
    const int offset = (item.itemState & ODS_DISABLED) ? 6 : (item.itemState & ODS_SELECTED) ? 3 : 0;
    DrawBitmapResourcePart(item.hDC, kPartyButtonBitmap + i + offset, 0, 0, kButtonWidth, kButtonHeight);
}

int SelectedRow() { return static_cast<int>(SendMessage(PartyTable().list, LB_GETCURSEL, 0, 0)); }

void UpdateButtons() {
    // Goes through PartyOfListRow because GetSelectedTableParty beeps on an empty row, and a mere
    // update of the buttons should stay silent.
    const bool party = PartyOfListRow(SelectedRow()) != 0xFFFF;
    for (HWND button : PartyTable().buttons) EnableWindow(button, party ? TRUE : FALSE);
}

const PartyRecord* Record(uint16_t party) {
    PartyRecord* parties = GetPartyTable();
    return parties && party < kPartyCount ? &parties[party] : nullptr;
}

void Select(uint16_t party) {
    const int row = SelectedRow();
    PartyTableState& t = PartyTable();
    const int top = static_cast<int>(SendMessage(t.list, LB_GETTOPINDEX, 0, 0));
    // With top row 10 and 8 visible rows, rows 10 to 17 count as visible and are just selected
    // again; row 18 is scrolled to the top instead.
    if (row >= top && row < top + t.visibleRows) SendMessage(t.list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    else SendMessage(t.list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    const PartyRecord* p = Record(party);
    SetCurrentHex(p->x, p->y, 1);
    SetCurrentParty(party);
    FlashHexOnMap(p->x, p->y, 0);
}

void CodeBarCommand(HWND hwnd, int id) {
    switch (id) {
    case IDM_PARTY_UPDATEBUTTONS:
        UpdateButtons();
        return;
    case IDM_PARTY_SETROWS:
        return; // the rows live in the table's shared state
    default:
        break;
    }
    // Button clicks and the list's chords arrive with the same three ids, so both take the path
    // below and act on the selected row.
    if (id < IDC_PARTY_INFO || id > IDC_PARTY_SELECT) return;
    const uint16_t party = GetSelectedTableParty();
    if (party == 0xFFFF) return;
    const int row = SelectedRow();
    if (id == IDC_PARTY_INFO) {
        MakeRowVisible(row);
        ShowPartyDetails(hwnd, party);
    } else if (id == IDC_PARTY_RENAME) {
        if (RenameParty(hwnd, party) == 1) {
            // Sent rather than posted, so the table has handled the refresh before the info panel
            // is repainted. A result other than 1 from RenameParty skips both.
            SendMessage(PartyTable().window, TKWM_REFRESH, 1, 0);
            if (party == GetShownInfoParty()) {
                const PartyRecord* p = Record(party);
                SetCurrentHex(p->x, p->y, 1);
                SetCurrentParty(party);
                RepaintPartyInfo();
            }
        }
        MakeRowVisible(row);
    } else {
        Select(party);
    }
}

} // namespace

LRESULT SortMenuDispWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT:
        PaintHeader(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        ClickHeader(hwnd, static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

LRESULT CodeDispWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        CreateButtons(hwnd);
        return 0;
    case WM_SIZE:
        PlaceButtons(hwnd);
        return 0;
    case WM_PAINT:
        PaintCodeBar(hwnd);
        return 0;
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_COMMAND:
        CodeBarCommand(hwnd, LOWORD(wparam));
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

// A chord is swallowed here and the list box never sees it, so the selection stays put and the
// command acts on the row already selected. The first press of a plain double click does pass
// through, so the row under it is selected before IDC_PARTY_SELECT goes out.
LRESULT PartyListSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    int command = 0;
    // Shift is tested first, so a left click with both Shift and Control opens the details and
    // does not rename.
    if (msg == WM_LBUTTONDOWN && (wparam & MK_SHIFT)) command = IDC_PARTY_INFO;
    else if (msg == WM_LBUTTONDOWN && (wparam & (MK_CONTROL | MK_RBUTTON))) command = IDC_PARTY_RENAME;
    else if (msg == WM_RBUTTONDOWN && (wparam & MK_LBUTTON)) command = IDC_PARTY_RENAME;
    else if (msg == WM_RBUTTONDBLCLK) command = IDC_PARTY_INFO;
    else if (msg == WM_LBUTTONDBLCLK) command = IDC_PARTY_SELECT;
    if (command != 0) {
        SendMessage(PartyTable().codeBar, WM_COMMAND, static_cast<WPARAM>(command), 0);
        return 0;
    }
    return CallWindowProc(PartyTable().listProc, hwnd, msg, wparam, lparam);
}
