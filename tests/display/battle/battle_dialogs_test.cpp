// The battle forecast and the battle result: their faces, their buttons and timers, and when the
// battle shows them.
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "display/battle_face.h"
#include "platform/win_test_seams.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "rules/battle.h"
#include "rules/battle_display.h"
#include "rules/battle_steps.h"
#include "rules/flow_flags.h"
#include "shell/settings.h"
#include "tests/shell/support/tool_window_stand_in.h"

namespace {

// The reader holds the face by reference, so the face has to outlive it. It suits a call that
// counts places and returns at once, which is how the tests here use it.
PixelAt FacePixels(DibImage& face) {
    return [&face](int x, int y) -> uint32_t { return *face.GetPixelPtr(x, y); };
}

// The face drawn for the record as one dialog would draw it.
std::unique_ptr<DibImage> Face(const BattleFaceContent& content) {
    auto face = CreateBattleFace(nullptr);
    DibImage marker("BATTEN1");
    DrawBattleFace(nullptr, face.get(), &marker, content);
    return face;
}

// The row's ground colour is read from the picture itself, 4 pixels left of the first icon place
// and 8 down, halfway along a 16-pixel icon. No icon place covers that point, so the colour is
// right however many icons the row has.
uint32_t RowWhite(DibImage& face, bool defender) {
    const POINT p = StrengthIconPlace(defender, 0);
    return *face.GetPixelPtr(p.x - 4, p.y + 8);
}

class BattleFace : public BattleDisplayTest {};

// Icons are counted on a face drawn with limit 0, which has no markers. Markers are then counted
// as the icon places where the same record drawn with the case's limit looks different, so both
// faces must share everything but the limit.
TEST_F(BattleFace, ShowsEachSidesStrengthAndTheOpponentsKillsOrLossesAsMarkers) {
    struct Case {
        BattleFaceKind kind;
        int attackerStrength, defenderStrength;
        int attackerKills, defenderKills; // machines each side's fire destroys
        int limit;
        int attackerIcons, defenderIcons, attackerMarkers, defenderMarkers;
    };
    // A side's markers come from the other side's kills. In the first row the defender destroys 2
    // and the attacker 3, so the attacker's row has 2 markers and the defender's 3. The limit caps
    // each row separately: with limit 1 both show 1.
    const Case cases[] = {
        {BattleFaceKind::kForecast, 8, 6, 3, 2, 10, 8, 6, 2, 3},
        {BattleFaceKind::kForecast, 12, 10, 300, 40, 10, 10, 10, 10, 10}, // above 10 drawn as 10
        {BattleFaceKind::kResult, 8, 6, 3, 2, 1, 8, 6, 1, 1},            // one marker per step
        {BattleFaceKind::kResult, 8, 6, 3, 2, 0, 8, 6, 0, 0},
        {BattleFaceKind::kResult, 4, 0, 0, 4, -3, 4, 0, 0, 0},           // a negative limit as 0
    };
    for (const Case& c : cases) {
        // Freeing the slots lets each case start again from the first slot of either nation, so no
        // party of an earlier case is left in use.
        ClearParties();
        const uint16_t a = AddParty(1, kTank, 2, 2, c.attackerStrength);
        const uint16_t d = AddParty(2, kTank, 3, 2, c.defenderStrength);
        const BattleRecord record = Record(a, d, c.attackerKills, c.defenderKills);
        auto bare = Face({c.kind, record, 0});
        auto marked = Face({c.kind, record, c.limit});
        // Strength times 100 plus the limit gives each case its own number in a failure message:
        // 810, 1210, 801, 800 and 397.
        SCOPED_TRACE(c.attackerStrength * 100 + c.limit);
        EXPECT_EQ(FilledIconPlaces(FacePixels(*bare), RowWhite(*bare, false), false), c.attackerIcons);
        EXPECT_EQ(FilledIconPlaces(FacePixels(*bare), RowWhite(*bare, true), true), c.defenderIcons);
        EXPECT_EQ(ChangedIconPlaces(FacePixels(*bare), FacePixels(*marked), false), c.attackerMarkers);
        EXPECT_EQ(ChangedIconPlaces(FacePixels(*bare), FacePixels(*marked), true), c.defenderMarkers);
    }
}

TEST_F(BattleFace, WithoutADefenderOnlyTheResultFramesItsEmptyValues) {
    const uint16_t a = AddParty(1, kTank, 2, 2, 5);
    const BattleRecord record = Record(a, 0xFFFF, 0, 0);
    auto forecast = Face({BattleFaceKind::kForecast, record, 10});
    auto result = Face({BattleFaceKind::kResult, record, 10});
    // The forecast's ground colour near the corner serves as the reference for both faces. A point
    // that equals it has nothing drawn there, and a point that differs belongs to a box or its
    // frame.
    const uint32_t grey = *forecast->GetPixelPtr(5, 5);
    // The defender's attack box at (263, 20)-(316, 40): left out of the forecast, framed in the result.
    EXPECT_EQ(*forecast->GetPixelPtr(263, 20), grey);
    EXPECT_NE(*result->GetPixelPtr(263, 20), grey);
    // Its strength row is an empty white box in both; the name boxes are framed in both.
    for (DibImage* face : {forecast.get(), result.get()}) {
        EXPECT_EQ(FilledIconPlaces(FacePixels(*face), RowWhite(*face, true), true), 0);
        EXPECT_EQ(FilledIconPlaces(FacePixels(*face), RowWhite(*face, false), false), 5);
        EXPECT_NE(*face->GetPixelPtr(273, 70), grey);
    }
}

TEST_F(BattleFace, TheCategoryIconsSurroundShowsTheRowNotBlack) {
    const uint16_t a = AddParty(1, kTank, 2, 2, 3);
    const uint16_t d = AddParty(2, kTank, 3, 2, 3);
    for (BattleFaceKind kind : {BattleFaceKind::kForecast, BattleFaceKind::kResult}) {
        auto face = Face({kind, Record(a, d, 0, 0), 0});
        for (bool defender : {false, true}) {
            const uint32_t white = RowWhite(*face, defender);
            const POINT p = StrengthIconPlace(defender, 0);
            // A single black pixel inside the 16 by 16 place fails the test. The corners are
            // compared with the row's white as well, which also catches a surround copied in some
            // other colour.
            int black = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) black += *face->GetPixelPtr(p.x + x, p.y + y) == 0 ? 1 : 0;
            EXPECT_EQ(black, 0) << "the sheet's black surround is not copied";
            for (POINT corner : {POINT{0, 0}, POINT{15, 0}, POINT{0, 15}, POINT{15, 15}})
                EXPECT_EQ(*face->GetPixelPtr(p.x + corner.x, p.y + corner.y), white);
            // Without this count a face that drew no icons at all would pass the checks above.
            EXPECT_EQ(FilledIconPlaces(FacePixels(*face), white, defender), 3) << "the icons themselves are drawn";
        }
    }
}

class BattleForecast : public BattleDisplayTest {
protected:
    // The base set-up comes first because AddParty writes into the party table and the map cells
    // that it prepares.
    void SetUp() override {
        BattleDisplayTest::SetUp();
        attacker_ = AddParty(1, kFighter, 2, 2, 6);
        defender_ = AddParty(2, kTank, 3, 2, 4);
    }
    // Auto play is switched off even when a test failed halfway, so that it cannot close the
    // dialogs of a later test.
    void TearDown() override {
        ClearAutoPlay();
        BattleDisplayTest::TearDown();
    }
    // The call returns only when the forecast has closed or was passed over, so a test queues its
    // dialog steps before it. The result is 1 when the attack goes on and 0 when it is cancelled.
    int Show() {
        const BattleRecord r = Record(attacker_, defender_, 2, 1);
        return ShowTempBattle(attacker_, defender_, r.attackerResult, r.defenderResult);
    }
    uint16_t attacker_ = 0;
    uint16_t defender_ = 0;
};

// The forecast is modal like every dialog of the person's turn: the tool window takes no press
// while it shows (its phase-end button ended the phase under a pending attack).
TEST_F(BattleForecast, TheToolWindowTakesNoPressWhileItShows) {
    const ToolWindowStandIn tool;
    // The start value of -1 matches neither state of the buttons, so a step that never ran fails
    // the check for 0.
    int during = -1;
    ScriptDialogStep([&](HWND) { during = ToolWindowStandIn::Buttons(); });
    ScriptDialogPress(20001);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(during, 0) << "the tool buttons are off while the forecast shows";
    EXPECT_EQ(ToolWindowStandIn::Buttons(), 1) << "and on again after it";
}

TEST_F(BattleForecast, GoesOnWithTheFirstButtonAndCancelsWithTheSecond) {
    ScriptDialogPress(20001);
    EXPECT_EQ(Show(), 1);
    ScriptDialogPress(20002);
    EXPECT_EQ(Show(), 0);
}

TEST_F(BattleForecast, ShowsItsFaceCentredAt430By230) {
    ScriptDialogStep([](HWND dialog) {
        RECT r{};
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.right - r.left, kBattleDialogWidth);
        EXPECT_EQ(r.bottom - r.top, kBattleDialogHeight);
        // The pending paint has to be carried out first, or the surface would not yet hold the
        // face that is read from it below.
        UpdateWindow(dialog);
        const QImage* shown = GetWindowSurface(dialog);
        ASSERT_NE(shown, nullptr);
        const PixelAt pixels = [shown](int x, int y) -> uint32_t { return shown->pixel(x, y); };
        // This is the same sample point as in RowWhite, read through the window's pixels because
        // RowWhite takes a DibImage. One white serves both rows.
        const uint32_t white = pixels(StrengthIconPlace(false, 0).x - 4, StrengthIconPlace(false, 0).y + 8);
        EXPECT_EQ(FilledIconPlaces(pixels, white, false), 6);
        EXPECT_EQ(FilledIconPlaces(pixels, white, true), 4);
        EndDialog(dialog, 1);
    });
    EXPECT_EQ(Show(), 1);
}

TEST_F(BattleForecast, UnderAutoPlayGoesOnByItselfAfterHalfASecond) {
    ASSERT_EQ(ToggleAutoPlay(), 1);
    // The first step stops the clock 1 ms short of the half second. The second finds the dialog
    // still visible and adds the last millisecond, which closes it without a press.
    ScriptDialogStep([](HWND) { AdvanceClock(499); });
    ScriptDialogStep([](HWND dialog) {
        EXPECT_TRUE(IsWindowVisible(dialog)) << "not yet";
        AdvanceClock(1);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(BattleForecast, IsNotShownWhileTheMainFrameOrTheProgramIsInactiveAndTheAttackGoesOn) {
    // The scripted press is the cancel button, so a forecast that did appear would return 0 and
    // use up the step. A result of 1 with the step still waiting shows that no dialog opened.
    ScriptDialogPress(20002);
    SetActive(false, true);
    EXPECT_EQ(Show(), 1);
    SetActive(true, false);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(PendingDialogSteps(), 1u) << "no forecast took the step";
}

class BattleResult : public TankBattleTest {};

TEST_F(BattleResult, CrossesOutOneLossEvery100MsAfterHalfASecondAndClosesAfterAbout2Point1Seconds) {
    struct Sample {
        DWORD at; // ms since the dialog started
        int attackerMarkers, defenderMarkers;
        bool open;
    };
    // The timer counts from each firing, so the clock moves at most one period at a time.
    std::vector<Sample> samples = {{499, 0, 0, true}, {500, 0, 0, true}, {600, 1, 1, true}, {700, 2, 2, true}};
    // The attacker loses 2 and the defender 3, so the attacker's row stops changing at 700 ms and
    // the defender's gets its last marker at 800 ms. The later samples check that nothing more is
    // added while the dialog stays open.
    for (DWORD at = 800; at <= 1600; at += 100) samples.push_back({at, 2, 3, true});
    samples.push_back({2099, 2, 3, true});
    // No step looks at this closed sample. It ends the loop below and gives the 2099 ms step its
    // final advance of 1 ms.
    samples.push_back({2100, 0, 0, false});
    // Each step looks at what the clock's last advance brought, then moves on to the next sample.
    auto bare = std::make_shared<QImage>();
    // The steps capture by value, so the picture and the time live behind shared pointers: what
    // one step writes, the later steps and the checks after the dialog can read.
    auto lastSeen = std::make_shared<DWORD>(0);
    ScriptDialogStep([=](HWND dialog) {
        *bare = ShownOnScreen(dialog);
        AdvanceClock(samples[0].at);
    });
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample s = samples[i];
        if (!s.open) break;
        // Reading one sample ahead stays inside the list because the loop breaks at the closed
        // last sample. From 500 to 600 this gives 100 ms, from 1600 to 2099 it gives 499.
        const DWORD next = samples[i + 1].at - s.at;
        ScriptDialogStep([=](HWND dialog) {
            SCOPED_TRACE(s.at);
            *lastSeen = s.at;
            const QImage shown = ShownOnScreen(dialog);
            EXPECT_EQ(ChangedIconPlaces(ScreenPixels(*bare), ScreenPixels(shown), false), s.attackerMarkers);
            EXPECT_EQ(ChangedIconPlaces(ScreenPixels(*bare), ScreenPixels(shown), true), s.defenderMarkers);
            AdvanceClock(next);
        });
    }
    EXPECT_EQ(ShowBattleResult(record_), 1);
    // The 2099 ms step can run only while a dialog is up, so its time shows that the result had
    // not closed earlier.
    EXPECT_EQ(*lastSeen, 2099u) << "open until 2.1 s";
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(BattleResult, ClosesAtOnceWithOkBeforeTheMarkersFinish) {
    // At 650 ms the defender's third loss, due at 800 ms, is still to come, so the press arrives
    // in the middle of the sequence.
    ScriptDialogStep([](HWND) { AdvanceClock(650); });
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowBattleResult(record_), 1);
}

// A skipped result returns 0, unlike a skipped forecast, which returns 1 so that the attack goes
// on. The waiting step confirms that neither call opened a dialog.
TEST_F(BattleResult, IsSkippedWhileInactive) {
    ScriptDialogPress(20001);
    SetActive(false, true);
    EXPECT_EQ(ShowBattleResult(record_), 0);
    SetActive(false, false);
    EXPECT_EQ(ShowBattleResult(record_), 0);
    EXPECT_EQ(PendingDialogSteps(), 1u);
}

// Which display a battle between nations 1 (a person here) and 2 (the computer) brings up.
TEST_F(BattleResult, IsShownOrSkippedAsTheSwitchesTheNationsAndTheWindowStateSay) {
    struct Case {
        int realFightSw, status, otherNations;
        int attackerNation, defenderNation, bothExist;
        bool frameActive;
        bool shown;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 2, 1, true, true},   // a person's battle
        {1, 1, 0, 2, 1, 1, true, true},   // a person's party attacked
        {0, 1, 1, 1, 2, 1, true, false},  // battle displays off
        {1, 1, 0, 2, 2, 1, true, false},  // computer against computer, other nations off
        {1, 1, 1, 2, 2, 1, true, true},   // ... and on
        {1, 1, 0, 1, 2, 0, true, false},  // one side gone: no display
        {1, 1, 0, 1, 2, 1, false, false}, // main frame inactive
        {1, 0, 0, 1, 2, 1, true, true},   // the scene instead (it takes the step too)
    };
    for (const Case& c : cases) {
        SetOption(kOptRealFightSw, c.realFightSw);
        SetOption(kOptRealFightStatus, c.status);
        SetOption(kOptOtherRealFightSw, c.otherNations);
        SetActive(c.frameActive, true);
        // A case that shows nothing leaves its step in the queue. Without clearing, the next case
        // would start with two steps, use one and wrongly count as not shown.
        ClearDialogScript();
        ScriptDialogPress(20001);
        // The nations are passed separately from the record, so the same tank battle serves every
        // case although its parties belong to nations 1 and 2.
        ShowBattle(record_, c.attackerNation, c.defenderNation, c.bothExist);
        EXPECT_EQ(PendingDialogSteps() == 0, c.shown)
            << c.realFightSw << c.status << c.otherNations << c.attackerNation << c.defenderNation << c.bothExist;
    }
}

} // namespace

namespace {

class BattleThroughTheRules : public BattleDisplayTest {};

// A person's ordered attack with the battle displays on: the forecast, then the result.
TEST_F(BattleThroughTheRules, APersonsAttackShowsTheForecastThenTheResult) {
    SetOption(kOptRealFightSw, 1);
    SetOption(kOptRealFightStatus, 1);
    const uint16_t attacker = AddParty(1, kTank, 2, 2, 8);
    const uint16_t defender = AddParty(2, kTank, 3, 2, 6);
    auto shown = std::make_shared<std::vector<std::string>>();
    // The same step is queued twice, once for each expected dialog. It tells them apart by button
    // 20002, which the forecast has and the result lacks, then presses 20001 so that the rules can
    // go on.
    for (int i = 0; i < 2; ++i)
        ScriptDialogStep([shown](HWND dialog) {
            shown->push_back(GetDlgItem(dialog, 20002) != nullptr ? "forecast" : "result");
            SendMessage(dialog, WM_COMMAND, 20001, 0);
        });
    EXPECT_NE(ResolveAttack(attacker, defender, 1, 0), kAttackDeclined);
    EXPECT_EQ(*shown, (std::vector<std::string>{"forecast", "result"}));
}

TEST_F(BattleThroughTheRules, CancellingTheForecastLeavesThePartiesAsTheyWere) {
    SetOption(kOptRealFightSw, 1);
    SetOption(kOptRealFightStatus, 1);
    const uint16_t attacker = AddParty(1, kTank, 2, 2, 8);
    const uint16_t defender = AddParty(2, kTank, 3, 2, 6);
    ScriptDialogPress(20002);
    // The refusal has to travel from the forecast's cancel button through the rules to the caller.
    // The defender's unchanged strength of 6 then shows that no loss was applied.
    EXPECT_EQ(ResolveAttack(attacker, defender, 1, 0), kAttackDeclined);
    EXPECT_EQ(GetPartyTable()[defender].strength, 6);
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

} // namespace
