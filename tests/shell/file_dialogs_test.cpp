// The current file path, the game's own open and save dialogs and their folders, offscreen
// through the dialog script: browsing shows each file's summary from the file alone, the save
// dialog makes a typed name into a file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/dib_image.h"
#include "display/summary_mini_map.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_controls.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_test_seams.h"
#include "rules/dialogs/site_count_dialog.h"
#include "scenario/map_image.h"
#include "shell/commander_ranks.h"
#include "shell/file_dialogs.h"
#include "shell/file_save_dialog.h"
#include "shell/file_select_dialog.h"
#include "shell/file_paths.h"
#include "shell/game_start_flow.h"
#include "shell/save_name.h"
#include "shell/settings.h"
#include "support/file_chooser_script.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the path and save name rules on plain strings, then the open, save and campaign choosers
// through scripted steps. The fixture gives each test a temporary program folder with a games
// folder in it and derives map files from one real map image. A step is queued before the dialog
// call, because the call is modal and runs the steps itself; the choice is then read back from the
// current path and the remembered folders. Dialog texts are CP932 while paths and expected strings
// are UTF-8, so the helpers convert.
TEST(SplitPath, CutsFolderNameAndExtensionAtTheLastSeparatorAndDot) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/maps/a.vez", "/maps/", "a", ".vez"},
        {"/maps/a.b.VEZ", "/maps/", "a.b", ".VEZ"},
        {"/maps.d/plain", "/maps.d/", "plain", ""},
        {"bare.zoz", "", "bare", ".zoz"},
        {"/saves/.hidden", "/saves/", ".hidden", ""},
        // ソ is 0x83 0x5C in CP932: as the file system holds it (UTF-8) no byte is a separator.
        {"/map/第２次朝鮮戦争・ソウル奪回戦.vez", "/map/", "第２次朝鮮戦争・ソウル奪回戦", ".vez"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SplitFilePath split = SplitPath(c.path);
        EXPECT_EQ(split.folder, c.folder);
        EXPECT_EQ(split.name, c.name);
        EXPECT_EQ(split.extension, c.extension);
    }
    SetSelectedFilePath("/games/ソウル.zoz");
    EXPECT_EQ(GetSelectedFileName(), "ソウル.zoz");
}

TEST(NormalizeSaveName, MakesATypedNameIntoAFileNameOrRefusesIt) {
    // One byte over the limit is refused and exactly the limit is accepted; the length counts
    // bytes, not characters.
    const std::string tooLong(kSaveNameMaxBytes + 1, 'a');
    const std::string longest(kSaveNameMaxBytes, 'a');
    struct Case {
        std::string typed;
        bool accepted;
        std::string result; // the name as it stays
    } cases[] = {
        {"game.zoz", true, "game.zoz"},
        {"  game  .zoz  ", true, "game.zoz"},
        {"\x81\x40" "game\x81\x40", true, "game"},            // full-width blanks count
        {"game.backup", true, "game.backup"},                  // a long "extension" belongs to the name
        {"v1.2", true, "v1.2"},
        {"game...", true, "game."},                            // a name ending in "." keeps one
        {"game .", true, "game."},
        {"saves/ sub game.zoz", true, "saves/sub game.zoz"},   // the folder part stays
        {"\x82\x81@", true, "\x82\x81@"},                      // "ａ@": its trail byte and '@' are no blank
        {"\x83\x5C\x83\x45\x83\x8B.zoz", true, "\x83\x5C\x83\x45\x83\x8B.zoz"}, // ソウル: 0x5C is no separator
        {longest, true, longest},
        {"", false, ""},
        {"   ", false, "   "},
        {".zoz", false, ".zoz"},
        {"...", false, "..."},
        {"a?b.zoz", false, "a?b.zoz"},                         // also what the dialog makes of 〜
        {"a\x81\x48" "b", false, "a\x81\x48" "b"},             // "？"
        {tooLong, false, tooLong},
        {"game\x83", false, "game\x83"},                       // cut in the middle of a character
    };
    // The odd cases come from CP932's two-byte characters. A full-width blank is 0x81 0x40, and
    // "ａ@" is 0x82 0x81 0x40, so a trim that looked at the last two bytes would take them for a
    // blank. The name has to be walked character by character from its start. Likewise 0x5C as a
    // second byte is no separator, and a first byte without its second makes the name invalid.
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp932ToUtf8(c.typed));
        // The function edits its argument in place, so it gets a copy. A refused name must come
        // back exactly as typed, with its blanks.
        std::string name = c.typed;
        EXPECT_EQ(NormalizeSaveName(name), c.accepted);
        EXPECT_EQ(name, c.result);
    }
}

TEST(DifficultyText, NamesTheTenLevelsAndLeavesOthersBlank) {
    EXPECT_EQ(Cp932ToUtf8(GetDifficultyText(0)), "少尉級");
    EXPECT_EQ(Cp932ToUtf8(GetDifficultyText(9)), "元帥級");
    // Both sides of the range 0 to 9 give six blanks, not an empty string.
    EXPECT_EQ(GetDifficultyText(10), "      ");
    EXPECT_EQ(GetDifficultyText(-1), "      ");
}

std::string ItemText(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return Cp932ToUtf8(text);
}

// Reads the rows in display order. A list without rows, or one that does not exist, gives an empty
// vector.
std::vector<std::string> ListRows(HWND dialog, int id) {
    std::vector<std::string> rows;
    const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = "";
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(Cp932ToUtf8(text));
    }
    return rows;
}

void SelectRow(HWND dialog, int list, int row) {
    // Setting the selection by message does not notify the dialog, as a user's click would, so the
    // selection change is sent by hand. Without it the summary would not follow.
    SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), 0);
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(ReadSettings(), 1);
        fs::create_directories(games_);
        // Set after the settings are read, so that the temporary folder is the one in force.
        ASSERT_EQ(SetDataPath(PATH_GAMEFILE, games_.string()), 1);
        std::ifstream in(fs::path(VELMORA_GAME_DIR) / "map" / "test16.vez", std::ios::binary);
        in.read(reinterpret_cast<char*>(base_.get()), sizeof(MapImage));
        // The stream tests true only if the full size of a MapImage was read; a shorter file ends
        // the setup here.
        ASSERT_TRUE(in);
        ClearMessageBoxScript();
        ClearDialogScript();
        SetScriptedAnswersOnly(TRUE);
    }
    void TearDown() override {
        SetScriptedAnswersOnly(FALSE);
        ClearMessageBoxScript();
        ClearDialogScript();
        FreeGameArenas();
    }
    // A map of its own title, comments (the general one given or made from the title), playable
    // nations and difficulty, in the game folder.
    MapImage& WriteMap(const std::string& name, const std::string& title, uint16_t playableMask, uint16_t difficulty,
                       const std::string& general = "") {
        // Starts from a copy of the base image, so whatever is not set below stays a real map's
        // data. The title is converted to CP932, but the general comment is stored as given, so a
        // caller must pass it in CP932 or plain ASCII.
        auto image = std::make_unique<MapImage>(*base_);
        StringToFixedField(Utf8ToCp932(title), image->mapHeader.title, sizeof image->mapHeader.title);
        for (int c = 0; c < 5; ++c)
            StringToFixedField(Utf8ToCp932(title + " 第" + std::to_string(c)), image->comments.texts[c],
                               sizeof image->comments.texts[c]);
        if (!general.empty()) StringToFixedField(general, image->comments.texts[0], sizeof image->comments.texts[0]);
        // Bit n of the mask makes nation n playable: 0b0011 gives nations 0 and 1 a person and
        // leaves 2 and 3 absent.
        for (int n = 0; n < kNationCount; ++n)
            image->nations[n].controller = (playableMask & (1u << n)) != 0 ? kControllerPerson : kControllerAbsent;
        // The summary takes its difficulty from this word: 0 shows the lowest level's text and 9
        // the highest.
        image->mapHeader.reserved90 = difficulty;
        // Two maps from the same base could otherwise draw the same mini-map, and the preview
        // checks could not tell them apart. The list has not grown yet, so the first map gets 1
        // and the second 2.
        image->cells[0].terrain = static_cast<uint16_t>(1 + maps_.size()); // each map's first hex its own
        WriteImage(name, *image);
        // The list holds pointers, so the reference returned here stays valid when later maps make
        // the vector move its elements.
        maps_.push_back(std::move(image));
        return *maps_.back();
    }
    void WriteImage(const std::string& name, const MapImage& image) {
        // Writes the image as raw bytes. A name may include a sub-folder, but that folder must
        // exist already, since opening a stream makes none.
        std::ofstream(games_ / name, std::ios::binary).write(reinterpret_cast<const char*>(&image), sizeof(MapImage));
    }
    TempProgramFolder program_{"shell-file-dialogs"};
    // Built from program_, which therefore has to be declared before it.
    fs::path games_ = program_.Path() / "games";
    std::unique_ptr<MapImage> base_ = std::make_unique<MapImage>();
    std::vector<std::unique_ptr<MapImage>> maps_;
};

TEST_F(FileDialogs, AChoiceSetsTheCurrentPathAsTheDiskNamesItAndRemembersItsFolder) {
    const fs::path other = program_.Path() / "elsewhere";
    fs::create_directories(other);
    const std::string title = "第２次朝鮮戦争・ソウル奪回戦";
    ScriptSaveFileAnswer((other / title).string()); // typed without extension
    ASSERT_EQ(SaveGameDialog(nullptr), 1);
    // The dialog adds the game extension to the bare title, and the path comes back in UTF-8
    // although the edit field held CP932.
    EXPECT_EQ(GetCurrentFilePath(), (other / (title + ".zoz")).string());
    EXPECT_EQ(GetGameFolder(), other.string() + "/");

    const fs::path game = other / (title + ".zoz");
    // The save dialog only chose a name and wrote nothing, while opening needs an existing file,
    // so one is put there.
    fs::copy_file(fs::path(VELMORA_GAME_DIR) / "map" / "test16.vez", game);
    ScriptOpenFileAnswer(game.string());
    ASSERT_EQ(OpenGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), game.string());
}

TEST_F(FileDialogs, ACancelOrARefusedNameChangesNeitherPathNorFolder) {
    SetCurrentFilePath("/before.zoz");
    const std::string folder = GetGameFolder();
    // Three dialogs follow: one cancelled at once, one save with a refused name, and one open with
    // a missing file. The last two each show a message, which takes one of these answers.
    ScriptMessageBoxAnswer(IDOK); // the two file errors
    ScriptMessageBoxAnswer(IDOK);
    ScriptSaveFileCancel();
    EXPECT_EQ(SaveGameDialog(nullptr), 0);
    // A name CP932 cannot carry reaches the dialog as '?' and is refused; then cancelled.
    ScriptSaveFileAnswer((program_.Path() / "aéb.zoz").string());
    // A refused name leaves the dialog open, so a cancel has to be queued behind it to end the
    // call.
    ScriptSaveFileCancel();
    EXPECT_EQ(SaveGameDialog(nullptr), 0);
    ScriptOpenFileAnswer((program_.Path() / "no-such.zoz").string());
    ScriptOpenFileCancel();
    EXPECT_EQ(OpenGameDialog(nullptr), 0) << "the file to open must exist";
    EXPECT_EQ(GetCurrentFilePath(), "/before.zoz");
    EXPECT_EQ(GetGameFolder(), folder);
    ASSERT_EQ(ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), (program_.Path() / "a?b.zoz").string() + "ファイル名が正しくありません。");
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[1].text), (program_.Path() / "no-such.zoz").string() + "ファイルをオープンできません。");
}

TEST_F(FileDialogs, AMapOpenedAsAGameIsRememberedInTheMapFolder) {
    const fs::path maps = program_.Path() / "maps";
    fs::create_directories(maps);
    // The capital extension checks that a map is recognised whatever the case of its letters,
    // while the path keeps the spelling on disk.
    fs::copy_file(fs::path(VELMORA_GAME_DIR) / "map" / "test16.vez", maps / "a.VEZ");
    const std::string games = GetGameFolder();
    ScriptOpenFileAnswer((maps / "a.VEZ").string());
    ASSERT_EQ(OpenGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), (maps / "a.VEZ").string());
    EXPECT_EQ(GetMapFolder(), maps.string() + "/");
    EXPECT_EQ(GetGameFolder(), games) << "saving the game still starts among the games";
}

TEST_F(FileDialogs, TheGameFolderIsMadeWhenMissingElseTheUsersSaveFolderServes) {
    const fs::path missing = program_.Path() / "new-saves";
    ASSERT_EQ(SetDataPath(PATH_GAMEFILE, missing.string()), 1);
    // Asking for the folder is what creates it; the next line depends on this call having run.
    EXPECT_EQ(GetGameFolder(), missing.string() + "/");
    EXPECT_TRUE(fs::is_directory(missing));

    // A file stands where the folder should: it can never be made, whoever runs the test.
    std::ofstream(program_.Path() / "blocked") << "x";
    ASSERT_EQ(SetDataPath(PATH_GAMEFILE, (program_.Path() / "blocked" / "save").string()), 1);
    // The fallback lies below XDG_DATA_HOME and is made on demand as well.
    const std::string user = std::string(std::getenv("XDG_DATA_HOME")) + "/velmora/save/";
    EXPECT_EQ(GetGameFolder(), user);
    EXPECT_TRUE(fs::is_directory(user));
}

// A missing picture counts as different. The sizes are compared before the bytes, so the
// comparison, which covers full rows of stride length, does not run past the smaller picture. The
// casts are there because GetBits is not a const method.
bool SamePixels(const DibImage* shown, const DibImage& expected) {
    return shown != nullptr && shown->GetWidth() == expected.GetWidth() && shown->GetHeight() == expected.GetHeight() &&
           std::memcmp(const_cast<DibImage*>(shown)->GetBits(), const_cast<DibImage&>(expected).GetBits(),
                       static_cast<size_t>(expected.GetStride() * expected.GetHeight())) == 0;
}

TEST_F(FileDialogs, BrowsingShowsEachFilesSummaryAndADamagedFileItsErrorWithoutTouchingTheGame) {
    // 30 single bytes and a newline: the dialog's lines hold 28.
    const MapImage& alpha = WriteMap("alpha.zoz", "アルファ戦線", 0b0011, 0, std::string(30, 'a') + "\nend");
    const MapImage& beta = WriteMap("beta.zoz", "ベータ海峡", 0b1100, 9);
    std::ofstream(games_ / "broken.zoz") << "not a game";
    std::ofstream(games_ / "notes.txt") << "not listed";
    fs::create_directories(games_ / "sub");
    // The running game: every table the old chooser wrote into while browsing.
    std::memset(GetMapHeader(), 0x5A, sizeof(MapHeader));
    // Each table has its own fill byte, so a summary written into one of them shows. For the
    // nations the check at the end is on the controller word, where two such bytes read 0x5B5B.
    std::memset(GetNationTable(), 0x5B, sizeof(NationRecord) * kNationCount);
    std::memset(GetCellPtr(0, 0), 0x5C, sizeof(CellRecord) * kCellCount);
    const std::vector<uint8_t> header(reinterpret_cast<uint8_t*>(GetMapHeader()), reinterpret_cast<uint8_t*>(GetMapHeader() + 1));
    const std::vector<uint8_t> cells(reinterpret_cast<uint8_t*>(GetCellPtr(0, 0)),
                                     reinterpret_cast<uint8_t*>(GetCellPtr(0, 0) + kCellCount));
    SetCurrentFilePath("/before.zoz");
    ScriptMessageBoxAnswer(IDOK); // the damaged file's error
    ScriptDialogStep([&](HWND dialog) {
        // Files are listed by extension alone, so the damaged one appears like the others; its
        // content is looked at when it is selected.
        EXPECT_EQ(ListRows(dialog, kFileList), (std::vector<std::string>{"alpha.zoz", "beta.zoz", "broken.zoz"}));
        EXPECT_EQ(ListRows(dialog, kFolderList), (std::vector<std::string>{"[..]", "[sub]"}));
        EXPECT_EQ(ItemText(dialog, kFolderPathStatic), games_.string());
        EXPECT_FALSE(Enabled(dialog, kFileSelectOk)) << "nothing chosen yet";
        EXPECT_EQ(GetShownMiniMap(), nullptr);

        SelectRow(dialog, kFileList, 0);
        EXPECT_EQ(ItemText(dialog, kFileNameEdit), "alpha.zoz");
        EXPECT_EQ(ItemText(dialog, kMapNameStatic), "アルファ戦線");
        EXPECT_EQ(ItemText(dialog, kDifficultyStatic), "少尉級");
        // The 30 letters break after 28 and leave two for the next line, and the newline starts a
        // third.
        EXPECT_EQ(ListRows(dialog, kCommentList), (std::vector<std::string>{std::string(28, 'a'), "aa", "end"}));
        EXPECT_TRUE(Enabled(dialog, kFileSelectOk));
        const bool alphaButtons[5] = {true, true, true, false, false}; // all, then nations 1 and 2
        for (int b = 0; b < 5; ++b) EXPECT_EQ(Enabled(dialog, kAllCommentButton + b), alphaButtons[b]) << b;
        // The buttons follow the comment texts: the first shows text 0, the general one, and this
        // one shows text 2, which belongs to the second nation.
        SendMessage(dialog, WM_COMMAND, kAllCommentButton + 2, 0);
        EXPECT_EQ(ListRows(dialog, kCommentList), std::vector<std::string>{"アルファ戦線 第2"});
        EXPECT_TRUE(SamePixels(GetShownMiniMap(), *DrawSummaryMiniMap(alpha, 0)));

        // The expected pictures are drawn straight from the image written to disk, with 0 for the
        // first kind and 1 for the sites. The chosen kind must outlast a change of file, as the
        // second map is compared with kind 1.
        SendMessage(dialog, WM_COMMAND, kPictureRadio + 1, 0); // the sites
        EXPECT_TRUE(SamePixels(GetShownMiniMap(), *DrawSummaryMiniMap(alpha, 1)));
        SelectRow(dialog, kFileList, 1);
        EXPECT_EQ(ItemText(dialog, kMapNameStatic), "ベータ海峡");
        EXPECT_EQ(ItemText(dialog, kDifficultyStatic), "元帥級");
        EXPECT_TRUE(SamePixels(GetShownMiniMap(), *DrawSummaryMiniMap(beta, 1))) << "the preview follows the selection";
        // Mask 0b1100 leaves out the first two nations, so the first nation's button is off and
        // the fourth's is on.
        EXPECT_FALSE(Enabled(dialog, kAllCommentButton + 1));
        EXPECT_TRUE(Enabled(dialog, kAllCommentButton + 4));

        // Selecting the damaged file shows the message answered above and must clear what the
        // previous file left behind: name, picture and OK button.
        SelectRow(dialog, kFileList, 2);
        EXPECT_EQ(ItemText(dialog, kMapNameStatic), "");
        EXPECT_EQ(GetShownMiniMap(), nullptr);
        EXPECT_FALSE(Enabled(dialog, kFileSelectOk)) << "a damaged file cannot be chosen";
        SendMessage(dialog, WM_COMMAND, kFileSelectCancel, 0);
    });
    EXPECT_EQ(OpenGameDialog(nullptr), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), (games_ / "broken.zoz").string() + "ファイルをオープンできません。");
    EXPECT_EQ(std::memcmp(GetMapHeader(), header.data(), header.size()), 0);
    EXPECT_EQ(std::memcmp(GetCellPtr(0, 0), cells.data(), cells.size()), 0);
    for (int n = 0; n < kNationCount; ++n) EXPECT_EQ(GetNationTable()[n].controller, 0x5B5B) << n;
    EXPECT_EQ(GetCurrentFilePath(), "/before.zoz") << "a cancel chooses nothing";
}

TEST_F(FileDialogs, TheOpenDialogGoesIntoFoldersListsATypedPatternAndChoosesByDoubleClick) {
    fs::create_directories(games_ / "sub");
    WriteMap("sub/deep.vez", "深部", 0b0001, 3);
    // A game in the upper folder makes the empty list below meaningful: it shows that the list was
    // read again for the sub-folder.
    WriteMap("top.zoz", "上", 0b0001, 3);
    ScriptDialogStep([&](HWND dialog) {
        ASSERT_EQ(ListRows(dialog, kFolderList), (std::vector<std::string>{"[..]", "[sub]"}));
        SendDlgItemMessage(dialog, kFolderList, LB_SETCURSEL, 1, 0); // "[sub]"
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kFolderList, LBN_DBLCLK), 0);
        EXPECT_EQ(ItemText(dialog, kFolderPathStatic), (games_ / "sub").string());
        EXPECT_TRUE(ListRows(dialog, kFileList).empty()) << "no saved game in the sub-folder";
        EXPECT_FALSE(Enabled(dialog, kFileSelectOk));
        // OK on a pattern does not choose a file. It lists the folder by that pattern and leaves
        // the dialog open with nothing selected, so OK is disabled again until a row is picked.
        SetDlgItemText(dialog, kFileNameEdit, "*.vez"); // as typed
        EXPECT_TRUE(Enabled(dialog, kFileSelectOk)) << "a typed name or pattern can be taken";
        SendMessage(dialog, WM_COMMAND, kFileSelectOk, 0);
        EXPECT_EQ(ListRows(dialog, kFileList), std::vector<std::string>{"deep.vez"});
        EXPECT_FALSE(Enabled(dialog, kFileSelectOk));
        SelectRow(dialog, kFileList, 0); // a double click selects first
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kFileList, LBN_DBLCLK), 0);
    });
    ASSERT_EQ(OpenGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), (games_ / "sub" / "deep.vez").string());
    EXPECT_EQ(GetMapFolder(), (games_ / "sub").string() + "/");
    EXPECT_EQ(GetGameFolder(), games_.string() + "/") << "a map leaves the game folder as it was";
}

TEST_F(FileDialogs, TheSaveDialogTakesAListedNameAndReplacesAFileOnlyWhenTheyAgree) {
    std::ofstream(games_ / "old.zoz") << "kept";
    SetSelectedFilePath("/maps/ソウル.vez"); // a new game on a map
    ScriptMessageBoxAnswer(IDCANCEL); // not over old.zoz
    ScriptDialogStep([&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, kSaveNameEdit), "ソウル.zoz") << "the game's own name, as a game file";
        SelectRow(dialog, kFileList, 0);
        EXPECT_EQ(ItemText(dialog, kSaveNameEdit), "old.zoz");
        // Trimmed and given its extension, this becomes old.zoz, which exists. The question is
        // answered with cancel, so the dialog stays open for the second name.
        SetDlgItemText(dialog, kSaveNameEdit, "  old  ");
        SendMessage(dialog, WM_COMMAND, kFileSaveOk, 0);
        // The blank before the extension goes, giving 新しい.zoz. No such file exists, so no second
        // question appears and the single message counted below is the one for old.zoz.
        SetDlgItemText(dialog, kSaveNameEdit, Utf8ToCp932("新しい .zoz").c_str());
        SendMessage(dialog, WM_COMMAND, kFileSaveOk, 0);
    });
    ASSERT_EQ(SaveGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), (games_ / "新しい.zoz").string());
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "そのファイル名は存在しています。上書きしますか。");
    std::ifstream in(games_ / "old.zoz");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kept") << "the dialog itself writes nothing";
}

TEST_F(FileDialogs, AFolderThatCannotBeListedShowsTheDriveMessageAndListsTheDataRoot) {
    ASSERT_EQ(SetDataPath(PATH_MAPFILE, (program_.Path() / "no-such-maps").string()), 1);
    ScriptMessageBoxAnswer(IDOK);
    ScriptDialogStep([&](HWND dialog) {
        // By the time the step runs, the message has been answered and the dialog has moved to a
        // folder that exists, so it can still be used.
        const fs::path listed = ItemText(dialog, kFolderPathStatic);
        EXPECT_TRUE(fs::is_directory(listed)) << listed;
        EXPECT_NE(listed, program_.Path() / "no-such-maps");
        SendMessage(dialog, WM_COMMAND, kFileSelectCancel, 0);
    });
    EXPECT_EQ(ShowFileSelectDialog(nullptr, kNewGameMode), 0);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ShownMessageBoxes()[0].text), "正しいドライブを選択して下さい。");
}

// The dialog's client point at the centre of the mini-map's frame.
POINT FrameCentre(HWND dialog) {
    // The frame's rectangle is in screen coordinates but a mouse message carries client
    // coordinates, hence the conversion at the end.
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, 26000), &r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(dialog, &centre);
    return centre;
}

TEST_F(FileDialogs, AClickOnAMapsMiniMapShowsTheSiteCountsOfThatMapAndNotOfTheRunningGame) {
    ASSERT_EQ(SetDataPath(PATH_MAPFILE, games_.string()), 1);
    auto map = std::make_unique<MapImage>(*base_);
    // The counts of the base map are cleared first, so that only the numbers set below can appear
    // in the table.
    std::memset(map->mapHeader.sitesInPlay, 0, sizeof map->mapHeader.sitesInPlay);
    for (NationRecord& nation : map->nations) std::memset(nation.sitesOwned, 0, sizeof nation.sitesOwned);
    map->mapHeader.sitesInPlay[0] = 5; // capitals
    map->mapHeader.sitesInPlay[6] = 3; // bases
    map->nations[0].sitesOwned[0] = 1;
    map->nations[3].sitesOwned[0] = 2;
    map->nations[1].sitesOwned[6] = 3;
    WriteImage("counted.vez", *map);
    // Numbers that differ from the map's show at once if the table was filled from the running
    // game instead.
    GetMapHeader()->sitesInPlay[0] = 40; // the running game's own counts
    for (int n = 0; n < kNationCount; ++n) GetNationTable()[n].sitesOwned[0] = 10;

    ScriptDialogStep([&](HWND dialog) {
        SelectRow(dialog, kFileList, 0);
        ASSERT_NE(GetShownMiniMap(), nullptr);
        SendMessage(dialog, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)); // beside the mini-map: nothing
        EXPECT_EQ(PendingDialogSteps(), 1u);
        const POINT centre = FrameCentre(dialog);
        // The click opens a second modal dialog inside this call. Its queued step runs and closes
        // it before the call returns, which is why one step is pending before the click and none
        // after it.
        SendMessage(dialog, WM_LBUTTONDOWN, 0, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(PendingDialogSteps(), 0u);
        SendMessage(dialog, WM_COMMAND, kFileSelectCancel, 0);
    });
    ScriptDialogStep([&](HWND counts) {
        const SiteCountTable* shown = GetShownSiteCounts();
        ASSERT_NE(shown, nullptr);
        // Rows 0 to 3 are the nations, row 4 what no nation owns and row 5 all sites in play. For
        // capitals, 5 in play less 1 and 2 owned leaves 2; for bases, 3 less 3 leaves 0.
        struct Case {
            int row, column, value;
        } cases[] = {{0, 0, 1}, {1, 0, 0}, {3, 0, 2}, {4, 0, 2}, {5, 0, 5}, {1, 6, 3}, {4, 6, 0}, {5, 6, 3}};
        for (const Case& c : cases) EXPECT_EQ(SiteCountValue(*shown, c.row, c.column), c.value) << c.row << "," << c.column;
        SendMessage(counts, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ShowFileSelectDialog(nullptr, kNewGameMode), 0);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(GetMapHeader()->sitesInPlay[0], 40) << "the running game is untouched";
}

TEST_F(FileDialogs, TheSaveDialogsButtonsAnswerWithoutChoosingAnythingButForSave) {
    struct Case {
        int button;
        int answer;
    } cases[] = {{kFileSaveCancel, kSaveDialogCancelled}, {IDCANCEL, kSaveDialogCancelled}, {kFileSaveOther, kSaveOtherButton}};
    // Both cancel ids give the same answer and the other button one of its own, so a caller can
    // tell them apart; path and folder stay as they were in each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetCurrentFilePath("/before.zoz");
        const std::string folder = GetGameFolder();
        ScriptDialogPress(c.button);
        EXPECT_EQ(ShowFileSaveDialog(nullptr), c.answer);
        EXPECT_EQ(GetCurrentFilePath(), "/before.zoz");
        EXPECT_EQ(GetGameFolder(), folder);
    }
    ScriptDialogPress(kFileSaveOther);
    EXPECT_EQ(SaveGameDialog(nullptr), 0) << "the other button saves nothing";
    EXPECT_EQ(PendingDialogSteps(), 0u);
}

TEST_F(FileDialogs, TheCampaignChooserListsRecordsShowsTheirGameHalfAndTheRankPanel) {
    // A campaign is a pair of files with one name: the .vqc record is what the list shows and what
    // is chosen, and the summary comes from the .vqf beside it, which is an ordinary map image.
    const MapImage& half = WriteMap("camp.vqf", "作戦記録", 0b0101, 4);
    std::ofstream(games_ / "camp.vqc") << "record";
    WriteMap("other.zoz", "別", 0b0001, 1);
    ScriptDialogStep([&](HWND dialog) {
        EXPECT_EQ(ListRows(dialog, kFileList), std::vector<std::string>{"camp.vqc"});
        SelectRow(dialog, kFileList, 0);
        EXPECT_EQ(ItemText(dialog, kMapNameStatic), "作戦記録");
        EXPECT_EQ(ItemText(dialog, kDifficultyStatic), "中佐級");
        EXPECT_TRUE(SamePixels(GetShownMiniMap(), *DrawSummaryMiniMap(half, 0)));
        // The rank panel is checked after a forced paint, so the dialog is redrawn before the two
        // texts are read.
        InvalidateRect(dialog, nullptr, FALSE);
        UpdateWindow(dialog);
        EXPECT_EQ(ItemText(dialog, 21051), "20") << "the second rank's party limit";
        EXPECT_EQ(ItemText(dialog, 21052), "1");
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kFileList, LBN_DBLCLK), 0);
    });
    ASSERT_EQ(ShowFileSelectDialog(nullptr, kCampaignMode), 1);
    EXPECT_EQ(GetCurrentFilePath(), (games_ / "camp.vqc").string());
    EXPECT_EQ(GetGameFolder(), games_.string() + "/");
    EXPECT_EQ(GetCurrentRankRecord(), nullptr) << "the rank table goes with the dialog";
}

} // namespace
