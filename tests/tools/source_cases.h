#pragma once
// Table-driven tests of the source readers: a sound fixture of keyed lines, the changes one case
// makes to it, and the check of the fault message the case must give.
#include <string>
#include <utility>
#include <vector>

using Changes = std::vector<std::pair<std::string, std::string>>;

// Each change replaces the value of every line with its key, or adds the line when none has it.
void ApplyChanges(Changes& lines, const Changes& changes);

// One bad source and what its message must say: it starts with `file` + ":" and holds each part.
struct BadSource {
    const char* what;
    std::string source;
    std::vector<std::string> message;
};

// Fails the test unless `message` (empty: the source was accepted) is the fault `bad` asks for.
void ExpectFault(const BadSource& bad, const std::string& message, const std::string& file);
