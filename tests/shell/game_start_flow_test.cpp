// Starting, opening and saving games from the main frame's commands with the program's own start
// flow and saving, offscreen: the scenario list, the file dialogs and the questions are answered
// through the platform's scripts. The scenario rows' maps are copies of the data set's test map.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "platform/codec/cp932.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "scenario/file_io.h"
#include "scenario/image_file_read.h"
#include "scenario/map_image.h"
#include "scenario/scenario_titles.h"
#include "shell/file_paths.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start_flow.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"
#include "shell/program_game_flow.h"
#include "shell/scenario_list.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRowHeight = 32; // the built "title2.bmp": 14 rows of 32 pixels
constexpr int kSave = 20001;
constexpr int kCancel = 20002;
constexpr int kDoNotSave = 20004;
constexpr int kBriefingNext = 3617;
constexpr int kBriefingBack = 3618;

// Goes through a briefing without text: news, mission and victory pages, then start.
void AcceptBriefing() {
    for (int page = 0; page < 3; ++page) ScriptDialogPress(kBriefingNext);
}

std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Presses and releases the left button on the row's middle.
void ClickRow(HWND dialog, int row) {
    const LPARAM at = MAKELPARAM(100, row * kRowHeight + kRowHeight / 2);
    SendMessage(dialog, WM_MOUSEMOVE, 0, at);
    SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(dialog, WM_LBUTTONUP, 0, at);
}

bool gRunsFlowOn = true;
// The frame's own procedure; the continue-game message only when the test lets the game go on.
LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == TKWM_CONTINUE_GAME && !gRunsFlowOn) return 0;
    return MainFrameWndProc(hwnd, msg, wparam, lparam);
}

class StartFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = VELMORA_GAME_DIR;
        const auto replace = fs::copy_options::overwrite_existing;
        fs::copy_file(game / "title2.bmp", program_.Path() / "title2.bmp", replace);
        fs::create_directories(maps_);
        for (int row = 0; row < kScenarioCount; ++row)
            fs::copy_file(game / "map" / "test64.vez", maps_ / (std::string(GetScenarioTitle(row)) + ".vez"), replace);
        SetScriptedAnswersOnly(TRUE);
        ASSERT_EQ(RegisterMainClass(nullptr), 1);
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(LoadGameData(), 1);
        InstallProgramGameFlow();
        ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1); // reads the settings
        ASSERT_EQ(SetDataPath(PATH_MAPFILE, maps_.string()), 1);
        ASSERT_EQ(SetDataPath(PATH_GAMEFILE, saves_.string()), 1);
        frame_ = GetMainFrame();
        SetWindowLong(frame_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc));
        gRunsFlowOn = true;
        ClearMessageBoxScript();
        ClearDialogScript();
    }
    void TearDown() override {
        SetWriteFailureAfter(-1);
        if (IsWindow(frame_)) DestroyWindow(frame_);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetGameFlowParts({});
        UnregisterClass(kMainFrameClassName, nullptr);
        ResetGameFlags();
        SetGameState(kNoGame);
        ClearMessageBoxScript();
        ClearDialogScript();
        SetScriptedAnswersOnly(FALSE);
        FreeGameArenas();
    }
    void Command(int id, LPARAM lparam = 0) { SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(id), lparam); }
    // A new game from row `row` of the scenario list; when the game does not go on, Blue's
    // person is on move in the action phase as the first turn would have it.
    void NewGame(int row) {
        ScriptDialogStep([row](HWND dialog) { ClickRow(dialog, row); });
        AcceptBriefing();
        Command(IDM_NEW_GAME);
        if (gRunsFlowOn || !IsGameActive()) return;
        GetMapHeader()->nationOnMove = 1;
        GetMapHeader()->phase = 5;
    }
    void SaveAs(const fs::path& path) {
        ScriptFileDialogAnswer(Utf8ToCp932(path.string()));
        Command(IDM_SAVE_GAME_AS);
    }
    // Opens a saved game; `accepted` when the file loads, so its briefing shows.
    void OpenGame(const fs::path& path, bool accepted = true) {
        ScriptFileDialogAnswer(Utf8ToCp932(path.string()));
        if (accepted) AcceptBriefing();
        Command(IDM_OPEN_GAME);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : ShownMessageBoxes()) texts.push_back(Cp932ToUtf8(box.text));
        return texts;
    }

    TempProgramFolder program_{"shell-start-flow"};
    fs::path maps_ = program_.Path() / "map";
    fs::path saves_ = program_.Path() / "saves";
    HWND frame_ = nullptr;
};

TEST_F(StartFlow, ANewGameFromAScenarioRowReachesTheFirstPhaseWithTheMapsNationsAndParties) {
    EditWorkFile file{};
    ASSERT_EQ(ReadAnyImageFile((maps_ / (std::string(GetScenarioTitle(0)) + ".vez")).c_str(), file), ImageRead::kOk);
    NewGame(0); // "第２次朝鮮戦争・ソウル奪回戦": its ソ ends in the byte 0x5C in CP932
    EXPECT_EQ(GetGameState(), kUntitledGame);
    EXPECT_EQ(IsGameActive(), 2);
    const MapHeader* header = GetMapHeader();
    EXPECT_EQ(header->gameStarted, 1);
    EXPECT_EQ(header->turn, 1);
    EXPECT_EQ(header->nationOnMove, 1);
    EXPECT_EQ(header->phase, 5) << "the turn flow went on to the person's action phase";
    EXPECT_EQ(header->scenarioNumber, 0);
    for (int n = 0; n < kNationCount; ++n) {
        EXPECT_EQ(std::memcmp(GetNationTable()[n].name, file.map.nations[n].name, 16), 0);
        EXPECT_EQ(GetNationTable()[n].controller, file.map.nations[n].controller);
    }
    int mapParties = 0, gameParties = 0;
    for (int u = 0; u < kPartyCount; ++u) {
        mapParties += file.map.parties[u].weapon != kNoIndex;
        gameParties += GetPartyTable()[u].weapon != kNoIndex;
        if (file.map.parties[u].weapon != kNoIndex) {
            EXPECT_EQ(GetPartyTable()[u].weapon, file.map.parties[u].weapon);
        }
    }
    EXPECT_GT(mapParties, 0);
    EXPECT_EQ(gameParties, mapParties);
}

TEST_F(StartFlow, EveryScenarioRowOpensTheMapNamedByItsTitle) {
    gRunsFlowOn = false;
    for (int row = 0; row < kScenarioCount; ++row) {
        SCOPED_TRACE(GetScenarioTitle(row));
        const std::string title = GetScenarioTitle(row);
        EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(title)), title) << "the title goes through CP932 and back";
        NewGame(row);
        EXPECT_EQ(GetScenarioNumber(), row);
        EXPECT_EQ(GetMapHeader()->scenarioNumber, row);
        EXPECT_EQ(GetSelectedFilePath(), (maps_ / (title + ".vez")).string());
        EXPECT_EQ(IsGameActive(), 2);
        ScriptDialogPress(kDoNotSave); // the next start asks about this game first
    }
    ClearDialogScript();
}

TEST_F(StartFlow, BackingOutOfTheBriefingOffersTheListAgainAndTheSecondChoiceStarts) {
    gRunsFlowOn = false;
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 0); });
    ScriptDialogPress(kBriefingBack); // the first view backs out
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 8); });
    AcceptBriefing();
    Command(IDM_NEW_GAME);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(GetScenarioNumber(), 8);
    EXPECT_EQ(GetMapHeader()->scenarioNumber, 8);
    EXPECT_EQ(GetSelectedFilePath(), (maps_ / (std::string(GetScenarioTitle(8)) + ".vez")).string());
    EXPECT_EQ(IsGameActive(), 2);
}

TEST_F(StartFlow, ACancelledListLeavesTheRunningGameAndItsScenarioNumber) {
    gRunsFlowOn = false;
    NewGame(3);
    ScriptDialogPress(kDoNotSave);
    ScriptDialogStep([](HWND dialog) {
        SendMessage(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(100, 7 * kRowHeight + 4)); // hovering row 7
        SendMessage(dialog, WM_RBUTTONUP, 0, MAKELPARAM(100, 7 * kRowHeight + 4));
    });
    Command(IDM_NEW_GAME);
    EXPECT_EQ(GetScenarioNumber(), 3);
    EXPECT_EQ(GetMapHeader()->scenarioNumber, 3);
    EXPECT_EQ(IsGameActive(), 2);
    EXPECT_EQ(GetGameState(), kUntitledGame);
}

TEST_F(StartFlow, OpenSaveOpenGivesTheSameFileAndSaveAsWritesTheNewName) {
    gRunsFlowOn = false;
    NewGame(1);
    const fs::path first = saves_ / "first.zoz";
    SaveAs(first);
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(GetGameState(), kFiledGame);
    const std::vector<char> saved = FileBytes(first);
    EXPECT_EQ(saved.size(), sizeof(GameImage));
    EXPECT_EQ(std::string(saved.data(), 7), "TQGAME2");

    ScriptDialogPress(kDoNotSave);
    OpenGame(first);
    EXPECT_EQ(GetGameState(), kFiledGame);
    EXPECT_EQ(GetSelectedFilePath(), first.string());
    Command(IDM_SAVE_GAME); // over its own file, no dialog
    EXPECT_EQ(FileBytes(first), saved) << "open then save gives the file back byte for byte";

    const fs::path second = saves_ / "二番目.zoz";
    SaveAs(second);
    EXPECT_EQ(FileBytes(second), saved);
    EXPECT_EQ(GetSelectedFilePath(), second.string()) << "the game's file is the new name from now on";
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(StartFlow, TheSaveQuestionsThreeAnswersOnCloseAndOnQuit) {
    struct Case {
        int command; // close the game, or quit the program
        int button;
        bool saved, gameGoesOn, frameGoesOn;
    } cases[] = {
        {IDM_CLOSE_GAME, kSave, true, false, true},
        {IDM_CLOSE_GAME, kDoNotSave, false, false, true},
        {IDM_CLOSE_GAME, kCancel, false, true, true},
        {IDM_EXIT, kSave, true, false, false},
        {IDM_EXIT, kDoNotSave, false, false, false},
        {IDM_EXIT, kCancel, false, true, true},
    };
    gRunsFlowOn = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.button));
        TearDown();
        SetUp();
        gRunsFlowOn = false;
        NewGame(2);
        const fs::path file = saves_ / "game.zoz";
        fs::remove(file);
        SaveAs(file);
        const std::vector<char> before = FileBytes(file);
        GetMapHeader()->turn = 9; // a change the save writes
        GetMapHeader()->nationOnMove = 1;
        ScriptDialogPress(c.button);
        Command(c.command);
        EXPECT_EQ(PendingDialogSteps(), 0u) << "the question was asked";
        EXPECT_EQ(FileBytes(file) != before, c.saved);
        EXPECT_EQ(IsGameActive() == 2, c.gameGoesOn);
        EXPECT_EQ(IsWindow(frame_) != FALSE, c.frameGoesOn);
    }
}

TEST_F(StartFlow, ANewGameAsksForANameWhenItClosesAndTheComputerOnMoveGetsAYesNoQuestion) {
    gRunsFlowOn = false;
    NewGame(4);
    ScriptDialogPress(kSave);
    ScriptFileDialogAnswer(""); // the name is not given: the close is cancelled
    Command(IDM_CLOSE_GAME);
    EXPECT_EQ(IsGameActive(), 2);
    ScriptDialogPress(kSave);
    ScriptFileDialogAnswer(Utf8ToCp932((saves_ / "named").string()));
    Command(IDM_CLOSE_GAME);
    EXPECT_TRUE(fs::exists(saves_ / "named.zoz"));
    EXPECT_EQ(IsGameActive(), 0);

    NewGame(4);
    GetMapHeader()->nationOnMove = 2; // the computer's nation
    ScriptMessageBoxAnswer(IDNO);
    Command(IDM_CLOSE_GAME);
    EXPECT_EQ(IsGameActive(), 2);
    ScriptMessageBoxAnswer(IDYES);
    Command(IDM_CLOSE_GAME);
    EXPECT_EQ(IsGameActive(), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"保存せずにゲームを終了しますか？", "保存せずにゲームを終了しますか？"}));
}

TEST_F(StartFlow, ADamagedGameFileIsRefusedWithTheFileErrorAndTheRunningGameStaysAsItWas) {
    gRunsFlowOn = false;
    NewGame(5);
    const fs::path good = saves_ / "good.zoz";
    SaveAs(good);
    std::vector<char> bytes = FileBytes(good);
    const fs::path damaged = saves_ / "damaged.zoz";
    const fs::path shortFile = saves_ / "short.zoz";
    bytes[offsetof(MapImage, parties) + 16] = 0x7F; // party 0's weapon: a number past the table
    bytes[offsetof(MapImage, parties) + 17] = 0x7F;
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(shortFile, std::ios::binary).write(bytes.data(), 1000);
    const std::vector<uint8_t> partiesBefore(reinterpret_cast<const uint8_t*>(GetPartyTable()),
                                             reinterpret_cast<const uint8_t*>(GetPartyTable() + kPartyCount));
    const MapHeader headerBefore = *GetMapHeader();
    for (const fs::path& file : {damaged, shortFile}) {
        SCOPED_TRACE(file.filename().string());
        ClearMessageBoxScript();
        ScriptDialogPress(kDoNotSave);
        OpenGame(file, false);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ファイルを読み込めません。"});
        EXPECT_EQ(std::memcmp(GetPartyTable(), partiesBefore.data(), partiesBefore.size()), 0);
        EXPECT_EQ(std::memcmp(GetMapHeader(), &headerBefore, sizeof headerBefore), 0);
        EXPECT_EQ(IsGameActive(), 2);
        EXPECT_EQ(GetGameState(), kFiledGame);
        EXPECT_EQ(GetSelectedFilePath(), good.string()) << "saving still goes to the game's own file";
    }
}

TEST_F(StartFlow, AnInterruptedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    gRunsFlowOn = false;
    NewGame(6);
    const fs::path file = saves_ / "kept.zoz";
    SaveAs(file);
    const std::vector<char> before = FileBytes(file);
    GetMapHeader()->turn = 12;
    for (long long after : {0LL, 16LL, 100000LL, static_cast<long long>(sizeof(GameImage)) - 1}) {
        SCOPED_TRACE(after);
        ClearMessageBoxScript();
        SetWriteFailureAfter(after);
        Command(IDM_SAVE_GAME);
        SetWriteFailureAfter(-1);
        EXPECT_EQ(FileBytes(file), before);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ファイルに書き込みできません。"});
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves_)) names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"kept.zoz"});
    }
}

TEST(ScenarioList, PressReleaseAndRightClickRules) {
    // Rows: the 14 rows of 10-pixel rows in a picture 50 wide and 145 high (5 pixels left below).
    struct Case {
        int x, y, row;
    } points[] = {{0, 0, 0}, {49, 9, 0}, {10, 10, 1}, {10, 139, 13}, {10, 140, kNoRow}, {10, 144, kNoRow},
                  {50, 5, kNoRow}, {-1, 5, kNoRow}, {5, -1, kNoRow}};
    for (const Case& c : points) EXPECT_EQ(ScenarioRowAt(c.x, c.y, 50, 10), c.row) << c.x << "," << c.y;
    EXPECT_EQ(ScenarioRowAt(5, 5, 50, 0), kNoRow) << "a picture under 14 pixels has no rows";

    using M = ScenarioMouse;
    using A = ScenarioListAnswer;
    struct Step {
        M event;
        int row;
        A answer;
        int shown;
        bool pressedLook;
    };
    struct Sequence {
        const char* what;
        std::vector<Step> steps;
    } sequences[] = {
        {"press and release on one row chooses it", {{M::kLeftDown, 3, A::kRedraw, 3, true}, {M::kLeftUp, 3, A::kChoose, 3, true}}},
        {"moving within a row draws its frame once", {{M::kMove, 2, A::kRedraw, 2, false}, {M::kMove, 2, A::kNothing, 2, false}}},
        {"release on another row chooses nothing and shows it pressed",
         {{M::kLeftDown, 3, A::kRedraw, 3, true}, {M::kMove, 4, A::kRedraw, 4, false}, {M::kLeftUp, 4, A::kRedraw, 4, true},
          {M::kLeftUp, 4, A::kRedraw, 4, true}}},
        {"dragging back to the pressed row still chooses it",
         {{M::kLeftDown, 3, A::kRedraw, 3, true}, {M::kMove, 4, A::kRedraw, 4, false}, {M::kMove, 3, A::kRedraw, 3, false},
          {M::kLeftUp, 3, A::kChoose, 3, false}}},
        {"a release without a press chooses nothing", {{M::kMove, 5, A::kRedraw, 5, false}, {M::kLeftUp, 5, A::kRedraw, 5, true}}},
        {"below the rows nothing is framed or chosen",
         {{M::kMove, 6, A::kRedraw, 6, false}, {M::kMove, kNoRow, A::kRedraw, kNoRow, false},
          {M::kLeftDown, kNoRow, A::kRedraw, kNoRow, false}, {M::kLeftUp, kNoRow, A::kRedraw, kNoRow, false}}},
        {"a right release cancels anywhere", {{M::kLeftDown, 3, A::kRedraw, 3, true}, {M::kRightUp, kNoRow, A::kCancel, 3, true}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        ScenarioListState state;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            EXPECT_EQ(OnScenarioMouse(state, step.event, step.row), step.answer) << "step " << i;
            EXPECT_EQ(state.shownRow, step.shown) << "step " << i;
            EXPECT_EQ(state.pressedLook, step.pressedLook) << "step " << i;
        }
    }
}

TEST_F(StartFlow, AMissingListPictureShowsTheBitmapErrorAndChoosesNothing) {
    fs::remove(program_.Path() / "title2.bmp");
    const int scenario = GetScenarioNumber();
    Command(IDM_NEW_GAME);
    EXPECT_EQ(IsGameActive(), 0);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "ビットマップをロードできません。");
    EXPECT_EQ(GetScenarioNumber(), scenario);
}

} // namespace
