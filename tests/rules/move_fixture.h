#pragma once
// A small game for the move rules: nation 1 a person here, nation 2 a computer enemy, an 8 x 8
// plain, a clean command state and reach grid, and no computer acting.
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

class MoveTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        Header().phase = 5;
        Header().gameStarted = 1;
        Header().viewingNation = 1;
        ResetMoveState(1);
        GetMoveProgress() = MoveProgress{};
        SetTargetMarking(0);
        ClearReachGrid(GetReachGrid());
        SetComputerActing(0);
        ClearAutoPlay();
    }
    // Gives `weapon`'s initial loadout these movement points and this fuel.
    void SetLoadout(uint16_t weapon, uint16_t move, uint16_t fuel) {
        LoadoutRecord& pack = Weapon(weapon).loadouts[Weapon(weapon).initialLoadout];
        pack.move = move;
        pack.fuel = fuel;
    }
    CommandState& State() { return GetCommandState(); }
};
