#pragma once
// Sound effects the rules and the displays play. Defined with the sound service: each plays only
// while the program is active and the sound-effect switch is on; the synchronous ones return
// when the sound has ended.

// The explosion of a stray shot (asynchronous).
void PlayExp0Sound();
// The explosions of the attack and the bomb patterns (asynchronous).
void PlayExp1Sound();
void PlayExp2Sound();
// The bomb of the battle scene (asynchronous).
void PlayBombSound();
// The battle scene's fire sound 0 to 16 (synchronous; any other number plays nothing).
void PlayFireSound(int number);
// The result report's fanfare: "win.wav" when `win` is not 0, else "lose.wav" (synchronous).
void PlayWinLoseSound(int win);
// Stops the wave sound that plays.
void StopWaveSound();
