#include "shell/autopilot_turn.h"

#include <set>

#include "display/map_view.h"
#include "model/game_arenas.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/dialogs/command_window.h"
#include "rules/flow_flags.h"
#include "rules/frame_activity.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/turn_flow.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/tool_window.h"

namespace {

constexpr int kMovesPerTurn = 3;
constexpr int kEndRetrySteps = 20; // a press the phase did not follow is given again
constexpr uint16_t kNotMovable = kPartyActed | kPartyHeld | kPartyDisabled | kPartyNotOnMap | kPartySiteBound;

// The phase being played: its key, the moves made and the parties that could not move.
struct TurnScript {
    int key = -1;
    int moves = 0;
    int sinceEnd = -1; // steps since the phase-end press, -1 before it
    std::set<uint16_t> tried;
};
TurnScript gTurn;
int gMoves = 0;

bool IsFreeGround(int x, int y) {
    const CellRecord* cell = GetCellPtr(x, y);
    return cell != nullptr && cell->party == kNoIndex && cell->site >= kSiteCount && IsReachable(x, y);
}

// The next party of `nation` that stands on its own and has not acted, not tried yet.
uint16_t NextParty(int nation) {
    const PartyRecord* parties = GetPartyTable();
    for (uint16_t i = static_cast<uint16_t>((nation - 1) * 200); i < nation * 200; ++i) {
        const PartyRecord& p = parties[i];
        if (p.weapon == kNoIndex || p.x >= kMapGrid || (p.status & kNotMovable) || gTurn.tried.count(i)) continue;
        const CellRecord* cell = GetCellPtr(p.x, p.y);
        if (cell != nullptr && cell->party == i) return i;
    }
    return kNoIndex;
}

void CancelPick() {
    if (HWND command = GetCommandWindow()) SendMessage(command, WM_COMMAND, IDC_CMD_CANCEL, 0);
}

// Picks `party`, walks it one hex (the side turning with the turn) and confirms; 1 when it moved.
bool MoveOneHex(uint16_t party, int turn) {
    const PartyRecord& p = GetPartyTable()[party];
    const int x = p.x;
    const int y = p.y;
    ClickViewHex(x, y);
    const CommandState& state = GetCommandState();
    if (state.selection != kSelectParty || state.actingParty != party) {
        CancelPick();
        return false;
    }
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        const int tx = x + steps[(k + turn) % 4][0];
        const int ty = y + steps[(k + turn) % 4][1];
        if (!IsFreeGround(tx, ty)) continue;
        ClickViewHex(tx, ty);
        if (GetCommandState().selection != kSelectDestination) break;
        ClickViewHex(tx, ty);
        return GetCommandState().selection == kSelectNothing && (GetPartyTable()[party].status & kPartyActed) != 0;
    }
    CancelPick();
    return false;
}

void PressPhaseEndButton() {
    HWND tool = GetChildWindow(WIN_TOOL);
    HWND button = tool != nullptr ? GetDlgItem(tool, IDC_TOOL_PHASEEND) : nullptr;
    if (button == nullptr || !IsWindowEnabled(button)) return;
    // Posted: whatever the end of the phase opens runs after this step.
    PostMessage(tool, WM_COMMAND, MAKEWPARAM(IDC_TOOL_PHASEEND, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    gTurn.sinceEnd = 0;
}

} // namespace

int PlayAutopilotTurnStep() {
    const MapHeader* header = GetMapHeader();
    if (header == nullptr || !IsHumanNation(header->nationOnMove)) return 0;
    HWND frame = GetChildWindow(WIN_MAIN);
    if (frame == nullptr) return 0;
    if (!IsMainFrameActive()) {
        // The turn alarm flashes the caption until the person comes to the window.
        SetActiveWindow(frame);
        return 1;
    }
    HWND front = GetActiveWindow();
    if (header->phase < kPhaseAction && front != frame && GetWindow(front, GW_OWNER) == frame) {
        // The notice the turn opens with (funds and income) is read and put away.
        PostMessage(front, WM_COMMAND, IDCANCEL, 0);
        return 1;
    }
    if (header->phase != kPhaseAction || IsComputerActing() || IsNetBusy() ||
        GetCommandState().selection != kSelectNothing)
        return 0;
    const int key = header->turn * 8 + header->nationOnMove;
    if (gTurn.key != key) {
        gTurn = TurnScript{};
        gTurn.key = key;
    }
    if (gTurn.sinceEnd >= 0 && ++gTurn.sinceEnd < kEndRetrySteps) return 0;
    while (gTurn.moves < kMovesPerTurn) {
        const uint16_t party = NextParty(header->nationOnMove);
        if (party == kNoIndex) break;
        if (MoveOneHex(party, header->turn)) {
            ++gTurn.moves;
            ++gMoves;
            return 1;
        }
        gTurn.tried.insert(party);
    }
    PressPhaseEndButton();
    return 1;
}

int CountAutopilotMoves() { return gMoves; }
