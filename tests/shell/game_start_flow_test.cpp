// Starting, opening and saving games from the main frame's commands with the program's own start
// flow and saving, offscreen: the scenario list, the file dialogs and the questions are answered
// through the platform's scripts. The scenario rows' maps are copies of the data set's test map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "model/game_data.h"
#include "platform/codec/cp932.h"
#include "platform/files/file_io.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/turn_stats.h"
#include "scenario/image_file_read.h"
#include "scenario/map_image.h"
#include "scenario/scenario_titles.h"
#include "shell/briefing_screen.h"
#include "shell/campaign_save.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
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
#include "support/file_chooser_script.h"
#include "support/temp_program_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRowHeight = 32; // the built "title2.bmp": 14 rows of 32 pixels
// The save question's buttons. 20001 is kSettingOk too, and a scripted press carries only the id,
// so which dialog gets it depends on where the press stands in the queue.
constexpr int kSave = 20001;
constexpr int kCancel = 20002;
constexpr int kSettingOk = 20001; // the game-setting dialog's OK
constexpr int kDoNotSave = 20004;
constexpr int kBriefingNext = 3617;
constexpr int kBriefingBack = 3618;

// Goes through a briefing without text: news, mission and victory pages, then start.
void AcceptBriefing() {
    // These presses are only queued here and are used up when a later command opens the briefing.
    // They must be queued in the order in which the dialogs will appear, after the list's step and
    // before the settings' steps.
    for (int page = 0; page < 3; ++page) ScriptDialogPress(kBriefingNext);
}
// Takes a new game's settings as they stand: the game-setting dialog's OK, then the condition
// dialog's start.
void AcceptSettings() {
    ScriptDialogPress(kSettingOk);
    ScriptDialogPress(IDOK);
}

// Reads the whole file unconverted. A file that cannot be opened gives an empty vector, so a check
// against known bytes or a known size fails for a missing file.
std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Presses and releases the left button on the row's middle.
void ClickRow(HWND dialog, int row) {
    // The position packs x in the low word and y in the high word: row 3 gives y = 3 * 32 + 16 =
    // 112, halfway down the row. The move comes first, as with a real mouse, so the list has
    // already framed the row when the button goes down.
    const LPARAM at = MAKELPARAM(100, row * kRowHeight + kRowHeight / 2);
    SendMessage(dialog, WM_MOUSEMOVE, 0, at);
    SendMessage(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(dialog, WM_LBUTTONUP, 0, at);
}

// The tables agree with each other: every cell's party word names a used party standing on that
// hex, every carrier counts exactly its live cargo, which names it back, and every party listed
// in a site of a nation is stowed.
void ExpectConsistentTables() {
    // The cells are checked in one direction only: a cell that names a party must agree with that
    // party's position, but a party whose own hex does not name it is not reported.
    const PartyRecord* parties = GetPartyTable();
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) {
            const uint16_t u = GetCellPtr(x, y)->party;
            if (u == kNoIndex) continue;
            // Guards the table lookups below. A failed ASSERT leaves only this function, so the
            // calling test still runs on and reports its own checks.
            ASSERT_LT(u, kPartyCount) << x << "," << y;
            EXPECT_NE(parties[u].weapon, kNoIndex) << "a free party on " << x << "," << y;
            EXPECT_EQ(parties[u].x, x);
            EXPECT_EQ(parties[u].y, y);
        }
    for (uint16_t u = 0; u < kPartyCount; ++u) {
        const PartyRecord& p = parties[u];
        if (p.weapon == kNoIndex) continue;
        // Cargo slots may have gaps, so the live ones are counted rather than read up to
        // cargoCount. The stored count and the carrying bit must both match: two live slots need
        // cargoCount 2 and the bit set, none needs 0 and the bit clear.
        int live = 0;
        for (uint16_t c : p.cargo) {
            if (c == kNoIndex) continue;
            ++live;
            EXPECT_EQ(parties[c].carrier, u);
            EXPECT_TRUE(parties[c].status & kPartyCarried);
        }
        EXPECT_EQ(p.cargoCount, live) << "party " << u;
        EXPECT_EQ((p.status & kPartyCarrying) != 0, live > 0) << "party " << u;
    }
    for (int s = 0; s < kSiteCount; ++s) {
        const SiteRecord& site = GetSiteTable()[s];
        // Owners are numbered from 1 to kNationCount. Sites with no type or with an owner outside
        // that range are left out, so their party lists may hold anything.
        if (site.type == kNoIndex || site.owner < 1 || site.owner > kNationCount) continue;
        for (uint16_t u : site.parties) {
            if (u != kNoIndex) {
                EXPECT_TRUE(parties[u].status & kPartyStowed) << "site " << s;
            }
        }
    }
}

// Global because the window procedure has no access to the fixture. SetUp puts it back to true, so
// a test that wants the game to stand still must clear it after SetUp and before the command that
// starts the game.
bool gRunsFlowOn = true;
// The frame's own procedure; the continue-game message only when the test lets the game go on.
LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Swallowing this one message stops the turn flow right after the start, so the tables stay as
    // the start left them and can be compared. The other messages take the program's normal way.
    if (msg == TKWM_CONTINUE_GAME && !gRunsFlowOn) return 0;
    return MainFrameWndProc(hwnd, msg, wparam, lparam);
}

// Each test gets its own program folder, game arenas and main frame. Within a test the order is
// fixed: choose whether the flow goes on, queue the answers, send the command, then look at the
// tables, files and message boxes.
class StartFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = VELMORA_GAME_DIR;
        const auto replace = fs::copy_options::overwrite_existing;
        fs::copy_file(game / "title2.bmp", program_.Path() / "title2.bmp", replace);
        fs::create_directories(maps_);
        // Every row's file has the same content, so a test can tell which row was opened only by
        // the file path and the scenario number, not by the map.
        for (int row = 0; row < kScenarioCount; ++row)
            fs::copy_file(game / "map" / "test64.vez", maps_ / (std::string(GetScenarioTitle(row)) + ".vez"), replace);
        SetScriptedAnswersOnly(TRUE);
        ASSERT_EQ(RegisterMainClass(nullptr), 1);
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(LoadGameData(), 1);
        InstallProgramGameFlow();
        ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1); // reads the settings
        // The folders are set after the frame exists because creating it reads the settings; set
        // earlier, they could be replaced by the settings' own folders.
        ASSERT_EQ(SetDataPath(PATH_MAPFILE, maps_.string()), 1);
        ASSERT_EQ(SetDataPath(PATH_GAMEFILE, saves_.string()), 1);
        frame_ = GetMainFrame();
        // Puts FrameProc in front of the frame's own procedure, which it calls for whatever it
        // does not swallow. The script queues are cleared afterwards, so the test begins with no
        // answers or boxes from the start-up.
        SetWindowLong(frame_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc));
        gRunsFlowOn = true;
        ClearMessageBoxScript();
        ClearDialogScript();
    }
    void TearDown() override {
        // Lifts a write limit that a test may have left behind, so it cannot fail the next test's
        // saves. The frame may already be gone when the test quit the program, hence the IsWindow
        // check. The window has to be destroyed before its class can be unregistered, and the
        // arenas are freed last.
        SetWriteFailureAfter(-1);
        if (IsWindow(frame_)) DestroyWindow(frame_);
        MSG msg;
        // Takes the remaining messages off the queue without dispatching them, so a posted message
        // for this frame does not turn up in the next test.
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
    // SendMessage returns only when the command has been handled, with the dialogs it opened. The
    // answers must therefore be queued before the call, and the results can be checked straight
    // after it.
    void Command(int id, LPARAM lparam = 0) { SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(id), lparam); }
    // A new game from row `row` of the scenario list; when the game does not go on, Blue's
    // person is on move in the action phase as the first turn would have it.
    void NewGame(int row) {
        ScriptDialogStep([row](HWND dialog) { ClickRow(dialog, row); });
        AcceptBriefing();
        AcceptSettings();
        Command(IDM_NEW_GAME);
        // Returns quietly when no game came about, so a test that depends on the start has to
        // check IsGameActive itself. With the flow held back, nobody sets the nation on move and
        // the phase, and they are filled in here by hand.
        if (gRunsFlowOn || !IsGameActive()) return;
        GetMapHeader()->nationOnMove = 1;
        GetMapHeader()->phase = 5;
    }
    void SaveAs(const fs::path& path) {
        ScriptSaveFileAnswer(path.string());
        Command(IDM_SAVE_GAME_AS);
    }
    // Opens a saved game that loads, so its briefing shows.
    void OpenGame(const fs::path& path) {
        ScriptOpenFileAnswer(path.string());
        // Three presses are queued without knowing whether the load succeeds. After a refused file
        // they would stay in the queue and go to the next dialogs, which is why the tests of bad
        // files do not use this helper.
        AcceptBriefing();
        Command(IDM_OPEN_GAME);
    }
    // Opens a map: it begins as a new game on it, with its briefing and its settings.
    void OpenMap(const fs::path& path) {
        ScriptOpenFileAnswer(path.string());
        AcceptBriefing();
        AcceptSettings();
        Command(IDM_OPEN_GAME);
    }
    // The boxes hold CP932 text; converting it lets the tests compare with the UTF-8 literals in
    // this file. The order is the order in which the boxes were shown.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : ShownMessageBoxes()) texts.push_back(Cp932ToUtf8(box.text));
        return texts;
    }

    // Members are initialised in the order they are declared, and both folders below are built
    // from program_.Path(), so program_ must stay first.
    TempProgramFolder program_{"shell-start-flow"};
    fs::path maps_ = program_.Path() / "map";
    fs::path saves_ = program_.Path() / "saves";
    HWND frame_ = nullptr;
};

// The one test here that leaves the turn flow running after a start, so the phase it finds was
// reached by the program and not set by NewGame.
TEST_F(StartFlow, ANewGameFromAScenarioRowReachesTheFirstPhaseWithTheMapsNationsAndParties) {
    EditWorkFile file{};
    ASSERT_EQ(ReadAnyImageFile((maps_ / (std::string(GetScenarioTitle(0)) + ".vez")).c_str(), file), ImageRead::kOk);
    // 0x5C is also the backslash, so path code that walks the CP932 bytes one at a time would take
    // the middle of this title for a folder separator.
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
    // Two checks together show that the parties are the same: each party of the map must have its
    // weapon in the same slot of the game, and equal totals rule out extra parties in slots the
    // map leaves free.
    int mapParties = 0, gameParties = 0;
    for (int u = 0; u < kPartyCount; ++u) {
        mapParties += file.map.parties[u].weapon != kNoIndex;
        gameParties += GetPartyTable()[u].weapon != kNoIndex;
        if (file.map.parties[u].weapon != kNoIndex) {
            EXPECT_EQ(GetPartyTable()[u].weapon, file.map.parties[u].weapon);
        }
    }
    // Keeps the comparison from passing on a map without parties, where 0 would equal 0.
    EXPECT_GT(mapParties, 0);
    EXPECT_EQ(gameParties, mapParties);
    ExpectConsistentTables();
}

TEST_F(StartFlow, EveryScenarioRowOpensTheMapNamedByItsTitle) {
    gRunsFlowOn = false;
    for (int row = 0; row < kScenarioCount; ++row) {
        SCOPED_TRACE(GetScenarioTitle(row));
        const std::string title = GetScenarioTitle(row);
        // The map's file name is made from the title, so a character that CP932 cannot hold would
        // change the name and the map would not be found.
        EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(title)), title) << "the title goes through CP932 and back";
        NewGame(row);
        EXPECT_EQ(GetScenarioNumber(), row);
        EXPECT_EQ(GetMapHeader()->scenarioNumber, row);
        EXPECT_EQ(GetSelectedFilePath(), (maps_ / (title + ".vez")).string());
        EXPECT_EQ(IsGameActive(), 2);
        ScriptDialogPress(kDoNotSave); // the next start asks about this game first
    }
    // The last turn of the loop queues a press for a next start that never comes; it is dropped
    // here.
    ClearDialogScript();
}

TEST_F(StartFlow, BackingOutOfTheBriefingOffersTheListAgainAndTheSecondChoiceStarts) {
    gRunsFlowOn = false;
    // The steps are used in this order: list, briefing left at its first page, list again, full
    // briefing, settings. An empty queue at the end proves that the list really came up twice.
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 0); });
    ScriptDialogPress(kBriefingBack); // the first view backs out
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 8); });
    AcceptBriefing();
    AcceptSettings();
    Command(IDM_NEW_GAME);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(GetScenarioNumber(), 8);
    EXPECT_EQ(GetMapHeader()->scenarioNumber, 8);
    EXPECT_EQ(GetSelectedFilePath(), (maps_ / (std::string(GetScenarioTitle(8)) + ".vez")).string());
    EXPECT_EQ(IsGameActive(), 2);
}

TEST_F(StartFlow, BackingOutOfTheSettingsOffersTheListAgainWithTheMapAsItWasLoaded) {
    gRunsFlowOn = false;
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 0); });
    AcceptBriefing();
    // This step only types into the dialog and leaves it open, so the cancel queued next goes to
    // the same dialog. The typed value must be gone when the map is loaded again.
    ScriptDialogStep([](HWND dialog) { SetDlgItemText(dialog, 23001, "1"); });
    ScriptDialogPress(kCancel); // the game-setting dialog
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 0); });
    AcceptBriefing();
    ScriptDialogPress(kSettingOk);
    ScriptDialogPress(IDCANCEL); // then the condition dialog
    ScriptDialogStep([](HWND dialog) { ClickRow(dialog, 2); });
    AcceptBriefing();
    AcceptSettings();
    Command(IDM_NEW_GAME);
    EXPECT_EQ(PendingDialogSteps(), 0u);
    EXPECT_EQ(GetScenarioNumber(), 2);
    EXPECT_EQ(IsGameActive(), 2);
    EditWorkFile file{};
    ASSERT_EQ(ReadAnyImageFile((maps_ / (std::string(GetScenarioTitle(2)) + ".vez")).c_str(), file), ImageRead::kOk);
    // Compared with the file read afresh, not with the table from before, so a value left over
    // from one of the two abandoned starts would show as a difference.
    EXPECT_EQ(GetNationTable()[0].funds, file.map.nations[0].funds);
}

TEST_F(StartFlow, ACancelledListLeavesTheRunningGameAndItsScenarioNumber) {
    gRunsFlowOn = false;
    NewGame(3);
    ScriptDialogPress(kDoNotSave);
    // The pointer rests on row 7 (y = 7 * 32 + 4 = 228) before the right button cancels. The
    // running game is row 3, so a hovered row taken over by mistake would show up as 7 below.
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
    // The file is exactly one GameImage, with nothing before or after it, and its first seven
    // characters are the kind's magic.
    EXPECT_EQ(saved.size(), sizeof(GameImage));
    EXPECT_EQ(std::string(saved.data(), 7), "TQGAME2");

    ScriptDialogPress(kDoNotSave);
    OpenGame(first);
    EXPECT_EQ(GetGameState(), kFiledGame);
    EXPECT_EQ(GetSelectedFilePath(), first.string());
    ExpectConsistentTables();
    Command(IDM_SAVE_GAME); // over its own file, no dialog
    // Equal bytes mean that loading and saving lose nothing and that the image holds nothing that
    // changes from one save to the next, such as a time.
    EXPECT_EQ(FileBytes(first), saved) << "open then save gives the file back byte for byte";

    const fs::path second = saves_ / "二番目.zoz";
    SaveAs(second);
    EXPECT_EQ(FileBytes(second), saved);
    EXPECT_EQ(GetSelectedFilePath(), second.string()) << "the game's file is the new name from now on";
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(StartFlow, AMapOpenedAsAGameStartsAsANewGameOnItAndSavingAsksForAName) {
    gRunsFlowOn = false;
    NewGame(2);
    // A mark in the old game's statistics. The map file brings no such value, so a zero after the
    // start shows that the record was cleared and not carried over.
    GetTurnStatsRecord(1, 1)->income = 1234; // the running game's statistics
    ScriptDialogPress(kDoNotSave);
    const fs::path map = maps_ / "upper.VEZ"; // a map file's extension in any case
    fs::copy_file(maps_ / (std::string(GetScenarioTitle(0)) + ".vez"), map);
    const std::vector<char> mapBytes = FileBytes(map);
    EditWorkFile file{};
    ASSERT_EQ(ReadAnyImageFile(map.c_str(), file), ImageRead::kOk);
    OpenMap(map);
    ASSERT_EQ(IsGameActive(), 2);
    EXPECT_EQ(GetGameState(), kUntitledGame) << "a map is no game file to save over";
    EXPECT_EQ(GetMapHeader()->turn, 1);
    EXPECT_EQ(GetTurnStatsRecord(1, 1)->income, 0) << "a new game's statistics";
    // Every slot is compared, the free ones included, so an added party would be noticed as well
    // as a lost one.
    for (int u = 0; u < kPartyCount; ++u) EXPECT_EQ(GetPartyTable()[u].weapon, file.map.parties[u].weapon) << u;
    ExpectConsistentTables();

    // OpenMap does not set these two as NewGame does, and the continue message is held back, so
    // the test puts the game into the state it saves from.
    GetMapHeader()->nationOnMove = 1; // Blue's person on move, as the first turn would have it
    GetMapHeader()->phase = 5;
    const fs::path named = saves_ / "from-map.zoz";
    ScriptSaveFileAnswer(named.string());
    Command(IDM_SAVE_GAME); // untitled: asks for a name
    EXPECT_EQ(FileBytes(named).size(), sizeof(GameImage));
    EXPECT_EQ(FileBytes(map), mapBytes) << "the map file is left as it was";
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

// A game on a map that is none of the scenarios (a test map, or a game autoplay made on one)
// reads no scenario's briefing, when it starts and when its save is opened again.
TEST_F(StartFlow, AGameOfNoScenarioShowsNoScenariosBriefingWhenOpenedOrResumed) {
    gRunsFlowOn = false;
    const fs::path map = maps_ / "test64.vez";
    fs::copy_file(fs::path(VELMORA_GAME_DIR) / "map" / "test64.vez", map);
    OpenMap(map);
    ASSERT_EQ(IsGameActive(), 2);
    EXPECT_EQ(GetScenarioNumber(), kNoScenario);
    EXPECT_EQ(GetBriefingPath(GetScenarioNumber()), "") << "the briefing reads no scenario's text";

    GetMapHeader()->nationOnMove = 1;
    GetMapHeader()->phase = 5;
    const fs::path saved = saves_ / "test64-game.zoz";
    SaveAs(saved);
    ScriptDialogPress(kDoNotSave);
    // A game of row 0 in between sets the scenario number to 0. Without it, kNoScenario at the end
    // could simply be left over from the first game instead of coming from the opened save.
    NewGame(0);
    ASSERT_EQ(GetScenarioNumber(), 0);
    ScriptDialogPress(kDoNotSave);
    OpenGame(saved);
    ASSERT_EQ(IsGameActive(), 2) << "the save of a game of no scenario opens";
    EXPECT_EQ(GetSelectedFilePath(), saved.string());
    EXPECT_EQ(GetScenarioNumber(), kNoScenario) << "resuming it does not show row 0's briefing";
    EXPECT_EQ(GetMapHeader()->scenarioNumber, kNoScenario);
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

int gCommandCancels = 0;
WNDPROC gCommandWindowProc = nullptr;
LRESULT CountCancels(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Only the low word holds the command id; the high word can carry a notification code. The
    // message is counted and still passed on.
    if (msg == WM_COMMAND && LOWORD(wparam) == 20051) ++gCommandCancels;
    return CallWindowProc(gCommandWindowProc, hwnd, msg, wparam, lparam);
}

TEST_F(StartFlow, SavingEndsAHalfDoneCommandInTheActionPhaseFirst) {
    gRunsFlowOn = false;
    NewGame(6);
    // A stand-in for the command window, which the map view opens in the program.
    HWND command = CreateWindow("static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(command, nullptr);
    SetChildWindow(WIN_COMMAND, command);
    gCommandWindowProc = reinterpret_cast<WNDPROC>(GetWindowLong(command, GWL_WNDPROC));
    SetWindowLong(command, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountCancels));
    struct Case {
        int phase;
        int cancels;
    } cases[] = {{5, 3}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        gCommandCancels = 0;
        GetMapHeader()->phase = static_cast<uint16_t>(c.phase);
        const fs::path file = saves_ / ("steps-" + std::to_string(c.phase) + ".zoz");
        ScriptSaveFileAnswer(file.string());
        // Calls the installed flow part directly instead of sending the command to the frame, so
        // its return value can be checked: 1 when the game was saved.
        EXPECT_EQ(GetGameFlowParts().saveGameWithConfirm(frame_, IDM_SAVE_GAME_AS), 1);
        EXPECT_EQ(gCommandCancels, c.cancels);
        EXPECT_TRUE(fs::exists(file));
    }
    // The own procedure is put back and the window is taken out of the child window table before
    // it is destroyed, so the table does not keep a handle to a dead window.
    SetWindowLong(command, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gCommandWindowProc));
    SetChildWindow(WIN_COMMAND, nullptr);
    DestroyWindow(command);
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
        // A quit destroys the frame, so every case starts from a fresh one. SetUp turns the flow
        // on again, hence the second switch-off below. The test framework's own TearDown then
        // closes the last case.
        TearDown();
        SetUp();
        gRunsFlowOn = false;
        NewGame(2);
        const fs::path file = saves_ / "game.zoz";
        // The fixture object and its folder stay the same through all cases, so the file of the
        // case before is still there.
        fs::remove(file);
        SaveAs(file);
        const std::vector<char> before = FileBytes(file);
        // Makes the game differ from its file, so the bytes change exactly when the close really
        // saved. The game already has a file name, so saving needs no answer for the save dialog.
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
    // The question is answered with save, but without a name there is nothing to save to. The game
    // has to stay open then, or it would be lost.
    ScriptSaveFileCancel(); // the name is not given: the close is cancelled
    Command(IDM_CLOSE_GAME);
    EXPECT_EQ(IsGameActive(), 2);
    ScriptDialogPress(kSave);
    // The name is given without an extension; the file is expected with ".zoz" added.
    ScriptSaveFileAnswer((saves_ / "named").string());
    Command(IDM_CLOSE_GAME);
    EXPECT_TRUE(fs::exists(saves_ / "named.zoz"));
    EXPECT_EQ(IsGameActive(), 0);

    NewGame(4);
    GetMapHeader()->nationOnMove = 2; // the computer's nation
    // While nation 2 is on move the question is a message box, not the dialog with three buttons,
    // so the answer goes into the other script. No keeps the game, yes ends it without saving.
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
    const std::vector<char> original = FileBytes(good);
    std::vector<char> bytes = original;
    const fs::path damaged = saves_ / "damaged.zoz";
    const fs::path shortFile = saves_ / "short.zoz";
    bytes[offsetof(MapImage, parties) + 16] = 0x7F; // party 0's weapon: a number past the table
    // Both bytes are 0x7F, so the 16-bit weapon reads 0x7F7F = 32639 in either byte order. Size
    // and magic stay right, which lets this file past the chooser and leaves the refusal to the
    // load.
    bytes[offsetof(MapImage, parties) + 17] = 0x7F;
    std::ofstream(damaged, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(shortFile, std::ios::binary).write(bytes.data(), 1000);
    const fs::path otherKind = saves_ / "other-kind.zoz"; // right size, another file's magic
    std::vector<char> other = original;
    // Copies eight bytes: the seven letters and the terminating zero.
    std::memcpy(other.data(), "VQTMPMP", 8);
    std::ofstream(otherKind, std::ios::binary).write(other.data(), static_cast<std::streamsize>(other.size()));
    // Raw copies of the party table and the header, so the checks below notice a change in any
    // byte, also one from a load that began to write and then gave up.
    const std::vector<uint8_t> partiesBefore(reinterpret_cast<const uint8_t*>(GetPartyTable()),
                                             reinterpret_cast<const uint8_t*>(GetPartyTable() + kPartyCount));
    const MapHeader headerBefore = *GetMapHeader();
    // The chooser itself refuses a file that is no map or game of the right size (and stays
    // open until cancelled); the load refuses what the chooser cannot see.
    const struct {
        fs::path file;
        bool chooserRefuses;
    } cases[] = {{damaged, false}, {shortFile, true}, {otherKind, true}};
    for (const auto& c : cases) {
        const fs::path& file = c.file;
        SCOPED_TRACE(file.filename().string());
        ClearMessageBoxScript();
        // Answering that the running game need not be saved does not give it up: when the new file
        // is refused, the old game must still be there.
        ScriptDialogPress(kDoNotSave);
        ScriptOpenFileAnswer(file.string());
        if (c.chooserRefuses) ScriptOpenFileCancel();
        Command(IDM_OPEN_GAME);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.chooserRefuses ? file.string() + "ファイルをオープンできません。"
                                                                        : "ファイルを読み込めません。"});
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
    // The game now differs from its file, so a save that got through in part would change the
    // bytes compared below.
    GetMapHeader()->turn = 12;
    // The write fails at once, after a few bytes, further on, and one byte short of the full
    // image. The last one catches a save that replaces the old file before the new one is
    // complete.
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
        // The listing must hold the one name only, which also shows that the unfinished file was
        // removed.
        EXPECT_EQ(names, std::vector<std::string>{"kept.zoz"});
    }
}

TEST_F(StartFlow, ACampaignSavesAsAPairAndAFailedSaveKeepsThePreviousPair) {
    gRunsFlowOn = false;
    NewGame(7);
    const fs::path base = saves_ / "campaign";
    fs::create_directories(saves_);
    // No answer is scripted, since the folder holds no record yet and there is nothing to ask
    // about.
    ASSERT_EQ(SaveCampaign(base.string()), 1);
    const std::vector<char> record = FileBytes(base.string() + ".vqc");
    const std::vector<char> game = FileBytes(base.string() + ".vqf");
    ASSERT_EQ(record.size(), kCampaignRecordSize);
    EXPECT_EQ(std::string(record.data(), 7), "VQCAMP1");
    EXPECT_EQ(record[8], 5);
    EXPECT_EQ(record[9], 1);
    // Everything after the first ten bytes is zero: the number of zeros from byte 10 on must equal
    // the number of bytes left.
    EXPECT_EQ(std::count(record.begin() + 10, record.end(), '\0'), static_cast<long>(kCampaignRecordSize - 10));
    ASSERT_EQ(game.size(), sizeof(GameImage));
    EXPECT_EQ(std::string(game.data(), 7), "TQGAME2");
    EXPECT_EQ(game[8], 5);

    GetMapHeader()->turn = 30;
    // The last limit lets through as many bytes as the whole record and 5000 more. A save that put
    // the new record in place before the game was written would leave a new record beside an old
    // game there.
    for (long long after : {0LL, 1000LL, static_cast<long long>(kCampaignRecordSize) + 5000}) {
        SCOPED_TRACE(after);
        ClearMessageBoxScript();
        ScriptMessageBoxAnswer(IDOK); // replace the existing record
        SetWriteFailureAfter(after);
        EXPECT_EQ(SaveCampaign(base.string()), 0);
        SetWriteFailureAfter(-1);
        EXPECT_EQ(FileBytes(base.string() + ".vqc"), record);
        EXPECT_EQ(FileBytes(base.string() + ".vqf"), game) << "no half pair";
        // The question about replacing the record comes before the error, so only the last box is
        // compared.
        EXPECT_EQ(BoxTexts().back(), "ファイルに書き込みできません。");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves_)) names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"campaign.vqc", "campaign.vqf"}));
    }
    ClearMessageBoxScript();
    ScriptMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(SaveCampaign(base.string()), 0) << "replacing refused";
    // A refusal by the player is no failure, so no write error may follow the question.
    EXPECT_EQ(BoxTexts().size(), 1u) << "the question only";
    EXPECT_EQ(FileBytes(base.string() + ".vqf"), game);
}

TEST(ScenarioList, PressReleaseAndRightClickRules) {
    // Rows: the 14 rows of 10-pixel rows in a picture 50 wide and 145 high (5 pixels left below).
    struct Case {
        int x, y, row;
    } points[] = {{0, 0, 0}, {49, 9, 0}, {10, 10, 1}, {10, 139, 13}, {10, 140, kNoRow}, {10, 144, kNoRow},
                  {50, 5, kNoRow}, {-1, 5, kNoRow}, {5, -1, kNoRow}};
    // The right and lower edges are outside: x = 49 still hits in a width of 50, x = 50 does not,
    // and y = 139 is row 13 while 140 is past the rows. The negative cases matter because -1 / 10
    // is 0 in C++, so division alone would give row 0.
    for (const Case& c : points) EXPECT_EQ(ScenarioRowAt(c.x, c.y, 50, 10), c.row) << c.x << "," << c.y;
    // A row height of 0 has to be caught before the position is divided by it.
    EXPECT_EQ(ScenarioRowAt(5, 5, 50, 0), kNoRow) << "a picture under 14 pixels has no rows";

    using M = ScenarioMouse;
    using A = ScenarioListAnswer;
    // One mouse event with the row under it, followed by what must hold after it: the answer, the
    // row that is framed and whether it is drawn pressed.
    struct Step {
        M event;
        int row;
        A answer;
        int shown;
        bool pressedLook;
    };
    // The choice depends on the row where the button went down, not on the look. Down on 3, move
    // to 4, up on 4 draws row 4 pressed but chooses nothing; down on 3, over 4 and back to 3, then
    // up chooses row 3 although it is no longer drawn pressed.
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
        // A fresh state for each sequence, kept through its steps, because an answer depends on
        // the earlier presses and moves.
        ScenarioListState state;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& step = s.steps[i];
            // This call changes the state, so it must come before the two checks on it.
            EXPECT_EQ(OnScenarioMouse(state, step.event, step.row), step.answer) << "step " << i;
            EXPECT_EQ(state.shownRow, step.shown) << "step " << i;
            EXPECT_EQ(state.pressedLook, step.pressedLook) << "step " << i;
        }
    }
}

TEST_F(StartFlow, AMissingListPictureShowsTheBitmapErrorAndChoosesNothing) {
    // SetUp has already copied the picture, so it is taken away again before the list is opened.
    // No dialog step is queued, since the list must not get as far as waiting for a click.
    fs::remove(program_.Path() / "title2.bmp");
    const int scenario = GetScenarioNumber();
    Command(IDM_NEW_GAME);
    EXPECT_EQ(IsGameActive(), 0);
    // Has to stop the test when no box was shown, because back() on an empty vector is undefined.
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "ビットマップをロードできません。");
    EXPECT_EQ(GetScenarioNumber(), scenario);
}

} // namespace
