/*
 * Counts a nation's parties for the turn flow and clears the acted marks. The three public
 * counters share one scan, CountParties, and differ only in the test they pass to it. Each nation
 * owns one block of kPartiesPerNation slots, so nation 2's block begins right after nation 1's.
 */
#include "rules/nation_parties.h"

#include "model/game_arenas.h"
#include "rules/nation_predicates.h"

namespace {

constexpr uint16_t kLaunchedMunition = 0x1;

// How many of nation's 200 used slots pass `test`.
template <typename Test> int CountParties(int nation, Test test) {
    const PartyRecord* parties = GetPartyTable();
    if (!parties || !GetNationRecord(nation))
        return 0;
    const PartyRecord* first = parties + (nation - 1) * kPartiesPerNation;
    int count = 0;
    for (int i = 0; i < kPartiesPerNation; ++i) {
        // A free slot is recognised by weapon kNoIndex and skipped first, so leftover status bits
        // in it are never tested.
        if (first[i].weapon != kNoIndex && test(first[i]))
            ++count;
    }
    return count;
}

} // namespace

int CountUsedPartySlots(int nation) {
    return CountParties(nation, [](const PartyRecord&) { return true; });
}

int CountReadyParties(int nation) {
    return CountParties(nation, [](const PartyRecord& p) { return (p.status & kPartyHeld) == 0; });
}

int CountWaitingMunitions(int nation) {
    return CountParties(nation, [](const PartyRecord& p) {
        return (p.munitionFlags & kLaunchedMunition) && !(p.status & kPartyActed);
    });
}

void ClearActedFlags() {
    const MapHeader* header = GetMapHeader();
    if (!header)
        return;
    if (GetNationRecord(header->nationOnMove)) {
        PartyRecord* parties = GetPartyTable() + (header->nationOnMove - 1) * kPartiesPerNation;
        for (int i = 0; i < kPartiesPerNation; ++i)
            parties[i].status = static_cast<uint16_t>(parties[i].status & ~kPartyActed);
    }
    // Sites are reset whoever owns them, even when the nation on move has no record.
    SiteRecord* sites = GetSiteTable();
    for (int s = 0; s < kSiteCount; ++s)
        sites[s].usedThisTurn = 0;
}
