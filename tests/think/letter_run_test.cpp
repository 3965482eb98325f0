// A whole think run with every letter on a small game: it ends its phase with the end order, and
// the parties of the thinking nation have acted on the way.
#include "tests/support/packed_value.h"
#include "tests/think/letter_fixture.h"

namespace {

// Pairs a command letter with the function that runs it.
struct LetterEntry {
    char letter;
    int (*handler)();
};

// J has no entry although the test's list closes with it, so its handler stays null, as
// ThinkTest::SetUp leaves it.
constexpr LetterEntry kLetters[] = {
    {'A', ThinkLetterA}, {'B', ThinkLetterB}, {'C', ThinkLetterC}, {'D', ThinkLetterD}, {'E', ThinkLetterE},
    {'F', ThinkLetterF}, {'G', ThinkLetterG}, {'H', ThinkLetterH}, {'I', ThinkLetterI}, {'K', ThinkLetterK},
    {'L', ThinkLetterL}, {'M', ThinkLetterM}, {'N', ThinkLetterN}, {'O', ThinkLetterO}, {'Q', ThinkLetterQ},
    {'R', ThinkLetterR}, {'S', ThinkLetterS}, {'V', ThinkLetterV}, {'W', ThinkLetterW}, {'X', ThinkLetterX},
};

class LetterRunTest : public LetterTest {
  public:
    void SetUp() override {
        LetterTest::SetUp();
        // Must follow the base SetUp, which sets the handlers of all letters to null.
        for (const LetterEntry& entry : kLetters)
            SetThinkLetterHandlerForTest(static_cast<uint8_t>(entry.letter), entry.handler);
        MakeGame(16, 1, 1, 13, 12);
        // Each HQ gets a site of type 27 on its own hex. A neutral site and a second own one
        // follow.
        AddSite(27, 1, 1, 2);
        AddSite(27, 13, 12, 1);
        AddSite(30, 6, 6, 0);
        AddSite(32, 2, 3, 2);
    }
};

TEST_F(LetterRunTest, EveryLetterInTurnEndsThePhaseWithTheEndOrder) {
    // Four different kinds, so that different letters find work: one that can occupy, one of group
    // 3, a jet that can be refitted and carried, and a supply party.
    const uint16_t ours[] = {
        AddParty(2, Kind(kKindA, {.ability = 0x0001}), 3, 2),
        AddParty(2, Kind(kKindB, {.group = 3}), 2, 4),
        AddParty(2, Kind(kKindC, {.base = kJet, .supply = 0x01, .carriableBy = 0x04}), 4, 1),
        AddParty(2, Kind(kKindD, {.classCode = 33}), 1, 3),
    };
    AddParty(1, kTank, 9, 8);
    AddParty(1, kTank, 12, 11);
    // The three bytes are parameter bytes 2, 3 and 4: M reads its reach of 3 from the first, C and
    // D their search length from the second.
    SetList({{'F', 1, {}, 0}, {'E', 1, {}, 0}, {'S', 1, {}, 0}, {'A', 1, {}, 0}, {'M', 1, {3, 0, 0}, 0},
             {'C', 1, {0, 2, 0}, 0}, {'V', 1, {}, 0}, {'D', 1, {0, 6, 0}, 0}, {'I', 1, {}, 0}, {'K', 1, {}, 0},
             {'L', 1, {}, 0}, {'G', 1, {0, 0, 2}, 0}, {'X', 1, {0, 0, 2}, 0}, {'H', 1, {0, 0, 2}, 0},
             {'W', 1, {0, 0, 2}, 0}, {'N', 1, {}, 0}, {'O', 1, {}, 0}, {'Q', 1, {}, 0}, {'R', 1, {}, 0},
             {'B', 1, {}, 0}, {'J', 1, {}, 0}});
    ASSERT_EQ(Prepare(), 1);
    int steps = 0;
    // The cap of 1000 steps turns a run that never ends its phase into a failed check instead of a
    // hang.
    while (Think().order.type != kOrderEndPhase && steps < 1000) {
        ThinkStep();
        ++steps;
    }
    EXPECT_EQ(Value(Think().order.type), kOrderEndPhase);
    // MakeGame set phase 5, so the end order has moved the game on by one.
    EXPECT_EQ(Header().phase, 6);
    int acted = 0;
    for (uint16_t u : ours)
        acted += (Party(u).status & kPartyActed) ? 1 : 0;
    // One of the four may find nothing to do without failing the test.
    EXPECT_GE(acted, 3);
}

} // namespace
