// The main frame offscreen: its class, menu and MDI client, the menu following the game, every
// accelerator of table 300, closing with and without a game, and the commands it runs itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "model/random_sources.h"
#include "platform/win_input.h"
#include "platform/win_menu.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_test_seams.h"
#include "platform/win_window.h"
#include "rules/message_pump.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/main_commands.h"
#include "shell/main_frame.h"
#include "shell/private_messages.h"
#include "shell/settings.h"
#include "shell/startup_checks.h"
#include "support/temp_program_folder.h"

namespace {

// The stub's call count and scripted answer. SetUp resets both, so a test sets only the answer it
// needs: nonzero lets the close go on, 0 refuses it.
int gConfirmCalls = 0;
int gConfirmAnswer = 1;
// Stands in for the saveGameWithConfirm part. The command is checked on each call, because
// WM_CLOSE, WM_QUERYENDSESSION and IDM_EXIT must also ask as IDM_CLOSE_GAME and not under their
// own names.
int Confirm(HWND, int command) {
    EXPECT_EQ(command, IDM_CLOSE_GAME);
    ++gConfirmCalls;
    return gConfirmAnswer;
}

// Runs everything that waits, including what the handlers post meanwhile. A WM_QUIT is taken out
// without being dispatched, so one left behind by a destroyed frame cannot end a message loop in a
// later test.
void DrainQueue() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT) DispatchMessage(&msg);
}

// Each test gets a fresh frame over fresh arenas. The program folder is a member, so it exists
// before SetUp runs and goes only after TearDown has finished with the frame.
class MainFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegisterMainClass(nullptr), 1);
        ResetChildWindowTable();
        ASSERT_EQ(AllocGameArenas(), 1) << "the settings live in the game state";
        gConfirmCalls = 0;
        gConfirmAnswer = 1;
        GameFlowParts parts;
        parts.saveGameWithConfirm = Confirm;
        // Installed before the frame is made, since making it may call a part: playOpening stays
        // empty here, so no opening runs.
        SetGameFlowParts(parts);
        ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1);
        frame_ = GetMainFrame();
    }
    void TearDown() override {
        // The closing tests destroy the frame themselves, and a SetUp that failed early leaves the
        // handle null, so it is tested first.
        if (IsWindow(frame_)) DestroyWindow(frame_);
        // Drained while the parts, the class and the arenas still exist, because messages left in
        // the queue may run handlers that use them. The class can be unregistered only once no
        // window of it is left.
        DrainQueue();
        SetGameFlowParts({});
        UnregisterClass(kMainFrameClassName, nullptr);
        ResetGameFlags();
        SetGameState(kNoGame);
        FreeGameArenas();
    }
    UINT State(int id) { return GetMenuState(GetMenu(frame_), static_cast<UINT>(id), MF_BYCOMMAND); }
    // A missing item gives 0xFFFFFFFF, which has the grey bit set, so an id that is not in the
    // menu counts as not enabled.
    bool Enabled(int id) { return (State(id) & MF_GRAYED) == 0; }
    TempProgramFolder program_{"shell-frame"};
    HWND frame_ = nullptr;
};

TEST_F(MainFrame, IsAnMdiFrameWithItsMenuInSlot13) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, kMainFrameClassName, &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetChildWindow(WIN_MAIN), frame_);
    ASSERT_NE(GetMdiClient(), nullptr);
    EXPECT_EQ(GetParent(GetMdiClient()), frame_);
    char title[64];
    GetWindowText(frame_, title, sizeof title);
    EXPECT_STREQ(title, "Velmora");
    ASSERT_NE(GetMenu(frame_), nullptr);
    // GetMenuState answers 0xFFFFFFFF for an id it cannot find, so this proves that the attached
    // menu holds real items.
    EXPECT_NE(State(IDM_NEW_GAME), 0xFFFFFFFFu);
}

// The clock hook is a lambda without captures, so the time it tells is kept here, where the test
// can change it between frames.
uint32_t gClockSeconds = 0;
int gOpenings = 0;

// Four draws serve as the generator's fingerprint. Each draw moves the generator on, so two equal
// lists mean the same seed and the same number of draws taken since.
std::vector<int> StandardDraws() {
    std::vector<int> draws(4);
    for (int& d : draws) d = StandardRandom();
    return draws;
}

// Runs four frames, with and without an opening, each at two clock values. The expected draws are
// taken straight after seeding with the clock value, so making the frame must also leave the
// generator with no draw used up. Two clock values keep a fixed seed from passing.
TEST_F(MainFrame, MakingItSeedsTheStandardGeneratorFromTheClockWithOrWithoutAnOpening) {
    SetClockSecondsForTest([] { return gClockSeconds; });
    for (const bool opening : {false, true}) {
        for (const uint32_t seconds : {1000u, 1001u}) {
            SeedStandardRandom(seconds);
            const std::vector<int> expected = StandardDraws();
            DestroyWindow(frame_);
            DrainQueue();
            // Fresh parts on each pass, so the opening of one pass cannot stay installed for the
            // next.
            GameFlowParts parts;
            if (opening) parts.playOpening = [](HWND) { ++gOpenings; };
            SetGameFlowParts(parts);
            gClockSeconds = seconds;
            // Moves the generator off the expected sequence. Without this the draws could match
            // through the seeding above and not through the frame.
            SeedStandardRandom(0);
            ASSERT_EQ(CreateMainFrame(nullptr, SW_SHOWNORMAL), 1);
            frame_ = GetMainFrame();
            EXPECT_EQ(StandardDraws(), expected) << "opening " << opening << ", clock " << seconds;
        }
    }
    // One opening for each clock value in the half of the passes that installs it.
    EXPECT_EQ(gOpenings, 2);
    // The hook is global and outlives the fixture, so it is taken out here.
    SetClockSecondsForTest(nullptr);
}

TEST_F(MainFrame, TheMenuFollowsTheGame) {
    // No menu really opens in the test, so the message that refreshes the items is sent by hand,
    // again after each change of the game's flags.
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    EXPECT_TRUE(Enabled(IDM_NEW_GAME));
    EXPECT_FALSE(Enabled(IDM_SAVE_GAME));
    EXPECT_FALSE(Enabled(IDM_NEXT_PARTY));
    EXPECT_FALSE(Enabled(IDM_CHAT)) << "chat only in a network game";

    SetGameActive(2);
    SetGameOpen(1);
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    EXPECT_TRUE(Enabled(IDM_NEXT_PARTY));
    EXPECT_TRUE(Enabled(IDM_END_PHASE));
    // A running game alone does not enable this item. The map header names no person's nation, so
    // the commands open to the player on move stay grey.
    EXPECT_FALSE(Enabled(IDM_NEW_GAME)) << "no person's nation on move";

    SendMessage(frame_, WM_COMMAND, IDM_CLOSE_GAME, kCloseWithoutAsking);
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    EXPECT_TRUE(Enabled(IDM_NEW_GAME));
    EXPECT_FALSE(Enabled(IDM_NEXT_PARTY));
}

// The item's text is chosen anew at each menu opening: phase 5 gives the text for ending the
// action phase, phase 6 the one for ending the turn phase.
TEST_F(MainFrame, ThePhaseEndItemReadsAsThePhase) {
    SetGameActive(2);
    SetGameOpen(1);
    GetMapHeader()->phase = 5;
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    char text[128];
    GetMenuString(GetMenu(frame_), IDM_END_PHASE, text, sizeof text, MF_BYCOMMAND);
    // The menu holds its text in code page 932, while the literal is UTF-8, so the text is
    // converted first. The mnemonic and the key after the tab belong to the item's text and are
    // compared too.
    EXPECT_EQ(Cp932ToUtf8(text), "行動ﾌｪｲｽﾞ終了(&E)\tCtrl+F1");
    GetMapHeader()->phase = 6;
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    GetMenuString(GetMenu(frame_), IDM_END_PHASE, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(Cp932ToUtf8(text), "ﾀｰﾝﾌｪｨｽﾞ終了(&E)\tCtrl+F1");
}

// Each opening of a menu updates every item of the bar; the live menus and items stay as many
// as the first opening made, through game states that change states, checks and texts.
TEST_F(MainFrame, MenuUpdatesLeaveTheLiveMenusAsMany) {
    SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    // Counted after one opening, so that whatever the first update builds is part of the baseline
    // and only later growth shows.
    const LiveMenuCounts first = CountLiveMenus();
    for (int opening = 0; opening < 65; ++opening) {
        const bool running = opening % 2 == 0;
        SetGameActive(running ? 2 : 0);
        SetGameOpen(running ? 1 : 0);
        // The game alternates every pass and the phase follows a cycle of three, so passes 0 to 3
        // already meet all four pairs: running in 5, none in 6, running in 6, none in 5. The
        // remaining passes repeat them, so that even a small leak adds up.
        GetMapHeader()->phase = opening % 3 == 0 ? 5 : 6;
        SendMessage(frame_, WM_INITMENUPOPUP, 0, 0);
    }
    const LiveMenuCounts later = CountLiveMenus();
    EXPECT_EQ(later.menus, first.menus);
    EXPECT_EQ(later.qt_menus, first.qt_menus);
    EXPECT_EQ(later.qt_items, first.qt_items);
    // Equal counts would also hold if nothing were counted at all; this rules that out.
    EXPECT_GT(first.qt_items, 30u) << "the bar's items are built";
}

// The window procedure is a plain function without a test object, so it shares the list with the
// test through this static.
std::vector<int>& Commands() {
    static std::vector<int> commands;
    return commands;
}
// Keeps the low word only: for a command from an accelerator Windows sets the high word to 1,
// which would spoil the comparison with the id.
LRESULT RecordCommands(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_COMMAND) Commands().push_back(LOWORD(wparam));
    return DefWindowProc(hwnd, msg, wparam, lparam);
}

TEST(Accelerators, EveryKeyOfTable300ReachesItsCommand) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordCommands;
    wc.lpszClassName = "ShellTestCommandRecorder";
    RegisterClass(&wc);
    HWND target = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_MAIN_ACCEL));
    ASSERT_NE(accel, nullptr);
    // WM_KEYDOWN rows hold virtual keys, WM_CHAR rows the character that Ctrl and a letter make:
    // Ctrl+B is 2, Ctrl+E is 5, Ctrl+F is 6. Rows that share a key, such as S or F5, differ in
    // their modifiers alone, so a match must take Shift and Ctrl exactly.
    struct Key {
        UINT message;
        WPARAM key;
        bool ctrl, shift;
        int command;
    } keys[] = {
        {WM_KEYDOWN, 'C', true, true, IDM_CHAT},      {WM_KEYDOWN, 'H', true, false, IDM_HQ_WINDOW},
        {WM_KEYDOWN, 'L', true, false, IDM_LABEL_WINDOW}, {WM_KEYDOWN, 'N', true, false, IDM_NEW_GAME},
        {WM_KEYDOWN, 'O', true, false, IDM_OPEN_GAME}, {WM_KEYDOWN, 'S', true, false, IDM_SAVE_GAME},
        {WM_KEYDOWN, 'S', true, true, IDM_SAVE_GAME_AS}, {WM_KEYDOWN, 'T', true, false, IDM_TOOL_WINDOW},
        {WM_KEYDOWN, 'U', true, false, IDM_PARTY_TABLE}, {WM_KEYDOWN, VK_F1, false, false, IDM_HELP_CONTENTS},
        {WM_KEYDOWN, VK_F1, true, false, IDM_END_PHASE}, {WM_KEYDOWN, VK_F12, true, false, IDM_EXIT},
        {WM_KEYDOWN, VK_F3, true, false, IDM_AUTO_PLAY}, {WM_KEYDOWN, VK_F4, false, true, IDM_TILE},
        {WM_KEYDOWN, VK_F5, false, false, IDM_SITE_LABELS}, {WM_KEYDOWN, VK_F5, false, true, IDM_CASCADE},
        {WM_KEYDOWN, VK_F6, false, false, IDM_VICTORY_LABELS}, {WM_CHAR, 2, true, false, IDM_NEXT_SITE},
        {WM_CHAR, 5, true, false, IDM_END_PHASE},     {WM_CHAR, 6, true, false, IDM_NEXT_PARTY},
    };
    for (const Key& k : keys) {
        Commands().clear();
        // A message does not carry the modifiers; they are read from the key state. Both are set
        // for each row, so nothing stays pressed from the row before.
        SetTestKeyState(VK_CONTROL, k.ctrl);
        SetTestKeyState(VK_SHIFT, k.shift);
        MSG msg{target, k.message, k.key, 0, 0, {0, 0}};
        // The command is sent, not posted, so it is already recorded when the call returns and no
        // queue has to be pumped. The list compared below must hold this one command and nothing
        // more.
        EXPECT_EQ(TranslateAccelerator(target, accel, &msg), 1) << "command " << k.command;
        EXPECT_EQ(Commands(), std::vector<int>{k.command}) << "key " << k.key;
    }
    // A plain key that is in no entry stays a key.
    SetTestKeyState(VK_CONTROL, FALSE);
    // With both modifiers up, N no longer matches its Ctrl entry. This also leaves the keys
    // released for the tests that follow.
    SetTestKeyState(VK_SHIFT, FALSE);
    MSG plain{target, WM_KEYDOWN, 'N', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(target, accel, &plain), 0);
    DestroyAcceleratorTable(accel);
    DestroyWindow(target);
}

TEST_F(MainFrame, ClosingAskedOnlyWhileAGameRuns) {
    SetGameActive(2);
    gConfirmAnswer = 0;
    SendMessage(frame_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame_)) << "a refused confirmation keeps the program running";
    EXPECT_EQ(gConfirmCalls, 1);
    // FALSE tells Windows that the session may not end, so a refused confirmation also holds back
    // a logoff.
    EXPECT_EQ(SendMessage(frame_, WM_QUERYENDSESSION, 0, 0), FALSE);
    gConfirmAnswer = 1;
    SendMessage(frame_, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(frame_));
    // One question each for WM_CLOSE, the end of the session and IDM_EXIT; only the last was
    // answered with yes.
    EXPECT_EQ(gConfirmCalls, 3);
}

TEST_F(MainFrame, GameOverClosesTheGameWithoutAsking) {
    SetGameState(kUntitledGame);
    SetGameActive(2);
    SetGameOpen(1);
    SendMessage(frame_, WM_COMMAND, IDM_GAME_OVER, 0); // posts the game-over message
    // The command has only posted its message, so the game still runs until the queue is drained.
    EXPECT_EQ(IsGameActive(), 2);
    // The press is scripted before the drain, because the report runs its own loop inside the
    // dispatch and would otherwise find no answer.
    ScriptDialogPress(IDCANCEL); // the result report, closed at once
    DrainQueue();
    EXPECT_EQ(PendingDialogSteps(), 0u) << "the report was shown";
    EXPECT_EQ(IsGameActive(), 0);
    EXPECT_EQ(IsGameOpen(), 0);
    EXPECT_EQ(GetGameState(), kNoGame);
    EXPECT_EQ(gConfirmCalls, 0);
    EXPECT_TRUE(IsWindow(frame_));
}

TEST_F(MainFrame, CloseGameAsksUnlessToldNotTo) {
    SetGameActive(2);
    gConfirmAnswer = 0;
    SendMessage(frame_, WM_COMMAND, IDM_CLOSE_GAME, 0);
    EXPECT_EQ(IsGameActive(), 2) << "refused";
    gConfirmAnswer = 1;
    // The same command with lParam 0 asks again each time: the refusal left the game running, and
    // this consent ends it, which makes two questions.
    SendMessage(frame_, WM_COMMAND, IDM_CLOSE_GAME, 0);
    EXPECT_EQ(IsGameActive(), 0);
    EXPECT_EQ(gConfirmCalls, 2);
}

TEST_F(MainFrame, LabelAndHexFrameCommandsFlipTheirOptions) {
    struct Case {
        int command, option;
    } cases[] = {{IDM_PARTY_LABELS, kOptPartySw}, {IDM_SITE_LABELS, kOptBuildSw},
                 {IDM_VICTORY_LABELS, kOptWinSw}, {IDM_HEX_FRAME, kOptHexFrame}};
    for (const Case& c : cases) {
        const int before = GetOptionFlags()[c.option];
        SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        // The command writes plain 0 or 1: an option at 0 goes to 1 and back to 0. The return to
        // the old value below therefore counts on options that start as 0 or 1.
        EXPECT_EQ(GetOptionFlags()[c.option], before ? 0 : 1) << c.command;
        SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        EXPECT_EQ(GetOptionFlags()[c.option], before) << c.command;
    }
    // Starts from a known value, so the first command must set the check and the second clear it.
    // No WM_INITMENUPOPUP is sent between, so the command itself has to update the item.
    GetOptionFlags()[kOptHexFrame] = static_cast<uint8_t>(0);
    SendMessage(frame_, WM_COMMAND, IDM_HEX_FRAME, 0);
    EXPECT_NE(State(IDM_HEX_FRAME) & MF_CHECKED, 0u);
    SendMessage(frame_, WM_COMMAND, IDM_HEX_FRAME, 0);
    EXPECT_EQ(State(IDM_HEX_FRAME) & MF_CHECKED, 0u);
}

TEST_F(MainFrame, HelpOpensThePageOfTheProgramFolder) {
    const std::string saved = GetProgramFolder();
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("shell-help-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "help");
    std::ofstream(folder / "help" / "index.htm") << "<html></html>";
    SetProgramFolder(folder.string());
    SetDesktopOpenRecording(TRUE);
    SendMessage(frame_, WM_COMMAND, IDM_HELP_CONTENTS, 0);
    const std::vector<std::string> opened = RecordedDesktopOpens();
    SetDesktopOpenRecording(FALSE);
    SetProgramFolder(saved);
    std::filesystem::remove_all(folder);
    // The fatal check waits until the recording, the program folder and the temporary files are
    // put back, since its failure would leave the test at once.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (folder / "help" / "index.htm").string());
}

TEST_F(MainFrame, TheAboutAndSettingsCommandsRunTheirDialogs) {
    for (int command : {IDM_ABOUT, IDM_SETTINGS}) {
        // A press left over from the pass before would answer this dialog, so each pass starts
        // with an empty script. The press must be in place before SendMessage, which returns only
        // when the dialog has closed.
        ClearDialogScript();
        ScriptDialogPress(command == IDM_ABOUT ? IDOK : IDCANCEL);
        SendMessage(frame_, WM_COMMAND, static_cast<WPARAM>(command), 0);
        EXPECT_EQ(PendingDialogSteps(), 0u) << command << ": the dialog came and was closed";
    }
    ClearDialogScript();
}

// IDM_ZOOM stands for the commands that toggle no window; they give -1.
TEST(MainCommands, ToggleCommandsNameTheirWindows) {
    const int pairs[][2] = {{IDM_WEAPON_WINDOW, WIN_WEAPON},   {IDM_TERRAIN_WINDOW, WIN_TERRAIN}, {IDM_NATION_WINDOW, WIN_NATION},
                            {IDM_TOOL_WINDOW, WIN_TOOL},       {IDM_HQ_WINDOW, WIN_HQ},           {IDM_PARTY_TABLE, WIN_PARTYTBL},
                            {IDM_STATUS_TABLE, WIN_PROGRESS},  {IDM_PARTY_INFO, WIN_PARTYINFO},   {IDM_TERRAIN_INFO, WIN_TERRAININFO},
                            {IDM_LABEL_WINDOW, WIN_LABEL},     {IDM_CHAT, WIN_CHAT},              {IDM_ZOOM, -1}};
    for (const auto& p : pairs) EXPECT_EQ(ToggledWindowOfCommand(p[0]), p[1]) << p[0];
}

} // namespace

namespace {

TEST_F(MainFrame, NestedLoopsPumpOneMessageAndPassTheQuitOn) {
    DrainQueue(); // the new frame's paint
    EXPECT_EQ(PumpPendingMessage(), 0) << "nothing waits";
    PostMessage(frame_, WM_COMMAND, IDM_PARTY_LABELS, 0);
    // Read while the command still waits in the queue, so it is the value before the flip.
    const int before = GetOptionFlags()[kOptPartySw];
    // The result tells a nested loop what to do: 1 after a message was handled, 0 when none waits,
    // -1 when the program is quitting.
    EXPECT_EQ(PumpPendingMessage(), 1);
    EXPECT_EQ(GetOptionFlags()[kOptPartySw], before ? 0 : 1) << "the posted command ran";
    // Flips the option back to where it was.
    SendMessage(frame_, WM_COMMAND, IDM_PARTY_LABELS, 0);
    PostQuitMessage(7);
    EXPECT_EQ(PumpPendingMessage(), -1);
    MSG msg;
    // The pump must hand the quit on with its exit code, here 7, or the outer loop would never
    // learn of it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit message is posted again";
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace

namespace {

bool HasItem(HMENU menu, int id) { return GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) != 0xFFFFFFFFu; }

TEST(MainMenuResource, TheTwoLanguagesCarryTheirOwnItems) {
    struct Case {
        WORD language;
        std::vector<int> present, absent;
    } cases[] = {
        {LANG_JAPANESE, {IDM_NEW_GAME, IDM_HEX_FRAME, IDM_HOME_PAGE, IDM_BRIEFING, IDM_END_PHASE, IDM_ABOUT},
         {IDM_CLOSE_GAME, IDM_CONDITIONS, IDM_CASCADE, IDM_HELP_RULES}},
        {LANG_ENGLISH, {IDM_NEW_GAME, IDM_CLOSE_GAME, IDM_CONDITIONS, IDM_CASCADE, IDM_TILE, IDM_ARRANGE_ICONS, IDM_HELP_RULES,
                        IDM_HELP_COMMANDS},
         {IDM_HEX_FRAME, IDM_HOME_PAGE, IDM_BRIEFING}},
    };
    for (const Case& c : cases) {
        // Chosen before loading, because LoadMenu picks the resource of the language set at that
        // moment.
        SetResourceLanguage(c.language);
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAIN_MENU));
        ASSERT_NE(menu, nullptr);
        for (int id : c.present) EXPECT_TRUE(HasItem(menu, id)) << c.language << ": " << id;
        for (int id : c.absent) EXPECT_FALSE(HasItem(menu, id)) << c.language << ": " << id;
        DestroyMenu(menu);
    }
    // Back to Japanese for the tests that compare Japanese menu text, such as the one of the phase
    // end item.
    SetResourceLanguage(LANG_JAPANESE);
}

} // namespace
