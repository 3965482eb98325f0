#pragma once
// The General MIDI synthesiser outside the devices: the SoundFont it plays with, and a piece
// rendered to a wave file (what the music sounds like, measurable without a sound card).
#include <string>

namespace plat {

// The General MIDI SoundFont installed on this machine; empty when there is none.
std::string FindSoundFont();

// Renders the Standard MIDI File through the synthesiser's file driver into a 16-bit stereo
// wave file at the rate, from its start to its end. false when the file is not a whole MIDI
// file, no SoundFont is installed or the wave file cannot be written.
bool RenderMidiToWave(const std::string& midi_path, const std::string& wave_path, int sample_rate);

} // namespace plat
