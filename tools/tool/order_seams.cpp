// What the move rules, the command buttons and orders ask of windows, sound and the network in
// the headless tool: the tool shows nothing and plays a game on this machine, so nothing is sent.
#include <cstdint>

#include "rules/command_window_display.h"
#include "rules/encounter_notice.h"
#include "rules/fall_notice.h"
#include "rules/hex_repaint.h"
#include "rules/map_redraw.h"
#include "rules/order_relay.h"
#include "rules/order_send.h"
#include "rules/party_sound.h"
#include "rules/think_window_close.h"
#include "rules/walk_display.h"

// The move rules.
int ShowFallDialog(uint16_t, int) {
    return 0;
}
void RedrawViewCell(int, int) {}
void ShowEncounterNotice(const char*) {}
void CloseThinkProgressWindow() {}

// The network layer.
void SendOrderRecord(const OrderRecord&) {}
int SendGameOverIfSet() {
    return 0;
}
void RelayOrder() {}

// The map view, the command window and the sound of a moving party.
void RedrawViewMap() {}
void RepaintHexSite(int, int) {}
void ShowCommandWindow(int) {}
void EnableToolAndCommand(int, int) {}
void RepaintCommandWindow() {}
void PlayPartySound(int, uint16_t) {}
