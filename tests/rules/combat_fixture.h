#pragma once
// Combat on the tiny map: two hostile nations, a terrain table of the test's own, and the
// standard generator answering from a script so that every draw is known.
#include <array>
#include <deque>

#include "model/random_sources.h"
#include "rules/combat.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

// The standard generator's next answers, and how many values were drawn.
struct ScriptedRandom {
    std::deque<int> values; // answered in order; 0 once they run out
    int draws = 0;
    static ScriptedRandom& Get() {
        static ScriptedRandom script;
        return script;
    }
    static int Next() {
        ScriptedRandom& s = Get();
        ++s.draws;
        if (s.values.empty())
            return 0;
        const int v = s.values.front();
        s.values.pop_front();
        return v;
    }
};

class CombatTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        terrain_.fill(TerrainTypeRecord{});
        terrain_[1].defence[2] = 5; // plains: ground parties get 5, doubled against ground fire
        SetTerrainTypeTable(terrain_.data());
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        for (uint16_t w : {kJet, kHeli, kTank, kFrigate})
            Weapon(w).defence[2] = 15;
        ScriptedRandom::Get() = ScriptedRandom{};
        SetStandardRandomForTest(&ScriptedRandom::Next);
        ResetFixedPercent();
    }
    void TearDown() override {
        SetStandardRandomForTest(nullptr);
        SetSkipReachCheckFlag(0);
        SetNoKillsCapFlag(0);
        TinyMapTest::TearDown();
    }
    void Script(std::initializer_list<int> values) { ScriptedRandom::Get().values = values; }
    int Draws() const { return ScriptedRandom::Get().draws; }

    // Runs the computation with the attacker firing `slot`; answers its result.
    int Fight(uint16_t attacker, uint16_t defender, uint8_t slot, int noChecks = 0, int fixedRange = 0) {
        a = CombatResult{};
        d = CombatResult{};
        a.slot = slot;
        return CalcCombatResult(noChecks, attacker, defender, &a, &d, fixedRange);
    }
    CombatResult a{};
    CombatResult d{};

  private:
    std::array<TerrainTypeRecord, kTerrainTypeCount> terrain_{};
};
