// A script plays a person's turn through the windows: a few parties each walk a hex by clicks on
// the map view, then the tool window's phase-end button ends the phase; a frame that the turn
// alarm waits for is brought to the front, and the turn's notice in front is put away.
#include <gtest/gtest.h>

#include <vector>

#include "model/game_arenas.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/frame_activity.h"
#include "rules/income_notice.h"
#include "rules/turn_flow.h"
#include "shell/autopilot_turn.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "support/map_view_game.h"

namespace {

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

bool InBluesAction(int turn) {
    const MapHeader* h = GetMapHeader();
    return h->turn == turn && h->nationOnMove == 1 && h->phase == kPhaseAction;
}

TEST(AutopilotTurn, APersonsTurnWalksThreePartiesAndEndsThePhaseWithItsButton) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const int turn = GetMapHeader()->turn;
    std::vector<PartyRecord> before(GetPartyTable(), GetPartyTable() + 200);
    const int movesBefore = CountAutopilotMoves();
    for (int step = 0; step < 20 && InBluesAction(turn); ++step) {
        PlayAutopilotTurnStep();
        Pump();
    }
    EXPECT_FALSE(InBluesAction(turn)) << "the phase-end button ended Blue's action phase";
    EXPECT_EQ(CountAutopilotMoves() - movesBefore, 3);
    int walked = 0;
    for (int i = 0; i < 200; ++i) {
        const PartyRecord& now = GetPartyTable()[i];
        if (before[i].weapon == kNoIndex || (now.x == before[i].x && now.y == before[i].y)) continue;
        ++walked;
        EXPECT_EQ(GetCellTable()[now.y * kMapGrid + now.x].party, i) << "party " << i << " stands where it walked";
    }
    EXPECT_EQ(walked, 3);
}

TEST(AutopilotTurn, TheFrameIsBroughtToTheFrontAndANoticeInFrontIsPutAway) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    HWND other = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    ASSERT_FALSE(IsMainFrameActive());
    EXPECT_EQ(PlayAutopilotTurnStep(), 1);
    EXPECT_TRUE(IsMainFrameActive()) << "the person came to the window the alarm flashes";
    DestroyWindow(other);

    // The income notice at the start of a later turn: put away as with Escape (it closes by
    // itself only after its time, which the manual clock never lets pass).
    GetMapHeader()->turn = 2;
    GetMapHeader()->phase = kPhaseTurnStart;
    bool stepped = false;
    ScriptDialogStep([&](HWND) { stepped = PlayAutopilotTurnStep() == 1; });
    EXPECT_EQ(ShowPliceDialog(1), 1) << "closed by its own command, not left by the script";
    EXPECT_TRUE(stepped);
    GetMapHeader()->phase = kPhaseAction;
}

} // namespace
