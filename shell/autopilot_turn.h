#pragma once
// The turns of a person's nation as a script plays them ("--lobby-auto"), through the windows a
// person uses: when the turn alarm calls this machine's person, the main frame is brought to the
// front; in that nation's action phase a few parties each walk to a free hex in their range next
// to them (a click on the party, one on the hex, one more to confirm), then the tool window's
// phase-end button is pressed.

// One step: 1 when it did something (a click, the alarm answered, the phase-end press posted).
int PlayAutopilotTurnStep();
// The parties moved so far by these steps.
int CountAutopilotMoves();
