/*
 * Runs the fight scene from numbers typed into a dialog. The dialog procedure fills eight fields
 * with starting values, and its run button reads them back, checks the weapons and shows their
 * picture numbers. The scene takes its weapons from the shared party table, so two records there
 * are changed for the length of the call and then restored.
 */
#include "display/battle_test_dialog.h"

#include <cstdio>

#include "display/battle_scene_dialog.h"
#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"

namespace {

constexpr int kTestDialog = 10008;
constexpr int kRunButton = 3571;
constexpr int kAttackerPictureText = 3572;
constexpr int kDefenderPictureText = 3573;
constexpr uint16_t kAttackerSlot = 0;
constexpr uint16_t kDefenderSlot = 40;

// One side's four fields: weapon, terrain ("value"), strength, losses.
struct TypedSide {
    int weapon, terrain, strength, losses;
};

// Reads four consecutive control ids, signed. With no success flag asked for, text that is not a
// number simply reads as 0.
TypedSide ReadSide(HWND dialog, int firstId) {
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = static_cast<int>(GetDlgItemInt(dialog, firstId + i, nullptr, TRUE));
    return {v[0], v[1], v[2], v[3]};
}

// Indexes the weapon table unchecked; Run has tested the table and the range before calling.
void ShowPicture(HWND dialog, int id, int weapon) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", GetWeaponTable()[weapon].picture);
    SetDlgItemText(dialog, id, text);
}

// Runs the scene with the two weapons in party slots 0 and 40, whose records are put back after
// (a game may be running).
void Run(HWND dialog) {
    const TypedSide a = ReadSide(dialog, 3563);
    const TypedSide d = ReadSide(dialog, 3567);
    PartyRecord* parties = GetPartyTable();
    if (parties == nullptr || GetWeaponTable() == nullptr) return;
    // Only the weapons are checked here; terrain, strength and losses are passed on as typed.
    if (a.weapon < 0 || a.weapon >= kWeaponCount || d.weapon < 0 || d.weapon >= kWeaponCount) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    ShowPicture(dialog, kAttackerPictureText, a.weapon);
    ShowPicture(dialog, kDefenderPictureText, d.weapon);
    // Whole records are copied, so the restore also undoes other changes made to them during the
    // scene.
    const PartyRecord savedAttacker = parties[kAttackerSlot];
    const PartyRecord savedDefender = parties[kDefenderSlot];
    parties[kAttackerSlot].weapon = static_cast<uint16_t>(a.weapon);
    parties[kDefenderSlot].weapon = static_cast<uint16_t>(d.weapon);
    // The old records return as soon as this call ends, so the scene has to be finished with the
    // two slots by then.
    ShowRealFightFromValues(dialog, kAttackerSlot, a.strength, a.losses, a.terrain, kDefenderSlot, d.strength,
                            d.losses, d.terrain);
    parties[kAttackerSlot] = savedAttacker;
    parties[kDefenderSlot] = savedDefender;
}

INT_PTR TestProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: {
        // In field order, attacker first: weapon 0, terrain 0, strength 10, losses 10 for both
        // sides.
        static constexpr int kFirstValues[8] = {0, 0, 10, 10, 0, 0, 10, 10};
        for (int i = 0; i < 8; ++i) SetDlgItemInt(dialog, 3563 + i, static_cast<UINT>(kFirstValues[i]), TRUE);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == kRunButton) Run(dialog);
        // Commands from other controls count as handled too, so Esc, which arrives as IDCANCEL,
        // does not close the dialog.
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowRealFightTest(HWND owner) {
    DialogBoxParam(nullptr, MAKEINTRESOURCE(kTestDialog), owner, TestProc, 0);
}
