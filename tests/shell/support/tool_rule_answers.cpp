// What the rules behind the tool window's buttons ask of windows this test program does not
// have (the map view, the network relay, the result report, the label window): quiet answers.
#include <cstdint>

#include "rules/current_hex.h"
#include "rules/game_result.h"
#include "rules/label_reminder.h"
#include "rules/map_view.h"
#include "rules/phase_relay.h"
#include "rules/turn_fuel.h"

void SetCurrentHex(int, int, int) {}
void SetCurrentParty(uint16_t) {}
void FlashHexOnMap(int, int, int) {}
void RelayPhaseChange(int, int, int) {}
void RelayPhaseEnd(int, int) {}
void SetGameResult(int) {}
void ConsumeTurnFuel() {}
int CheckVictoryLabelPlaced(int) { return 0; }
