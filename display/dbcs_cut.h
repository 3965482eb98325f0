#pragma once
// Cutting CP932 text without splitting a double-byte character. Widths are estimated: a
// double-byte character counts the full width, a single byte half of it.
#include <string>

// The number of bytes of `text` that fit `width` when a double-byte character counts
// `fullWidth` and a single byte half of it; a character that would pass the width is left out.
int GetDbcsFitLength(const char* text, int width, int fullWidth);
// Keeps bytes 0..lastIndex of `text`, dropping a double-byte character whose second byte would
// lie beyond; a lone lead byte at the end is dropped too.
void TruncateDbcsString(std::string* text, int lastIndex);
// Cuts `text` before the first character whose running width (h per double-byte character, h/2
// per byte) exceeds `width`.
void TruncateToPixelWidth(std::string* text, int width, int h);
