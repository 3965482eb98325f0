#pragma once
// Wrapping CP932 text into lines of a byte width, keeping double-byte characters whole.
#include <string>
#include <string_view>
#include <vector>

// The text cut into at most 80 lines at `width`: a double-byte character joins a line while the
// line stays within `width` bytes, a single byte while it stays below `width`; a newline ends a
// line. A lead byte without a valid trail byte counts as a single byte.
std::vector<std::string> WrapText(std::string_view text, int width);
