// Test definitions of the functions the rules call in the layers above them.
#include "tests/rules/rule_seams.h"

#include "model/startup_message.h"
#include "rules/capital_positions.h"
#include "rules/game_over.h"
#include "rules/game_result.h"
#include "rules/label_reset.h"
#include "rules/net_mode.h"

RuleSeamLog& Seams() {
    static RuleSeamLog log;
    return log;
}

void SetGameOver() {
    Seams().calls.push_back("game over");
}
void SetGameResult(int result) {
    Seams().calls.push_back("result " + std::to_string(result));
}
void SetCapitalPositions() {
    Seams().calls.push_back("capital positions");
}
void ClearAllLabels() {
    Seams().calls.push_back("clear labels");
}
void ClearSiteLabelFlags() {
    Seams().calls.push_back("clear site label flags");
}
int IsSingleGame() {
    return Seams().singleGame;
}
int GetOwnPlayerNo() {
    return Seams().ownPlayerNo;
}
void ShowStartupMessage(const char* text, const char*) {
    Seams().calls.push_back(std::string("message ") + text);
}
