#pragma once
// The decisions a person takes inside a rule, each a small modal dialog over the main frame.
// Defined with the rule dialogs; tests answer them from a script.
#include <cstdint>

inline constexpr uint16_t kDialogCancelled = 0xFFFF;

// The loadout `party` is to carry: 0 to 3, or kDialogCancelled.
uint16_t SelectArmamentPack(uint16_t party);
// The armament slot 0 to 3 that `attacker` fires at `target` (0xFFFF: at the building on the
// command state's target party hex); `mode` 0 battle, 1 fire. kDialogCancelled for cancel.
uint16_t SelectAttackWeapon(uint16_t attacker, uint16_t target, int mode);
// 1 to fire at the building, 0 at the party on the hex.
int SelectTargetKind();
// The carrier the acting party boards, among the parties on the command hex and in its site;
// kDialogCancelled for cancel.
uint16_t ChooseCarrier();
// 1 when the person of `nationOnMove` accepts the surrender of `nation`.
int SurrenderDialogBox(int nationOnMove, int nation);
