// The replenishment dialog ("ReplenshDialogBox"): the party, the machines it would buy, their
// cost and what the funds keep, beside the party's hex. Under auto-play it answers OK by itself
// after half a second.
#include <cstdint>
#include <string>

#include "display/category_icons.h"
#include "model/game_arenas.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/cell_info.h"
#include "rules/dialogs/blank_hex.h"
#include "rules/dialogs/hex_popup_position.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/flow_flags.h"
#include "rules/replenish_dialog.h"

namespace {

constexpr int kIconFrame = 21072;
constexpr int kPartyName = 21076;
constexpr int kWeaponName = 21075;
constexpr int kCost = 21006;
constexpr int kRemaining = 21057;
constexpr int kStrength = 21052;
constexpr int kMachineBar = 21071;
constexpr int kOkButton = 20001;
constexpr int kCancelButton = 20002;
constexpr UINT_PTR kAutoOkTimer = 8590;
constexpr UINT kAutoOkDelay = 500;
constexpr int kMachineStep = 18;
constexpr int kBarWidth = 184;
constexpr int kNeutralColors = 5;

// Filled by ShowReplenishDialog before the dialog opens. The party and weapon are pointers to
// records held elsewhere, so the dialog shows them as they are at that moment, while the request
// is a copy.
struct ReplenishState {
    ReplenishRequest request{};
    const PartyRecord* party = nullptr;
    const WeaponRecord* weapon = nullptr;
    int nation = 0;
};
ReplenishState g_replenish;

void PlaceBesideParty(HWND dialog) {
    // The window rectangle includes frame and caption, so the popup position is worked out for the
    // full outer size, which the move then keeps.
    RECT r{};
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const POINT at = GetHexPopupPos(g_replenish.party->x, g_replenish.party->y, width, height, 1);
    SetWindowPos(dialog, nullptr, at.x, at.y, width, height, SWP_NOZORDER);
}

void ShowRequest(HWND dialog) {
    const ReplenishRequest& q = g_replenish.request;
    SetDlgItemText(dialog, kPartyName, RecordName(g_replenish.party->name).c_str());
    SetDlgItemText(dialog, kWeaponName, RecordName(g_replenish.weapon->name).c_str());
    SetItemFormat(dialog, kCost, "%6ld", static_cast<long>(q.cost));
    SetItemFormat(dialog, kRemaining, "%10ld", static_cast<long>(q.fundsRemaining));
    // Shows the strength before and after: 6 machines with 4 added read 6→10.
    SetItemFormat(dialog, kStrength, "%2d→%2d", q.strength, q.strength + q.machinesAdded);
}

void DrawIconFrame(HDC dc, const RECT& area) {
    DrawBlankHex(dc, area.left, area.top);
    DrawCategoryIcon(dc, area.left + 8, area.top + 8, g_replenish.weapon->classCode, g_replenish.nation);
}

// One icon per machine on black: those the party has in its nation's colours, those it buys in
// the neutral colours.
void DrawMachineBar(HDC dc, const RECT& area) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const ReplenishRequest& q = g_replenish.request;
    const int machines = q.strength + q.machinesAdded;
    // Stops at the last icon that fits whole: ten take 180 of the 184 pixels, an eleventh would
    // need 198. With strength 6 and 4 added, icons 0 to 5 get the nation's colours and 6 to 9 the
    // neutral ones, the last starting 163 pixels from the left edge.
    for (int i = 0; i < machines && (i + 1) * kMachineStep <= kBarWidth; ++i) {
        const int colors = i < q.strength ? g_replenish.nation : kNeutralColors;
        DrawCategoryIcon(dc, area.left + 1 + i * kMachineStep, area.top + 1, g_replenish.weapon->classCode, colors);
    }
}

INT_PTR ReplenishDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG:
        PlaceBesideParty(dialog);
        ShowRequest(dialog);
        // The buttons stay usable during the delay, so a person can still answer before the timer
        // does.
        if (IsAutoPlay()) SetTimer(dialog, kAutoOkTimer, kAutoOkDelay, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wparam != kAutoOkTimer) return FALSE;
        // A Windows timer repeats until it is killed, so it is stopped before the dialog ends.
        KillTimer(dialog, kAutoOkTimer);
        EndDialog(dialog, 1);
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlID == kIconFrame) DrawIconFrame(item->hDC, item->rcItem);
        else if (item->CtlID == kMachineBar) DrawMachineBar(item->hDC, item->rcItem);
        else return FALSE;
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == kOkButton) EndDialog(dialog, 1);
        else if (LOWORD(wparam) == kCancelButton || LOWORD(wparam) == IDCANCEL) EndDialog(dialog, 0); // or closed
        return TRUE;
    case WM_DESTROY:
        // Covers a dialog answered by hand while the timer was still running; if there is no
        // timer, the call simply fails.
        KillTimer(dialog, kAutoOkTimer);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int ShowReplenishDialog(const ReplenishRequest& request) {
    const PartyView view = ViewParty(request.party);
    // A party that cannot be viewed is answered like a Cancel, and the dialog code may then rely
    // on party and weapon being set.
    if (!view) return 0;
    // Must come before RunRuleDialog, because WM_INITDIALOG already places the dialog and fills
    // its texts from this state.
    g_replenish = {request, view.record, view.weapon, GetPartyNation(request.party)};
    // Only a result of exactly 1 means OK; any other value, a failure included, is turned into 0.
    return RunRuleDialog("ReplenshDialogBox", ReplenishDlgProc, 0) == 1 ? 1 : 0;
}
