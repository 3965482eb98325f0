#pragma once
// Beside the label window: the reminder to attach the victory label, the notice that a nation's
// victory label was broken through, the two small label popups and the labels' slot names.
#include <cstdint>
#include <string>

#include "platform/win_types.h"

// What the reminder does at the end of an action phase (its entry point is in
// rules/label_reminder.h): its answer (1 to go on, 0 when the person must act), whether the
// surrender demand is shown, and the message it shows otherwise (UTF-8, or null).
struct VictoryReminder {
    int result = 1;
    bool surrender = false;
    const char* message = nullptr;
};
VictoryReminder DecideVictoryReminder(bool victorySwitch, bool victoryPlaced, bool computer, int turn, int surrenderFlag,
                                      bool siteTarget);

// The timed notice that the victory label `label` was broken through: 1 without a notice while
// the main frame is inactive, 0 while the program is inactive or, in a network game, while this
// machine's nation does not see the label's hex; else the dialog's answer (1 by OK or by its
// 3-second timer, 0 by the close box).
int ShowLabelBreakthrough(HWND owner, int label);
// The three lines beside the card (CP932): "<nation>の", "勝利条件ラベルが", "突破されました！".
std::string BreakthroughLine(int line, int label);

// The party label popup (150 x 99 client at (0, 0)) and the party and texts it shows.
HWND ShowLabelPartyPopup(HWND owner);
void SetLabelPartyPopup(uint16_t party, const char* text1, const char* text2);
// The terrain label popup: only its background; it keeps a value and two texts.
HWND ShowLabelTeraPopup(HWND owner);
void SetLabelTeraPopup(int value, const char* text1, const char* text2);

// The slot name of label `label` whose nation a person plays here: "L1" to "L8" for slots 0 to
// 7, "☆" for the victory slots (CP932, into `buffer` of at least 4 bytes); 0 (nothing written)
// otherwise.
int GetLabelSlotName(int label, char* buffer);
