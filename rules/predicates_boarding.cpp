// Boarding: whether a party may be loaded onto a carrier or land on it, on the command hex or in
// the site there.
#include <algorithm>
#include <initializer_list>

#include "rules/action_predicates.h"
#include "rules/action_targets.h"
#include "rules/boarding_flags.h"
#include "rules/cell_info.h"
#include "rules/move_state.h"
#include "rules/rule_constants.h"

namespace {

constexpr uint16_t kShoalTerrain = 5;
constexpr uint16_t kCivilianClass = 35;
constexpr uint16_t kFightingVehicleClass = 18;
constexpr uint16_t kTunnelType = 40;

int IsOneOf(uint16_t value, std::initializer_list<uint16_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end() ? 1 : 0;
}

// Reads the hex stored in the party's own record, not the command hex. A missing cell gives
// kNoIndex.
uint16_t TerrainUnder(const PartyRecord& party) {
    const CellRecord* cell = GetCellPtr(party.x, party.y);
    return cell ? cell->terrain : kNoIndex;
}

// 1 when the command hex holds a site of `type` whose list has `carrier`.
int InCommandHexSite(uint16_t carrier, uint16_t type) {
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    return info.siteRecord && info.siteRecord->type == type && SiteListHolds(*info.siteRecord, carrier) ? 1 : 0;
}

// Where the carrier must be for the party to board it, by the carrier's class.
int PlaceAllows(const PartyView& party, uint16_t carrier, const PartyView& holder) {
    // Class 51 has two rules, chosen by the boarder's target class: 0 or 1 follows classes 42 and
    // 43, 2 follows class 44. With a higher target class it reaches the final return and may be
    // boarded anywhere.
    const uint16_t carrierClass = holder.weapon->classCode;
    const uint16_t partyClass = party.weapon->targetClass;
    const uint16_t terrain = TerrainUnder(*holder.record);
    if (carrierClass == 42 || carrierClass == 43 || (carrierClass == 51 && partyClass <= 1)) {
        CellInfoRecord info{};
        GetActingCellInfo(&info);
        const bool inPort = info.siteRecord && info.siteRecord->type == kPortType;
        // Only a port on the command hex restricts these carriers: there the carrier must be in
        // the port's list. On other hexes they may be boarded freely.
        return !inPort || SiteListHolds(*info.siteRecord, carrier) ? 1 : 0;
    }
    if (carrierClass == 44 || (carrierClass == 51 && partyClass == 2)) {
        // Shoal terrain is enough by itself; port terrain also needs the carrier in the list of
        // the port on the command hex. Other terrain refuses.
        if (terrain != kShoalTerrain && terrain != kPortType)
            return 0;
        return terrain != kPortType || InCommandHexSite(carrier, kPortType);
    }
    if (carrierClass == 46 || carrierClass == 52)
        return terrain == kPortType && InCommandHexSite(carrier, kPortType);
    if (carrierClass == 9)
        return terrain == kAirportType && InCommandHexSite(carrier, kAirportType);
    return 1;
}

int IsAboard(const PartyRecord& holder, uint16_t party) {
    for (int i = 0; i < kMaxCargo; ++i) {
        if (holder.cargo[i] == party)
            return 1;
    }
    return 0;
}

// Applied by CanLoad only to a carrier standing on the command hex. Carriers found in a site's
// list skip it, which is how classes 46, 52 and 9 can still be boarded there.
int IsCarrierClass(uint16_t classCode) {
    return IsOneOf(classCode, {42, 43, 44, 18, 19, 51, 49, 45, 12, 13});
}

} // namespace

int CanBoardCarrier(uint16_t party, uint16_t carrier) {
    const PartyView boarder = ViewParty(party);
    const PartyView holder = ViewParty(carrier);
    if (!boarder || !holder || party == carrier || GetPartyNation(party) != GetPartyNation(carrier))
        return 0;
    if (!PlaceAllows(boarder, carrier, holder))
        return 0;
    // The cargo list has six places whatever the weapon claims.
    const int capacity = std::min<int>(holder.weapon->capacity, kMaxCargo);
    const int count = holder.record->cargoCount;
    // A full carrier still accepts a party already in its cargo. With capacity 4 and count 4, a
    // party aboard passes and a stranger is refused; count 5 refuses both.
    if (capacity == 0 || count > capacity || (count == capacity && !IsAboard(*holder.record, party)))
        return 0;
    const uint16_t carrierClass = holder.weapon->classCode;
    if (carrierClass == kFightingVehicleClass && boarder.weapon->classCode == kCivilianClass)
        return 0;
    // carriableBy is a bit set of carrier classes, so the boarder's weapon has the last word on
    // which classes may take it.
    return (boarder.weapon->carriableBy & BoardingFlagOfClass(carrierClass)) ? 1 : 0;
}

int CanLoad(uint16_t party) {
    if (!ViewParty(party))
        return 0;
    CellInfoRecord info{};
    GetActingCellInfo(&info);
    // The test for kNoIndex must come first, since the later terms use the party and its weapon
    // record.
    const int standing = info.party != kNoIndex && info.party != party &&
                         GetPartyNation(info.party) == GetPartyNation(party) &&
                         IsCarrierClass(info.weaponRecord->classCode) && CanBoardCarrier(party, info.party);
    const SiteRecord* site = info.siteRecord;
    // A usable carrier on the hex settles the answer as 1 before the site is looked at; without a
    // site the answer is whatever the hex gave.
    if (standing || !site || site->type == kNoIndex)
        return standing;
    const uint16_t type = site->type;
    if (!((type >= kCapitalType && type <= kAirportType) || type == kTunnelType || type == kFortressType))
        return 0;
    // At most 16 places are read whatever the capacity says: capacity 20 reads 16, capacity 6
    // reads 6. One carrier that can be boarded is enough.
    const int places = std::min<int>(site->capacity, 16);
    for (int i = 0; i < places; ++i) {
        if (CanBoardCarrier(party, site->parties[i]))
            return 1;
    }
    return 0;
}
