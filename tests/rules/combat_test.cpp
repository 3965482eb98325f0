// Combat results worked by hand from the formulas, with every random draw scripted.
#include <functional>
#include <string>

#include "platform/codec/cp932.h"
#include "rules/armament_choice.h"
#include "rules/cell_info.h"
#include "rules/exp_rank.h"
#include "tests/rules/combat_fixture.h"
#include "tests/support/packed_value.h"

namespace {

// The sides' numbers that a case checks.
struct Side {
    uint16_t shown, defence, kills, rolled, losses, kind;
    uint8_t slot, valid;
};

Side Of(const CombatResult& r) {
    return {r.shownAttack, r.defence, r.kills, r.rolledAttack, r.losses, r.kind, r.slot, r.valid};
}

bool operator==(const Side& x, const Side& y) {
    return x.shown == y.shown && x.defence == y.defence && x.kills == y.kills && x.rolled == y.rolled &&
           x.losses == y.losses && x.kind == y.kind && x.slot == y.slot && x.valid == y.valid;
}

std::ostream& operator<<(std::ostream& out, const Side& s) {
    return out << "{shown " << s.shown << ", defence " << s.defence << ", kills " << s.kills << ", rolled "
               << s.rolled << ", losses " << s.losses << ", kind " << s.kind << ", slot " << int(s.slot)
               << ", valid " << int(s.valid) << "}";
}

// Draws of an adjacent duel: spread roll 1 (width 40); rolled attack 20, 20 (factor 90); shown
// attack; loss draw 10 (90 %); the counter-fire's rolled attack 0, 3 (factor 80); its shown
// attack; its loss draw 39 (119 %).
const std::initializer_list<int> kDuel = {1, 20, 20, 0, 0, 10, 0, 3, 0, 0, 39};

} // namespace

class CombatCases : public CombatTest {
  public:
    void SetUp() override {
        CombatTest::SetUp();
        attacker = AddParty(1, kTank, 2, 2);
        defender = AddParty(2, kTank, 3, 2);
    }
    uint16_t attacker = 0;
    uint16_t defender = 0;
};

TEST_F(CombatCases, HandWorkedResults) {
    struct Case {
        const char* name;
        std::function<void(CombatCases&)> setup;
        std::initializer_list<int> draws;
        uint8_t slot;
        int noChecks, fixedRange;
        Side attacker, defender;
        int drawCount;
    };
    const Case cases[] = {
        // Strength 10, power 10, rank E: gross 100. Defence (15 + 5 x 2) x 100 / 100 = 25 each.
        {"adjacent duel", [](CombatCases&) {}, kDuel, 0, 0, 0,
         {100, 25, 4, 81, 3, 1, 0, 1}, {100, 25, 4, 95, 3, 1, 0, 1}, 11},
        // Roll 6 is a multiple of 6: width 80; 40, 40 give factor 100 - 40 + 20 = 80.
        {"wide spread", [](CombatCases&) {}, {6, 40, 40, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0,
         {100, 25, 4, 64, 2, 1, 0, 1}, {100, 25, 4, 48, 1, 1, 0, 1}, 11},
        // Distance 2: width 80 without a roll, and no counter-fire although the defender reaches;
        // the defender's kind is still noted.
        {"ranged",
         [](CombatCases& t) {
             t.Weapon(kTank).armaments[0].range = 3;
             t.Party(t.defender).x = 4;
             t.Cell(3, 2).party = kNoIndex;
         },
         {40, 40, 0, 0, 0}, 0, 0, 0, {100, 25, 4, 64, 2, 1, 0, 1}, {0, 25, 0, 0, 0, 1, 0, 0}, 5},
        // Rank B (base 100): attack 10 x (10 x 120 x 100) / 10000 = 120, defence 25 x 110 / 100 = 27.
        {"rank B", [](CombatCases& t) { t.Party(t.attacker).experience = 100; }, kDuel, 0, 0, 0,
         {120, 27, 4, 97, 3, 1, 0, 1}, {100, 25, 3, 95, 3, 1, 0, 1}, 11},
        // Left to right: 10 x (7 x 104 x 100) / 10000 = 72, where 10 x (7 x 104 x 100 / 10000) = 70.
        // The defender's tank fires back with the same power 7 at rank E: 70.
        {"strength times the whole product",
         [](CombatCases& t) {
             t.Party(t.attacker).experience = 20;
             t.Weapon(kTank).armaments[0].power[2] = 7;
         },
         kDuel, 0, 0, 0, {72, 25, 2, 57, 2, 1, 0, 1}, {70, 25, 2, 66, 2, 1, 0, 1}, 11},
        // Three own parties of classes 0, 1, 3 next to the defender: 5 x 3 + 2 x 3 = 21; the
        // allied party beside them adds nothing.
        {"support",
         [](CombatCases& t) {
             t.SetNation(1, kControllerPerson, 0x4);
             t.SetNation(3, kControllerComputer, 0x1);
             t.AddParty(1, kJet, 2, 1);
             t.AddParty(1, kHeli, 3, 1);
             t.AddParty(1, kFrigate, 4, 2);
             t.AddParty(3, kTank, 3, 3);
         },
         kDuel, 0, 0, 0, {121, 25, 4, 97, 3, 1, 0, 1}, {100, 25, 4, 95, 3, 1, 0, 1}, 11},
        // Kind 5 fire meets an allied electronic-warfare party 2 hexes from the defender: 25 + 13.
        {"electronic-warfare cover",
         [](CombatCases& t) {
             t.Weapon(kTank).armaments[0].kind = 5;
             t.Weapon(kHeli).classCode = 5;
             t.AddParty(2, kHeli, 5, 2);
         },
         kDuel, 0, 0, 0, {100, 25, 2, 81, 2, 5, 0, 1}, {100, 38, 4, 95, 3, 5, 0, 1}, 11},
        // A jet with no defence has defence 1, so the kills are capped at its strength; the tank's
        // terrain is not doubled against high air: defence 5.
        {"defence floor and kills cap",
         [](CombatCases& t) {
             t.Party(t.defender).weapon = kJet;
             t.Weapon(kJet).defence[2] = 0;
         },
         kDuel, 0, 0, 0, {100, 5, 10, 81, 10, 1, 0, 1}, {100, 1, 10, 95, 10, 1, 0, 1}, 11},
        // Blast kind 6 never fires back; kind 5 does.
        {"counter kind 6 refused", [](CombatCases& t) { t.Weapon(kTank).armaments[0].kind = 6; }, kDuel, 0, 0, 0,
         {100, 25, 4, 81, 3, 6, 0, 1}, {0, 25, 0, 0, 0, 6, 0, 0}, 6},
        // No armament: the spread roll and the loss draw only, and the defender may still fire.
        {"slot 255", [](CombatCases&) {}, {1, 10, 0, 3, 0, 0, 39}, kNoSlot, 0, 0,
         {0, 25, 0, 0, 0, 0, kNoSlot, 1}, {100, 25, 4, 95, 3, 1, 0, 1}, 7},
        // No checks (a blast): range 0 is accepted, no support, no counter-fire (and the
        // defender's tank, whose range is 0 too, has no armament to note).
        {"no checks",
         [](CombatCases& t) {
             t.Weapon(kTank).armaments[0].range = 0;
             t.AddParty(1, kJet, 2, 1);
         },
         kDuel, 0, 1, 0, {100, 25, 4, 81, 3, 1, 0, 1}, {0, 25, 0, 0, 0, 0, 0, 0}, 6},
        // Fixed range (a stray shot): distance 2 whatever the hexes, no roll, no counter-fire.
        {"fixed range", [](CombatCases&) {}, {40, 40, 0, 0, 0}, 0, 0, 1,
         {100, 25, 4, 64, 2, 1, 0, 1}, {0, 25, 0, 0, 0, 1, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyMapTest::TearDown();
        SetUp();
        c.setup(*this);
        Script(c.draws);
        ASSERT_EQ(Fight(attacker, defender, c.slot, c.noChecks, c.fixedRange), 1);
        EXPECT_EQ(Of(a), c.attacker);
        EXPECT_EQ(Of(d), c.defender);
        EXPECT_EQ(Draws(), c.drawCount);
    }
}

TEST_F(CombatCases, RefusalsDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(CombatCases&)> setup;
        uint16_t defenderIndex;
    };
    const Case cases[] = {
        {"range 0", [](CombatCases& t) { t.Weapon(kTank).armaments[0].range = 0; }, 0},
        {"range 2 at distance 3",
         [](CombatCases& t) {
             t.Weapon(kTank).armaments[0].range = 2;
             t.Party(t.defender).x = 5;
         },
         0},
        {"no morale", [](CombatCases& t) { t.Party(t.attacker).morale = 0; }, 0},
        {"no ammunition in the slot", [](CombatCases& t) { t.Party(t.attacker).ammo[0] = 0; }, 0},
        {"weapon beyond the table", [](CombatCases& t) { t.Party(t.attacker).weapon = 700; }, 0},
        {"free defender", [](CombatCases& t) { t.Party(t.defender).weapon = kNoIndex; }, 0},
        {"no defender", [](CombatCases&) {}, kNoIndex},
        {"defender index beyond the table", [](CombatCases&) {}, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyMapTest::TearDown();
        SetUp();
        c.setup(*this);
        EXPECT_EQ(Fight(attacker, c.defenderIndex ? c.defenderIndex : defender, 0), 0);
        EXPECT_EQ(Draws(), 0);
        EXPECT_EQ(a.valid, 0);
    }
}

TEST_F(CombatCases, SwitchesOfTheComputerPlayer) {
    // Out of reach is computed while the reach test is skipped.
    Weapon(kTank).armaments[0].range = 2;
    Party(defender).x = 5;
    EXPECT_EQ(Fight(attacker, defender, 0), 0);
    SetSkipReachCheckFlag(1);
    EXPECT_EQ(Fight(attacker, defender, 0), 1);
    SetSkipReachCheckFlag(0);

    // The attacker's kills go uncapped for scoring; the counter-fire's stay capped.
    Party(defender).x = 3;
    Party(defender).weapon = kJet;
    Weapon(kJet).defence[2] = 0;
    Weapon(kTank).defence[0] = 1;
    SetNoKillsCapFlag(1);
    Script(kDuel);
    ASSERT_EQ(Fight(attacker, defender, 0), 1);
    EXPECT_EQ(a.kills, 100);
    EXPECT_EQ(a.losses, 10);
    EXPECT_EQ(Value(d.kills), 10);
}

TEST_F(CombatCases, CoverNeedsAnUncarriedAlliedPartyWithinFourHexes) {
    Weapon(kTank).armaments[0].kind = 6;
    Weapon(kHeli).classCode = 5;
    const uint16_t cover = AddParty(2, kHeli, 0, 0);
    const struct {
        int x, y;
        uint16_t status;
        uint16_t defence;
    } cases[] = {
        {3, 2, 0, 25 + 15},            // on the defender's own hex: 60 %
        {5, 2, 0, 25 + 13},            // 2 hexes: 55 %
        {7, 2, 0, 25 + 5},             // 4 hexes: 20 %
        {7, 6, 0, 25},                 // 6 hexes: none
        {5, 2, kPartyCarried, 25},     // carried
        {5, 2, kPartyStowed, 25 + 13}, // stowed in a site still covers
    };
    for (const auto& c : cases) {
        Party(cover).x = static_cast<uint16_t>(c.x);
        Party(cover).y = static_cast<uint16_t>(c.y);
        Party(cover).status = c.status;
        uint16_t terrain = 0;
        EXPECT_EQ(CalcDefenceValue(1, kTank, defender, 2, 0, &terrain), c.defence) << c.x << "," << c.y;
        EXPECT_EQ(terrain, 10);
    }
    // An enemy's electronic-warfare party covers nobody; slot 0xFFFF or 255 looks at no armament.
    Party(cover).status = 0;
    uint16_t terrain = 0;
    EXPECT_EQ(CalcDefenceValue(1, kTank, attacker, 1, 0, &terrain), 25);
    EXPECT_EQ(CalcDefenceValue(1, kTank, defender, 2, 0xFFFF, &terrain), 25);
    EXPECT_EQ(CalcDefenceValue(1, kTank, defender, 2, kNoSlot, &terrain), 25);
}

TEST_F(CombatCases, SupportIsCappedAt25) {
    Weapon(kTank).armaments[0].range = 2;
    Cell(3, 2).party = kNoIndex;
    Party(defender).x = 4;
    Party(defender).y = 4;
    // The six neighbours of (4, 4): classes 0, 1, 3 (and ground) of the attacker's nation.
    const uint16_t weapons[6] = {kJet, kHeli, kFrigate, kTank, kTank, kTank};
    CellInfoRecord around[6];
    GetNeighbourCellInfo(4, 4, around);
    for (int k = 0; k < 6; ++k)
        AddParty(1, weapons[k], around[k].x, around[k].y);
    EXPECT_EQ(CalcSupportBonus(attacker, 1, defender), 25); // 5 x 3 + 2 x 6 = 27
    EXPECT_EQ(CalcSupportBonus(attacker, 2, defender), 0);
}

TEST_F(CombatCases, TerrainTerm) {
    static TerrainTypeRecord terrain[kTerrainTypeCount] = {};
    terrain[1].defence[1] = 3;
    terrain[1].defence[2] = 5;
    terrain[1].defence[6] = 4;
    SetTerrainTypeTable(terrain);
    const uint16_t heli = AddParty(1, kHeli, 4, 4);
    const uint16_t frigate = AddParty(1, kFrigate, 5, 5);
    const uint16_t jet = AddParty(1, kJet, 6, 6);
    const struct {
        uint16_t party, opponentMove;
        int sw;
        uint16_t term;
    } cases[] = {
        {attacker, 2, 1, 10}, // ground against ground: doubled
        {attacker, 0, 1, 5},  // against high air
        {attacker, 6, 1, 5},  // against a ship
        {attacker, 2, 0, 0},  // switch off
        {heli, 4, 1, 6},      // low air against infantry: doubled
        {frigate, 2, 1, 4},   // a ship is never doubled
        {jet, 2, 1, 0},       // high air has none
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTerrainDefence(c.party, c.opponentMove, c.sw), c.term) << c.party << " " << c.opponentMove;
    // A party off the grid, or on terrain beyond the table, has none.
    Party(heli).x = 255;
    EXPECT_EQ(GetTerrainDefence(heli, 2, 1), 0);
    Cell(5, 5).terrain = 60;
    EXPECT_EQ(GetTerrainDefence(frigate, 2, 1), 0);
}

TEST_F(CombatCases, NetworkGameDrawsFromTheGameGeneratorOnly) {
    Seams().singleGame = 0;
    SeedRandom(1234);
    ASSERT_EQ(Fight(attacker, defender, 0), 1);
    const CombatResult first[2] = {a, d};
    const int after = NextRandom();
    SeedRandom(1234);
    for (int i = 0; i < 11; ++i)
        NextRandom();
    EXPECT_EQ(NextRandom(), after); // exactly eleven draws
    SeedRandom(1234);
    ASSERT_EQ(Fight(attacker, defender, 0), 1);
    EXPECT_EQ(Of(a), Of(first[0]));
    EXPECT_EQ(Of(d), Of(first[1]));
    EXPECT_EQ(Draws(), 0);            // the standard generator is not touched
    EXPECT_EQ(NextFixedPercent(), 86); // nor the shot-deviation sequence
}

TEST_F(CombatCases, AttackValueSpreadRange) {
    // Width 40 keeps the factor within 80..90 and width 80 within 60..80; width 0 counts as 1.
    for (int width : {40, 80, 0}) {
        int low = 1000;
        int high = 0;
        for (int v1 = 0; v1 < 100; ++v1) {
            for (int v2 = 0; v2 < 100; ++v2) {
                Script({v1, v2});
                const int value = CalcAttackValue(attacker, defender, 0, width, 0);
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        const int expectLow = width == 40 ? 80 : width == 80 ? 60 : 100;
        const int expectHigh = width == 40 ? 90 : width == 80 ? 80 : 100;
        EXPECT_EQ(low, expectLow) << width;
        EXPECT_EQ(high, expectHigh) << width;
    }
    // Large powers stay in range and are capped at 999.
    Weapon(kTank).armaments[0].power[2] = 60000;
    Script({0, 0});
    EXPECT_EQ(CalcAttackValue(attacker, defender, 25, 1, 0), 999);
    // A slot above 3 draws nothing.
    const int before = Draws();
    EXPECT_EQ(CalcAttackValue(attacker, defender, 0, 40, 4), 0);
    EXPECT_EQ(Draws(), before);
}

TEST_F(CombatCases, LossesDivideSafely) {
    uint16_t rolled = 0;
    Script({39});
    EXPECT_EQ(CalcLosses(500, 0, defender, &rolled), 10); // a defence of 0 counts as 1
    EXPECT_EQ(rolled, 595);
    Script({39});
    EXPECT_EQ(CalcLosses(900, 50, defender, &rolled), 10);
    EXPECT_EQ(rolled, 999);
}

TEST_F(CombatCases, ArmamentChoice) {
    WeaponRecord& tank = Weapon(kTank);
    tank.armaments[1] = tank.armaments[0];
    tank.armaments[2] = tank.armaments[0];
    tank.armaments[2].power[2] = 12;
    tank.armaments[2].range = 2;
    tank.armaments[3] = tank.armaments[0];
    tank.armaments[3].power[2] = 50;
    tank.armaments[3].kind = kNoIndex;
    PartyRecord& p = Party(defender);
    for (int j = 0; j < 4; ++j)
        p.ammo[j] = 3;
    EXPECT_EQ(ChooseCounterArmament(defender, attacker, kNoIndex), 2); // strictly higher, kind none skipped
    p.ammo[2] = 0;
    EXPECT_EQ(ChooseCounterArmament(defender, attacker, kNoIndex), 0); // a tie keeps the earlier slot
    p.ammo[2] = 3;
    Party(attacker).x = 1; // distance 2: only slot 2 reaches
    Cell(2, 2).party = kNoIndex;
    EXPECT_EQ(ChooseCounterArmament(defender, attacker, kNoIndex), 2);
    EXPECT_EQ(ChooseCounterArmament(defender, attacker, 1), kNoIndex); // the override is the reach
    EXPECT_EQ(ChooseArmamentAtHex(defender, Weapon(kTank), 4, 2, kNoIndex), 2);
    tank.armaments[2].power[2] = 0;
    EXPECT_EQ(ChooseCounterArmament(defender, attacker, kNoIndex), kNoIndex); // power 0 is never chosen
    p.morale = 0;
    EXPECT_EQ(ChooseArmamentAtHex(defender, Weapon(kTank), 4, 2, 9), kNoIndex);

    // Reach: range 1 at any distance, range 2 within 2.
    Party(attacker).x = 2;
    Party(defender).x = 7;
    EXPECT_EQ(CanArmamentReach(attacker, defender, 0), 1); // distance 5
    tank.armaments[0].range = 2;
    Party(defender).x = 5;
    EXPECT_EQ(CanArmamentReach(attacker, defender, 0), 0); // distance 3
    EXPECT_EQ(CanArmamentReach(attacker, defender, 4), 0);

    // Counter-fire permission by kind.
    p.morale = 30;
    for (int kind : {2, 3, 4, 6, 11, 0, 1, 5, 7}) {
        tank.armaments[1].kind = static_cast<uint16_t>(kind);
        EXPECT_EQ(CanCounterFire(defender, attacker, 1), kind == 0 || kind == 1 || kind == 5 || kind == 7) << kind;
    }
    EXPECT_EQ(CanCounterFire(defender, attacker, kNoIndex), 0);
    EXPECT_EQ(CanCounterFire(defender, attacker, 7), 0);
    EXPECT_EQ(GetArmamentKind(defender, 1), 7);
    EXPECT_EQ(GetArmamentKind(defender, kNoSlot), 0);
}

TEST(ExpRank, RowsLevelsAndLetters) {
    const struct {
        uint16_t experience;
        int row, base, level, remainder;
        const char* letter;
    } cases[] = {
        {0, 0, 0, 0, 0, "Ｅ"},    {19, 0, 0, 9, 1, "Ｅ"},  {20, 1, 20, 0, 0, "Ｄ"},  {49, 1, 20, 9, 2, "Ｄ"},
        {99, 2, 50, 9, 4, "Ｃ"},  {100, 3, 100, 0, 0, "Ｂ"}, {169, 3, 100, 9, 6, "Ｂ"}, {170, 4, 170, 0, 0, "Ａ"},
        {249, 4, 170, 9, 7, "Ａ"}, {250, 5, 250, 10, 0, "★"}, {255, 5, 250, 10, 0, "★"},
        {256 + 20, 1, 20, 0, 0, "Ｄ"}, // compared as its low 8 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        char text[3] = {};
        EXPECT_EQ(GetExpRank(c.experience, text), c.row);
        EXPECT_EQ(std::string(text), Utf8ToCp932(c.letter));
        int remainder = -1;
        EXPECT_EQ(GetExpLevel(c.experience, &remainder), c.level);
        EXPECT_EQ(remainder, c.remainder);
        PartyRecord party{};
        party.experience = c.experience;
        EXPECT_EQ(GetPartyRankBase(party), c.base);
        EXPECT_EQ(GetPartyExpLevel(party), c.level);
        EXPECT_EQ(GetPartyExpRank(party, nullptr), c.row);
        char buffer[3] = {};
        EXPECT_EQ(std::string(GetPartyExpRankText(party, buffer)), Utf8ToCp932(c.letter));
    }
}

TEST_F(CombatTest, NeighbourDigests) {
    const uint16_t u = AddParty(2, kTank, 1, 0);
    CellInfoRecord around[6];
    ASSERT_EQ(GetNeighbourCellInfo(0, 0, around), 6);
    // Down-right, right, up-right, up-left, left, down-left of (0, 0) on an even row.
    const int expected[6][2] = {{0, 1}, {1, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(around[k].x, expected[k][0]) << k;
        EXPECT_EQ(around[k].y, expected[k][1]) << k;
    }
    EXPECT_EQ(around[1].party, u);
    EXPECT_EQ(around[1].partyRecord, &Party(u));
    EXPECT_EQ(around[1].weaponRecord, &Weapon(kTank));
    EXPECT_EQ(around[1].terrain, 1);
    EXPECT_EQ(around[2].terrain, kNoIndex);
    EXPECT_EQ(around[2].party, kNoIndex);
    EXPECT_EQ(around[2].masks[5], kNoIndex);
    EXPECT_EQ(around[2].partyRecord, nullptr);

    // Order 0 runs the other way round; a step off the grid writes nothing.
    int x = 3;
    int y = 3;
    EXPECT_EQ(StepToNeighbour(&x, &y, 0, 0), 1); // down-left of an odd row
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    x = 63;
    EXPECT_EQ(StepToNeighbour(&x, &y, 4, 0), 0);
    EXPECT_EQ(x, 63);
    EXPECT_EQ(StepToNeighbour(&x, &y, 6, 0), 0);

    // A cell word naming a free or impossible party, or a site beyond the table, names nothing;
    // a hex off the grid gives the off-grid digest.
    CellInfoRecord info{};
    Cell(2, 2).party = 900;
    Cell(2, 2).site = 500;
    GetCellInfo(2, 2, &info);
    EXPECT_EQ(info.party, kNoIndex);
    EXPECT_EQ(info.site, kNoIndex);
    EXPECT_EQ(info.siteRecord, nullptr);
    Party(u).weapon = kNoIndex;
    GetCellInfo(1, 0, &info);
    EXPECT_EQ(info.party, kNoIndex);
    EXPECT_EQ(info.weaponRecord, nullptr);
    GetCellInfo(64, 3, &info);
    EXPECT_EQ(info.terrain, kNoIndex);
    PartyRecord* record = &Party(0);
    const WeaponRecord* weapon = &Weapon(1);
    EXPECT_EQ(GetPartyPointers(kNoIndex, &record, &weapon), 0);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(weapon, nullptr);
}

TEST_F(CombatCases, ValuesBeyondTheTablesCountAsNothing) {
    // A target class or movement type from a bad weapon table reads no column past the tables.
    Weapon(kRifles).targetClass = 9;
    Weapon(kRifles).moveType = 12;
    const uint16_t odd = AddParty(2, kRifles, 3, 3);
    Script({0, 0});
    EXPECT_EQ(CalcAttackValue(attacker, odd, 0, 1, 0), 0);
    uint16_t terrain = 7;
    EXPECT_EQ(CalcDefenceValue(1, kRifles, attacker, 1, 0, &terrain), 5); // class 9: no base
    EXPECT_EQ(terrain, 5);                                                // type 12: not doubled
    EXPECT_EQ(GetTerrainDefence(odd, 2, 1), 0);
    EXPECT_EQ(CalcDefenceValue(1, 700, attacker, 1, 0, &terrain), 1);
    EXPECT_EQ(terrain, 0);
}
