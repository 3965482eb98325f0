// The game-setting dialog and the local condition dialog of a new game on the 64 x 64 test map
// (Blue a person allied with Green, Red and Yellow the computer's, allied), driven through their
// controls: what each start mode lets a page change, alliances, the start's refusals, the
// budget, and cancelling, which changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "net/condition_controls.h"
#include "net/lobby_dialogs.h"
#include "panels/nation_dialogs.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/game_set_dialog.h"
#include "shell/game_start_flow.h"
#include "shell/local_condition_dialog.h"
#include "tests/shell/support/setting_dialog_support.h"
#include "tests/shell/support/temp_program_folder.h"

namespace {

// Each test queues its dialog steps and button presses first, then calls the Show function, which
// plays the queue in order before it returns. The expectations inside a step therefore run while
// the dialog is still open, and those after the call judge the result. Both setting dialogs work
// on one nation table and map header, which the fixture loads afresh for every test. The alliance
// masks give each nation one bit, so Blue with Green is 1 | 4 = 5 and all four together are 15,
// which leaves no enemy.
constexpr uint16_t B = 1, R = 2, G = 4, Y = 8;

// A copy by value of the four nation records and the map header, so later edits to the live game
// do not reach it.
struct GameCopy {
    std::array<NationRecord, 4> nations;
    MapHeader header;
};
GameCopy Copy() {
    GameCopy copy{};
    std::memcpy(copy.nations.data(), GetNationTable(), sizeof copy.nations);
    copy.header = *GetMapHeader();
    return copy;
}
// Compares raw bytes, so a change in any field counts, including fields that no control in the
// test touches.
bool Same(const GameCopy& a, const GameCopy& b) {
    return std::memcmp(a.nations.data(), b.nations.data(), sizeof a.nations) == 0 &&
           std::memcmp(&a.header, &b.header, sizeof a.header) == 0;
}

// Keeps the order in which the boxes were shown and turns their text into UTF-8 for the literals.
// Comparing the whole list also proves that no further box appeared.
std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : ShownMessageBoxes()) texts.push_back(Cp932ToUtf8(box.text));
    return texts;
}

// SetUp puts each test in new-game mode on a freshly loaded game. googletest calls TearDown even
// when an assertion in SetUp fails, so the mode and the scripted-answers switch are put back in
// either case.
class GameSettingDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        SetScriptedAnswersOnly(TRUE);
        ASSERT_TRUE(LoadNewTestGame());
        SetGameMode(kNewGameMode);
        ClearMessageBoxScript();
        ClearDialogScript();
    }
    void TearDown() override {
        ClearDialogScript();
        ClearMessageBoxScript();
        SetGameMode(kSavedGameMode);
        SetScriptedAnswersOnly(FALSE);
        FreeGameArenas();
    }
    // Takes the nation number 1 to 4, while the combo boxes and control offsets count from 0. The
    // reference is into the live table, so a test can both prepare a record and see what an open
    // dialog has written.
    NationRecord& Nation(int n) { return GetNationTable()[n - 1]; }
    // Built with the fixture object, so it exists before SetUp loads the game and lasts until
    // after TearDown.
    TempProgramFolder program_{"game-setting-dialogs"};
};

// Every row opens the dialog anew, picks one nation's page and compares the enabled controls with
// the row. The computer level needs a computer nation, and an absent nation keeps only fog,
// participation and information.
TEST_F(GameSettingDialogs, EachStartModeLetsAPageChangeOnlyWhatItAllows) {
    struct Page {
        const char* what;
        int mode;
        int nation;        // 1 to 4
        uint16_t kind;     // given to the nation before the dialog opens
        bool name, budget, fog, participation, level, production, info;
        const char* budgetLabel;
    } pages[] = {
        {"a new game, the computer's nation", kNewGameMode, 2, kControllerComputer, true, true, true, true, true, true, true, "初期予算"},
        {"a new game, the person's nation", kNewGameMode, 1, kControllerPerson, true, true, true, true, false, true, true, "初期予算"},
        {"a new game, a nation taking no part", kNewGameMode, 3, kControllerAbsent, false, false, true, true, false, false, true, "初期予算"},
        {"a saved game", kSavedGameMode, 2, kControllerComputer, true, false, false, false, false, false, false, "軍事費"},
        {"a campaign", kCampaignMode, 1, kControllerPerson, false, false, false, false, false, false, false, "初期予算"},
        {"a nation not on the map", kNewGameMode, 4, kControllerNone, false, false, false, false, false, false, false, "初期予算"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.what);
        SetGameMode(p.mode);
        // Set before the dialog opens, so the page is built from this controller.
        Nation(p.nation).controller = p.kind;
        ScriptDialogStep([&](HWND dialog) {
            Choose(dialog, kGameSetNation, p.nation - 1);
            EXPECT_EQ(Enabled(dialog, kGameSetName), p.name);
            EXPECT_EQ(Enabled(dialog, kGameSetBudget), p.budget);
            EXPECT_EQ(Enabled(dialog, kGameSetFog), p.fog);
            EXPECT_EQ(Enabled(dialog, kGameSetAbsent), p.participation);
            EXPECT_EQ(Enabled(dialog, kGameSetHard), p.level);
            EXPECT_EQ(Enabled(dialog, kGameSetProduction), p.production);
            EXPECT_EQ(Enabled(dialog, kGameSetInfo), p.info);
            EXPECT_TRUE(Enabled(dialog, kGameSetNation));
            EXPECT_EQ(Text(dialog, kGameSetBudgetLabel), p.budgetLabel);
        });
        ScriptDialogPress(kGameSetCancel);
        EXPECT_EQ(ShowGameSetDialog(nullptr), 0);
        // Cancelling leaves the row's controller in the table, so it is overwritten here and an
        // absent or missing nation does not carry over into the next row.
        Nation(p.nation).controller = kControllerComputer;
    }
}

// Changes reach the masks of all nations concerned at once, before OK. Taking Red gives Blue, Red
// and Yellow the same mask, 1 + 2 + 8 = 11. Adding Green would make 15, so that click is refused
// and both sides keep their masks.
TEST_F(GameSettingDialogs, AlliancesJoinAndLeaveButNeverLeaveTheNationWithoutAnEnemy) {
    // One answer for the one refusal, queued ahead because the box opens in the middle of a click.
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep([&](HWND dialog) {
        // Blue's page: Blue's box is its own, checked and disabled.
        EXPECT_EQ(IsDlgButtonChecked(dialog, kGameSetAlliance), BST_CHECKED);
        EXPECT_FALSE(Enabled(dialog, kGameSetAlliance));
        Click(dialog, kGameSetAlliance + 2); // Green unchecked leaves every alliance
        EXPECT_EQ(Nation(1).allianceMask, B);
        EXPECT_EQ(Nation(3).allianceMask, G);
        Click(dialog, kGameSetAlliance + 1); // Blue takes Red, and Red's ally Yellow with it
        EXPECT_EQ(Nation(1).allianceMask, B | R | Y);
        EXPECT_EQ(Nation(2).allianceMask, R | Y | B);
        EXPECT_EQ(Nation(4).allianceMask, Y | R | B);
        Click(dialog, kGameSetAlliance + 2); // and Green, the last enemy: refused, the box cleared
        EXPECT_EQ(IsDlgButtonChecked(dialog, kGameSetAlliance + 2), BST_UNCHECKED);
        EXPECT_EQ(Nation(1).allianceMask, B | R | Y);
        EXPECT_EQ(Nation(3).allianceMask, G);
    });
    ScriptDialogPress(kGameSetOk);
    EXPECT_EQ(ShowGameSetDialog(nullptr), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"その国と同盟を結ぶと敵国がいなくなります。"});
    EXPECT_EQ(Nation(1).allianceMask, B | R | Y);
}

TEST_F(GameSettingDialogs, NationInformationOpensTheStateOfThePagesNation) {
    // Starts at -1 so that a step which never ran cannot pass for the expected answer 0.
    int nested = -1;
    ScriptDialogStep([&](HWND dialog) { Click(dialog, kGameSetInfo); });
    // This step goes to the state dialog, which opens inside the click of the step before. The
    // queued cancel is then left for the setting dialog.
    ScriptDialogStep([&](HWND state) {
        nested = ShowStateDialog(state, 1); // answers 0 while a state dialog is open
        SendMessage(state, WM_COMMAND, 20001, 0);
    });
    ScriptDialogPress(kGameSetCancel);
    EXPECT_EQ(ShowGameSetDialog(nullptr), 0);
    EXPECT_EQ(nested, 0) << "国情報 opened the nation's state";
}

// Two clicks on OK fail for different reasons, and the dialog stays open after each, so only the
// queued cancel ends it.
TEST_F(GameSettingDialogs, TheStartIsRefusedWithoutTwoPlayedNationsOrAnEnemy) {
    for (int n = 2; n <= 4; ++n) Nation(n).controller = kControllerAbsent;
    ScriptMessageBoxAnswer(IDOK);
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep([&](HWND dialog) {
        Click(dialog, kGameSetOk); // one person, nobody else: refused, the dialog stays
        // The record is changed under the open dialog, and the next OK judges the new values. Two
        // nations now play, which passes the first check, but Blue's mask of 1 + 2 = 3 covers both
        // and the enemy check refuses.
        Nation(2).controller = kControllerComputer;
        Nation(1).allianceMask = B | R; // allied with the only other nation
        Click(dialog, kGameSetOk);
    });
    ScriptDialogPress(kGameSetCancel);
    EXPECT_EQ(ShowGameSetDialog(nullptr), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "プレイヤーの条件設定が不適切です。必ず人間、またはコンピュータを２ヶ国以上設定してください。",
                              "その国と同盟を結ぶと敵国がいなくなります。"}));
}

// Type makes the number take effect at once, while SetDlgItemText only fills the edit, which
// leaves the value for OK to collect.
TEST_F(GameSettingDialogs, TheBudgetTakesDigitsOnlyAndOkKeepsWhatThePageShows) {
    ScriptDialogStep([&](HWND dialog) {
        Type(dialog, kGameSetBudget, "123456");
        EXPECT_EQ(Nation(1).funds, 123456);
        // Empty text, signs and letters are all turned down, even "+7", which a plain number
        // conversion would accept. The edit goes back to the last good value.
        for (const char* bad : {"", "-5", "12a", "+7"}) {
            Type(dialog, kGameSetBudget, bad);
            EXPECT_EQ(Nation(1).funds, 123456) << bad;
            EXPECT_EQ(Text(dialog, kGameSetBudget), "123456") << "the funds shown again after " << bad;
        }
        Type(dialog, kGameSetBudget, "99999999"); // eight digits: at most 9,999,999
        EXPECT_EQ(Nation(1).funds, 9999999);
        // The participation buttons run absent, person, computer from kGameSetAbsent. Blue must
        // become the computer's first, because Hard is disabled on a person's page.
        Click(dialog, kGameSetAbsent + 2);        // Blue to the computer, then Hard
        Click(dialog, kGameSetHard);
        Choose(dialog, kGameSetNation, 1);       // Red becomes the person
        Click(dialog, kGameSetAbsent + 1);
        SetDlgItemText(dialog, kGameSetBudget, "4321"); // typed, still in the edit at OK
        // Choosing a product comes after the pending budget on purpose: 4321 must survive it and
        // still be stored at OK. Index 2 is stored as the first selectable type plus 2.
        Choose(dialog, kGameSetProduction, 2);
    });
    ScriptDialogPress(kGameSetOk);
    EXPECT_EQ(ShowGameSetDialog(nullptr), 1);
    EXPECT_EQ(Nation(1).controller, kControllerComputer);
    EXPECT_EQ(Nation(1).computerLevel, 3);
    EXPECT_EQ(Nation(2).controller, kControllerPerson);
    EXPECT_EQ(Nation(2).funds, 4321);
    EXPECT_EQ(Nation(2).productType, kFirstSelectableProductType + 2);
}

// The game-setting dialog writes to the live table while open, so cancelling has to undo edits on
// more than one page. One snapshot serves both dialogs, since the first must leave the game as it
// was.
TEST_F(GameSettingDialogs, CancelChangesNothingInEitherDialog) {
    const GameCopy before = Copy();
    ScriptDialogStep([&](HWND dialog) {
        Type(dialog, kGameSetName, "Other");
        Type(dialog, kGameSetBudget, "77");
        Click(dialog, kGameSetFog);
        Click(dialog, kGameSetAlliance + 1);
        Choose(dialog, kGameSetNation, 3);
        Click(dialog, kGameSetAbsent);
    });
    ScriptDialogPress(kGameSetCancel);
    EXPECT_EQ(ShowGameSetDialog(nullptr), 0);
    EXPECT_TRUE(Same(before, Copy()));

    ScriptDialogStep([&](HWND dialog) {
        Click(dialog, kConditionFog);
        Type(dialog, kConditionTurnLimit, "7");
        // The first argument is the nation's row and the alliance columns follow the same order,
        // both from 0, so this is Blue's box for Yellow.
        Click(dialog, ConditionControlId(0, kColumnAlliance + 3));
        Type(dialog, ConditionControlId(1, kColumnBudget), "5");
    });
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(ShowLocalConditionDialog(nullptr, 0), 0);
    EXPECT_TRUE(Same(before, Copy()));
}

// Unlike the game-setting dialog, this one lets an alliance of all four stand in the boxes and
// refuses it only at OK. Each refusal keeps the dialog open with its entries, so the steps repair
// one fault at a time.
TEST_F(GameSettingDialogs, TheConditionDialogChecksThenWritesTheGame) {
    ScriptMessageBoxAnswer(IDOK);
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep([&](HWND dialog) {
        EXPECT_FALSE(Enabled(dialog, kConditionLabels)) << "the victory labels are not offered here";
        // The first value above the limit of 100.
        SetDlgItemText(dialog, kConditionTurnLimit, "101");
        Click(dialog, 1); // refused: 1～100
        SetDlgItemText(dialog, kConditionTurnLimit, "40");
        Click(dialog, ConditionControlId(0, kColumnAlliance + 1)); // Blue takes Red: Red brings Yellow
        // Yellow's box for Blue was never clicked. It shows that the alliance is entered in the
        // other nations' rows too.
        EXPECT_EQ(IsDlgButtonChecked(dialog, ConditionControlId(3, kColumnAlliance)), BST_CHECKED);
        Click(dialog, 1); // refused: no enemy left
        // Only the unchecked nation leaves: the full 15 becomes 13 for Blue, Green and Yellow, and
        // Red is left with its own 2.
        Click(dialog, ConditionControlId(0, kColumnAlliance + 1)); // Red unchecked: Red alone
        Choose(dialog, ConditionControlId(1, kColumnParticipation), kTakesPartAsPerson); // Red the person:
        EXPECT_EQ(SendDlgItemMessage(dialog, ConditionControlId(0, kColumnParticipation), CB_GETCURSEL, 0, 0),
                  kTakesPartAsComputer) << "Blue goes to the computer";
        SetDlgItemText(dialog, ConditionControlId(1, kColumnBudget), "2500");
        Click(dialog, kConditionFog);
        Click(dialog, ConditionControlId(2, kColumnHard));
    });
    ScriptDialogPress(1);
    // Read before the Show call, as the queued click on the fog box has not run yet. The expected
    // value is the opposite of this one, whatever the map starts with.
    const uint16_t fog = GetMapHeader()->fogOfWar;
    EXPECT_EQ(ShowLocalConditionDialog(nullptr, 0), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"制限ターン数が1～100以外で設定されています。", "敵国がありません。"}));
    EXPECT_EQ(GetMapHeader()->turnLimit, 40);
    EXPECT_EQ(GetMapHeader()->fogOfWar, fog ? 0 : 1);
    EXPECT_EQ(Nation(1).controller, kControllerComputer);
    EXPECT_EQ(Nation(2).controller, kControllerPerson);
    EXPECT_EQ(Nation(2).funds, 2500);
    EXPECT_EQ(Nation(3).computerLevel, 3);
    EXPECT_EQ(Nation(1).allianceMask, B | G | Y);
    EXPECT_EQ(Nation(2).allianceMask, R);
}

// The dialog is registered as the current network dialog only while it is open. OK answers 1 and
// cancel 0.
TEST_F(GameSettingDialogs, TheMapChoicePlaceholderIsTheCurrentNetworkDialogAndAnswersItsButtons) {
    ScriptDialogStep([](HWND dialog) { EXPECT_EQ(GetCurrentNetDialog(), dialog); });
    ScriptDialogPress(IDOK);
    EXPECT_EQ(ShowMapSelectDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentNetDialog(), nullptr);
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(ShowMapSelectDialog(nullptr), 0);
}

} // namespace
