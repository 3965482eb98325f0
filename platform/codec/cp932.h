#pragma once
// Shift-JIS (Windows code page 932) text: records, files and window texts hold CP932 bytes,
// sources are UTF-8. Lengths and cuts count CP932 bytes and never split a double-byte character.
// One implementation for the game's records and the window layer alike; it needs no Qt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// CP932 bytes to UTF-8; a byte sequence that does not convert becomes '?'.
std::string Cp932ToUtf8(std::string_view cp932);
// UTF-8 to CP932 bytes; a character CP932 lacks (or a broken sequence) becomes '?'.
std::string Utf8ToCp932(std::string_view utf8);

// True for the first byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsCp932LeadByte(uint8_t byte);
// The longest prefix length of `s`, at most `maxBytes`, that does not split a double-byte character.
// A lead byte that ends the text without its trail byte is left out, so a terminator written
// after the cut is never read as the second half of a character.
size_t Cp932CutLength(std::string_view s, size_t maxBytes);

// The text of a fixed field padded with NUL and not terminated when full.
std::string FixedFieldToString(const char* field, size_t width);
// Writes `cp932` into a fixed field: cut to `width` keeping double-byte characters whole, NUL-padded.
void StringToFixedField(std::string_view cp932, char* field, size_t width);
// Copies `cp932` into a terminated buffer of `bufferSize` bytes, cut keeping double-byte
// characters whole, and answers the bytes copied (without the terminator). A null buffer or a
// size of 0 writes nothing and answers 0.
size_t CopyCp932ToBuffer(std::string_view cp932, char* buffer, size_t bufferSize);

// Removes leading and trailing ASCII spaces and full-width spaces (0x81 0x40).
std::string TrimCp932(std::string_view cp932);
