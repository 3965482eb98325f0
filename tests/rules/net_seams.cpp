// Test answers of the network layer: the mode and slot this machine has, the busy state, and a
// log line for every relay of an order, phase, purchase or label. The network layer's own tests
// link the rule seams without this file.
#include <string>

#include "rules/label_relay.h"
#include "rules/net_mode.h"
#include "rules/order_relay.h"
#include "rules/order_send.h"
#include "rules/own_nation.h"
#include "rules/phase_relay.h"
#include "rules/production_relay.h"
#include "tests/rules/rule_seams.h"

namespace {
void Log(const std::string& call) {
    Seams().calls.push_back(call);
}
std::string LabelRelayText(int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
                           const LabelHex* hex, int last) {
    return std::to_string(kind) + " " + std::to_string(label) + " " + std::to_string(target) + " '" +
           (comment ? comment : "") + "' " + std::to_string(terrain) + " " +
           (hex ? std::to_string(hex->x) + "," + std::to_string(hex->y) : "none") + " " + std::to_string(last);
}
} // namespace

int IsSingleGame() {
    return Seams().singleGame;
}
int IsSingleOrHost() {
    return Seams().singleOrHost;
}
int GetOwnPlayerNo() {
    return Seams().ownPlayerNo;
}
int IsNetBusy() {
    return Seams().netBusy;
}
void RelayPhaseChange(int nation, int phase, int turn) {
    Log("relay change " + std::to_string(nation) + " " + std::to_string(phase) + " " + std::to_string(turn));
}
void RelayPhaseEnd(int nation, int phase) {
    Log("relay end " + std::to_string(nation) + " " + std::to_string(phase));
}

void RelayOrder() {
    Log("relay order");
}

void SendOrderRecord(const OrderRecord& order) {
    Log("send order " + std::to_string(order.type) + " " + std::to_string(order.party));
}

void RelayLabel(int kind, int label, uint16_t target, const char* comment, uint16_t terrain, const LabelHex* hex,
                int last) {
    Log("relay label " + LabelRelayText(kind, label, target, comment, terrain, hex, last));
}
void RelayLabelRequest(int kind, int label, uint16_t target, const char* comment, uint16_t terrain,
                       const LabelHex* hex, int last) {
    Log("request label " + LabelRelayText(kind, label, target, comment, terrain, hex, last));
}

void RelayProduction(int nation, uint16_t site, uint16_t weapon) {
    Log("relay production " + std::to_string(nation) + " " + std::to_string(site) + " " + std::to_string(weapon));
}
void RelayProductionRequest(int nation, uint16_t site, uint16_t weapon) {
    Log("request production " + std::to_string(nation) + " " + std::to_string(site) + " " + std::to_string(weapon));
}

// The slot's nation: player slot s plays nation s + 1.
int GetOwnNationIndex() {
    return Seams().singleGame ? 255 : Seams().ownPlayerNo;
}
