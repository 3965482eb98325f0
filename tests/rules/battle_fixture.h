#pragma once
// Battles on the tiny map: the combat fixture with no acting party, the battle displays
// answering from BattleSeams(), and helpers to read statistics and snapshot the game.
#include <cstring>
#include <vector>

#include "rules/battle.h"
#include "rules/battle_record.h"
#include "rules/command_state.h"
#include "rules/turn_stats.h"
#include "tests/rules/battle_seams.h"
#include "tests/rules/combat_fixture.h"

class BattleTest : public CombatTest {
  public:
    void SetUp() override {
        CombatTest::SetUp();
        BattleSeams() = BattleSeamLog{};
        GetCommandState().actingParty = kNoIndex;
        for (uint16_t w : {kJet, kHeli, kTank, kTruck, kRifles, kHovercraft, kFrigate, kSubmarine})
            Weapon(w).armaments[0].range = 3;
    }
    // This turn's statistics of nation 1 to 4.
    TurnStatsRecord Stats(int nation) { return *GetTurnStatsRecord(nation, Header().turn); }
    // Advances the fixed sequence by `count` values.
    static void SkipFixed(int count) {
        for (int i = 0; i < count; ++i)
            NextFixedPercent();
    }
    // The party table, cells and statistics as bytes, to compare whole states.
    static std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> bytes;
        Append(bytes, GetPartyTable(), kPartyCount * sizeof(PartyRecord));
        Append(bytes, GetCellTable(), kMapGrid * kMapGrid * sizeof(CellRecord));
        Append(bytes, GetSiteTable(), kSiteCount * sizeof(SiteRecord));
        Append(bytes, GetTurnStatsTable(), kNationCount * kTurnStatsTurns * sizeof(TurnStatsRecord));
        return bytes;
    }

  private:
    static void Append(std::vector<uint8_t>& bytes, const void* block, size_t size) {
        const auto* p = static_cast<const uint8_t*>(block);
        bytes.insert(bytes.end(), p, p + size);
    }
};
