// The main menu's items for each state of the game.
#include <gtest/gtest.h>

#include <set>

#include "shell/main_command_ids.h"
#include "shell/main_menu_state.h"

namespace {

// Gives the first state with the id. A missing id is reported as a failure, and the blank,
// disabled state returned lets the test go on to its other checks.
MenuItemState Item(const std::vector<MenuItemState>& states, int id) {
    for (const MenuItemState& s : states)
        if (s.id == id) return s;
    ADD_FAILURE() << "no state for item " << id;
    return {id, false, false, 0};
}

// The baseline that the tests vary: a person's nation on move, played on this computer, with the
// map in cells of 32. Every other input keeps its default.
MainMenuInputs LocalGame(int phase) {
    MainMenuInputs in;
    in.gameActive = true;
    in.gameOpen = true;
    in.firstPersonOnMove = true;
    in.onMovePlayedHere = true;
    in.phase = phase;
    in.viewCellSize = 32;
    return in;
}

// Item stops at the first match, so a second entry for the same id would go unnoticed in the other
// tests; insert reports it by returning false.
TEST(MainMenuState, EachItemAppearsOnce) {
    const auto states = ComputeMainMenuState(LocalGame(5));
    std::set<int> ids;
    for (const MenuItemState& s : states) EXPECT_TRUE(ids.insert(s.id).second) << s.id;
}

// Most rows change the baseline by one thing, so the columns that differ show what it governs. A
// minimised frame, for example, turns off only the sixth column, IDM_ZOOM, and phase 1 greys the
// first four: new, open, save and settings.
TEST(MainMenuState, ItemsPerGameState) {
    MainMenuInputs noGame;
    MainMenuInputs net;
    net.netGame = true;
    MainMenuInputs computer = LocalGame(5);
    computer.computerActing = true;
    MainMenuInputs otherPhase = LocalGame(1);
    MainMenuInputs otherNation = LocalGame(5);
    otherNation.firstPersonOnMove = false;
    otherNation.onMovePlayedHere = false;
    MainMenuInputs iconic = LocalGame(5);
    iconic.frameIconic = true;

    struct Row {
        const char* name;
        MainMenuInputs in;
        // 2002 2003 2004 2007 2010 2012 2014 2022 2030 2031 40007
        bool expected[11];
    } rows[] = {
        {"no game", noGame, {1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0}},
        {"network game", net, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"person's action phase", LocalGame(5), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"computer acting", computer, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
        {"turn start phase", otherPhase, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}},
        {"another nation on move", otherNation, {0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0}},
        {"frame minimised", iconic, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0}},
    };
    // In the order of the columns above; a new column needs its id at the same position here, and
    // both array sizes and the loop's limit raised.
    const int ids[11] = {IDM_NEW_GAME, IDM_OPEN_GAME, IDM_SAVE_GAME, IDM_SETTINGS, IDM_NEXT_PARTY, IDM_ZOOM,
                         IDM_END_PHASE, IDM_NATION_WINDOW, IDM_TOOL_WINDOW, IDM_HQ_WINDOW, IDM_CHAT};
    for (const Row& row : rows) {
        const auto states = ComputeMainMenuState(row.in);
        for (int i = 0; i < 11; ++i) EXPECT_EQ(Item(states, ids[i]).enabled, row.expected[i]) << row.name << ", item " << ids[i];
    }
}

// A check needs both the window's flag and an enabled item: the status table's flag stays set
// throughout, yet its check goes when the nation on move is not played here.
TEST(MainMenuState, ChecksFollowTheWindowsOnlyWhileEnabled) {
    MainMenuInputs in = LocalGame(5);
    in.weaponWindow = true;
    in.toolOpen = true;
    in.hexFrameOn = true;
    in.statusTable = true;
    auto states = ComputeMainMenuState(in);
    EXPECT_TRUE(Item(states, IDM_WEAPON_WINDOW).checked);
    EXPECT_TRUE(Item(states, IDM_TOOL_WINDOW).checked);
    EXPECT_TRUE(Item(states, IDM_HEX_FRAME).checked);
    EXPECT_TRUE(Item(states, IDM_STATUS_TABLE).checked);
    EXPECT_FALSE(Item(states, IDM_TERRAIN_WINDOW).checked);
    // Another nation on move: the status table is greyed and so not checked.
    in.onMovePlayedHere = false;
    states = ComputeMainMenuState(in);
    EXPECT_FALSE(Item(states, IDM_STATUS_TABLE).checked);
}

// The zoom item offers the other view: cells of 32 give the wide view's text, cells of 16 the
// close view's. A size of 0, or phase 2 for the phase end item, gives the text id 0.
TEST(MainMenuState, ZoomAndPhaseTexts) {
    MainMenuInputs in = LocalGame(5);
    auto states = ComputeMainMenuState(in);
    EXPECT_EQ(Item(states, IDM_ZOOM).textId, kTextWideView);
    EXPECT_EQ(Item(states, IDM_END_PHASE).textId, kTextEndAction);
    in.viewCellSize = 16;
    in.phase = 6;
    states = ComputeMainMenuState(in);
    EXPECT_EQ(Item(states, IDM_ZOOM).textId, kTextCloseView);
    EXPECT_EQ(Item(states, IDM_END_PHASE).textId, kTextEndTurnPhase);
    in.viewCellSize = 0;
    in.phase = 2;
    states = ComputeMainMenuState(in);
    EXPECT_EQ(Item(states, IDM_ZOOM).textId, 0);
    EXPECT_EQ(Item(states, IDM_END_PHASE).textId, 0);
}

} // namespace
