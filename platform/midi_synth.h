#pragma once
// The one General MIDI synthesiser the sequencer devices play through, with the machine's sound
// output, or none (silent) when there is no sound card.
#include <fluidsynth.h>

#include <atomic>
#include <mutex>

namespace plat {

// The synthesiser, made at the first use; nullptr when no SoundFont is installed (music is then
// off, said once in the log).
fluid_synth_t* SharedMidiSynth();

// Held over every use of a player of the shared synthesiser (made, played, asked, stopped,
// deleted): the players take their steps inside its rendering, which holds the same lock, so no
// player is changed or deleted in the middle of one of its steps.
std::unique_lock<std::mutex> LockMidiPlayers();

// The player has passed the last event of its piece (it loads the piece at its first step, and
// knows its length from then on). `length` keeps that length for the next asks (0 while not
// known): the player counts it over every event of the piece each time it is asked.
bool PastLastEvent(fluid_player_t* player, std::atomic<int>& length);

// FluidSynth's own messages go to the log as the music's; `quiet` holds them back (while the
// outputs are tried one after the other).
void RouteSynthMessages(bool quiet);

} // namespace plat
