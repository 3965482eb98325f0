#pragma once
// Features switched off in this game answer from fixed accessors.
#include <cstdint>

// Victory-condition labels are off.
inline int IsVictoryLabelOn() { return 0; }
// No label is a victory target.
inline int GetVictoryLabelTarget() { return 255; }
// The computer player may create no parties.
inline int GetPartyLimit() { return 0; }
