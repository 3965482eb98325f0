// Test definitions of the functions the rules call in the layers above them.
#include "tests/rules/rule_seams.h"

#include "model/startup_message.h"
#include "rules/capital_positions.h"
#include "rules/computer_player.h"
#include "rules/continue_game.h"
#include "rules/current_hex.h"
#include "rules/frame_activity.h"
#include "rules/game_active.h"
#include "rules/game_over.h"
#include "rules/game_result.h"
#include "rules/income_notice.h"
#include "rules/label_reminder.h"
#include "rules/map_view.h"
#include "rules/message_pump.h"
#include "rules/music.h"
#include "rules/phase_notices.h"
#include "rules/player_windows.h"
#include "rules/settings_keys.h"
#include "rules/think_progress.h"
#include "rules/turn_alarm.h"
#include "rules/window_refresh.h"

namespace {
// Calls are appended in the order made, so a test can check both what the rules asked for and in
// which order. The text logged is what tests match on, so changing a string here breaks the tests
// that search for it.
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
std::string Hex(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}
} // namespace

// One log serves the whole test program and is created on first use. Its contents outlive a test,
// so a fixture must assign a fresh RuleSeamLog before each one, as TinyMapTest::SetUp does.
RuleSeamLog& Seams() {
    static RuleSeamLog log;
    return log;
}

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : Seams().calls) {
        // Searching backwards from position 0 can only match at the very start of the string. The
        // prefix "hex" therefore finds "hex 3,4" but not "reset hex".
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    }
    return found;
}

// The shell.
void SetGameOver() {
    Log("game over");
    // The callback runs after the call is logged but before the game is closed, so it still sees
    // gameActive as it was. An empty std::function throws when called, hence the test first.
    if (Seams().onGameOver)
        Seams().onGameOver();
    // With singleGame 0 the flag stays as it is, and a test that wants the game closed must clear
    // gameActive itself.
    if (Seams().singleGame)
        Seams().gameActive = 0;
}
int IsGameActive() {
    return Seams().gameActive;
}
int IsMainFrameActive() {
    return Seams().mainFrameActive;
}
int IsAppActive() {
    return Seams().appActive;
}
void StopMainFrameFlashing() {
    Log("stop flashing");
}
void FlashUntilFrameActive() {
    Log("alarm flash");
    if (Seams().onAlarm)
        Seams().onAlarm();
}
void ChimeForTurn() {
    Log("alarm chime");
}
void NotifyToolPhaseChanged() {
    Log("tool phase");
}
void BroadcastPhaseChanged(int nationChanged, int turnChanged) {
    Log("phase changed " + std::to_string(nationChanged) + " " + std::to_string(turnChanged));
}
void ShowPlayerWindows(int show) {
    Log("player windows " + std::to_string(show));
}
void SetFullRefresh() {
    Log("full refresh");
}
void RefreshChildren() {
    Log("refresh");
}
void SendContinueGame() {
    Log("continue");
}
// The callback's result is passed through as it is, so the callback decides when a loop over
// pending messages ends.
int PumpPendingMessage() {
    return Seams().pump ? Seams().pump() : 0;
}
int GetPersonKey() {
    return Seams().personKey;
}
void ShowStartupMessage(const char* text, const char*) {
    Log(std::string("message ") + text);
}

// Music.
void StopMusic() {
    Log("music stop");
}
void LoadNationMusic() {
    Log("music load");
}
void ResumeMusic() {
    Log("music play");
}

// The map view.
void ResetCurrentHex() {
    Log("reset hex");
}
void SetCurrentHex(int x, int y, int broadcast) {
    // SetCurrentHex(3, 4, 1) logs "hex 3,4 broadcast", and with broadcast 0 just "hex 3,4". The
    // prefix "hex 3,4" finds both, but also "hex 3,40".
    Log("hex " + Hex(x, y) + (broadcast ? " broadcast" : ""));
}
void SetCurrentParty(uint16_t party) {
    Log("party " + std::to_string(party));
}
void UpdateViewNation(int) {
    // The nation passed in is not logged, so a test can check that the view changed but not to
    // whom.
    Log("view nation");
}
void CenterViewOnHex(int x, int y, int force) {
    Log("centre " + Hex(x, y) + (force ? " forced" : ""));
}
void FlashHexOnMap(int x, int y, int) {
    Log("flash " + Hex(x, y));
}

// Information windows and reports.
int ShowPliceDialog(int) {
    Log("income notice");
    return 0;
}
int CheckVictoryLabelPlaced(int surrenderFlag) {
    Log("label reminder " + std::to_string(surrenderFlag));
    // The reminder is logged whatever the answer, so a test can count the checks even when the
    // label counts as placed.
    return Seams().labelPlaced;
}
void SetGameResult(int result) {
    Log("result " + std::to_string(result));
}
int ShowGameEffect(HWND) {
    Log("report");
    return 0;
}

// The computer player.
int StartThink(ReachCellRecord*, uint8_t*) {
    Log("think");
    // The grid and queue passed in are left untouched. Only the answer set by the test tells the
    // caller how the search went.
    return Seams().startThink;
}
void OpenThinkProgressWindow() {
    Log("think window");
}

