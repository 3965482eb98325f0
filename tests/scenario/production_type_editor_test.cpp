// The production-type editor driven offscreen: candidates by nationality and kind, adding,
// deleting, renaming, saving, cancelling and the close box, the user's copy of a read-only
// program folder and a failed write.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/product_rows.h"
#include "platform/codec/cp932.h"
#include "model/data_file_paths.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "scenario/product_types.h"
#include "platform/files/file_io.h"
#include "scenario/production_type_editor.h"
#include "tests/model/startup_message_recorder.h"
#include "tests/scenario/production_type_fixture.h"
#include "tests/scenario/production_type_seams.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAddButton = 20011;
constexpr int kDeleteButton = 20012;
constexpr int kRenameButton = 20014;
constexpr int kOk = 20001;
constexpr int kCancel = 20002;
// The ids do not follow the list order: in a record, list 0 is air, list 1 ground and list 2 sea,
// while the air button has the highest id.
constexpr int kAir = 26006;
constexpr int kGround = 26004;
constexpr int kSea = 26005;

using Weapons = std::vector<int>;

// The weapon numbers of a list's rows, in row order.
Weapons Rows(HWND dialog, int list) {
    Weapons rows;
    // A failing LB_GETCOUNT answers -1, so the loop does not run and the result is empty.
    const LRESULT count = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto data = static_cast<uintptr_t>(SendDlgItemMessage(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        const ListItemData* block = ListItemDataOf(data);
        // A row without a data block becomes -1, which matches no weapon number, so it shows up as
        // a failed comparison rather than a null access.
        rows.push_back(block ? block->number : -1);
    }
    return rows;
}

// Builds the message a real control sends its parent: notification code in the high word, control
// id in the low word, control handle in lParam. BN_CLICKED is 0, so pressing Add sends plain
// 20011.
void Notify(HWND dialog, int control, WORD code) {
    SendMessage(dialog, WM_COMMAND, (static_cast<WPARAM>(code) << 16) | static_cast<WPARAM>(control),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}
void Press(HWND dialog, int control) { Notify(dialog, control, BN_CLICKED); }
// LB_SETCURSEL raises no LBN_SELCHANGE by itself, so the notification is sent by hand. Without it
// the dialog would not hear of the new selection.
void SelectRow(HWND dialog, int list, int row) {
    SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Notify(dialog, list, LBN_SELCHANGE);
}
// As with list boxes, CB_SETCURSEL is silent and the CBN_SELCHANGE has to follow it.
void Choose(HWND dialog, int combo, int row) {
    SendDlgItemMessage(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Notify(dialog, combo, CBN_SELCHANGE);
}
bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }

// Adds the first candidate (the helicopter of type 10's air list).
void AddFirstCandidate(HWND dialog) {
    SelectRow(dialog, kProductCandidateListId, 0);
    Press(dialog, kAddButton);
}

// The result points into the caller's vector, so it is valid only as long as that vector. The file
// must be longer than its header.
const ProductTypeRecord* Body(const std::vector<uint8_t>& file) {
    return reinterpret_cast<const ProductTypeRecord*>(file.data() + kDataFileHeaderSize);
}

// Strips the empty entries at the end but keeps gaps inside: fighter, empty, helicopter, empty...
// yields three entries, so a list that was not packed fails a comparison.
std::vector<uint8_t> List(const ProductTypeRecord& record, int list) {
    std::vector<uint8_t> entries(record.lists[list], record.lists[list] + kProductListLength);
    while (!entries.empty() && entries.back() == kProductListEmpty) entries.pop_back();
    return entries;
}

// Folders the writability check reports as read-only while it stands in scope (the file
// system's own check says yes to the superuser, so a mode alone cannot show it).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& folder) {
        // The folder is stored before the check is installed, because the lambda captures nothing
        // and reads it from the static.
        folder_() = folder.string();
        SetFolderWritableCheckForTest(
            [](const std::string& f) { return fs::path(f) != fs::path(folder_()); });
    }
    ~ReadOnlyFolder() { SetFolderWritableCheckForTest(nullptr); }

private:
    // One string serves all instances, so a second ReadOnlyFolder alive at the same time would
    // replace the folder of the first.
    static std::string& folder_() {
        static std::string folder;
        return folder;
    }
};

class ProductionTypeEditor : public ProductTypeTest {};

TEST_F(ProductionTypeEditor, AddRenameAndOkSaveAFileThatReloadsIdentically) {
    const std::vector<uint8_t> before = ProgramFile();
    Weapons candidates, after_add_type, after_add_candidates;
    bool add_enabled_after = true;
    std::string combo_text;
    // Steps are queued here and run inside ShowProductionEdit, one for each time a dialog waits
    // for input. Results therefore go into captured locals and are checked after the editor has
    // returned.
    ScriptDialogStep([&](HWND dialog) {
        candidates = Rows(dialog, kProductCandidateListId);
        AddFirstCandidate(dialog);
        after_add_type = Rows(dialog, kProductTypeListId);
        after_add_candidates = Rows(dialog, kProductCandidateListId);
        add_enabled_after = Enabled(dialog, kAddButton);
        // Press comes back only after the rename dialog has been answered by the next queued step,
        // so the combo text read below is already the new name.
        Press(dialog, kRenameButton);
        char text[32] = {};
        SendDlgItemMessage(dialog, kProductTypeComboId, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        combo_text = text;
    });
    ScriptDialogStep([](HWND rename) {
        // 15 letters and a double-byte character: the 16-byte field keeps the letters only.
        SetDlgItemText(rename, 23000, Utf8ToCp932("ABCDEFGHIJKLMNO戦").c_str());
        Press(rename, IDOK);
    });
    ScriptDialogPress(kOk);
    EXPECT_EQ(ShowProductionEdit(nullptr), 1);

    // The fighter has the right nationality too but is already in the type's list, and a listed
    // weapon is not offered again.
    EXPECT_EQ(candidates, (Weapons{kHelicopter}));
    EXPECT_EQ(after_add_type, (Weapons{kFighter, kHelicopter}));
    EXPECT_TRUE(after_add_candidates.empty());
    EXPECT_FALSE(add_enabled_after);
    EXPECT_EQ(combo_text, "ABCDEFGHIJKLMNO");
    // One disabling call when the editor opens and one enabling call when it ends; the nested
    // rename dialog adds none.
    EXPECT_EQ(BracketCalls(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));

    const std::vector<uint8_t> after = ProgramFile();
    ASSERT_EQ(after.size(), kProductFileSize);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + kDataFileHeaderSize, after.begin())); // header kept
    // The explicit length of 16 makes the closing zero part of the comparison: 15 letters and the
    // terminator fill the field, while the double-byte character would have needed bytes 16 and
    // 17.
    EXPECT_EQ(std::string(Body(after)[10].name, 16), std::string("ABCDEFGHIJKLMNO\0", 16));
    EXPECT_EQ(List(Body(after)[10], 0), (std::vector<uint8_t>{kFighter, kHelicopter}));
    // Row 0 of the type combo is record 10, so the edit may change that record alone; the 12
    // records from 11 on must equal what the fixture wrote.
    EXPECT_EQ(std::memcmp(Body(after) + 11, records_ + 11, 12 * sizeof(ProductTypeRecord)), 0);
    // The production-type table was reloaded from the saved file.
    EXPECT_EQ(std::memcmp(GetProductTypeTable(), Body(after), kProductTypeCount * sizeof(ProductTypeRecord)), 0);
    // Reads the file once more into a separate array, so the check does not depend on the table
    // the editor refreshed.
    ProductTypeRecord reread[kProductTypeCount];
    ASSERT_EQ(LoadProductTypes(reread), 1);
    EXPECT_EQ(std::memcmp(reread, Body(after), sizeof reread), 0);
}

TEST_F(ProductionTypeEditor, CancelAndTheCloseBoxSaveOnlyWhenTheQuestionIsCancelled) {
    struct Case {
        const char* how;
        bool close_box;
        int question_answer;
        INT_PTR result;
        bool saved;
    };
    // Cancel leaves without a question. The close box asks whether to quit without saving: OK
    // discards the edit, while Cancel saves it and makes the editor return 1.
    const Case cases[] = {
        {"cancel button", false, 0, 0, false},
        {"close box, quit", true, IDOK, 0, false},
        {"close box, cancelled", true, IDCANCEL, 1, true},
    };
    for (const Case& c : cases) {
        // Each round starts from the same file, so a save in one case cannot pass for a change in
        // the next.
        WriteProgramFile(records_);
        const std::vector<uint8_t> before = ProgramFile();
        ClearMessageBoxScript();
        if (c.close_box) ScriptMessageBoxAnswer(c.question_answer);
        ScriptDialogStep([&](HWND dialog) {
            // The edit is needed for the test to tell anything: without a changed list, a saved
            // file would equal the old one and look unsaved.
            AddFirstCandidate(dialog);
            if (c.close_box) SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else Press(dialog, kCancel);
        });
        EXPECT_EQ(ShowProductionEdit(nullptr), c.result) << c.how;
        EXPECT_EQ(ProgramFile() != before, c.saved) << c.how;
        ASSERT_EQ(ShownMessageBoxes().size(), c.close_box ? 1u : 0u) << c.how;
        if (c.close_box) {
            EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "セーブせずに終了します。よろしいですか。");
        }
    }
}

TEST_F(ProductionTypeEditor, CandidatesFollowNationalityKindAndType) {
    struct Case {
        int type_row;
        int nationality;
        int kind_radio;
        Weapons candidates;
        Weapons listed;
    };
    // The cases share one dialog session, and each sets type, nationality and kind anew.
    // Nationality 3 tests mask 0b1000, which the fighter's 0b1001 contains: type row 0 already
    // lists it and offers nothing, type row 1 offers it. The listed column follows type and kind,
    // whatever the nationality.
    const Case cases[] = {
        {0, 0, kAir, {kHelicopter}, {kFighter}},          // high and low fliers; the listed one is no candidate
        {0, 0, kGround, {}, {kTank}},
        {0, 0, kSea, {kSubmarine, kFrigate}, {}},         // surface ships and submarines
        {0, 1, kAir, {kForeignJet}, {kFighter}},          // the nationality's bit, not its number
        {0, 3, kAir, {}, {kFighter}},
        {1, 3, kAir, {kFighter}, {}},
    };
    std::vector<Weapons> got_candidates, got_listed;
    ScriptDialogStep([&](HWND dialog) {
        for (const Case& c : cases) {
            Choose(dialog, kProductTypeComboId, c.type_row);
            Choose(dialog, kNationalityComboId, c.nationality);
            Press(dialog, c.kind_radio);
            got_candidates.push_back(Rows(dialog, kProductCandidateListId));
            got_listed.push_back(Rows(dialog, kProductTypeListId));
        }
        Press(dialog, kCancel);
    });
    EXPECT_EQ(ShowProductionEdit(nullptr), 0);
    // Stops before the indexing below if the dialog step did not run through all cases.
    ASSERT_EQ(got_candidates.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(got_candidates[i], cases[i].candidates) << "case " << i;
        EXPECT_EQ(got_listed[i], cases[i].listed) << "case " << i;
    }
}

TEST_F(ProductionTypeEditor, AFullListTakesNoMoreAndADeleteMovesTheRestUp) {
    // Numbers 100 to 119 fill all 20 places with weapons the fixture leaves blank. Fighter and
    // helicopter stay unlisted, so there is still a candidate in row 0 for the refused Add.
    for (int i = 0; i < kProductListLength; ++i) records_[11].lists[0][i] = static_cast<uint8_t>(100 + i);
    // A gap in a list read from the file: the editor packs it, so row 1 is the helicopter.
    const uint8_t gappy[] = {kFighter, kProductListEmpty, kHelicopter, kFree};
    // Only the first four entries are overwritten; the fixture has already set the other 16 to
    // empty.
    std::memcpy(records_[12].lists[0], gappy, sizeof gappy);
    WriteProgramFile(records_);
    Weapons full_before, full_after, three, after_delete, offered_again;
    LRESULT selected = -1;
    ScriptDialogStep([&](HWND dialog) {
        Choose(dialog, kProductTypeComboId, 1);
        full_before = Rows(dialog, kProductTypeListId);
        AddFirstCandidate(dialog);
        full_after = Rows(dialog, kProductTypeListId);
        Choose(dialog, kProductTypeComboId, 2);
        three = Rows(dialog, kProductTypeListId);
        // Row 1 is the helicopter although the file has it at position 2. Row and file position
        // agree only because the editor has closed the gap.
        SelectRow(dialog, kProductTypeListId, 1);
        Press(dialog, kDeleteButton);
        after_delete = Rows(dialog, kProductTypeListId);
        offered_again = Rows(dialog, kProductCandidateListId);
        // The selection stays on row 1, which now holds the weapon that moved up from row 2.
        selected = SendDlgItemMessage(dialog, kProductTypeListId, LB_GETCURSEL, 0, 0);
        Press(dialog, kOk);
    });
    EXPECT_EQ(ShowProductionEdit(nullptr), 1);
    EXPECT_EQ(full_before.size(), 20u);
    EXPECT_EQ(full_after, full_before);
    EXPECT_EQ(three, (Weapons{kFighter, kHelicopter, kFree}));
    EXPECT_EQ(after_delete, (Weapons{kFighter, kFree}));
    // Deleting makes the helicopter a candidate again. The two weapons still in the list are not
    // offered.
    EXPECT_EQ(offered_again, (Weapons{kHelicopter}));
    EXPECT_EQ(selected, 1);
    const std::vector<uint8_t> saved = ProgramFile();
    const std::vector<uint8_t> expected{kFighter, kFree};
    EXPECT_EQ(List(Body(saved)[12], 0), expected);
    // Two weapons out of 20 places leave 18 empty ones, so the old third entry must not linger
    // behind the shortened list.
    EXPECT_EQ(std::count(Body(saved)[12].lists[0], Body(saved)[12].lists[0] + kProductListLength, kProductListEmpty), 18);
    // The refused Add left no trace in the saved record either.
    EXPECT_EQ(std::memcmp(&Body(saved)[11], &records_[11], sizeof(ProductTypeRecord)), 0);
}

TEST_F(ProductionTypeEditor, CancellingTheRenameKeepsTheNameAndRestoresTheWindows) {
    // This step returns when the rename dialog has closed; the OK queued last then goes to the
    // editor itself, so the file is saved with the old name.
    ScriptDialogStep([](HWND dialog) { Press(dialog, kRenameButton); });
    ScriptDialogStep([](HWND rename) {
        SetDlgItemText(rename, 23000, "Changed");
        Press(rename, IDCANCEL);
    });
    ScriptDialogPress(kOk);
    EXPECT_EQ(ShowProductionEdit(nullptr), 1);
    EXPECT_EQ(BracketCalls(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    // The vector returned by ProgramFile lives to the end of the full expression, long enough for
    // the string to be built from the name.
    EXPECT_EQ(std::string(Body(ProgramFile())[10].name), "Alpha");
}

TEST_F(ProductionTypeEditor, AReadOnlyProgramFolderSavesIntoTheUserCopyWhichIsReadFirst) {
    const std::vector<uint8_t> before = ProgramFile();
    {
        // The inner block ends the read-only pretence before the checks. The user's copy must then
        // be preferred because it exists, not because the program folder still counts as
        // read-only.
        const ReadOnlyFolder read_only(program_);
        ScriptDialogStep([](HWND dialog) {
            AddFirstCandidate(dialog);
            Press(dialog, kOk);
        });
        EXPECT_EQ(ShowProductionEdit(nullptr), 1);
    }
    EXPECT_EQ(ProgramFile(), before);
    const std::vector<uint8_t> copy = FileBytes(UserCopy());
    ASSERT_EQ(copy.size(), kProductFileSize);
    // The copy takes over the program file's header, including the kind byte that the fixture sets
    // to an unusual value.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + kDataFileHeaderSize, copy.begin()));
    EXPECT_EQ(List(Body(copy)[10], 0), (std::vector<uint8_t>{kFighter, kHelicopter}));
    EXPECT_EQ(ProductTypesReadPath(), UserCopy().string());
    ProductTypeRecord table[kProductTypeCount];
    ASSERT_EQ(LoadProductTypes(table), 1);
    EXPECT_EQ(std::memcmp(table, Body(copy), sizeof table), 0);
}

TEST_F(ProductionTypeEditor, AFailedWriteKeepsTheDialogOpenAndThePreviousFile) {
    // The user's copy stands on a disk that fills up part-way through the write.
    fs::create_directories(UserCopy().parent_path());
    // With the user's copy in place beforehand, the save replaces an existing file, and the test
    // can compare its old bytes with what remains.
    fs::copy_file(program_ / "product.exp", UserCopy());
    const std::vector<uint8_t> before = FileBytes(UserCopy());
    size_t messages_while_open = 0;
    // The limit of 100 lies well inside the file, as the name and three lists of one record
    // already take 76 bytes. Some data is thus accepted before the write fails.
    SetWriteFailureAfter(100);
    ScriptDialogStep([](HWND dialog) {
        AddFirstCandidate(dialog);
        Press(dialog, kOk);
    });
    // This second step finds the editor still open after the failed OK. Counting the messages here
    // shows that the error came up while the dialog was open, not after it closed.
    ScriptDialogStep([&](HWND dialog) {
        messages_while_open = ShownMessageBoxes().size();
        Press(dialog, kCancel);
    });
    EXPECT_EQ(ShowProductionEdit(nullptr), 0);
    // Lifts the failure for whatever is written next; TearDown does the same for a test that ends
    // early.
    SetWriteFailureAfter(-1);
    EXPECT_EQ(messages_while_open, 1u);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "ファイルに書き込みできません。");
    EXPECT_EQ(ShownMessageBoxes()[0].caption, "product.exp");
    EXPECT_EQ(FileBytes(UserCopy()), before);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(UserCopy().parent_path()), fs::directory_iterator()), 1);
}

// No dialog step is queued: the editor gives up while loading, and its message arrives through the
// startup message recorder instead of the scripted message boxes.
TEST_F(ProductionTypeEditor, AMissingFileEndsTheEditorWithItsMessage) {
    fs::remove(program_ / "product.exp");
    EXPECT_EQ(ShowProductionEdit(nullptr), 0);
    ASSERT_EQ(RecordedStartupMessages().size(), 1u);
    EXPECT_EQ(RecordedStartupMessages()[0].text, "ファイルをオープンできません。");
    EXPECT_EQ(RecordedStartupMessages()[0].caption, "product.exp");
}

} // namespace
