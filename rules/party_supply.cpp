/*
 * Refills a party from its weapon's loadout, and reads or writes the one ammunition word that
 * serves as its supply stock. Each entry point resolves the party through ViewParty and works
 * directly on the record behind the view, so changes take effect at once.
 */
#include "rules/party_supply.h"

#include "rules/cell_info.h"
#include "rules/weapon_access.h"

namespace {

constexpr uint16_t kSupplyArmamentKind = 8;

// Index 0 to 3 of the weapon's first armament of kind 8; -1 when it has none.
int SupplyArmament(const WeaponRecord& weapon) {
    for (int j = 0; j < 4; ++j) {
        if (weapon.armaments[j].kind == kSupplyArmamentKind)
            return j;
    }
    return -1;
}

} // namespace

int RefillParty(uint16_t party) {
    const PartyView view = ViewParty(party);
    if (!view)
        return 0;
    const LoadoutRecord* loadout = FindLoadout(view.weapon, view.record->loadout);
    if (!loadout)
        return 0;
    // Compared before the fuel is overwritten below. With capacity 50, fuel 30 answers 1 and fuel
    // 50 answers 0, even if ammunition was topped up.
    const int raised = view.record->fuel < loadout->fuel ? 1 : 0;
    view.record->fuel = loadout->fuel;
    for (int j = 0; j < 4; ++j)
        view.record->ammo[j] = loadout->ammo[j];
    return raised;
}

uint16_t GetSupplyStock(uint16_t party) {
    const PartyView view = ViewParty(party);
    const int j = view ? SupplyArmament(*view.weapon) : -1;
    return j < 0 ? uint16_t{0} : view.record->ammo[j];
}

void SetSupplyStock(uint16_t party, uint16_t value) {
    const PartyView view = ViewParty(party);
    const int j = view ? SupplyArmament(*view.weapon) : -1;
    if (j >= 0)
        view.record->ammo[j] = value;
}
