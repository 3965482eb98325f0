// The game-setting dialog's rules: alliances, the start check, the page's controls, the budget.
#include "scenario/game_setting_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// One bit per nation in table order, so a mask of B | G is 5. Each mask in these cases also holds
// its own nation's bit, and a nation standing alone has just that bit.
constexpr uint16_t B = 1, R = 2, G = 4, Y = 8;

// Zeroes each whole record before setting the controller and the mask, so the rules see no other
// difference between nations. Entry 0 is Blue, although the rules are called with nation numbers
// that start at 1.
std::array<NationRecord, 4> Nations(std::array<uint16_t, 4> kinds, std::array<uint16_t, 4> masks) {
    std::array<NationRecord, 4> nations{};
    for (int n = 0; n < 4; ++n) {
        std::memset(&nations[n], 0, sizeof nations[n]);
        nations[n].controller = kinds[n];
        nations[n].allianceMask = masks[n];
    }
    return nations;
}

std::array<uint16_t, 4> Masks(const std::array<NationRecord, 4>& nations) {
    return {nations[0].allianceMask, nations[1].allianceMask, nations[2].allianceMask, nations[3].allianceMask};
}

constexpr uint16_t P = kControllerPerson, C = kControllerComputer, X = kControllerAbsent;

// The numbers passed are nation numbers, so 1 and 2 mean Blue and Red in every case. A refused
// merge must return 0 and leave all four masks as they were. In the second case Blue already holds
// Green and Yellow is absent, so adding Red would put all three played nations on one side.
TEST(GameSetting, AlliancesJoinBothGroupsButNeverLeaveANationWithoutAnEnemy) {
    struct Case {
        const char* what;
        std::array<uint16_t, 4> kinds, masks;
        int a, k;
        int allied;
        std::array<uint16_t, 4> after;
    } cases[] = {
        {"two of three", {P, C, C, X}, {B, R, G, Y}, 1, 2, 1, {B | R, R | B, G, Y}},
        {"the only enemy left", {P, C, C, X}, {B | G, R, G | B, Y}, 1, 2, 0, {B | G, R, G | B, Y}},
        {"two nations", {P, C, X, X}, {B, R, G, Y}, 1, 2, 0, {B, R, G, Y}},
        {"a group joins a nation, not transitively beyond the pair",
         {P, C, C, C}, {B | G, R, G | B, Y}, 1, 2, 1, {B | G | R, R | B | G, G | B | R, Y}},
        {"two groups of two would leave no enemy", {P, C, C, C}, {B | G, R | Y, G | B, Y | R}, 1, 2, 0,
         {B | G, R | Y, G | B, Y | R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<NationRecord, 4> nations = Nations(c.kinds, c.masks);
        EXPECT_EQ(AllyNations(nations.data(), c.a, c.k), c.allied);
        EXPECT_EQ(Masks(nations), c.after);
    }
    // The merge follows the two masks only: Yellow, whose own mask names Red, takes neither Blue
    // nor Green, and Green (in Blue's mask) takes Red only.
    std::array<NationRecord, 4> nations = Nations({P, C, C, C}, {B | G, R, G, Y | R});
    // In numbers, the masks 5, 2, 4, 10 become 7, 7, 6, 10. Green gains Red but not Blue, so a
    // one-sided mask is not completed by the merge.
    ASSERT_EQ(AllyNations(nations.data(), 1, 2), 1);
    EXPECT_EQ(Masks(nations), (std::array<uint16_t, 4>{B | G | R, R | B | G, G | R, Y | R}));
}

TEST(GameSetting, LeavingTakesANationOutOfEveryAlliance) {
    // Green is tied to both others: the masks are 5, 6, 7 and 8. Taking it out must clear bit 4
    // from Blue and Red and cut Green's own mask to 4, which leaves 1, 2, 4 and 8.
    std::array<NationRecord, 4> nations = Nations({P, C, C, C}, {B | G, R | G, G | B | R, Y});
    LeaveAlliances(nations.data(), 3); // Green unchecked on Blue's page
    EXPECT_EQ(Masks(nations), (std::array<uint16_t, 4>{B, R, G, Y}));
}

// Two played nations allied with each other give kNoEnemy, while a third played nation outside the
// pair makes the same alliance acceptable.
TEST(GameSetting, TheStartNeedsTwoPlayedNationsAndAnEnemy) {
    struct Case {
        std::array<uint16_t, 4> kinds, masks;
        int current;
        GameSettingCheck check;
    } cases[] = {
        {{P, X, X, X}, {B, R, G, Y}, 1, GameSettingCheck::kTooFewPlayers},
        {{P, kControllerPerson2, X, X}, {B, R, G, Y}, 1, GameSettingCheck::kTooFewPlayers}, // kind 4 is not counted
        {{P, kControllerNetSlot0 + 2, X, X}, {B, R, G, Y}, 1, GameSettingCheck::kOk},
        {{P, C, X, X}, {B, R, G, Y}, 1, GameSettingCheck::kOk},
        {{P, C, X, X}, {B | R, R | B, G, Y}, 1, GameSettingCheck::kNoEnemy},
        {{P, C, C, X}, {B | R, R | B, G, Y}, 1, GameSettingCheck::kOk},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::array<NationRecord, 4> nations = Nations(cases[i].kinds, cases[i].masks);
        EXPECT_EQ(CheckGameSetting(nations.data(), cases[i].current), cases[i].check) << "case " << i;
    }
}

// Mode and controller decide together: a computer nation has all ten controls in mode 2002, three
// in 2003 and none in 2001. An empty initializer leaves every flag false.
TEST(GameSetting, APageEnablesItsControlsByModeAndController) {
    // name, speaker, anthem, info, fog, participation, level, production type, budget, alliances
    struct Case {
        int mode;
        uint16_t kind;
        NationPageControls on;
    } cases[] = {
        {2002, C, {true, true, true, true, true, true, true, true, true, true}},
        {2002, P, {true, true, true, true, true, true, false, true, true, true}},
        {2002, X, {false, false, false, true, true, true, false, false, false, false}},
        {2002, kControllerNone, {}},
        {2003, C, {true, true, true, false, false, false, false, false, false, false}},
        {2003, X, {}},
        {2001, C, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.kind));
        const NationPageControls on = EnabledNationControls(c.mode, c.kind);
        // Both arrays must list the flags in the same order, since the comparison pairs them by
        // index and reports only that index on a failure.
        const bool got[] = {on.name, on.speaker, on.anthem, on.info, on.fog, on.participation, on.level, on.productType, on.budget, on.alliances};
        const bool want[] = {c.on.name, c.on.speaker, c.on.anthem, c.on.info, c.on.fog, c.on.participation, c.on.level, c.on.productType, c.on.budget, c.on.alliances};
        for (size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], want[i]) << "control " << i;
    }
}

TEST(GameSetting, TheBudgetIsDigitsOnlyAndCapped) {
    struct Case {
        const char* text;
        bool ok;
        int32_t funds;
    } cases[] = {
        {"0", true, 0}, {"10000", true, 10000}, {"9999999", true, 9999999}, {"12345678", true, 9999999},
        {"123456789", false, 0}, {"-5", false, 0}, {"+5", false, 0}, {"12a", false, 0}, {"", false, 0}, {" 1", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1 from the parser, so it shows whether a refused text left the output
        // untouched. Eight digits such as 12345678 are accepted and cut to 9999999, while nine
        // digits are refused outright.
        int32_t funds = -1;
        EXPECT_EQ(ParseBudget(c.text, &funds), c.ok) << c.text;
        EXPECT_EQ(funds, c.ok ? c.funds : -1) << c.text;
    }
}

} // namespace
