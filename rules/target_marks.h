#pragma once
// The target marks of the view cells, set while a command chooses its target. Defined with the
// move rules.

// Clears the target mark on every hex.
void ClearTargetMarks();
