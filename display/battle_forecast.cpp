// The battle forecast (dialog 151) before a person's ordered attack: both sides with their
// expected attack and defence and the machines each is expected to lose; go on (1) or cancel
// (0). Under auto-play it goes on by itself after half a second.
#include "display/battle_face.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/battle_display.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kForecastDialog = 151;
constexpr UINT_PTR kAutoPlayTimer = 8502;
constexpr UINT kAutoPlayDelayMs = 500;

BattleFaceDialog& State() {
    static BattleFaceDialog state;
    return state;
}

INT_PTR ForecastProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    BattleFaceDialog& s = State();
    INT_PTR answer = FALSE;
    if (HandleBattleFaceMessage(dialog, msg, wparam, s, kAutoPlayTimer, &answer)) return answer;
    switch (msg) {
    case WM_INITDIALOG:
        StartBattleFaceDialog(dialog, s, kForecastDialog, "BATTEN");
        DrawBattleFace(dialog, s.face.get(), s.marker.get(), s.content);
        CenterWindowSize(dialog, kBattleDialogWidth, kBattleDialogHeight);
        if (IsAutoPlay()) SetTimer(dialog, kAutoPlayTimer, kAutoPlayDelayMs, nullptr);
        return TRUE;
    case WM_TIMER:
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int ShowTempBattle(uint16_t attacker, uint16_t defender, CombatResult attackerResult, CombatResult defenderResult) {
    BattleRecord record{};
    record.attacker = attacker;
    record.defender = defender;
    record.attackerResult = attackerResult;
    record.defenderResult = defenderResult;
    if (!IsMainFrameActive() || !IsAppActive()) return 1;
    State().content = BattleFaceContent{BattleFaceKind::kForecast, record, 10};
    return static_cast<int>(RunRuleDialog(MAKEINTRESOURCE(kForecastDialog), ForecastProc, 0));
}
