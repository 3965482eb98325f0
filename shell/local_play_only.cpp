// This build has no network play yet: every game is played on this machine, which is its own
// host and holds player slot 0, and no other machine is ever busy. The network layer replaces
// these answers with its own.
#include "rules/net_mode.h"
#include "rules/label_relay.h"
#include "rules/order_relay.h"
#include "rules/order_send.h"
#include "rules/own_nation.h"
#include "rules/phase_relay.h"
#include "rules/production_relay.h"

int IsSingleGame() { return 1; }
int IsSingleOrHost() { return 1; }
int GetOwnPlayerNo() { return 0; }
int GetOwnNationIndex() { return 255; }
int IsNetBusy() { return 0; }

// Nothing is sent to other machines.
void RelayOrder() {}
void SendOrderRecord(const OrderRecord&) {}
void RelayPhaseChange(int, int, int) {}
void RelayPhaseEnd(int, int) {}
void RelayProduction(int, uint16_t, uint16_t) {}
void RelayProductionRequest(int, uint16_t, uint16_t) {}
void RelayLabel(int, int, uint16_t, const char*, uint16_t, const LabelHex*, int) {}
void RelayLabelRequest(int, int, uint16_t, const char*, uint16_t, const LabelHex*, int) {}
