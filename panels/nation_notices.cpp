// The short notices of the nation window: the income notice at the start of a person's turn and
// the notice of a party lost for lack of fuel.
#include <cstdio>
#include <string>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/map_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "panels/nation_notices.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/fall_notice.h"
#include "rules/income_notice.h"
#include "rules/nation_income.h"
#include "rules/nation_predicates.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kOk = 20001;
constexpr UINT_PTR kTimer = 1;
constexpr UINT kPliceMs = 4000;
constexpr UINT kFallMs = 1500;
constexpr int kIncomePicture = 8806;
constexpr int kIncomeItem = 21056;
constexpr int kFundsItem = 21057;
constexpr int kRateItem = 21058;
constexpr int kIconItem = 21071;
constexpr int kNameItem = 21076;
constexpr int kCargoItem = 21120;

// timing turns true once the close timer runs, so that later paints leave it alone.
struct PliceState {
    int nation = 0;
    HBITMAP picture = nullptr;
    HPALETTE palette = nullptr;
    bool timing = false;
};

void DrawValue(HWND dialog, int item, const char* text) {
    if (GetDlgItem(dialog, item)) DrawDlgItemText(dialog, item, 12, text, DT_RIGHT);
}

// Draws the picture in the dialog's own paint and the three values on its controls afterwards.
// Timer, OK and Cancel all end with 1, so ShowPliceDialog answers 1 once the notice has been shown
// and closed.
INT_PTR PliceDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* s = DialogStateOf<PliceState>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG:
        s->picture = LoadBitmapResource(kIncomePicture, &s->palette);
        CenterDialog(dialog);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(dialog, &ps);
        // A failed bitmap load only leaves the picture out; the values and the timer still follow.
        if (s && s->picture) {
            SelectGamePalette(dc);
            BlitBitmapPart(dc, 10, 0, s->picture, 0, 0, 128, 152);
        }
        EndPaint(dialog, &ps);
        if (s == nullptr) return TRUE;
        DrawNationMoneyValues(dialog, s->nation);
        // Started at the first paint, not in WM_INITDIALOG, so the 4 seconds begin when the notice
        // is drawn. Setting it again under the same id would restart the countdown at every
        // repaint.
        if (!s->timing) SetTimer(dialog, kTimer, kPliceMs, nullptr);
        s->timing = true;
        return TRUE;
    }
    case WM_TIMER:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kOk || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 1);
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kTimer);
        if (s && s->picture) DeleteBitmapAndPalette(s->picture, s->palette);
        if (s) s->picture = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

// name and cargo are filled in WM_INITDIALOG and reused by each paint; cargo stays empty when
// cargoCount is 0, which blanks its control.
struct FallState {
    uint16_t party = 0xFFFF;
    int autoClose = 0;
    std::string name;
    std::string cargo;
};

void PaintFall(HWND dialog, const FallState& s) {
    SetDlgItemText(dialog, kNameItem, s.name.c_str());
    SetDlgItemText(dialog, kCargoItem, s.cargo.c_str());
    HWND icon = GetDlgItem(dialog, kIconItem);
    if (icon == nullptr) return;
    RECT r{};
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates, hence the conversion.
    GetWindowRect(icon, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    // 34 pixels hold the 32-pixel icon at (1, 1) with a margin of one pixel on each side.
    MoveWindow(icon, corner.x, corner.y, 34, 34, FALSE);
    HDC dc = GetDC(icon);
    // The hex goes first because the icon is drawn over it.
    DrawBlankHex(dc, 1, 1);
    const PartyRecord& p = GetPartyTable()[s.party];
    DrawPartyIconDC(dc, 1, 1, p.weapon, GetPartyNation(s.party));
    ReleaseDC(icon, dc);
}

// Needs a valid party number, which ShowFallDialog checks before it starts the dialog. With
// autoClose 0 no timer is set and only OK closes it.
INT_PTR FallDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* s = DialogStateOf<FallState>(dialog, msg, lparam);
    switch (msg) {
    case WM_INITDIALOG: {
        const PartyRecord& p = GetPartyTable()[s->party];
        s->name = FixedFieldToString(p.name, sizeof(p.name));
        // Cuts to 16 bytes without splitting a character: 15 single bytes followed by a
        // double-byte character leave 15.
        s->name.resize(Cp932CutLength(s->name, 16));
        if (p.cargoCount != 0) s->cargo = LoadResString(22814);
        if (s->autoClose) SetTimer(dialog, kTimer, kFallMs, nullptr);
        CenterDialog(dialog);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(dialog, &ps);
        EndPaint(dialog, &ps);
        if (s) PaintFall(dialog, *s);
        return TRUE;
    }
    case WM_TIMER:
        KillTimer(dialog, kTimer);
        EndDialog(dialog, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kOk) EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Funds and rate fall back to 0 for an unknown nation; the income comes from GetNationIncome,
// which is called either way.
void DrawNationMoneyValues(HWND dialog, int nation) {
    const NationRecord* record = GetNationRecord(nation);
    char text[32];
    std::snprintf(text, sizeof(text), "%ld", static_cast<long>(record ? record->funds : 0));
    DrawValue(dialog, kFundsItem, text);
    std::snprintf(text, sizeof(text), "%d%c", record ? record->marketRate : 0, '%');
    DrawValue(dialog, kRateItem, text);
    std::snprintf(text, sizeof(text), "%ld", static_cast<long>(GetNationIncome(nation)));
    DrawValue(dialog, kIncomeItem, text);
}

int IsIncomeNoticeDue(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    const MapHeader* header = GetMapHeader();
    if (record == nullptr || header == nullptr) return 0;
    if (record->controller == kControllerComputer || !IsHumanNationKind(record->controller)) return 0;
    // Turn 1 gives 0 and turn 2 is the first to give 1.
    return header->turn > 1 ? 1 : 0;
}

// Answers 0 when no notice is due or the dialog could not be created (DialogBoxParam then gives -1
// or 0).
int ShowPliceDialog(int nation) {
    if (!IsIncomeNoticeDue(nation)) return 0;
    PliceState state;
    state.nation = nation;
    EnableToolAndCommand(0, 1);
    const INT_PTR result = DialogBoxParam(GetAppInstance(), "PliceDialogBox", GetChildWindow(WIN_MAIN), PliceDlgProc,
                                          reinterpret_cast<LPARAM>(&state));
    EnableToolAndCommand(1, 1);
    return result > 0 ? static_cast<int>(result) : 0;
}

int ShowFallDialog(uint16_t party, int autoClose) {
    const PartyRecord* parties = GetPartyTable();
    // The dialog indexes the party table with this number unchecked, so a missing table or a
    // number out of range stops here.
    if (parties == nullptr || party >= kPartyCount) return 0;
    RestoreMainFrame();
    FallState state;
    state.party = party;
    state.autoClose = autoClose;
    EnableToolAndCommand(0, 1);
    DialogBoxParam(GetAppInstance(), "FallDialogBox", GetChildWindow(WIN_MAIN), FallDlgProc, reinterpret_cast<LPARAM>(&state));
    EnableToolAndCommand(1, 1);
    return 0;
}
