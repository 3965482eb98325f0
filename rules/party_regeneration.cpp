// Phase 2: the nation on move's parties regain morale and are resupplied, aboard a carrier that
// can service them, inside a site, or from a supplier standing next to them.
#include <algorithm>

#include "model/game_arenas.h"
#include "rules/cell_info.h"
#include "rules/economy_steps.h"
#include "rules/exp_rank.h"
#include "rules/mover_parties.h"
#include "rules/party_supply.h"
#include "rules/rule_constants.h"

namespace {

// Weapon class codes.
constexpr uint16_t kAerialRefuellerClass = 10;
constexpr uint16_t kSupplyVehicleClass = 33;
constexpr uint16_t kCarrierClass = 42;
constexpr uint16_t kLightCarrierClass = 43;
constexpr uint16_t kSupplyShipClass = 47;
constexpr uint16_t kHeadquartersClass = 49;

// Supply flags (WeaponRecord::handling).
constexpr uint16_t kSuppliedByNeighbour = 0x04 | 0x08;
constexpr uint16_t kSpecialSupply = 0x10;

void RegainMorale(PartyRecord& party) {
    if (!(party.status & kPartyFought)) {
        const int morale = party.morale + GetPartyRankBase(party) / 10 + 8;
        party.morale = static_cast<uint16_t>(std::min<int>(morale, kFullMorale));
    }
    party.status = static_cast<uint16_t>(party.status & ~kPartyFought);
}

int ServicesCargo(const WeaponRecord& carrier) {
    return carrier.classCode == kCarrierClass || carrier.classCode == kLightCarrierClass ||
           carrier.classCode == kHeadquartersClass;
}

// 1 when a supplier of this weapon can resupply a party of `target`.
int CanSupply(const WeaponRecord& supplier, const WeaponRecord& target) {
    switch (supplier.classCode) {
    case kSupplyVehicleClass:
        return target.targetClass == 1 || target.targetClass == 2 ||
               (target.targetClass == 0 && (target.handling & kSpecialSupply));
    case kAerialRefuellerClass:
        return target.targetClass == 0;
    case kSupplyShipClass:
        return target.targetClass == 3 || target.targetClass == 4;
    default:
        return 0;
    }
}

// The first neighbour of the nation on move able to supply the party resupplies it from its stock,
// one unit of stock per refuelling; with no stock left, the party goes without.
void SupplyFromNeighbour(uint16_t party, const PartyRecord& record, const WeaponRecord& weapon, int nation) {
    CellInfoRecord around[6];
    GetNeighbourCellInfo(record.x, record.y, around);
    for (const CellInfoRecord& cell : around) {
        if (!cell.weaponRecord || GetPartyNation(cell.party) != nation || !CanSupply(*cell.weaponRecord, weapon))
            continue;
        const uint16_t stock = GetSupplyStock(cell.party);
        if (stock > 0 && RefillParty(party))
            SetSupplyStock(cell.party, static_cast<uint16_t>(stock - 1));
        return;
    }
}

void Resupply(uint16_t party, int nation) {
    const PartyView view = ViewParty(party);
    const PartyRecord& record = *view.record;
    if (record.status & kPartyCarried) {
        const PartyView carrier = ViewParty(record.carrier);
        if (carrier) {
            if (ServicesCargo(*carrier.weapon))
                RefillParty(party);
            return;
        }
    }
    if (record.status & (kPartyStowed | kPartyStowed2))
        RefillParty(party);
    else if (view.weapon->handling & kSuppliedByNeighbour)
        SupplyFromNeighbour(party, record, *view.weapon, nation);
}

} // namespace

void RegenerateParties() {
    ForEachMoverParty([](uint16_t party, const PartyView& view, int nation) {
        RegainMorale(*view.record);
        Resupply(party, nation);
    });
}
