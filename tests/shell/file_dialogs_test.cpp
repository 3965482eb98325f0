// The current file path, the game dialogs and their folders, offscreen through the scripted
// file dialog answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/win_test_seams.h"
#include "shell/file_dialogs.h"
#include "shell/file_paths.h"
#include "shell/settings.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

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

class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(ReadSettings(), 1);
        fs::create_directories(program_.Path() / "games");
        ASSERT_EQ(SetDataPath(PATH_GAMEFILE, (program_.Path() / "games").string()), 1);
        ClearMessageBoxScript();
    }
    void TearDown() override {
        ClearMessageBoxScript();
        FreeGameArenas();
    }
    TempProgramFolder program_{"shell-file-dialogs"};
};

TEST_F(FileDialogs, AChoiceSetsTheCurrentPathAsTheDiskNamesItAndRemembersItsFolder) {
    const fs::path other = program_.Path() / "elsewhere";
    fs::create_directories(other);
    const std::string title = "第２次朝鮮戦争・ソウル奪回戦";
    ScriptFileDialogAnswer(Utf8ToCp932((other / title).string())); // typed without extension
    ASSERT_EQ(SaveGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), (other / (title + ".zoz")).string());
    EXPECT_EQ(GetGameFolder(), other.string() + "/");

    std::ofstream(other / "old.zoz") << "x";
    ScriptFileDialogAnswer(Utf8ToCp932((other / "old.zoz").string()));
    ASSERT_EQ(OpenGameDialog(nullptr), 1);
    EXPECT_EQ(GetCurrentFilePath(), (other / "old.zoz").string());
}

TEST_F(FileDialogs, ACancelOrARefusedNameChangesNeitherPathNorFolder) {
    SetCurrentFilePath("/before.zoz");
    const std::string folder = GetGameFolder();
    ScriptFileDialogAnswer("");
    EXPECT_EQ(SaveGameDialog(nullptr), 0);
    ScriptFileDialogTypedAnswer((program_.Path() / "x" / "a〜b.zoz").string());
    EXPECT_EQ(SaveGameDialog(nullptr), 0) << "a name CP932 cannot carry would name another file";
    ScriptFileDialogAnswer(Utf8ToCp932((program_.Path() / "no-such.zoz").string()));
    EXPECT_EQ(OpenGameDialog(nullptr), 0) << "the file to open must exist";
    EXPECT_EQ(GetCurrentFilePath(), "/before.zoz");
    EXPECT_EQ(GetGameFolder(), folder);
}

TEST_F(FileDialogs, TheGameFolderIsMadeWhenMissingElseTheUsersSaveFolderServes) {
    const fs::path missing = program_.Path() / "new-saves";
    ASSERT_EQ(SetDataPath(PATH_GAMEFILE, missing.string()), 1);
    EXPECT_EQ(GetGameFolder(), missing.string() + "/");
    EXPECT_TRUE(fs::is_directory(missing));

    // A file stands where the folder should: it can never be made, whoever runs the test.
    std::ofstream(program_.Path() / "blocked") << "x";
    ASSERT_EQ(SetDataPath(PATH_GAMEFILE, (program_.Path() / "blocked" / "save").string()), 1);
    const std::string user = std::string(std::getenv("XDG_DATA_HOME")) + "/velmora/save/";
    EXPECT_EQ(GetGameFolder(), user);
    EXPECT_TRUE(fs::is_directory(user));
}

} // namespace
