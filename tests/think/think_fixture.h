#pragma once
// A small game for the computer player: nation 2 is the computer on move in its action phase,
// nation 1 a person's enemy (see OrderTest), the probe weapon moves like a tank, and the think
// state is fresh. Random draws can be scripted.
#include <deque>
#include <initializer_list>

#include "model/random_sources.h"
#include "tests/rules/order_fixture.h"
#include "think/think_letters.h"
#include "think/think_search.h"
#include "think/think_state.h"

class ThinkTest : public OrderTest {
  public:
    void SetUp() override;
    void TearDown() override;

    // A fresh n x n plain with nation 2 the computer on move and nation 1 a person's enemy.
    void FreshMap(int n);
    // The think list: these records, then zeros.
    void SetList(std::initializer_list<ThinkCommandRecord> commands);
    // A think run for the nation on move on the game's grid and work area.
    int Prepare();
    // The think state set up for the nation on move with `party` under the cursor, as when a
    // letter runs on it.
    void Focus(uint16_t party);
    // The next standard random values (0 once they are used up), and how many are left.
    static void ScriptRandom(std::initializer_list<int> values);
    static size_t ScriptLeft() { return Script().size(); }

    ThinkState& Think() { return GetThinkState(); }
    ReachCellRecord& Grid(int x, int y) { return ThinkCell(x, y); }

  private:
    static std::deque<int>& Script();
    static int ScriptedRandom();
};
