#pragma once
// What the rules asked of the layers above them during a test, and the answers those give.
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RuleSeamLog {
    std::vector<std::string> calls; // "result 1", "game over", ...
    int singleGame = 1;             // answer of IsSingleGame
    int singleOrHost = 1;           // answer of IsSingleOrHost
    int ownPlayerNo = 0;            // answer of GetOwnPlayerNo
    int netBusy = 0;                // answer of IsNetBusy
    int gameActive = 1;             // IsGameActive; SetGameOver on this machine closes the game (0)
    int mainFrameActive = 1;        // answer of IsMainFrameActive
    int appActive = 1;              // answer of IsAppActive
    int personKey = 0;              // answer of GetPersonKey
    int startThink = 0;             // answer of StartThink
    int labelPlaced = 1;            // answer of CheckVictoryLabelPlaced
    std::function<int()> pump;      // PumpPendingMessage; none waiting when empty
    std::function<void()> onGameOver; // runs inside SetGameOver
    std::function<void()> onAlarm;    // runs inside FlashUntilFrameActive
    std::deque<int> dialogAnswers;    // answers of the rule dialogs in turn; cancel when empty
};
RuleSeamLog& Seams();
// The calls logged so far that begin with `prefix`.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
