// Beginning, saving and ending games from the main frame, offscreen: the steps whose dialogs and
// windows are not linked are fakes in the game-flow table that log their calls together with the
// game state they see, and the frame's continue-game message is logged instead of run.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "model/game_arenas.h"
#include "platform/win_media.h"
#include "platform/win_queue.h"
#include "platform/win_msgbox.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/music.h"
#include "rules/turn_flow.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/main_commands.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "support/temp_program_folder.h"

namespace {

// Drives the main frame with window messages and compares what it did with an expected list of
// text entries. The fakes append to Log() through Note(), and several add Seen(), so an entry also
// records the game state at the moment of the call; comparing the whole list checks order, state
// and absence of steps together. The answer globals decide what the fakes return, and SetUp puts
// them back to 1. InstallGame fills the shared arenas as a start flow would, and RunningGame
// builds on it where a game must already be in progress. The log is cleared at the end of SetUp,
// so a test sees only its own steps.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
void Note(const std::string& entry) { Log().push_back(entry); }

// The game state a step sees: game-active word, game-open flag, first-turn set-up done, fog,
// and Red's controller (the settings' nation keys may change it).
std::string Seen() {
    // The table is indexed from 0 while nations on move count from 1, so Red is nation 2 but entry
    // 1. The text begins with a blank because it is joined straight onto a step's name.
    const MapHeader* h = GetMapHeader();
    return " active=" + std::to_string(IsGameActive()) + " open=" + std::to_string(IsGameOpen()) +
           " started=" + std::to_string(h->gameStarted) + " fog=" + std::to_string(h->fogOfWar) +
           " red=" + std::to_string(GetNationTable()[1].controller);
}

// What the start and save fakes return: 1 lets the frame go on, 0 plays a cancelled or failed
// step.
int gStartAnswer = 1;
int gSaveAnswer = 1;
// Phase and nation on move of a saved game. FakeStart copies them into the header while the open
// command runs, so a test must set them before it sends the command.
uint16_t gLoadedPhase = 5;
uint16_t gLoadedOnMove = 2;

// A small game as the start flow leaves it: Blue a person, Red the computer, Green and Yellow
// absent; one town of Green's; a new game has not had its first-turn set-up yet.
void InstallGame(bool saved) {
    MapHeader* h = GetMapHeader();
    // The title is a blank-filled field, and copying 8 bytes leaves out the terminator. The
    // expected titles therefore also show that the trailing blanks are cut before the file name is
    // added.
    std::memset(h->title, ' ', sizeof h->title);
    std::memcpy(h->title, "Test map", 8);
    h->turnLimit = 20;
    h->turn = saved ? 7 : 0;
    h->gameStarted = saved ? 1 : 0;
    h->phase = saved ? gLoadedPhase : 0;
    h->nationOnMove = saved ? gLoadedOnMove : 0;
    h->fogOfWar = 0;
    h->mapSize = 16;
    NationRecord* nations = GetNationTable();
    const uint16_t kinds[4] = {kControllerPerson, kControllerComputer, kControllerNone, kControllerNone};
    for (int n = 0; n < 4; ++n) nations[n].controller = kinds[n];
    SiteRecord* sites = GetSiteTable();
    // Marks every site as unused first, so that site 0 is the only one in the game.
    for (int s = 0; s < kSiteCount; ++s) sites[s].type = kNoIndex;
    sites[0].type = 30;
    // Owner 3 is Green, which does not play. Tests use this to tell the two kinds of start apart:
    // a saved game keeps owner 3, a newly begun network game ends with a neutral town.
    sites[0].owner = 3;
    sites[0].x = 4;
    sites[0].y = 5;
}

int FakeStart(HWND, int mode, const char* path) {
    Note("start " + std::to_string(mode) + " " + (path ? path : "-"));
    // Only a successful start touches the arenas. With an answer of 0 the old game stays in place,
    // which the failed-start test depends on.
    if (gStartAnswer) InstallGame(mode == IDM_OPEN_GAME);
    return gStartAnswer;
}
int FakeSave(HWND, int command) {
    // Logs the command the frame passes on, which may differ from the one chosen: a plain save of
    // an untitled game arrives as 2005, not 2004.
    Note("save " + std::to_string(command));
    return gSaveAnswer;
}
std::string FakeFileName() { return "game1.zoz"; }
void FakeResetToSingle() { Note("reset to single"); }
void FakeSetSingle(int single) { Note("single " + std::to_string(single)); }
void FakePrerender(int raw) { Note("prerender " + std::to_string(raw)); }
void FakeGeometry(int cell) { Note("geometry " + std::to_string(cell) + Seen()); }
void FakeNameGrids() { Note("names" + Seen()); }
void FakeViewTitle(const char* title) { Note(std::string("title ") + title + Seen()); }
void FakeZoom() { Note("zoom"); }
int FakeBriefing(HWND, int) {
    Note("briefing");
    return 1;
}
void FakeNationStatus(int nation) { Note("status " + std::to_string(nation)); }
void FakeClearBusy() { Note("busy cleared"); }
void FakeBattleTest(HWND) { Note("battle test"); }
void FakeRebuildMapImage() { Note("map image"); }
void FakeOpening(HWND) {
    // The switches are read during the call because the frame changes them for the opening only; a
    // check after the frame is created would find the settings' values again.
    const OptionFlags& o = GetOptionFlags();
    Note("opening music=" + std::to_string(o[kOptMusicSw]) + " effects=" + std::to_string(o[kOptSoundEffectSw]) +
         " scroll=" + std::to_string(o[kOptScrollWidth]));
}
// Answers of the network fakes: the first serves both hosting and joining, the second the set-up
// that follows.
int gNetStartAnswer = 1;
int gNetSetupAnswer = 1;
int FakeHost(HWND) {
    Note("host");
    return gNetStartAnswer;
}
int FakeJoin(HWND) {
    Note("join");
    return gNetStartAnswer;
}
int FakeSetup(HWND, int host) {
    Note("setup " + std::to_string(host));
    return gNetSetupAnswer;
}
void FakeLeave() { Note("leave"); }

// The music device's calls: the command and, for an open, the file's name.
std::vector<std::string> MusicCalls() {
    std::vector<std::string> calls;
    for (const MediaCallRecord& r : RecordedMediaCalls()) {
        if (r.device != "sequencer") continue;
        // For a name without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name
        // is kept. A play with MCI_FROM gets its own wording to tell a restart from a first play.
        if (r.call == "open") calls.push_back("open " + r.file.substr(r.file.rfind('/') + 1));
        else calls.push_back(r.call == "play" && (r.flags & MCI_FROM) != 0 ? "play from 0" : r.call);
    }
    return calls;
}

// Designated initialisers have to follow the order in which GameFlowParts declares its members, so
// a new fake must be put in at the matching place.
GameFlowParts FakeParts() {
    return GameFlowParts{
        .saveGameWithConfirm = FakeSave,
        .currentFileName = FakeFileName,
        .startSingleGame = FakeStart,
        .prerenderMapImages = FakePrerender,
        .rebuildMapImage = FakeRebuildMapImage,
        .setViewGeometry = FakeGeometry,
        .prepareNameGrids = FakeNameGrids,
        .setMapViewTitle = FakeViewTitle,
        .zoomMapView = FakeZoom,
        .showBriefing = FakeBriefing,
        .playOpening = FakeOpening,
        .startNationStatus = FakeNationStatus,
        .resetToSingleGame = FakeResetToSingle,
        .setSingleGame = FakeSetSingle,
        .startNetHost = FakeHost,
        .startNetJoin = FakeJoin,
        .runNetSetup = FakeSetup,
        .leaveNetGame = FakeLeave,
        .clearNetStartBusy = FakeClearBusy,
        .showBattleTest = FakeBattleTest,
    };
}

// The frame's own procedure runs everything but the continue-game message, which would play
// the game on.
LRESULT LoggingFrameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Returning here keeps the message from the real procedure, so a begun game stands still in
    // the state the test wants to examine.
    if (msg == TKWM_CONTINUE_GAME) {
        Note("continue");
        return 0;
    }
    return MainFrameWndProc(hwnd, msg, wparam, lparam);
}

LRESULT StandInProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) { return DefWindowProc(hwnd, msg, wparam, lparam); }
HWND MakeView(HWND) {
    // Logged so that the tests can check that the view opens after the title is set and before the
    // flow runs on.
    Note("view opens");
    return CreateWindowEx(0, "GameFlowStandIn", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
}
HWND MakePartyInfo(HWND) {
    // Opens without a log entry, so the expected lists do not name it. It is visible from the
    // start; a test that finds it hidden knows that the frame hid it.
    return CreateWindowEx(0, "GameFlowStandIn", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
}

// Sets up and clears away arenas, window classes, frame and child windows for each test. The
// saved-game test also calls TearDown and SetUp itself, so the pair has to work repeatedly on one
// object; program_ is made only once per test.
class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = StandInProc;
            wc.lpszClassName = "GameFlowStandIn";
            ASSERT_NE(RegisterClass(&wc), 0);
            registered = true;
        }
        ASSERT_EQ(RegisterMainClass(nullptr), 1);
        // Recording is switched on before the frame is created, because creating the frame already
        // makes music calls.
        SetMediaRecording(TRUE);
        ClearRecordedMediaCalls();
        ResetChildWindowTable();
        // Empties every part first, so that only the two windows given below can be made by these
        // tests.
        for (int i = 0; i < kChildWindowFlags; ++i) SetChildWindowPart(i, {});
        SetChildWindowPart(WIN_VIEW, ChildWindowPart{nullptr, MakeView});
        SetChildWindowPart(WIN_PARTYINFO, ChildWindowPart{nullptr, MakePartyInfo});
        ASSERT_EQ(AllocGameArenas(), 1);
        ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1);
        frame_ = GetMainFrame();
        // Swapped in after creation, so the frame has handled its creation messages with its own
        // procedure.
        SetWindowLong(frame_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingFrameProc));
        SetSavedWindowPoint(WIN_PARTYINFO, {0, 0, WINSTATE_NORMAL});
        // The settings make Red a person's nation and turn the fog on.
        GetSettingsRecord()->nationKeys[1] = 1;
        // These settings are changed once the frame exists, because creating it reads the settings
        // file.
        GetSettingsRecord()->scoutFlag = 1;
        gStartAnswer = gSaveAnswer = gNetStartAnswer = gNetSetupAnswer = 1;
        gLoadedPhase = 5;
        gLoadedOnMove = 2;
        // Installed after the frame is created, so the fixture's own frame plays no opening
        // through the fakes. The test of the opening destroys that frame and makes another with
        // the fakes in place.
        SetGameFlowParts(FakeParts());
        Log().clear();
        ClearRecordedMediaCalls();
    }
    void TearDown() override {
        // The fakes are taken out before the frame is destroyed, so closing it adds nothing to the
        // log.
        SetGameFlowParts({});
        SetMediaRecording(FALSE);
        // The check is needed because a test may have destroyed the frame itself.
        if (IsWindow(frame_)) DestroyWindow(frame_);
        MSG msg;
        // Empties the queue, so that messages left by this frame do not reach the next test.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        // The windows are destroyed while the table still holds their handles; resetting the table
        // first would lose them.
        for (int i = 0; i < kChildWindowSlots; ++i)
            if (IsChildWindow(i)) DestroyWindow(GetChildWindow(i));
        for (int i = 0; i < kChildWindowFlags; ++i) SetChildWindowPart(i, {});
        ResetChildWindowTable();
        // A class can be unregistered only when no window of it is left, so this comes after the
        // frame is destroyed.
        UnregisterClass(kMainFrameClassName, nullptr);
        // Flags, game state and the computer's mark are shared by all tests in the process, so a
        // running game left here would make the next test start with a save question.
        ResetGameFlags();
        SetGameState(kNoGame);
        SetComputerActing(0);
        FreeGameArenas();
    }
    // A game running with Blue's person in the action phase.
    void RunningGame(int state) {
        // Puts in the loaded phase and nation first; the lines below then replace them, so the
        // result does not depend on the globals. Fog stays 0 and Red stays with the computer.
        InstallGame(true);
        GetMapHeader()->nationOnMove = 1;
        GetMapHeader()->phase = 5;
        SetGameState(state);
        // Active 2 and open 1 are the values the frame itself leaves after a start, as the title
        // entry of the new-game test shows.
        SetGameActive(2);
        SetGameOpen(1);
    }
    // SendMessage returns only when the frame has handled the command, so the log can be compared
    // on the next line. For an open command lparam carries the path pointer.
    void Command(int id, LPARAM lparam = 0) { SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(id), lparam); }
    TempProgramFolder program_{"shell-game-flow"};
    HWND frame_ = nullptr;
};

// Reads the title from the map header, so it must be called after InstallGame has filled it.
std::string UntitledTitle() { return MakeGameTitle(kUntitledGame, ""); }

// Geometry and names still see active=0, fog=0 and red=3, while the title sees active=2,
// started=1, fog=1 and red=2. The first-turn set-up, the settings and the flags therefore all take
// effect between those two steps. No save question comes first, since no game was running.
TEST_F(GameFlow, ANewGameBeginsInItsOrderAndRunsTheFlowOn) {
    Command(IDM_NEW_GAME);
    const std::vector<std::string> expected = {
        "start 2002 -",
        "reset to single",
        "single 1",
        "prerender 0",
        "geometry 32 active=0 open=0 started=0 fog=0 red=3",
        "names active=0 open=0 started=0 fog=0 red=3",
        "title " + UntitledTitle() + " active=2 open=1 started=1 fog=1 red=2",
        "view opens",
        "continue",
    };
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(UntitledTitle().rfind("Test map - ", 0), 0u) << "the map title without its trailing blanks";
    EXPECT_EQ(GetGameState(), kUntitledGame);
    EXPECT_TRUE(IsChildWindow(WIN_PARTYINFO));
    EXPECT_TRUE(IsWindowVisible(GetChildWindow(WIN_PARTYINFO)));
}

TEST_F(GameFlow, ASavedGameKeepsItsSitesTakesTheFileTitleAndHidesThePlayersWindowsWhileTheComputerMoves) {
    struct Case {
        uint16_t phase, onMove;
        bool hidden;
    } cases[] = {
        {5, 2, true},   // Red (the computer without the nation key) on move
        {1, 2, false},  // its turn start shows them again itself
        {5, 1, false},  // Blue's person on move
    };
    GetSettingsRecord()->nationKeys[1] = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", nation " + std::to_string(c.onMove));
        // Each case needs a frame without a game; otherwise the second open would first ask about
        // saving the game of the case before.
        TearDown();
        SetUp();
        // Has to follow SetUp, which sets the key back to 1 and the loaded phase and nation to 5
        // and 2.
        GetSettingsRecord()->nationKeys[1] = 0;
        gLoadedPhase = c.phase;
        gLoadedOnMove = c.onMove;
        const char* path = "/games/game1.zoz";
        Command(IDM_OPEN_GAME, reinterpret_cast<LPARAM>(path));
        // Guards the index below: with fewer than three entries the unsigned subtraction would
        // wrap round to a huge number.
        ASSERT_GE(Log().size(), 3u);
        EXPECT_EQ(Log().front(), "start 2003 /games/game1.zoz");
        EXPECT_EQ(Log().back(), "continue");
        // The last three entries are title, view and continue. Red stays 3 because its nation key
        // is 0, but fog is 1: the settings' fog replaces the saved 0.
        EXPECT_EQ(Log()[Log().size() - 3], "title Test map - game1.zoz active=2 open=1 started=1 fog=1 red=3");
        EXPECT_EQ(GetGameState(), kFiledGame);
        EXPECT_EQ(GetSiteTable()[0].owner, 3) << "a started game's sites are as saved";
        EXPECT_EQ(GetMapHeader()->turn, 7);
        EXPECT_EQ(IsWindowVisible(GetChildWindow(WIN_PARTYINFO)) == FALSE, c.hidden);
    }
}

TEST_F(GameFlow, ARefusedCloseOrAFailedStartChangesNothing) {
    RunningGame(kFiledGame);
    gSaveAnswer = 0;
    // Called directly instead of through a command, so that the returned 0 can be checked as well.
    EXPECT_EQ(BeginSingleGame(frame_, IDM_NEW_GAME, nullptr), 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"save 2009"}) << "asked, refused, and the start flow never ran";

    Log().clear();
    // Now the question is answered but the start fails, so both steps are logged and the running
    // game is still there: filed, active 2 and with no view opened.
    gSaveAnswer = 1;
    gStartAnswer = 0;
    EXPECT_EQ(BeginSingleGame(frame_, IDM_OPEN_GAME, nullptr), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"save 2009", "start 2003 -"}));
    EXPECT_EQ(GetGameState(), kFiledGame);
    EXPECT_EQ(IsGameActive(), 2);
    EXPECT_FALSE(IsChildWindow(WIN_VIEW));

    // Without a start flow no game begins; without a game nothing is asked.
    SetGameFlowParts({});
    // Clears only the flags, so no game counts as running while the game state keeps its old
    // value. That value must still be unchanged after the call.
    ResetGameFlags();
    EXPECT_EQ(BeginSingleGame(frame_, IDM_NEW_GAME, nullptr), 0);
    EXPECT_EQ(IsGameActive(), 0);
    EXPECT_EQ(GetGameState(), kFiledGame);
}

TEST_F(GameFlow, SavingAnUntitledGameAsksForANameAndASaveTitlesTheGameWithItsFile) {
    // The name is asked for under 2005 whenever the game is untitled, even for a plain save. An
    // answer of 0 leaves the state as it was and sets no title.
    struct Case {
        int state, command, answer;
        const char* asked;
        int stateAfter;
        bool titled;
    } cases[] = {
        {kUntitledGame, IDM_SAVE_GAME, 1, "save 2005", kFiledGame, true},
        {kUntitledGame, IDM_SAVE_GAME_AS, 0, "save 2005", kUntitledGame, false},
        {kFiledGame, IDM_SAVE_GAME, 1, "save 2004", kFiledGame, true},
        {kFiledGame, IDM_SAVE_GAME_AS, 1, "save 2005", kFiledGame, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.command));
        // Builds the game again for every case, because a successful save turns an untitled game
        // into a filed one.
        RunningGame(c.state);
        Log().clear();
        gSaveAnswer = c.answer;
        Command(c.command);
        std::vector<std::string> expected = {c.asked};
        // Here fog is 0 although the settings ask for 1: saving sets a new title but does not
        // apply the settings as a start does.
        if (c.titled) expected.push_back("title Test map - game1.zoz active=2 open=1 started=1 fog=0 red=3");
        EXPECT_EQ(Log(), expected);
        EXPECT_EQ(GetGameState(), c.stateAfter);
    }
    // While the computer moves nothing is saved, whatever key is pressed.
    RunningGame(kFiledGame);
    SetComputerActing(1);
    Log().clear();
    Command(IDM_SAVE_GAME);
    EXPECT_TRUE(Log().empty());
}

TEST_F(GameFlow, GameCommandsWithoutAGameDoNothing) {
    // The value is remembered instead of assumed, so the check holds whatever the fresh arenas
    // contain.
    const uint16_t sightBefore = GetCellPtr(3, 3)->sightMask[0];
    for (int id : {IDM_SAVE_GAME, IDM_SAVE_GAME_AS, IDM_NEXT_PARTY, IDM_NEXT_SITE, IDM_ZOOM, IDM_CONDITIONS, IDM_BRIEFING,
                   IDM_END_PHASE, IDM_CLOSE_GAME}) {
        Command(id);
        EXPECT_TRUE(Log().empty()) << id << ": " << (Log().empty() ? "" : Log().front());
    }
    EXPECT_EQ(GetCellPtr(3, 3)->sightMask[0], sightBefore) << "the sighting is not recomputed";
    EXPECT_EQ(GetGameState(), kNoGame);
    // The end-of-phase command is in the list above, and a phase still at 0 shows that it did not
    // move the flow on.
    EXPECT_EQ(GetMapHeader()->phase, 0);
}

TEST_F(GameFlow, ZoomAndBriefingRunInAGameAndTheConditionsCommandRecomputesTheSighting) {
    RunningGame(kFiledGame);
    Command(IDM_ZOOM);
    Command(IDM_BRIEFING);
    // Checked before the conditions command is sent. Both commands log the same briefing entry, so
    // only the sight mask tells them apart.
    EXPECT_EQ(GetCellPtr(3, 3)->sightMask[0], 0) << "the briefing item leaves the sighting";
    Command(IDM_CONDITIONS);
    EXPECT_EQ(Log(), (std::vector<std::string>{"zoom", "briefing", "briefing"}));
    EXPECT_NE(GetCellPtr(3, 3)->sightMask[0], 0) << "without fog every nation sees every hex";
}

// Tests the decision alone, without a frame. In a single game the fourth to sixth flags do not
// count: the second row has the nation played elsewhere, a busy machine and a pending end, and the
// phase still ends. In a network game each of the three can stop it.
TEST(EndPhaseCommand, EndsTheActionPhaseOnlyWhenThePhaseMayEndHere) {
    // game runs, computer acting, single game, played here, busy, pending, phase
    struct Case {
        EndPhaseRequest request;
        bool ends;
    } cases[] = {
        {{true, false, true, true, false, false, 5}, true},
        {{true, false, true, false, true, true, 5}, true},    // on this machine the network rules do not apply
        {{true, false, true, true, false, false, 3}, false},  // not the action phase
        {{true, false, true, true, false, false, 6}, false},
        {{false, false, true, true, false, false, 5}, false}, // no game
        {{true, true, true, true, false, false, 5}, false},   // the computer is moving
        {{true, false, false, true, false, false, 5}, true},  // network: own nation, nobody busy
        {{true, false, false, false, false, false, 5}, false}, // another machine's nation
        {{true, false, false, true, true, false, 5}, false},  // a machine is busy
        {{true, false, false, true, false, true, 5}, false},  // the phase end was already sent
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(EndsActionPhase(cases[i].request), cases[i].ends) << "case " << i;
}

TEST_F(GameFlow, TheEndOfPhaseCommandEndsThePersonsActionPhase) {
    RunningGame(kFiledGame);
    // Phase 3 is refused without a log entry; phase 5 moves to 6 and the flow is told to continue.
    GetMapHeader()->phase = 3;
    Command(IDM_END_PHASE);
    EXPECT_EQ(GetMapHeader()->phase, 3);
    EXPECT_TRUE(Log().empty());
    GetMapHeader()->phase = 5;
    Command(IDM_END_PHASE);
    EXPECT_EQ(GetMapHeader()->phase, 6);
    EXPECT_EQ(Log(), std::vector<std::string>{"continue"});
}

TEST_F(GameFlow, GameOverRestoresTheFrameAndClosesTheGameWithoutAsking) {
    RunningGame(kFiledGame);
    // Minimised first, so that the check below can show that the frame was restored.
    ShowWindow(frame_, SW_MINIMIZE);
    // The key press has to be scripted before the message is sent, because the report is run
    // inside that call. No steps pending afterwards means that the press was used.
    ScriptDialogPress(IDCANCEL); // the result report, closed at once
    SendMessage(frame_, TKWM_GAME_OVER, 0, 0);
    EXPECT_EQ(PendingDialogSteps(), 0u) << "the report was shown";
    EXPECT_FALSE(IsIconic(frame_));
    EXPECT_EQ(Log(), (std::vector<std::string>{"reset to single"})) << "closed once, never a save question";
    const std::vector<std::string> music = MusicCalls();
    // Makes sure that stepping back three entries from the end stays inside the list.
    ASSERT_GE(music.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(music.end() - 3, music.end()), (std::vector<std::string>{"close", "open Theme.mid", "play"}))
        << "the theme plays again";
    EXPECT_EQ(GetGameState(), kNoGame);
    EXPECT_EQ(IsGameActive(), 0);
    EXPECT_EQ(IsGameOpen(), 0);
}

TEST_F(GameFlow, HostingAndJoiningFallBackToALocalGameUnlessTheSetUpSucceeds) {
    // The game is marked as not single before the session starts. If the start fails, the set-up
    // is skipped; if either fails, the session is left and the game marked single again.
    struct Case {
        int command, startAnswer, setupAnswer;
        std::vector<std::string> log;
    } cases[] = {
        {IDM_NET_HOST, 1, 1, {"reset to single", "single 0", "host", "setup 1"}},
        {IDM_NET_JOIN, 1, 1, {"reset to single", "single 0", "join", "setup 0"}},
        {IDM_NET_HOST, 0, 1, {"reset to single", "single 0", "host", "leave", "single 1"}},
        {IDM_NET_JOIN, 1, 0, {"reset to single", "single 0", "join", "setup 0", "leave", "single 1"}},
    };
    for (const Case& c : cases) {
        Log().clear();
        gNetStartAnswer = c.startAnswer;
        gNetSetupAnswer = c.setupAnswer;
        Command(c.command);
        EXPECT_EQ(Log(), c.log) << c.command << " " << c.startAnswer << c.setupAnswer;
    }
    // A game running here is not given up for a network game.
    RunningGame(kFiledGame);
    Log().clear();
    // Not even a save question is logged, so the command stops before its first step.
    Command(IDM_NET_HOST);
    Command(IDM_NET_JOIN_SETUP);
    EXPECT_TRUE(Log().empty());
}

TEST_F(GameFlow, ALaunchedSessionGoesOnIntoItsSetUpWithoutChoosingASession) {
    // The session already exists, so neither host nor join is logged and the message's wparam
    // alone decides the side: 1 gives setup 1, 0 gives setup 0.
    struct Case {
        int host, setupAnswer;
        std::vector<std::string> log;
    } cases[] = {
        {1, 1, {"single 0", "setup 1"}},
        {0, 1, {"single 0", "setup 0"}},
        {0, 0, {"single 0", "setup 0", "leave", "single 1"}},
    };
    for (const Case& c : cases) {
        Log().clear();
        gNetSetupAnswer = c.setupAnswer;
        SendMessage(frame_, TKWM_NET_LAUNCHED, c.host, 0);
        EXPECT_EQ(Log(), c.log) << c.host << c.setupAnswer;
    }
    RunningGame(kFiledGame);
    Log().clear();
    SendMessage(frame_, TKWM_NET_LAUNCHED, 1, 0);
    EXPECT_TRUE(Log().empty()) << "a game running here stays";
}

TEST_F(GameFlow, ANetworkGameStartsWithItsMapsPartiesAndTheHostRunsTheFlowOn) {
    // The arenas are filled by hand, since no start flow runs for this message; it begins the game
    // from what they already hold.
    InstallGame(false);
    // A party placed on the map beforehand, to show that beginning the game does not wipe the
    // party table.
    PartyRecord& party = GetPartyTable()[3];
    party.weapon = 1;
    party.x = 2;
    party.y = 2;
    EXPECT_EQ(SendMessage(frame_, TKWM_NET_BEGIN_GAME, 0, 0), 1);
    // All four nations get a status, the absent ones too. Fog stays 0 and Red 3 although the
    // settings say otherwise, so a network game does not take them over.
    const std::vector<std::string> expected = {
        "status 1", "status 2", "status 3", "status 4",
        "geometry 32 active=0 open=0 started=0 fog=0 red=3",
        "names active=0 open=0 started=0 fog=0 red=3",
        "title " + UntitledTitle() + " active=2 open=1 started=1 fog=0 red=3", // no nation keys
        "view opens",
        "busy cleared",
        "continue",
    };
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(GetPartyTable()[3].weapon, 1) << "the map's party stays";
    EXPECT_EQ(RunPhase(kPhaseAction), 0) << "Blue's person has a party to move, so its action phase waits";
    EXPECT_EQ(GetGameState(), kUntitledGame);
    EXPECT_EQ(GetSiteTable()[0].owner, kNeutralNation);
}

TEST_F(GameFlow, TheFrameOwnsTheMusicAndPlaysTheOpeningWithSoundOnAndTheThemeAfter) {
    // The fixture's frame was made without the settings file and without the fakes, so it is
    // replaced by one that meets both.
    DestroyWindow(frame_);
    std::ofstream(program_.Path() / kSettingsFileName) << "[DU rud Oruzudo]\nMusicSw=0\nSoundEffectSw=0\nScrollWidth=8\n";
    Log().clear();
    ClearRecordedMediaCalls();
    ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1);
    frame_ = GetMainFrame();
    // The file turns both switches off, yet the opening sees them on. Afterwards they are 0 again
    // and the theme is opened but not played.
    EXPECT_EQ(Log(), (std::vector<std::string>{"opening music=1 effects=1 scroll=34", "reset to single"}));
    const std::vector<std::string> music = MusicCalls();
    ASSERT_FALSE(music.empty());
    for (const std::string& call : music) EXPECT_TRUE(call == "open Theme.mid" || call == "close") << call << ": the switch is off";
    EXPECT_EQ(GetOptionFlags()[kOptMusicSw], 0) << "the settings' switches are back";
    EXPECT_EQ(GetOptionFlags()[kOptSoundEffectSw], 0);
    EXPECT_EQ(GetOptionFlags()[kOptScrollWidth], 34);
    // Cleared so that the close found below must come from destroying the frame.
    ClearRecordedMediaCalls();
    DestroyWindow(frame_);
    EXPECT_EQ(MusicCalls().back(), "close");
}

TEST_F(GameFlow, TheFrameStartsThePieceAgainWhenItsEndIsTold) {
    // The switch must be on before the theme is chosen, as with it off the piece would be opened
    // but not played, leaving no end to report.
    GetOptionFlags()[kOptMusicSw] = 1;
    SwitchToThemeMusic();
    const unsigned device = mciGetDeviceID("sequencer");
    ASSERT_NE(device, 0u);
    ClearRecordedMediaCalls();
    // The end is told through the message queue, so the restart happens only when the loop below
    // dispatches it.
    ASSERT_TRUE(FinishRecordedPlay(device));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // No open or close is recorded: the piece is played again on the device that is already open.
    EXPECT_EQ(MusicCalls(), std::vector<std::string>{"play from 0"});
}

TEST_F(GameFlow, TheHexFrameRedrawsTheMapImagesOfARunningGameOnly) {
    Command(IDM_HEX_FRAME);
    EXPECT_TRUE(Log().empty());
    RunningGame(kFiledGame);
    Command(IDM_HEX_FRAME);
    // The hex images are drawn before the map image is rebuilt.
    EXPECT_EQ(Log(), (std::vector<std::string>{"prerender 0", "map image"}));
}

} // namespace
