// A person plays on the map view through the platform's message path: a click on their party
// shows its range, a click on a reachable hex walks it there and a second click confirms it.
#include <gtest/gtest.h>

#include <cstring>

#include "display/map_view.h"
#include "display/view_cells.h"
#include "model/game_arenas.h"
#include "rules/command_state.h"
#include "rules/cell_party_index.h"
#include "rules/command_buttons.h"
#include "rules/dialogs/command_window.h"
#include "rules/flow_flags.h"
#include "rules/hex_geometry.h"
#include "rules/move_state.h"
#include "platform/win_messages.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/main_command_ids.h"
#include "shell/tool_window.h"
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

// Cancelling a pick leaves nothing to command: the command window goes and the tool window,
// with its phase-end button, takes presses again.
TEST(MapViewPlay, CancellingAPickHidesTheCommandWindowAndFreesTheToolWindow) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const uint16_t party = MapViewGame::FirstBlueParty();
    ASSERT_NE(party, kNoIndex);
    HWND tool = GetChildWindow(WIN_TOOL);
    ASSERT_NE(tool, nullptr);
    MapViewGame::ClickHex(GetPartyTable()[party].x, GetPartyTable()[party].y);
    ASSERT_EQ(GetCommandState().selection, uint32_t{kSelectParty});
    ASSERT_TRUE(IsWindowVisible(GetCommandWindow()));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tool, IDC_TOOL_PHASEEND))) << "the tool waits while a party is picked";

    SendMessage(GetCommandWindow(), WM_COMMAND, IDC_CMD_CANCEL, 0);
    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing});
    EXPECT_FALSE(IsWindowVisible(GetCommandWindow()));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tool, IDC_TOOL_PHASEEND)));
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

namespace {

constexpr int kFirstArmamentButtonId = 3578; // the weapon selection dialog's first armament

// An attack through the command window: the person picks a party, presses the battle button
// and clicks the enemy next to it; the battle is fought and both parties carry its outcome.
TEST(MapViewPlay, AnAttackThroughTheCommandWindowFightsTheBattle) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const uint16_t party = MapViewGame::FirstBlueParty();
    PartyRecord& attacker = GetPartyTable()[party];
    const int x = attacker.x;
    const int y = attacker.y;
    // A Red party of the same weapon on an empty neighbour, in Blue's sight.
    int ex = -1;
    int ey = -1;
    for (int d = 0; d < 6 && ex < 0; ++d) {
        int nx = 0;
        int ny = 0;
        GetHexNeighbour(x, y, d, &nx, &ny);
        if (nx >= 0 && GetCellTable()[ny * kMapGrid + nx].party == kNoIndex &&
            GetCellTable()[ny * kMapGrid + nx].siteOwner == 5) {
            ex = nx;
            ey = ny;
        }
    }
    ASSERT_GE(ex, 0);
    uint16_t enemy = kNoIndex;
    for (uint16_t i = 200; i < 400 && enemy == kNoIndex; ++i)
        if (GetPartyTable()[i].weapon == kNoIndex) enemy = i;
    ASSERT_NE(enemy, kNoIndex);
    PartyRecord& defender = GetPartyTable()[enemy];
    defender = attacker;
    std::memcpy(defender.name, "Target          ", 16);
    defender.x = static_cast<uint16_t>(ex);
    defender.y = static_cast<uint16_t>(ey);
    defender.status = 0;
    defender.cargoCount = 0;
    defender.carrier = kNoIndex;
    for (uint16_t& c : defender.cargo) c = kNoIndex;
    CellRecord& cell = GetCellTable()[ey * kMapGrid + ex];
    cell.party = enemy;
    for (uint16_t& w : cell.sightMask) w |= 0x1;
    RebuildCellPartyIndex();
    const int before = attacker.strength + defender.strength;
    const uint16_t attackerExperience = attacker.experience;

    MapViewGame::ClickHex(x, y);
    ASSERT_EQ(GetCommandState().actingParty, party);
    ASSERT_NE(GetButtonState(IDC_CMD_BATTLE - IDC_CMD_BATTLE), kButtonDisabled) << "the battle button is offered";
    SendMessage(GetCommandWindow(), WM_COMMAND, IDC_CMD_BATTLE, 0);
    EXPECT_EQ(GetCommandState().pending, uint32_t{kBattleCommand});
    EXPECT_TRUE(GetViewCell(ex, ey)->flags & kViewTargetMark) << "the enemy is marked as a target";
    // The weapon selection asks which armament fires: the first one offered.
    ScriptDialogStep([](HWND dialog) {
        for (int id = kFirstArmamentButtonId; id < kFirstArmamentButtonId + 4; ++id)
            if (IsWindowEnabled(GetDlgItem(dialog, id))) {
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
                return;
            }
    });
    MapViewGame::ClickHex(ex, ey);

    EXPECT_EQ(GetCommandState().selection, uint32_t{kSelectNothing}) << "the order is done";
    const int after = (attacker.weapon != kNoIndex ? attacker.strength : 0) +
                      (defender.weapon != kNoIndex ? defender.strength : 0);
    EXPECT_TRUE(after < before || attacker.experience != attackerExperience) << "the battle left its mark";
    EXPECT_TRUE(attacker.weapon == kNoIndex || (attacker.status & kPartyActed)) << "the attacker has acted";

    // The person goes on: the tool window takes presses again, and the next party picked
    // brings the command window back.
    HWND tool = GetChildWindow(WIN_TOOL);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tool, IDC_TOOL_PHASEEND))) << "the tool window is usable after the battle";
    const uint16_t next = MapViewGame::FirstBlueParty();
    ASSERT_NE(next, kNoIndex);
    MapViewGame::ClickHex(GetPartyTable()[next].x, GetPartyTable()[next].y);
    ASSERT_EQ(GetCommandState().actingParty, next);
    EXPECT_TRUE(IsWindowVisible(GetCommandWindow())) << "the command window opens for the next party";
}

} // namespace
