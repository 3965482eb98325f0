/*
 * Gives a missile base or fortress a party of its own to fire with. The site's type selects a
 * weapon, and that weapon's initial loadout fills the ammunition bytes kept in the site.
 * CreateSiteParty tests the site's state, then MakeSiteParty copies those bytes into a free party
 * slot of the owner. The kPartySiteBound flag set there is what RemoveSiteParties later goes by.
 */
#include "rules/site_parties.h"

#include "model/game_arenas.h"
#include "rules/action_predicates.h"
#include "rules/new_party.h"
#include "rules/party_release.h"
#include "rules/rule_constants.h"
#include "rules/weapon_access.h"

namespace {
constexpr uint16_t kFirstMissileBaseWeapon = 583;
constexpr uint16_t kFortressWeapon = 590;

SiteRecord* FindSite(uint16_t site) {
    SiteRecord* sites = GetSiteTable();
    return sites && site < kSiteCount ? &sites[site] : nullptr;
}
} // namespace

uint16_t GetSiteBuiltInWeapon(uint16_t site) {
    const SiteRecord* record = FindSite(site);
    if (!record)
        return kNoIndex;
    if (record->type == kFortressType)
        return kFortressWeapon;
    if (record->type != kMissileBaseType)
        return kNoIndex;
    // Variant 2 gives 583 + 2 = 585. The sum is tested against the table size before it is
    // narrowed to 16 bits.
    const unsigned weapon = kFirstMissileBaseWeapon + record->variant;
    return weapon < kWeaponCount ? static_cast<uint16_t>(weapon) : kNoIndex;
}

void InitSiteAmmo(uint16_t site) {
    const WeaponRecord* weapon = FindWeapon(GetSiteBuiltInWeapon(site));
    const LoadoutRecord* loadout = weapon ? FindLoadout(weapon, weapon->initialLoadout) : nullptr;
    if (!loadout)
        return;
    SiteRecord* record = FindSite(site);
    // Only the low byte fits the site's field, so a loadout value of 300 would be kept as 44.
    for (int i = 0; i < 4; ++i)
        record->builtInAmmo[i] = static_cast<uint8_t>(loadout->ammo[i] & 0xFF);
}

uint16_t CreateSiteParty(int x, int y, uint16_t /*party*/, uint16_t site) {
    const SiteRecord* record = FindSite(site);
    // A site fires once per turn: its built-in party is refused as soon as it has acted, even
    // while other parties are stowed inside (those stay selectable on their own).
    if (!record || record->usedThisTurn)
        return kNoIndex;
    // The OR is 0 only when all four bytes are 0, so rounds in a single slot, such as 0, 0, 3, 0,
    // are enough.
    if ((record->builtInAmmo[0] | record->builtInAmmo[1] | record->builtInAmmo[2] | record->builtInAmmo[3]) ==
        0)
        return kNoIndex;
    if ((record->type != kMissileBaseType && record->type != kFortressType) ||
        record->owner != GetMapHeader()->nationOnMove)
        return kNoIndex;
    return MakeSiteParty(x, y, GetSiteBuiltInWeapon(site), site, record->owner);
}

// Every refusal comes before the first write, so a failed call leaves the slot and the site
// untouched.
uint16_t MakeSiteParty(int x, int y, uint16_t weapon, uint16_t site, int nation) {
    const WeaponRecord* type = FindWeapon(weapon);
    const SiteRecord* source = FindSite(site);
    const LoadoutRecord* loadout = type ? FindLoadout(type, type->initialLoadout) : nullptr;
    if (!loadout || !source || nation < 1 || nation > kNationCount)
        return kNoIndex;
    const uint16_t u = FindFreePartySlot(nation);
    if (u == kNoIndex)
        return kNoIndex;
    // A built-in party is bound to its site and carries the site's own rounds.
    PartyRecord& party = GetPartyTable()[u];
    // The fill has to come first: the site's rounds and the site index then replace whatever it
    // put in those fields.
    FillNewPartyRecord(party, weapon, *type, x, y, kPartySiteBound);
    for (int i = 0; i < 4; ++i)
        party.ammo[i] = source->builtInAmmo[i];
    party.targetOrSite = site;
    return u;
}

// Bases that CreateSiteParty refuses are passed over. It does not look for a party made earlier,
// so a second call without RemoveSiteParties in between takes further slots.
void CreateMissileBaseParties() {
    const SiteRecord* sites = GetSiteTable();
    const uint16_t nation = GetMapHeader()->nationOnMove;
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        if (sites[s].type == kMissileBaseType && sites[s].owner == nation)
            CreateSiteParty(sites[s].x, sites[s].y, kNoIndex, s);
    }
}

void RemoveSiteParties() {
    const PartyRecord* parties = GetPartyTable();
    for (uint16_t u = 0; u < kPartyCount; ++u) {
        if (parties[u].status & kPartySiteBound)
            FreePartyRecord(u);
    }
}
