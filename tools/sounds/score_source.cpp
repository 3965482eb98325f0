// The readable note format (see score.h) compiled into parts of notes.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "tools/sounds/score.h"
#include "tools/sounds/score_styles.h"

namespace {

// Thrown by the reading code at the first thing it can't accept and caught in CompileScore, which
// adds the line number. One fault ends the compile.
struct Fault {
    std::string text;
    int line = 0; // the source line, when it is not the one being read
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be the number: stoi stops at the first odd character, so "12x" gives 12 with
// used at 2, and the size check refuses it. A minus sign passes, as the octave setting needs.
int Number(const std::string& text, int low, int high) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used);
    } catch (...) {
        throw Fault{"not a number: " + text};
    }
    if (used != text.size() || v < low || v > high)
        throw Fault{text + " is not a number from " + std::to_string(low) + " to " + std::to_string(high)};
    return v;
}

// The bars of a "| a | b |" line.
std::vector<std::string> Bars(const std::string& rest) {
    std::vector<std::string> bars;
    std::string current;
    bool open = false;
    for (char c : rest) {
        if (c == '|') {
            // The first | only opens the line; each later one closes a bar, so "| a | b |" gives
            // two bars and "| |" gives one blank bar.
            if (open) bars.push_back(current);
            current.clear();
            open = true;
        } else {
            current += c;
        }
    }
    if (!open) throw Fault{"bars are written between | signs"};
    if (current.find_first_not_of(" \t") != std::string::npos) throw Fault{"the last bar needs its closing |"};
    return bars;
}

int PitchClass(char letter) {
    static const int kClasses[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    return kClasses[letter - 'a'];
}

// "c#4" -> 61, "bb3" -> 58.
int NotePitch(const std::string& name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'g') throw Fault{"not a note: " + name};
    // Only the first letter names the note; a b after it is a flat, which is how "bb3" reads as b
    // flat. The class isn't wrapped, so "cb4" is -1 + 60 = 59, just under middle C.
    int pc = PitchClass(name[0]);
    size_t at = 1;
    while (at < name.size() && (name[at] == '#' || name[at] == 'b')) pc += name[at++] == '#' ? 1 : -1;
    if (at >= name.size()) throw Fault{"a note needs its octave: " + name};
    const int octave = Number(name.substr(at), 0, 8);
    const int pitch = (octave + 1) * 12 + pc;
    if (pitch < 0 || pitch > 127) throw Fault{"note out of range: " + name};
    return pitch;
}

// A whole note is 1920 ticks: "8" gives 240, "8." 360 and "8t" 160. The marks may come in either
// order, and each allowed length comes out in whole ticks, so bars can be compared exactly.
int64_t Length(const std::string& text) {
    std::string digits = text;
    bool dotted = false, triplet = false;
    while (!digits.empty() && (digits.back() == '.' || digits.back() == 't')) {
        (digits.back() == '.' ? dotted : triplet) = true;
        digits.pop_back();
    }
    const int value = Number(digits, 1, 32);
    // A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4. Number has already refused
    // 0, which would divide by zero below.
    if ((value & (value - 1)) != 0) throw Fault{"a length is 1, 2, 4, 8, 16 or 32: " + text};
    int64_t ticks = kTicksPerQuarter * 4 / value;
    if (dotted) ticks += ticks / 2;
    if (triplet) ticks = ticks * 2 / 3;
    return ticks;
}

struct PartSource {
    ScorePart part;
    std::string style;
    int octave = 0;
    int velocity = 90;
    // Carried along in playing order, from bar to bar and section to section, so a section that
    // opens without a length takes the one last played before it.
    int64_t length = kTicksPerQuarter; // a note without its length keeps the one before
    // Indexes into part.notes, not pointers, because the vector moves its notes as it grows. They
    // hold good only until Finish sorts the notes.
    std::vector<size_t> held;          // the notes sounding at the end of its last bar
};

// Notes are parsed only in Finish, after the whole source was read, so each bar keeps its line
// number for the error message.
struct WrittenBar {
    std::string text;
    int line;
};

struct Section {
    std::vector<std::vector<Chord>> chord_bars;
    std::map<std::string, std::vector<WrittenBar>> part_bars;
    std::vector<std::string> tacet; // style parts silent in this section
    int dynamic = 100;
};

// Works in two steps. Line is called for each source line in order and stores settings, chords and
// the text of written bars; Finish is called once afterwards and walks the form, turning the
// stored sections into notes at their place in time. Both can throw Fault, and the score may then
// be half filled.
class Compiler {
public:
    explicit Compiler(Score* score) : score_(*score) {}

    void Line(const std::string& raw, int number) {
        number_ = number;
        // A comment starts with '#' at the line's start or after a space ("c#4" is a note).
        size_t comment = raw.find('#');
        while (comment != std::string::npos && comment > 0 && raw[comment - 1] != ' ' && raw[comment - 1] != '\t')
            comment = raw.find('#', comment + 1);
        const std::string line = raw.substr(0, comment);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) return;
        // The keywords are tried in turn and a part's name last, so a part must be declared before
        // its bars.
        if (w[0] == "tempo" && w.size() == 2) score_.tempo = Number(w[1], 20, 300);
        else if (w[0] == "meter" && w.size() == 2) Meter(w[1]);
        else if (w[0] == "part" && w.size() >= 2) Part(w);
        else if (w[0] == "section" && w.size() == 2) Begin(w[1]);
        else if (w[0] == "dynamic" && w.size() == 2) Current().dynamic = Number(w[1], 10, 150);
        else if (w[0] == "chords") ChordLine(line.substr(line.find("chords") + 6));
        else if (w[0] == "form") form_.assign(w.begin() + 1, w.end());
        else if (w[0] == "tacet") Tacet(w);
        else if (parts_.count(w[0]) != 0) {
            auto& bars = Current().part_bars[w[0]];
            for (const std::string& bar : Bars(line.substr(line.find(w[0]) + w[0].size()))) bars.push_back({bar, number_});
        } else {
            throw Fault{"not understood: " + w[0]};
        }
    }

    // Plays the sections in form order, each starting where the last ended; one named twice is
    // compiled twice. A section left out of the form never has its notes checked.
    void Finish() {
        if (form_.empty()) throw Fault{"the piece has no form"};
        const int64_t bar = BarTicks();
        int64_t at = 0;
        for (const std::string& name : form_) {
            auto it = sections_.find(name);
            if (it == sections_.end()) throw Fault{"the form names an unknown section " + name};
            at += PlaySection(name, it->second, at, bar);
        }
        score_.length_ticks = at;
        for (const std::string& name : order_) {
            PartSource& p = parts_[name];
            // Must come after the last PlaySection, since held notes are found by index. Styles
            // can write out of time order: drums-rock puts a kick on the half beat before the hat
            // on the beat.
            std::sort(p.part.notes.begin(), p.part.notes.end(),
                      [](const ScoreNote& a, const ScoreNote& b) { return a.tick < b.tick || (a.tick == b.tick && a.pitch < b.pitch); });
            score_.parts.push_back(p.part);
        }
    }

private:
    // 4/4 gives 1920 ticks, 3/4 and 6/8 both 1440. Finish reads it once, so the last meter line
    // holds for the whole piece, wherever it stands.
    int64_t BarTicks() const { return int64_t{kTicksPerQuarter} * 4 * score_.beats / score_.beat_unit; }

    Section& Current() {
        if (section_.empty()) throw Fault{"bars stand before the first section"};
        return sections_[section_];
    }

    void Meter(const std::string& text) {
        const size_t slash = text.find('/');
        if (slash == std::string::npos) throw Fault{"a meter is written beats/unit"};
        score_.beats = Number(text.substr(0, slash), 1, 12);
        score_.beat_unit = Number(text.substr(slash + 1), 2, 8);
        if (score_.beat_unit != 2 && score_.beat_unit != 4 && score_.beat_unit != 8) throw Fault{"the beat unit is 2, 4 or 8"};
    }

    void Part(const std::vector<std::string>& w) {
        PartSource p;
        p.part.name = w[1];
        if (w.size() % 2 != 0) throw Fault{"a part's settings are pairs of a name and a value"};
        for (size_t i = 2; i + 1 < w.size(); i += 2) {
            const std::string& key = w[i];
            const std::string& value = w[i + 1];
            if (key == "program") p.part.program = Number(value, 0, 127);
            else if (key == "channel") p.part.channel = Number(value, 0, 15);
            else if (key == "volume") p.part.volume = Number(value, 0, 127);
            else if (key == "pan") p.part.pan = Number(value, 0, 127);
            else if (key == "reverb") p.part.reverb = Number(value, 0, 127);
            else if (key == "velocity") p.velocity = Number(value, 1, 127);
            else if (key == "octave") p.octave = Number(value, -3, 3);
            else if (key == "style") {
                // Checked here because AddStyleNotes has no way to report an unknown style.
                if (!IsStyle(value)) throw Fault{"no such style: " + value};
                p.style = value;
            } else throw Fault{"a part has no setting " + key};
        }
        if (parts_.count(p.part.name) != 0) throw Fault{"the part " + p.part.name + " is named twice"};
        // The map sorts parts by name; order_ keeps them as declared, which becomes the order of
        // the score's parts.
        order_.push_back(p.part.name);
        parts_[p.part.name] = p;
    }

    void Tacet(const std::vector<std::string>& w) {
        for (size_t i = 1; i < w.size(); ++i) {
            if (parts_.count(w[i]) == 0) throw Fault{"tacet names an unknown part " + w[i]};
            Current().tacet.push_back(w[i]);
        }
    }

    void Begin(const std::string& name) {
        if (sections_.count(name) != 0) throw Fault{"the section " + name + " is written twice"};
        section_ = name;
        sections_[name];
    }

    void ChordLine(const std::string& rest) {
        auto& bars = Current().chord_bars;
        for (const std::string& bar : Bars(rest)) {
            const std::vector<std::string> symbols = Words(bar);
            if (symbols.size() == 1 && symbols[0] == "%") {
                if (bars.empty()) throw Fault{"% has no bar before it"};
                bars.push_back(bars.back());
                continue;
            }
            // An empty bar is refused because AddStyleNotes divides the bar by its number of
            // chords.
            if (symbols.empty() || symbols.size() > 4) throw Fault{"a bar holds one to four chords"};
            std::vector<Chord> chords;
            for (const std::string& s : symbols) {
                Chord c;
                if (!ParseChord(s, &c)) throw Fault{"not a chord: " + s};
                chords.push_back(c);
            }
            bars.push_back(chords);
        }
    }

    int64_t PlaySection(const std::string& name, const Section& s, int64_t at, int64_t bar) {
        // The longest voice sets the section's length, and the others written for it must match:
        // eight bars of chords with seven of melody is a fault, not a bar of silence.
        size_t bars = s.chord_bars.size();
        for (const auto& [part, written] : s.part_bars) bars = std::max(bars, written.size());
        if (bars == 0) throw Fault{"the section " + name + " has no bars"};
        if (!s.chord_bars.empty() && s.chord_bars.size() != bars)
            throw Fault{"the chords of section " + name + " have " + std::to_string(s.chord_bars.size()) + " bars, not " + std::to_string(bars)};
        for (const std::string& part_name : order_) {
            PartSource& p = parts_[part_name];
            auto written = s.part_bars.find(part_name);
            if (written != s.part_bars.end()) {
                if (written->second.size() != bars)
                    throw Fault{"the part " + part_name + " of section " + name + " has " + std::to_string(written->second.size()) +
                                " bars, not " + std::to_string(bars)};
                for (size_t b = 0; b < bars; ++b) {
                    try {
                        Notes(p, written->second[b].text, at + static_cast<int64_t>(b) * bar, bar, s.dynamic);
                    } catch (Fault& fault) {
                        fault.line = written->second[b].line;
                        throw;
                    }
                }
            } else if (!p.style.empty() && !s.chord_bars.empty() &&
                       std::find(s.tacet.begin(), s.tacet.end(), part_name) == s.tacet.end()) {
                // Written bars win over a style, so tacet only silences a part without them.
                // Velocity 90 at dynamic 80 gives 72; a result above 127 is cut when each note is
                // written.
                StyleInput in{score_.beats, score_.beat_unit, p.octave, p.velocity * s.dynamic / 100};
                for (size_t b = 0; b < bars; ++b)
                    AddStyleNotes(p.style, in, s.chord_bars[b], at + static_cast<int64_t>(b) * bar, bar, b == 0, &p.part.notes);
            }
        }
        return static_cast<int64_t>(bars) * bar;
    }

    // One written bar: its notes must fill it exactly.
    void Notes(PartSource& p, const std::string& text, int64_t start, int64_t bar, int dynamic) {
        int64_t at = start;
        std::vector<size_t> sounding;
        for (const std::string& token : Words(text)) {
            const size_t colon = token.find(':');
            const std::string head = token.substr(0, colon);
            if (colon != std::string::npos) p.length = Length(token.substr(colon + 1));
            if (head == "-") {
                // Only a bar's first token may reach back to the notes held from the bar before.
                // After a rest nothing sounds, so in "c4:4 - r -" the note lasts 960 ticks and the
                // last - is silent.
                if (sounding.empty() && at == start) sounding = p.held;
                for (size_t i : sounding) p.part.notes[i].length += p.length;
            } else if (head != "r") {
                sounding.clear();
                std::string name;
                std::istringstream in(head);
                // Stays set for the rest of the token: "!c5+e5" accents both notes, "c5+!e5" only
                // the second.
                bool accent = false;
                while (std::getline(in, name, '+')) {
                    if (!name.empty() && name[0] == '!') {
                        accent = true;
                        name.erase(0, 1);
                    }
                    const int pitch = NotePitch(name) + 12 * p.octave;
                    if (pitch < 0 || pitch > 127) throw Fault{"note out of range: " + name};
                    const int velocity = std::clamp(p.velocity * dynamic / 100 + (accent ? 18 : 0), 1, 127);
                    sounding.push_back(p.part.notes.size());
                    p.part.notes.push_back(ScoreNote{at, p.length, pitch, velocity});
                }
            } else {
                sounding.clear();
            }
            at += p.length;
        }
        // "c4:4. d4:8 e4:2" is 720 + 240 + 960 = 1920 ticks, a full 4/4 bar. Each bar starts at a
        // fixed tick, so a longer one would run into the next and a shorter one leave a hole.
        if (at - start != bar)
            throw Fault{"a bar of " + p.part.name + " lasts " + std::to_string(at - start) + " ticks, not " + std::to_string(bar) +
                        ": " + text};
        p.held = sounding;
    }

    Score& score_;
    std::map<std::string, PartSource> parts_;
    std::vector<std::string> order_;
    std::map<std::string, Section> sections_;
    std::string section_;
    std::vector<std::string> form_;
    int number_ = 0;
};

} // namespace

// Eight 4/4 bars are 15360 ticks or 32 quarters, which last 16 seconds at tempo 120.
double Score::Seconds() const { return static_cast<double>(length_ticks) / kTicksPerQuarter * 60.0 / tempo; }

// Builds into a local score, so on a fault *out keeps what it held. error may be null, but out may
// not.
bool CompileScore(const std::string& source, Score* out, std::string* error) {
    Score score;
    Compiler compiler(&score);
    std::istringstream in(source);
    int number = 0;
    try {
        for (std::string line; std::getline(in, line);) {
            ++number;
            compiler.Line(line, number);
        }
        // From here on no line is being read, so a Fault without its own line gets no line prefix.
        number = 0;
        compiler.Finish();
    } catch (const Fault& fault) {
        const int at = fault.line > 0 ? fault.line : number;
        if (error != nullptr) *error = (at > 0 ? "line " + std::to_string(at) + ": " : std::string()) + fault.text;
        return false;
    }
    *out = std::move(score);
    return true;
}
