// New-game set-up, the first-turn site refresh and the built-in parties of bases and fortresses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/site_types.h"
#include "rules/game_setup.h"
#include "rules/labels.h"
#include "rules/party_release.h"
#include "rules/site_parties.h"
#include "tests/rules/rule_seams.h"
#include "tests/rules/tiny_map.h"

namespace {

// Checks how a new game is prepared: site records take values from their type rows, nations get
// starting values, party records are freed or refilled, and bases and fortresses are armed. The
// tests write stale values straight into the shared tables, call one rule and read the same tables
// back. Ammunition links the later tests: arming copies it from the built-in weapon into the site,
// a built-in party then takes it from the site, and such parties are made at turn start and
// removed again by a separate call.
constexpr uint16_t kPlains = 1;
constexpr uint16_t kCapital = 27;
constexpr uint16_t kLargeCity = 28;
constexpr uint16_t kMiddleCity = 29;
constexpr uint16_t kPort = 31;
constexpr uint16_t kMissileBase = 38;
constexpr uint16_t kSecondMissileBase = 39;
constexpr uint16_t kFortress = 41;

// SetUp rebuilds the map, the two nations and the built-in loadouts, so a test that needs several
// clean starts can call it again between cases.
class GameSetupTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        MakeMap(16, kPlains);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        // Built-in weapons: initial loadout 1 with ammunition words whose high bytes must go.
        for (uint16_t w = kMissileBaseWeapon; w <= kFortressWeapon; ++w)
            Weapon(w).loadouts[1] = LoadoutRecord{{0x0103, 0, 0x0207, 0}, 0, 12};
    }
    // A missile base of nation n with ammunition, ready to fire.
    uint16_t ArmedBase(uint16_t owner, uint16_t type = kMissileBase) {
        // The first ammunition word is set by hand to 2, while the weapon's loadout would give 3.
        // A party made here therefore shows whether its ammunition came from the site or from the
        // weapon.
        const uint16_t s = AddSite(type, 5, 5, owner);
        Site(s).builtInAmmo[0] = 2;
        return s;
    }
};

// Wrong values are planted before the call, so a match afterwards proves a copy from the row:
// income goes from 7 to 300 and capacity from 9 to 3. Durability is current state, not a row copy,
// and keeps its 3.
TEST_F(GameSetupTest, SitesTakeTheirTypeRows) {
    const uint16_t s = AddSite(kMiddleCity, 2, 2, 1);
    Site(s).income = 7;
    Site(s).capacity = 9;
    Site(s).sightRange[4] = 0;
    Site(s).durability = 3;
    // Record 400 holds no site, so its income of 7 has to survive: the copy passes over free
    // records.
    const uint16_t free = 400;
    Site(free).income = 7;
    EXPECT_EQ(InitSitesFromTypes(), 1);
    EXPECT_EQ(Site(s).income, 300);
    EXPECT_EQ(Site(s).capacity, 3);
    EXPECT_EQ(Site(s).sightRange[4], 4);
    EXPECT_EQ(Site(s).stowFlags, 1);
    EXPECT_EQ(Site(s).groupWord, 10);
    EXPECT_EQ(Site(s).durability, 3) << "durability is not a type-row copy";
    EXPECT_EQ(Site(free).income, 7);
}

// A nation without a player loses its funds and gets an empty alliance mask, while the controllers
// in play keep their 500 and get mask 0x1. Level 1 is also the value planted before the call, so a
// 2 marks the controllers whose level the set-up raises.
TEST_F(GameSetupTest, NationDefaults) {
    struct Case {
        uint16_t controller;
        uint16_t level;
        uint16_t mask;
        int32_t funds;
    };
    const Case cases[] = {
        {kControllerNone, 1, 0, 0},        {kControllerAbsent, 1, 0, 0},
        {kControllerPerson, 2, 0x1, 500},  {kControllerComputer, 2, 0x1, 500},
        {kControllerPerson2, 2, 0x1, 500}, {kControllerNetSlot0 + 2, 1, 0x1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        SetNation(1, c.controller);
        // Planted again for each controller, because the previous round may have raised the level
        // or cleared the funds.
        Nation(1).computerLevel = 1;
        Nation(1).funds = 500;
        EXPECT_EQ(InitNations(), 1);
        EXPECT_EQ(Nation(1).computerLevel, c.level);
        EXPECT_EQ(Nation(1).allianceMask, c.mask);
        EXPECT_EQ(Nation(1).funds, c.funds);
        EXPECT_EQ(Nation(1).reserved30, 255);
    }
}

// Freeing a party wipes one record and does not walk its cargo list, so a caller that wants the
// cargo gone must free it separately. Two fields differ from the usual empty marker: the carrier
// becomes 0 and the loadout stays as it was. Code that reuses the slot must therefore set the
// loadout itself.
TEST_F(GameSetupTest, FreedPartiesKeepTheirLoadoutAndCargoIsNotFollowed) {
    const uint16_t carrier = AddParty(1, kTank, 3, 3);
    const uint16_t cargo = AddParty(1, kRifles, 3, 3);
    Party(carrier).cargo[0] = cargo;
    Party(carrier).loadout = 2;
    FreePartyRecord(carrier);
    // The name is filled to its full 16 bytes with no terminator, so it is read with an explicit
    // length.
    EXPECT_EQ(std::string(Party(carrier).name, 16), std::string(16, '*'));
    EXPECT_EQ(Party(carrier).weapon, kNoIndex);
    EXPECT_EQ(Party(carrier).x, kNoIndex);
    EXPECT_EQ(Party(carrier).cargo[0], kNoIndex);
    EXPECT_EQ(Party(carrier).carrier, 0);
    EXPECT_EQ(Party(carrier).loadout, 2);
    EXPECT_EQ(Party(cargo).weapon, kRifles);
    EXPECT_EQ(ClearAllParties(), 1);
    for (uint16_t u = 0; u < kPartyCount; ++u)
        ASSERT_EQ(Party(u).weapon, kNoIndex);
}

// Strength, morale and value return to full whatever they were, and fuel comes from the loadout:
// the 33 planted in loadout 1 replaces the party's 1.
TEST_F(GameSetupTest, RefillBringsUsedPartiesBackToFull) {
    const uint16_t u = AddParty(2, kTank, 3, 3);
    Party(u).strength = 2;
    Party(u).fuel = 1;
    Party(u).morale = 4;
    Party(u).value = 0;
    Weapon(kTank).loadouts[1].fuel = 33;
    const uint16_t free = 5;
    // A strength left in a free record is not touched, because refilling is limited to records
    // that hold a party.
    Party(free).strength = 3;
    EXPECT_EQ(RefillAllParties(), 1);
    EXPECT_EQ(Party(u).strength, 10);
    EXPECT_EQ(Party(u).fuel, 33);
    EXPECT_EQ(Party(u).morale, 30);
    EXPECT_EQ(Party(u).value, Weapon(kTank).partyValue);
    EXPECT_EQ(Party(free).strength, 3);
}

// A capital of an absent nation becomes a neutral large city and takes that type's row, 400 income
// and capacity 4, in both the site record and its map cell. The same call treats the other owners
// differently: nations in play and owner 5 get their rows again, while sites that were already
// neutral keep what they have.
TEST_F(GameSetupTest, RefreshTurnsAbsentNationsNeutral) {
    SetNation(3, kControllerAbsent);
    const uint16_t early = AddSite(kCapital, 1, 1, 3);
    // The filler occupies the records up to 299, so the next site lands at index 300. That index
    // does not fit in a byte, which shows that the refresh reaches the later records with their
    // full index.
    for (uint16_t s = static_cast<uint16_t>(early + 1); s < 300; ++s)
        Site(s).type = kPort; // filler records
    const uint16_t late = AddSite(kCapital, 9, 9, 3);
    Site(late).durability = 12;
    Site(late).labelAttached = 1;
    const uint16_t own = AddSite(kCapital, 4, 4, 1);
    Site(own).income = 1;
    const uint16_t neutral = AddSite(kPort, 6, 6, 0);
    Site(neutral).capacity = 1;
    const uint16_t none = AddSite(kPort, 7, 7, 5);
    Site(none).capacity = 1;
    // The base starts with no ammunition set, so the 7 found later comes from the low byte of the
    // weapon's 0x0207 and proves that the refresh arms bases too.
    const uint16_t base = AddSite(kMissileBase, 8, 8, 1);
    ASSERT_EQ(late, 300);

    RefreshSites();
    for (uint16_t s : {early, late}) {
        SCOPED_TRACE(s);
        const SiteRecord& site = Site(s);
        EXPECT_EQ(site.owner, 0);
        EXPECT_EQ(site.type, kLargeCity);
        EXPECT_EQ(site.income, 400);
        EXPECT_EQ(site.capacity, 4);
        EXPECT_EQ(site.labelAttached, 0);
        EXPECT_EQ(Cell(site.x, site.y).terrain, kLargeCity);
        EXPECT_EQ(Cell(site.x, site.y).siteOwner, 0);
    }
    EXPECT_EQ(Site(late).durability, 12) << "durability stays";
    EXPECT_EQ(Site(own).type, kCapital);
    EXPECT_EQ(Site(own).income, 500) << "sites of nations in play take their rows again";
    EXPECT_EQ(Site(neutral).capacity, 1) << "neutral sites keep their values";
    EXPECT_EQ(Site(none).capacity, 6) << "owner 5 takes its row";
    EXPECT_EQ(Site(base).builtInAmmo[2], 7) << "bases are armed again";
    EXPECT_EQ(Nation(1).hqX, 4);
    EXPECT_EQ(Nation(1).hqY, 4) << "the HQ stands on the capital";
    EXPECT_EQ(Nation(3).hqX, 0) << "a capital turned large city is no HQ";
}

// The label table is emptied in both kinds of game, but the flag in the site record is cleared
// only in a network game. In a single game the flag therefore stays 1 although its label is gone.
TEST_F(GameSetupTest, RefreshClearsLabelsAndInANetworkGameSiteLabelFlags) {
    const uint16_t own = AddSite(kCapital, 4, 4, 1);
    for (int single : {1, 0}) {
        SCOPED_TRACE(single);
        Seams().singleGame = single;
        Site(own).labelAttached = 1;
        GetLabelTable()[4].target = own;
        RefreshSites();
        EXPECT_EQ(GetLabelTable()[4].target, kLabelTargetNone);
        EXPECT_EQ(Site(own).labelAttached, single ? 1 : 0);
    }
}

// The built-in weapon of a missile base is found by adding the site's variant to the first base
// weapon: variant 3 gives 586, variant 40 gives 623. Where no weapon results, the site's
// ammunition is left as it was.
TEST_F(GameSetupTest, SiteAmmunitionFromTheBuiltInWeapon) {
    const uint16_t base = AddSite(kMissileBase, 1, 1, 1);
    Site(base).variant = 3;
    // The high byte is dropped when the word is copied, so 0x0309 arrives as 9 next to the 3 and 7
    // that SetUp prepared.
    Weapon(586).loadouts[1].ammo[1] = 0x0309;
    const uint16_t fort = AddSite(kFortress, 2, 2, 1);
    const uint16_t stray = AddSite(kMissileBase, 3, 3, 1);
    Site(stray).variant = 40; // 623: beyond the table
    Site(stray).builtInAmmo[0] = 9;
    const uint16_t second = AddSite(kSecondMissileBase, 4, 4, 1);
    for (uint16_t s : {base, fort, stray, second})
        InitSiteAmmo(s);
    EXPECT_EQ(GetSiteBuiltInWeapon(base), 586);
    EXPECT_EQ(GetSiteBuiltInWeapon(fort), 590);
    EXPECT_EQ(GetSiteBuiltInWeapon(stray), kNoIndex);
    EXPECT_EQ(GetSiteBuiltInWeapon(second), kNoIndex);
    EXPECT_EQ(std::vector<int>(Site(base).builtInAmmo, Site(base).builtInAmmo + 4),
              (std::vector<int>{3, 9, 7, 0}));
    EXPECT_EQ(std::vector<int>(Site(fort).builtInAmmo, Site(fort).builtInAmmo + 4),
              (std::vector<int>{3, 0, 7, 0}));
    EXPECT_EQ(Site(stray).builtInAmmo[0], 9);
    EXPECT_EQ(Site(second).builtInAmmo[0], 0);
}

// The party is put together from two sources: ammunition {2, 0, 4, 0} from the site, but loadout
// number 1 and fuel 12 from the weapon. It is tied to its base through the site-bound status and
// the site index in targetOrSite.
TEST_F(GameSetupTest, BuiltInPartyOfAnArmedBase) {
    const uint16_t s = ArmedBase(1);
    Site(s).builtInAmmo[2] = 4;
    // The slot it reuses held a launched munition with another loadout.
    Party(0).loadout = 3;
    // Leftovers of the slot's earlier use must be overwritten, or the new party would still count
    // as a munition and point at 77.
    Party(0).munitionFlags = 1;
    Party(0).targetOrSite = 77;
    const uint16_t u = CreateSiteParty(5, 5, kNoIndex, s);
    ASSERT_EQ(u, 0);
    const PartyRecord& p = Party(u);
    EXPECT_EQ(std::string(p.name), "built-in");
    EXPECT_EQ(p.weapon, kMissileBaseWeapon);
    EXPECT_EQ(p.strength, 10);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.loadout, 1) << "the weapon's initial loadout";
    EXPECT_EQ(p.munitionFlags, 0);
    EXPECT_EQ(std::vector<int>(p.ammo, p.ammo + 4), (std::vector<int>{2, 0, 4, 0}));
    EXPECT_EQ(p.fuel, 12);
    EXPECT_EQ(p.status, kPartySiteBound);
    EXPECT_EQ(p.morale, 30);
    EXPECT_EQ(p.value, Weapon(kMissileBaseWeapon).partyValue);
    EXPECT_EQ(p.carrier, kNoIndex);
    EXPECT_EQ(p.targetOrSite, s);
    EXPECT_EQ(p.destX, kNoIndex);
    EXPECT_EQ(Cell(5, 5).party, kNoIndex) << "the cell word is the move's business";
}

// A refusal returns kNoIndex and has to leave the whole party table as it was, so no half-made
// party stays behind.
TEST_F(GameSetupTest, SitesThatGiveNoBuiltInParty) {
    struct Case {
        const char* what;
        uint16_t type;
        uint16_t owner;
        bool emptied;
        bool used;
        bool stowed;
        bool full;
    };
    const Case cases[] = {
        {"no ammunition left", kMissileBase, 1, true, false, false, false},
        {"used this turn", kMissileBase, 1, false, true, false, false},
        {"used this turn with parties stowed inside", kFortress, 1, false, true, true, false},
        {"second missile-base type", kSecondMissileBase, 1, false, false, false, false},
        {"another nation's base", kMissileBase, 2, false, false, false, false},
        {"every slot of the nation used", kMissileBase, 1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilding the fixture keeps the sites and parties of one case from deciding the next.
        SetUp();
        const uint16_t s = ArmedBase(c.owner, c.type);
        if (c.emptied)
            Site(s).builtInAmmo[0] = 0;
        Site(s).usedThisTurn = c.used;
        if (c.stowed)
            Site(s).parties[0] = AddParty(1, kRifles, 5, 5);
        if (c.full) {
            for (int i = 0; i < kPartiesPerNation; ++i)
                AddParty(1, kRifles, 0, 0);
        }
        // Copied after the case has added its own parties, so the comparison covers only what
        // CreateSiteParty might write.
        std::vector<PartyRecord> before(GetPartyTable(), GetPartyTable() + kPartyCount);
        EXPECT_EQ(CreateSiteParty(5, 5, kNoIndex, s), kNoIndex);
        EXPECT_EQ(std::memcmp(before.data(), GetPartyTable(), sizeof(PartyRecord) * kPartyCount), 0);
    }
    EXPECT_EQ(CreateSiteParty(5, 5, kNoIndex, kNoIndex), kNoIndex);
}

// Making parties is limited to armed missile bases of the nation on move, so the fortress and
// nation 2's base give none. Removing goes by the site-bound status across the whole table and
// leaves the ordinary tank alone.
TEST_F(GameSetupTest, TurnStartMakesAndRemovesBuiltInParties) {
    const uint16_t a = ArmedBase(1);
    const uint16_t b = AddSite(kMissileBase, 8, 8, 1);
    Site(b).builtInAmmo[1] = 1;
    ArmedBase(1, kFortress);
    AddSite(kMissileBase, 9, 9, 2);
    // Sites take consecutive records here: b + 1 is the fortress and b + 2 is nation 2's base.
    // Arming it means that its owner, not missing ammunition, is what rules it out.
    Site(static_cast<uint16_t>(b + 2)).builtInAmmo[0] = 1;
    const uint16_t ordinary = AddParty(1, kTank, 1, 1);
    CreateMissileBaseParties();
    std::vector<uint16_t> bound;
    for (uint16_t u = 0; u < kPartyCount; ++u)
        if (Party(u).status & kPartySiteBound)
            bound.push_back(Party(u).targetOrSite);
    EXPECT_EQ(bound, (std::vector<uint16_t>{a, b})) << "only the type-38 bases of the nation on move";
    Party(static_cast<uint16_t>(2 * kPartiesPerNation)).weapon = kMissileBaseWeapon; // another nation's
    Party(static_cast<uint16_t>(2 * kPartiesPerNation)).status = kPartySiteBound;
    RemoveSiteParties();
    for (uint16_t u = 0; u < kPartyCount; ++u)
        ASSERT_TRUE(u == ordinary ? Party(u).weapon == kTank : Party(u).weapon == kNoIndex) << u;
}

} // namespace
