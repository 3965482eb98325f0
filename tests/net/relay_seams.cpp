// What the relay and the transfer ask of the shell, the map view and the computer player in their
// tests beyond the rules' seams: the game-over mark, the blink of a refused hex, the replenish
// dialog and the file error box (logged), and a think step that does nothing.
#include <string>

#include "rules/game_over.h"
#include "rules/hex_blink.h"
#include "rules/replenish_dialog.h"
#include "scenario/file_error_box.h"
#include "tests/rules/rule_seams.h"

void MarkGameOver() { Seams().calls.push_back("mark game over"); }
void BlinkHex(int x, int y, int) { Seams().calls.push_back("blink " + std::to_string(x) + "," + std::to_string(y)); }
int ShowReplenishDialog(const ReplenishRequest&) {
    Seams().calls.push_back("replenish dialog");
    return 0;
}
int ThinkStep() { return 0; }
void ShowFileErrorBox(int stringId, const char*) { Seams().calls.push_back("file error " + std::to_string(stringId)); }
