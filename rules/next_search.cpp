/*
 * Finds the next party or site of the nation on move that still qualifies in the current phase,
 * makes its hex current and flashes it. Each search keeps a cursor between calls, so repeated
 * calls go round in a ring. Parties are tested inside FindNextParty, sites through SiteQualifies,
 * which picks its test by phase.
 */
#include "rules/next_search.h"

#include <algorithm>

#include "model/game_arenas.h"
#include "rules/current_hex.h"
#include "rules/map_view.h"
#include "rules/nation_predicates.h"
#include "rules/rule_constants.h"
#include "rules/turn_flow.h"

namespace {

// Counts within the block of the nation on move, not over the whole party table, and is one cursor
// for all nations.
int gPartyCursor = 0;
int gSiteCursor = 0;

// Placing sites: capital, port, airport, factory.
bool IsPlacingSite(uint16_t type) {
    return type == kCapitalType || type == kPortType || type == kAirportType || type == kFactoryType;
}

bool CanPlaceParty(const SiteRecord& site) {
    int used = 0;
    for (int i = 0; i < kMaxCargo; ++i)
        used += site.parties[i] != kNoIndex;
    // Places may have gaps, so the filled ones are counted: with capacity 4 and 3 filled, one more
    // party fits.
    return used < site.capacity;
}

bool CanSiteAct(const SiteRecord& site, int nation) {
    // These two types are judged by their own unused turn and built-in ammunition alone; parties
    // inside them do not count.
    if (site.type == kMissileBaseType || site.type == kFortressType)
        return site.usedThisTurn == 0 &&
               (site.builtInAmmo[0] | site.builtInAmmo[1] | site.builtInAmmo[2] | site.builtInAmmo[3]) != 0;
    const PartyRecord* parties = GetPartyTable();
    const int places = std::min<int>(site.capacity, 16);
    for (int i = 0; i < places; ++i) {
        const uint16_t u = site.parties[i];
        // The index is checked first, so an empty place (kNoIndex) never reaches into the party
        // table.
        if (u < kPartyCount && GetPartyNation(u) == nation && parties[u].weapon != kNoIndex &&
            !(parties[u].status & kPartyActed))
            return true;
    }
    return false;
}

bool SiteQualifies(const SiteRecord& site, int nation, int phase) {
    if (phase == kPhaseProduction)
        return IsPlacingSite(site.type) && CanPlaceParty(site);
    if (phase == kPhaseAction)
        return CanSiteAct(site, nation);
    return false;
}

} // namespace

void FindNextParty() {
    const MapHeader* header = GetMapHeader();
    const NationRecord* record = header ? GetNationRecord(header->nationOnMove) : nullptr;
    if (!record)
        return;
    // With no slots in use the loop below does not run, which also keeps the modulo from dividing
    // by zero.
    const int slots = std::min<int>(record->partySlotsInUse, kPartiesPerNation);
    const int first = (header->nationOnMove - 1) * kPartiesPerNation;
    const PartyRecord* parties = GetPartyTable();
    for (int step = 0; step < slots; ++step) {
        // The cursor advances before the test, so the party found last time is tried last. With 5
        // slots, cursor 4 wraps to 0.
        gPartyCursor = (gPartyCursor + 1) % slots;
        const PartyRecord& party = parties[first + gPartyCursor];
        if (party.weapon == kNoIndex || party.x >= kMapGrid || party.y >= kMapGrid)
            continue;
        // Acted and carried parties are passed over only in the action phase; in other phases they
        // are still found.
        if (header->phase == kPhaseAction && (party.status & (kPartyActed | kPartyCarried)))
            continue;
        SetCurrentHex(party.x, party.y, 1);
        SetCurrentParty(static_cast<uint16_t>(first + gPartyCursor));
        FlashHexOnMap(party.x, party.y, 0);
        return;
    }
}

void FindNextSite() {
    const MapHeader* header = GetMapHeader();
    if (!header)
        return;
    const SiteRecord* sites = GetSiteTable();
    for (int step = 0; step <= kSiteCount; ++step) {
        gSiteCursor = gSiteCursor >= kSiteCount - 1 ? 0 : gSiteCursor + 1;
        const SiteRecord& site = sites[gSiteCursor];
        if (site.type == kNoIndex || site.owner != header->nationOnMove ||
            !SiteQualifies(site, header->nationOnMove, header->phase))
            continue;
        SetCurrentHex(site.x, site.y, 1);
        FlashHexOnMap(site.x, site.y, 0);
        return;
    }
}

void ResetSearchCursors() {
    gPartyCursor = 0;
    gSiteCursor = 0;
}
