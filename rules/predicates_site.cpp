// Occupation, destruction, repair, storing and armament change: the commands that depend on the
// site of the command hex or the site holding the party.
#include "model/site_types.h"
#include "rules/action_predicates.h"
#include "rules/action_targets.h"
#include "rules/cell_info.h"
#include "rules/hex_geometry.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/replenish.h"
#include "rules/site_type_row.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kOccupies = 0x0001;     // ability flags
constexpr uint16_t kRepairs = 0x0800;
constexpr uint16_t kBombsSites = 0x1000;
constexpr uint16_t kDestroysInPlace = 0x2000;
constexpr uint16_t kHeadquartersClass = 49;

// The used site record `site`, or null.
const SiteRecord* FindSite(uint16_t site) {
    // The bound is checked before the table is indexed, so callers may pass the kNoIndex of a
    // failed search and get null.
    const SiteRecord* sites = GetSiteTable();
    return sites && site < kSiteCount && IsSiteType(sites[site].type) ? &sites[site] : nullptr;
}

// The site of the command hex as the move saved it, or null.
const SiteRecord* CommandHexSite() {
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    return info.siteRecord && IsSiteType(info.siteRecord->type) ? info.siteRecord : nullptr;
}

} // namespace

// The loop condition also tests the record, so an unused site counts 0.
int CountSiteParties(uint16_t site) {
    const SiteRecord* record = FindSite(site);
    int count = 0;
    for (int i = 0; record && i < kMaxCargo; ++i)
        count += record->parties[i] != kNoIndex;
    return count;
}

// Searches only sites owned by the party's own nation; a party held in an ally's site gives
// kNoIndex.
uint16_t FindPartySite(uint16_t party) {
    const SiteRecord* sites = GetSiteTable();
    const int nation = GetPartyNation(party);
    if (!sites || !ViewParty(party))
        return kNoIndex;
    for (uint16_t s = 0; s < kSiteCount; ++s) {
        if (sites[s].type != kNoIndex && sites[s].owner == nation && SiteListHolds(sites[s], party))
            return s;
    }
    return kNoIndex;
}

// Turns the weapon's move type into one group bit and looks for it in the site type's group word.
// Move type 3 needs 0x02: a word of 0x06 accepts it, 0x05 does not. The row is the site type less
// kFirstSiteType.
int SiteAcceptsWeapon(uint16_t weapon, int row) {
    const WeaponRecord* record = FindWeapon(weapon);
    if (!record || row < 0 || row >= kSiteTypeCount)
        return 0;
    uint16_t needed = 0;
    switch (record->moveType) {
    case 0: needed = 0x01; break;
    case 1: needed = 0x08; break;
    case 2: case 3: case 4: needed = 0x02; break;
    case 5: case 6: case 7: needed = 0x04; break;
    default: return 0;
    }
    // The word is copied out before the release, and all early returns come before the lock, so
    // each lock is paired with its release.
    const uint16_t groups = LockSiteTypeTable()[row].groupWord;
    ReleaseSiteTypeTable();
    return (groups & needed) ? 1 : 0;
}

int CanOccupy(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view || !(view.weapon->ability & kOccupies))
        return 0;
    const SiteRecord* site = CommandHexSite();
    return site && !IsSameOrAlliedNation(GetPartyNation(party), site->owner) ? 1 : 0;
}

// There are two separate routes. A party that repairs or destroys in place is judged on `site`
// alone; a bomber is judged on the six neighbours of (x, y), and `site` is ignored.
int CanDestroy(uint16_t party, uint16_t site, int x, int y) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    const uint16_t ability = view.weapon->ability;
    const int nation = GetPartyNation(party);
    // Either flag settles the matter here, so a weapon that also bombs sites does not reach the
    // bomber's route.
    if (ability & (kRepairs | kDestroysInPlace)) {
        const SiteRecord* record = FindSite(site);
        return record && !IsAlliedNation(record->owner, nation) && record->durability != 0 ? 1 : 0;
    }
    if (!(ability & kBombsSites) || FindSiteAttackArmament(party) == kNoIndex)
        return 0;
    // The bomber's targets are marked whenever it is asked, not only while marking is on.
    CellInfoRecord around[6];
    GetNeighbourCellInfo(x, y, around);
    int any = 0;
    for (const CellInfoRecord& cell : around) {
        const SiteRecord* record = cell.siteRecord;
        if (record && IsSiteType(record->type) && !IsAlliedNation(record->owner, nation) && record->durability > 0) {
            SetHexTargetMark(cell.x, cell.y);
            any = 1;
        }
    }
    return any;
}

int CanRepair(uint16_t party, uint16_t site) {
    const PartyView view = ViewParty(party);
    // A party held in one of its own nation's sites cannot repair.
    if (!view || !(view.weapon->ability & kRepairs) || FindPartySite(party) != kNoIndex)
        return 0;
    const SiteRecord* record = FindSite(site);
    // Only a site at durability 0 qualifies, while CanDestroy asks for durability left; the same
    // site cannot pass both.
    return record && record->owner == GetPartyNation(party) && record->durability == 0 ? 1 : 0;
}

int CanStore(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view || view.weapon->classCode == kHeadquartersClass)
        return 0;
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    const SiteRecord* site = FindSite(info.site);
    if (!site || site->durability == 0 || !IsSameOrAlliedNation(GetPartyNation(party), site->owner) ||
        site->capacity == 0)
        return 0;
    // A full site still accepts a party already in its list, so a stored party is not refused for
    // lack of the place it holds itself.
    if (CountSiteParties(info.site) >= site->capacity && !SiteListHolds(*site, party))
        return 0;
    return SiteAcceptsParty(info.site, party);
}

int CanChangeLoadout(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    // Counts the loadouts that carry any ammunition. The four words are joined with OR, so 0, 0,
    // 3, 0 counts and four zeros do not. With fewer than two there is nothing to change to.
    int armed = 0;
    for (const LoadoutRecord& loadout : view.weapon->loadouts)
        armed += (loadout.ammo[0] | loadout.ammo[1] | loadout.ammo[2] | loadout.ammo[3]) != 0;
    if (armed < 2)
        return 0;
    // Being aboard a carrier is enough; the site test below is for the rest.
    if (view.record->carrier != kNoIndex)
        return 1;
    // A party in no site gives kNoIndex, which FindSite turns into null and so into a refusal.
    const SiteRecord* site = FindSite(FindPartySite(party));
    return site && SiteAcceptsWeapon(view.record->weapon, site->type - kFirstSiteType) ? 1 : 0;
}
