// The weapon selection dialog (168): one button per armament with its name and ammunition, each
// enabled only when that armament can reach and hurt the target.
#include "rules/dialogs/weapon_select_dialog.h"

#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/hex_geometry.h"
#include "rules/rule_dialogs.h"
#include "rules/weapon_access.h"

namespace {

// Button ids run on from this base in slot order, 3578 for slot 0 up to 3581 for slot 3, so an id
// minus the base is the armament slot.
constexpr int kFirstArmamentButton = 3578;
constexpr uint16_t kHitsBuildings = 0x1000;

// The question the dialog answers. SelectAttackWeapon fills it before the dialog runs, because the
// dialog procedure is started with the parameter 0 and reads its parties and mode from here.
struct SelectState {
    uint16_t attacker = 0;
    uint16_t target = 0;
    int mode = 0;
};
SelectState g_select;

INT_PTR WeaponSelectDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        CenterRuleDialog(dialog);
        // Both pointers are used unchecked: SelectAttackWeapon has already refused an attacker
        // that ViewParty does not find.
        const PartyView view = ViewParty(g_select.attacker);
        const PartyRecord& attacker = *view.record;
        const WeaponRecord& weapon = *view.weapon;
        for (int j = 0; j < 4; ++j) {
            const int id = kFirstArmamentButton + j;
            const ArmamentRecord& armament = weapon.armaments[j];
            if (armament.kind == 0xFFFF)
                SetItemTextUtf8(dialog, id, "なし");
            else
                SetItemFormat(dialog, id, "%s : 弾数 %d", RecordName(armament.name).c_str(), attacker.ammo[j]);
            // The state is worked out once, when the dialog opens, by the same test that other
            // callers can use. An empty slot shows its text but stays disabled, since that test
            // answers 0 for kind 0xFFFF.
            EnableWindow(GetDlgItem(dialog, id),
                         IsAttackArmamentOffered(g_select.attacker, g_select.target, g_select.mode, j));
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id >= kFirstArmamentButton && id < kFirstArmamentButton + 4)
            EndDialog(dialog, id - kFirstArmamentButton);
        else if (id == IDCANCEL)
            EndDialog(dialog, kDialogCancelled); // "ｷｬﾝｾﾙ" and the close box alike
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

int IsAttackArmamentOffered(uint16_t attacker, uint16_t target, int mode, int slot) {
    const PartyView a = ViewParty(attacker);
    if (!a || slot < 0 || slot > 3) return 0;
    const ArmamentRecord& armament = a.weapon->armaments[slot];
    if (armament.kind == 0xFFFF || a.record->ammo[slot] == 0) return 0;
    const CommandState& state = GetCommandState();
    const int hx = state.targetX;
    const int hy = state.targetY;
    // Building case: the munition's own weapon record decides whether it can hit, and the distance
    // runs to the target party hex. `mode` is not consulted.
    if (target == 0xFFFF) {
        const WeaponRecord* munition = armament.munition ? FindWeapon(armament.munition) : nullptr;
        return munition && (munition->ability & kHitsBuildings) &&
               HexDistance(hx, hy, state.targetPartyX, state.targetPartyY) <= armament.range;
    }
    const PartyView t = ViewParty(target);
    if (!t) return 0;
    const uint16_t targetClass = t.weapon->targetClass;
    // The class indexes `power`, so its bound is tested first.
    if (targetClass >= kTargetClassCount || armament.power[targetClass] == 0) return 0;
    if (HexDistance(hx, hy, t.record->x, t.record->y) > armament.range) return 0;
    // Fire mode needs a munition and any other mode needs none. With `mode` 0 and a munition set,
    // false differs from true and the slot is refused.
    if ((mode == 1) != (armament.munition != 0)) return 0;
    return state.selection == kSelectDestination && armament.range != 1 ? 0 : 1;
}

uint16_t SelectAttackWeapon(uint16_t attacker, uint16_t target, int mode) {
    if (!ViewParty(attacker)) return kDialogCancelled;
    g_select = {attacker, target, mode};
    const INT_PTR answer = RunRuleDialog(MAKEINTRESOURCE(168), WeaponSelectDlgProc, 0);
    // Any answer outside 0 to 3, a negative one included, becomes kDialogCancelled, so callers see
    // either a slot or that value.
    return answer >= 0 && answer <= 3 ? static_cast<uint16_t>(answer) : kDialogCancelled;
}
