/*
 * Copies the rank records out of the resource into an optional array on first use and hands out a
 * pointer into that array, so a caller's pointer must not outlive the table.
 */
#include "shell/commander_ranks.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/win_resources.h"

namespace {

std::optional<std::array<CommanderRankRecord, kCommanderRankCount>> gTable;
// Points into gTable, so FreeCommanderRankTable clears the two together.
const CommanderRankRecord* gCurrent = nullptr;

} // namespace

int LoadCommanderRankTable() {
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(kCommanderRankResourceId), MAKEINTRESOURCE(kCommanderRankResourceType));
    // The exact size match lets the copy below take eleven records of 56 bytes without reading
    // past the resource.
    if (found == nullptr || SizeofResource(nullptr, found) != kCommanderRankCount * sizeof(CommanderRankRecord)) return 0;
    HGLOBAL data = LoadResource(nullptr, found);
    const void* bytes = LockResource(data);
    if (bytes != nullptr) {
        gTable.emplace();
        std::memcpy(gTable->data(), bytes, sizeof(CommanderRankRecord) * kCommanderRankCount);
    }
    FreeResource(data);
    return bytes != nullptr ? 1 : 0;
}

void FreeCommanderRankTable() {
    gTable.reset();
    gCurrent = nullptr;
}

int SelectRankRecord(int rank) {
    if (rank < 0 || rank >= kCommanderRankCount || (!gTable && !LoadCommanderRankTable())) return 0;
    gCurrent = &(*gTable)[static_cast<size_t>(rank)];
    return 1;
}

const CommanderRankRecord* GetCurrentRankRecord() { return gCurrent; }
