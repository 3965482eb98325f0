#pragma once
// The chat's lines apart from its windows: which incoming line this machine shows, how a line
// is cut to the list's width, its colour by the sender's nation, and which recipient boxes a
// chat window offers. A line's first character is its sender's slot digit, never shown.
#include <cstdint>
#include <string>
#include <vector>

#include "model/map_records.h"
#include "platform/gdi_types.h"

inline constexpr int kChatEditBytes = 60;
// Widths the list's lines are measured with: a full-width character 12 pixels, others 6.
inline constexpr int kChatFullWidth = 12;

// True when some recipient bit n - 1 names a nation n played by a person at this machine.
bool IsChatLineForHere(uint16_t recipients, bool (*playedHere)(int nation));
// The list lines of an incoming text ("<slot digit><name>><text>", terminated): one line when the
// text after its digit fits `width`, else two (the part that fits, then the rest, not cut again),
// each beginning with the digit. Cuts keep double-byte characters whole.
std::vector<std::string> SplitChatLine(const std::string& text, int width);
// The colour of a line by its sender's nation index (0 Blue, 1 Red, 2 Green, 3 Yellow; black
// for anything else, and always black in the condition dialog).
COLORREF ChatLineColor(int nationIndex, bool conditionDialog);
// The slot a list line names (its first character), or -1.
int ChatLineSlot(const std::string& line);

// The chat controls a window shows: whether the list, edit and send button work, and each
// recipient box (every box is checked).
struct ChatEnabling {
    bool controls;
    bool boxes[4];
};
// Mode 0: with enable 1 only the boxes of nations taking part that are not this machine's own
// (own nation index 0 to 3, 255 for none) are enabled; with enable 0 none. Mode 1: none. Any other
// mode leaves the boxes as they are (`current`).
ChatEnabling DecideChatEnabling(bool enable, int mode, const NationRecord* nations, int ownNation,
                                const bool (&current)[4]);
