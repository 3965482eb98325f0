#pragma once
// The order of names in the sorted lists: the CP932 bytes of the names compared as unsigned
// values, each name read within its field and cut before a double-byte character it splits.
// This keeps ASCII in code order, kana in the syllabary's order (JIS rows) and is the same on
// every machine, unlike a locale's collation.
#include <cstddef>

// < 0, 0 or > 0 as name a comes before, with or after name b.
int CompareCp932Names(const char* a, const char* b, size_t width);
