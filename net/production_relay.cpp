/*
 * Places bought parties and keeps the machines of a network game in step about them. A request is
 * checked against the nation's controller, placed, charged and then announced; a machine receiving
 * the announcement repeats the purchase through the same PlaceProducedParty, unless the nation is
 * a human one there.
 */
#include "net/production_relay.h"

#include <cstring>

#include "model/game_arenas.h"
#include "net/busy_state.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/production.h"
#include "rules/production_relay.h"
#include "rules/turn_stats.h"

namespace {

// Payload bytes 16 to 27 are copied straight over this struct, so the order and width of its
// fields are the message layout.
struct Purchase {
    int32_t site;
    int32_t weapon;
    int32_t nation;
};
Purchase ReadPurchase(const NetEvent& event) {
    Purchase purchase;
    std::memcpy(&purchase, event.payload.data() + 16, sizeof purchase);
    return purchase;
}

// Runs before the fields are narrowed: a weapon of 0x10001 would otherwise become 1 in the cast to
// uint16_t.
bool InRange(const Purchase& p) {
    return p.nation >= 1 && p.nation <= kNationCount && p.site >= 0 && p.site < kSiteCount && p.weapon >= 0 &&
           p.weapon <= 0xFFFF;
}

void Relay(int32_t id, int nation, uint16_t site, uint16_t weapon) {
    if (NetGame* game = GetNetGame(); game && !IsSingleGame()) game->SendProduction(id, nation, site, weapon);
}

} // namespace

uint16_t PlaceProducedParty(int nation, uint16_t site, uint16_t weapon) {
    const int32_t cost = NationProductionCost(nation, weapon);
    const uint16_t party = PlacePurchasedParty(nation, site, weapon, kBoughtPartyStatus);
    NationRecord* record = GetNationRecord(nation);
    // A failed placement returns before the funds or the spending total change.
    if (party == kNoIndex || !record) return kNoIndex;
    record->funds -= cost;
    AddSpentFunds(nation, cost);
    return party;
}

void RelayProduction(int nation, uint16_t site, uint16_t weapon) { Relay(TKCMSG_PRODUCTION, nation, site, weapon); }

void RelayProductionRequest(int nation, uint16_t site, uint16_t weapon) {
    Relay(TKCMSG_PRODUCTION_REQUEST, nation, site, weapon);
}

void OnProduction(const NetEvent& event) {
    const Purchase p = ReadPurchase(event);
    if (!InRange(p) || IsHumanNation(p.nation)) return;  // the buyer placed it already
    SetBusyBit(kBusyNetApply, 1);
    PlaceProducedParty(p.nation, static_cast<uint16_t>(p.site), static_cast<uint16_t>(p.weapon));
    SetBusyBit(kBusyNetApply, 0);
}

void OnProductionRequest(const NetEvent& event) {
    const Purchase p = ReadPurchase(event);
    const NationRecord* record = InRange(p) ? GetNationRecord(p.nation) : nullptr;
    // The nation must be controlled by the network slot in event.argument: for argument 2 the
    // controller has to be kControllerNetSlot0 + 2.
    if (!record || record->controller != kControllerNetSlot0 + event.argument) return;
    SetBusyBit(kBusyNetApply, 1);
    const auto site = static_cast<uint16_t>(p.site);
    const auto weapon = static_cast<uint16_t>(p.weapon);
    // Only a purchase that was placed here is announced.
    if (PlaceProducedParty(p.nation, site, weapon) != kNoIndex) RelayProduction(p.nation, site, weapon);
    SetBusyBit(kBusyNetApply, 0);
}
