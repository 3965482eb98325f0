#pragma once
// The replenishment dialog: asks the person playing a party's nation whether to buy the machines
// that bring it back toward full strength. Defined with the rule dialogs.
#include <cstdint>

// What the dialog shows, filled by ReplenishParty.
struct ReplenishRequest {
    uint16_t party;         // party index
    int32_t fundsRemaining; // the nation's funds after paying
    uint16_t strength;      // machines now
    uint16_t machinesAdded; // machines bought
    int32_t cost;
};

// Shows the request next to the party's hex; 1 for OK, 0 for cancel or when closed.
int ShowReplenishDialog(const ReplenishRequest& request);
