#pragma once
// The flags of the game flow that the message loop, the computer player and the network layer
// read. All start at 0.

// The computer is playing the nation on move (or its munitions) through think steps.
int GetComputerActing();
// Setting 0 also ends the munition phase.
void SetComputerActing(int acting);
// In a game on this machine, or on the network host with the flag set: the flag. Otherwise 1
// when the nation on move is not played by a person at this machine.
int IsComputerActing();

// The computer is flying munitions in phase 0.
int IsMunitionPhase();
void SetMunitionPhase(int on);

// The computer also plays the parties of the person's nation.
int IsAutoPlay();
void ClearAutoPlay();
// Flips auto-play in a game on this machine (nothing in a network game); answers the flag.
int ToggleAutoPlay();

// A network game: the continue-game message arrived and the idle step is to run the flow on.
int IsContinuePending();
void SetContinuePending(int on);
void ClearContinuePending();
