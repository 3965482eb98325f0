// The armament information dialog (10016): the first armament of a site's built-in weapon with
// the site's ammunition.
#include <cstdint>

#include "platform/win_dialog.h"
#include "rules/dialogs/armament_rows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/weapon_access.h"

namespace {

constexpr int kAmmunitionItem = 3615;
// The two closing values differ so that the caller can tell OK from the close box.
constexpr INT_PTR kClosedByOk = 0xFFFF;
constexpr INT_PTR kClosedByCloseBox = 1;

struct InfoState {
    const WeaponRecord* weapon = nullptr;
    uint16_t ammunition = 0;
};
// Filled by ShowArmamentInfo before the dialog opens, because WM_INITDIALOG dereferences the
// weapon pointer without a check.
InfoState g_info;

INT_PTR ArmamentInfoDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        CenterRuleDialog(dialog);
        const ArmamentRecord& armament = g_info.weapon->armaments[0];
        // Kind 0 keeps its name but shows dashes for its powers, while kind 0xFFFF has neither
        // name nor powers.
        ShowArmamentRow(dialog, kArmamentNameItem, kArmamentPowerItem, armament,
                        armament.kind == 0 || armament.kind == 0xFFFF);
        SetItemFormat(dialog, kAmmunitionItem, "%2d", g_info.ammunition);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) EndDialog(dialog, kClosedByOk);
        else if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, kClosedByCloseBox);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// An unknown weapon answers 0 and opens no dialog, a value neither button passes to EndDialog.
int ShowArmamentInfo(uint16_t ammunition, uint16_t weapon) {
    const WeaponRecord* record = FindWeapon(weapon);
    if (!record) return 0;
    g_info = {record, ammunition};
    return static_cast<int>(RunRuleDialog(MAKEINTRESOURCE(10016), ArmamentInfoDlgProc, 0));
}
