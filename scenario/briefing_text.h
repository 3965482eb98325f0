#pragma once
// A scenario's briefing: a CP932 text file beside its map whose lines starting with one of seven
// markers open its sections, parsed into the fixed record the briefing screen shows; and the
// wrapping of its texts into screen lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kBriefingParagraphs = 6;

// Every field is NUL-terminated CP932 text, line ends kept (a "\r" before one is dropped).
struct BriefingText {
    char headline[256];
    char subheadline[256];
    char body[kBriefingParagraphs][1024];
    char operationName[256];
    char operationText[kBriefingParagraphs][1024];
    char victoryConditions[512];
    char nations[512];
};
static_assert(sizeof(BriefingText) == 14080);

// Parses the file into `record` (cleared first). A line "■見出し", "■小見出し", "■本文", "■作戦名",
// "■作戦本文", "■勝利条件" or "■参戦国" (compared over the marker's length) opens its section;
// the body and operation text markers start the next paragraph when they repeat directly, and
// paragraph 0 otherwise; paragraphs past the sixth are dropped, and text before any marker goes
// to the headline. Lines are read in pieces of at most 1,023 bytes; text beyond a field's size is
// dropped whole characters first. 1, or 0 (record empty) when the file cannot be opened.
int ReadBriefingText(BriefingText& record, const char* path);

// The text cut into at most 80 lines at `width`: a double-byte character joins a line while the
// line stays within `width` bytes, a single byte while it stays below `width`; a newline ends a
// line. A lead byte without a valid trail byte counts as a single byte.
std::vector<std::string> WrapText(std::string_view text, int width);
