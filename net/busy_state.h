#pragma once
// Whether some machine of a network game is still applying an action: this machine's busy mask
// and, on the host, the joiners' reports. A joiner tells the host when its mask turns non-zero
// and when it is clear again.
#include <cstdint>

// Bits of the own mask.
inline constexpr int kBusyNetApply = 1;    // a production or label from the network is applied
inline constexpr int kBusyNotBegun = 3;    // the network game has not begun
inline constexpr int kBusyPhase = 5;       // a phase change or phase end is applied
inline constexpr int kBusyReplay = 6;      // a received order is replayed
inline constexpr int kBusyOwnRelay = 7;    // an own order is relayed

void SetBusyBit(int bit, int on);
// Own mask 8 (not begun), no peer busy.
void ResetBusyState();
// The host hears a joiner's report (event 29).
void OnBusyState(int slot, int busy);
// The network game has begun: bit 3 clears.
void ClearNetStartBusy();
uint32_t GetOwnBusyMask();
