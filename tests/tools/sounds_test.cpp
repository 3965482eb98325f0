// The sound builder: the note format, the MIDI files it writes, and the built music, effects and
// logo movie measured as a player would hear and see them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/media_files.h"
#include "platform/midi_render.h"
#include "tests/tools/temp_folder.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/logo_movie.h"
#include "tools/sounds/score.h"

namespace {

const std::string kGame = VELMORA_GAME_DIR;

// A quarter is 480 ticks, so a 3/4 bar has 1440. Bar one of part a adds up as 480 + 360 + 120 +
// 480, the dotted eighth being 240 and a half more. The "-" at the start of bar two holds the c5
// on across the bar line. Part b has no line of its own; its notes come from the chords through
// its style.
const char* kFixture = R"(# a comment
tempo 120
meter 3/4
part a program 1 channel 2 velocity 80
part b program 33 channel 3 velocity 70 style bass-pedal
section X
chords | C | G7 |
a | c4:4 e4+g4:8. r:16 c5:4 | -:4 d4:2 |   # c#4 in a comment
form X
)";

// A fault is recorded with the compiler's message, but the test goes on with whatever score is
// there.
Score Compile(const std::string& source) {
    Score score;
    std::string error;
    EXPECT_TRUE(CompileScore(source, &score, &error)) << error;
    return score;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 16-bit samples of a mono or stereo PCM wave file, scaled to -1..1 (empty when it is not one).
std::vector<float> Samples(const std::string& path, plat::WaveLayout* layout) {
    // Channels stay interleaved in the result, so a stereo file gives two values for each frame.
    const std::vector<uint8_t> bytes = plat::ReadWholeFile(path, 64u << 20);
    if (!plat::ReadWaveLayout(bytes, layout) || layout->bits != 16) return {};
    std::vector<float> s(layout->data_bytes / 2);
    for (size_t i = 0; i < s.size(); ++i) {
        // Low byte first; the cast to 16 bits brings the sign back. The bytes 00 80 make 0x8000,
        // which is -32768 and so -1.0.
        const auto v = static_cast<int16_t>(bytes[layout->data_offset + 2 * i] | bytes[layout->data_offset + 2 * i + 1] << 8);
        s[i] = static_cast<float>(v / 32768.0);
    }
    return s;
}

// The range counts samples and not frames, and leaves out its end. An empty range gives 0 instead
// of a division by zero.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The sum of the delta times of each track of a MIDI file written by the builder.
std::vector<int64_t> TrackLengths(const std::vector<uint8_t>& f) {
    std::vector<int64_t> lengths;
    // Skips the header chunk: four letters, a length of four bytes and six bytes of data.
    size_t at = 14;
    while (at + 8 <= f.size()) {
        // A track chunk has four letters and then its length, highest byte first; the events start
        // 8 bytes in.
        const size_t end = at + 8 + (static_cast<size_t>(f[at + 4]) << 24 | f[at + 5] << 16 | f[at + 6] << 8 | f[at + 7]);
        int64_t ticks = 0;
        for (size_t p = at + 8; p < end;) {
            int64_t delta = 0;
            // A delta time has seven bits in each byte, and a set top bit means that another byte
            // follows: 8B 20 is 11 * 128 + 32 = 1440.
            do delta = delta << 7 | (f[p] & 0x7F);
            while (f[p++] & 0x80);
            ticks += delta;
            const uint8_t status = f[p];
            // Steps over one event. A meta event is FF, a type, a length and that many bytes; a
            // program change has two bytes, and the rest are taken as three. This needs a status
            // byte on each event and meta lengths below 128, so it is no reader for MIDI files in
            // general.
            if (status == 0xFF) p += 3 + f[p + 2];
            else p += (status & 0xF0) == 0xC0 ? 2 : 3;
        }
        lengths.push_back(ticks);
        at = end;
    }
    return lengths;
}

TEST(ScoreSource, NotesChordsHoldsLengthsAndStylesCompile) {
    const Score score = Compile(kFixture);
    // Two bars of 1440 ticks; six quarters at tempo 120 last three seconds.
    EXPECT_EQ(score.length_ticks, 2880);
    EXPECT_DOUBLE_EQ(score.Seconds(), 3.0);
    ASSERT_EQ(score.parts.size(), 2u);
    // Tick, length and pitch of each note. The e4+g4 gives two notes at the same tick, the rest
    // gives none, and the held c5 is a single note of 480 + 480 = 960.
    const std::vector<std::vector<int64_t>> written = {{0, 480, 60}, {480, 360, 64}, {480, 360, 67}, {960, 960, 72}, {1920, 960, 62}};
    ASSERT_EQ(score.parts[0].notes.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        const ScoreNote& n = score.parts[0].notes[i];
        EXPECT_EQ((std::vector<int64_t>{n.tick, n.length, n.pitch}), written[i]) << "note " << i;
        EXPECT_EQ(n.velocity, 80);
    }
    ASSERT_EQ(score.parts[1].notes.size(), 2u) << "the bass holds each chord's root";
    EXPECT_EQ(score.parts[1].notes[0].pitch, 36);
    EXPECT_EQ(score.parts[1].notes[1].pitch, 43);
    EXPECT_EQ(score.parts[1].notes[1].tick, 1440);
}

TEST(ScoreSource, FaultsNameTheirLine) {
    const std::string head = "meter 3/4\npart a\nsection X\n";
    const struct {
        std::string source, message;
    } cases[] = {
        {head + "a | c4:4 |\nform X\n", "line 4: a bar of a lasts 480 ticks, not 1440"},
        {head + "a | h4:2. |\nform X\n", "line 4: not a note: h4"},
        {head + "a | c4:3 c4 c4 |\nform X\n", "line 4: a length is 1, 2, 4, 8, 16 or 32"},
        {head + "chords | C | Q |\n", "line 4: not a chord: Q"},
        {head + "chords | C | G |\na | c4:2. |\nform X\n", "the part a of section X has 1 bars, not 2"},
        {head + "a | c4:2. |\nform X Y\n", "the form names an unknown section Y"},
        {head + "a | c4:2. |\n", "the piece has no form"},
        {"part a style polka\n", "line 1: no such style: polka"},
        {"a | c4:1 |\n", "line 1: not understood: a"},
    };
    for (const auto& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(CompileScore(c.source, &score, &error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ScoreSource, EveryTrackOfTheMidiFileEndsAtTheLastBar) {
    const Score score = Compile(kFixture);
    const std::vector<uint8_t> file = WriteStandardMidiFile(score);
    EXPECT_TRUE(plat::IsWholeMidiFile(file));
    // Two parts make three tracks, and all must have the same length, whatever the last note in
    // each.
    EXPECT_EQ(TrackLengths(file), (std::vector<int64_t>{2880, 2880, 2880})) << "the loop starts again without a gap";
}

// Each built piece played through the synthesiser's file driver: a minute or more, as long as
// its score, sounding from its first moment to its loop point.
TEST(BuiltMusic, EachPieceSoundsForItsWholeLength) {
    // Without a SoundFont there is nothing to play the notes with, so the test is skipped and not
    // failed.
    if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no SoundFont installed";
    TempFolder folder;
    for (const char* piece : {"Blue", "Red", "Green", "Yellow", "Theme"}) {
        SCOPED_TRACE(piece);
        const Score score = Compile(ReadText(std::string(VELMORA_SOURCE_DIR) + "/data/music/" + piece + ".txt"));
        EXPECT_GE(score.Seconds(), 60.0);
        const std::string midi = kGame + "/" + piece + ".mid";
        // Compiles the score again and compares byte for byte, which catches a built file left
        // over from an earlier source.
        EXPECT_EQ(plat::ReadWholeFile(midi, 1u << 20), WriteStandardMidiFile(score)) << "the built file is its source's";
        const std::string wave = (folder.Path() / (std::string(piece) + ".wav")).string();
        ASSERT_TRUE(plat::RenderMidiToWave(midi, wave, 22050));
        plat::WaveLayout layout;
        const std::vector<float> s = Samples(wave, &layout);
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(static_cast<double>(layout.DurationMs()) / 1000.0, score.Seconds(), 0.1);
        // The wave is stereo, so a second takes 2 * 22050 samples, and second / 2 below is half a
        // second at each end.
        const size_t frames = s.size() / 2, second = 2 * 22050;
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << "not silent";
        EXPECT_GT(Rms(s, 0, second / 2), 0.005) << "sounds from its start";
        EXPECT_GT(Rms(s, s.size() - second / 2, s.size()), 0.005) << "sounds up to its loop point";
        // The level of the whole piece could hide a long silence, so each tenth must sound by
        // itself.
        for (int tenth = 0; tenth < 10; ++tenth) {
            const size_t from = 2 * frames * tenth / 10, to = 2 * frames * (tenth + 1) / 10;
            EXPECT_GT(Rms(s, from, to), 0.01) << "tenth " << tenth;
        }
    }
}

TEST(BuiltEffects, EachEffectSoundsForItsLength) {
    // The loop below checks just what the table holds; the total of 42 notices an effect dropped
    // from it.
    ASSERT_EQ(EffectTable().size(), 8u + 17u + 3u + 4u + 10u);
    for (const EffectSpec& spec : EffectTable()) {
        SCOPED_TRACE(spec.folder + spec.name);
        plat::WaveLayout layout;
        const std::vector<float> s = Samples(kGame + "/" + spec.folder + spec.name, &layout);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(layout.channels, 1);
        EXPECT_EQ(layout.sample_rate, kEffectRate);
        // The effects are mono, so samples are frames, and the length may be off by one sample at
        // most.
        EXPECT_NEAR(static_cast<double>(s.size()) / kEffectRate, spec.seconds, 1.0 / kEffectRate);
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // The loudest sample of each effect must lie at 0.85 of full scale, so no effect drowns
        // another and none reaches the limit.
        EXPECT_NEAR(peak, 0.85, 0.01);
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << "not silent";
    }
}

TEST(BuiltMovie, TheLogoMovieHoldsItsFramesAndMoves) {
    const std::vector<uint8_t> avi = plat::ReadWholeFile(kGame + "/tv2open/zrlogo.avi", 16u << 20);
    ASSERT_GT(avi.size(), 1000u);
    EXPECT_EQ(std::string(avi.begin(), avi.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(avi.begin() + 8, avi.begin() + 12), "AVI ");
    int frames = 0;
    // A picture chunk is the letters 00dc, a length of four bytes and then the JPEG data, which
    // opens with FF D8. Testing those two bytes keeps the same letters elsewhere, as in an index,
    // from being counted. The bound keeps i + 9 inside the data.
    for (size_t i = 0; i + 10 < avi.size(); ++i) {
        if (std::equal(avi.begin() + static_cast<long>(i), avi.begin() + static_cast<long>(i) + 4, "00dc") && avi[i + 8] == 0xFF &&
            avi[i + 9] == 0xD8)
            ++frames;
    }
    EXPECT_EQ(frames, kLogoFrames) << "every frame a JPEG picture";
    // Mean of the three colour channels over the frame, 0 to 255. It is taken from the drawing
    // code and not from the movie, so JPEG losses play no part.
    auto brightness = [](int n) {
        double sum = 0;
        for (uint32_t p : DrawLogoFrame(n)) sum += (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF);
        return sum / (kLogoWidth * kLogoHeight * 3.0);
    };
    EXPECT_GT(brightness(50), brightness(0) + 10) << "the emblem comes in";
    EXPECT_LT(brightness(kLogoFrames - 1), 3.0) << "and fades to black";
}

} // namespace
