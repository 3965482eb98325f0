/*
 * Runs the label window, where the player turns the pages of the nation on move, drags a card onto
 * the map, double-clicks it to edit its comment, or deletes a label. LabelWndProc hands the
 * messages to helpers that share one LabelWindowState, filled in Create and reset in Destroy.
 * DrawPage renders the current kind and slot into the canvas, and WM_PAINT only copies that
 * canvas. A drag is a pair of calls: StartDrag captures the mouse and notes the slot, EndDrag
 * finds the hex under the mouse and calls DropLabel. LabelClickRefusal and LabelDeleteRefusal hold
 * the rules on what is allowed and touch no window state.
 */
#include "panels/label_window.h"

#include <cstring>
#include <memory>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/map_view.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/party_record.h"
#include "panels/label_cards.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_mdi.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/labels.h"
#include "rules/map_redraw.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/window_refresh.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/feature_stubs.h"
#include "shell/message_boxes.h"
#include "shell/private_messages.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kTitleString = 22922;
constexpr int kCommentDialog = 10003;
constexpr int kCommentEdit = 3556;
constexpr int kCommentLimit = 20;
constexpr int kDragCursor = 3007;
const char kCaption[] = "ラベル";
const char kSingleVictory[] = "シングルゲームでは勝利条件ラベルの貼り替えや書き換えはできません。";

struct LabelWindowState {
    HWND window = nullptr;
    std::unique_ptr<DibImage> canvas;
    std::unique_ptr<DibImage> cards;
    std::unique_ptr<DibImage> partyGround;
    HFONT font = nullptr;
    // The page kind 0..2, which is also the offset of its radio button from kLabelKindButton.
    int kind = 0;
    // The slot 1..4 picked last; the delete button acts on it.
    int slot = 1;
    bool dragging = false;
    // The slot the drag began on. It is kept apart from slot because TKWM_REFRESH sets slot back
    // to 1, even in the middle of a drag.
    int dragSlot = 0;
    // The cursor that was in place before the drag, put back by EndDrag.
    HCURSOR cursor = nullptr;
};
LabelWindowState& S() {
    static LabelWindowState s;
    return s;
}

void Tell(HWND owner, const char* utf8) {
    MessageBox(owner, Utf8ToCp932(utf8).c_str(), Utf8ToCp932(kCaption).c_str(), MB_OK);
}

// Points into the live table, so a write through the result changes the label itself. Null without
// a table or when the nation on move is not 1..4; kind and slot are not checked and must be in
// range.
LabelRecord* LabelOf(int kind, int slot) {
    LabelRecord* labels = GetLabelTable();
    const int nation = GetNationOnMove();
    if (labels == nullptr || nation < 1 || nation > 4) return nullptr;
    return &labels[LabelIndexOf(nation, kind, slot)];
}

bool VictoryPlaced() {
    const LabelRecord* label = LabelOf(kVictoryLabelKind, 1);
    return label != nullptr && !IsEmptyLabel(*label);
}

// The two tests make a call harmless before Create and after Destroy, when there is neither canvas
// nor window.
void DrawPage() {
    LabelWindowState& s = S();
    if (s.canvas) DrawLabelPage(s.window, s.canvas.get(), {s.cards.get(), s.partyGround.get()}, s.kind, s.slot);
    if (s.window) InvalidateRect(s.window, nullptr, FALSE);
}

// A new page starts at slot 1, so the delete button does not act on a slot picked on the previous
// page.
void ShowKind(int kind) {
    S().kind = kind;
    S().slot = 1;
    DrawPage();
}

// The client point in the canvas: lParam's signed coordinates.
POINT PointOf(LPARAM lparam) {
    // The cast to short matters while the mouse is captured: left of the window the low word may
    // be 0xFFF6, which has to read as -10 and not 65526 for the outside test in EndDrag.
    return {static_cast<short>(LOWORD(static_cast<DWORD>(lparam))), static_cast<short>(HIWORD(static_cast<DWORD>(lparam)))};
}

// True tells the caller to stop. That covers a refusal, which is shown here in a box, as well as a
// click that is to be passed over silently.
bool Refused(HWND hwnd, int slot, bool drag) {
    bool ignored = false;
    const char* refusal = LabelClickRefusal(S().kind, slot, IsSingleGame() != 0, IsVictoryLabelOn() != 0, VictoryPlaced(), drag,
                                            &ignored);
    if (refusal) Tell(hwnd, refusal);
    return refusal != nullptr || ignored;
}

void StartDrag(HWND hwnd, LPARAM lparam) {
    LabelWindowState& s = S();
    const POINT at = PointOf(lparam);
    const int slot = LabelCardAt(s.canvas.get(), at.x, at.y);
    // Slot 0 is tested first, so a click beside the cards brings up no message. Refused may open a
    // box and therefore runs before the mouse is captured.
    if (slot == 0 || Refused(hwnd, slot, true) || s.dragging) return;
    s.slot = slot;
    // The capture brings the button release to this window even when the pointer is over the map;
    // without it EndDrag would miss the drop.
    SetCapture(hwnd);
    s.dragging = true;
    s.dragSlot = slot;
    s.cursor = SetCursor(LoadCursor(GetAppInstance(), MAKEINTRESOURCE(kDragCursor)));
    DrawPage();
}

void EndDrag(HWND hwnd, LPARAM lparam) {
    LabelWindowState& s = S();
    if (!s.dragging) return;
    s.dragging = false;
    ReleaseCapture();
    SetCursor(s.cursor);
    const POINT at = PointOf(lparam);
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool outside = at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom;
    int x = 0;
    int y = 0;
    // Letting go inside the label window drops nothing, so a plain click only selects a card and
    // the first click of a double-click leaves the map alone.
    if (!outside || !GetHexUnderMouse(&x, &y)) return;
    DropLabel(s.kind, s.dragSlot, x, y);
    DrawPage();
    SendChildMessage(WIN_PARTYTBL, TKWM_REFRESH, 1, 0);
    RedrawViewMap();
}

void EditComment(HWND hwnd, LPARAM lparam) {
    LabelWindowState& s = S();
    const POINT at = PointOf(lparam);
    const int slot = LabelCardAt(s.canvas.get(), at.x, at.y);
    LabelRecord* label = slot ? LabelOf(s.kind, slot) : nullptr;
    if (label == nullptr || Refused(hwnd, slot, false)) return;
    // The dialog works on a copy, so cancelling leaves the label as it was.
    char comment[kLabelCommentBytes];
    std::memcpy(comment, label->comment, sizeof comment);
    if (!EditLabelComment(hwnd, comment)) return;
    std::memcpy(label->comment, comment, sizeof comment);
    label->comment[kLabelCommentBytes - 1] = '\0';
    DrawPage();
    RedrawViewMap();
}

void Create(HWND hwnd) {
    LabelWindowState& s = S();
    s.window = hwnd;
    if (!s.canvas) s.canvas = std::make_unique<DibImage>(hwnd, kLabelCanvasWidth, kLabelCanvasHeight, GetGameColorTable());
    if (!s.cards) s.cards = std::make_unique<DibImage>("lavel.bmp");
    if (!s.partyGround) s.partyGround = std::make_unique<DibImage>("labelIn.bmp");
    s.font = CreateDispFont(12, 1);
    RestoreWindowPoint(hwnd, WIN_LABEL);
    // Turns the wanted 500 x 250 client into an outer size with caption and borders. SWP_NOMOVE
    // then leaves the position to RestoreWindowPoint.
    RECT frame{0, 0, kLabelCanvasWidth, kLabelCanvasHeight};
    AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    s.kind = 0;
    s.slot = 1;
    DrawPage();
    const char* const kinds[3] = {"部隊ラベル", "地形建物ラベル", "勝利条件ラベル"};
    for (int k = 0; k < 3; ++k) {
        // WS_GROUP on the first button puts the three into one group, where pressing one releases
        // the others. They stand at x = 28, 142 and 256, below the lower cards, which end at y =
        // 98 + 80 = 178.
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_PUSHLIKE | (k == 0 ? WS_GROUP : 0);
        HWND button = CreateWindow("button", Utf8ToCp932(kinds[k]).c_str(), style, 28 + 114 * k, 196, 110, 22, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelKindButton + k)), GetAppInstance(), nullptr);
        SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), 0);
    }
    HWND remove = CreateWindow("button", Utf8ToCp932("ラベル削除").c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 386, 196,
                               100, 22, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelDeleteButton)),
                               GetAppInstance(), nullptr);
    SendMessage(remove, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), 0);
    CheckRadioButton(hwnd, kLabelKindButton, kLabelKindButton + 2, kLabelKindButton);
}

// A network game without the victory-label switch has no victory page: the window falls back to
// kind 0 and the button is disabled. In a single game the page can still be opened, and
// LabelClickRefusal blocks changes there.
void Shown(HWND hwnd) {
    HWND victory = GetDlgItem(hwnd, kLabelKindButton + 2);
    if (!IsSingleGame() && !IsVictoryLabelOn()) {
        // CheckRadioButton only moves the mark and sends no WM_COMMAND, so the page has to be
        // changed by the ShowKind call below.
        CheckRadioButton(hwnd, kLabelKindButton, kLabelKindButton + 2, kLabelKindButton);
        ShowKind(0);
        EnableWindow(victory, FALSE);
    } else {
        EnableWindow(victory, TRUE);
    }
}

void Destroy(HWND hwnd) {
    LabelWindowState& s = S();
    // For a minimised window just the iconic state is recorded, since its current position is not
    // its normal one.
    if (IsIconic(hwnd)) SetWindowPointState(WIN_LABEL, WINSTATE_ICONIC);
    else SaveWindowPoint(WIN_LABEL);
    // Capture and font need the old state, so both are released before it is reset. The reset then
    // frees the pictures through their unique_ptrs and clears the window handle.
    if (s.dragging) ReleaseCapture();
    if (s.font) DeleteObject(s.font);
    s = LabelWindowState{};
}

LRESULT LabelWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    LabelWindowState& s = S();
    switch (msg) {
    case WM_CREATE: Create(hwnd); return 0;
    case WM_PAINT:
        if (s.canvas) PaintFromBitmap(hwnd, s.canvas->GetBitmap(), nullptr);
        else ValidateRect(hwnd, nullptr);
        return 0;
    case WM_ERASEBKGND: return 1;
    case TKWM_REFRESH:
        // The picked slot returns to 1 but the kind stays, so a refresh keeps the same page open.
        s.slot = 1;
        DrawPage();
        return 0;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(hwnd, kLabelKindButton + s.kind));
        return 0;
    case WM_SHOWWINDOW:
        if (wparam) Shown(hwnd);
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // The button ids follow the kinds, so the id less kLabelKindButton is the page to show.
        if (id >= kLabelKindButton && id < kLabelKindButton + 3) ShowKind(id - kLabelKindButton);
        else if (id == kLabelDeleteButton) DeleteLabel(hwnd, s.kind, s.slot);
        return 0;
    }
    case WM_LBUTTONDOWN: StartDrag(hwnd, lparam); return 0;
    case WM_LBUTTONUP: EndDrag(hwnd, lparam); return 0;
    case WM_LBUTTONDBLCLK: EditComment(hwnd, lparam); return 0;
    case WM_CLOSE:
        SetWindowPointState(WIN_LABEL, WINSTATE_CLOSED);
        CloseChildWindow(WIN_LABEL);
        return 0;
    case WM_DESTROY: Destroy(hwnd); return 0;
    default: return DefMDIChildProc(hwnd, msg, wparam, lparam);
    }
}

// Edits the caller's buffer, which must hold kLabelCommentBytes bytes, as OK copies that many
// back. Cancel leaves it untouched.
INT_PTR CommentDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* comment = DialogStateOf<char>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, kCommentEdit, EM_LIMITTEXT, kCommentLimit, 0);
        SetDlgItemText(dialog, kCommentEdit, FixedFieldToString(comment, kLabelCommentBytes).c_str());
        CenterDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            // Zeroed first, so the bytes behind the typed text are zero as well when the whole
            // array is copied.
            char typed[kLabelCommentBytes] = {};
            GetDlgItemText(dialog, kCommentEdit, typed, sizeof typed);
            std::memcpy(comment, typed, sizeof typed);
            EndDialog(dialog, 1);
        } else if (LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

// Null with ignored false means go ahead. On the victory page the single-game message comes first;
// in a network game slots 2 to 4, or a switch that is off, are ignored without a message. With
// slot 1 already placed, a drag is refused while a double-click (drag false) may still edit the
// comment.
const char* LabelClickRefusal(int kind, int slot, bool singleGame, bool victorySwitch, bool victoryPlaced, bool drag,
                              bool* ignored) {
    *ignored = false;
    if (kind != kVictoryLabelKind) return nullptr;
    if (singleGame) return kSingleVictory;
    if (slot != 1 || !victorySwitch) {
        *ignored = true;
        return nullptr;
    }
    return drag && victoryPlaced ? "一度貼り付けたラベルは貼り替えできません。" : nullptr;
}

// The kind is tested first, so an empty victory slot gets the message about victory labels and not
// the one about missing data.
const char* LabelDeleteRefusal(int kind, bool emptySlot) {
    if (kind == kVictoryLabelKind) return "勝利条件ラベルは削除できません。";
    return emptySlot ? "削除するデータがありません" : nullptr;
}

// Answers 1 only after the label was cleared; a missing label, a refusal or an answer other than
// yes gives 0 and changes nothing.
int DeleteLabel(HWND window, int kind, int slot) {
    const LabelRecord* label = LabelOf(kind, slot);
    if (label == nullptr) return 0;
    if (const char* refusal = LabelDeleteRefusal(kind, IsEmptyLabel(*label))) {
        Tell(window, refusal);
        return 0;
    }
    if (MessageBox(window, Utf8ToCp932("このラベルの情報を削除しますか？").c_str(), Utf8ToCp932(kCaption).c_str(), MB_YESNO) != IDYES)
        return 0;
    const int nation = GetNationOnMove();
    if (!IsHumanNation(nation)) return 0;
    const int index = LabelIndexOf(nation, kind, slot);
    // A slot is emptied through the same setters that DropLabel fills it with, here with kNoIndex
    // as the target and no comment.
    if (kind == kPartyLabelKind) SetPartyLabel(index, kNoIndex, nullptr);
    else SetTeraLabel(index, kNoIndex, nullptr, 0, nullptr, 1);
    DrawPage();
    RedrawViewMap();
    RefreshChildren();
    return 1;
}

int DropLabel(int kind, int slot, int x, int y) {
    const int nation = GetNationOnMove();
    const LabelRecord* label = LabelOf(kind, slot);
    const CellRecord* cell = GetCellPtr(x, y);
    if (label == nullptr || cell == nullptr || kind == kVictoryLabelKind || !IsHumanNation(nation)) return 0;
    // A copy is handed on, so the setter does not read its text from the very record it is
    // changing.
    char comment[kLabelCommentBytes];
    std::memcpy(comment, label->comment, sizeof comment);
    const int index = LabelIndexOf(nation, kind, slot);
    if (kind == kPartyLabelKind) {
        // A party label sticks only to a party of the nation on move; an empty hex or another
        // nation's party refuses the drop.
        if (cell->party == kNoIndex || GetPartyNation(cell->party) != nation) return 0;
        return SetPartyLabel(index, cell->party, comment);
    }
    const LabelHex hex{static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
    // A hex with neither a site nor a terrain value other than 0 offers nothing to label.
    if (cell->site == kNoIndex && cell->terrain == 0) return 0;
    return SetTeraLabel(index, cell->site, comment, cell->terrain, &hex, 1);
}

int EditLabelComment(HWND owner, char* comment) {
    // Tools and commands are switched off while the dialog is open and must be switched on again
    // on every way out, so no return may come in between.
    EnableToolAndCommand(0, 1);
    const INT_PTR result = DialogBoxParam(GetAppInstance(), MAKEINTRESOURCE(kCommentDialog), owner, CommentDlgProc,
                                          reinterpret_cast<LPARAM>(comment));
    EnableToolAndCommand(1, 1);
    // A dialog that could not be created gives -1 and is reported as 0, like Cancel.
    return result == 1 ? 1 : 0;
}

// With no window open these two answer 0 and 1, the values of a fresh state.
int GetLabelWindowKind() { return S().kind; }
int GetLabelWindowSlot() { return S().slot; }

int RegisterLabelWinClass(HINSTANCE instance) {
    WNDCLASS wc{};
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, and the comment could not be
    // opened for editing.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LabelWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(9003));
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = GetWinClassName(WIN_LABEL);
    return RegisterClass(&wc) ? 1 : 0;
}

HWND CreateLabelWindow(HWND mdiClient) {
    const std::string title = LoadResString(kTitleString);
    // The 560 x 360 is only a starting size: WM_CREATE runs inside this call, and Create resizes
    // the window to fit the canvas.
    HWND hwnd = CreateMDIWindow(GetWinClassName(WIN_LABEL), title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 560, 360, mdiClient, GetAppInstance(), 0);
    if (hwnd == nullptr) {
        ShowErrorBox("LabelWindow", 116);
        return nullptr;
    }
    // A window last left minimised comes back minimised and does not take the activation.
    ShowWindow(hwnd, GetWindowPointState(WIN_LABEL) == WINSTATE_ICONIC ? SW_SHOWMINNOACTIVE : SW_SHOW);
    return hwnd;
}
