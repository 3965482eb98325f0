#pragma once
// The merge command: the acting party joins the command state's target party.

// Places both parties where the command puts them (the acting party on the current hex, the
// target on its hex) and merges the acting party into the target. 1 when merged; 0 with both
// put back when the nations differ or either is no used party.
int MergeStep();
// After a merge, finishes, relays and resets the order and redraws; without one, clears the
// target marks and the pending command and shows the command window again.
void ExecMergeStep();
