#pragma once
// The think letters: one handler per letter 'A'..'Z' of the think-command list. ThinkStep calls
// the handler of the current command once for the party under the think cursor (GetThinkState():
// cursor, ThinkParty(), ThinkWeapon(), and the command copy with its parameter bytes).
//
// A handler filters the party, searches and scores with the tools of think_targets.h and issues
// at most one order through the issuers of think_state.h (letter F may issue one per remaining
// candidate; the order execution refuses all after the first). It answers 1 when it issued an
// order and 0 when it passed the party over; ThinkStep moves on to the next party either way.
#include <cstdint>

using ThinkLetterHandler = int (*)();

inline constexpr int kThinkLetterCount = 26;

// The handler table, indexed by letter - 'A'. Letters J, P, T, U, Y and Z do nothing.
extern const ThinkLetterHandler kThinkLetterTable[kThinkLetterCount];

// The handler of J, P, T, U, Y and Z: passes the party over (answers 0).
int ThinkLetterNothing();

// The handler ThinkStep runs for `letter` ('A'..'Z'): the table's entry, unless a test installed
// another; nullptr for any other byte.
ThinkLetterHandler GetThinkLetterHandler(uint8_t letter);
// Test seam: runs `handler` for `letter` in place of the table's entry; nullptr restores it.
void SetThinkLetterHandlerForTest(uint8_t letter, ThinkLetterHandler handler);
