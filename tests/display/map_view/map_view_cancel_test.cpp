// A person picks a party on the map and changes their mind: each way of cancelling steps back,
// and once no party is picked the command window is gone and the tool window takes presses.
#include <gtest/gtest.h>

#include <functional>

#include "display/map_view.h"
#include "model/game_arenas.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/dialogs/command_window.h"
#include "rules/hex_geometry.h"
#include "rules/move_state.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/tool_window.h"
#include "support/map_view_game.h"

namespace {

// Sends Win32 messages to the windows of a running game and, after each cancel, checks the command
// state, the command window and the tool window. Picks go through MapViewGame::ClickHex; cancels
// go through a right click on the canvas, a right release on the command window or its cancel
// button. The first test tries these ways in turn, the second walks the party first, so that it
// takes two cancels to drop it. The tool window counts as usable when it exists and its phase-end
// button is enabled.
bool ToolWindowUsable() {
    HWND tool = GetChildWindow(WIN_TOOL);
    return tool != nullptr && IsWindowEnabled(GetDlgItem(tool, IDC_TOOL_PHASEEND));
}

void RightClickOnMap() {
    SendMessage(GetViewCanvas(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
    SendMessage(GetViewCanvas(), WM_RBUTTONUP, 0, MAKELPARAM(40, 40));
}

void RightClickOnCommandWindow() { SendMessage(GetCommandWindow(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5)); }

void PressCancelButton() { SendMessage(GetCommandWindow(), WM_COMMAND, IDC_CMD_CANCEL, 0); }

// Clicks Blue's first free party; answers it.
uint16_t PickAParty() {
    // With no free party nothing is clicked and kNoIndex goes back, so a caller has to check the
    // result before it indexes the party table with it.
    const uint16_t party = MapViewGame::FirstBlueParty();
    if (party != kNoIndex) MapViewGame::ClickHex(GetPartyTable()[party].x, GetPartyTable()[party].y);
    return party;
}

TEST(MapViewCancel, EveryWayOfCancellingAPickLeavesNoCommandWindowAndAUsableToolWindow) {
    const struct {
        const char* way;
        std::function<void()> cancel;
    } ways[] = {
        {"right click on the map", RightClickOnMap},
        {"right click on the command window", RightClickOnCommandWindow},
        {"cancel button", PressCancelButton},
    };
    for (const auto& w : ways) {
        // A new game for each way, so no pick or window state of one way's game is carried into
        // the next check.
        MapViewGame game;
        ASSERT_TRUE(game.Begun());
        ASSERT_NE(PickAParty(), kNoIndex) << w.way;
        ASSERT_EQ(GetCommandState().selection, uint32_t{kSelectParty}) << w.way;
        ASSERT_TRUE(IsWindowVisible(GetCommandWindow())) << w.way;
        ASSERT_FALSE(ToolWindowUsable()) << w.way << ": the tool window waits while a party is commanded";

        w.cancel();
        EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing}) << w.way;
        EXPECT_FALSE(IsWindowVisible(GetCommandWindow())) << w.way << ": no party is left to command";
        EXPECT_TRUE(ToolWindowUsable()) << w.way;

        PickAParty();
        EXPECT_TRUE(IsWindowVisible(GetCommandWindow())) << w.way << ": the next pick brings it back";
        w.cancel(); // the move state outlives the game
    }
}

TEST(MapViewCancel, CancellingAWalkKeepsThePartyPickedUntilTheSecondCancel) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const uint16_t party = PickAParty();
    ASSERT_NE(party, kNoIndex);
    // Cells are numbered row by row, y * kMapGrid + x; the search below turns a cell number back
    // into x with % and into y with /.
    const int source = GetPartyTable()[party].y * kMapGrid + GetPartyTable()[party].x;
    int tx = -1;
    int ty = -1;
    // Stops at the first reachable hex that is empty and is not the party's own, since tx < 0
    // fails as soon as one is found.
    for (int i = 0; i < kMapGrid * kMapGrid && tx < 0; ++i)
        if (i != source && IsReachable(i % kMapGrid, i / kMapGrid) && GetCellTable()[i].party == kNoIndex) {
            tx = i % kMapGrid;
            ty = i / kMapGrid;
        }
    ASSERT_GE(tx, 0);
    MapViewGame::ClickHex(tx, ty);
    ASSERT_EQ(GetCommandState().selection, uint32_t{kSelectDestination});

    // This cancel undoes the walk alone: the selection falls from kSelectDestination to
    // kSelectParty, so the tool window still has to wait.
    RightClickOnMap();
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectParty}) << "back on its source";
    EXPECT_TRUE(IsWindowVisible(GetCommandWindow())) << "the party is still picked";
    EXPECT_FALSE(ToolWindowUsable());

    RightClickOnMap();
    EXPECT_FALSE(IsWindowVisible(GetCommandWindow()));
    EXPECT_TRUE(ToolWindowUsable());
}

} // namespace
