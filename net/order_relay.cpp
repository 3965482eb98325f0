/*
 * Carries orders between the machines of a network game. A person's command is packed from the
 * command state: the host sends it to its peers, while a joiner sends a request that the host
 * checks, replays and only then sends on. A computer's order travels as a whole serialized record
 * instead. Replays run with a busy bit set, and each handler ends a replay by calling
 * SendGameOverIfSet, so the end of the game is announced after the order that caused it.
 */
#include "net/order_relay.h"

#include <cstring>

#include "model/game_arenas.h"
#include "net/busy_state.h"
#include "rules/battle_seed.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/order_relay.h"
#include "rules/order_send.h"
#include "rules/orders.h"
#include "rules/think_armament.h"
#include "rules/turn_flow.h"

namespace {

// Keeps the low 8 bits only, though the result is 16 bits wide: 0x0305 becomes 5.
uint16_t Low16(uint32_t word) { return static_cast<uint16_t>(word & 0xFF); }

// What the person's dialogs chose: the armament a battle or fire fired, the pack a change of
// armament took (each + 1; 0 for other commands).
RelayChoices ChoicesOfCommand(const CommandState& state) {
    RelayChoices choices{};
    if (state.pending == kBattleCommand || state.pending == kFireCommand) {
        // Slots 0 to 3 travel as 1 to 4, so that 0 can mean none; slot 2 is sent as 3, and a slot
        // of 4 or more as 0.
        const uint16_t slot = GetThinkArmament();
        choices.armament = slot < 4 ? slot + 1 : 0;
    }
    // The pack is read from the party itself, so the change of armament must already have been
    // carried out when this runs.
    const PartyRecord* parties = GetPartyTable();
    if (state.pending == kLoadoutCommand && parties && state.actingParty < kPartyCount)
        choices.pack = parties[state.actingParty].loadout + 1;
    return choices;
}

bool ComputerPlays(int nation) {
    const NationRecord* record = GetNationRecord(nation);
    return record && record->controller == kControllerComputer;
}

// The relay record and the armament of a relay message's payload.
struct ReceivedOrder {
    OrderRelayRecord record;
    RelayChoices choices;
};
// The payload must hold the whole message, 16 + 34 = 50 bytes. Copying the parts out avoids
// reading structures in place from a byte buffer.
ReceivedOrder ReadOrder(const NetEvent& event) {
    ReceivedOrder order{};
    RelayHead head;
    std::memcpy(&head, event.payload.data(), sizeof head);
    std::memcpy(&order.record, event.payload.data() + sizeof head, sizeof order.record);
    order.choices = head.choices;
    return order;
}

// Replays an order with the busy bit around it (so the host's idle step waits for its end);
// 1 when the rules ran it.
int Replay(const OrderRecord& order, bool atBuilding) {
    SetBusyBit(kBusyReplay, 1);
    const int ran = ReplayOrder(order, atBuilding);
    SetBusyBit(kBusyReplay, 0);
    return ran;
}

// 1 when the host may replay `record` as the order of the joiner in `slot`: its nation is on
// move, in the munition or action phase, and played by that slot.
bool MayActFor(const OrderRelayRecord& record, int slot) {
    // The slot is that of the sender, not one named in the record. A request from slot 2 passes
    // only if the nation's controller is kControllerNetSlot0 + 2.
    const MapHeader* header = GetMapHeader();
    const NationRecord* nation = GetNationRecord(record.nation);
    return header && nation && record.nation == header->nationOnMove &&
           (header->phase == kPhaseMunitions || header->phase == kPhaseAction) &&
           nation->controller == kControllerNetSlot0 + slot;
}

bool ReplayRelayed(const ReceivedOrder& received) {
    const std::optional<OrderRecord> order = OrderFromRelay(received.record, received.choices);
    if (!order) return false;
    // A fire command that names no target party is aimed at a building.
    const bool atBuilding = received.record.command == kFireCommand && received.record.targetParty == kNoIndex;
    return Replay(*order, atBuilding) == 1;
}

} // namespace

OrderRelayRecord PackOrderRelayRecord(const CommandState& state, uint32_t battleSeed) {
    OrderRelayRecord record{};
    record.party = state.actingParty;
    record.nation = state.actingNation;
    record.sourceX = state.sourceX;
    record.sourceY = state.sourceY;
    // The names cross here: the state's target hex becomes the record's current hex, while the
    // record's target hex below takes the target party's position. OrderFromRelay reads the latter
    // and the after hex.
    record.currentX = state.targetX;
    record.currentY = state.targetY;
    record.afterX = state.afterX;
    record.afterY = state.afterY;
    record.selection = Low16(state.selection);
    record.command = Low16(state.pending);
    record.targetParty = state.targetParty;
    record.targetNation = state.targetNation;
    record.targetX = state.targetPartyX;
    record.targetY = state.targetPartyY;
    record.answer = state.answer;
    record.battleSeed = battleSeed;
    return record;
}

std::optional<OrderRecord> OrderFromRelay(const OrderRelayRecord& record, const RelayChoices& choices) {
    const int type = OrderTypeForPending(record.command);
    const PartyRecord* parties = GetPartyTable();
    // A change of armament must name a pack, because 0 would wrap to 65535 when the 1 is taken off
    // below.
    if (type < 0 || !parties || record.party >= kPartyCount || choices.armament < 0 || choices.armament > 4 ||
        choices.pack < 0 || choices.pack > 4 || (type == kOrderLoadout && choices.pack == 0))
        return std::nullopt;
    const PartyRecord& party = parties[record.party];
    OrderRecord order = MakeOrder(record.party, static_cast<uint16_t>(type));
    // Compares with the party's place on this machine, so it must run before the replay moves the
    // party. A party at 5, 7 with after hex 5, 7 gets no destination; with 6, 7 it gets one.
    order.hasDestination = party.x == record.afterX && party.y == record.afterY ? 0 : 1;
    order.destX = record.afterX;
    order.destY = record.afterY;
    // A load names no target hex: its carrier stands where the party ended.
    const bool loadHere = type == kOrderLoad && record.targetX == kOffMap;
    order.targetX = loadHere ? record.afterX : record.targetX;
    order.targetY = loadHere ? record.afterY : record.targetY;
    order.carrier = record.targetParty;
    // The pack loses its added 1 here, so 3 becomes answer 2, whereas the armament below keeps its
    // own and 0 still means none.
    order.answer = type == kOrderLoadout ? static_cast<uint16_t>(choices.pack - 1) : record.answer;
    order.seed = record.battleSeed;
    order.armament = static_cast<uint32_t>(choices.armament);
    return order;
}

int SendOrderFromHost(const OrderRelayRecord& record, const RelayChoices& choices) {
    NetGame* game = GetNetGame();
    if (!game || ComputerPlays(record.nation)) return 0;
    // The send answers 0 on success, which is turned into 1 for the caller.
    const int sent = game->SendOrder(TKCMSG_ORDER, record, choices) == 0;
    SendGameOverIfSet();
    return sent ? 1 : 0;
}

void RelayOrder() {
    SetBusyBit(kBusyOwnRelay, 1);
    NetGame* game = GetNetGame();
    // A replayed order is not relayed from here: OnOrderRequest sends a joiner's order on itself,
    // and a second send would make the peers run it twice.
    if (!IsSingleGame() && !IsReplayingOrder() && game) {
        const CommandState& state = GetCommandState();
        const OrderRelayRecord record = PackOrderRelayRecord(state, GetBattleSeed());
        if (IsSingleOrHost())
            SendOrderFromHost(record, ChoicesOfCommand(state));
        else if (IsHumanNation(record.nation))
            game->SendOrder(TKCMSG_ORDER_REQUEST, record, ChoicesOfCommand(state));
    }
    SetBusyBit(kBusyOwnRelay, 0);
}

void SendOrderRecord(const OrderRecord& order) {
    NetGame* game = GetNetGame();
    const MapHeader* header = GetMapHeader();
    // Only a computer nation's orders leave this way. A person's go through RelayOrder, so no
    // order is sent in both forms.
    if (IsSingleGame() || !game || !header || !ComputerPlays(header->nationOnMove)) return;
    uint8_t bytes[kOrderRecordSize];
    SerializeOrder(order, bytes);
    game->SendThinkOrder(bytes);
}

void OnOrder(const NetEvent& event) {
    const ReceivedOrder received = ReadOrder(event);
    // The host's message also reaches the joiner that asked for the order, and running it again
    // would double its effect.
    if (IsHumanNation(received.record.nation)) return;  // it ran here already
    ReplayRelayed(received);
    SendGameOverIfSet();
}

void OnOrderRequest(const NetEvent& event) {
    const ReceivedOrder received = ReadOrder(event);
    if (!MayActFor(received.record, event.argument)) return;
    // Sent on only when the rules ran it here, so the peers do not repeat an order the host
    // refused.
    if (ReplayRelayed(received)) SendOrderFromHost(received.record, received.choices);
    SendGameOverIfSet();
}

void OnThinkOrder(const NetEvent& event) {
    const MapHeader* header = GetMapHeader();
    if (!header || !ComputerPlays(header->nationOnMove)) return;
    // The pointer slots of the wire form are rebuilt from the indices by the order path itself.
    Replay(ParseOrder(event.payload.data() + sizeof(RelayHead)), false);
    SendGameOverIfSet();
}
