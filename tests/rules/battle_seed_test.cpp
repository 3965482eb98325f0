// Which machine fixes the battle seed, and that every battle seeds the game generator with it.
#include "model/random_sources.h"
#include "rules/battle_seed.h"
#include "tests/rules/tiny_map.h"
#include "tests/rules/rule_seams.h"

namespace {
// Fixes the clock at a known second and checks which seed SeedBattleRandom leaves behind, and that
// the game generator restarts from it. The table covers network games seen from host and joiner;
// the last test covers a game on one machine, where both seed and generator stay untouched.
uint32_t FakeClock() {
    return 4242;
}
// The first game-generator value after seeding with `seed`.
int FirstValue(uint32_t seed) {
    // This reseeds the game generator, so callers must draw the value they want to compare
    // beforehand.
    SeedRandom(seed);
    return NextRandom();
}
} // namespace

class BattleSeedTest : public TinyMapTest {
  public:
    void SetUp() override {
        TinyMapTest::SetUp();
        SetClockSecondsForTest(&FakeClock);
    }
    void TearDown() override {
        // The fake clock is removed here so that it does not carry over into other tests.
        SetClockSecondsForTest(nullptr);
        TinyMapTest::TearDown();
    }
};

TEST_F(BattleSeedTest, ActingMachineTakesANewSeedOthersKeepTheReceivedOne) {
    struct Case {
        const char* name;
        int singleGame, host, ownSlot;
        uint16_t controllerOnMove;
        uint32_t wantSeed;
    };
    const Case cases[] = {
        {"host, computer nation", 0, 1, 0, kControllerComputer, 4242},
        {"host, its own person", 0, 1, 0, kControllerNetSlot0, 4242},
        {"host, a joiner's person", 0, 1, 0, kControllerNetSlot0 + 1, 777},
        {"joiner, its own person", 0, 0, 1, kControllerNetSlot0 + 1, 4242},
        {"joiner, computer nation", 0, 0, 1, kControllerComputer, 777},
        {"joiner, the host's person", 0, 0, 1, kControllerNetSlot0, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seams().singleGame = c.singleGame;
        Seams().singleOrHost = c.host;
        Seams().ownPlayerNo = c.ownSlot;
        SetNation(1, c.controllerOnMove);
        // 777 plays the received seed and 4242 the clock's, so the result shows which one was
        // used.
        SetBattleSeed(777);
        // The generator starts from 1, a seed no row expects, so it cannot match by having been
        // left alone.
        SeedRandom(1);
        SeedBattleRandom();
        EXPECT_EQ(GetBattleSeed(), c.wantSeed);
        const int next = NextRandom();
        EXPECT_EQ(next, FirstValue(c.wantSeed)) << "the game generator starts from the seed";
    }
}

TEST_F(BattleSeedTest, GameOnThisMachineSeedsNothing) {
    SetNation(1, kControllerPerson);
    SetBattleSeed(777);
    SeedRandom(5);
    SeedBattleRandom();
    EXPECT_EQ(GetBattleSeed(), 777u);
    const int next = NextRandom();
    EXPECT_EQ(next, FirstValue(5));
}
