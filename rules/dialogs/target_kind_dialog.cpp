// The fire-target kind dialog (10018): the building or the party on the hex. It has no close
// box and ignores Escape, so one of the two is always chosen. Unlike the other rule dialogs it
// runs without the tool-window bracket.
#include "platform/win_dialog.h"
#include "rules/dialogs/main_frame_restore.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/rule_dialogs.h"

namespace {

constexpr int kBuildingButton = 3623;
constexpr int kPartyButton = 3624;

INT_PTR TargetKindDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterRuleDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == kBuildingButton) EndDialog(dialog, 1);
        else if (LOWORD(wparam) == kPartyButton) EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int SelectTargetKind() {
    return DialogBoxParam(nullptr, MAKEINTRESOURCE(10018), GetMainFrame(), TargetKindDlgProc, 0) == 1 ? 1 : 0;
}
