#pragma once
// Words of a shell command line built by tests: a path of the checkout or of a scratch folder
// may hold spaces or quotes.
#include <string>

// `text` as one word of a shell command line, whatever characters it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
