// Phase 3: parties short of machines inside friendly sites (or aboard a carrier stowed in one)
// buy replacements at the weapon's price.
#include "rules/replenish.h"

#include <algorithm>
#include <initializer_list>

#include "model/game_arenas.h"
#include "rules/cell_info.h"
#include "rules/economy_steps.h"
#include "rules/flow_flags.h"
#include "rules/hex_blink.h"
#include "rules/map_view.h"
#include "rules/mover_parties.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/replenish_dialog.h"
#include "rules/rule_constants.h"
#include "rules/turn_stats.h"

namespace {

// Refills weakened parties from their nation's funds. AutoReplenishParties goes through the
// mover's parties, has ReplenishableHere test weapon, place and stowing, and passes those that
// qualify to ReplenishParty. That function settles how many machines can be bought, asks the
// person in a single game, and only then changes spending, funds and strength. SiteAcceptsParty
// decides which kind of site takes which weapon.
constexpr uint16_t kReplenishedInSite = 0x02 | 0x04; // supply flags
constexpr uint16_t kSpecialSupply = 0x10;
constexpr uint16_t kCarriedIntoFortress = 0x20;      // carriable-by flags
constexpr uint16_t kMiddleCityType = 29;
constexpr uint16_t kTunnelType = 40;

int ClassIn(uint16_t targetClass, std::initializer_list<uint16_t> classes) {
    return std::find(classes.begin(), classes.end(), targetClass) != classes.end() ? 1 : 0;
}

// 1 when the cell at the party's hex shows a site of `nation`.
int StandsInOwnSite(const PartyRecord& party, int nation) {
    const CellRecord* cell = GetCellPtr(party.x, party.y);
    return cell && cell->siteOwner == nation ? 1 : 0;
}

// A party stowed itself qualifies at once. A carried one needs a stowed carrier and a site that
// would accept the party in its own right, so riding in a carrier does not get round the site's
// limits.
int ReplenishableHere(uint16_t party, const PartyView& view, int nation) {
    if (!(view.weapon->handling & kReplenishedInSite) || !StandsInOwnSite(*view.record, nation))
        return 0;
    if (view.record->status & kPartyStowed2)
        return 1;
    if (!(view.record->status & kPartyCarried))
        return 0;
    const PartyView carrier = ViewParty(view.record->carrier);
    // StandsInOwnSite has already found the cell at this hex, so its pointer is used without
    // another test.
    return carrier && (carrier.record->status & kPartyStowed2) &&
           SiteAcceptsParty(GetCellPtr(view.record->x, view.record->y)->site, party);
}

} // namespace

int SiteAcceptsParty(uint16_t site, uint16_t party) {
    const PartyView view = ViewParty(party);
    const SiteRecord* sites = GetSiteTable();
    if (!view || !sites || site >= kSiteCount)
        return 0;
    const WeaponRecord& weapon = *view.weapon;
    switch (sites[site].type) {
    case kCapitalType:
    case kLargeCityType:
    case kMiddleCityType:
    case kSmallCityType:
        // In cities the special supply flag admits a weapon of any target class; without it the
        // class must be in the list.
        return (weapon.handling & kSpecialSupply) ? 1 : ClassIn(weapon.targetClass, {1, 2, 5});
    case kPortType:
        return ClassIn(weapon.targetClass, {3, 4, 5});
    case kAirportType:
        return ClassIn(weapon.targetClass, {0, 1, 5});
    case kTunnelType:
        return weapon.targetClass == 2 ? 1 : 0;
    case kFortressType:
        return (weapon.carriableBy & kCarriedIntoFortress) ? 1 : 0;
    // Factories, bridges and missile bases end here and take no party, as does a free record,
    // whose type is kNoIndex.
    default:
        return 0;
    }
}

int ReplenishParty(uint16_t party) {
    const PartyView view = ViewParty(party);
    NationRecord* nation = view ? GetNationRecord(GetPartyNation(party)) : nullptr;
    if (!nation || view.record->strength >= kFullStrength)
        return 0;
    const WeaponRecord& weapon = *view.weapon;
    // Example: strength 4 and a refill limit of 3 give min(6, 3) = 3. At price 100 with funds of
    // 250, 3 machines cost 300, so the loop drops to 2 for 200.
    int add = std::min<int>(kFullStrength - view.record->strength, weapon.replenishMax);
    while (add > 0 && int32_t{weapon.price} * add > nation->funds)
        --add;
    // Reached when not even one machine can be paid for, or when the weapon's refill limit is 0.
    if (add <= 0)
        return 0;
    ReplenishRequest request{};
    request.party = party;
    request.strength = view.record->strength;
    request.machinesAdded = static_cast<uint16_t>(add);
    request.cost = int32_t{weapon.price} * add;
    // Only a game on this machine asks the person: no message carries the answer to the other
    // machines of a network game, so there every machine buys at once.
    if (IsSingleGame() && IsHumanNationKind(nation->controller)) {
        CenterViewOnHex(view.record->x, view.record->y, 1);
        BlinkHex(view.record->x, view.record->y, 1);
        request.fundsRemaining = nation->funds - request.cost;
        // While the computer is acting the dialog is not shown and nothing is bought. Nothing has
        // been charged yet, so a refusal leaves funds and strength unchanged.
        if (GetComputerActing() || !ShowReplenishDialog(request))
            return 0;
    }
    AddSpentFunds(GetPartyNation(party), request.cost);
    // The loop above kept the cost within the funds, so this cannot take them below zero.
    nation->funds -= request.cost;
    view.record->strength = static_cast<uint16_t>(view.record->strength + add);
    return 1;
}

void AutoReplenishParties() {
    ForEachMoverParty([](uint16_t party, const PartyView& view, int nation) {
        // The result of ReplenishParty is not used: a party that is refused or cannot be paid for
        // does not stop the ones after it.
        if (view.record->strength < kFullStrength && ReplenishableHere(party, view, nation))
            ReplenishParty(party);
    });
}
