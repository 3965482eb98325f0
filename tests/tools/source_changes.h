#pragma once
// Test sources made of keyed lines: a sound fixture, and the changes one case makes to it.
#include <string>
#include <utility>
#include <vector>

using Changes = std::vector<std::pair<std::string, std::string>>;

// Each change replaces the value of every line with its key, or adds the line when none has it.
void ApplyChanges(Changes& lines, const Changes& changes);
