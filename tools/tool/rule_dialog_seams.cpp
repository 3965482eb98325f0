// The person's decisions inside a rule, in the headless tool: nobody is there to decide, so every
// dialog answers as cancelled (the tool runs its orders with the computer acting, which asks none).
#include <cstdint>

#include "rules/rule_dialogs.h"

uint16_t SelectArmamentPack(uint16_t) {
    return kDialogCancelled;
}
uint16_t SelectAttackWeapon(uint16_t, uint16_t, int) {
    return kDialogCancelled;
}
int SelectTargetKind() {
    return 0;
}
uint16_t ChooseCarrier() {
    return kDialogCancelled;
}
int SurrenderDialogBox(int, int) {
    return 0;
}
