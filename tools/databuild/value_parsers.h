#pragma once
// Small text helpers of the source readers: trimming, splitting and numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Without leading and trailing ASCII blanks (space, tab, CR).
std::string_view TrimText(std::string_view text);

// The words of a text, split at ASCII blanks.
std::vector<std::string> SplitWords(std::string_view text);

// The parts of a text between `separator`s, each trimmed (an empty text gives one empty part).
std::vector<std::string> SplitFields(std::string_view text, char separator);

// A decimal number, or a hexadecimal one after "0x"; an optional leading '-'. Nothing else
// may stand in the text. nullopt when it is no number or does not fit a long.
std::optional<long> ParseInteger(std::string_view text);
