#pragma once
// Sound effects the rules play. Defined with the sound service (silent when effects are off).

// The explosion of a stray shot.
void PlayExp0Sound();
