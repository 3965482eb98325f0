// The program from start to exit in this process: each way the start-up ends early, and a start
// that shows the main frame and closes it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/win_instance.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "shell/main_frame.h"
#include "shell/message_boxes.h"
#include "shell/program_run.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "think/think_area_memory.h"
#include "support/temp_program_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole program inside the test process and checks what it leaves behind: the exit code,
// the boxes shown, the settings file, the main frame, the game memory and the single-instance
// lock. Every run uses a temporary program folder and quits after the start. The failure tests
// break one condition, run the program, and then repair it, because the folder, the install path
// and the allocation switch outlive a single run. The option tests at the end need no fixture;
// they only parse argument lists and compare the resulting launch and autopilot settings.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override { ClearMessageBoxScript(); }
    void TearDown() override {
        // Minus one turns the forced allocation failure off. It is repeated here because an ASSERT
        // that fails leaves the test body before the loop's own reset, and later tests would then
        // run out of memory.
        SetArenaAllocFailure(-1);
        ClearMessageBoxScript();
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        // Boxes hold CP932 text; it is converted so that it can be compared with the UTF-8
        // literals in this file.
        for (const MessageBoxRecord& box : ShownMessageBoxes()) texts.push_back(Cp932ToUtf8(box.text));
        return texts;
    }
    ProgramOptions QuitAfterStart() {
        ProgramOptions options;
        options.quitAfterStart = true;
        return options;
    }
    // Must stay declared before folder_, which is initialised from it; members are built in the
    // order of their declaration.
    TempProgramFolder program_{"shell-program"};
    const fs::path& folder_ = program_.Path();
};

TEST_F(ProgramRun, StartsShowsTheMainFrameAndEnds) {
    EXPECT_EQ(RunProgram(QuitAfterStart()), 0);
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_TRUE(fs::exists(folder_ / "vivir.ini")) << "the settings are written when the frame goes";
    EXPECT_EQ(GetMainFrame(), nullptr) << "the frame is gone at exit";
    EXPECT_EQ(GetMapHeader(), nullptr) << "the game state is released";
    EXPECT_EQ(GetThinkAreaTable(), nullptr) << "the computer player's area memory is released";
    // Taking the lock works only if the finished run gave it up. The handle has to be closed
    // again, or the next start in this process would be refused as a second copy.
    HANDLE lock = CheckSingleInstance();
    EXPECT_NE(lock, nullptr) << "the single-instance lock is released";
    CloseHandle(lock);
}

TEST_F(ProgramRun, ASecondCopyEndsSilently) {
    // The test itself plays the first copy by holding the lock for the whole run.
    HANDLE first = CheckSingleInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RunProgram(QuitAfterStart()), 1) << "a refused start is no success";
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_FALSE(fs::exists(folder_ / "vivir.ini")) << "no frame was made";
    CloseHandle(first);
}

TEST_F(ProgramRun, EndsWithItsMessageWhenTheStartFails) {
    // Each case breaks one condition and names the one box text expected. The arranging step is a
    // plain function pointer, so the folder is handed to it as an argument and not captured.
    struct Case {
        const char* name;
        void (*arrange)(const fs::path& folder);
        const char* text;
    } cases[] = {
        {"no install path", [](const fs::path&) { TempProgramFolder::ForgetInstallPath(); },
         "製品データが見つかりませんでした。ゲームを起動できません。"},
        {"no memory", [](const fs::path&) { SetArenaAllocFailure(0); }, "Memory Error"},
        {"no data files", [](const fs::path& folder) { fs::remove(folder / "WEAPON.PRM"); }, "Weapon Error"},
    };
    for (const Case& c : cases) {
        ClearMessageBoxScript();
        // The failing start shows a box, which needs its answer queued before the run.
        ScriptMessageBoxAnswer(IDOK);
        c.arrange(folder_);
        EXPECT_EQ(RunProgram(QuitAfterStart()), 1) << c.name << ": a refused start is no success";
        // Stops here if the count is wrong, since the lines below read element 0.
        ASSERT_EQ(BoxTexts().size(), 1u) << c.name;
        EXPECT_EQ(BoxTexts()[0], c.text) << c.name;
        // The start fails before a main frame exists, so the box has no owner window.
        EXPECT_EQ(ShownMessageBoxes()[0].owner, nullptr) << c.name;
        EXPECT_EQ(GetMainFrame(), nullptr) << c.name;
        EXPECT_EQ(GetMapHeader(), nullptr) << c.name << ": the blocks are released";
        EXPECT_FALSE(fs::exists(folder_ / "vivir.ini")) << c.name;
        // Undoes the first two cases so that each later one fails for its own reason. WEAPON.PRM
        // is not put back, so the case that removes it has to remain the last.
        SetArenaAllocFailure(-1);
        program_.RecordInstallPath();
    }
}

TEST_F(ProgramRun, AMissingOrDamagedMapBitmapEndsTheStartNamingIt) {
    // The second name is what the message must contain: the file name for unit16.bmp, but only the
    // number for the numbered resource bitmap.
    for (const auto& [file, named] : {std::pair{"unit16.bmp", "unit16.bmp"}, std::pair{"resources/bitmaps/8011.bmp", "8011"}}) {
        const fs::path path = folder_ / file;
        const std::string kept = path.string() + ".kept";
        // Renaming hides the file from the start without losing it; it gets its name back at the
        // end of the pass, so only one bitmap is absent at a time.
        fs::rename(path, kept);
        ClearMessageBoxScript();
        ScriptMessageBoxAnswer(IDOK);
        EXPECT_EQ(RunProgram(QuitAfterStart()), 1) << file << ": a refused start is no success";
        ASSERT_EQ(BoxTexts().size(), 1u) << file;
        EXPECT_NE(BoxTexts()[0].find(named), std::string::npos) << BoxTexts()[0];
        EXPECT_EQ(GetMainFrame(), nullptr) << file;
        EXPECT_EQ(GetMapHeader(), nullptr) << file << ": the blocks are released";
        fs::rename(kept, path);
    }
    ClearMessageBoxScript();
    // A good start after two refused ones in the same process shows that they left nothing behind
    // that blocks it.
    EXPECT_EQ(RunProgram(QuitAfterStart()), 0);
    EXPECT_TRUE(ShownMessageBoxes().empty()) << "all there again";
}

TEST(ProgramOptions, QuitAfterStartIsTheOnlyOption) {
    char program[] = "velmora";
    char quit[] = "--quit-after-start";
    char other[] = "map.vez";
    // The program name is not part of the command line kept in the options; the remaining words
    // are joined in order with single spaces, including the option that was recognised.
    char* argv[] = {program, other, quit};
    const ProgramOptions options = ParseProgramOptions(3, argv);
    EXPECT_TRUE(options.quitAfterStart);
    EXPECT_EQ(options.commandLine, "map.vez --quit-after-start");
    char* plain[] = {program};
    EXPECT_FALSE(ParseProgramOptions(1, plain).quitAfterStart);
}

// The options of the program started with `args`.
ProgramOptions ParseWords(std::vector<std::string> args) {
    // Inserted before the pointers are collected, because inserting moves the strings and would
    // leave earlier pointers dangling. The pointers lead into the local copy and are good only for
    // this call.
    args.insert(args.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& w : args) argv.push_back(w.data());
    return ParseProgramOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramOptions, TheLaunchIntoANetworkSessionIsReadAndBadValuesLeaveItOut) {
    struct Case {
        std::vector<std::string> args;
        DWORD flags;
        std::string address;
        std::string name; // UTF-8; empty: the computer's name
        bool bad;
    };
    // Ports 1 and 28630 are accepted, 0 and 70000 refused. Joining needs both a host and a port,
    // hosting and joining exclude each other, an option without its value is bad, and so is a name
    // of spaces only. One bad value drops the whole launch: flags stay 0 and the address stays
    // empty even where the port itself was good. A plain file name is not an error.
    const Case cases[] = {
        {{"--lobby-host", "28630", "--lobby-name", "アンナ"}, DPLCONNECTION_CREATESESSION, "28630", "アンナ", false},
        {{"--lobby-join", "127.0.0.1:28630"}, DPLCONNECTION_JOINSESSION, "127.0.0.1:28630", "", false},
        {{"--lobby-join", "localhost:1", "--quit-after-start"}, DPLCONNECTION_JOINSESSION, "localhost:1", "", false},
        {{"--lobby-host", "0"}, 0, "", "", true},
        {{"--lobby-host", "70000"}, 0, "", "", true},
        {{"--lobby-join", "28630"}, 0, "", "", true},
        {{"--lobby-join", "host:"}, 0, "", "", true},
        {{"--lobby-host", "1", "--lobby-join", "h:2"}, 0, "", "", true},
        {{"--lobby-host"}, 0, "", "", true},
        {{"--lobby-host", "1", "--lobby-name", "  "}, 0, "", "", true},
        {{"map.vez"}, 0, "", "", false},
    };
    for (const Case& c : cases) {
        const ProgramOptions options = ParseWords(c.args);
        const std::string line = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(options.launch.flags, c.flags) << line;
        EXPECT_EQ(options.launch.connection.address, c.address) << line;
        EXPECT_EQ(!options.badOption.empty(), c.bad) << line << ": " << options.badOption;
        // Names are compared only where a launch remains. A given name is converted from UTF-8 to
        // CP932, a missing one becomes the computer's name, and the session takes the player's
        // name in both cases.
        if (c.flags != 0) {
            EXPECT_EQ(options.launch.player_name, c.name.empty() ? std::string(GetLocalComputerName()) : Utf8ToCp932(c.name));
            EXPECT_EQ(options.launch.session.session_name, options.launch.player_name);
        }
    }
}

TEST(ProgramOptions, AGameWithoutAPersonNeedsALaunchAndTheHostsMap) {
    struct Case {
        std::vector<std::string> args;
        bool on;
        int players;
        std::string map;
        int turns = 0;
        bool watch = false;
    };
    // Automatic play needs --lobby-auto, a launch and, for the host, a map; a joiner does without
    // one. Players default to 4 and 5 is refused; turn limits of 20 and 100 pass, while 0, 101 and
    // -3 are refused. A refused value also clears the map: with 101 turns the path "m" is gone and
    // players is back at 4. Without --lobby-auto nothing is refused, so the map stays although
    // automatic play is off.
    const Case cases[] = {
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "map/a.vez", "--lobby-players", "3"}, true, 3, "map/a.vez"},
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-turns", "20"}, true, 4, "m", 20},
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-turns", "100"}, true, 4, "m", 100},
        {{"--lobby-join", "h:5", "--lobby-auto"}, true, 4, ""},
        {{"--lobby-join", "h:5", "--lobby-auto", "--lobby-watch"}, true, 4, "", 0, true},
        {{"--lobby-host", "5", "--lobby-auto"}, false, 4, ""},                                // no map for the host
        {{"--lobby-auto"}, false, 4, ""},                                                     // no launch
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-players", "5"}, false, 4, ""},
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-turns", "0"}, false, 4, ""},
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-turns", "101"}, false, 4, ""},
        {{"--lobby-host", "5", "--lobby-auto", "--lobby-map", "m", "--lobby-turns", "-3"}, false, 4, ""},
        {{"--lobby-host", "5", "--lobby-map", "m"}, false, 4, "m"},                           // kept, unused
    };
    for (const Case& c : cases) {
        const ProgramOptions options = ParseWords(c.args);
        const std::string line = options.commandLine;
        EXPECT_EQ(options.autopilot.on, c.on) << line;
        EXPECT_EQ(options.autopilot.players, c.players) << line;
        EXPECT_EQ(options.autopilot.mapPath, c.map) << line;
        EXPECT_EQ(options.autopilot.turnLimit, c.turns) << line;
        EXPECT_EQ(options.autopilot.watch, c.watch) << line;
    }
}

} // namespace
