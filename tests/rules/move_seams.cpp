// Test definitions of the calls the move rules and orders make to show or send something: each
// is logged in Seams().calls.
#include <string>

#include "rules/encounter_notice.h"
#include "rules/fall_notice.h"
#include "rules/order_send.h"
#include "rules/think_window_close.h"
#include "rules/walk_display.h"
#include "tests/rules/rule_seams.h"

namespace {
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
} // namespace

int ShowFallDialog(uint16_t party, int autoClose) {
    Log("fall dialog " + std::to_string(party) + " " + std::to_string(autoClose));
    return 0;
}
void RedrawViewCell(int x, int y) {
    Log("redraw cell " + std::to_string(x) + "," + std::to_string(y));
}
void ShowEncounterNotice(const char* enemyWeaponName) {
    Log(std::string("encounter notice ") + enemyWeaponName);
}
int SendGameOverIfSet() {
    Log("send game over");
    return 0;
}
void CloseThinkProgressWindow() {
    Log("close think window");
}
