#pragma once
// The name typed into the save dialog, made into the name of a file (CP932, cut and tested
// character by character, so no trail byte is ever taken for a blank, a dot or a separator).
#include <string>

// The longest name the save dialog takes, in bytes.
inline constexpr size_t kSaveNameMaxBytes = 255;

// Normalises `name` in place and answers true, or answers false and leaves it as it was:
// refused are names with '?' or "？" (a character the dialog could not carry shows as '?'), an
// empty name or one of dots only, a name longer than kSaveNameMaxBytes and one that ends in half
// a double-byte character. Blanks (' ' and "　") are cut at the end and before the name; an
// extension of more than four characters with its dot belongs to the name; a name that ended in
// "." keeps one. A folder part before the last '/' stays as it is.
bool NormalizeSaveName(std::string& name);
