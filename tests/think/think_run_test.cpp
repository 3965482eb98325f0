// Think runs: preparing the run, the walk over the command list with its repeat counts, the
// percentages, the skip rules, one party per step, the munition phase and the threat flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/flow_flags.h"
#include "tests/support/packed_value.h"
#include "tests/think/think_fixture.h"

namespace {

// What the test handlers saw: the letter and the cursor party, one entry per call.
std::vector<std::string>& Handled() {
    static std::vector<std::string> calls;
    return calls;
}

// A handler is called without arguments and cannot tell which letter led to it. The letter is
// therefore fixed at compile time, one function for each, and the party is read from the cursor,
// giving entries such as "A399".
template <char L>
int Record() {
    Handled().push_back(std::string(1, L) + std::to_string(GetThinkState().cursor));
    return 0;
}

class ThinkRunTest : public ThinkTest {
  public:
    void SetUp() override {
        ThinkTest::SetUp();
        Handled().clear();
        SetThinkLetterHandlerForTest('A', &Record<'A'>);
        SetThinkLetterHandlerForTest('B', &Record<'B'>);
        SetThinkLetterHandlerForTest('C', &Record<'C'>);
        SetThinkLetterHandlerForTest('F', &Record<'F'>);
    }
    // A party of nation 2 in its last slot, so one step makes one whole pass.
    uint16_t AddLastParty(int x, int y) {
        const uint16_t u = AddParty(2, kTank, x, y);
        Party(399) = Party(u);
        Party(u).weapon = kNoIndex;
        Cell(x, y).party = 399;
        return 399;
    }
    // Steps until the end order has been issued (at most `limit` steps); the percentages.
    std::vector<int> RunToEnd(int limit = 2000) {
        std::vector<int> percents;
        while (static_cast<int>(percents.size()) < limit) {
            percents.push_back(ThinkStep());
            if (Think().order.type == kOrderEndPhase)
                break;
        }
        return percents;
    }
};

TEST_F(ThinkRunTest, RepeatCountsGivePassesAndPercentagesUpToTheEndOrder) {
    AddLastParty(2, 2);
    SetList({{'A', 2, {}, 0}, {'B', 1, {}, 0}, {'C', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(Think().commandCount, 3);
    const std::vector<int> percents = RunToEnd();
    // With three commands each finished one adds a third. The first pass of A leaves its command
    // open and reports 0, the second closes it at 33, B gives 66 and C 100. The last 100 belongs
    // to the step that issues the end order.
    EXPECT_EQ(percents, (std::vector<int>{0, 33, 66, 100, 100}));
    EXPECT_EQ(Handled(), (std::vector<std::string>{"A399", "A399", "B399", "C399"}));
    EXPECT_EQ(Header().phase, 6) << "the end order ended the action phase";
}

TEST_F(ThinkRunTest, OnePartyIsHandledPerStep) {
    AddParty(2, kTank, 1, 1);
    AddParty(2, kTank, 3, 1);
    SetList({{'A', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(ThinkStep(), 0);
    EXPECT_EQ(Handled(), (std::vector<std::string>{"A200"}));
    EXPECT_EQ(ThinkStep(), 0);
    EXPECT_EQ(Handled().size(), 2u);
    // Slots 200 and 201 took a step each, and both reported 0 because the pass was still open.
    // This step finds no further party, closes the only command and so reaches 100.
    EXPECT_EQ(ThinkStep(), 100) << "the rest of the slots are passed over in one step";
    EXPECT_EQ(Handled(), (std::vector<std::string>{"A200", "A201"}));
}

// A stored 0 does not mean that the command is skipped. The 256 passes and the end order stay well
// below the default limit of 2000 steps.
TEST_F(ThinkRunTest, StoredRepeatZeroMakes256Passes) {
    AddLastParty(2, 2);
    SetList({{'A', 0, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    RunToEnd();
    EXPECT_EQ(Handled().size(), 256u);
}

// The longest run a list can make: 64 commands of 256 passes, then the end order. An end order
// that is refused ends the run, so nothing keeps calling for ever.
TEST_F(ThinkRunTest, TheLongestListEndsAndARefusedEndOrderEndsTheRun) {
    AddLastParty(2, 2);
    ThinkData& data = *GetThinkData();
    for (ThinkCommandRecord& command : data.commands)
        command = ThinkCommandRecord{'A', 0, {}, 0};
    ASSERT_EQ(Prepare(), 1);
    // 64 times 256 is 16384 passes, and the end order makes 16385 steps. The limit lies a little
    // higher, so a run that failed to end would show up as a wrong count.
    const std::vector<int> percents = RunToEnd(64 * 256 + 10);
    EXPECT_EQ(Handled().size(), 64u * 256u);
    EXPECT_EQ(percents.size(), 64u * 256u + 1u);
    EXPECT_EQ(Value(Think().order.type), kOrderEndPhase);

    SetList({{'A', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    // The flag is raised by hand so that the 0 expected below can only come from the run.
    SetComputerActing(1);
    // The phase is changed after Prepare, so the run starts normally and only its end order meets
    // the wrong phase.
    Header().phase = 6;  // the action phase is over
    RunToEnd();
    EXPECT_EQ(GetComputerActing(), 0) << "the refused end order ended the run";
}

TEST_F(ThinkRunTest, LetterOutsideTheAlphabetEndsItsCommandWithoutAPass) {
    AddLastParty(2, 2);
    // 'a' is a small letter and '[' is the character right after 'Z', so both lie just outside the
    // capitals. The repeat count of 3 has no effect: the first step already reports 33, one
    // finished command of three.
    SetList({{'a', 3, {}, 0}, {'[', 1, {}, 0}, {'B', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    const std::vector<int> percents = RunToEnd();
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100, 100}));
    EXPECT_EQ(Handled(), (std::vector<std::string>{"B399"}));
}

TEST_F(ThinkRunTest, ListWithoutZeroLetterEndsAfterItsLastRecord) {
    AddLastParty(2, 2);
    ThinkData& data = *GetThinkData();
    // Filling all the records leaves no letter 0 to mark the end, so the size of the array has to
    // stop the walk.
    for (ThinkCommandRecord& command : data.commands)
        command = ThinkCommandRecord{'A', 1, {}, 0};
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(Think().commandCount, 64);
    const std::vector<int> percents = RunToEnd();
    EXPECT_EQ(Handled().size(), 64u);
    ASSERT_EQ(percents.size(), 65u);
    // Entry 62 comes after 63 finished commands: 6300 / 64 is 98.4, cut to 98. Entry 63 is the
    // last pass, and the 65th entry is the end order.
    EXPECT_EQ(percents[62], 98);
    EXPECT_EQ(percents[63], 100);
    EXPECT_EQ(Value(Think().order.type), kOrderEndPhase);
}

// One condition is broken at a time, and the 1 in the middle shows that the same list is accepted
// once the nation has a party.
TEST_F(ThinkRunTest, NothingToDoWhenTheListOrTheNationIsEmpty) {
    SetList({{'A', 1, {}, 0}});
    EXPECT_EQ(Prepare(), 0) << "no party";
    AddParty(2, kTank, 1, 1);
    EXPECT_EQ(Prepare(), 1);
    SetList({});
    EXPECT_EQ(Prepare(), 0) << "first letter 0";
    SetList({{'A', 1, {}, 0}});
    Header().nationOnMove = 5;
    EXPECT_EQ(Prepare(), 0) << "no nation on move";
}

struct SkipCase {
    const char* what;
    uint16_t status;
    int occupant; // nation of the party standing on the hex; 0 none, -1 the party itself
    bool handled;
};

// The party's own status decides first, and for a carried or stowed party the hex is looked at as
// well. An enemy standing there rules the party out; its own nation, an ally or an empty hex does
// not.
const SkipCase kSkipCases[] = {
    {"on the map", 0, -1, true},
    {"acted", kPartyActed, -1, false},
    {"carried, own carrier on the hex", kPartyCarried, 2, true},
    {"carried, allied party on the hex", kPartyCarried, 3, true},
    {"carried, enemy on the hex", kPartyCarried, 1, false},
    {"stowed in a site, hex empty", kPartyStowed, 0, true},
    {"stowed in a site, enemy on the hex", kPartyStowed2, 1, false},
};

TEST_F(ThinkRunTest, SkipRules) {
    for (const SkipCase& c : kSkipCases) {
        SCOPED_TRACE(c.what);
        FreshMap(8);
        // Bit n - 1 stands for nation n, so 0x06 joins nations 2 and 3 and leaves nation 1 an
        // enemy.
        Nation(2).allianceMask = 0x06;
        Handled().clear();
        const uint16_t u = AddParty(2, kTank, 3, 3);
        Party(u).status = c.status;
        Cell(3, 3).party = kNoIndex;
        if (c.occupant == -1)
            Cell(3, 3).party = u;
        else if (c.occupant > 0)
            Cell(3, 3).party = AddParty(c.occupant, kTank, 3, 3);
        SetList({{'A', 1, {}, 0}});
        ASSERT_EQ(Prepare(), 1);
        RunToEnd();
        // Only the first entry counts. The party under test has the lower slot, and in the row
        // with its own carrier on the hex that carrier is handled as well, later in the same run.
        const bool handled = !Handled().empty() && Handled().front() == "A" + std::to_string(u);
        EXPECT_EQ(handled, c.handled);
        // The end order has moved the phase on to 6, and the next row needs the action phase
        // again.
        Header().phase = 5;
    }
}

TEST_F(ThinkRunTest, WeaponOutsideTheTableIsPassedOver) {
    const uint16_t u = AddParty(2, kTank, 3, 3);
    // The bad weapon sits in slot 200, ahead of the good party in 201, so the run must go past it
    // and not stop there.
    Party(u).weapon = 700;
    AddParty(2, kTank, 4, 4);
    SetList({{'A', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    RunToEnd();
    EXPECT_EQ(Handled(), (std::vector<std::string>{"A201"}));
}

TEST_F(ThinkRunTest, MunitionPhaseRunsOnlyLaunchedMunitionsThroughLetterF) {
    Header().phase = 0;
    const uint16_t munition = AddParty(2, kJet, 2, 2);
    Party(munition).munitionFlags = 1;
    AddParty(2, kTank, 4, 4);
    SetMunitionPhase(1);
    SetList({{'A', 1, {}, 0}, {'B', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    RunToEnd();
    // The list names A and B, yet F is called once for each of them. The list still sets the
    // number of passes, while the letters are replaced and the tank in slot 201 is left out.
    EXPECT_EQ(Handled(), (std::vector<std::string>{"F200", "F200"}));
    SetMunitionPhase(0);
}

struct ThreatCase {
    const char* what;
    int x, y;      // the other party's hex (home is 20, 20)
    int nation;
    uint16_t nearThreat;
    uint8_t farThreat;
};

// An enemy at 8 raises both flags, one at 12 only the far flag and one at 17 neither. The hex 4, 4
// lies 16 rows and 16 columns off: 16 diagonal steps cover the rows and 8 of the columns, and 8
// more steps make a distance of 24.
const ThreatCase kThreatCases[] = {
    {"enemy at distance 8", 28, 20, 1, 1, 1},
    {"enemy at distance 12", 20, 32, 1, 0, 1},
    {"enemy at distance 17", 37, 20, 1, 0, 0},
    {"ally at distance 3", 23, 20, 3, 0, 0},
    {"enemy by the map's corner", 4, 4, 1, 0, 0},
};

TEST_F(ThinkRunTest, ThreatFlagsFromTheHq) {
    for (const ThreatCase& c : kThreatCases) {
        SCOPED_TRACE(c.what);
        FreshMap(64);
        SetNation(3, kControllerComputer, 0x02);
        Nation(2).allianceMask = 0x06;
        Nation(2).hqX = 20;
        Nation(2).hqY = 20;
        // This party stands on the HQ hex itself, so the rows expecting no threat also show that a
        // nation's own party raises no flag.
        AddParty(2, kTank, 20, 20);
        AddParty(c.nation, kTank, c.x, c.y);
        Focus(200);
        EXPECT_EQ(Think().nearThreat, c.nearThreat);
        EXPECT_EQ(Think().farThreat, c.farThreat);
    }
}

TEST_F(ThinkRunTest, HqOutsideTheGridIsNoHq) {
    Nation(2).hqX = 255;
    Nation(2).hqY = 255;
    AddParty(2, kTank, 1, 1);
    // The enemy stands right beside the nation's only party. Both flags must still stay 0, because
    // distances are measured from the HQ and there is none.
    AddParty(1, kTank, 2, 1);
    SetList({{'A', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(Think().homeX, kNoThinkHex);
    EXPECT_EQ(Think().nearThreat, 0);
    EXPECT_EQ(Think().farThreat, 0);
}

} // namespace
