// One combat computation as the computer player's target scoring runs it thousands of times a
// turn: two adjacent parties with counter-fire, four own parties around the defender for the
// support count, a full party table. Goals: at most 1 us for ordinary fire; at most 2 us for
// electronic-warfare fire, which looks through all 800 parties for the nearest cover. (A game on
// this machine: the network layer's answers are those of sighting_bench.cpp.)
#include <benchmark/benchmark.h>

#include "model/game_arenas.h"
#include "model/terrain_table.h"
#include "rules/combat.h"

namespace {

constexpr uint16_t kTankWeapon = 3;
constexpr uint16_t kJamWeapon = 4;

bool MakeBattlefield(uint16_t fireKind) {
    if (!AllocGameArenas())
        return false;
    SetTerrainTypeTable(GetBuiltInTerrainTable());
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord* cell = GetCellPtr(x, y);
            cell->terrain = 1;
            cell->party = kNoIndex;
            cell->site = kNoIndex;
        }
    }
    NationRecord* nations = GetNationTable();
    for (int n = 0; n < kNationCount; ++n) {
        nations[n].controller = kControllerComputer;
        nations[n].allianceMask = static_cast<uint16_t>(1u << n);
    }
    WeaponRecord* weapons = GetWeaponTable();
    for (uint16_t w : {kTankWeapon, kJamWeapon}) {
        WeaponRecord& weapon = weapons[w];
        weapon.moveType = 2;
        weapon.targetClass = 2;
        weapon.classCode = w == kJamWeapon ? 5 : 17;
        weapon.defence[2] = 15;
        for (int j = 0; j < 4; ++j)
            weapon.armaments[j].kind = 0xFFFF;
        weapon.armaments[0] = ArmamentRecord{{}, 1, 0, {10, 10, 10, 10, 10, 10}, fireKind, 0, 0};
        weapon.armaments[1] = ArmamentRecord{{}, 2, 0, {12, 12, 12, 12, 12, 12}, 1, 0, 0};
    }
    // Every slot used, spread over the map; party u stands at (u % 64, u / 64 * 5).
    PartyRecord* parties = GetPartyTable();
    for (int u = 0; u < kPartyCount; ++u) {
        PartyRecord& p = parties[u];
        p.weapon = u % 50 == 49 ? kJamWeapon : kTankWeapon;
        p.strength = 10;
        p.x = static_cast<uint16_t>(u % kMapGrid);
        p.y = static_cast<uint16_t>(u / kMapGrid * 5 % kMapGrid);
        p.morale = 30;
        p.experience = static_cast<uint16_t>(u % 251);
        p.ammo[0] = 5;
        p.ammo[1] = 3;
        GetCellPtr(p.x, p.y)->party = static_cast<uint16_t>(u);
    }
    // Attacker 0 of nation 1 at (10, 20) next to defender 200 of nation 2 at (11, 20), with
    // four more parties of nation 1 around the defender.
    const int placed[6][3] = {{0, 10, 20}, {200, 11, 20}, {1, 10, 19}, {2, 11, 19}, {3, 12, 20}, {4, 11, 21}};
    for (const auto& [u, x, y] : placed) {
        GetCellPtr(parties[u].x, parties[u].y)->party = kNoIndex;
        parties[u].x = static_cast<uint16_t>(x);
        parties[u].y = static_cast<uint16_t>(y);
        GetCellPtr(x, y)->party = static_cast<uint16_t>(u);
    }
    return true;
}

void RunCombat(benchmark::State& state, uint16_t fireKind) {
    if (!MakeBattlefield(fireKind)) {
        state.SkipWithError("no game blocks");
        return;
    }
    for (auto _ : state) {
        CombatResult attacker{};
        CombatResult defender{};
        attacker.slot = 0;
        benchmark::DoNotOptimize(CalcCombatResult(0, 0, 200, &attacker, &defender, 0));
        benchmark::DoNotOptimize(attacker);
        benchmark::DoNotOptimize(defender);
    }
    FreeGameArenas();
}

void BM_CalcCombatResult(benchmark::State& state) {
    RunCombat(state, 1);
}
void BM_CalcCombatResultElectronicWarfare(benchmark::State& state) {
    RunCombat(state, 5);
}

} // namespace

BENCHMARK(BM_CalcCombatResult);
BENCHMARK(BM_CalcCombatResultElectronicWarfare);
