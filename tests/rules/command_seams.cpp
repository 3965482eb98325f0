// Test definitions of the display, sound, relay and dialog calls that moves and commands make:
// each is logged, and the dialogs answer from Seams().dialogAnswers.
#include <string>

#include "rules/command_window_display.h"
#include "rules/hex_repaint.h"
#include "rules/map_redraw.h"
#include "rules/order_relay.h"
#include "rules/party_sound.h"
#include "rules/rule_dialogs.h"
#include "tests/rules/rule_seams.h"

namespace {
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
int NextAnswer(const std::string& call) {
    Log(call);
    if (Seams().dialogAnswers.empty()) return kDialogCancelled;
    const int answer = Seams().dialogAnswers.front();
    Seams().dialogAnswers.pop_front();
    return answer;
}
} // namespace

void PlayPartySound(int on, uint16_t weapon) {
    Log("party sound " + std::to_string(on) + " " + std::to_string(weapon));
}
void RepaintHexSite(int x, int y) {
    Log("repaint site " + std::to_string(x) + "," + std::to_string(y));
}
void RedrawViewMap() {
    Log("redraw map");
}
void ShowCommandWindow(int show) {
    Log("command window " + std::to_string(show));
}
void EnableToolAndCommand(int enable, int myTurnCheck) {
    Log("tool and command " + std::to_string(enable) + " " + std::to_string(myTurnCheck));
}
void RepaintCommandWindow() {
    Log("repaint command window");
}
void RelayOrder() {
    Log("relay order");
}

uint16_t SelectArmamentPack(uint16_t party) {
    return static_cast<uint16_t>(NextAnswer("dialog armament pack " + std::to_string(party)));
}
uint16_t SelectAttackWeapon(uint16_t attacker, uint16_t target, int mode) {
    return static_cast<uint16_t>(NextAnswer("dialog attack weapon " + std::to_string(attacker) + " " +
                                            std::to_string(target) + " " + std::to_string(mode)));
}
int SelectTargetKind() {
    const int answer = NextAnswer("dialog target kind");
    return answer == kDialogCancelled ? 0 : answer;
}
uint16_t ChooseCarrier() {
    return static_cast<uint16_t>(NextAnswer("dialog carrier"));
}
int SurrenderDialogBox(int nationOnMove, int nation) {
    const int answer =
        NextAnswer("dialog surrender " + std::to_string(nationOnMove) + " " + std::to_string(nation));
    return answer == kDialogCancelled ? 0 : answer;
}
