#include "shell/game_flow_parts.h"

namespace {
GameFlowParts gParts;
} // namespace

const GameFlowParts& GetGameFlowParts() { return gParts; }
void SetGameFlowParts(const GameFlowParts& parts) { gParts = parts; }

int ConfirmGameClose(HWND owner, int command) {
    return gParts.saveGameWithConfirm == nullptr ? 1 : gParts.saveGameWithConfirm(owner, command);
}
