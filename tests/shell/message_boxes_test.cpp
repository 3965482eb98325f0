// Message boxes from the string table, dialog centring and template layout, the About box and
// the fixed answers of switched-off features.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/dialog_helpers.h"
#include "shell/feature_stubs.h"
#include "shell/message_boxes.h"
#include "rules/encounter_notice.h"

namespace {

// Drives the shell's message boxes and dialogs without a user. A test queues an answer, calls the
// shell function, and then reads the text, caption and type that were recorded for the box. The
// recorded list and the queued answers are shared state, so the fixture empties them before and
// after each of its tests. The plain tests below it check string cutting, name choice and dialog
// arithmetic by value, and one of them lays out and centres a real dialog window.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { ClearMessageBoxScript(); }
    void TearDown() override {
        ClearMessageBoxScript();
        ClearDialogScript();
    }
};

TEST_F(MessageBoxes, ErrorCodesShowTheFileTextsWithTheCallersCaption) {
    // The string id is the code plus 21900: 100 gives 22000 and 121 gives 22021. Code 101
    // therefore shows string 22001, the same one the warning test names directly.
    EXPECT_EQ(ErrorStringId(100), 22000u);
    EXPECT_EQ(ErrorStringId(121), 22021u);
    ScriptMessageBoxAnswer(IDOK);
    ShowErrorBox("OpenDIB", 101);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    const MessageBoxRecord& box = ShownMessageBoxes().back();
    EXPECT_EQ(box.text, Utf8ToCp932("ファイルをオープンできません。"));
    EXPECT_EQ(box.caption, "OpenDIB");
    EXPECT_EQ(box.type, MB_OK);
}

TEST_F(MessageBoxes, AWarningPutsTheTextBeforeTheString) {
    ScriptMessageBoxAnswer(IDOK);
    ShowWarningBox(nullptr, 22001, "LoadLibrary", "rnctl,dll");
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes().back().text, "rnctl,dll" + Utf8ToCp932("ファイルをオープンできません。"));
    EXPECT_EQ(ShownMessageBoxes().back().type, MB_ICONEXCLAMATION);
    // A null string counts as empty, so only the text is left.
    EXPECT_EQ(FormatWarningText(nullptr, "b"), "b");
}

TEST_F(MessageBoxes, QuestionsAnswerOkOrCancel) {
    ScriptMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(AskOkCancel(nullptr, 22003, "Save"), IDCANCEL);
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(AskOkCancel(nullptr, 22003, "Save"), IDOK);
    EXPECT_EQ(ShownMessageBoxes().back().type, MB_OKCANCEL | MB_ICONQUESTION);
    ScriptMessageBoxAnswer(IDOK);
    // Several boxes are shown in this test, so back() reads the newest one.
    EXPECT_EQ(ShowInfoBox(nullptr, 22002, "Read"), IDOK);
    EXPECT_EQ(ShownMessageBoxes().back().text, Utf8ToCp932("ファイルを読み込めません。"));
}

TEST_F(MessageBoxes, TheEncounterNamesTheEnemyUnderABlankCaption) {
    ScriptMessageBoxAnswer(IDOK);
    ShowEncounterNotice(Utf8ToCp932("戦車").c_str());
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes().back().text), "敵戦車と遭遇、戦闘が発生しました。");
    EXPECT_EQ(ShownMessageBoxes().back().caption, " ");
    EXPECT_EQ(ShownMessageBoxes().back().type, MB_OK);
}

TEST(StringLoaders, CutWithoutSplittingACharacter) {
    EXPECT_EQ(std::string(LoadStringShared(22004)), Utf8ToCp932("ファイルを見つけきれません。"));
    // Five bytes and the terminator fit. Each of these characters takes two bytes in CP932, so two
    // fit and the fifth byte stays unused rather than holding half of the third.
    char small[6];
    LoadStringTo(22004, small, sizeof small);
    EXPECT_EQ(std::string(small), Utf8ToCp932("ファ"));
    EXPECT_EQ(std::string(LoadStringShared(1)), "");
}

TEST(ComputerName, IsTheMachinesNameOrTheFallbackAndAtMostSixteenBytes) {
    EXPECT_EQ(ChooseComputerName(true, "host"), "host");
    // When the query fails, whatever the buffer holds is ignored. A query that succeeds with an
    // empty name falls back too.
    EXPECT_EQ(ChooseComputerName(false, "stale"), Utf8ToCp932("コンピュータ名"));
    EXPECT_EQ(ChooseComputerName(true, ""), Utf8ToCp932("コンピュータ名"));
    const std::string name = GetLocalComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 16u);
}

TEST(DialogPlacement, CentringFallsBackToZeroWhenTheScreenIsNotLarger) {
    struct Case {
        int screen;
        int size;
        int start;
    };
    // The start is half the spare room, rounded down: (800 - 401) / 2 = 199. A size equal to the
    // screen or larger starts at 0, never at a negative position.
    const Case cases[] = {{800, 400, 200}, {800, 401, 199}, {800, 800, 0}, {800, 1200, 0}, {600, 0, 300}};
    for (const Case& c : cases) EXPECT_EQ(CenteredStart(c.screen, c.size), c.start) << c.screen << " " << c.size;
}

TEST(DialogPlacement, TemplateUnitsScaleBySixtyTwoFortiethsAndSevenFourths) {
    // Fractions are dropped: 50 x 62 / 40 = 77.5 gives 77, and 14 x 7 / 4 = 24.5 gives 24.
    const RECT r = ScaleTemplateRect({40, 80, 90, 94});
    EXPECT_EQ(r.left, 62);
    EXPECT_EQ(r.top, 140);
    EXPECT_EQ(r.right - r.left, 77); // 50 units
    EXPECT_EQ(r.bottom - r.top, 24); // 14 units
}

INT_PTR QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(DialogPlacement, LiveDialogsAreCentredAndLaidOutFromTheirTemplate) {
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(114), nullptr, QuietProc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(LayoutDialogFromTemplate(dialog, 114), 1);
    EXPECT_EQ(LayoutDialogFromTemplate(dialog, 9999), 0);
    // Read after the failed call for template 9999, so the size also shows that an unknown
    // template leaves the earlier layout alone.
    RECT ok{};
    GetClientRect(GetDlgItem(dialog, IDOK), &ok);
    EXPECT_EQ(ok.right, 77);
    EXPECT_EQ(ok.bottom, 24);

    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    // Wider than the screen, so centring must move the left edge from 5 to 0, while the height of
    // 100 still leaves room above.
    MoveWindow(dialog, 5, 5, screen_width + 100, 100, FALSE);
    CenterDialog(dialog);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(placed.left, 0);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_GT(placed.top, 0);
    DestroyWindow(dialog);
}

TEST(AboutBox, ClosesWithOk) {
    // The press is queued first because ShowAbout returns only once the dialog has closed. No
    // fixture clears the dialog script here, so the test does it at its end.
    ScriptDialogPress(IDOK);
    ShowAbout(nullptr);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    ClearDialogScript();
}

TEST(SwitchedOffFeatures, AnswerFixedValues) {
    EXPECT_EQ(IsVictoryLabelOn(), 0);
    EXPECT_EQ(GetVictoryLabelTarget(), 255);
    EXPECT_EQ(GetPartyLimit(), 0);
}

} // namespace
