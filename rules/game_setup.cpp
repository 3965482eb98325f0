/*
 * Prepares the sites, nations and parties of a game. Site parameters come from the site-type
 * table, which is locked before a pass over the sites and released after it. The whole-table
 * functions can be called separately, while RefreshSites is the first-turn pass that neutralises
 * the sites of absent nations and then resets capital positions and labels.
 */
#include "rules/game_setup.h"

#include "model/game_arenas.h"
#include "model/site_types.h"
#include "rules/capital_positions.h"
#include "rules/label_reset.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/party_release.h"
#include "rules/rule_constants.h"
#include "rules/site_parties.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kNormalComputerLevel = 2;

bool IsSiteType(uint16_t type) {
    return type >= kFirstSiteType && type < kFirstSiteType + kSiteTypeCount;
}

// Income, the six sighting ranges and the stowing flags, capacity and group word of the type row.
void ApplyTypeRow(SiteRecord& site, const SiteTypeRecord* table) {
    // The type is turned into a row index without a check, so callers must pass only types for
    // which IsSiteType holds, or kLargeCityType as MakeNeutral does.
    const SiteTypeRecord& row = table[site.type - kFirstSiteType];
    site.income = row.income;
    for (int c = 0; c < 6; ++c)
        site.sightRange[c] = row.sightRange[c];
    site.stowFlags = row.stowFlags;
    site.capacity = row.capacity;
    site.groupWord = row.groupWord;
}

// A site of a nation that takes no part becomes neutral; a capital becomes a large city.
void MakeNeutral(SiteRecord& site, const SiteTypeRecord* table) {
    // The owner is held both in the site and in its map cell, and both must change together. The
    // same goes for type and terrain below.
    site.owner = kNeutralNation;
    CellRecord* cell = GetCellPtr(site.x, site.y);
    if (cell)
        cell->siteOwner = kNeutralNation;
    if (site.type == kCapitalType) {
        site.type = kLargeCityType;
        if (cell)
            cell->terrain = kLargeCityType;
        // The new type's row has to be applied here, because RefreshSites skips neutral sites when
        // it applies type rows.
        ApplyTypeRow(site, table);
    }
    site.labelAttached = 0;
}

// An owner without a nation record does not count as absent, so its sites are left alone.
bool IsOwnerAbsent(uint16_t owner) {
    const NationRecord* record = GetNationRecord(owner);
    return record && (record->controller == kControllerNone || record->controller == kControllerAbsent);
}

} // namespace

int InitSitesFromTypes() {
    SiteRecord* sites = GetSiteTable();
    const SiteTypeRecord* table = LockSiteTypeTable();
    for (int s = 0; s < kSiteCount; ++s) {
        if (IsSiteType(sites[s].type))
            ApplyTypeRow(sites[s], table);
    }
    ReleaseSiteTypeTable();
    return 1;
}

int InitNations() {
    for (int n = 1; n <= kNationCount; ++n) {
        NationRecord* record = GetNationRecord(n);
        const uint16_t kind = record->controller;
        // Every computer or person nation gets the same level, whatever the record held before.
        if (kind == kControllerComputer || IsHumanNationKind(kind))
            record->computerLevel = kNormalComputerLevel;
        if (kind == kControllerNone || kind == kControllerAbsent) {
            record->allianceMask = 0;
            record->funds = 0;
        }
        record->reserved30 = 255;
    }
    return 1;
}

int ClearAllParties() {
    for (uint16_t u = 0; u < kPartyCount; ++u)
        FreePartyRecord(u);
    return 1;
}

int RefillAllParties() {
    PartyRecord* parties = GetPartyTable();
    for (int u = 0; u < kPartyCount; ++u) {
        PartyRecord& party = parties[u];
        // A slot whose weapon is not found is skipped untouched.
        const WeaponRecord* weapon = FindWeapon(party.weapon);
        if (!weapon)
            continue;
        party.strength = kFullStrength;
        // When the loadout is not found the party keeps the fuel it has, while strength, morale
        // and value are still reset. Ammunition is not changed here.
        if (const LoadoutRecord* loadout = FindLoadout(weapon, party.loadout))
            party.fuel = loadout->fuel;
        party.morale = kFullMorale;
        party.value = weapon->partyValue;
    }
    return 1;
}

void RefreshSites() {
    SiteRecord* sites = GetSiteTable();
    const SiteTypeRecord* table = LockSiteTypeTable();
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        SiteRecord& site = sites[s];
        // Neutralising comes first, so the ammunition and type-row steps below already see the new
        // owner and type.
        if (site.type != kNoIndex && IsOwnerAbsent(site.owner))
            MakeNeutral(site, table);
        InitSiteAmmo(s);
        // Sites that are neutral, whether from the start or since the step above, keep their
        // present values.
        if (IsSiteType(site.type) && site.owner != kNeutralNation)
            ApplyTypeRow(site, table);
    }
    ReleaseSiteTypeTable();
    // Runs after the loop, when the capitals of absent nations have already become large cities.
    SetCapitalPositions();
    ClearAllLabels();
    if (!IsSingleGame())
        ClearSiteLabelFlags();
}
