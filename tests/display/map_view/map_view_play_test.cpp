// A person plays on the map view through the platform's message path: a click on their party
// shows its range, a click on a reachable hex walks it there and a second click confirms it.
#include <gtest/gtest.h>

#include "display/map_view.h"
#include "display/view_cells.h"
#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/move_state.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "shell/main_command_ids.h"
#include "support/map_view_game.h"
#include "think/think_state.h"

namespace {

// A hex the last range computation reached, other than (x, y), with no party on it.
bool FindReachableHex(int x, int y, int* tx, int* ty) {
    for (int ry = 0; ry < kMapGrid; ++ry)
        for (int rx = 0; rx < kMapGrid; ++rx) {
            if ((rx == x && ry == y) || !IsReachable(rx, ry)) continue;
            if (GetCellTable()[ry * kMapGrid + rx].party != kNoIndex) continue;
            *tx = rx;
            *ty = ry;
            return true;
        }
    return false;
}

TEST(MapViewPlay, AClickOnAPartyShowsItsRangeAndAClickOnAReachableHexMovesItThere) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const uint16_t party = MapViewGame::FirstBlueParty();
    ASSERT_NE(party, kNoIndex);
    const int x = GetPartyTable()[party].x;
    const int y = GetPartyTable()[party].y;

    MapViewGame::ClickHex(x, y);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectParty});
    EXPECT_EQ(GetCommandState().actingParty, party);
    int inReach = 0;
    for (int i = 0; i < kMapGrid * kMapGrid; ++i) inReach += (GetViewCellTable()[i].flags & kViewInReach) != 0;
    EXPECT_GT(inReach, 1) << "the range is shown on the map";

    int tx = 0;
    int ty = 0;
    ASSERT_TRUE(FindReachableHex(x, y, &tx, &ty));
    MapViewGame::ClickHex(tx, ty);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectDestination});
    EXPECT_EQ(GetCellTable()[ty * kMapGrid + tx].party, party) << "it walked there";
    EXPECT_EQ(GetCellTable()[y * kMapGrid + x].party, kNoIndex);

    MapViewGame::ClickHex(tx, ty);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing}) << "the second click confirms the move";
    EXPECT_EQ(GetPartyTable()[party].x, tx);
    EXPECT_EQ(GetPartyTable()[party].y, ty);
    EXPECT_TRUE(GetPartyTable()[party].status & kPartyActed);
}

TEST(MapViewPlay, ClicksOffTheMapOrWhileTheComputerActsChangeNothing) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const CommandState before = GetCommandState();
    SendMessage(GetViewCanvas(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 30)); // odd row's left half-cell
    EXPECT_EQ(GetCommandState().selection, before.selection);
    const uint16_t party = MapViewGame::FirstBlueParty();
    SetComputerActing(1);
    MapViewGame::ClickHex(GetPartyTable()[party].x, GetPartyTable()[party].y);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing});
    SetComputerActing(0);
}

} // namespace

namespace {

// The person ends the action phase from the menu command; the computer nations play their
// phases through think steps, as the idle loop runs them, and the next turn comes back to Blue.
TEST(MapViewPlay, EndingThePhaseLetsTheComputerPlayAndHandsTheNextTurnBack) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const int turn = GetMapHeader()->turn;
    SendMessage(game.Frame(), WM_COMMAND, IDM_END_PHASE, 0);
    bool computerPlayed = false;
    for (int step = 0; step < 200000; ++step) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        const MapHeader* h = GetMapHeader();
        if (!IsComputerActing() && h->nationOnMove == 1 && h->phase == 5 && h->turn == turn + 1) break;
        if (IsComputerActing()) {
            computerPlayed = true;
            ThinkStep();
        }
    }
    EXPECT_TRUE(computerPlayed);
    EXPECT_EQ(GetMapHeader()->turn, turn + 1);
    EXPECT_EQ(GetMapHeader()->nationOnMove, 1);
    EXPECT_EQ(GetMapHeader()->phase, 5);
    EXPECT_FALSE(IsComputerActing());
    EXPECT_NE(GetViewCanvas(), nullptr) << "the map view stays open for the person";
}

} // namespace
