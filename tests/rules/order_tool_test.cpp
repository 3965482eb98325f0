// velmora-tool order, run as a program on a small map written here with the scenario library:
// the written game against the rules, refused orders and bad order files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario/map_files.h"
#include "tests/rules/tool_test_support.h"

namespace {

// These tests run the order tool as a separate program and judge it by its exit status, its error
// text and the file it leaves behind. The fixture builds a map in memory, saves it, and keeps the
// map path, the output path and the index of the party to be ordered. Run writes the order text to
// a file and starts the tool on it; MoveTo supplies a well-formed move for that party. The
// accepted move is checked by reading the output back into the same in-memory records that Party,
// Cell and Header show.
constexpr uint16_t kPlains = 1;
constexpr int kMapSize = 10;

// A 10 x 10 plain with the built data set's weapons: a ground party of nation 1 (a person) at
// (2, 2) and one of nation 2 (the computer) at (8, 8); the map has not started.
class OrderToolTest : public DataSetMapTest {
  public:
    void SetUp() override {
        DataSetMapTest::SetUp();
        ground = FindGroundWeapon();
        ASSERT_NE(ground, kNoIndex) << "the data set has a ground weapon";
        MakeMap(kMapSize, kPlains);
        SetNation(1, kControllerPerson);
        SetNation(2, kControllerComputer);
        own = AddParty(1, ground, 2, 2);
        AddParty(2, ground, 8, 8);
        map = folder / "small.vez";
        ASSERT_EQ(WriteMapFile(map.c_str()), 1);
        out = folder / "out.zoz";
    }
    // The order file is replaced on each call but the output path stays the same, so a file
    // written by one run is still there for the next.
    CommandResult Run(const std::string& orderJson) {
        folder.Write("order.json", orderJson);
        return RunCommand(kTool + " order " + ShellQuoted(map) + " " + ShellQuoted(folder / "order.json") + " " +
                          ShellQuoted(out));
    }
    std::string MoveTo(int x, int y) {
        // The seed is fixed so that two runs of one order can be compared byte for byte.
        return "{\"party\": " + std::to_string(own) + ", \"type\": 0, \"has_destination\": 1, \"dest_x\": " +
               std::to_string(x) + ", \"dest_y\": " + std::to_string(y) + ", \"seed\": 5}";
    }

    std::string map, out;
    uint16_t ground = kNoIndex;
    uint16_t own = 0;
};

TEST_F(OrderToolTest, AMoveIsWrittenAsAGame) {
    const CommandResult run = Run(MoveTo(4, 2));
    ASSERT_EQ(run.status, 0) << run.err;
    // Until this read succeeds, the in-memory records still hold the map as SetUp built it, so the
    // checks below would look at the party before its move.
    ASSERT_EQ(ReadGameFile(out.c_str(), nullptr), 1);
    EXPECT_EQ(Party(own).x, 4);
    EXPECT_EQ(Party(own).y, 2);
    EXPECT_EQ(Party(own).status & kPartyActed, kPartyActed);
    EXPECT_LT(Party(own).fuel, Weapon(ground).loadouts[Party(own).loadout].fuel) << "the move was paid";
    EXPECT_EQ(Cell(4, 2).party, own);
    EXPECT_EQ(Header().gameStarted, 1) << "the map was started as a new game";
    EXPECT_EQ(Header().phase, 5);

    const std::string first = ReadWholeFile(out);
    ASSERT_EQ(Run(MoveTo(4, 2)).status, 0);
    EXPECT_EQ(ReadWholeFile(out), first) << "the same order gives the same game";
}

TEST_F(OrderToolTest, RefusedOrdersWriteNothing) {
    struct Case {
        const char* what;
        std::string json;
        int status;
    };
    // Status 1 is for an order that can be read but that the rules refuse; status 2 is for text
    // that is not accepted as an order. Column 10 gives 1 because a map of size 10 ends at 9,
    // while party 65536 gives 2 because it no longer fits a 16-bit word.
    const Case cases[] = {
        {"a party beyond the table", "{\"party\": 900, \"type\": 0, \"has_destination\": 1, \"dest_x\": 3, \"dest_y\": 2}", 1},
        {"a destination beyond the map", MoveTo(10, 2), 1},
        {"a destination out of reach", MoveTo(9, 9), 1},
        {"an unknown order type", "{\"party\": 0, \"type\": 12}", 1},
        {"an unknown key", "{\"party\": 0, \"type\": 0, \"speed\": 3}", 2},
        {"a key given twice", "{\"party\": 0, \"party\": 1, \"type\": 0}", 2},
        {"a fraction", "{\"party\": 0.5, \"type\": 0}", 2},
        {"a negative number", "{\"party\": -1, \"type\": 0}", 2},
        {"a word out of range", "{\"party\": 65536, \"type\": 0}", 2},
        {"no type", "{\"party\": 0}", 2},
        {"text after the object", "{\"party\": 0, \"type\": 0} x", 2},
        {"not an object", "[0, 0]", 2},
    };
    for (const Case& c : cases) {
        const CommandResult run = Run(c.json);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_FALSE(run.err.empty()) << c.what << ": says why";
        // The cases share one output path, so a file written by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
}

} // namespace
