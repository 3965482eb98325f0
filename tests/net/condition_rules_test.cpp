// The condition dialogs' rules over their working record: kinds and levels, the limits and the
// nation checks, alliances in closed groups, one person per machine, and the record filled from
// and written into a nation.
#include "net/condition_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/game_arenas.h"
#include "platform/codec/cp932.h"

namespace {

// Column c owns the bit 1 << c, so a mask such as B | G is 5 and names columns 0 and 2.
constexpr uint16_t B = 1, R = 2, G = 4, Y = 8;
constexpr uint16_t P = kTakesPartAsPerson, C = kTakesPartAsComputer, X = kTakesNoPart;

// A record of four columns with participations and masks; every column named and funded.
ConditionRecord Record(std::array<uint16_t, 4> parts, std::array<uint16_t, 4> masks) {
    // The limits lie inside the accepted ranges (40 is the highest party limit that passes), so a
    // test that changes one field sees only that field's effect.
    ConditionRecord record{};
    record.turnLimit = 30;
    record.partyLimit = 40;
    for (int c = 0; c < 4; ++c) {
        record.columns[c].participation = parts[c];
        record.columns[c].allianceMask = masks[c];
        record.columns[c].budget = 5000;
        std::strcpy(record.columns[c].name, "Nation");
    }
    return record;
}

// Collects the masks into one array, so a test compares all four columns at once and notices a
// change in a column it did not touch.
std::array<uint16_t, 4> Masks(const ConditionRecord& record) {
    return {record.columns[0].allianceMask, record.columns[1].allianceMask, record.columns[2].allianceMask,
            record.columns[3].allianceMask};
}

// The neutral standing: every nation is in play and on the map, and none has fallen. Tests clear
// or set the flags of one nation from here.
NationStanding AllInPlay() {
    return NationStanding{{true, true, true, true}, {false, false, false, false}, {true, true, true, true}};
}

TEST(ConditionKinds, ParticipationAndLevelStandForKindsBothWays) {
    // Several kinds fall together: 0, 1 and 9 take no part, 2, 4, 5 and 8 are persons, and only 3
    // is a computer. The way back therefore cannot be worked out from the participation alone.
    struct Case { uint16_t kind, participation; } toColumn[] = {
        {0, X}, {1, X}, {2, P}, {3, C}, {4, P}, {5, P}, {8, P}, {9, X}};
    for (const Case& c : toColumn) EXPECT_EQ(ParticipationFromController(c.kind), c.participation) << c.kind;

    // For a person the result depends on the game and the former kind. A single game gives 2; in a
    // network game a kind that already stands for a slot is kept (7 stays 7 for slot 0), and
    // otherwise it becomes 5 plus the slot, so slot 2 gives 7 and slot 0 gives 5. Computer and no
    // part ignore the former kind.
    struct Back { uint16_t participation; bool single; uint16_t kind; int slot; uint16_t result; } toKind[] = {
        {P, true, 3, 2, 2},  {P, false, 7, 0, 7}, {P, false, 3, 2, 7}, {P, false, 2, 0, 5},
        {C, false, 6, 1, 3}, {X, true, 2, 0, 1},
    };
    for (const Back& b : toKind)
        EXPECT_EQ(ControllerFromParticipation(b.participation, b.single, b.kind, b.slot), b.result)
            << b.participation << " " << b.kind;
    // The dialog counts levels from 0 and the nation from 2, so the two differ by 2 in both
    // directions.
    EXPECT_EQ(LevelFromComputerLevel(2), 0);
    EXPECT_EQ(LevelFromComputerLevel(3), 1);
    EXPECT_EQ(ComputerLevelFromLevel(0), 2);
    EXPECT_EQ(ComputerLevelFromLevel(1), 3);
}

TEST(ConditionChecks, LimitsAndNationChecksRefuseInTheirOrder) {
    // Both checks run on every row and answer separately: a bad turn limit leaves the nation check
    // at kOk, and a blank name leaves the limits at kOk. The rows also fix the edges, with 100
    // turns and 40 parties accepted while 101 and 41 are refused. View mode lets a budget of 0
    // through but not 10,000,000.
    struct Case {
        const char* what;
        std::array<uint16_t, 4> parts, masks;
        int32_t turns;
        uint16_t parties;
        int mode;
        int32_t budget;  // of column 0
        const char* name; // of column 0
        unsigned reduced;
        ConditionCheck limits, nation0;
    } cases[] = {
        {"a sound setting", {P, C, C, X}, {B, R, G, Y}, 30, 40, 0, 5000, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kOk},
        {"turn limit 0", {P, C, X, X}, {B, R, G, Y}, 0, 40, 0, 5000, "Blue", 0, ConditionCheck::kTurnLimit, ConditionCheck::kOk},
        {"turn limit 101", {P, C, X, X}, {B, R, G, Y}, 101, 40, 0, 5000, "Blue", 0, ConditionCheck::kTurnLimit, ConditionCheck::kOk},
        {"party limit 41", {P, C, X, X}, {B, R, G, Y}, 100, 41, 0, 5000, "Blue", 0, ConditionCheck::kPartyLimit, ConditionCheck::kOk},
        {"a name of blanks", {P, C, X, X}, {B, R, G, Y}, 1, 1, 0, 5000, " \x81\x40 ", 0, ConditionCheck::kOk, ConditionCheck::kNoName},
        {"budget 0", {P, C, X, X}, {B, R, G, Y}, 1, 1, 0, 0, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kBudget},
        {"budget 0 to view", {P, C, X, X}, {B, R, G, Y}, 1, 1, 1, 0, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kOk},
        {"budget 10,000,000", {P, C, X, X}, {B, R, G, Y}, 1, 1, 1, 10000000, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kBudget},
        {"no person", {C, C, X, X}, {B, R, G, Y}, 1, 1, 0, 1, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kNoParticipants},
        {"one taking part", {P, X, X, X}, {B, R, G, Y}, 1, 1, 0, 1, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kNoParticipants},
        {"a reduced column counts one more", {P, P, X, X}, {B, R, G, Y}, 1, 1, 0, 1, "Blue", 2, ConditionCheck::kOk, ConditionCheck::kOk},
        {"allied with one taking no part", {P, C, X, X}, {B | G, R, G | B, Y}, 1, 1, 0, 1, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kAllyTakesNoPart},
        {"three allied, the fourth out", {P, C, C, X}, {B | R | G, R | B | G, G | B | R, Y}, 1, 1, 0, 1, "Blue", 0, ConditionCheck::kOk, ConditionCheck::kNoEnemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConditionRecord record = Record(c.parts, c.masks);
        record.turnLimit = c.turns;
        record.partyLimit = c.parties;
        record.mode = c.mode;
        record.columns[0].budget = c.budget;
        // Record() has already put "Nation" here. Without the clearing, a shorter name would leave
        // old letters behind its terminator.
        std::memset(record.columns[0].name, 0, sizeof record.columns[0].name);
        // In the row of blanks the bytes 0x81 0x40 are the full-width space of CP932, so a name
        // made of both kinds of space counts as no name.
        std::strcpy(record.columns[0].name, c.name);
        EXPECT_EQ(CheckConditionLimits(record), c.limits);
        EXPECT_EQ(CheckConditionNation(record, 0, c.reduced, AllInPlay()), c.nation0);
    }
}

TEST(ConditionChecks, NationsOutOfPlayAreNotCheckedButTheFallenAndThoseOnTheMapStillCount) {
    // Blue and Red are allied and Yellow takes no part, which leaves Green as the only possible
    // enemy.
    ConditionRecord record = Record({P, C, C, X}, {B | R, R | B, G, Y});
    NationStanding standing = AllInPlay();
    standing.inPlay[2] = false;
    standing.onMap[2] = false; // Green stands nowhere: Blue and Red have no enemy
    EXPECT_EQ(CheckConditionNation(record, 0, 0, standing), ConditionCheck::kNoEnemy);
    // The column that is out of play passes its own check, even though the same record fails for
    // column 0.
    EXPECT_EQ(CheckConditionNation(record, 2, 0, standing), ConditionCheck::kOk);
    standing.fallen[2] = true; // a fallen Green still counts as an enemy
    EXPECT_EQ(CheckConditionNation(record, 0, 0, standing), ConditionCheck::kOk);
    // An ally on the map without a capital yet (not in play) is an ally, not a nation out of the game.
    ConditionRecord allied = Record({P, C, C, X}, {B | G, R, G | B, Y});
    // Here Blue is allied with Green. Being on the map is enough for Green to count as taking
    // part; only when that flag is cleared as well does Blue's check refuse the alliance.
    NationStanding force = AllInPlay();
    force.inPlay[2] = false;
    EXPECT_EQ(CheckConditionNation(allied, 0, 0, force), ConditionCheck::kOk);
    force.onMap[2] = false;
    EXPECT_EQ(CheckConditionNation(allied, 0, 0, force), ConditionCheck::kAllyTakesNoPart);
    EXPECT_STREQ(ConditionCheckMessage(ConditionCheck::kNoEnemy), "敵国がありません。");
}

TEST(ConditionAlliances, GroupsStayClosedWhenCheckingAndUnchecking) {
    ConditionRecord record = Record({P, C, C, C}, {B, R | G, G | R, Y});
    // The column counts from 0 and the nation from 1, so 2 means Red. Allying Blue with Red must
    // bring in Green, Red's ally, and all three columns end with the mask 1 | 2 | 4 = 7; otherwise
    // Blue and Green would disagree about their common ally.
    ToggleConditionAlliance(&record, 0, 2, true); // Red in Blue's column: Red is allied with Green
    EXPECT_EQ(Masks(record), (std::array<uint16_t, 4>{B | R | G, B | R | G, B | R | G, Y}));
    // Unchecking takes Green out of the group altogether: it returns to its own bit 4, and Blue
    // and Red keep 3.
    ToggleConditionAlliance(&record, 0, 3, false); // then Green unchecked in Blue's column
    EXPECT_EQ(Masks(record), (std::array<uint16_t, 4>{B | R, B | R, G, Y}));
    // Column 3 is nation 4, so this box stands for the column itself. Clearing or setting it must
    // not disturb the mask's own bit.
    ToggleConditionAlliance(&record, 3, 4, true); // a column's own box changes nothing
    EXPECT_EQ(Masks(record), (std::array<uint16_t, 4>{B | R, B | R, G, Y}));
}

TEST(ConditionAlliances, OnlyOneColumnIsPlayedByThisMachinesPerson) {
    ConditionRecord record = Record({P, P, C, P}, {B, R, G, Y});
    // Column 1 is the one to keep, and the mask 0x0F & ~8 = 7 leaves columns 0 to 2 open to
    // change. Column 0 becomes a computer, and the result 1 is the set of changed columns, here
    // bit 0. Column 3 stays a person because its bit is not in the mask.
    EXPECT_EQ(KeepOnePersonColumn(&record, 1, 0x0F & ~8u, 0), 1u); // column 3 is disabled
    EXPECT_EQ(record.columns[0].participation, C);
    EXPECT_EQ(record.columns[1].participation, P);
    EXPECT_EQ(record.columns[3].participation, P);
    // Columns 1 and 3 are both persons at this point, so without the reduced column 2 (bit 4) the
    // call would have something to change.
    EXPECT_EQ(KeepOnePersonColumn(&record, 3, 0x0F, 4), 0u); // with a reduced column nothing changes
}

// Works on the real production type table, which lives in the game arenas; they must be allocated
// before the table is fetched and are freed after each test.
class ConditionColumns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        ProductTypeRecord* types = GetProductTypeTable();
        // Every list of every type is marked empty first, then types 10, 12 and 15 get one entry
        // each. Only these three can then be offered in a column.
        std::memset(types, kProductListEmpty, sizeof(ProductTypeRecord) * kProductTypeCount);
        for (int type : {10, 12, 15}) types[type].lists[1][0] = 3;
    }
    void TearDown() override { FreeGameArenas(); }
};

TEST_F(ConditionColumns, AColumnFilledFromANationWritesTheSameNationBack) {
    NationRecord nation{};
    // The text is 22 bytes long in CP932 and is cut to the 16 of the field. This is the hardest
    // case for the copy into the column, which needs a 17th byte for its terminator.
    StringToFixedField(Utf8ToCp932("ソウル防衛隊ソウル防衛"), nation.name, sizeof nation.name); // 16 bytes, no NUL
    nation.controller = kControllerComputer;
    nation.computerLevel = 3;
    nation.allianceMask = B | G;
    nation.musicIndex = 2;
    nation.funds = 123456;
    nation.productType = 12;
    ConditionColumn column{};
    ASSERT_TRUE(FillConditionColumn(&column, nation));
    EXPECT_EQ(column.participation, C);
    EXPECT_EQ(column.level, 1);
    // The column lists the types with production in ascending order, here 10, 12 and 15, and marks
    // the rest with kNoProductType. The nation's own type 12 is found at position 1.
    EXPECT_EQ(column.productTypes[0], 10);
    EXPECT_EQ(column.productTypes[2], 15);
    EXPECT_EQ(column.productTypes[3], kNoProductType);
    EXPECT_EQ(column.productPosition, 1);
    EXPECT_EQ(column.name[16], '\0');

    ConditionRecord record{};
    record.columns[1] = column;
    // Position 2 of that list is type 15, which is what the write must store.
    record.columns[1].productPosition = 2;
    NationRecord written = nation;
    // Cleared so that the funds seen afterwards can only have come from the column's budget.
    written.funds = 0;
    WriteConditionColumn(record, 1, 0, true, 0, &written);
    EXPECT_EQ(written.productType, 15);
    EXPECT_EQ(written.funds, 123456);
    EXPECT_EQ(written.controller, kControllerComputer);
    EXPECT_EQ(std::memcmp(written.name, nation.name, 16), 0);
    record.mode = 1; // view only: the production type stays
    // The column still points at type 15, so a 12 that survives the write shows that view mode
    // left it alone.
    written.productType = 12;
    // The third argument is a set of columns, and 2 names column 1. The nation ends up absent
    // although its column still says computer.
    WriteConditionColumn(record, 1, 2, true, 0, &written); // reduced: stored 1 reads as 2
    EXPECT_EQ(written.productType, 12);
    EXPECT_EQ(written.controller, kControllerAbsent);

    // Type 11 was left empty by SetUp, so it is not among the types offered and the column has no
    // position to give it.
    nation.productType = 11; // lists no weapon
    EXPECT_FALSE(FillConditionColumn(&column, nation));
}

TEST_F(ConditionColumns, TheGeneralSettingsComeFromTheHeaderAndGoBack) {
    MapHeader header{};
    // The title fills its 32 bytes without a terminator, hence memcpy here and the explicit length
    // when it is read back below.
    std::memcpy(header.title, "A title of exactly thirty-two b.", 32);
    header.fogOfWar = 1;
    header.turnLimit = 60;
    ConditionRecord record{};
    FillConditionGeneral(&record, header);
    // mapName is read up to its terminator, so the record has to hold one byte more than the
    // title.
    EXPECT_EQ(std::string(record.mapName), std::string(header.title, 32));
    EXPECT_EQ(record.turnLimit, 60);
    // Passing the check means the fill also supplied a valid party limit, although this test sets
    // none.
    EXPECT_EQ(CheckConditionLimits(record), ConditionCheck::kOk);
    record.fog = 0;
    record.turnLimit = 12;
    WriteConditionGeneral(record, &header);
    EXPECT_EQ(header.fogOfWar, 0);
    EXPECT_EQ(header.turnLimit, 12);
}

} // namespace
