#pragma once
// A piece of music compiled from its readable source: parts of notes on General MIDI
// instruments, and a Standard MIDI File made from it.
//
// Source lines ('#' at the start or after a space begins a comment):
//   tempo 108                     quarter notes a minute
//   meter 4/4                     beats a bar / the beat's note value
//   part lead program 56 channel 0 volume 110 pan 64 velocity 96 octave 0 style bass-march
//                                 a part (style: its notes are made from the chords)
//   section A                     the bars that follow belong to section A
//   chords | Bb | F C7 | % |      a bar's chords share it evenly; % repeats the bar before
//   lead | f4:4 bb4 d5:8. c5:16 | - | r:2 c5+e5:2 |
//                                 notes: name and octave (c4 is middle C), :length 1 2 4 8 16
//                                 32 with '.' dotted and 't' triplet (kept until changed),
//                                 r a rest, - holds the notes before, a+b+c sound together
//   dynamic 80                    the section's loudness in percent
//   tacet pad drums               these style parts keep silent in the section
//   form A A B A                  the sections in the order they play
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTicksPerQuarter = 480;

struct ScoreNote {
    int64_t tick;
    int64_t length;
    int pitch;
    int velocity;
};

struct ScorePart {
    std::string name;
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<ScoreNote> notes;
};

struct Score {
    int tempo = 120;
    int beats = 4;
    int beat_unit = 4;
    int64_t length_ticks = 0; // the end of the last bar: the piece loops from here to its start
    std::vector<ScorePart> parts;
    double Seconds() const;
};

// Compiles the source; false with a message naming the line when it is faulty.
bool CompileScore(const std::string& source, Score* out, std::string* error);

// The Standard MIDI File (format 1: a tempo track, then a track a part), every track ending
// exactly at the end of the last bar.
std::vector<uint8_t> WriteStandardMidiFile(const Score& score);
