/*
 * Builds a table of one-order scenes for tests to loop over. In each scene the first function sets
 * up weapons, sites and parties on the fixture and returns the order; the caller executes it, and
 * the second function checks the records that result. The two share nothing but the fixture, so a
 * check finds parties by index: the first party added for nation 2 is kActor, 200, and the next is
 * 201. A scene therefore needs a freshly set up fixture and has to add the acting party before any
 * other party of nation 2.
 */
#include "tests/rules/order_cases.h"

#include <gtest/gtest.h>

#include "rules/cargo.h"

const std::vector<OrderCase>& OrderCases() {
    // Built on the first call and shared by later callers. The functions capture nothing and take
    // the fixture as an argument, so a scene can be arranged again and again.
    static const std::vector<OrderCase> cases = {
        {"move: pick, walk, confirm",
         [](OrderTest& t) {
             t.AddParty(2, kTank, 1, 1);
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderMove), 4, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Party(kActor).x, 4);
             EXPECT_EQ(t.Cell(4, 1).party, kActor);
             EXPECT_EQ(t.Cell(1, 1).party, kNoIndex);
             // Three steps from x 1 to x 4 at one fuel each, out of the 40 the party starts with.
             EXPECT_EQ(t.Party(kActor).fuel, 37);
             // The mask keeps two bits and expects one: the party has acted, and the pick that
             // began the order is gone.
             EXPECT_EQ(t.Party(kActor).status & (kPartyActed | kPartyPicked), kPartyActed);
         }},
        {"battle after a move, from the destination",
         [](OrderTest& t) {
             t.AddParty(2, kTank, 1, 1);
             t.AddParty(1, kTank, 4, 1);
             // The target (4, 1) is the enemy's hex and the destination (3, 1) the one before it,
             // so the party walks two steps and then attacks.
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderBattle, 4, 1), 3, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Party(kActor).x, 3);
             EXPECT_EQ(t.Party(kActor).status & kPartyActed, kPartyActed);
             EXPECT_LT(t.Party(0).morale, 30) << "the defender fought";
             EXPECT_EQ(t.Party(kActor).ammo[0], 4) << "one round spent";
             EXPECT_EQ(t.Party(kActor).fuel, 38) << "two steps before the attack";
         }},
        {"merge into a neighbour",
         [](OrderTest& t) {
             t.Weapon(kTank).flags = 0x01;
             t.AddParty(2, kTank, 1, 1);
             const uint16_t other = t.AddParty(2, kTank, 2, 1);
             t.Party(kActor).strength = 4;
             t.Party(other).strength = 5;
             return OrderTest::Order(kActor, kOrderMerge, 2, 1);
         },
         [](OrderTest& t) {
             // Merging empties the acting party's record: its strength goes to the neighbour, 4 +
             // 5 = 9, and its own hex becomes free.
             EXPECT_EQ(t.Party(kActor).weapon, kNoIndex);
             EXPECT_EQ(t.Party(kActor + 1).strength, 9);
             EXPECT_EQ(t.Cell(1, 1).party, kNoIndex);
         }},
        {"occupy a neutral city after a move",
         [](OrderTest& t) {
             t.Weapon(kRifles).ability = 0x01;
             t.AddSite(30, 3, 1, 0);
             t.AddParty(2, kRifles, 1, 1);
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderOccupy), 3, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Party(kActor).x, 3);
             EXPECT_EQ(t.Party(kActor).status & kPartyActed, kPartyActed);
             const SiteRecord& site = t.Site(0);
             EXPECT_TRUE(site.owner == 2 || site.occupyingNation == 2) << "occupied or under occupation";
         }},
        {"store in an own city",
         [](OrderTest& t) {
             t.AddSite(30, 2, 1, 2);
             t.AddParty(2, kTank, 1, 1);
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderStore), 2, 1);
         },
         [](OrderTest& t) {
             // Either stowed bit will do, but the site's first place must hold the party's index.
             EXPECT_NE(t.Party(kActor).status & (kPartyStowed | kPartyStowed2), 0);
             EXPECT_EQ(t.Site(0).parties[0], kActor);
             EXPECT_EQ(t.Party(kActor).x, 2);
         }},
        {"load onto a carrier on its hex",
         [](OrderTest& t) {
             t.Weapon(kTruck).classCode = 19;
             t.Weapon(kTruck).capacity = 2;
             t.Weapon(kRifles).carriableBy = 0x80;
             t.AddParty(2, kRifles, 1, 1);
             const uint16_t truck = t.AddParty(2, kTruck, 3, 1);
             OrderRecord order = OrderTest::WithDestination(OrderTest::Order(kActor, kOrderLoad, 3, 1), 3, 1);
             order.carrier = truck;
             return order;
         },
         [](OrderTest& t) {
             EXPECT_NE(t.Party(kActor).status & kPartyCarried, 0);
             // The link is kept on both sides, from the party to its carrier and from the
             // carrier's cargo to the party, so code that changes one has to change the other.
             EXPECT_EQ(t.Party(kActor).carrier, kActor + 1);
             EXPECT_EQ(t.Party(kActor + 1).cargo[0], kActor);
             EXPECT_EQ(t.Cell(3, 1).party, kActor + 1) << "the carrier keeps its hex";
             EXPECT_EQ(t.Cell(1, 1).party, kNoIndex);
         }},
        {"destroy the site it moved onto",
         [](OrderTest& t) {
             t.Weapon(kTank).ability = 0x2000;
             t.AddSite(30, 3, 1, 1);
             t.Site(0).durability = 25;
             t.AddParty(2, kTank, 1, 1);
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderDestroy, 3, 1), 3, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Site(0).durability, 15) << "less the strength";
             EXPECT_EQ(t.Party(kActor).x, 3);
             EXPECT_EQ(t.Party(kActor).fuel, 38) << "the two steps, charged once whoever acts";
         }},
        {"bomb an adjacent site without moving",
         [](OrderTest& t) {
             WeaponRecord& bomber = t.Weapon(kTank);
             bomber.ability = 0x1000;
             bomber.armaments[1] = ArmamentRecord{{}, 1, 0, {0, 0, 20, 20, 0, 0}, 11, 0, 0};
             // The bomb sits in armament slot 1 with 3 rounds in the loadout, so one attack leaves
             // ammo[1] at 2.
             bomber.loadouts[1].ammo[1] = 3;
             t.AddSite(30, 2, 1, 1);
             t.Site(0).durability = 25;
             t.AddParty(2, kTank, 1, 1);
             return OrderTest::Order(kActor, kOrderDestroy, 2, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Site(0).durability, 15);
             EXPECT_EQ(t.Party(kActor).ammo[1], 2) << "one bomb spent";
             EXPECT_EQ(t.Party(kActor).x, 1);
             EXPECT_EQ(t.Party(kActor).status & kPartyActed, kPartyActed);
         }},
        {"fire a munition at a distant enemy",
         [](OrderTest& t) {
             WeaponRecord& launcher = t.Weapon(kTruck);
             launcher.armaments[0].munition = kJet;
             // Range 5 covers the four hexes from (1, 1) to (5, 1).
             launcher.armaments[0].range = 5;
             t.AddParty(2, kTruck, 1, 1);
             t.AddParty(1, kTank, 5, 1);
             return OrderTest::Order(kActor, kOrderFire, 5, 1);
         },
         [](OrderTest& t) {
             EXPECT_EQ(t.Party(kActor).ammo[0], 4);
             // The shot becomes a party of its own in nation 2's next slot, 201, with the target's
             // column as its destination.
             const PartyRecord& munition = t.Party(kActor + 1);
             EXPECT_EQ(munition.weapon, kJet) << "a munition party stands beside the launcher";
             EXPECT_EQ(munition.munitionFlags, 1);
             EXPECT_EQ(munition.destX, 5);
             EXPECT_EQ(t.Party(kActor).status & kPartyActed, kPartyActed);
         }},
        {"repair an own site",
         [](OrderTest& t) {
             t.Weapon(kRifles).ability = 0x0800;
             t.AddSite(30, 2, 1, 2);
             t.Site(0).durability = 0;
             t.AddParty(2, kRifles, 1, 1);
             return OrderTest::WithDestination(OrderTest::Order(kActor, kOrderRepair), 2, 1);
         },
         [](OrderTest& t) {
             // Starting from 0, any rise passes; the amount repaired is not fixed here.
             EXPECT_GT(t.Site(0).durability, 0);
             EXPECT_EQ(t.Party(kActor).x, 2);
         }},
    };
    return cases;
}
