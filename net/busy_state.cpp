/*
 * Keeps one mask of this machine's reasons to be busy and one of busy peers; the network game
 * counts as busy while either is non-zero.
 */
#include "net/busy_state.h"

#include "net/net_game.h"
#include "rules/net_mode.h"

namespace {
constexpr uint32_t kNotBegunMask = 1u << kBusyNotBegun;
uint32_t gOwnMask = kNotBegunMask;
uint32_t gPeerMask = 0;
} // namespace

void SetBusyBit(int bit, int on) {
    if (bit < 0 || bit > 31) return;
    const uint32_t before = gOwnMask;
    if (on)
        gOwnMask |= 1u << bit;
    else
        gOwnMask &= ~(1u << bit);
    // Only a change between zero and non-zero is reported: 0x08 to 0x88 sends nothing.
    if (IsSingleGame() || IsSingleOrHost() || (before == 0) == (gOwnMask == 0)) return;
    if (NetGame* game = GetNetGame()) game->SendBusyState(gOwnMask != 0 ? 1 : 0);
}

void ResetBusyState() {
    gOwnMask = kNotBegunMask;
    gPeerMask = 0;
}

void OnBusyState(int slot, int busy) {
    if (slot < 1 || slot > 3) return;
    // Slots 1 to 3 use bits 30 to 28.
    const uint32_t bit = 0x80000000u >> slot;
    if (busy)
        gPeerMask |= bit;
    else
        gPeerMask &= ~bit;
}

void ClearNetStartBusy() { SetBusyBit(kBusyNotBegun, 0); }

uint32_t GetOwnBusyMask() { return gOwnMask; }

int IsNetBusy() {
    if (IsSingleGame()) return 0;
    return gOwnMask != 0 || gPeerMask != 0 ? 1 : 0;
}
