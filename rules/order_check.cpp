// What an order must satisfy before it runs: every field in range and its party able to act.
// Orders come from the computer player, from peers and from files, so nothing in them is used
// as an index before this test.
#include "model/game_arenas.h"
#include "rules/cell_info.h"
#include "rules/command_state.h"
#include "rules/flow_flags.h"
#include "rules/hex_geometry.h"
#include "rules/orders.h"

namespace {

// The unsigned words widen to int for the compare, so a coordinate cannot be negative and one
// bound on each axis is enough: on a map of size 40, 39 passes and 40 fails.
bool OnMap(uint16_t x, uint16_t y) {
    const int size = GetMapSize();
    return x < size && y < size;
}

// A hex the order may leave as "none" (255, 255).
bool OnMapOrNone(uint16_t x, uint16_t y) {
    // Both words must be kOffMap together; a pair with just one of them set so is neither a hex
    // nor "none" and fails.
    return OnMap(x, y) || (x == kOffMap && y == kOffMap);
}

bool IsPartyIndexOrNone(uint16_t party) {
    return party < kPartyCount || party == kNoIndex;
}

// These are the types for which RunPartyOrder ends by clicking the target hex, so "none" cannot be
// let through for them.
bool NeedsTargetHex(uint16_t type) {
    return type == kOrderBattle || type == kOrderMerge || type == kOrderLoad || type == kOrderDestroy ||
           type == kOrderFire;
}

} // namespace

// The result is an int so that -1 stays apart from the order types; put into the record's 16-bit
// type untested, it would become 65535.
int OrderTypeForPending(uint32_t pending) {
    switch (pending) {
    case kNoCommand: return kOrderMove;
    case kTransformCommand: return kOrderTransform;
    case kLoadoutCommand: return kOrderLoadout;
    case kBattleCommand: return kOrderBattle;
    case kFireCommand: return kOrderFire;
    case kOccupyCommand: return kOrderOccupy;
    case kDestroyCommand: return kOrderDestroy;
    case kRepairCommand: return kOrderRepair;
    case kMergeCommand: return kOrderMerge;
    case kStoreCommand: return kOrderStore;
    case kLoadCommand: return kOrderLoad;
    default: return -1;
    }
}

// The tests run in a fixed order because each makes the next one possible: the header before its
// nation, the party index before its record. The first failure decides the text returned.
const char* CheckOrder(const OrderRecord& order) {
    const MapHeader* header = GetMapHeader();
    if (!header)
        return "no game is loaded";
    if (order.type >= kReplayOrderTypeCount)
        return "unknown order type";
    if (header->nationOnMove < 1 || header->nationOnMove > kNationCount)
        return "no nation is on move";
    // An end of phase carries kNoIndex as its party, so it must leave before the party tests,
    // which would refuse it.
    if (order.type == kOrderEndPhase)
        return nullptr;
    if (order.party >= kPartyCount)
        return "party index out of range";
    const PartyView party = ViewParty(order.party);
    if (!party)
        return "party slot is free";
    if (GetPartyNation(order.party) != header->nationOnMove)
        return "party is not of the nation on move";
    if (!OnMap(party.record->x, party.record->y))
        return "party is not on the map";
    if (party.record->status & (kPartyActed | kPartyHeld | kPartyDisabled))
        return "party cannot act now";
    if ((party.record->munitionFlags & 1) && !IsComputerActing())
        return "a munition flies only while the computer acts";
    // RunPartyOrder takes any nonzero flag as a move, while the next test looks for exactly 1; a 2
    // would move without a checked destination.
    if (order.hasDestination > 1)
        return "destination flag out of range";
    // A plain move goes to its destination without looking at the flag, so its hex is tested even
    // when the flag is 0.
    const bool needsDestination = order.type == kOrderMove || order.hasDestination == 1;
    if (needsDestination ? !OnMap(order.destX, order.destY) : !OnMapOrNone(order.destX, order.destY))
        return "destination hex out of range";
    if (NeedsTargetHex(order.type) ? !OnMap(order.targetX, order.targetY)
                                   : !OnMapOrNone(order.targetX, order.targetY))
        return "target hex out of range";
    if (!IsPartyIndexOrNone(order.carrier) || !IsPartyIndexOrNone(order.carrierOfParty))
        return "carrier index out of range";
    if (order.where > kOrderCarriedInSite)
        return "party place out of range";
    // The value is slot + 1: 0 means none, and 1 to 4 become slots 0 to 3 when ReplayOrder
    // subtracts 1.
    if (order.armament > 4)
        return "armament slot out of range";
    return nullptr;
}
