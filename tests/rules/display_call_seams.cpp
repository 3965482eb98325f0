// Test definitions of the display, sound and relay calls that moves and commands make, each
// logged. The offscreen tests of the rules' windows use them too.
#include <string>

#include "rules/command_window_display.h"
#include "rules/hex_repaint.h"
#include "rules/map_redraw.h"
#include "rules/party_sound.h"
#include "tests/rules/rule_seams.h"

namespace {
void Log(const std::string& call) {
    Seams().calls.push_back(call);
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
