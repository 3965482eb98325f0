#pragma once
// The steps the map clicks of state 1 and state 2 share: a click on the target of a pending
// battle, fire or merge, a click on the site a pending destroy bombs, the walk to a chosen hex
// and the confirmation of a plain move.
#include <cstdint>

// 1 when the view cell of (x, y) carries the target mark.
int IsMarkedTarget(int x, int y);
// Pending battle, fire or merge: `party` (or 0xFFFF) on the clicked hex becomes the target and
// the step runs inside the tool-and-command bracket. 1 when the step took place.
int RunPartyTargetClick(uint16_t party, int x, int y);
// Pending destroy: the acting party commits its move and attacks the site on (x, y). 1 when done.
int RunDestroyClick(int x, int y);
// Chooses (x, y) as the destination (state 2, its cell saved) and walks there: 1; 0 and no
// change when the traced path does not lead there.
int WalkToHex(int x, int y);
// Commits the plain move, runs the victory test, sends the order and resets. 1.
int ConfirmPlainMove();
