// The armament pack dialog (10013): the four armaments with their powers, the four loadouts
// with their ammunition, fuel and movement points, and a radio button per loadout.
#include <cstdint>

#include "model/game_arenas.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "rules/cell_info.h"
#include "rules/dialogs/armament_rows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/rule_dialogs.h"
#include "rules/weapon_access.h"

namespace {

constexpr int kFirstLoadoutRadio = 3611;
constexpr int kFirstLoadoutItem = 3615; // six items per loadout: four ammunition, fuel, speed
constexpr int kLoadoutItems = 6;

struct PackState {
    const WeaponRecord* weapon = nullptr;
    uint16_t loadout = 0;   // the party's current loadout
    uint16_t selection = 0; // what OK answers
};
PackState g_pack;

void ShowLoadouts(HWND dialog, const WeaponRecord& weapon) {
    for (int k = 0; k < 4; ++k) {
        const LoadoutRecord& loadout = weapon.loadouts[k];
        const int base = kFirstLoadoutItem + kLoadoutItems * k;
        int anyAmmo = 0;
        for (int a = 0; a < 4; ++a) {
            SetItemFormat(dialog, base + a, "%2d", loadout.ammo[a]);
            anyAmmo |= loadout.ammo[a] != 0;
        }
        SetItemFormat(dialog, base + 4, "%2d", loadout.fuel);
        SetItemFormat(dialog, base + 5, "%2d", loadout.move);
        // A loadout without any ammunition is no armament at all, whatever its fuel and speed.
        if (!anyAmmo) EnableWindow(GetDlgItem(dialog, kFirstLoadoutRadio + k), FALSE);
    }
}

INT_PTR ArmamentPackDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        CenterRuleDialog(dialog);
        for (int j = 0; j < 4; ++j)
            ShowArmamentRow(dialog, kArmamentNameItem + j, kArmamentPowerItem + kShownTargetClasses * j,
                            g_pack.weapon->armaments[j], false);
        ShowLoadouts(dialog, *g_pack.weapon);
        CheckRadioButton(dialog, kFirstLoadoutRadio, kFirstLoadoutRadio + 3, kFirstLoadoutRadio + g_pack.loadout);
        g_pack.selection = g_pack.loadout;
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id >= kFirstLoadoutRadio && id < kFirstLoadoutRadio + 4) {
            g_pack.selection = static_cast<uint16_t>(id - kFirstLoadoutRadio);
        } else if (id == IDOK) {
            EndDialog(dialog, g_pack.selection);
        } else if (id == IDCANCEL) {
            // "ｷｬﾝｾﾙ" and the close box alike: no loadout is chosen.
            EndDialog(dialog, kDialogCancelled);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

uint16_t SelectArmamentPack(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view || !FindLoadout(view.weapon, view.record->loadout)) return kDialogCancelled;
    g_pack = {view.weapon, view.record->loadout, view.record->loadout};
    const INT_PTR answer = RunRuleDialog(MAKEINTRESOURCE(10013), ArmamentPackDlgProc, 0);
    return answer >= 0 && answer <= 3 ? static_cast<uint16_t>(answer) : kDialogCancelled;
}
