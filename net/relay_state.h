#pragma once
// What the relay remembers between events: the nation, phase and turn of the last phase end
// this joiner sent (so the wait box shows only while the host has not answered it).

struct RememberedPhaseEnd {
    int nation = 255;
    int phase = 255;
    int turn = 254;
};
const RememberedPhaseEnd& GetRememberedPhaseEnd();
void RememberPhaseEnd(int nation, int phase, int turn);
// Forgets the phase end.
void ResetRelayState();
