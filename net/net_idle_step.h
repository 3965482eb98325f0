#pragma once
// The network step of the message loop's idle pass.

// On the host of a network game: one step of the turn flow when it was asked to go on, then one
// think step when the computer plays the nation on move and no machine is busy. 1 when it did
// either, so the loop waits for events when there is nothing to do.
int RunNetIdleStep();
