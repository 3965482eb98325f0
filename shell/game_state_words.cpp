/*
 * Keeps three independent words of game state in file-local variables and composes the game title
 * from the map header plus a resource string or a file name. No setter adjusts another word, so
 * the code that starts or closes a game sets each one it needs.
 */
#include "shell/game_state_words.h"

#include "platform/codec/cp932.h"
#include "model/game_arenas.h"
#include "platform/win_resources.h"
#include "rules/game_active.h"
#include "rules/game_result.h"

namespace {
int gGameState = kNoGame;
int gGameActive = 0;
int gGameOpen = 0;
constexpr int kUntitledSuffixString = 3;
} // namespace

int GetGameState() { return gGameState; }
void SetGameState(int state) { gGameState = state; }
int IsUntitledGame() { return gGameState == kUntitledGame ? 1 : 0; }

int SetGameActive(int value) {
    const int previous = gGameActive;
    gGameActive = value;
    return previous;
}

int IsGameActive() { return gGameActive; }

int IsGameOpen() { return gGameOpen; }
void SetGameOpen(int open) { gGameOpen = open; }

// The game state word is left alone here; BeginNetGame, for one, sets it separately right after
// this call.
void ResetGameFlags() {
    gGameActive = 0;
    gGameOpen = 0;
    SetGameResult(0);
}

std::string GetMapTitle() {
    const MapHeader* header = GetMapHeader();
    // Without a map header the title is empty, so MakeGameTitle then starts with " - ".
    if (header == nullptr) return {};
    std::string title = FixedFieldToString(header->title, sizeof header->title);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

std::string MakeGameTitle(int state, const std::string& fileName) {
    std::string title = GetMapTitle() + " - ";
    if (state == kUntitledGame) {
        char suffix[256];
        LoadString(nullptr, kUntitledSuffixString, suffix, sizeof suffix);
        title += suffix;
    } else {
        title += fileName;
    }
    return title;
}
