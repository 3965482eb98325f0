// Test answers of the calls that labels and production make: the refusal box, the relay of
// labels and purchases to the peers, and this machine's nation in a network game.
#include <string>

#include "rules/label_relay.h"
#include "rules/own_nation.h"
#include "rules/production_relay.h"
#include "rules/rule_message_box.h"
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

void ShowRuleMessage(const char* text, const char* caption) {
    Log(std::string("box ") + text + " / " + caption);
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
