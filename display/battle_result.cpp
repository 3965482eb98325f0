// The simple battle result (dialog 152): the rolled values of both sides, then the lost machines
// crossed out one every 100 ms after a 500 ms start; the last state stays 500 ms and the dialog
// closes by itself (about 2.1 seconds in all), or at once with OK.
#include "display/battle_face.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/battle_display.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/frame_activity.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kResultDialog = 152;
constexpr UINT_PTR kStepTimer = 8501;
constexpr UINT kStartMs = 500;
constexpr UINT kMarkerMs = 100;
constexpr UINT kHoldMs = 500;
constexpr int kLastMarkerStep = 11;
constexpr int kHoldStep = 12;
constexpr int kOk = 20001;
constexpr int kButtonRise = 80;

struct ResultState : BattleFaceDialog {
    // Number of the next timer step; the static state outlives the dialog, so every opening sets
    // it back to 1.
    int step = 1;
};
ResultState& State() {
    static ResultState state;
    return state;
}

// The limit trails the step by one: step 1 draws no markers, step 2 at most one, step 11 at most
// ten.
void Redraw(HWND dialog, ResultState& s) {
    s.content.markerLimit = s.step - 1;
    DrawBattleFace(dialog, s.face.get(), s.marker.get(), s.content);
}

void PlaceOkButton(HWND dialog, const DibImage& face) {
    HWND ok = GetDlgItem(dialog, kOk);
    if (ok == nullptr) return;
    RECT r{};
    GetWindowRect(ok, &r);
    const int width = r.right - r.left;
    MoveWindow(ok, (face.GetWidth() - width) / 2, face.GetHeight() - kButtonRise, width, r.bottom - r.top, TRUE);
}

// Advances one step per timer message. Step 1 comes at 500 ms and shortens the timer to 100 ms,
// steps 2 to 11 add the markers until 1500 ms, step 12 at 1600 ms sets the 500 ms hold, and step
// 13 closes at 2100 ms. SetTimer with the same id replaces the running timer, so no two overlap.
void Step(HWND dialog, ResultState& s) {
    if (s.step <= kLastMarkerStep) {
        if (s.step == 1) SetTimer(dialog, kStepTimer, kMarkerMs, nullptr);
        Redraw(dialog, s);
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
    } else if (s.step == kHoldStep) {
        SetTimer(dialog, kStepTimer, kHoldMs, nullptr);
    } else {
        KillTimer(dialog, kStepTimer);
        EndDialog(dialog, 1);
    }
    ++s.step;
}

INT_PTR ResultProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    ResultState& s = State();
    INT_PTR answer = FALSE;
    if (HandleBattleFaceMessage(dialog, msg, wparam, s, kStepTimer, &answer)) return answer;
    switch (msg) {
    case WM_INITDIALOG:
        // Has to come first: it creates the face and the marker that the button placement and the
        // drawing below use.
        StartBattleFaceDialog(dialog, s, kResultDialog, "BATTEN1");
        PlaceOkButton(dialog, *s.face);
        s.step = 1;
        Redraw(dialog, s);
        CenterWindowSize(dialog, kBattleDialogWidth, kBattleDialogHeight);
        SetTimer(dialog, kStepTimer, kStartMs, nullptr);
        return TRUE;
    case WM_TIMER:
        Step(dialog, s);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int ShowBattleResult(const BattleRecord& record) {
    if (!IsMainFrameActive()) return 0;
    if (!IsAppActive()) return 1;
    // Must be stored before the dialog runs, because WM_INITDIALOG already draws from it.
    State().content = BattleFaceContent{BattleFaceKind::kResult, record, 0};
    return static_cast<int>(RunRuleDialog(MAKEINTRESOURCE(kResultDialog), ResultProc, 0));
}
