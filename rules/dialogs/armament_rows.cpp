/*
 * Fills one armament's row by counting up from the first power item, so the dialog template must
 * number those five items without gaps.
 */
#include "rules/dialogs/armament_rows.h"

#include "platform/win_dialog.h"
#include "rules/dialogs/rule_dialog_frame.h"

void ShowArmamentRow(HWND dialog, int nameItem, int firstPowerItem, const ArmamentRecord& armament, bool noPowers) {
    // Only the literal is UTF-8 and takes the converting call.
    if (armament.kind == 0xFFFF)
        SetItemTextUtf8(dialog, nameItem, "なし");
    else
        SetDlgItemText(dialog, nameItem, RecordName(armament.name).c_str());
    for (int i = 0; i < kShownTargetClasses; ++i) {
        const uint16_t power = armament.power[i];
        if (noPowers || power == 0)
            SetItemTextUtf8(dialog, firstPowerItem + i, "---");
        else
            SetItemFormat(dialog, firstPowerItem + i, "%3d", power);
    }
}
