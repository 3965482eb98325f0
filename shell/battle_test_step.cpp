// The battle-scene test command (40013) runs the test dialog of the battle displays.
#include "display/battle_test_dialog.h"
#include "shell/battle_test_step.h"
#include "shell/game_flow_parts.h"

void InstallBattleTestStep() {
    GameFlowParts parts = GetGameFlowParts();
    parts.showBattleTest = ShowRealFightTest;
    SetGameFlowParts(parts);
}
