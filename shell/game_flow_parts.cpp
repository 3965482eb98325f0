#include "shell/game_flow_parts.h"

#include "shell/game_state_words.h"

namespace {
GameFlowParts gParts;
} // namespace

const GameFlowParts& GetGameFlowParts() { return gParts; }
void SetGameFlowParts(const GameFlowParts& parts) { gParts = parts; }

int ConfirmGameClose(HWND owner, int command) {
    if (!IsGameActive() && !IsGameOpen()) return 1; // nothing to save
    return gParts.saveGameWithConfirm == nullptr ? 1 : gParts.saveGameWithConfirm(owner, command);
}
