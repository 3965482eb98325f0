/*
 * Turns a bar of chords into the notes of an accompaniment. ParseChord reads a symbol into a root
 * and intervals, and AddStyleNotes, called bar by bar, lays them out in the rhythm the style
 * names, appending to the caller's list. Drum styles take nothing from the chords and return
 * early; the others go through the chords one by one, with bass notes from BassNote and harmony
 * from Voicing. Notes go out through Writer, which keeps pitch and velocity in range.
 */
#include "tools/sounds/score_styles.h"

#include <algorithm>
#include <map>

namespace {

enum Drum : int { kKick = 36, kSnare = 38, kHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51, kLowTom = 45 };

const std::map<std::string, std::vector<int>>& Qualities() {
    // Intervals run root, second tone, fifth, then an extra one if there is any. The bass lines
    // pick entries 1 and 2 by position, so a new quality must keep this order.
    static const std::map<std::string, std::vector<int>> q = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},   {"dim", {0, 3, 6}},    {"aug", {0, 4, 8}},   {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},     {"6", {0, 4, 7, 9}},   {"m6", {0, 3, 7, 9}},
    };
    return q;
}

// The chord's tones from `low` upward (close position).
std::vector<int> Voicing(const Chord& c, int low) {
    std::vector<int> notes;
    // Steps down to the root at or below low, then up an octave if that fell short, so the root
    // lies from low to low + 11: with low 55, G starts at 55 and C at 60.
    int base = low - ((low % 12) - c.root + 12) % 12;
    if (base < low) base += 12;
    for (int i : c.intervals) notes.push_back(base + i);
    std::sort(notes.begin(), notes.end());
    return notes;
}

int BassNote(const Chord& c, int octave, int interval) { return 36 + 12 * octave + c.root + interval; }

struct Writer {
    std::vector<ScoreNote>* out;
    int velocity;
    void Note(int64_t tick, int64_t length, int pitch, int extra = 0) const {
        // A note outside the MIDI range or without length is dropped, not moved, so an extreme
        // octave thins the part without an error.
        if (pitch < 0 || pitch > 127 || length <= 0) return;
        out->push_back(ScoreNote{tick, length, pitch, std::clamp(velocity + extra, 1, 127)});
    }
    void Chord(int64_t tick, int64_t length, const std::vector<int>& tones, int extra = 0) const {
        for (int t : tones) Note(tick, length, t, extra);
    }
};

} // namespace

bool ParseChord(const std::string& symbol, Chord* out) {
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') return false;
    static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7};
    int root = kClasses[symbol[0] - 'A'];
    size_t at = 1;
    if (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b')) root += symbol[at++] == '#' ? 1 : -1;
    auto it = Qualities().find(symbol.substr(at));
    if (it == Qualities().end()) return false;
    // Cb comes to -1 and B# to 12; they wrap to 11 and 0.
    out->root = (root + 12) % 12;
    out->intervals = it->second;
    return true;
}

bool IsStyle(const std::string& style) {
    // Must match the branches of AddStyleNotes: a drums name without its own branch would play the
    // waltz, and another name would add nothing.
    static const char* kStyles[] = {"bass-march", "bass-walk", "bass-waltz", "bass-68",   "bass-pedal",  "chords-offbeat",
                                    "chords-pad", "chords-arp", "chords-waltz", "chords-68", "drums-march", "drums-rock",
                                    "drums-68",   "drums-waltz", "timpani"};
    return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}

void AddStyleNotes(const std::string& style, const StyleInput& in, const std::vector<Chord>& chords, int64_t bar_start,
                   int64_t bar_ticks, bool first, std::vector<ScoreNote>* out) {
    const Writer w{out, in.velocity};
    const int64_t beat = int64_t{kTicksPerQuarter} * 4 / in.beat_unit;
    // Needs at least one chord. Two chords in a 4/4 bar get 960 ticks each.
    const int64_t span = bar_ticks / static_cast<int64_t>(chords.size());
    const bool drums = style.rfind("drums", 0) == 0;
    if (drums) {
        if (first) w.Note(bar_start, beat, kCrash, 10);
        for (int b = 0; b < in.beats; ++b) {
            const int64_t t = bar_start + b * beat;
            if (style == "drums-march") {
                if (b % 2 == 0) w.Note(t, beat / 2, kKick, b == 0 ? 10 : 0);
                w.Note(t, beat / 4, kSnare, b % 2 == 1 ? 12 : -10);
                if (b % 2 == 1) {
                    w.Note(t + beat / 2, beat / 4, kSnare, -20);
                    w.Note(t + beat * 3 / 4, beat / 4, kSnare, -14);
                }
            } else if (style == "drums-rock") {
                if (b % 2 == 0) w.Note(t, beat / 2, kKick, 6);
                // In 4/4 this adds kicks half a beat after beats 3 and 4, the last one leading
                // into the next bar.
                if (b == 2 || b == in.beats - 1) w.Note(t + beat / 2, beat / 2, kKick, -10);
                if (b % 2 == 1) w.Note(t, beat / 2, kSnare, 10);
                w.Note(t, beat / 2, kHat, -10);
                w.Note(t + beat / 2, beat / 2, b == in.beats - 1 ? kOpenHat : kHat, -22);
            } else if (style == "drums-68") {
                if (b % 3 == 0) w.Note(t, beat, b == 0 ? kKick : kLowTom, b == 0 ? 6 : -12);
                if (b == 3) w.Note(t, beat, kSnare, 0);
                w.Note(t, beat, kRide, b % 3 == 0 ? -6 : -20);
            } else { // drums-waltz
                if (b % 3 == 0) w.Note(t, beat, kKick, 4);
                else w.Note(t, beat / 2, kHat, -12);
            }
        }
        return;
    }
    for (size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const int64_t start = bar_start + static_cast<int64_t>(c) * span;
        // A diminished chord gives 6 and an augmented one 8, so the bass stays within the chord.
        const int fifth = chord.intervals.size() > 2 ? chord.intervals[2] : 7;
        const std::vector<int> tones = Voicing(chord, 55 + 12 * in.octave);
        if (style == "bass-pedal" || style == "chords-pad") {
            if (style == "bass-pedal") w.Note(start, span, BassNote(chord, in.octave, 0));
            else w.Chord(start, span, tones, -8);
            continue;
        }
        if (style == "timpani") {
            w.Note(start, beat, BassNote(chord, in.octave, 0), c == 0 ? 8 : 0);
            continue;
        }
        if (style == "chords-arp") {
            // A C major chord at octave 0 runs 60 64 67 72 67 64 and starts again. With a
            // four-note chord, entry 3 is its own top tone and the added octave isn't reached.
            static const int kOrder[] = {0, 1, 2, 3, 2, 1};
            std::vector<int> up = tones;
            up.push_back(tones.front() + 12);
            const int64_t step = in.beat_unit == 8 ? beat : beat / 2;
            int i = 0;
            for (int64_t t = start; t < start + span; t += step, ++i)
                w.Note(t, step, up[static_cast<size_t>(kOrder[i % 6]) % up.size()], i % 6 == 0 ? 6 : -6);
            continue;
        }
        for (int64_t t = start; t < start + span; t += beat) {
            // b counts beats from the bar's start, local from the chord's. With two chords in 4/4
            // the second has b 2 and 3, so off-beat chords stay in place, while the walking bass
            // begins again at the root.
            const int b = static_cast<int>((t - bar_start) / beat);
            const int local = static_cast<int>((t - start) / beat);
            // Over C at octave 0 this alternates 36 and 31, the G below. Sounding for nine tenths
            // of the beat, 432 of 480 ticks, leaves a gap between the notes.
            if (style == "bass-march" && b % 2 == 0) w.Note(t, beat * 9 / 10, BassNote(chord, in.octave, b % 4 == 0 ? 0 : fifth - 12));
            else if (style == "bass-walk") {
                const int walk[4] = {0, chord.intervals[1], fifth, fifth + 2};
                w.Note(t, beat * 9 / 10, BassNote(chord, in.octave, walk[local % 4]));
            } else if (style == "bass-waltz" && b % 3 == 0) w.Note(t, beat * 2, BassNote(chord, in.octave, b == 0 ? 0 : fifth));
            else if (style == "bass-68" && b % 3 == 0) w.Note(t, beat * 5 / 2, BassNote(chord, in.octave, b == 0 ? 0 : fifth - 12));
            else if (style == "chords-offbeat" && b % 2 == 1) w.Chord(t, beat / 2, tones, -4);
            else if (style == "chords-waltz" && b % 3 != 0) w.Chord(t, beat * 3 / 4, tones, -6);
            else if (style == "chords-68" && b % 3 != 0) w.Chord(t, beat * 3 / 4, tones, -10);
        }
    }
}
