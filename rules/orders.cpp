// Orders drive the move state machine and press the command buttons exactly as a person's clicks
// would. After every stage the order checks that its party is still the acting one in the state
// the next stage needs; a party that dropped out (a walk stopped by an enemy, a refused pick, a
// battle that destroyed it) ends the order there.
#include "rules/orders.h"

#include "model/game_arenas.h"
#include "rules/battle_seed.h"
#include "rules/think_armament.h"
#include "rules/command_buttons.h"
#include "rules/command_state.h"
#include "rules/continue_game.h"
#include "rules/current_hex.h"
#include "rules/flow_flags.h"
#include "rules/map_redraw.h"
#include "rules/move_acting.h"
#include "rules/move_range.h"
#include "rules/move_state.h"
#include "rules/nation_predicates.h"
#include "rules/net_mode.h"
#include "rules/order_send.h"
#include "rules/party_range.h"
#include "rules/think_window_close.h"
#include "rules/turn_flow.h"

namespace {

OrderRecord current = MakeOrder(kNoIndex, kOrderEndPhase);
int replaying = 0;
int replayAtBuilding = 0;

// The command button each order type presses (its control id - 20040).
int ButtonForOrder(uint16_t type) {
    switch (type) {
    case kOrderBattle: return kBattleCommand;
    case kOrderMerge: return kMergeCommand;
    case kOrderOccupy: return kOccupyCommand;
    case kOrderStore: return kStoreCommand;
    case kOrderLoad: return kLoadCommand;
    case kOrderDestroy: return kDestroyCommand;
    case kOrderFire: return kFireCommand;
    case kOrderRepair: return kRepairCommand;
    case kOrderTransform: return kTransformCommand;
    case kOrderLoadout: return kLoadoutCommand;
    default: return 0;
    }
}

bool StillActing(const OrderRecord& order, uint32_t selection) {
    const CommandState& state = GetCommandState();
    return state.selection == selection && state.actingParty == order.party;
}

// Makes the hex current and clicks it with the party standing there, in state 1 or state 2.
int ClickHex(int x, int y, bool confirm) {
    SetCurrentHex(x, y, 0);
    const uint16_t there = PartyAtHex(x, y);
    return confirm ? ConfirmMoveTarget(there, x, y) : SelectMoveTarget(there, x, y);
}

// The move to the order's destination: state 2 with the order's party still acting.
bool MoveToDestination(const OrderRecord& order) {
    ClickHex(order.destX, order.destY, false);
    return StillActing(order, kSelectDestination);
}

void PressForOrder(const OrderRecord& order) {
    if (order.type == kOrderLoad)
        GetCommandState().targetParty = order.carrier;
    PressCommandButton(ButtonForOrder(order.type));
}

void RunPartyOrder(const OrderRecord& order) {
    ResetMoveState(0);
    const PartyRecord& party = GetPartyTable()[order.party];
    const int x = party.x;
    const int y = party.y;
    SetCurrentHex(x, y, 0);
    if (!SelectMoveParty(order.party, x, y))
        return;
    CalcPartyMoveRange(order.party, x, y);
    switch (order.type) {
    case kOrderMove:
        if (MoveToDestination(order))
            ConfirmMoveTarget(order.party, order.destX, order.destY);
        return;
    case kOrderBattle:
    case kOrderMerge:
    case kOrderDestroy:
    case kOrderLoad:
        if (order.hasDestination) {
            if (!MoveToDestination(order))
                return;
            PressForOrder(order);
            if (StillActing(order, kSelectDestination))
                ClickHex(order.targetX, order.targetY, true);
        } else {
            PressForOrder(order);
            if (StillActing(order, kSelectParty))
                ClickHex(order.targetX, order.targetY, false);
        }
        return;
    case kOrderFire:
        PressForOrder(order);
        if (StillActing(order, kSelectParty))
            ClickHex(order.targetX, order.targetY, false);
        return;
    default: // occupy, repair, store: the command acts at once
        if (order.hasDestination && !MoveToDestination(order))
            return;
        PressForOrder(order);
        // A command that could not act there leaves the party standing at the destination: the
        // click on it confirms the move (a landing craft beaching on a shoal has no site to enter).
        if (StillActing(order, kSelectDestination))
            ClickHex(order.destX, order.destY, true);
        return;
    }
}

void RunEndOfPhase() {
    if (IsSingleGame()) {
        CloseThinkProgressWindow();
        AdvancePhase();
    } else if (IsSingleOrHost()) {
        AdvancePhaseAndSend();
        CloseThinkProgressWindow();
    }
    SetComputerActing(0);
    SendContinueGame();
}

// Runs a checked order.
void RunOrder(OrderRecord& order) {
    current = order;
    if (order.type == kOrderEndPhase) {
        RunEndOfPhase();
        return;
    }
    RunPartyOrder(order);
    // The armament this machine fired travels with the order; a replaying machine fires the same.
    if (order.type == kOrderBattle || order.type == kOrderFire) {
        const uint16_t slot = GetThinkArmament();
        order.armament = slot < 4 ? slot + 1u : 0u;
    }
    // An order that ended before its party committed gives the pick back, as cancel would.
    for (int step = 0; step < 3 && GetCommandState().selection != kSelectNothing; ++step) {
        if (!CancelMoveStep())
            break;
    }
    order.seed = GetBattleSeed();
    current.seed = order.seed;
    ClearReachGrid(GetReachGrid());
}

} // namespace

int ExecuteOrder(OrderRecord* order) {
    const MapHeader* header = GetMapHeader();
    if (!order || !header || (header->phase != kPhaseMunitions && header->phase != kPhaseAction))
        return 0;
    if (order->type >= kOrderTypeCount) {
        RedrawViewMap();
        return 0;
    }
    if (CheckOrder(*order))
        return 0;
    const NationRecord* onMove = GetNationRecord(header->nationOnMove);
    const bool relay = IsNetHost() && onMove && onMove->controller == kControllerComputer;
    RunOrder(*order);
    if (relay) {
        SendOrderRecord(*order);
        SendGameOverIfSet();
    }
    ResetMoveState(1);
    RedrawViewMap();
    return 1;
}

int ReplayOrder(const OrderRecord& order, bool atBuilding) {
    if (CheckOrder(order))
        return 0;
    OrderRecord replayed = order;
    // Every order carries the seed its machine drew with, a stopped move's encounter included.
    SetBattleSeed(order.seed);
    if (order.armament != 0)
        SetThinkArmament(static_cast<uint16_t>(order.armament - 1));
    if (order.type == kOrderMove || order.type == kOrderOccupy || order.type == kOrderRepair)
        GetCommandState().answer = order.answer;
    replaying = 1;
    replayAtBuilding = atBuilding ? 1 : 0;
    RunOrder(replayed);
    replaying = 0;
    replayAtBuilding = 0;
    ResetMoveState(1);
    RedrawViewMap();
    return 1;
}

int IsReplayingOrder() {
    return replaying;
}

int ReplayFiresAtBuilding() {
    return replayAtBuilding;
}

void EndPhaseOrder() {
    OrderRecord order = MakeOrder(kNoIndex, kOrderEndPhase);
    ExecuteOrder(&order);
}

const OrderRecord& GetCurrentOrder() {
    return current;
}
