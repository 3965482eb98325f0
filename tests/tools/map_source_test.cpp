// The map compiler: a small hand-made map comes out as the image the program reads, and every
// fault of a map source stops the build with a message that names the map and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/cp932.h"
#include "model/party_record.h"
#include "scenario/image_check.h"
#include "tests/support/packed_value.h"
#include "tests/tools/source_cases.h"
#include "tools/databuild/build_error.h"
#include "tools/databuild/map_source.h"
#include "tools/databuild/weapon_source.h"

namespace {

// A tank (1), an amphibious carrier (2), a jet (3), an HQ (4) and the missile-base and fortress
// built-ins (583 to 590) with ammunition 5 and 7 in their first armament.
std::string Weapon(int index, const std::string& lines) {
    // Needs each of the passed lines to end in a newline, because the loadout line is appended
    // right behind them. Every weapon made here carries the same loadout: ammunition 5 in the
    // first armament, movement 6, fuel 30. A weapon that has to differ in these is written out in
    // full by the caller.
    return "[weapon " + std::to_string(index) + "]\nname = W" + std::to_string(index) + "\n" + lines +
           "loadout = ammo 5 0 0 0; move 6; fuel 30\n";
}

// Weapon 5 is the one with two loadouts: loadout 0 has neither ammunition, movement nor fuel, and
// initial_loadout picks loadout 1 with movement 4 and fuel 20. A party built with loadout 0 by
// mistake therefore shows up at once, and asking for loadout 0 on purpose gives the fault case of
// an unusable loadout.
WeaponTable FixtureWeapons() {
    std::string text = Weapon(1, "target_class = 2\nmove_type = 2\nclass_code = 17\nability = river\nprice = 20\n") +
                       Weapon(2, "target_class = 2\nmove_type = 5\nclass_code = 19\n") +
                       Weapon(3, "target_class = 0\nmove_type = 0\nclass_code = 1\n") +
                       Weapon(4, "target_class = 2\nmove_type = 3\nclass_code = 49\n") +
                       "[weapon 5]\nname = W5\ntarget_class = 2\nmove_type = 2\nclass_code = 17\n"
                       "loadout = ammo 0 0 0 0; move 0; fuel 0\nloadout = ammo 1 0 0 0; move 4; fuel 20\n"
                       "initial_loadout = 1\n";
    // One weapon for each missile-base variant: variants 0 to 6 lead to 583 to 589, so variant 3
    // of the sound map takes its ammunition from 583 + 3 = 586.
    for (int w = 583; w <= 589; ++w) text += Weapon(w, "target_class = 2\nmove_type = 3\nclass_code = 28\n");
    // Weapon 590 is spelled out because Weapon() would give it ammunition 5. Its 7 lets a test
    // tell the fortress's built-in weapon from that of a missile base.
    text += "[weapon 590]\nname = W590\ntarget_class = 2\nmove_type = 3\nclass_code = 30\n"
            "loadout = ammo 7 0 0 0; move 1; fuel 1\n";
    return BuildWeaponTable({{"w.txt", text}});
}

// Built on the first call and shared by the tests after that; it is const, so no test can alter
// what the next one sees.
const WeaponTable& Weapons() {
    static const WeaponTable table = FixtureWeapons();
    return table;
}

// A sound 6 x 6 duel; each change replaces the line that starts with its key, "-" drops it.
std::string MapSource(const Changes& changes = {}, const std::string& extra = "") {
    // The keys are handles for the tests; just the second string of each pair goes into the
    // source. The order counts, because sites and parties are numbered as their lines come: site0
    // becomes sites[0], and party0 with its count of 3 fills the slots 0 to 2. A line inserted
    // between the others would shift the indexes the tests rely on.
    Changes lines = {
        {"title", "title 小演習"},
        {"size", "size 6"},
        {"turns", "turns 20"},
        {"fog", "fog on"},
        {"row0", "row C..ttw"},
        {"row1", "row ...~.w"},
        {"row2", "row .A.~Sw"},
        {"row3", "row ...~.w"},
        {"row4", "row ..hB.G"},
        {"row5", "row .....C"},
        {"nation1", "nation 1; name 青; controller person; funds 500; product 10; victory capitals"},
        {"nation2", "nation 2; name 赤; controller computer; funds 900; product 11; victory capitals keysites"},
        {"site0", "site 首都 0 0 1"},
        {"site1", "site 空港 1 2 1 key"},
        {"site2", "site 38 4 2 1 variant 3"},
        {"site3", "site 橋 3 4 0"},
        {"site4", "site 要塞 5 4 2"},
        {"site5", "site 首都 5 5 2"},
        {"party0", "party 1 1 0 1 count 3"},
        {"party1", "party 1 3 1 2 count 2 stowed"},
        {"party2", "party 2 2 3 5 held"},
        {"party3", "party 2 5 0 5 target"},
    };
    // Changes go in before the text is joined, so a replaced line keeps its place and its number.
    ApplyChanges(lines, changes);
    std::string text;
    for (const auto& line : lines) {
        if (line.second != "-") text += line.second + "\n";
    }
    // Extra lines come last and so never renumber the sound ones: an added site is site 6, behind
    // the sites 0 to 5.
    return text + extra;
}

// The path matters to the messages: the sources say "duel" nowhere, so the "map duel" expected in
// each fault has to come from it.
std::unique_ptr<MapImage> Build(const std::string& text) {
    return std::make_unique<MapImage>(BuildMapImage(text, "maps/duel.txt", Weapons()));
}

// Returns the message of a BuildError, or an empty string when the source builds. Any other
// exception is not caught and fails the test that called it.
std::string MapError(const std::string& text) {
    try {
        Build(text);
    } catch (const BuildError& error) {
        return error.what();
    }
    return "";
}

// One image is read from several sides, because its records refer to each other by index: cells
// name sites and parties, sites name the parties stowed in them, and nations carry counts and a
// headquarters hex worked out from the sites. A change in the order of the source lines has to be
// followed in the indexes here.
TEST(MapSource, SoundSourceGivesTheImageTheProgramReads) {
    const std::unique_ptr<MapImage> image = Build(MapSource());
    EXPECT_EQ(CheckMapImage(*image), 1);
    // Eight characters are compared although the word has seven, so the zero byte that ends it is
    // checked as well.
    EXPECT_EQ(std::string(image->header.magic, 8), std::string("TQMAP20", 8));
    // The title is stored in code page 932 in a field of 32 bytes, so it is turned back into UTF-8
    // before it is compared with this source text.
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(image->mapHeader.title, 32)), "小演習");
    EXPECT_EQ(image->mapHeader.mapSize, 6);
    EXPECT_EQ(image->mapHeader.turnLimit, 20);
    EXPECT_EQ(image->mapHeader.fogOfWar, 1);

    // Cells: the rows' terrain, nothing beyond the map, sites named both ways.
    EXPECT_EQ(image->cells[1 * kMapGrid + 3].terrain, 7);   // river
    // x 6 is the first column outside a map of size 6. The cells stand in rows of kMapGrid
    // whatever the size, which is why an index multiplies y by kMapGrid and not by the map's own
    // size.
    EXPECT_EQ(image->cells[0 * kMapGrid + 6].terrain, 0);   // beyond the map
    EXPECT_EQ(image->cells[0 * kMapGrid + 6].siteOwner, kNoNation);
    const CellRecord base = image->cells[2 * kMapGrid + 4];
    // An ASSERT and not an EXPECT, because the value is the index into sites just below; a hex
    // without a site must end the test here.
    ASSERT_NE(Value(base.site), kNoIndex);
    const SiteRecord missile = image->sites[base.site];
    EXPECT_EQ(Value(missile.type), 38);
    EXPECT_EQ(Value(missile.variant), 3);
    EXPECT_EQ(missile.builtInAmmo[0], 5);          // weapon 586's initial loadout
    EXPECT_EQ(Value(missile.durability), 20);             // from the site-type table
    // Goes from the hex (5, 4) to its site, as a reader of the image would. The ammunition 7
    // expected there is that of weapon 590, where a missile base's weapon would have given 5.
    const SiteRecord fortress = image->sites[image->cells[4 * kMapGrid + 5].site];
    EXPECT_EQ(fortress.builtInAmmo[0], 7);
    EXPECT_EQ(image->sites[1].keySite, 1);
    EXPECT_EQ(image->sites[0].income, 500);
    // The counts are indexed by site type less 27. Type 27 is the capital, and the source has two,
    // at (0, 0) and (5, 5).
    EXPECT_EQ(image->mapHeader.sitesInPlay[27 - 27], 2);
    // Nation 2 owns a capital and the fortress; the fortress is type 41, counted at index 14.
    EXPECT_EQ(image->nations[1].sitesOwned[41 - 27], 1);

    // Nations: controller, alliance with the own bit, funds, product, words, HQ at the capital.
    const NationRecord blue = image->nations[0];
    EXPECT_EQ(Value(blue.controller), kControllerPerson);
    EXPECT_EQ(Value(blue.allianceMask), 1);
    EXPECT_EQ(Value(blue.funds), 500);
    EXPECT_EQ(Value(blue.hqX), 0);
    EXPECT_EQ(Value(blue.hqY), 0);
    // Red's line gives two victory words, capitals and keysites, and 3 is both of their bits
    // together.
    EXPECT_EQ(image->nations[1].victoryConditions, 3);
    // The source has no line for nation 3, and its record has to say so rather than be left to
    // chance.
    EXPECT_EQ(image->nations[2].controller, kControllerNone);

    // Parties: slots in line order, full strength, the loadout's ammunition and fuel.
    const PartyRecord tank = image->parties[2];
    EXPECT_EQ(Value(tank.weapon), 1);
    EXPECT_EQ(Value(tank.x), 2);
    EXPECT_EQ(Value(tank.y), 1);
    EXPECT_EQ(Value(tank.strength), 10);
    EXPECT_EQ(Value(tank.ammo[0]), 5);
    EXPECT_EQ(Value(tank.fuel), 30);
    EXPECT_EQ(Value(tank.morale), 30);
    // The link must hold in both directions: the party knows its hex, and the hex knows the
    // party's slot.
    EXPECT_EQ(image->cells[1 * kMapGrid + 2].party, 2);
    // The two stowed jets follow the three tanks in slots 3 and 4, so slot 4 is the second jet and
    // the second entry in the airport's list.
    const PartyRecord jet = image->parties[4];
    EXPECT_EQ(Value(jet.status), kPartyStowed);
    EXPECT_EQ(image->sites[1].parties[1], 4);
    EXPECT_EQ(image->cells[2 * kMapGrid + 1].party, kNoIndex);  // stowed, so not on the hex
    // Nation 2's parties begin at slot 200, whatever number nation 1 has used. Its held party is
    // the first there, and the target party follows at 201.
    EXPECT_EQ(image->parties[200].status, kPartyHeld);
    const PartyRecord spare = image->parties[201];
    EXPECT_EQ(Value(spare.loadout), 1);                   // the weapon's initial loadout, not 0
    EXPECT_EQ(Value(spare.fuel), 20);
    EXPECT_EQ(Value(spare.targetOrSite), 1);
    // Nation 1 uses the slots 0 to 4, so 5 is its first free one. A free slot is known by its
    // weapon being kNoIndex.
    EXPECT_EQ(image->parties[5].weapon, kNoIndex);
}

// The capital stays on the map but belongs to nobody, so nation 1 has to take its headquarters hex
// from the added party of weapon 4 at (1, 0). Without that party the same change is a fault, as
// the case "no capital and no HQ" expects.
TEST(MapSource, NationWithoutCapitalTakesItsHqPartysHex) {
    const std::unique_ptr<MapImage> image = Build(MapSource({{"site0", "site 首都 0 0 0"}}, "party 1 4 1 0\n"));
    EXPECT_EQ(image->nations[0].hqX, 1);
    EXPECT_EQ(image->nations[0].hqY, 0);
    EXPECT_EQ(image->nations[1].hqX, 5);  // Red keeps its capital's hex
    EXPECT_EQ(image->nations[1].hqY, 5);
}

TEST(MapSource, RoadsLinkBothHexesOfEveryStep) {
    // The edge bits a hex must have once the road is laid. A link with bits 0 states that the road
    // leaves that hex alone.
    struct Link {
        int x, y;
        uint16_t bits;
    };
    // A step sets one bit at each end, and the two bit numbers add up to 5. From (0, 0) east to
    // (1, 0) sets bit 1 (0x02) at the start and bit 4 (0x10) at the end. A hex in the middle of a
    // road collects both of its steps: (3, 3) has 0x10 to the west and 0x02 to the east, 0x12
    // together.
    struct Case {
        const char* road;
        std::vector<Link> links;
    };
    // Bits 0 to 5: north-east, east, south-east, north-west, west, south-west; odd rows stand
    // half a hex to the east.
    const Case cases[] = {
        {"road 0 0 1 0", {{0, 0, 0x02}, {1, 0, 0x10}}},
        {"road 1 0 1 1", {{1, 0, 0x04}, {1, 1, 0x08}}},   // south-east from an even row
        {"road 1 1 2 0", {{1, 1, 0x01}, {2, 0, 0x20}}},   // north-east from an odd row
        {"road 1 1 1 2", {{1, 1, 0x20}, {1, 2, 0x01}}},   // south-west into the airport
        {"road 2 3 3 3 4 3", {{2, 3, 0x02}, {3, 3, 0x12}, {4, 3, 0x10}}},  // across the river
        {"road 0 0 1 0 1 1", {{1, 0, 0x14}, {1, 1, 0x08}, {2, 2, 0}}},
    };
    // Each road gets an image of its own, as bits from an earlier road would otherwise be added to
    // the ones expected here.
    for (const Case& c : cases) {
        const std::unique_ptr<MapImage> image = Build(MapSource({}, std::string(c.road) + "\n"));
        for (const Link& link : c.links) {
            EXPECT_EQ(image->cells[link.y * kMapGrid + link.x].edgeLinks, link.bits) << c.road << " at " << link.x << ", " << link.y;
        }
    }
    // Without road lines the links must be zero, so the bits above can come from nothing but the
    // road.
    EXPECT_EQ(Build(MapSource())->cells[0].edgeLinks, 0);
}

// Place lines fill the labels from index 0 in the order they are written. The two used here stand
// on site hexes, the capital at (0, 0) and the fortress at (5, 4), which shows that a name and a
// site may share a hex.
TEST(MapSource, PlaceLinesAnchorNamesAndLeaveTheOtherLabelsFree) {
    const std::unique_ptr<MapImage> image = Build(MapSource({}, "place 0 0 青都\nplace 5 4 北要塞\n"));
    EXPECT_EQ(CheckMapImage(*image), 1);
    const PlaceLabelRecord& first = image->placeLabels[0];
    EXPECT_EQ(Cp932ToUtf8(FixedFieldToString(first.name, sizeof first.name)), "青都");
    EXPECT_EQ(first.anchorX, 0);
    EXPECT_EQ(first.anchorY, 0);
    EXPECT_NE(first.value, kNoIndex);  // in use
    EXPECT_EQ(image->placeLabels[1].anchorX, 5);
    EXPECT_EQ(image->placeLabels[1].anchorY, 4);
    // Index 2 is the first label behind the two used ones. A free label has kNoIndex in its value
    // and in both anchors; an anchor of 0 would point at the hex (0, 0).
    const PlaceLabelRecord& free = image->placeLabels[2];
    EXPECT_EQ(free.value, kNoIndex);
    EXPECT_EQ(free.anchorX, kNoIndex);
    EXPECT_EQ(free.anchorY, kNoIndex);
}

TEST(MapSource, EveryFaultNamesTheMapAndTheField) {
    const std::string map = "map duel";
    // Each case gives a label, a source and the pieces its message must contain. The sources
    // differ from the sound one as little as the fault allows, so that no other rule is broken
    // first. Some need a second change for that: dropping row 5 also drops site5, which stands in
    // it, and taking Red's capital away adds an HQ party so that Red itself stays valid. In "row
    // of parties off the map", count 3 from x 4 would need x 4, 5 and 6, while the last column is
    // 5.
    const BadSource cases[] = {
        {"no title", MapSource({{"title", "-"}}), {map, "title: missing"}},
        {"size 65", MapSource({{"size", "size 65"}}), {map, "size: 65 is outside 1 to 64"}},
        {"no size", MapSource({{"size", "-"}}), {map, "size: missing"}},
        {"turns 0", MapSource({{"turns", "turns 0"}}), {map, "turns: 0 is outside 1 to 100"}},
        {"fog maybe", MapSource({{"fog", "fog maybe"}}), {map, "fog", "maybe"}},
        {"short row", MapSource({{"row1", "row ...~."}}), {map, "row 1: 5 hexes, the size needs 6"}},
        {"unknown letter", MapSource({{"row1", "row ...~?w"}}), {map, "row 1", "'?' at x 4"}},
        {"missing row", MapSource({{"row5", "-"}, {"site5", "-"}}), {map, "row: 5 rows, the size needs 6"}},
        {"site against its row", MapSource({{"site1", "site 港湾 1 2 1"}}), {map, "site 1 type", "but the row shows 空港"}},
        {"river three hexes wide", MapSource({{"row3", "row ..=~.w"}}), {map, "row 3", "(2, 3), (3, 3) and (3, 2) touch"}},
        {"site letter without line", MapSource({{"site3", "-"}}), {map, "site", "(3, 4)", "no site line"}},
        {"variant of a city", MapSource({{"site0", "site 首都 0 0 1 variant 2"}}), {map, "site 0 variant", "only a missile base"}},
        {"variant 7", MapSource({{"site2", "site 38 4 2 1 variant 7"}}), {map, "site 2 variant: 7 is outside 0 to 6"}},
        {"owner 5", MapSource({{"site0", "site 首都 0 0 5"}}), {map, "site 0 owner: 5 is outside 0 to 4"}},
        {"site off the map", MapSource({}, "site 首都 6 0 1\n"), {map, "site 6 x: 6 is outside 0 to 5"}},
        {"weapon not listed", MapSource({{"party0", "party 1 9 0 1"}}), {map, "party weapon", "weapon 9 is not listed"}},
        {"two parties on a hex", MapSource({}, "party 1 1 2 1\n"), {map, "party", "a second party on (2, 1)"}},
        {"tank on the sea", MapSource({{"party0", "party 1 1 5 1"}}), {map, "party", "cannot stand on the terrain 9 of (5, 1)"}},
        {"carrier across a river", MapSource({{"party2", "party 2 2 3 3"}}), {map, "party", "terrain 7 of (3, 3)"}},
        {"row of parties off the map", MapSource({{"party0", "party 1 1 4 1 count 3"}}), {map, "party count", "do not fit"}},
        {"unusable loadout", MapSource({{"party3", "party 2 5 0 5 loadout 0 target"}}), {map, "party loadout", "no movement or fuel"}},
        {"tank in an airport", MapSource({{"party1", "party 1 1 1 2 stowed"}}), {map, "party stowed", "does not take weapon 1"}},
        {"stowed in an enemy site", MapSource({}, "party 2 3 1 2 stowed\n"), {map, "party stowed", "no site of nation 2"}},
        {"full airport", MapSource({{"party1", "party 1 3 1 2 count 6 stowed"}}, "party 1 3 1 2 stowed\n"),
         {map, "party stowed", "is full (6)"}},
        {"party of a nation without line", MapSource({}, "party 3 1 0 3\n"), {map, "party nation", "nation 3 has no nation line"}},
        {"party of an absent nation", MapSource({}, "nation 3; name 緑; controller absent\nparty 3 1 0 3\n"),
         {map, "party nation", "nation 3, which takes no part"}},
        {"one-sided alliance", MapSource({{"nation1", "nation 1; name 青; allies 2; victory capitals"}}),
         {map, "nation 1 allies", "nation 2, which is not allied"}},
        {"no capital and no HQ", MapSource({{"site0", "site 首都 0 0 0"}}), {map, "nation 1", "neither a capital nor an HQ party"}},
        {"computer enemy without a capital", MapSource({{"site5", "site 首都 5 5 0"}}, "party 2 4 4 5\n"),
         {map, "nation 1", "no other nation holds a capital", "cannot start"}},
        {"no victory words", MapSource({{"nation1", "nation 1; name 青"}}), {map, "nation 1 victory: none given"}},
        {"key sites nobody holds", MapSource({{"site1", "site 空港 1 2 1"}}), {map, "nation 2 victory", "no enemy holds a key site"}},
        {"targets nobody is", MapSource({{"nation2", "nation 2; name 赤; victory targets"}, {"party3", "-"}}),
         {map, "nation 2 victory", "no enemy party is a target"}},
        {"survivors nobody is", MapSource({{"nation1", "nation 1; name 青; victory capitals; defeat survivors"}}),
         {map, "nation 1 defeat", "none of its parties must survive"}},
        {"product 9", MapSource({{"nation1", "nation 1; name 青; product 9; victory capitals"}}),
         {map, "nation 1 product: 9 is outside 10 to 22"}},
        {"funds too high", MapSource({{"nation1", "nation 1; name 青; funds 10000000; victory capitals"}}),
         {map, "nation 1 funds", "outside 0 to 9999999"}},
        {"unknown controller", MapSource({{"nation1", "nation 1; name 青; controller robot; victory capitals"}}),
         {map, "nation 1 controller", "robot"}},
        {"nation given twice", MapSource({}, "nation 1; name 青; victory capitals\n"), {map, "nation 1: given twice"}},
        {"name too long", MapSource({{"nation1", "nation 1; name ブルー連合国防衛軍; victory capitals"}}),
         {map, "nation 1 name", "more than 16"}},
        {"unknown line", MapSource({}, "weather rain\n"), {map, "weather: unknown line"}},
        {"road of one hex", MapSource({}, "road 0 0\n"), {map, "road", "two hexes at least"}},
        {"road with half a hex", MapSource({}, "road 0 0 1 0 2\n"), {map, "road", "two hexes at least"}},
        {"road jumping a hex", MapSource({}, "road 0 0 2 0\n"), {map, "road hex 1", "not next to the hex before it"}},
        {"road into the sea", MapSource({}, "road 4 0 5 0\n"), {map, "road hex 1", "(5, 0) is water", "terrain 9"}},
        {"road off the map", MapSource({}, "road 5 5 6 5\n"), {map, "road hex 1 x: 6 is outside 0 to 5"}},
        {"place off the map", MapSource({}, "place 0 6 港\n"), {map, "place 0 y: 6 is outside 0 to 5"}},
        {"place without name", MapSource({}, "place 1 1\n"), {map, "place 0", "'place X Y NAME'"}},
        {"place name too long", MapSource({}, "place 1 1 東西南北中央第一第二第三第四都市圏\n"), {map, "place 0 name"}},
        {"two places on a hex", MapSource({}, "place 1 1 甲\nplace 1 1 乙\n"), {map, "place 1", "second place name on (1, 1)"}},
        {"21 places", MapSource({}, [] {
             std::string lines;
             // The 21 names go on 21 different hexes of the map: i 19 gives (1, 3) and i 20 gives
             // (2, 3). So neither the rule of one name to a hex nor the map's edge is broken, and
             // the fault is the number alone, reported for place 20, the first one too many.
             for (int i = 0; i < 21; ++i) lines += "place " + std::to_string(i % 6) + " " + std::to_string(i / 6) + " 町\n";
             return lines;
         }()), {map, "place 20", "more than 20 place names"}},
    };
    // A source that builds by mistake yields an empty message, in which none of the expected
    // pieces can be found.
    for (const BadSource& c : cases) ExpectFault(c, MapError(c.source), "maps/duel.txt");
}

} // namespace
