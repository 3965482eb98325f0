// The nation window's notices and dialogs without a caller: how each one opens, what it shows and
// how it ends.
#include "panels/nation_dialogs.h"

#include "display/palettes.h"
#include "model/program_folder.h"
#include "model/terrain_table.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/startup_checks.h"
#include "support/info_window_fixture.h"

namespace {

// Whether the control shows anything dark (a text drawn into it) once every window has painted.
bool ShowsText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return false;
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    // Only pure black counts as ink: the mask leaves the three colour bytes, and the scan stops at
    // the first pixel where they are all zero. The pixels are read as they stand, so the dialog
    // must have painted before the call. A missing control gives false, the same as a blank one.
    bool ink = false;
    for (int y = 0; y < r.bottom && !ink; ++y)
        for (int x = 0; x < r.right && !ink; ++x) ink = (GetPixel(dc, x, y) & 0xFFFFFF) == 0;
    ReleaseDC(control, dc);
    return ink;
}

// Fills nation 1, which is entry 0 of the nation table, and holds the clock at 1000 so that a
// notice's timer runs out only when a test advances the time.
class NationDialogsTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        // Kept so that TearDown can put the folder back; the setting outlives the test.
        folder_ = GetProgramFolder();
        SetProgramFolder(VELMORA_GAME_DIR);
        LoadGamePalettes(frame_);
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        NationRecord& n = GetNationTable()[0];
        // Name fields hold CP932 bytes, so the UTF-8 literal is converted before it is copied.
        StringToFixedField(Utf8ToCp932("ブルー"), n.name, sizeof(n.name));
        n.funds = 5000;
        n.sitesOwned[1] = 3;
        n.sitesOwned[4] = 2;
        GetMapHeader()->turn = 7;
        SetManualClock(TRUE, 1000);
    }
    void TearDown() override {
        // The clock, both scripts and the forced active state are shared by the whole process, so
        // they are reset here to keep them out of the next test.
        SetManualClock(FALSE);
        ClearDialogScript();
        ClearMessageBoxScript();
        ForceActiveState(nullptr, FALSE);
        InfoWindowFixture::TearDown();
        SetProgramFolder(folder_);
    }
    std::string folder_;
};

TEST_F(NationDialogsTest, RuinNoticeNamesTheNationAndClosesAfterTwoSeconds) {
    EXPECT_EQ(Cp932ToUtf8(RuinText(1)), "ブルーは、滅亡しました。");
    bool hasText = false;
    // The step is queued first because ShowRuinDialog does not return until the dialog ends. It
    // runs while the dialog is open and leaves its finding in a local that is checked afterwards.
    ScriptDialogStep([&](HWND dialog) {
        hasText = GetDlgItem(dialog, 21119) != nullptr;
        UpdateWindow(dialog);
        HoldForShot();
        AdvanceClock(2000);
    });
    EXPECT_EQ(ShowRuinDialog(frame_, 1), 0);
    EXPECT_TRUE(hasText);
    EXPECT_EQ(PendingDialogSteps(), 0u) << "ended by its timer";
}

TEST_F(NationDialogsTest, OccupationNoticeCellsRefusalsAndEndings) {
    // Types 27 to 31 each have their own cell, in the order 3, 4, 0, 1, 2. Types 32 and 42 share
    // cell 0 with type 29.
    const struct { int type, cell; } cells[] = {{27, 3}, {28, 4}, {29, 0}, {30, 1}, {31, 2}, {32, 0}, {42, 0}};
    for (const auto& c : cells) EXPECT_EQ(OccupationCell(c.type), c.cell) << c.type;
    // The first word is the terrain type and the other words stay zero.
    uint16_t record[40] = {29};
    EXPECT_EQ(ShowOccupationDialog(frame_, record, 0), 0) << "the main frame is not active: nothing";
    ForceActiveState(frame_, TRUE);
    record[0] = 26;
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(ShowOccupationDialog(frame_, record, 0), 0);
    ASSERT_FALSE(ShownMessageBoxes().empty());
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes().back().text), "その地形は占領できません。");
    record[0] = 29;
    // Stays all zero unless the dialog opens. The refusals above return 0 as well, so the size
    // checked below is what shows that this 0 came from an open dialog.
    RECT client{};
    ScriptDialogStep([&](HWND dialog) {
        GetClientRect(dialog, &client);
        UpdateWindow(dialog);
        HoldForShot();
        AdvanceClock(2000);
    });
    EXPECT_EQ(ShowOccupationDialog(frame_, record, 0), 0) << "ended by its timer";
    EXPECT_EQ(client.right, 228);
    EXPECT_EQ(client.bottom, 140);
    // Of the three endings OK alone gives 1; the timer and a click both give 0.
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(20001, BN_CLICKED), 0); });
    EXPECT_EQ(ShowOccupationDialog(frame_, record, 0), 1) << "OK";
    ScriptDialogStep([](HWND dialog) { SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50)); });
    EXPECT_EQ(ShowOccupationDialog(frame_, record, 0), 0) << "a click";
}

TEST_F(NationDialogsTest, StateDialogShowsTheNationOnceAtATime) {
    // Starts at -1 so that a 0 afterwards can only have come from the nested call.
    int nested = -1;
    int tiles = 0;
    bool funds = false;
    bool name = false;
    ScriptDialogStep([&](HWND dialog) {
        UpdateWindow(dialog);
        // The child controls have to paint as well before ShowsText can find their text.
        PumpAndPaint();
        funds = ShowsText(dialog, 21057);
        name = ShowsText(dialog, 23000);
        // Counts how many of the sixteen ids 21059 to 21074 exist in the dialog.
        for (int id = 21059; id < 21075; ++id) tiles += GetDlgItem(dialog, id) != nullptr;
        HoldForShot();
        nested = ShowStateDialog(frame_, 1);
    });
    // The first step leaves the dialog open, so this second one is needed to end it.
    ScriptDialogPress(20001);
    EXPECT_EQ(ShowStateDialog(frame_, 1), 1);
    EXPECT_EQ(nested, 0) << "a second opening while it is open";
    EXPECT_EQ(tiles, 10) << "six tiles and the four counts";
    EXPECT_TRUE(funds) << "the values stay after their boxes have painted";
    EXPECT_TRUE(name);
    EXPECT_EQ(ShowStateDialog(frame_, 9), 0) << "no such nation";
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(ShowStateDialog(frame_, 1), 1) << "open again once closed";
}

TEST_F(NationDialogsTest, TabPageSwitchesItsPages) {
    int tabs = 0;
    ScriptDialogStep([&](HWND dialog) {
        HWND control = GetDlgItem(dialog, 5000);
        // A failed assertion leaves only this lambda; tabs then stays 0 and the count check at the
        // end fails too.
        ASSERT_NE(control, nullptr);
        tabs = static_cast<int>(SendMessage(control, TCM_GETITEMCOUNT, 0, 0));
        SendMessage(control, TCM_SETCURSEL, 2, 0);
        // TCM_SETCURSEL changes the tab without notifying the parent, so the selection change is
        // sent by hand. The header may live on the stack because SendMessage returns after it has
        // been handled.
        NMHDR header{control, 5000, TCN_SELCHANGE};
        SendMessage(dialog, WM_NOTIFY, 5000, reinterpret_cast<LPARAM>(&header));
    });
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(DialogBoxParam(GetAppInstance(), "NationTabDialogBox", frame_, NationTabDlgProc, 0), 1);
    EXPECT_EQ(tabs, 4);
}

} // namespace
