/*
 * Rebuilds the values that depend on a loaded map, working in place on the shared cell, nation,
 * site and party tables. RebuildAfterLoad runs the passes in a fixed order: cells, nation records,
 * sites, then the used parties one by one. The nation counters are zeroed before the site pass
 * adds to them. The site pass also marks stowed parties, and ResetParty later leaves that mark
 * alone.
 */
#include "rules/load_normalise.h"

#include "model/game_arenas.h"
#include "model/site_types.h"
#include "rules/game_setup.h"
#include "rules/nation_predicates.h"
#include "rules/production.h"
#include "rules/rule_constants.h"
#include "rules/site_parties.h"
#include "rules/site_type_row.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kHQClassCode = 49;
constexpr uint16_t kPartySlotsPerNation = 200;

bool IsUsedParty(uint16_t u) { return u < kPartyCount && GetPartyTable()[u].weapon != kNoIndex; }

// A cell that names no real site (0xFFFF, or 255 left over by old maps) on a terrain that is no
// site gets "no site" and "no owner".
void ClearBareCells() {
    for (int y = 0; y < kMapGrid; ++y)
        for (int x = 0; x < kMapGrid; ++x) {
            CellRecord* cell = GetCellPtr(x, y);
            // 255 is also a valid site index, so the terrain test is what keeps a cell that really
            // belongs to site 255.
            if ((cell->site == kNoIndex || cell->site == 255) && !IsSiteType(cell->terrain)) {
                cell->site = kNoIndex;
                cell->siteOwner = kNoNation;
            }
        }
}

void ResetNationCounts() {
    for (int n = 1; n <= kNationCount; ++n) {
        NationRecord* nation = GetNationRecord(n);
        for (uint16_t& count : nation->sitesOwned) count = 0;
        nation->partySlotsInUse = kPartySlotsPerNation;
        const bool plays = nation->controller != kControllerNone && nation->controller != kControllerAbsent;
        // The HQ party's position stands in for a missing capital; with no HQ party either, hqX
        // and hqY keep their old values.
        if (plays && !NationHasCapital(n)) FindHQPartyPosition(n, &nation->hqX, &nation->hqY);
    }
}

void CountSites() {
    MapHeader* header = GetMapHeader();
    for (uint16_t& count : header->sitesInPlay) count = 0;
    SiteRecord* sites = GetSiteTable();
    const SiteTypeRecord* table = LockSiteTypeTable();
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        SiteRecord& site = sites[s];
        if (site.type == kNoIndex) continue;
        // Runs before the type test, so a used site whose type has no table row gets its
        // ammunition set too.
        InitSiteAmmo(s);
        if (!IsSiteType(site.type)) continue;
        const int column = site.type - kFirstSiteType;
        ApplySiteTypeRow(site, table[column]);
        // An unowned site still receives its type row but enters no count. An owner that is
        // neither kNoNation nor 1 to kNationCount counts for the map and for no nation.
        if (site.owner == kNoNation) continue;
        ++header->sitesInPlay[column];
        if (site.owner < 1 || site.owner > kNationCount) continue;
        ++GetNationRecord(site.owner)->sitesOwned[column];
        for (uint16_t u : site.parties)
            if (IsUsedParty(u)) GetPartyTable()[u].status |= kPartyStowed;
    }
    ReleaseSiteTypeTable();
}

// The loadout at or below `index` whose movement and fuel are both given; 0 when none is. A
// loadout of 0 is kept as it is.
uint16_t UsableLoadout(const WeaponRecord* weapon, uint16_t index) {
    if (index == 0 || index > 3) return 0;
    // With index 3, if loadout 3 has no fuel and loadout 2 has both values, the answer is 2. The
    // counter is signed so that it can drop below 0 and end the loop.
    for (int i = index; i >= 0; --i) {
        const LoadoutRecord* loadout = FindLoadout(weapon, static_cast<uint16_t>(i));
        if (loadout->move != 0 && loadout->fuel != 0) return static_cast<uint16_t>(i);
    }
    return 0;
}

// Full strength, the usable loadout's fuel and ammunition, no action taken, and a cargo list of
// live parties only: a slot naming a free party is emptied rather than counted.
void ResetParty(uint16_t u) {
    PartyRecord& party = GetPartyTable()[u];
    party.strength = kFullStrength;
    const WeaponRecord* weapon = FindWeapon(party.weapon);
    if (weapon != nullptr) {
        party.loadout = UsableLoadout(weapon, party.loadout);
        // When no loadout qualified this is loadout 0, whose fuel and ammunition are taken even if
        // they are 0. A party without a known weapon skips the block and keeps its own values.
        const LoadoutRecord* loadout = FindLoadout(weapon, party.loadout);
        party.fuel = loadout->fuel;
        for (int a = 0; a < 4; ++a) party.ammo[a] = loadout->ammo[a];
    }
    party.status &= static_cast<uint16_t>(~kPartyActed);
    party.cargoCount = 0;
    for (uint16_t& slot : party.cargo) {
        if (slot == kNoIndex) continue;
        if (!IsUsedParty(slot)) {
            slot = kNoIndex;
            continue;
        }
        ++party.cargoCount;
        PartyRecord& cargo = GetPartyTable()[slot];
        // Resetting the cargo party itself touches neither this flag nor its carrier, so it does
        // not matter which of the two is reset first.
        cargo.status |= kPartyCarried;
        cargo.carrier = u;
        party.status |= kPartyCarrying;
    }
}

} // namespace

int FindHQPartyPosition(int nation, uint16_t* x, uint16_t* y) {
    if (nation < 1 || nation > kNationCount) return 0;
    const PartyRecord* parties = GetPartyTable();
    // Parties lie in one block per nation: nation 1 starts at index 0, nation 2 at
    // kPartiesPerNation. The lowest matching index wins.
    for (int u = (nation - 1) * kPartiesPerNation; u < nation * kPartiesPerNation; ++u) {
        const WeaponRecord* weapon = FindWeapon(parties[u].weapon);
        if (weapon == nullptr || weapon->classCode != kHQClassCode) continue;
        *x = parties[u].x;
        *y = parties[u].y;
        return 1;
    }
    return 0;
}

void RebuildAfterLoad() {
    RefreshSites();
    ClearBareCells();
    ResetNationCounts();
    CountSites();
    for (uint16_t u = 0; u < kPartyCount; ++u)
        if (GetPartyTable()[u].weapon != kNoIndex) ResetParty(u);
    PlaceLabelRecord* labels = GetPlaceLabelTable();
    if (labels != nullptr)
        for (int i = 0; i < kPlaceLabelCount; ++i) labels[i].value = kNoIndex;
}
