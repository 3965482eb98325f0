#pragma once
// Style names in resource texts (internal to the platform layer).
#include "platform/win_types.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {

struct StyleBits {
    DWORD added = 0;
    DWORD removed = 0; // "NOT WS_VISIBLE"
};
// A style name or a number (decimal or 0x hex).
std::optional<DWORD> StyleValue(const std::string& name);
// The words from `from` on, joined with '|' (spaces around it allowed); nullopt for an unknown name.
std::optional<StyleBits> ParseStyle(const std::vector<std::string>& words, size_t from);

} // namespace plat
