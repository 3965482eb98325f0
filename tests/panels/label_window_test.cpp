// The label window: its page and card model as tables of cases, the window's answers to clicks,
// deletes, comments and drops, the reminder's decisions, the breakthrough notice and the slot names.
#include "panels/label_window.h"

#include <cstring>

#include "display/palettes.h"
#include "model/program_folder.h"
#include "model/terrain_table.h"
#include "panels/label_cards.h"
#include "panels/label_notices.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/exp_rank.h"
#include "rules/label_reminder.h"
#include "rules/labels.h"
#include "shell/child_windows.h"
#include "support/info_window_fixture.h"

namespace {

// Gives the tests a small map with known numbers: nation 1's party 3 at (10, 12), a foreign party
// 250 at (11, 12), nation 1's site 5 at (20, 21), a bare hex at (2, 2) and one that may not be
// entered at (3, 3). The expected targets and card texts below follow from these, so changing a
// value here changes them too.
class LabelWindowTest : public InfoWindowFixture {
protected:
    void SetUp() override {
        InfoWindowFixture::SetUp();
        SetTerrainTypeTable(GetBuiltInTerrainTable());
        ClearAllLabels();
        ClearMessageBoxScript();
        // The old folder is kept before it is replaced, so that TearDown can put it back for the
        // tests that follow.
        folder_ = GetProgramFolder();
        SetProgramFolder(VELMORA_GAME_DIR);
        LoadGamePalettes(frame_);
        PutWeapon(7, "戦車", 20);
        // The 60 points of experience decide the level boxes checked on this party's card.
        PutParty(3, 7, "第一戦車隊", 10, 12).experience = 60;
        PutParty(250, 7, "敵戦車隊", 11, 12);
        // A drop names a hex and not a party, so the cells have to point at the parties as well as
        // the parties at their cells.
        GetCellPtr(10, 12)->party = 3;
        GetCellPtr(11, 12)->party = 250;
        SiteRecord& site = GetSiteTable()[5];
        // The record is emptied first, so fields not set below hold zero and not whatever stood in
        // the table before.
        site = SiteRecord{};
        site.type = 31;
        site.owner = 1;
        site.x = 20;
        site.y = 21;
        site.income = 40;
        site.sightRange[0] = 3;
        CellRecord* cell = GetCellPtr(20, 21);
        cell->site = 5;
        cell->terrain = 31;
        GetCellPtr(2, 2)->terrain = 1;
        GetCellPtr(2, 2)->site = kNoIndex;
        GetCellPtr(3, 3)->terrain = 0;
        GetCellPtr(3, 3)->site = kNoIndex;
    }
    void TearDown() override {
        ClearMessageBoxScript();
        ClearDialogScript();
        // The breakthrough test switches the clock to manual and leaves it so; this puts it back
        // even when a test stopped early.
        SetManualClock(FALSE);
        InfoWindowFixture::TearDown();
        SetProgramFolder(folder_);
    }
    std::string folder_;
    // The boxes hold code page 932 text while the literals here are UTF-8, so the text is
    // converted before it is compared. With no box shown yet the answer is an empty string, not an
    // access to a missing element.
    static std::string LastBox() {
        const auto& boxes = ShownMessageBoxes();
        return boxes.empty() ? std::string() : Cp932ToUtf8(boxes.back().text);
    }
    // The ASSERT macros need a function that returns nothing, so a failed opening is recorded here
    // without stopping the test, and the caller gets the handle as it is.
    HWND OpenLabelWindow() {
        EXPECT_EQ(OpenChildWindow(WIN_LABEL), 1);
        HWND w = GetChildWindow(WIN_LABEL);
        PumpAndPaint();
        return w;
    }
};

// Packs a client position the way mouse messages carry it: x in the low word, y in the high word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(LabelWindowTest, PageIndexesPlacesAndSlotNames) {
    // The table holds twelve labels per nation, four for each of three kinds, so the index is
    // (nation - 1) * 12 + kind * 4 + slot - 1. Nation 2, kind 2, slot 1 gives 12 + 8 + 0 = 20, and
    // nation 4, kind 2, slot 4 gives 36 + 8 + 3 = 47.
    const struct { int nation, kind, slot, index; } indexes[] = {{1, 0, 1, 0}, {1, 1, 4, 7}, {2, 2, 1, 20}, {4, 2, 4, 47}};
    for (const auto& c : indexes) EXPECT_EQ(LabelIndexOf(c.nation, c.kind, c.slot), c.index) << c.nation << c.kind << c.slot;
    // Slots run left to right and then down, with 250 pixels between the columns and 90 between
    // the rows.
    const struct { int slot; long x, y; } places[] = {{1, 28, 8}, {2, 278, 8}, {3, 28, 98}, {4, 278, 98}};
    for (const auto& p : places) {
        EXPECT_EQ(LabelCardPlace(p.slot).x, p.x);
        EXPECT_EQ(LabelCardPlace(p.slot).y, p.y);
    }
    EXPECT_EQ(LabelPageIndexes(2, 1, true, false), (std::vector<int>{16, 17, 18, 19}));
    EXPECT_EQ(LabelPageIndexes(2, 2, true, false), (std::vector<int>{20, 21, 22, 23})) << "single game: all four";
    EXPECT_EQ(LabelPageIndexes(2, 2, false, true), (std::vector<int>{20, -1, -1, -1})) << "network: the first only";
    // In a network game with the switch off the victory page has no labels; -1 marks a slot that
    // is not offered.
    EXPECT_EQ(LabelPageIndexes(2, 2, false, false), (std::vector<int>{-1, -1, -1, -1}));
    char name[4] = {};
    // The number counts within one nation: 0 to 7 are the unit and site labels L1 to L8, and 8 to
    // 11 are the victory labels, which share one star. Outside 0 to 11 the answer is 0 and the
    // cleared buffer stays empty.
    const struct { int label; int answer; const char* text; } names[] = {{0, 1, "L1"}, {7, 1, "L8"}, {8, 1, "☆"}, {11, 1, "☆"},
                                                                          {12, 0, ""}, {-1, 0, ""}};
    for (const auto& n : names) {
        std::memset(name, 0, sizeof name);
        EXPECT_EQ(GetLabelSlotName(n.label, name), n.answer) << n.label;
        EXPECT_EQ(Cp932ToUtf8(name), n.text) << n.label;
    }
}

TEST_F(LabelWindowTest, ClickAndDeleteRefusals) {
    const char* single = "シングルゲームでは勝利条件ラベルの貼り替えや書き換えはできません。";
    // A refusal is a text to show, while `ignored` means the click does nothing and says nothing.
    // Victory labels in a single game get the text for any slot tried here, whether for a drag or
    // a comment. In a network game a wrong slot or an off switch is passed over silently, and a
    // placed label refuses the drag but not the comment.
    const struct {
        int kind, slot;
        bool singleGame, victorySwitch, placed, drag;
        const char* refusal;
        bool ignored;
    } clicks[] = {
        {0, 3, true, false, false, true, nullptr, false},
        {1, 1, false, false, true, true, nullptr, false},
        {2, 1, true, true, false, true, single, false},
        {2, 2, true, false, false, false, single, false},
        {2, 2, false, true, false, true, nullptr, true},  // network: only slot 1
        {2, 1, false, false, false, true, nullptr, true}, // network: only while the switch is on
        {2, 1, false, true, false, true, nullptr, false},
        {2, 1, false, true, true, true, "一度貼り付けたラベルは貼り替えできません。", false},
        {2, 1, false, true, true, false, nullptr, false}, // the comment of a placed label may change
    };
    for (const auto& c : clicks) {
        // Starts as true so that the rows expecting false pass only if the function writes the
        // flag itself.
        bool ignored = true;
        const char* refusal = LabelClickRefusal(c.kind, c.slot, c.singleGame, c.victorySwitch, c.placed, c.drag, &ignored);
        // EXPECT_STREQ accepts two null pointers as equal, so rows without a refusal need no
        // branch of their own.
        EXPECT_STREQ(refusal, c.refusal) << c.kind << c.slot << c.singleGame << c.victorySwitch << c.placed << c.drag;
        EXPECT_EQ(ignored, c.ignored) << c.kind << c.slot << c.singleGame << c.victorySwitch;
    }
    // For victory labels the kind is decided before emptiness: both values of the second argument
    // give the same text. For the other kinds that argument leads to the message that there is
    // nothing to delete.
    EXPECT_STREQ(LabelDeleteRefusal(2, false), "勝利条件ラベルは削除できません。");
    EXPECT_STREQ(LabelDeleteRefusal(2, true), "勝利条件ラベルは削除できません。");
    EXPECT_STREQ(LabelDeleteRefusal(0, true), "削除するデータがありません");
    EXPECT_EQ(LabelDeleteRefusal(1, false), nullptr);
}

TEST_F(LabelWindowTest, ReminderDecisions) {
    const char* unitSoon = "次のターン終了までに勝利条件ラベルを自国の部隊に貼り付けてください。";
    const char* siteSoon = "次のターン終了までに勝利条件ラベルを自国の建物に貼り付けてください。";
    const char* unitNow = "勝利条件ラベルを自国の部隊に貼り付けてください。";
    // The first three rows use turn 20 with the surrender flag set, well past the limit, so the
    // one condition named beside them is what keeps the reminder quiet. Turn 8 is still silent,
    // turn 9 warns, and turn 10 answers 0, either with the urgent message or, when the flag is
    // set, with surrender and no message. `site` chooses between the wording for buildings and for
    // units.
    const struct {
        bool victorySwitch, placed, computer;
        int turn, surrenderFlag;
        bool site;
        int result;
        bool surrender;
        const char* message;
    } cases[] = {
        {false, false, false, 20, 1, false, 1, false, nullptr}, // the switch is off
        {true, true, false, 20, 1, false, 1, false, nullptr},   // placed
        {true, false, true, 20, 1, false, 1, false, nullptr},   // the computer
        {true, false, false, 8, 0, false, 1, false, nullptr},
        {true, false, false, 9, 1, false, 1, false, unitSoon},
        {true, false, false, 9, 0, true, 1, false, siteSoon},
        {true, false, false, 10, 0, false, 0, false, unitNow},
        {true, false, false, 10, 1, false, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        const VictoryReminder r = DecideVictoryReminder(c.victorySwitch, c.placed, c.computer, c.turn, c.surrenderFlag, c.site);
        EXPECT_EQ(r.result, c.result) << c.turn << c.surrenderFlag;
        EXPECT_EQ(r.surrender, c.surrender) << c.turn << c.surrenderFlag;
        EXPECT_STREQ(r.message, c.message) << c.turn << c.surrenderFlag;
    }
    GetMapHeader()->turn = 30;
    // The number of boxes is compared, not the last text, because a text from an earlier box would
    // say nothing about a new one.
    const size_t boxes = ShownMessageBoxes().size();
    EXPECT_EQ(CheckVictoryLabelPlaced(1), 1) << "the end of an action phase never reminds while the switch is off";
    EXPECT_EQ(ShownMessageBoxes().size(), boxes) << LastBox();
}

TEST_F(LabelWindowTest, CardTextsSitAtTheirPlacesAndTheCommentIsCutWhole) {
    ASSERT_EQ(DropLabel(0, 1, 10, 12), 1);
    LabelRecord& party = GetLabelTable()[0];
    // 19 bytes of ASCII and a double-byte character across bytes 20 and 21: the card keeps 19.
    const std::string comment = std::string(19, 'a') + Utf8ToCp932("前進");
    // The whole field is cleared first, so the 23 bytes copied next are followed by zeros.
    std::memset(party.comment, 0, sizeof party.comment);
    std::memcpy(party.comment, comment.data(), comment.size());
    const std::vector<InfoText> texts = BuildLabelCardTexts(party, 28, 8, false);
    // The size has to be right before the entries are read by index; a shorter list ends the test
    // here.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, std::string(19, 'a'));
    // Positions are measured from the card's corner, here (28, 8): the comment sits 8 to the right
    // and 60 down, the party's name 48 to the right.
    EXPECT_EQ(texts[0].at.x, 36);
    EXPECT_EQ(texts[0].at.y, 68);
    EXPECT_EQ(Utf8(texts[1].text.c_str()), "第一戦車隊");
    EXPECT_EQ(texts[1].at.x, 76);
    EXPECT_EQ(Utf8(texts[2].text.c_str()), "戦車");
    EXPECT_EQ(texts[2].at.y, 32);
    EXPECT_EQ(texts[3].text, " 4") << "slot number of party 3 of nation 1";
    EXPECT_EQ(texts[3].at.x, 56);
    EXPECT_EQ(Utf8(texts[4].text.c_str()), "Ｃ");
    EXPECT_EQ(texts[4].at.x, 96);
    EXPECT_EQ(LabelLevelBoxes(party), GetExpLevel(60, nullptr));
    for (const InfoText& t : texts) EXPECT_EQ(t.color, RGB(0, 0, 0));

    // Kind 1, slot 2 of nation 1 is index 4 + 1 = 5, the record read from the table below. The
    // victory look comes from the last argument, not from the label's kind.
    ASSERT_EQ(DropLabel(1, 2, 20, 21), 1);
    const std::vector<InfoText> site = BuildLabelCardTexts(GetLabelTable()[5], 278, 8, true);
    ASSERT_EQ(site.size(), 5u);
    EXPECT_EQ(Utf8(site[1].text.c_str()), "港湾");
    EXPECT_EQ(site[2].text, "3");
    EXPECT_EQ(site[2].at.x, 354);
    // The income of 40 is padded to five characters, so numbers of different length end at the
    // same column.
    EXPECT_EQ(site[3].text, "   40");
    EXPECT_EQ(site[3].at.x, 406);
    EXPECT_EQ(Utf8(site[4].text.c_str()), "Ｘ：20，Ｙ：21");
    EXPECT_EQ(site[4].at.y, 48);
    EXPECT_EQ(site[0].color, RGB(255, 255, 255)) << "white on a set victory card";
    const LabelRecord empty = GetLabelTable()[2];
    EXPECT_EQ(BuildLabelCardTexts(empty, 28, 98, false).size(), 1u) << "an empty card shows its comment only";
    EXPECT_EQ(LabelCardCell(empty, 3, false).y, 160);
    EXPECT_EQ(LabelCardCell(GetLabelTable()[5], 3, false).x, 192);
    // Works on a copy, so the label in the table keeps its state and can serve as the unbroken
    // case two lines down: 320 there against 400 for this one.
    LabelRecord broken = GetLabelTable()[5];
    broken.victoryState = 1;
    EXPECT_EQ(LabelCardCell(broken, 3, true).y, 400);
    EXPECT_EQ(LabelCardCell(GetLabelTable()[5], 3, true).y, 320);
}

TEST_F(LabelWindowTest, DropAttachesToWhatStandsOnTheHex) {
    // The table keeps party + 1 for a unit label but the plain number for a site: party 3 is
    // stored as 4, site 5 as 5. A refused drop leaves the label without a target.
    const struct { int kind, slot, x, y, answer; uint16_t target; } drops[] = {
        {0, 2, 10, 12, 1, 4},                  // the nation's party: target party + 1
        {0, 3, 11, 12, 0, kLabelTargetNone},   // another nation's party
        {0, 4, 2, 2, 0, kLabelTargetNone},     // no party
        {1, 1, 20, 21, 1, 5},                  // the site
        {1, 2, 2, 2, 1, kLabelTargetBareHex},  // a bare hex
        {1, 3, 3, 3, 0, kLabelTargetNone},     // a hex that may not be entered
        {1, 4, 70, 2, 0, kLabelTargetNone},    // off the grid
        {2, 1, 10, 12, 0, kLabelTargetNone},   // victory labels do not move
    };
    for (const auto& d : drops) {
        EXPECT_EQ(DropLabel(d.kind, d.slot, d.x, d.y), d.answer) << d.kind << d.slot;
        EXPECT_EQ(GetLabelTable()[LabelIndexOf(1, d.kind, d.slot)].target, d.target) << d.kind << d.slot;
    }
    std::strcpy(GetLabelTable()[0].comment, "keep");
    // The table above already put slot 2 on this party, and the drop is accepted all the same. The
    // building below refuses a second label of the same nation.
    ASSERT_EQ(DropLabel(0, 1, 10, 12), 1);
    EXPECT_STREQ(GetLabelTable()[0].comment, "keep") << "a moved label keeps its comment";
    ScriptMessageBoxAnswer(IDOK);
    EXPECT_EQ(DropLabel(1, 3, 20, 21), 0) << "the site carries a label of the nation already";
    EXPECT_EQ(LastBox(), "この建物にはすでにラベルが貼ってあります。");
    // Entry 0 is nation 1. The same party took a label a moment ago, so the change of controller
    // is what makes this drop fail.
    GetNationTable()[0].controller = kControllerComputer;
    EXPECT_EQ(DropLabel(0, 4, 10, 12), 0) << "only for a nation a person plays here";
}

TEST_F(LabelWindowTest, WindowLayoutAndPagePositions) {
    ASSERT_EQ(DropLabel(0, 2, 10, 12), 1);
    HWND w = OpenLabelWindow();
    ASSERT_NE(w, nullptr);
    RECT client{};
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, kLabelCanvasWidth);
    EXPECT_EQ(client.bottom, kLabelCanvasHeight);
    const struct { int id; long x; } buttons[] = {{8001, 28}, {8002, 142}, {8003, 256}, {8004, 386}};
    for (const auto& b : buttons) {
        HWND button = GetDlgItem(w, b.id);
        ASSERT_NE(button, nullptr) << b.id;
        RECT r{};
        GetWindowRect(button, &r);
        // GetWindowRect answers in screen coordinates, while the expected places belong to the
        // label window's client area, so the corner is converted first.
        POINT corner{r.left, r.top};
        ScreenToClient(w, &corner);
        EXPECT_EQ(corner.x, b.x) << b.id;
        EXPECT_EQ(corner.y, 196) << b.id;
    }
    EXPECT_EQ(SendMessage(GetDlgItem(w, 8001), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The page: the current slot's number box light blue, the others white; cards where the
    // slots are; white between them.
    DibImage canvas(w, kLabelCanvasWidth, kLabelCanvasHeight, GetGameColorTable());
    DibImage cards("lavel.bmp");
    DibImage ground("labelIn.bmp");
    ASSERT_TRUE(cards.IsValid());
    ASSERT_TRUE(ground.IsValid());
    // Draws kind 0 with slot 2 as the current one. The checks below therefore look for the
    // coloured box beside the card at x 278 and for a white one beside the card at x 28.
    DrawLabelPage(w, &canvas, {&cards, &ground}, 0, 2);
    // Drops the top byte, so that only the three colour components take part in the comparisons.
    auto rgb = [&](int x, int y) { return canvas.GetPixelColor(x, y) & 0xFFFFFF; };
    EXPECT_NE(rgb(278 - 18, 50), 0xFFFFFFu) << "the current slot's box is coloured";
    EXPECT_EQ(rgb(28 - 18, 50), 0xFFFFFFu) << "another slot's box is white";
    EXPECT_EQ(rgb(28 - 20, 8 + 30), 0u) << "the box's frame is black";
    EXPECT_EQ(rgb(250, 40), 0xFFFFFFu) << "between the cards";
    for (int slot = 1; slot <= 4; ++slot) {
        const POINT at = LabelCardPlace(slot);
        EXPECT_NE(rgb(at.x + 100, at.y + 2), 0xFFFFFFu) << "card " << slot;
        // The hit test reads the canvas itself and takes white as a miss, which is why the line
        // above first makes sure that the probed point is not white.
        EXPECT_EQ(LabelCardAt(&canvas, at.x + 100, at.y + 2), slot);
    }
    EXPECT_EQ(LabelCardAt(&canvas, 250, 40), 0) << "a white pixel hits nothing";
    EXPECT_EQ(LabelCardAt(&canvas, 5, 240), 0);
    HoldForShot();
}

TEST_F(LabelWindowTest, ClicksKindsAndDrag) {
    HWND w = OpenLabelWindow();
    SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, At(250, 40));
    EXPECT_EQ(GetCapture(), nullptr) << "a white part of the canvas starts no drag";
    // The point lies 22 pixels right of and below the corner (278, 98) of card 4, so the press
    // selects that slot and starts the drag.
    SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, At(300, 120));
    EXPECT_EQ(GetCapture(), w);
    EXPECT_EQ(GetLabelWindowSlot(), 4);
    SendMessage(w, WM_LBUTTONUP, 0, At(300, 120));
    EXPECT_EQ(GetCapture(), nullptr) << "released inside the window: nothing dropped";
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8002, BN_CLICKED), 0);
    EXPECT_EQ(GetLabelWindowKind(), 1);
    // Changing the kind goes back to the first slot, although slot 4 was selected before.
    EXPECT_EQ(GetLabelWindowSlot(), 1);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8003, BN_CLICKED), 0);
    // The box opens inside the SendMessage call and would wait for a person, so its answer has to
    // be queued beforehand.
    ScriptMessageBoxAnswer(IDOK);
    SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 20));
    // The refusal comes at the press, before a drag begins, so the mouse is not captured.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(LastBox(), "シングルゲームでは勝利条件ラベルの貼り替えや書き換えはできません。");
    ScriptMessageBoxAnswer(IDOK);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8004, BN_CLICKED), 0);
    EXPECT_EQ(LastBox(), "勝利条件ラベルは削除できません。");
}

TEST_F(LabelWindowTest, DeleteAsksThenEmptiesTheLabel) {
    HWND w = OpenLabelWindow();
    // No label is placed yet, so this first attempt ends in a plain notice and not in the question
    // that follows once there is something to delete.
    ScriptMessageBoxAnswer(IDOK);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8004, BN_CLICKED), 0);
    EXPECT_EQ(LastBox(), "削除するデータがありません");
    ASSERT_EQ(DropLabel(0, 1, 10, 12), 1);
    ScriptMessageBoxAnswer(IDNO);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8004, BN_CLICKED), 0);
    EXPECT_EQ(LastBox(), "このラベルの情報を削除しますか？");
    // The target is 4 for party 3, unchanged after the answer No.
    EXPECT_EQ(GetLabelTable()[0].target, 4) << "No keeps it";
    ScriptMessageBoxAnswer(IDYES);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8004, BN_CLICKED), 0);
    EXPECT_EQ(GetLabelTable()[0].target, kLabelTargetNone);
    ASSERT_EQ(DropLabel(1, 1, 2, 2), 1);
    // Delete acts on the kind and slot the window shows, so the page is switched to kind 1 first.
    // That also selects slot 1, whose label is index 4 of the table.
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8002, BN_CLICKED), 0);
    ScriptMessageBoxAnswer(IDYES);
    SendMessage(w, WM_COMMAND, MAKEWPARAM(8004, BN_CLICKED), 0);
    EXPECT_EQ(GetLabelTable()[4].target, kLabelTargetNone) << "a terrain label goes the same way";
}

TEST_F(LabelWindowTest, CommentDialogTakesAtMostTwentyBytes) {
    HWND w = OpenLabelWindow();
    ASSERT_EQ(DropLabel(0, 1, 10, 12), 1);
    const std::string shown = Utf8ToCp932("橋を守れ");
    LRESULT limit = 0;
    // The dialog runs inside the double-click message, so its steps are queued before that message
    // is sent. The limit is read during the step, while the edit field still exists.
    ScriptDialogStep([&](HWND dialog) {
        limit = SendDlgItemMessage(dialog, 3556, EM_GETLIMITTEXT, 0, 0);
        SetDlgItemText(dialog, 3556, shown.c_str());
    });
    ScriptDialogPress(IDOK);
    SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 20));
    EXPECT_EQ(limit, 20) << "no more than 20 bytes can be typed";
    EXPECT_EQ(std::string(GetLabelTable()[0].comment), shown);
    ScriptDialogStep([](HWND dialog) { SetDlgItemText(dialog, 3556, "other"); });
    ScriptDialogPress(IDCANCEL);
    SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 20));
    EXPECT_EQ(std::string(GetLabelTable()[0].comment), shown) << "Cancel keeps the comment";
    char buffer[kLabelCommentBytes];
    // The buffer holds no zero byte beforehand, so the comparison below holds only if the edit
    // writes the end of the text itself.
    std::memset(buffer, 'x', sizeof buffer);
    ScriptDialogStep([](HWND dialog) { SetDlgItemText(dialog, 3556, Utf8ToCp932("補給線").c_str()); });
    ScriptDialogPress(IDOK);
    EXPECT_EQ(EditLabelComment(w, buffer), 1);
    EXPECT_EQ(Utf8(buffer), "補給線");
    // No step may be left over: one that remained would mean a dialog did not open, and it would
    // run in the next dialog instead.
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(LabelWindowTest, BreakthroughNoticeGatesAndCloses) {
    ASSERT_EQ(DropLabel(1, 1, 20, 21), 1);
    StringToFixedField(Utf8ToCp932("ブルー"), GetNationTable()[0].name, sizeof GetNationTable()[0].name);
    // The 4 is the index of the label dropped above: nation 1, kind 1, slot 1. The first line
    // names the nation and the third tells of the breakthrough.
    EXPECT_EQ(Utf8(BreakthroughLine(0, 4).c_str()), "ブルーの");
    EXPECT_EQ(Utf8(BreakthroughLine(2, 4).c_str()), "突破されました！");
    ForceActiveState(nullptr, TRUE);
    // The answer is 1 when another window is active and also when the notice ends by its timer,
    // but 0 when the program is inactive or the notice is cancelled. The number alone thus does
    // not tell whether a notice was shown.
    EXPECT_EQ(ShowLabelBreakthrough(frame_, 4), 1) << "the main frame is not active: no notice";
    ForceActiveState(frame_, TRUE);
    SetAppActive(0);
    EXPECT_EQ(ShowLabelBreakthrough(frame_, 4), 0);
    SetAppActive(1);
    SetManualClock(TRUE, 1000);
    RECT client{};
    ScriptDialogStep([&](HWND dialog) {
        // The size is taken while the dialog is open, because its window is gone when the call
        // returns.
        GetClientRect(dialog, &client);
        UpdateWindow(dialog);
        HoldForShot();
        // Moving the manual clock on by three seconds lets the notice's timer run out without a
        // real wait.
        AdvanceClock(3000);
    });
    EXPECT_EQ(ShowLabelBreakthrough(frame_, 4), 1) << "its timer ends it";
    EXPECT_EQ(client.right, 366);
    EXPECT_EQ(client.bottom, 160);
    ScriptDialogPress(IDCANCEL);
    EXPECT_EQ(ShowLabelBreakthrough(frame_, 4), 0);
    ForceActiveState(nullptr, FALSE);
}

TEST_F(LabelWindowTest, PopupsHaveTheirClientSize) {
    const size_t boxes = ShownMessageBoxes().size();
    // The party and its two lines of text are set before the popup is shown.
    SetLabelPartyPopup(3, Utf8ToCp932("一行目").c_str(), "two");
    HWND party = ShowLabelPartyPopup(frame_);
    HWND tera = ShowLabelTeraPopup(frame_);
    for (HWND popup : {party, tera}) {
        ASSERT_NE(popup, nullptr);
        RECT client{};
        GetClientRect(popup, &client);
        EXPECT_EQ(client.right, 150);
        EXPECT_EQ(client.bottom, 99);
    }
    SetWindowPos(tera, nullptr, 200, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER); // beside the other one
    PumpAndPaint();
    HoldForShot();
    // The count taken at the start must still hold, since a background that could not be loaded
    // would show up as a new message box.
    EXPECT_EQ(ShownMessageBoxes().size(), boxes) << "both backgrounds exist: " << LastBox();
    DestroyWindow(party);
    DestroyWindow(tera);
}

} // namespace
