// Test definitions of the calls that the command window and the rule dialogs answer in the
// program: the repaint of the command window is logged, the dialogs answer from
// Seams().dialogAnswers. (The offscreen tests of those windows have the real ones.)
#include <string>

#include "rules/command_window_display.h"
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

void RepaintCommandWindow() {
    Log("repaint command window");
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
