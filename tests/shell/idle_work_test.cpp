// The idle pass of the message loop: which work it does and whether it says there is more.
#include <gtest/gtest.h>

#include "shell/idle_work.h"

namespace {

// Checks the choice of idle work apart from running it. Small functions stand in for the game
// state and the two kinds of step, and counters show which step ran. A network game takes its
// network step even while the computer is acting.
TEST(IdleWork, DoesOnlyTheWorkThereIs) {
    int net = 0, think = 0;
    // A step that is not wanted stays an empty function, which stands for a layer that is not
    // there.
    auto sources = [&](bool netGame, bool acting, bool haveNet, bool haveThink) {
        IdleSources s;
        s.isNetGame = [netGame] { return netGame; };
        s.isComputerActing = [acting] { return acting; };
        // Always true after counting, so the step reports that it did something.
        if (haveNet) s.netStep = [&] { return ++net > 0; };
        if (haveThink) s.thinkStep = [&] { ++think; };
        return s;
    };
    struct Case {
        const char* name;
        bool netGame, acting, haveNet, haveThink;
        IdleWork expected;
    } cases[] = {
        {"local game, the person plays", false, false, true, true, IdleWork::none},
        {"local game, the computer plays", false, true, true, true, IdleWork::thinkStep},
        {"network game: always the network step", true, true, true, true, IdleWork::netStep},
        {"network game without a network layer", true, false, false, true, IdleWork::none},
        {"computer plays, no computer player built", false, true, true, false, IdleWork::none},
    };
    for (const Case& c : cases) {
        net = think = 0;
        const IdleSources s = sources(c.netGame, c.acting, c.haveNet, c.haveThink);
        // Choosing must not run anything: after both calls the counters are 1, not 2.
        EXPECT_EQ(ChooseIdleWork(s), c.expected) << c.name;
        EXPECT_EQ(RunIdleWork(s), c.expected != IdleWork::none) << c.name << ": more work is said only after work";
        EXPECT_EQ(net, c.expected == IdleWork::netStep ? 1 : 0) << c.name;
        EXPECT_EQ(think, c.expected == IdleWork::thinkStep ? 1 : 0) << c.name;
    }
    EXPECT_EQ(ChooseIdleWork(IdleSources{}), IdleWork::none);
    // A network step with nothing to do lets the loop wait.
    IdleSources idle = sources(true, false, true, false);
    // The step is still chosen and run, but its false is passed on as no more work.
    idle.netStep = [] { return false; };
    EXPECT_FALSE(RunIdleWork(idle));
}

} // namespace
