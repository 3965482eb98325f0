#pragma once
// Accompaniment made from chord symbols: bass lines, chord patterns and drum grooves.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sounds/score.h"

struct Chord {
    int root = 0;                // pitch class 0 (C) to 11
    std::vector<int> intervals;  // above the root, the root's 0 first
};

// "Bb", "F#m", "C7", "Dmaj7", "Am7", "Bdim", "Eaug", "Gsus4", "Gsus2", "F6", "Dm6".
bool ParseChord(const std::string& symbol, Chord* out);

bool IsStyle(const std::string& style);

struct StyleInput {
    int beats;
    int beat_unit;
    int octave;
    int velocity;
};
// The notes of one bar of the style over the bar's chords (sharing it evenly); `first` is the
// first bar of a section (the drums mark it with a cymbal).
void AddStyleNotes(const std::string& style, const StyleInput& in, const std::vector<Chord>& chords, int64_t bar_start,
                   int64_t bar_ticks, bool first, std::vector<ScoreNote>* out);
