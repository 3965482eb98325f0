/*
 * Runs the image checker over a small valid map and over copies that have been broken on purpose.
 * The breaks are table-driven: every entry edits a fresh map, and the checker must answer 0 and
 * name the break in its problem list. A second pass writes the same broken images to files and
 * also applies them directly, then compares snapshots of the live state to show that nothing got
 * through. The remaining tests cover unusual but permitted values and the collecting of several
 * problems in one call.
 */
#include "scenario/image_check.h"

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "model/game_arenas.h"
#include "model/party_record.h"
#include "scenario/map_files.h"
#include "tests/scenario/image_fixture.h"

namespace {

using namespace fixture;

// The problem list is optional, so the answer must be 1 with and without it. The streamed front()
// is evaluated only if the expectation fails, that is, when the list has an entry.
TEST(ImageCheck, SmallMapPasses) {
    auto map = MakeSmallMap();
    ImageProblems problems;
    EXPECT_EQ(CheckMapImage(*map, &problems), 1);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(CheckMapImage(*map), 1);
}

TEST(ImageCheck, MapNotYetStartedMayHoldTurnZeroAndNoNationOnMove) {
    auto map = MakeSmallMap();
    // These values are accepted only because the started flag is 0. Setting it to 1 without
    // touching the rest makes the image invalid, so the checker has to judge the turn and the
    // nation on move by that flag.
    map->mapHeader.gameStarted = 0;
    map->mapHeader.turn = 0;
    map->mapHeader.nationOnMove = kNoNation;
    map->mapHeader.viewingNation = 0;
    EXPECT_EQ(CheckMapImage(*map), 1);
    map->mapHeader.gameStarted = 1;
    EXPECT_EQ(CheckMapImage(*map), 0);
}

TEST(ImageCheck, LegacyNoSiteWordOnPlainTerrainPasses) {
    auto map = MakeSmallMap();
    // Site record 255 is free in the small map, and a cell that names another free record, such as
    // 7, is refused. The value 255 on plain terrain is let through all the same.
    map->cells[40 * kMapGrid + 40].site = 255;
    EXPECT_EQ(CheckMapImage(*map), 1);
}

// Zero lies below 69, which is refused for nation 2, a playing one. Both nations here have
// controllers that take no part, so the checker must look at the controller before it judges the
// rate.
TEST(ImageCheck, MarketRateOfANationThatTakesNoPartIsNotRead) {
    auto map = MakeSmallMap();
    map->nations[2].marketRate = 0;  // absent
    map->nations[3].marketRate = 0;  // no nation
    EXPECT_EQ(CheckMapImage(*map), 1);
}

// Each entry is applied to its own new map, so the edits do not add up. The name also becomes part
// of the generated test's name and has to stay unique after its punctuation is replaced.
struct Corruption {
    const char* name;
    std::function<void(MapImage&)> apply;
    const char* expected;  // part of the problem text
};

// Lets the test library print a case by its name; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

// One line per field that indexes a table or has a fixed range, and per broken reference.
const Corruption kCorruptions[] = {
    {"turn limit 0", [](MapImage& m) { m.mapHeader.turnLimit = 0; }, "turn limit 0"},
    {"turn limit 101", [](MapImage& m) { m.mapHeader.turnLimit = 101; }, "turn limit 101"},
    {"turn above the limit", [](MapImage& m) { m.mapHeader.turn = 31; }, "turn 31"},
    {"turn 0 once started", [](MapImage& m) { m.mapHeader.turn = 0; }, "turn 0"},
    {"nation on move 5", [](MapImage& m) { m.mapHeader.nationOnMove = 5; }, "nation on move 5"},
    {"nation on move 0", [](MapImage& m) { m.mapHeader.nationOnMove = 0; }, "nation on move 0"},
    {"phase 8", [](MapImage& m) { m.mapHeader.phase = 8; }, "phase 8"},
    {"map size 0", [](MapImage& m) { m.mapHeader.mapSize = 0; }, "size 0"},
    {"map size 65", [](MapImage& m) { m.mapHeader.mapSize = 65; }, "size 65"},
    {"viewing nation 5", [](MapImage& m) { m.mapHeader.viewingNation = 5; }, "viewing nation 5"},
    {"scenario 14", [](MapImage& m) { m.mapHeader.scenarioNumber = 14; }, "scenario number 14"},
    {"scenario 21", [](MapImage& m) { m.mapHeader.scenarioNumber = 21; }, "scenario number 21"},
    {"started flag 2", [](MapImage& m) { m.mapHeader.gameStarted = 2; }, "game-started flag 2"},
    {"briefing view", [](MapImage& m) { m.mapHeader.briefingView[2] = 65; }, "briefing view"},
    {"controller kind 9", [](MapImage& m) { m.nations[1].controller = 9; }, "nation 2: controller kind 9"},
    {"computer level 4", [](MapImage& m) { m.nations[0].computerLevel = 4; }, "computer level 4"},
    {"alliance mask", [](MapImage& m) { m.nations[0].allianceMask = 0x11; }, "alliance mask"},
    {"music index 4", [](MapImage& m) { m.nations[3].musicIndex = 4; }, "music index 4"},
    {"party slots 201", [](MapImage& m) { m.nations[0].partySlotsInUse = 201; }, "201 party slots"},
    {"production type 23", [](MapImage& m) { m.nations[2].productType = 23; }, "production type 23"},
    {"HQ off the grid", [](MapImage& m) { m.nations[0].hqX = 64; }, "HQ hex"},
    {"funds over the cap", [](MapImage& m) { m.nations[0].funds = 10000000; }, "funds"},
    {"defeated by nation 6", [](MapImage& m) { m.nations[0].defeatedBy = 0x86; }, "defeated-by"},
    {"fall turn 101", [](MapImage& m) { m.nations[0].fallTurn = 101; }, "fall turn 101"},
    {"site type 26", [](MapImage& m) {
         // The site's type and its cell's terrain are changed together. If only the type became
         // 26, the mismatch with the terrain would be a second break and could hide whether the
         // type's own range is checked.
         m.sites[kCapital].type = 26;
         m.cells[4 * kMapGrid + 3].terrain = 26;
     }, "site 0: type 26"},
    {"site whose cell disagrees", [](MapImage& m) { m.cells[4 * kMapGrid + 3].terrain = 28; }, "differs from the terrain"},
    {"site off the grid", [](MapImage& m) { m.sites[kCapital].x = 64; }, "site 0: hex (64, 4)"},
    {"site owner 6", [](MapImage& m) { m.sites[kPort].owner = 6; }, "owner 6"},
    {"site variant 40", [](MapImage& m) { m.sites[kMissileBase].variant = 40; }, "variant 40"},
    {"site place names party 800", [](MapImage& m) { m.sites[kPort].parties[3] = 800; }, "holds party 800"},
    {"site whose cell names another", [](MapImage& m) { m.cells[4 * kMapGrid + 3].site = kPort; }, "names site 1"},
    {"cell terrain 43", [](MapImage& m) { m.cells[100].terrain = 43; }, "terrain 43"},
    {"cell party 800", [](MapImage& m) { m.cells[100].party = 800; }, "party 800"},
    {"cell names a free site", [](MapImage& m) { m.cells[100].site = 7; }, "names site 7"},
    {"cell names site 456", [](MapImage& m) { m.cells[100].site = 456; }, "names site 456"},
    {"cell site owner 6", [](MapImage& m) { m.cells[100].siteOwner = 6; }, "site owner 6"},
    {"place label anchor", [](MapImage& m) { m.placeLabels[0].anchorY = 64; }, "place label 0"},
    {"weapon 623", [](MapImage& m) { m.parties[kTank].weapon = 623; }, "weapon 623"},
    {"loadout 4", [](MapImage& m) { m.parties[kTank].loadout = 4; }, "loadout 4"},
    {"strength 11", [](MapImage& m) { m.parties[kTank].strength = 11; }, "strength 11"},
    {"party hex 64", [](MapImage& m) { m.parties[kTank].y = 64; }, "party 0: hex"},
    {"experience 251", [](MapImage& m) { m.parties[kTank].experience = 251; }, "experience 251"},
    {"morale 31", [](MapImage& m) { m.parties[kTank].morale = 31; }, "morale 31"},
    {"cargo count 7", [](MapImage& m) { m.parties[kShip].cargoCount = 7; }, "carries 7"},
    {"cargo index 800", [](MapImage& m) { m.parties[kShip].cargo[1] = 800; }, "holds party 800"},
    {"carries itself", [](MapImage& m) { m.parties[kShip].cargo[1] = kShip; }, "carries itself"},
    {"carrier word disagrees", [](MapImage& m) { m.parties[kPassenger].carrier = kTank; }, "carrier"},
    {"in two cargo lists", [](MapImage& m) { m.parties[kTank].cargo[0] = kPassenger; }, "in the cargo of both"},
    {"cargo cycle", [](MapImage& m) {
         // The ship already lists the passenger, whose carrier is the ship. These two edits make
         // the ship the passenger's cargo as well, so the links run from 1 to 2 and back to 1, and
         // a walk along them would not end by itself.
         m.parties[kPassenger].cargo[0] = kShip;
         m.parties[kShip].carrier = kPassenger;
     }, "circle"},
    {"site-bound party without its site", [](MapImage& m) {
         m.parties[kTank].status = kPartySiteBound;
         m.parties[kTank].targetOrSite = 9;
     }, "bound to site 9"},
    {"munition target 800", [](MapImage& m) {
         m.parties[kTank].munitionFlags = 1;
         m.parties[kTank].destinationOrTarget = 800;
     }, "munition target 800"},
    {"destination off the grid", [](MapImage& m) { m.parties[kTank].destX = 70; }, "destination"},
    // Ranges the records document.
    {"market rate 69", [](MapImage& m) { m.nations[1].marketRate = 69; }, "nation 2: market rate 69"},
    {"market rate 201", [](MapImage& m) { m.nations[0].marketRate = 201; }, "market rate 201"},
    {"durability above full", [](MapImage& m) { m.sites[kPort].durability = 16; }, "durability 16"},
    {"occupation above full", [](MapImage& m) { m.sites[kPort].occupationPoints = 31; }, "occupation points 31"},
    {"stowing flags 4", [](MapImage& m) { m.sites[kPort].stowFlags = 4; }, "stowing flags 0x4"},
    {"status 0xFFFF", [](MapImage& m) { m.parties[kTank].status = 0xFFFF; }, "status 0xFFFF"},
    {"carried and stowed", [](MapImage& m) { m.parties[kPassenger].status = kPartyCarried | kPartyStowed; },
     "both carried and stowed"},
    // Inside the map's own size, not only the 64 x 64 grid.
    {"site outside the map size", [](MapImage& m) { m.mapHeader.mapSize = 16; }, "site 2: hex (20, 5) is outside"},
    {"party outside the map size", [](MapImage& m) {
         // The small map's size is 32, so hex (40, 40) is on the grid but outside the map. The two
         // cell writes move the ship's entry along with it; otherwise a cell would also name a
         // party standing elsewhere.
         m.parties[kShip].x = 40;
         m.parties[kShip].y = 40;
         m.cells[5 * kMapGrid + 5].party = kNoIndex;
         m.cells[40 * kMapGrid + 40].party = kShip;
     }, "party 1: hex (40, 40) is outside"},
    {"party half on the map", [](MapImage& m) { m.parties[kTank].y = kOffMap; }, "half on the map"},
    {"HQ outside the map size", [](MapImage& m) { m.nations[0].hqX = 40; m.nations[0].hqY = 3; }, "HQ hex (40, 3) is outside"},
    {"label outside the map size", [](MapImage& m) { m.placeLabels[0].anchorX = 40; }, "place label 0"},
    {"destination outside the map size", [](MapImage& m) {
         m.parties[kTank].destX = 40;
         m.parties[kTank].destY = 3;
     }, "destination (40, 3) is outside"},
    // Cells and the parties they name.
    {"cell names a free party slot", [](MapImage& m) { m.cells[100].party = 5; }, "names the free party slot 5"},
    {"cell names a party standing elsewhere", [](MapImage& m) { m.cells[100].party = kTank; },
     "names party 0, which stands on (3, 4)"},
    // Sites and the parties in their places.
    {"site place names a free slot", [](MapImage& m) { m.sites[kPort].parties[1] = 7; }, "names the free party slot 7"},
    {"site place party not stowed", [](MapImage& m) { m.parties[kStowed].status = 0; }, "but not stowed"},
    {"site place party elsewhere", [](MapImage& m) { m.parties[kStowed].x = 11; }, "but stands on (11, 12)"},
    {"party in two sites", [](MapImage& m) { m.sites[kCapital].parties[0] = kStowed; }, "places of both"},
    {"stowed party no site lists", [](MapImage& m) { m.parties[kTank].status = kPartyStowed; }, "no site lists it"},
    // Carriers and cargo name each other.
    {"carried party no carrier lists", [](MapImage& m) { m.parties[kTank].status = kPartyCarried; },
     "no carrier lists it"},
    {"cargo not marked carried", [](MapImage& m) { m.parties[kPassenger].status = 0; }, "not marked carried"},
    {"cargo count disagrees", [](MapImage& m) { m.parties[kShip].cargoCount = 2; }, "cargo count 2"},
};

class ImageCheckCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(ImageCheckCorruption, IsRefusedAndNamed) {
    auto map = MakeSmallMap();
    GetParam().apply(*map);
    // Called without a list first, because the image has to be refused even when nobody asks for
    // the reasons.
    EXPECT_EQ(CheckMapImage(*map), 0);
    ImageProblems problems;
    EXPECT_EQ(CheckMapImage(*map, &problems), 0);
    ASSERT_FALSE(problems.empty());
    // One edit can break more than one rule, so the expected text may stand in any entry of the
    // list and not just the first.
    bool named = false;
    for (const std::string& p : problems) named = named || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(named) << "first problem: " << problems.front();
}

// The same images, from a file and from a peer, leave the running game exactly as it was.
TEST_P(ImageCheckCorruption, ReachesNoLiveTable) {
    ASSERT_EQ(AllocGameArenas(), 1);
    ASSERT_EQ(ApplyGameImage(MakeSmallGame().get()), 1);
    // A valid game has been applied by now, so the snapshot holds real data. Had the tables stayed
    // blank, a routine that cleared them before refusing could go unnoticed.
    const std::vector<uint8_t> before = SnapshotLiveState();
    auto game = MakeSmallGame();
    // The edit goes into the map part of the game image. That part is then written alone as one
    // file and the whole image as another, and both readers and both apply calls must return 0.
    GetParam().apply(game->map);
    TempFolder folder;
    WriteBytes(folder.Path("bad.vez"), &game->map, sizeof game->map);
    WriteBytes(folder.Path("bad.zoz"), game.get(), sizeof *game);
    EXPECT_EQ(ReadMapFile(folder.Path("bad.vez").c_str(), nullptr), 0);
    EXPECT_EQ(ReadGameFile(folder.Path("bad.zoz").c_str(), nullptr), 0);
    EXPECT_EQ(ApplyMapImage(&game->map), 0);
    EXPECT_EQ(ApplyGameImage(game.get()), 0);
    EXPECT_TRUE(SnapshotLiveState() == before);
    FreeGameArenas();
}

INSTANTIATE_TEST_SUITE_P(Fields, ImageCheckCorruption, ::testing::ValuesIn(kCorruptions),
                         [](const auto& param) {
                             // Generated test names may hold only letters, digits and underscores,
                             // so each other character becomes an underscore: "phase 8" gives
                             // phase_8. The cast is needed because isalnum is undefined for
                             // negative char values.
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ImageCheck, ListsEveryProblemWhenAsked) {
    auto map = MakeSmallMap();
    // The three breaks sit in unrelated records. Cell 5 is (5, 0), which holds neither a site nor
    // a party, so its bad terrain counts once and the total is exactly 3. A checker that stopped
    // at the first problem would report 1.
    map->mapHeader.phase = 9;
    map->parties[kTank].weapon = 700;
    map->cells[5].terrain = 50;
    ImageProblems problems;
    EXPECT_EQ(CheckMapImage(*map, &problems), 0);
    EXPECT_EQ(problems.size(), 3u);
}

} // namespace
