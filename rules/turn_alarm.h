#pragma once
// Calling the person to the screen when their nation's turn starts. Defined by the shell: the
// rules decide when to call, the shell flashes, chimes and pumps messages.

// Stops any flashing of the main frame's caption.
void StopMainFrameFlashing();
// The main frame is not active: flashes its caption (window timer 0x7777 at 500 ms) and runs a
// nested message loop until it becomes active, chiming on idle passes while the chime switch is
// on; a quit message is posted again and ends the loop. Then the timer stops and the flashing.
void FlashUntilFrameActive();
// The main frame is active: when the chime switch is on, plays the chosen chime as many times as
// the settings say while messages are pumped; a quit message is posted again and ends it.
void ChimeForTurn();
