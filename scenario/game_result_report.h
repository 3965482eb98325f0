#pragma once
// What the game result report shows, worked out from the nations' records: the win or lose
// verdict, each nation's result code with its conqueror, and the graphs' scales and points.
// Pure: everything comes in through ResultInputs.
#include <array>
#include <cstdint>

#include "model/turn_stats_record.h"

// What the report reads of one nation.
struct ResultNation {
    uint16_t controller = 0;   // controller kind; 0 and 1 take no part
    uint16_t allianceMask = 0; // bit m - 1: allied with nation m
    uint16_t fallTurn = 0;     // 0 while in the game
    uint16_t defeatedBy = 0;   // conqueror in the low 4 bits, 0x80 when it surrendered
    bool humanHere = false;    // played by a person at this machine
};

// The game as the report sees it.
struct ResultInputs {
    std::array<ResultNation, 4> nations{};
    int turn = 0;      // the current turn T
    int turnLimit = 0; // the turn limit L
    int result = 0;    // the recorded result: 0 none, 1 the player won, 2 the player lost
    int player = 5;    // the first nation of controller kind 2, 5 when there is none
    bool singleGame = true;
};

// 1 when the player won, 0 when it lost: a recorded result decides; otherwise a nation played
// here that has not fallen wins exactly when the turn limit is reached with every nation still
// taking part allied with every other.
int JudgeGameVerdict(const ResultInputs& game);

enum ResultCode : int {
    kResultNone = 0,           // takes no part
    kResultVictory = 10,       // "勝利"
    kResultDefeat = 20,        // "敗北"
    kResultFallen = 30,        // "滅亡"
    kResultSurrendered = 40,   // "降伏"
    kResultNoConqueror = 50,   // "敗北" with no conqueror
};

// The result code of nations 1 to 4 (index 0 to 3): first the nations people play (here or at
// other machines), then those of the computer. A nation that fell before this turn has fallen
// (or, played by the computer, surrendered); one that fell in this turn lost, with its allies.
// A person's nation still in the game takes the turn's code (victory before the limit, defeat at
// it), victory with result 1 and defeat with result 2, and gives its allies the same code.
// Computer nations still in the game lose before the limit when a person's nation is still in;
// at the limit the recorded result sides them with or against the player.
std::array<int, 4> ComputeResultCodes(const ResultInputs& game);

// The conqueror (1 to 4) that the row "敗北した国" names for a code, 0 for "－－": codes 20, 30
// and 40 name the conqueror word's nation when its low 4 bits are 1 to 4.
int ConquerorOf(int code, uint16_t defeatedBy);

// The row "参　戦　者": 1 for "人　　　　間", 0 for "コンピュータ". A single game counts kinds 2 and
// 4 as people; a network game counts every kind but the computer's 3.
int IsPersonRow(uint16_t controller, bool singleGame);

// Graph page 1 to 7's value in a nation's record of one turn; 0 for any other page.
int32_t GraphFieldValue(int page, const TurnStatsRecord& record);

// The y scale for the largest value: the first of 100, 500, 1,000, 5,000, 10,000 ... that is not
// below it.
int64_t GraphScale(int64_t maximum);

// The x scale: 10 pixels a turn up to 50 turns, else 5 (a game holds at most 100 turns).
int GraphTurnPixels(int turns);

// The graph's frame: axes from (70, 20) down to (70, 320) and along to (570, 320).
inline constexpr int kGraphLeft = 70;
inline constexpr int kGraphTop = 20;
inline constexpr int kGraphBottom = 320;

// The y of a value on the scale: 320 - (value / (scale / 50)) x 6, the division first, kept
// inside the graph.
int GraphY(int64_t value, int64_t scale);
