// The sound builder: the music pieces of data/music compiled to Standard MIDI Files, the
// effects synthesised into wave files and the logo movie drawn, into the program folder.
//   velmora-sounds <music sources> <program folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/jpeg_encode.h"
#include "tools/sounds/avi_writer.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/logo_movie.h"
#include "tools/sounds/score.h"
#include "tools/sounds/wave_file.h"

namespace fs = std::filesystem;

namespace {

// Each name gives both the source (Blue.txt) and the result (Blue.mid).
constexpr const char* kPieces[] = {"Blue", "Red", "Green", "Yellow", "Theme"};

// Writes beside the target and renames at the end, so a failed write leaves an earlier file at
// `path` as it was.
bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temp = path.string() + ".part";
    {
        // The inner block closes the stream before the rename, which needs the complete file and,
        // on Windows, a closed one.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// Stops at the first piece that fails; the pieces before it stay written.
bool BuildMusic(const fs::path& sources, const fs::path& out) {
    for (const char* piece : kPieces) {
        const fs::path source = sources / (std::string(piece) + ".txt");
        std::ifstream in(source);
        std::stringstream text;
        text << in.rdbuf();
        Score score;
        std::string error;
        // `in` is tested first, so an unopened source is never compiled, and the message below
        // takes `error` only from the compiler.
        if (!in || !CompileScore(text.str(), &score, &error)) {
            std::fprintf(stderr, "%s: %s\n", source.string().c_str(), in ? error.c_str() : "cannot be read");
            return false;
        }
        if (!WriteBytes(out / (std::string(piece) + ".mid"), WriteStandardMidiFile(score))) return false;
    }
    return true;
}

bool BuildEffects(const fs::path& out) {
    for (const EffectSpec& spec : EffectTable()) {
        // The wave writer does not create folders, so each effect's folder is made first; one that
        // exists already is no error.
        fs::create_directories(out / spec.folder);
        if (!WriteWaveFile((out / spec.folder / spec.name).string(), MakeEffect(spec), kEffectRate)) return false;
    }
    return true;
}

// Encodes every frame in memory before the movie is written, so a frame that comes back empty ends
// the build without touching the movie file.
bool BuildLogoMovie(const fs::path& out) {
    std::vector<std::vector<uint8_t>> frames;
    for (int n = 0; n < kLogoFrames; ++n) {
        frames.push_back(plat::EncodeJpeg(DrawLogoFrame(n), kLogoWidth, kLogoHeight, 88));
        if (frames.back().empty()) return false;
    }
    fs::create_directories(out / "tv2open");
    return WriteMjpegAvi((out / "tv2open" / "zrlogo.avi").string(), kLogoWidth, kLogoHeight, kLogoFramesPerSecond, frames);
}

} // namespace

// Exits with 2 for a wrong call and 1 for the first stage that fails, which also skips the later
// stages.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-sounds <music sources> <program folder>\n");
        return 2;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    // The error code goes unread: if the folder is missing, writing the first piece fails and ends
    // the run.
    fs::create_directories(out, ec);
    if (!BuildMusic(argv[1], out)) return 1;
    if (!BuildEffects(out)) {
        std::fprintf(stderr, "the effects cannot be written into %s\n", out.string().c_str());
        return 1;
    }
    if (!BuildLogoMovie(out)) {
        std::fprintf(stderr, "the logo movie cannot be written into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
