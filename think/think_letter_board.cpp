// Letter I: a party that can be carried boards the nearest own carrier that can take it where
// the carrier stands: on the map, or inside an own port or airport.
#include "rules/move_range.h"
#include "think/think_letter_handlers.h"
#include "think/think_letter_tools.h"
#include "think/think_search.h"
#include "think/think_state.h"
#include "think/think_targets.h"

namespace {

constexpr uint16_t kCarriableMask = 0x0FDF;

// An own party other than the mover with a free cargo place.
const WeaponRecord* OwnCarrierWithRoom(uint16_t u) {
    const WeaponRecord* weapon = FindPartyWeapon(u);
    if (!weapon || !IsOwnParty(u) || u == GetThinkState().cursor || !HasFreeCargoSlot(*FindUsedParty(u), *weapon))
        return nullptr;
    return weapon;
}

// A carrier standing on the map at a hex of `terrain` takes a mover of `flags`.
bool TakesOnMap(const WeaponRecord& carrier, uint16_t terrain, uint16_t flags) {
    if (carrier.categoryGroup == kCarrierGroup) {
        if (terrain == kPortType)
            return false;
        return carrier.classCode == 42 ? (flags & 0x01) : (flags & 0x10);
    }
    return carrier.classCode == 44 && terrain == kShoalTerrain && (flags & 0x08);
}

// A carrier inside a site of `terrain` takes a mover of `flags`.
bool TakesInSite(const WeaponRecord& carrier, uint16_t terrain, uint16_t flags) {
    if (carrier.categoryGroup != kCarrierGroup && carrier.categoryGroup != kTransportGroup)
        return false;
    if (terrain == kAirportType)
        return carrier.classCode == 9 && (flags & 0x04);
    if (terrain != kPortType)
        return false;
    switch (carrier.classCode) {
    case 42:
        return flags & 0x01;
    case 43:
        return flags & 0x10;
    case 44:
        return flags & 0x08;
    case 46:
        return flags & 0x02;
    default:
        return false;
    }
}

// The carrier the mover could board at (x, y), kNoIndex for none.
uint16_t CarrierAt(int x, int y, uint16_t flags) {
    const CellRecord& cell = LetterCell(x, y);
    const uint16_t there = PartyAt(x, y);
    if (const WeaponRecord* carrier = OwnCarrierWithRoom(there); carrier && TakesOnMap(*carrier, cell.terrain, flags))
        return there;
    const SiteRecord* site = SiteAt(x, y);
    if (!site || cell.siteOwner != GetThinkState().nation)
        return kNoIndex;
    for (int i = 0; i < 16 && i < site->capacity; ++i) {
        const uint16_t u = site->parties[i];
        if (const WeaponRecord* carrier = OwnCarrierWithRoom(u); carrier && TakesInSite(*carrier, cell.terrain, flags))
            return u;
    }
    return kNoIndex;
}

} // namespace

int ThinkLetterI() {
    const PartyRecord& party = ThinkParty();
    const uint16_t flags = ThinkWeapon().carriableBy;
    if ((party.status & kPartyCarried) || !(flags & kCarriableMask))
        return 0;
    RunOwnSearch(GetThinkMovePoints(party, ThinkWeapon()));
    for (int y = 0; y < kMapGrid; ++y) {
        for (int x = 0; x < kMapGrid; ++x) {
            ReachCellRecord& cell = ThinkCell(x, y);
            if (Result(cell) != kReachYes)
                continue;
            const uint16_t carrier = CarrierAt(x, y, flags);
            if (carrier == kNoIndex)
                continue;
            Score(cell) = GoalScore(party.x, party.y, x, y);
            Cost(cell) = carrier;
        }
    }
    int x = 0;
    int y = 0;
    if (!PickBestHex(kReachYes, 1, &x, &y))
        return 0;
    // The cost word holds the carrier's index only where a carrier was found; check it anyway.
    const uint16_t carrier = Cost(ThinkCell(x, y));
    return IsOwnParty(carrier) ? IssueLoadOrder(1, x, y, carrier) : 0;
}
