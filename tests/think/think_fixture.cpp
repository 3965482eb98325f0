/*
 * Builds and clears the small game on which the think tests run. SetUp empties the think data, the
 * letter handlers and the random script, and TearDown takes the handlers and the random source out
 * again. Tests then arrange a map, script their draws and call Focus or Prepare, which both set up
 * a run on the same grid and work area.
 */
#include "tests/think/think_fixture.h"

#include <cstring>

void ThinkTest::SetUp() {
    OrderTest::SetUp();
    ResetThinkState();
    // Copied after the base SetUp, so the probe weapon matches the tank row in use.
    Weapon(kProbeWeapon) = Weapon(kTank);
    std::memset(GetThinkData(), 0, sizeof(ThinkData));
    for (uint8_t letter = 'A'; letter <= 'Z'; ++letter)
        SetThinkLetterHandlerForTest(letter, nullptr);
    Script().clear();
    SetStandardRandomForTest(&ThinkTest::ScriptedRandom);
}

void ThinkTest::TearDown() {
    for (uint8_t letter = 'A'; letter <= 'Z'; ++letter)
        SetThinkLetterHandlerForTest(letter, nullptr);
    SetStandardRandomForTest(nullptr);
    OrderTest::TearDown();
}

void ThinkTest::FreshMap(int n) {
    MakeMap(n, 1);
    Header().nationOnMove = 2;
    SetNation(1, kControllerPerson);
    SetNation(2, kControllerComputer);
}

void ThinkTest::SetList(std::initializer_list<ThinkCommandRecord> commands) {
    ThinkData& data = *GetThinkData();
    std::memset(data.commands, 0, sizeof data.commands);
    int i = 0;
    for (const ThinkCommandRecord& command : commands)
        data.commands[i++] = command;
}

int ThinkTest::Prepare() {
    return PrepareThinkRun(GetReachGrid(), GetWorkBuffer() + 2048);
}

void ThinkTest::Focus(uint16_t party) {
    // A failed ASSERT returns from Focus only. The calling test goes on, with the cursor unset.
    ASSERT_EQ(SetUpThinkState(GetReachGrid(), GetWorkBuffer() + 2048), 1);
    Think().cursor = party;
}

std::deque<int>& ThinkTest::Script() {
    // The queue outlives a single test, which is why SetUp has to clear it.
    static std::deque<int> values;
    return values;
}

void ThinkTest::ScriptRandom(std::initializer_list<int> values) {
    Script().assign(values.begin(), values.end());
}

// Scripted values first; then a fixed value, so unscripted draws are repeatable too.
int ThinkTest::ScriptedRandom() {
    if (Script().empty())
        return 0;
    const int value = Script().front();
    Script().pop_front();
    return value;
}
