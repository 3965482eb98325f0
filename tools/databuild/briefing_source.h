#pragma once
// The briefing files ("TITLE.txt" beside the scenario's map) built from the briefing sources
// data/maps/TITLE.brief.
//
// A briefing source is UTF-8 text laid out as the briefing file itself: a line "■見出し",
// "■小見出し", "■本文", "■作戦名", "■作戦本文", "■勝利条件" or "■参戦国" opens its section, the
// lines after it are its text (blank lines included), and "■本文" or "■作戦本文" repeated directly
// opens the next paragraph. The builder writes it in CP932 with LF line ends after checking that
// the briefing screen shows all of it:
//   - it starts with a marker, holds every section with some text, at most six paragraphs of
//     body and of operation text, and no body or operation text marker after another section;
//   - every line converts to CP932 and stays within the reader's 1,023 bytes;
//   - every section fits its field (headline, subheadline and operation name 255 bytes, body
//     paragraphs 1,023, operation text paragraphs, victory conditions and nations 511, the
//     bytes the screen wraps);
//   - the wrapped lines fit the page: the subheadline one line at 48 bytes, the operation name
//     one line of at most 62 bytes and its line end, body paragraphs 8 lines at 50 (even) or 7 at 48 (odd),
//     operation text paragraphs 6 lines at 74 (even) or 8 at 48 (odd), the victory conditions
//     and the nations 13 lines together at 56.
// A fault is a BuildError naming the source line and the section.
#include <string>

// The bytes of the briefing file.
std::string BuildBriefingFile(const std::string& text, const std::string& sourceName);
