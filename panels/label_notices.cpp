/*
 * Decides how a nation is pressed for a missing victory label, shows the timed breakthrough notice
 * and runs two small label popups. The reminder is split in two: CheckVictoryLabelPlaced gathers
 * the game state and shows the boxes, while DecideVictoryReminder only computes an answer from its
 * arguments. The notice is a modal dialog whose NoticeState lives on the stack of
 * ShowLabelBreakthrough; its picture is drawn once at WM_INITDIALOG and afterwards only copied to
 * the screen. The popups share one PopupState, which the setters fill whether or not a window is
 * open.
 */
#include "panels/label_notices.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/category_icons.h"
#include "display/dbcs_cut.h"
#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/shape_helpers.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/nation_queries.h"
#include "model/party_record.h"
#include "panels/info_popup.h"
#include "panels/label_cards.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/exp_rank.h"
#include "rules/frame_activity.h"
#include "rules/label_reminder.h"
#include "rules/labels.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/own_nation.h"
#include "rules/sighting.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/feature_stubs.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kReminderTurn = 9;
constexpr int kBreakthroughDialog = 10004;
constexpr UINT_PTR kBreakthroughTimer = 8500;
constexpr UINT kBreakthroughMs = 3000;
constexpr int kNoticeWidth = 366;
constexpr int kNoticeHeight = 160;
constexpr COLORREF kNoticeGround = 0xDFDFDF;
constexpr int kPopupWidth = 150;
constexpr int kPopupHeight = 99;
// One more than the 21 bytes CutText allows a popup text.
constexpr int kPopupTextBytes = 22;
constexpr const char* kPartyPopupClass = "LabelPartyWndProc";
constexpr const char* kTeraPopupClass = "LabelTeraWndProc";

// The notice's canvas and card picture, made when missing.
struct NoticeState {
    int label = 0;
    std::unique_ptr<DibImage> canvas;
    std::unique_ptr<DibImage> cards;
    std::unique_ptr<DibImage> partyGround;
};

// Draws the whole notice off screen. The card is 192 wide from x = 8 and so ends at x = 200, which
// leaves the text column at x = 220 free; the three lines stand at y = 16, 36 and 56.
void DrawNotice(HWND dialog, NoticeState& s) {
    const LabelRecord* labels = GetLabelTable();
    if (!s.canvas) s.canvas = std::make_unique<DibImage>(dialog, kNoticeWidth, kNoticeHeight, GetGameColorTable());
    if (!s.cards) s.cards = std::make_unique<DibImage>("lavel.bmp");
    if (!s.partyGround) s.partyGround = std::make_unique<DibImage>("labelIn.bmp");
    FillRectOnDib(dialog, s.canvas.get(), 0, 0, kNoticeWidth - 1, kNoticeHeight - 1, kNoticeGround);
    // s.label is not checked here: ShowLabelBreakthrough has already turned away indexes outside
    // the table.
    if (labels) DrawLabelCard(dialog, s.canvas.get(), {s.cards.get(), s.partyGround.get()}, labels[s.label], 8, 8, true);
    for (int line = 0; line < 3; ++line)
        DrawTextAtOnDib(dialog, s.canvas.get(), 220, 16 + 20 * line, BreakthroughLine(line, s.label).c_str(), 14, 1, 0);
}

INT_PTR BreakthroughDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* s = DialogStateOf<NoticeState>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG: {
        DrawNotice(dialog, *s);
        CenterDialogAtClientSize(dialog, kNoticeWidth, kNoticeHeight);
        RECT client{};
        // Read after the resize above, so that the button is placed by the final client area. In a
        // 366 x 160 client an 80 x 24 button goes to x = (366 - 80) / 2 = 143 and y = 160 - 24 -
        // 10 = 126.
        GetClientRect(dialog, &client);
        if (HWND ok = GetDlgItem(dialog, IDOK)) {
            RECT r{};
            GetWindowRect(ok, &r);
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            MoveWindow(ok, (client.right - w) / 2, client.bottom - h - 10, w, h, TRUE);
        }
        SetTimer(dialog, kBreakthroughTimer, kBreakthroughMs, nullptr);
        return TRUE;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
        // Without a canvas the client still has to be validated, or Windows would keep sending
        // WM_PAINT.
        if (s && s->canvas) PaintFromBitmap(dialog, s->canvas->GetBitmap(), nullptr);
        else ValidateRect(dialog, nullptr);
        return TRUE;
    // Letting the time run out counts as OK: both end the dialog with 1, and cancelling gives 0.
    case WM_TIMER:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) EndDialog(dialog, 1);
        else if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kBreakthroughTimer);
        if (s) {
            s->canvas.reset();
            s->cards.reset();
            s->partyGround.reset();
        }
        return FALSE;
    default: return FALSE;
    }
}

struct PopupState {
    HWND party = nullptr;
    HWND tera = nullptr;
    uint16_t shownParty = kNoIndex;
    std::string partyTexts[2];
    int teraValue = 0;
    std::string teraTexts[2];
};
PopupState& P() {
    static PopupState p;
    return p;
}

// Takes null as an empty text. The cut goes through TruncateDbcsString because a plain cut at a
// byte count could split a two-byte character.
std::string CutText(const char* text) {
    std::string cut = text ? text : "";
    TruncateDbcsString(&cut, kPopupTextBytes - 1);
    return cut;
}

// Loads the background anew for each paint and frees it with its palette, so no bitmap is held
// between paints. If loading fails nothing is drawn here, and the caller goes on with its own
// content.
void PaintBackground(HWND hwnd, HDC dc, int id, int caption) {
    HPALETTE palette = nullptr;
    const std::string title = LoadResString(caption);
    if (HBITMAP background = LoadPopupBackground(hwnd, id, &palette, title.c_str())) {
        SelectGamePalette(dc);
        BlitBitmapPart(dc, 0, 0, background, 0, 0, kPopupWidth, kPopupHeight);
        DeleteBitmapAndPalette(background, palette);
    }
}

void PaintPartyPopup(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    PaintBackground(hwnd, dc, 126, 22920);
    const PopupState& p = P();
    const PartyRecord* parties = GetPartyTable();
    // With no valid party to show, the popup stays a bare background.
    if (parties && p.shownParty < kPartyCount) {
        const PartyRecord& party = parties[p.shownParty];
        const int nation = GetPartyNation(p.shownParty);
        // The weapon table may be missing on its own: the category icon and the weapon name are
        // then left out and the rest is still drawn.
        const WeaponRecord* weapons = GetWeaponTable();
        DrawBlankHex(dc, 9, 7);
        DrawPartyIconDC(dc, 9, 7, party.weapon, nation);
        DrawStrengthDigit(dc, 24, 29, party.strength);
        if (weapons) DrawCategoryIcon(dc, 8, 42, weapons[party.weapon].classCode, nation);
        HBRUSH bar = CreateSolidBrush(PALETTEINDEX(0x63));
        const int level = GetPartyExpLevel(party);
        // One box of 8 pixels per level, side by side from x = 65: level 3 fills 65 to 73, 73 to
        // 81 and 81 to 89. Level 10 and above draws no box, and the rank text alone shows it.
        for (int i = 0; i < (level < 10 ? level : 0); ++i) {
            const RECT box{65 + 8 * i, 45, 73 + 8 * i, 57};
            FillRect(dc, &box, bar);
        }
        DeleteObject(bar);
        // Room for one double-byte character or two single bytes, plus the terminator.
        char rank[3] = {};
        GetPartyExpRankText(party, rank);
        std::vector<InfoText> texts{{FixedFieldToString(party.name, sizeof party.name), {48, 8}, 0},
                                    {weapons ? FixedFieldToString(weapons[party.weapon].name, 16) : "", {48, 24}, 0},
                                    {rank, {44, 45}, 0},
                                    {p.partyTexts[0], {9, 62}, 0},
                                    {p.partyTexts[1], {9, 76}, 0}};
        DrawInfoTexts(dc, texts);
    }
    EndPaint(hwnd, &ps);
}

LRESULT LabelPartyWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT: PaintPartyPopup(hwnd); return 0;
    // Forgetting the handle lets the next ShowLabelPartyPopup create a new window and keeps
    // SetLabelPartyPopup from invalidating a destroyed one.
    case WM_DESTROY: P().party = nullptr; return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

LRESULT LabelTeraWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        PaintBackground(hwnd, dc, 125, 22921);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY: P().tera = nullptr; return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
    }
}

// Registers the class only if this program does not have it yet, so a popup that was closed can be
// opened again. The callers store the returned handle; if it is null, their next call tries again.
HWND ShowPopup(HWND owner, const char* className, WNDPROC proc, int caption) {
    WNDCLASS existing{};
    if (!GetClassInfo(GetAppInstance(), className, &existing)) RegisterInfoPopupClass(GetAppInstance(), className, proc);
    const std::string title = LoadResString(caption);
    return CreateInfoPopup(owner, className, title.c_str(), WS_CAPTION, kPopupWidth, kPopupHeight);
}

} // namespace

// Nothing is asked while the switch is off, the label is placed, a computer plays the nation or
// the turn is below 9. Turn 9 only warns and keeps the result 1; from turn 10 the result is 0,
// with either the surrender demand or a message, not both. siteTarget picks the wording: own
// building or own party.
VictoryReminder DecideVictoryReminder(bool victorySwitch, bool victoryPlaced, bool computer, int turn, int surrenderFlag,
                                      bool siteTarget) {
    VictoryReminder r;
    if (!victorySwitch || victoryPlaced || computer || turn < kReminderTurn) return r;
    if (turn == kReminderTurn) {
        r.message = siteTarget ? "次のターン終了までに勝利条件ラベルを自国の建物に貼り付けてください。"
                               : "次のターン終了までに勝利条件ラベルを自国の部隊に貼り付けてください。";
        return r;
    }
    r.result = 0;
    if (surrenderFlag) r.surrender = true;
    else r.message = siteTarget ? "勝利条件ラベルを自国の建物に貼り付けてください。" : "勝利条件ラベルを自国の部隊に貼り付けてください。";
    return r;
}

int CheckVictoryLabelPlaced(int surrenderFlag) {
    const int nation = GetNationOnMove();
    const NationRecord* record = GetNationRecord(nation);
    const MapHeader* header = GetMapHeader();
    const LabelRecord* labels = GetLabelTable();
    // A missing table answers 1, so the check does not hold up the game when it cannot be made.
    if (record == nullptr || header == nullptr || labels == nullptr) return 1;
    // Slot 1 alone decides. For nation 2 its index is (2 - 1) x 12 + 4 x 2 + 1 - 1 = 20.
    const bool placed = !IsEmptyLabel(labels[LabelIndexOf(nation, kVictoryLabelKind, 1)]);
    const VictoryReminder r = DecideVictoryReminder(IsVictoryLabelOn() != 0, placed, record->controller == kControllerComputer,
                                                    header->turn, surrenderFlag, GetVictoryLabelTarget() != 0);
    if (r.surrender) Surrender2DialogBox2(GetChildWindow(WIN_MAIN), nation);
    if (r.message) MessageBox(GetChildWindow(WIN_MAIN), Utf8ToCp932(r.message).c_str(), GetTitleString(), MB_OK);
    return r.result;
}

std::string BreakthroughLine(int line, int label) {
    if (line == 1) return Utf8ToCp932("勝利条件ラベルが");
    if (line == 2) return Utf8ToCp932("突破されました！");
    const LabelRecord* labels = GetLabelTable();
    char name[17] = {};
    if (labels && label >= 0 && label < kNationLabelCount) GetNationName(labels[label].nation - 1, name, sizeof name);
    return std::string(name) + Utf8ToCp932("の");
}

int ShowLabelBreakthrough(HWND owner, int label) {
    const LabelRecord* labels = GetLabelTable();
    if (labels == nullptr || label < 0 || label >= kNationLabelCount) return 0;
    // This test has to come before the next one: an inactive main frame answers 1 whatever
    // IsAppActive would say.
    if (!IsMainFrameActive()) return 1;
    if (!IsAppActive()) return 0;
    const LabelRecord& l = labels[label];
    // The hex is packed with x in the low word and y in the high word: (5, 3) gives 3 x 65536 + 5
    // = 196613. The own nation index counts from 0 and is raised by 1 to a nation number.
    if (!IsSingleGame() && !IsPosSeenByNation(l.x + l.y * 65536u, GetOwnNationIndex() + 1)) return 0;
    NoticeState state;
    state.label = label;
    const INT_PTR result = DialogBoxParam(GetAppInstance(), MAKEINTRESOURCE(kBreakthroughDialog), owner, BreakthroughDlgProc,
                                          reinterpret_cast<LPARAM>(&state));
    // DialogBoxParam gives -1 when the dialog cannot be created; that becomes 0, the same answer
    // as cancelling.
    return result > 0 ? static_cast<int>(result) : 0;
}

// While the popup is open, a further call returns the same window and its owner argument has no
// effect.
HWND ShowLabelPartyPopup(HWND owner) {
    if (!P().party) P().party = ShowPopup(owner, kPartyPopupClass, LabelPartyWndProc, 22920);
    return P().party;
}

// The texts are copied, so the caller's buffers need not outlive the call. The repaint skips
// erasing because the background picture is drawn over the client first.
void SetLabelPartyPopup(uint16_t party, const char* text1, const char* text2) {
    PopupState& p = P();
    p.shownParty = party;
    p.partyTexts[0] = CutText(text1);
    p.partyTexts[1] = CutText(text2);
    if (p.party) InvalidateRect(p.party, nullptr, FALSE);
}

HWND ShowLabelTeraPopup(HWND owner) {
    if (!P().tera) P().tera = ShowPopup(owner, kTeraPopupClass, LabelTeraWndProc, 22921);
    return P().tera;
}

void SetLabelTeraPopup(int value, const char* text1, const char* text2) {
    PopupState& p = P();
    p.teraValue = value;
    p.teraTexts[0] = CutText(text1);
    p.teraTexts[1] = CutText(text2);
}

// The quotient gives the nation and the remainder the slot: label 14 is nation 14 / 12 + 1 = 2 and
// slot 2, hence "L3".
int GetLabelSlotName(int label, char* buffer) {
    if (label < 0 || label >= kNationLabelCount || !IsHumanNation(label / kLabelsPerNation + 1)) return 0;
    const int slot = label % kLabelsPerNation;
    // Four bytes are enough for both forms: "L8" and the two-byte "☆" each take three with the
    // terminator.
    if (slot < kFirstVictoryLabelSlot) std::snprintf(buffer, 4, "L%d", slot + 1);
    else std::snprintf(buffer, 4, "%s", Utf8ToCp932("☆").c_str());
    return 1;
}
