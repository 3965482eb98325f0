/*
 * Routes each relay message the game receives to the function that acts on it.
 * InstallRelayHandlers fills the manager's event table, and from then on control reaches the
 * handlers through that table. It installs request handlers and their counterparts alike, without
 * testing whether this machine is host or joiner.
 */
#include "net/relay_events.h"

#include "net/busy_state.h"
#include "net/label_relay.h"
#include "net/order_relay.h"
#include "net/phase_relay.h"
#include "net/production_relay.h"
#include "rules/game_over.h"

void InstallRelayHandlers(NetGame& game) {
    // The two lambdas adapt events to functions with other parameters; here a nonzero value
    // becomes true.
    game.SetEventHandler(TKCMSG_BUSY_STATE, [](const NetEvent& e) { OnBusyState(e.argument, e.value != 0); });
    game.SetEventHandler(TKCMSG_GAME_OVER, [](const NetEvent&) { MarkGameOver(); });
    game.SetEventHandler(TKCMSG_PHASE_CHANGE, OnPhaseChange);
    game.SetEventHandler(TKCMSG_PHASE_END, OnPhaseEnd);
    game.SetEventHandler(TKCMSG_ORDER, OnOrder);
    game.SetEventHandler(TKCMSG_ORDER_REQUEST, OnOrderRequest);
    game.SetEventHandler(TKCMSG_PRODUCTION, OnProduction);
    game.SetEventHandler(TKCMSG_PRODUCTION_REQUEST, OnProductionRequest);
    game.SetEventHandler(TKCMSG_THINK_ORDER, OnThinkOrder);
    game.SetEventHandler(TKCMSG_LABEL, OnLabel);
    game.SetEventHandler(TKCMSG_LABEL_REQUEST, OnLabelRequest);
}
